// The program's note content menu layer (NoteContentMenus): the to-do item
// detail popup; a menu kind without a builder yet logs "窗口未接入" and
// opens nothing.
//
// Thread: UI thread.
#pragma once

#include <memory>

#include "src/gui/base/note_form_business_base.h"

namespace zettrapad {

std::unique_ptr<NoteContentMenus> MakeNoteContentMenus();

}  // namespace zettrapad
