// Fills the openers of the note window's collection picker and new menu and
// of the note panel's move menu with their builders.
#pragma once

#include "src/gui/base/window_openers.h"

namespace zettrapad {

void FillPickerMenuOpeners(WindowOpeners* openers);

}  // namespace zettrapad
