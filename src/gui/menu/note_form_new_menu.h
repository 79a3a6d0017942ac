// The note window's "new" menu: the four new notes and, for a note of a
// list kind, the new item of that kind. It reads no data and checks nothing.
//
// Thread: UI thread. The menu deletes itself after it closes.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/menu/menu_wnd.h"

namespace zettrapad {

enum NoteFormHeaderNewMenuItemOpr {
  NewTodoItem = 0,
  NewRemindItem = 1,
  NewTimeAxisItem = 2,
  NewNormalNote = 3,
  NewTodoNote = 4,
  NewRemindNote = 5,
  NewTimeAxisNote = 6,
};

// |kind| is the shown note's kind key, empty without a real note.
void ShowNoteFormHeaderNewMenu(int scale, ui::UiPoint point, const std::u16string& kind,
                               std::function<void(NoteFormHeaderNewMenuItemOpr)> choice,
                               ui::CMenuWnd::MenuCallback on_shown = nullptr,
                               ui::CMenuWnd::MenuCallback on_closed = nullptr);

}  // namespace zettrapad
