// ItemEditorJournal: the edit journal of an item window's editor, under the
// key the window is pointed at (a stored item's own, or the note and kind a
// new item goes to). Text typed in the editor is written to the key's row by
// its edit session's timing (edit_session.h), so a crash keeps it; a row left
// so is shown when the window opens on the same key again. The window's own
// close drops the row (a save has stored the text, a cancel is the user's
// choice); the program closing its windows (a quit, a sign-out) keeps it.
//
// Thread: UI thread.
#pragma once

#include <cstdint>
#include <string>

#include "kit/base/callback.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "src/gui/base/edit_session.h"

namespace zettrapad {

class ItemEditorJournal : public nbase::SupportWeakCallback {
 public:
  // Points at |key| (empty: nothing is journalled). A row of the earlier key
  // stays for that key's next opening.
  void PointAt(std::u16string key);
  // A row left under the key that differs from |edit|'s text; one equal to it
  // is dropped. The row stays until the window's close.
  bool TakeLeftText(ui::RichEdit* edit, std::u16string* out);
  // Follows the keys typed in |window|'s |edit| (changes made while it has
  // no focus are loads, not typing).
  void Watch(ui::Window* window, ui::RichEdit* edit);
  void OnWindowClose();

 private:
  std::u16string key_;
  ui::RichEdit* edit_ = nullptr;
  EditSession session_;
  bool journalled_ = false;
};

}  // namespace zettrapad
