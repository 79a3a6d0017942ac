// Fills the openers of the collection tree's, the note lists' and the note
// windows' menus with their builders.
#pragma once

#include "src/gui/base/window_openers.h"

namespace zettrapad {

void FillNoteMenuOpeners(WindowOpeners* openers);

}  // namespace zettrapad
