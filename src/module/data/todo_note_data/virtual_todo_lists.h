// The names and descriptions of the virtual to-do lists (today, expired,
// future, assigned to me, done, the inbox).
#pragma once

#include <string>

#include "src/core/id_info.h"

namespace zettrapad {

// False, |name| untouched, for a list of another kind or an unknown key. Only
// the inbox names its owner ("-个人" or "-" and the team's name) when asked;
// a team that no longer exists then gives false.
bool GetVirtualTodoListName(const VirtualNoteIdInfoType& list, bool with_owner,
                            std::u16string* name);
// Empty for an unknown key.
std::u16string GetVirtualTodoListDescription(const std::u16string& virtual_key);

}  // namespace zettrapad
