#include "src/gui/menu/todo_item_detail_menu.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/menu_pattern.h"

namespace zettrapad {

TodoItemDetailMenu::TodoItemDetailMenu(const TodoItemDetailInfo& info, MenuCallback on_shown,
                                       MenuCallback on_closed)
    : TodoItemDetailFormBase(std::move(on_shown), std::move(on_closed), nullptr), info_(info) {}

void TodoItemDetailMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemDetailFormBase::InitWindow();
  ShowItemDetail(info_);
}

TodoItemDetailMenu* ShowTodoItemDetailMenu(ui::UiPoint point, const ui::UiRect& line,
                                           const TodoItemDetailInfo& info,
                                           ui::CMenuWnd::MenuCallback on_shown,
                                           ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new TodoItemDetailMenu(info, std::move(on_shown), std::move(on_closed));
  if (!OpenMenuWindow(menu, kTodoItemDetailMenuLayout, point)) return nullptr;
  menu->ShowBesideLine(line);
  return menu;
}

}  // namespace zettrapad
