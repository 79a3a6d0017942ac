// Account texts as shown on screen: the middle of a phone number, user name
// or e-mail address is hidden.
#pragma once

#include <string>

namespace zettrapad {

// Digits only (and any other text without "@"): index 3 up to the last four
// characters become "*"; fewer than 8 characters stay. An e-mail address
// keeps 0 to 3 characters at both ends of the part before the first "@",
// by that part's length, and everything from the "@" on.
std::u16string MaskAccountForDisplay(const std::u16string& account);

}  // namespace zettrapad
