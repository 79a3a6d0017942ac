// The note window's main menu: the user header on top, the shown note's
// own entries (rename, single show, privacy, share, hide, delete, move and
// copy), the window's display modes and auto-hide, and two child menus
// (copy, export and history of the note; the program's windows, pages,
// logout and exit). At most one child menu is open at a time.
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>

#include "src/gui/menu/note_move_menus.h"

namespace zettrapad {

using NoteMainMenuChoice = std::function<void(int value)>;

// |selection| with is_container for a window without one shown note; its
// auto_hide picks the auto-hide entry.
void ShowNoteMainMenu(ui::UiPoint point, int scale, const NoteEntryInfo& selection,
                      NoteMainMenuChoice choice, FolderTargetCallback on_move,
                      FolderTargetCallback on_copy, ui::CMenuWnd::MenuCallback on_shown = nullptr,
                      ui::CMenuWnd::MenuCallback on_closed = nullptr);

}  // namespace zettrapad
