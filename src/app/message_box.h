// The start-up failure box: the caption "提示", the text and an OK button, kept
// above other windows. A GTK message dialog when a display can be opened;
// otherwise the caption and text go to standard error. Returns when the user
// has confirmed (at once without a display). UI thread, before the UI loop.
#pragma once

#include <string>

namespace zettrapad {

void ShowStartupMessageBox(const std::u16string& text);

}  // namespace zettrapad
