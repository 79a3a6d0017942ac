// Matching UTF-16 text against the program's wide-character patterns.
// std::regex has no char16_t traits, so patterns are std::wregex and the text
// is widened code point by code point. Thread: any.
#pragma once

#include <regex>
#include <string>
#include <string_view>

namespace zettrapad {

// UTF-16 to wchar_t text; a lone surrogate is kept as its code unit.
std::wstring ToRegexText(std::u16string_view text);

// True when |pattern| matches the whole of |text|.
bool RegexFullMatch(const std::wregex& pattern, std::u16string_view text);

}  // namespace zettrapad
