// The program's entries of the repeat-pattern editor.
#pragma once

#include <string>

#include "kit/ui/window/monitor.h"
#include "src/gui/base/window_openers.h"

namespace zettrapad {

class TodoItemConstantForm;

// The one editor window: the open one brought forward, else a new one.
TodoItemConstantForm* ShowTodoItemConstantFormOnMonitor(HMONITOR monitor,
                                                        const std::u16string& window_id);

// ShowTodoItemConstantForm (reads the item; nullptr when that fails; the
// editor then saves by itself) and ShowTodoConstantEditor (hands the result
// to the request's on_closed).
void FillTodoItemConstantOpeners(WindowOpeners* openers);

}  // namespace zettrapad
