// Client version texts as the service sends them.
#pragma once

#include <string_view>

namespace zettrapad {

// True when both are dotted numbers ("8.0.10") and |candidate| is the higher;
// a text that is not a dotted number is never newer.
bool IsNewerVersion(std::u16string_view candidate, std::u16string_view current);
// Digits in groups joined by single dots, nothing else ("8.0.5", not " 8.0.5 ").
bool IsDottedVersion(std::u16string_view text);

}  // namespace zettrapad
