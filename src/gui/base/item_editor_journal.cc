/*
 * Keeps an editor's unsaved text in an edit journal row under key_ until the window closes.
 * PointAt sets the key and TakeLeftText fetches a differing row, while Watch connects typing to
 * session_, whose journal step writes the row. journalled_ links them: writing or taking a row
 * sets it, and OnWindowClose drops the row only when it is set.
 */
#include "src/gui/base/item_editor_journal.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {

void ItemEditorJournal::PointAt(std::u16string key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  key_ = std::move(key);
  session_.Stop();
  journalled_ = false;
}

bool ItemEditorJournal::TakeLeftText(ui::RichEdit* edit, std::u16string* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (key_.empty() || !edit) return false;
  // The row is compared with what the editor shows now, so the stored text must be loaded first.
  std::u16string shown;
  RichEditToContentJson(edit, &shown);
  if (!TakeEditJournalRow(key_, shown, out)) return false;
  journalled_ = true;
  return true;
}

void ItemEditorJournal::Watch(ui::Window* window, ui::RichEdit* edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return;
  edit_ = edit;
  // A close stops the session, so the editor is still there when this runs.
  session_.SetSteps({.journal =
                         [this] {
                           // key_ is read at each run, so a later PointAt needs no new Watch.
                           if (key_.empty() || !edit_) return;
                           std::u16string json;
                           RichEditToContentJson(edit_, &json);
                           WriteEditJournalRow(key_, json);
                           journalled_ = true;
                         },
                     .save_at_pause = {}});
  edit->AttachTextChange(ToWeakCallback([this, window, edit](ui::EventArgs*) {
    if (window->GetFocus() == edit && !key_.empty()) session_.Typed();
    return true;
  }));
}

void ItemEditorJournal::OnWindowClose() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  session_.Stop();
  if (journalled_ && !ItemEditJournalsKeptAtClose()) DropEditJournalRow(key_);
  journalled_ = false;
}

}  // namespace zettrapad
