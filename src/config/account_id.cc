/*
 * Tests the length first and then each character, so full-width digits and accented letters are
 * refused too.
 */
#include "src/config/account_id.h"

namespace zettrapad {

bool IsValidAccountId(std::u16string_view account_id) {
  if (account_id.size() != 32) return false;
  for (char16_t c : account_id) {
    bool alnum = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (!alnum) return false;
  }
  return true;
}

}  // namespace zettrapad
