// The menus of a note's header: the "more" menu of the main window's note
// panel (copy, export, history) and the note-type filter of the combined
// note window.
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>

#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/menu/note_move_menus.h"

namespace zettrapad {

using NoteMoreMenuChoice = std::function<void(NoteMoreMenuItemOpr)>;
using NoteTypeSelectMenuChoice = std::function<void(ShowNoteTypeSelectMenuItemOpr)>;

void ShowNoteMoreMenu(ui::UiPoint point, int scale, const NoteEntryInfo& target,
                      FolderTargetCallback on_move, FolderTargetCallback on_copy,
                      ui::CMenuWnd::MenuCallback on_shown, ui::CMenuWnd::MenuCallback on_closed,
                      NoteMoreMenuChoice choice);
void ShowNoteTypeSelectMenu(int scale, ui::UiPoint point, NoteTypeSelectMenuChoice choice,
                            ui::CMenuWnd::MenuCallback on_shown = nullptr,
                            ui::CMenuWnd::MenuCallback on_closed = nullptr);

}  // namespace zettrapad
