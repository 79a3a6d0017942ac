// The start-up failure box: the caption "提示", the text and an OK button, kept
// above other windows. A GTK message dialog when a display can be opened;
// the caption and text go to standard error in any case. Returns when the
// user has confirmed (at once without a display). UI thread, before the UI loop.
#pragma once

#include <functional>
#include <string>

namespace zettrapad {

void ShowStartupMessageBox(const std::u16string& text);
// Any thread: ends the start-up failure box that stands, as its OK button
// does (ShowStartupMessageBox then returns); false when none stands.
bool EndStartupMessageBox();
// "提示: <text>" on standard error only.
void PrintMessage(const std::u16string& text);
// The same box while the UI loop runs: modal, it returns at once and |done|
// runs on the UI thread once the user has confirmed or closed it (at once
// without a display). The text also goes to standard error.
void ShowMessageBoxThen(const std::u16string& text, std::function<void()> done);

}  // namespace zettrapad
