// Finding text in the shown normal note, the header search over all notes,
// and the view state kept across a rebuild of the body.
#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "src/core/app_constants.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/note/note_form.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

// Runs the find, search and view-state work of NoteForm on the UI thread. A header search starts
// when UpdateSearchResults sees new text in the field; the answer returns later through a weak
// callback to ShowFirstSearchResults, FillSearchRows puts the hits into rows, and a row's click
// opens the note or the item's note. last_search_text_ holds the text already asked for, so
// clearing it forces a new search. Rows are reused and hidden, never removed, so the visible rows
// at the front of search_list_ are the hits. FindInContent and RestoreViewState instead act
// directly on the body's controls.
bool NoteForm::FindInContent(const std::u16string& text, int start, int* found, int* next) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // With the focus taken away first, the SetFocus below is a real change of focus, which is what
  // runs OnFindSetFocus.
  if (GetFocus() == content_) SetFocus(FindControl(u"label_title"));
  if (text.empty() || no_note_ || !IsNormalNoteKind(current_note_)) return false;
  int s = 0;
  int e = 0;
  if (!FindTextFrom(content_, start, text, &s, &e)) return false;
  EnterFindViewing();
  SetFocus(content_);
  content_->SetSel(s, e);
  content_->SendMessage(EM_SCROLLCARET);
  int n = -1;
  int n_end = 0;
  // The search from s + 1 skips the hit just shown, and the one from 0 wraps round. With a single
  // hit at 12, the search from 13 fails and the wrap finds 12 again, so *next equals *found.
  if (!FindTextFrom(content_, s + 1, text, &n, &n_end) &&
      !FindTextFrom(content_, 0, text, &n, &n_end)) {
    n = -1;
  }
  *found = s;
  *next = n;
  return true;
}

// Until it loses the focus, the editor shows the hit and takes no typing.
void NoteForm::EnterFindViewing() {
  // The usual focus handler has to be off before FindInContent focuses the editor, or it would run
  // for a hit as it does for a user's click.
  content_->DetachEvent(ui::kEventSetFocus);
  content_->AttachSetFocus([this](ui::EventArgs*) { return OnFindSetFocus(); });
}

bool NoteForm::OnFindSetFocus() {
  content_->SetReadOnly(true);
  // Detaching first keeps one kill-focus handler however often the focus comes back.
  content_->DetachEvent(ui::kEventKillFocus);
  content_->AttachKillFocus([this](ui::EventArgs*) { return OnFindKillFocus(); });
  return true;
}

bool NoteForm::OnFindKillFocus() {
  // The scroll position is saved before the mode switch below can change the view.
  SaveScrollPosition();
  content_->DetachEvent(ui::kEventSetFocus);
  content_->AttachSetFocus([this](ui::EventArgs*) { return OnContentSetFocus(); });
  // Back to the view mode; the next click on the mask edits again.
  SetNormalNoteEditMode(false);
  return true;
}

// OnTick brings the header buttons back only while the search box is hidden, so the two never
// share the header.
void NoteForm::OnSearchButtonClick() {
  FindControl(u"hbox_header_buttons")->SetVisible(false);
  FindControl(u"hbox_header_search")->SetVisible(true);
  re_search_->SetText(u"");
  last_search_text_.clear();
  SetFocus(re_search_);
}

// The buttons come back even with the cursor outside the window; a later OnTick hides them again
// in that case.
void NoteForm::OnSearchKillFocus() {
  search_pages_.Drop();
  FindControl(u"hbox_header_buttons")->SetVisible(true);
  FindControl(u"hbox_header_search")->SetVisible(false);
  FindControl(u"vbox_search_result")->SetVisible(false);
}

// No search starts here: UpdateSearchResults, called from OnTick, picks the text up, so fast
// typing doesn't start one search per key.
void NoteForm::OnSearchTextChanged() {
  const bool empty = re_search_->GetText().empty();
  if (empty) FindControl(u"vbox_search_result")->SetVisible(false);
  FindControl(u"btn_clear_search_text")->SetVisible(!empty);
  // The search of the text before gives way to this text's.
  search_pages_.Drop();
  // Without this, typing "ab" and going back to "a" between two ticks would match the stored "a",
  // and its dropped search would never be started again.
  last_search_text_.clear();
}

