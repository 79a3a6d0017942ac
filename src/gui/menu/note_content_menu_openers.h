// The menus of the note editor as the windows open them (NoteContentMenus
// of note_form_business_base.h).
//
// Thread: UI thread.
#pragma once

namespace zettrapad {

// Installs the program's note content menus.
void FillNoteContentMenus();

}  // namespace zettrapad
