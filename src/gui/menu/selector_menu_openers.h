// Fills the openers of the selector menus (priority, scope, date range, team
// transfer and default role, the remind editors' way and member menus, the
// login window's history accounts) and installs the note content menu layer
// with the to-do item detail popup.
#pragma once

#include "src/gui/base/window_openers.h"

namespace zettrapad {

void FillSelectorMenuOpeners(WindowOpeners* openers);

}  // namespace zettrapad
