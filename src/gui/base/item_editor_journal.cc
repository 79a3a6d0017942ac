#include "src/gui/base/item_editor_journal.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/runtime/thread_numbers.h"
#include "src/utils/rich/rich_content_writer.h"

namespace zettrapad {

void ItemEditorJournal::PointAt(std::u16string key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  key_ = std::move(key);
  ++generation_;
  journalled_ = false;
}

bool ItemEditorJournal::TakeLeftText(ui::RichEdit* edit, std::u16string* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (key_.empty() || !edit) return false;
  std::u16string shown;
  RichEditToContentJson(edit, &shown);
  if (!TakeEditJournalRow(key_, shown, out)) return false;
  journalled_ = true;
  return true;
}

void ItemEditorJournal::Watch(ui::Window* window, ui::RichEdit* edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit) return;
  edit->AttachTextChange(ToWeakCallback([this, window, edit](ui::EventArgs*) {
    if (window->GetFocus() == edit) OnTyped(edit);
    return true;
  }));
}

void ItemEditorJournal::OnTyped(ui::RichEdit* edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (key_.empty()) return;
  const uint64_t generation = ++generation_;
  // A close bumps the generation, so the editor is still there when this runs.
  nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this, edit, generation] {
                                   if (generation != generation_) return;
                                   std::u16string json;
                                   RichEditToContentJson(edit, &json);
                                   WriteEditJournalRow(key_, json);
                                   journalled_ = true;
                                 }),
                                 nbase::TimeDelta::FromMilliseconds(kNoteEditJournalDelayMs));
}

void ItemEditorJournal::OnWindowClose() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ++generation_;
  if (journalled_ && !ItemEditJournalsKeptAtClose()) DropEditJournalRow(key_);
  journalled_ = false;
}

}  // namespace zettrapad