void NoteForm::OnClearSearchClick() {
  re_search_->SetText(u"");
  // UpdateSearchResults hides the results whenever the field lacks the focus, so the field takes
  // it back.
  SetFocus(re_search_);
  FindControl(u"btn_clear_search_text")->SetVisible(false);
}

// Counts the visible rows at the front, not GetCount: with 20 rows made for an earlier text and 3
// hits now, it gives 3. A hidden list gives 0, which keeps the arrow keys from moving the
// selection.
int NoteForm::ShownSearchRows() {
  int shown = 0;
  while (shown < search_list_->GetCount() &&
         search_list_->GetItemAt(static_cast<size_t>(shown))->IsVisible()) {
    ++shown;
  }
  return FindControl(u"vlb_search_result")->IsVisible() ? shown : 0;
}

// Returns false for the keys it handles and true for all others. With no selection (-1) and rows
// shown, Down goes to row 0.
bool NoteForm::OnSearchKey(ui::EventArgs* args) {
  if (args->Type != ui::kEventKeyDown) return true;
  const int shown = ShownSearchRows();
  const int selected = search_list_->GetCurSel();
  switch (args->chKey) {
    case VK_UP:
      if (shown > 0 && selected > 0) search_list_->SelectItem(selected - 1, false, true);
      ScrollSearchResultIntoView(search_list_->GetCurSel());
      return false;
    case VK_DOWN:
      // The last row shown: the next page comes below it.
      if (shown > 0 && selected == shown - 1) {
        // The page arrives later, so the flag remembers that the selection should then step onto
        // its first row.
        down_at_search_end_ = true;
        ShowMoreSearchResults();
      } else if (shown > 0 && selected < shown - 1) {
        search_list_->SelectItem(selected + 1, false, true);
      }
      ScrollSearchResultIntoView(search_list_->GetCurSel());
      return false;
    case VK_RETURN:
      if (shown > 0) {
        ui::Control* row = search_list_->GetItemAt(static_cast<size_t>(selected));
        // Raising the row's own click runs the handler FillSearchRows attached, so Enter and the
        // mouse open a hit the same way.
        if (row && row->IsVisible()) SendNotify(row, ui::kEventClick);
      } else {
        SetFocus(FindControl(u"label_title"));
      }
      return false;
    default:
      return true;
  }
}

void NoteForm::ScrollSearchResultIntoView(int index) {
  // The index is -1 when nothing is selected.
  if (index < 0 || index >= search_list_->GetCount()) return;
  ui::Control* row = search_list_->GetItemAt(static_cast<size_t>(index));
  if (!row || !row->IsVisible()) return;
  search_list_->EnsureVisible(row->GetPos());
}

void NoteForm::UpdateSearchResults() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* results = FindControl(u"vbox_search_result");
  if (!results) return;
  if (GetFocus() != re_search_) {
    results->SetVisible(false);
    return;
  }
  const std::u16string text = re_search_->GetText();
  if (text.empty()) {
    results->SetVisible(false);
    return;
  }
  results->SetVisible(true);
  // The panel is already visible again here, so an unchanged text shows its old rows without
  // another search, unless the pages are outdated.
  if (text == last_search_text_ && !search_pages_.Outdated()) return;
  last_search_text_ = text;
  // The keys are echoed while the database looks.
  search_pages_.StartAside(text,
                           ToWeakCallback([this, text](bool ok, std::vector<SearchHitRecord> hits) {
                             ShowFirstSearchResults(text, ok, hits);
                           }));
}

void NoteForm::ShowFirstSearchResults(const std::u16string& text, bool ok,
                                      const std::vector<SearchHitRecord>& hits) {
  // The user may have typed on or left the field while the search ran; such a late answer is
  // discarded.
  if (GetFocus() != re_search_ || re_search_->GetText() != text) return;
  // A Down press still waiting for a page belonged to the former list.
  down_at_search_end_ = false;
  // The hits of the text before are not this text's.
  FindControl(u"label_search_failed")->SetVisible(!ok);
  FindControl(u"label_search_no_result")->SetVisible(ok && hits.empty());
  search_list_->SetVisible(ok && !hits.empty());
  if (!ok) return;
  // An empty |hits| still matters here: it hides every row left from the former text.
  FillSearchRows(0, hits);
  search_list_->SelectItem(hits.empty() ? -1 : 0, false, false);
  search_list_->SetScrollPosY(0);
}

