// Fills the entries of the item menus: the main window's item panels'
// remind and time-axis menus, blank-area menus, date-range menu and item
// move; the note window's done-list range menu; the to-do item menus of both
// windows; the quadrant's priority menu.
#pragma once

#include "src/gui/base/window_openers.h"

namespace zettrapad {

void FillItemMenuOpeners(WindowOpeners* openers);

// The to-do item menu a request asks for, after reading what it lacks.
TodoItemMenuResult OpenTodoItemMenu(const TodoItemMenuRequest& request,
                                    std::function<void()>* closer);

}  // namespace zettrapad
