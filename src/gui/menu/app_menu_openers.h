// Fills the openers of the program's own menus (the note window's main
// menu, the theme menu, the tray and user menus, the normal-note "more"
// menu, the item editors' content menu) and the windows the tray menu
// opens by id.
#pragma once

#include "src/gui/base/window_openers.h"

namespace zettrapad {

void FillAppMenuOpeners(WindowOpeners* openers);

}  // namespace zettrapad
