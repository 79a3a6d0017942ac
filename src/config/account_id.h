// Account ids become the names of the account's files and folders, so only ids
// of exactly 32 ASCII letters and digits are accepted; the guest's id is 32 "0".
// Thread: any.
#pragma once

#include <string_view>

namespace zettrapad {

bool IsValidAccountId(std::u16string_view account_id);

}  // namespace zettrapad
