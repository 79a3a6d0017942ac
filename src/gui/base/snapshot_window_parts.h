// What the recycle bin and the backup history share: the inert root
// handlers, the tip bar, the confirmation over the window and the selection
// of the shown row told again after a theme change.
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <string>

namespace ui {
class ListBox;
}  // namespace ui

namespace zettrapad {

class ScaleFormBase;

// Handlers on the root box that take every event and click and do nothing.
void AttachInertRootHandlers(ScaleFormBase* form);
// "hbox_tip" shown and focused with |text| in "label_tip".
// |done|: a success, in green; otherwise a failure, in the layout's red.
void ShowWindowTip(ScaleFormBase* form, const std::u16string& text, bool done = false);
// The general confirmation, fake-modal over |form|; |on_confirmed| is dropped
// with |form|.
void AskOver(ScaleFormBase* form, const std::u16string& question, const std::u16string& confirm,
             std::function<void()> on_confirmed);
// The first shown and selected row of |list| hears its select event again
// (the list does not tell a selected row twice), so its page is rebuilt.
void ReselectShownRow(ScaleFormBase* form, ui::ListBox* list);

}  // namespace zettrapad
