// NoteForm's answers to the refresh of NoteFormRefreshBase.
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/item_list_helpers.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/note/note_form.h"
#include "src/module/data/note_data/collection_content.h"

namespace zettrapad {

void NoteForm::LoadCollection(const CollectionIdInfoType& collection,
                              const std::u16string& note_type_text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SwitchCollection(collection, note_type_text);
}

void NoteForm::ShowCollectionName(const CollectionIdInfoType& collection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* label = dynamic_cast<ui::Label*>(FindControl(u"label_collection"))) {
    // A folder's name is the user's text, shown as it is.
    label->SetText(GetCollectionName(collection));
  }
}

void NoteForm::CollectNotes(std::vector<NoteIdInfoExType>* out, bool visible_only,
                            bool with_single) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectNotesOf(collection_, note_type_text_, visible_only, with_single, out);
}

bool NoteForm::ContainsItem(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The kinds are compared first, so only the list of the shown note is searched. An item of
  // another kind is reported as absent even if its note belongs to this form.
  if (no_note_ || item.note_type != CurrentKind()) return false;
  const AppConstants& c = *gAppConstants;
  if (item.note_type == c.note_type_todo) return FindTodoItemRowIn(todo_list_, item.item);
  if (item.note_type == c.note_type_remind) return FindRemindItemRowIn(remind_list_, item.item);
  if (item.note_type == c.note_type_timeaxis) {
    return FindTimeAxisItemRowIn(timeaxis_list_, item.item);
  }
  return false;
}

// Only stores the list. The shown note and the tabs follow when ReloadShownNote runs, so that has
// to come after this.
void NoteForm::SetNotes(const std::vector<NoteIdInfoExType>& notes) { notes_ = notes; }

void NoteForm::ReloadShownNote() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool listed = false;
  for (const NoteIdInfoExType& note : notes_) {
    // The shown note is kept as long as the new list still holds it, wherever it now stands.
    if (!no_note_ && IsSameListOrNote(note, current_note_)) listed = true;
  }
  if (!listed) {
    // Without a match the form drops its note and takes the first of the list. With B shown and a
    // new list of A and C, A is chosen; with an empty list the form stays without a note.
    no_note_ = true;
    if (!notes_.empty()) SetCurrentNote(notes_.front());
  }
  RebuildNoteTabs();
}

void NoteForm::ReloadCurrentNoteData() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The theme is read before the note is shown again, so the new showing works from the fresh
  // values.
  ReloadNoteTheme();
  ReshowSelectedNote();
}

void NoteForm::ReshowSelectedNote() {
  NoteViewState view;
  // The view has to be captured before ShowSelectedNote shows the note afresh. It is put back only
  // if the capture succeeded and there is still a note afterwards.
  const bool keep_view = !no_note_ && CaptureViewState(false, &view);
  ShowSelectedNote();
  if (keep_view && !no_note_) RestoreViewState(view);
}

void NoteForm::ShowNoteTheme(const NoteThemeInput& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Copied field by field, so whatever else note_theme_ holds keeps its value.
  note_theme_.custom_theme = theme.custom_theme;
  note_theme_.custom_bg_color = theme.custom_bg_color;
  note_theme_.custom_style = theme.custom_style;
  note_theme_.theme = theme.theme;
  note_theme_.transparent = theme.transparent;
  note_theme_.transparence = theme.transparence;
  // Not reloaded from storage: the shown look is the one just given.
  ReshowSelectedNote();
  ReloadShownNote();
}

void NoteForm::RestoreNoteTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Ends a look given through ShowNoteTheme: ReloadCurrentNoteData reads the theme again and so
  // replaces the values set there.
  RebuildTabs();
  ReloadCurrentNoteData();
  ReloadShownNote();
}

bool NoteForm::IsUserEditing() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (no_note_) return false;
  const std::u16string kind = CurrentKind();
  // For a normal note only the focus in its own editor counts. Reminder and time axis notes are
  // never reported as being edited.
  if (kind == gAppConstants->note_type_normal) return GetFocus() == content_;
  if (kind != gAppConstants->note_type_todo) return false;
  // Whichever rich edit has the focus counts here, even one outside the to-do list.
  if (dynamic_cast<ui::RichEdit*>(GetFocus())) return true;
  bool editing = false;
  ui::MultiSelectTreeNode* root = todo_list_ ? todo_list_->GetRootNode() : nullptr;
  std::vector<ui::MultiSelectTreeNode*> rows;
  // A row can be marked as editing without having the focus, so the whole tree is searched, nested
  // rows included. Rows without to-do data are skipped.
  if (root) root->GetDescendants(&rows);
  for (ui::MultiSelectTreeNode* row : rows) {
    if (auto* b = BindingOf<TodoItemNodeBindData>(row); b && b->editing) editing = true;
  }
  return editing;
}

// Takes the focus away from an editor, which makes it save, as a press on the window's frame does.
void NoteForm::FocusTitleLabel() { SetFocus(FindControl(u"label_title")); }

// The form does not destroy itself; it asks the manager, which finds it by its key.
void NoteForm::RequestClose() { NoteFormManager::GetInstance().PostCloseNoteForm(key_); }

}  // namespace zettrapad
