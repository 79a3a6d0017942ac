// The closer of the item menu the main window opened last: one for the
// program, run and cleared by MainForm::CloseOpenItemMenu before anything
// else opens or changes an item.
#pragma once

#include <functional>

namespace zettrapad {

void SetPendingItemMenuCloser(std::function<void()> closer);

}  // namespace zettrapad