// Writes the hits from row |first| on, making rows only when the list runs out, and hides the
// rest. With 20 rows, |first| 0 and 3 hits, rows 0 to 2 are filled and 3 to 19 hidden.
void NoteForm::FillSearchRows(size_t first, const std::vector<SearchHitRecord>& hits) {
  size_t filled = first;
  for (const SearchHitRecord& hit : hits) {
    ui::Control* row = filled < static_cast<size_t>(search_list_->GetCount())
                           ? search_list_->GetItemAt(filled)
                           : nullptr;
    if (!row) {
      row = ui::CreateBoxFromLayout(u"note_form/search/search_result_item.xml", {},
                                    GetScalePercent());
      if (!row) return;
      search_list_->Add(row);
    }
    ++filled;
    row->SetVisible(true);
    const std::u16string shown = SearchHitRowText(hit);
    auto* box = dynamic_cast<ui::Box*>(row);
    if (auto* name = dynamic_cast<ui::Label*>(FindSubControlByName(box, u"label_name"))) {
      bool read = false;
      std::u16string title;
      // The title is read when the row is filled; an item hit, or a note whose title can't be
      // read, shows the hit text in both labels.
      read = hit.is_note && GetNoteTitle(hit.note.note, &title);
      name->SetText(read ? title : shown);
    }
    if (auto* content = dynamic_cast<ui::Label*>(FindSubControlByName(box, u"label_content"))) {
      content->SetText(shown);
    }
    // A reused row still carries the handler of its former hit, and without this one click would
    // open both.
    row->DetachEvent(ui::kEventClick);
    // |hit| is captured by value because the vector is gone by the time of a click.
    row->AttachClick([this, hit](ui::EventArgs*) {
      if (hit.field == u"item_content") {
        OnSearchItemResultClick(hit);
      } else {
        OnSearchNoteResultClick(hit);
      }
      return true;
    });
  }
  for (size_t i = filled; i < static_cast<size_t>(search_list_->GetCount()); ++i) {
    search_list_->GetItemAt(i)->SetVisible(false);
  }
}

void NoteForm::ShowMoreSearchResults() {
  search_pages_.NextAside(ToWeakCallback([this](bool ok, std::vector<SearchHitRecord> hits) {
    if (!search_list_->IsVisible()) return;
    FindControl(u"label_search_failed")->SetVisible(!ok);
    const bool select = down_at_search_end_;
    // Cleared before the early return, so a failed or empty page doesn't leave the flag to move
    // the selection later.
    down_at_search_end_ = false;
    if (!ok || hits.empty()) return;
    // Counted before filling, so |shown| is also the index of the first new row.
    const int shown = ShownSearchRows();
    const int selected = search_list_->GetCurSel();
    FillSearchRows(static_cast<size_t>(shown), hits);
    // With 20 rows shown and row 19 selected, the selection moves to row 20; if the user went up
    // to 18 while waiting, it stays there.
    if (select && selected == shown - 1) {
      search_list_->SelectItem(shown, false, true);
      ScrollSearchResultIntoView(shown);
    }
  }));
}

void NoteForm::OnSearchNoteResultClick(const SearchHitRecord& hit) {
  // A hit opened before the next refresh finds what the field shows.
  const std::u16string typed = re_search_->GetText();
  const std::u16string text = typed.empty() ? last_search_text_ : typed;
  SetFocus(FindControl(u"label_title"));
  const NoteIdInfoExType note = hit.note;
  // The callback keeps its own copies, since |hit| belongs to a row's click handler that a refill
  // replaces.
  OpenNote(note, true, ToWeakCallback([this, note, text](bool ok, const std::u16string& message) {
             OnSearchNoteOpened(ok, message, note, text);
           }));
}

void NoteForm::OnSearchNoteOpened(bool ok, const std::u16string& message,
                                  const NoteIdInfoExType& note, const std::u16string& text) {
  if (!ok) {
    ShowTip(message);
    return;
  }
  // Only normal notes have a text body to search; for other kinds, opening the note is all.
  if (!IsNormalNoteKind(note)) return;
  // The note's window shows it first; the search window then finds in it.
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber, ToWeakCallback([this, note, text] { ShowContentSearchFor(note, text); }),
      nbase::TimeDelta::FromMilliseconds(500));
}

