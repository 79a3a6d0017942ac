// ItemEditorJournal: the edit journal of an item window's editor, under the
// key the window is pointed at (a stored item's own, or the note and kind a
// new item goes to). Text typed in the editor is written to the key's row
// kNoteEditJournalDelayMs after the last key, so a crash keeps it; a row left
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
  void OnTyped(ui::RichEdit* edit);

  std::u16string key_;
  uint64_t generation_ = 0;
  bool journalled_ = false;
};

}  // namespace zettrapad
