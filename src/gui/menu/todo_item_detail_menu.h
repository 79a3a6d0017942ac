// The popup with the read-only facts of one to-do item (repeat, reminder,
// assignees and their progress, doer, creator, owning note), opened when the
// pointer rests on a to-do row's description. It holds its own copy of what
// it shows and fills its panes once its window exists.
//
// Thread: UI thread. The kit owns the menu and deletes it after it closes;
// avatar answers after that are dropped.
#pragma once

#include <functional>

#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/todo_item_detail_form_base.h"

namespace zettrapad {

inline constexpr char16_t kTodoItemDetailMenuLayout[] =
    u"menu/todo_note/vqx_todo_item_detail_menu.xml";

class TodoItemDetailMenu : public TodoItemDetailFormBase<ui::CMenuWnd, ui::CMenuWnd::MenuCallback,
                                                         ui::CMenuWnd::MenuCallback, HWND> {
 public:
  TodoItemDetailMenu(const TodoItemDetailInfo& info, MenuCallback on_shown, MenuCallback on_closed);
  void InitWindow() override;

 private:
  TodoItemDetailInfo info_;
};

// Opens the popup beside |line|, the screen rectangle of the line that
// opened it, from |point|'s x (screen); the menu, or nullptr.
TodoItemDetailMenu* ShowTodoItemDetailMenu(ui::UiPoint point, const ui::UiRect& line,
                                           const TodoItemDetailInfo& info,
                                           ui::CMenuWnd::MenuCallback on_shown = nullptr,
                                           ui::CMenuWnd::MenuCallback on_closed = nullptr);

}  // namespace zettrapad