void NoteForm::ShowContentSearchFor(const NoteIdInfoExType& note, const std::u16string& text) {
  // Checked again because the note may have gone during the delay.
  if (!IsNoteIdInfoExAvailable(note)) return;
  ZP_OPEN(ShowContentSearchForm, GetOwnerMonitor(), note, text);
}

void NoteForm::OnSearchItemResultClick(const SearchHitRecord& hit) {
  SetFocus(FindControl(u"label_title"));
  OpenNoteOfItem(hit.item, ToWeakCallback([this](bool ok, const std::u16string& message) {
                   if (!ok) ShowTip(message);
                 }));
}

// Gives null for any other kind, the normal note included, so callers have to test the result.
ui::ScrollableBox* NoteForm::ItemListOfKind(const std::u16string& kind) {
  if (kind == gAppConstants->note_type_todo) return todo_list_;
  if (kind == gAppConstants->note_type_remind) return remind_list_;
  if (kind == gAppConstants->note_type_timeaxis) return timeaxis_list_;
  return nullptr;
}

// With |reset|, only the kind is recorded, and selection and scroll keep NoteViewState's defaults.
// A false return means |state| is not to be used; it may be untouched or partly filled.
bool NoteForm::CaptureViewState(bool reset, NoteViewState* state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (no_note_) return false;
  *state = NoteViewState();
  state->kind = CurrentKind();
  if (IsNormalNoteKind(current_note_)) {
    if (!reset) state->scroll_y = content_->GetScrollPosY();
    return true;
  }
  if (state->kind == gAppConstants->note_type_todo) return CaptureTodoViewState(reset, state);
  auto* list = dynamic_cast<ui::MultiSelectListBox*>(ItemListOfKind(state->kind));
  if (!list) return false;
  if (!reset) {
    state->selected = CollectSelectedItemIds(list, false);
    state->scroll_x = list->GetScrollPos().cx;
    state->scroll_y = list->GetScrollPos().cy;
  }
  return true;
}

bool NoteForm::CaptureTodoViewState(bool reset, NoteViewState* state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::MultiSelectTreeNode* root = todo_list_->GetRootNode();
  if (root->GetChildNodeCount() == 0) return false;
  if (reset) return true;
  // The first row heads the list; the groups follow.
  for (int i = 1; i < root->GetChildNodeCount(); ++i) {
    ui::MultiSelectTreeNode* group = root->GetChildNode(i);
    // Visible groups come before hidden ones, so the first hidden group ends the walk.
    if (!group->IsVisible()) break;
    auto* text = dynamic_cast<ui::RichEdit*>(FindSubControlByName(group, u"re_content"));
    if (!text) return false;
    state->groups.emplace_back(text->GetText(), group->IsExpand());
  }
  state->selected = CollectSelectedItemIds(todo_list_, true);
  state->scroll_x = todo_list_->GetScrollPos().cx;
  state->scroll_y = todo_list_->GetScrollPos().cy;
  return true;
}

void NoteForm::RestoreViewState(const NoteViewState& state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A state taken from another kind of note is ignored, as its rows and offsets mean nothing here.
  if (no_note_ || state.kind != CurrentKind()) return;
  if (IsNormalNoteKind(current_note_)) {
    // The layout may move the first setting; the second holds.
    content_->SetScrollPosY(state.scroll_y);
    content_->SetScrollPosY(state.scroll_y);
    return;
  }
  auto* list = dynamic_cast<ui::MultiSelectListBox*>(ItemListOfKind(state.kind));
  if (!list) return;
  bool (*available)(const ItemIdInfoType&) = &IsTimeAxisItemAvailable;
  if (state.kind == gAppConstants->note_type_todo) available = &IsTodoItemAvailable;
  if (state.kind == gAppConstants->note_type_remind) available = &IsRemindItemAvailable;
  // Clears the selection first, so the result is only what was saved. The qualified name calls the
  // base version even where the list's class overrides SelectItem.
  list->ui::MultiSelectListBox::SelectItem(-1, false, false);
  for (const ItemIdInfoType& item : state.selected) {
    // Items that are no longer available or have no row are skipped, so a rebuild with fewer items
    // restores what remains.
    const int row = available(item) ? FindItemRow(list, item) : -1;
    if (row >= 0) SelectRowCapped(list, row, kMaxSelectedItemRows);
  }
  // Set last, so that scrolling caused by the selections doesn't replace the saved position.
  list->SetScrollPos({state.scroll_x, state.scroll_y});
}

}  // namespace zettrapad
