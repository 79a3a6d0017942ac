// The theme menu of a note or list: the sixteen built-in looks, the note's
// own custom colour, up to five fixed custom colours and, in the note
// window, the shared transparency of note windows. A look (or the custom
// colour editor) closes the menu; transparency changes report at once and
// keep it open. Every report is posted to the UI thread.
//
// Thread: UI thread. The menu deletes itself after it closes.
#pragma once

#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/note_form_business_base.h"

namespace zettrapad {

// |theme|'s colour keeps its low 24 bits; a percent outside 10 to 100 shows
// clamped.
void ShowNoteThemeMenu(ui::UiPoint point, bool centre, bool show_transparency,
                       const NoteThemeInput& theme, const NoteThemeMenuClosures& closures);

}  // namespace zettrapad
