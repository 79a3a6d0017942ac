#include "src/gui/main/main_form_search.h"

#include <vector>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/note_search_pages.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/main_form.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/db/search_hit_record.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr int64_t kContentSearchDelayMs = 500;
// The hits answer a pause of the typing this long, not the phase of the
// window's half-second step, which still searches again for what changed.
constexpr int64_t kTypingPauseMs = 25;

// One more with every change of the field's text.
uint64_t& TypedChanges() {
  static uint64_t changes = 0;
  return changes;
}

std::u16string& LastSearchedText() {
  static std::u16string text;
  return text;
}

// The search whose hits the list shows.
NoteSearchPages& ShownSearch() {
  static NoteSearchPages pages;
  return pages;
}

struct SearchControls {
  ui::Control* button = nullptr;
  ui::Control* bar = nullptr;
  ui::RichEdit* field = nullptr;
  ui::Control* clear = nullptr;
  ui::Control* results = nullptr;
  ui::Control* no_result = nullptr;
  ui::Control* failed = nullptr;
  ui::ListBox* list = nullptr;
};

bool LookUpSearchControls(MainForm* form, SearchControls* out) {
  out->button = form->FindControl(u"bb_search");
  out->bar = form->FindControl(u"hbox_header_search");
  out->field = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_search"));
  out->clear = form->FindControl(u"btn_clear_search_text");
  out->results = form->FindControl(u"vbox_search_result");
  out->no_result = form->FindControl(u"label_search_no_result");
  out->failed = form->FindControl(u"label_search_failed");
  out->list = dynamic_cast<ui::ListBox*>(form->FindControl(u"vlb_search_result"));
  return out->button && out->bar && out->field && out->clear && out->results && out->no_result &&
         out->failed && out->list;
}

// The controls live as long as their window; a look-up walks every control
// of the window (the note list's rows among them), so the last window's are
// kept while its field lives.
bool FindSearchControls(MainForm* form, SearchControls* out) {
  struct Kept {
    MainForm* form = nullptr;
    nbase::WeakFlag alive;
    SearchControls controls;
  };
  static Kept kept;
  if (!form) return false;
  if (kept.form != form || kept.alive.expired()) {
    SearchControls found;
    if (!LookUpSearchControls(form, &found)) return false;
    kept = {form, found.field->GetWeakFlag(), found};
  }
  *out = kept.controls;
  return true;
}

// The focus leaves the field, which ends the search.
void EndSearch(MainForm* form) { form->SetFocus(form->FindControl(u"bb_search")); }

void OpenContentSearchLater(const NoteIdInfoExType& note, const std::u16string& text) {
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber,
      [note, text] {
        MainForm* form = FindMainForm();
        if (!form || !IsNoteAvailable(note.note)) return;
        ZP_OPEN(ShowContentSearchForm, form->GetOwnerMonitor(), note, text);
      },
      nbase::TimeDelta::FromMilliseconds(kContentSearchDelayMs));
}

void OpenHit(const SearchHitRecord& hit, const std::u16string& listed_text) {
  MainForm* form = FindMainForm();
  if (!form) return;
  // The rows are refreshed every half second; a hit opened sooner finds what
  // the field shows, not the shorter text it was listed for.
  std::u16string text = listed_text;
  SearchControls c;
  if (FindSearchControls(form, &c) && !c.field->GetText().empty()) text = c.field->GetText();
  EndSearch(form);
  if (hit.field == u"item_content") {
    OpenNoteOfItem(hit.item, [](bool ok, const std::u16string& message) {
      MainForm* main = FindMainForm();
      if (main && !ok) main->ShowTip(message);
    });
    return;
  }
  const NoteIdInfoExType note = hit.note;
  OpenNote(note, true, [note, text](bool ok, const std::u16string& message) {
    MainForm* main = FindMainForm();
    if (!ok) {
      if (main) main->ShowTip(message);
      return;
    }
    if (IsNormalNoteKind(note)) OpenContentSearchLater(note, text);
  });
}

void FillHitRow(ui::Control* row, const SearchHitRecord& hit, const std::u16string& text) {
  row->SetVisible(true);
  auto* box = dynamic_cast<ui::Box*>(row);
  if (auto* label =
          box ? dynamic_cast<ui::Label*>(box->FindSubControl(u"label_content")) : nullptr) {
    label->SetText(SearchHitRowText(hit));
  }
  row->DetachEvent(ui::kEventClick);
  row->AttachClick([hit, text](ui::EventArgs*) {
    OpenHit(hit, text);
    return true;
  });
}

int ShownRows(const SearchControls& c) {
  if (!c.list->IsVisible()) return 0;
  int shown = 0;
  while (shown < c.list->GetCount() && c.list->GetItemAt(static_cast<size_t>(shown))->IsVisible()) {
    ++shown;
  }
  return shown;
}

// Fills the rows from |first| on with |hits| (making the rows the list lacks)
// and hides the rows after them.
void FillHitRows(MainForm* form, const SearchControls& c, size_t first,
                 const std::vector<SearchHitRecord>& hits, const std::u16string& text) {
  size_t filled = first;
  for (const SearchHitRecord& hit : hits) {
    ui::Control* row =
        filled < static_cast<size_t>(c.list->GetCount()) ? c.list->GetItemAt(filled) : nullptr;
    if (!row) {
      row = ui::CreateBoxFromLayout(u"main/note/search/search_result_item.xml", {},
                                    form->GetScalePercent());
      if (!row) break;
      if (!c.list->Add(row)) {
        delete row;
        break;
      }
    }
    FillHitRow(row, hit, text);
    ++filled;
  }
  for (size_t i = filled; i < static_cast<size_t>(c.list->GetCount()); ++i) {
    c.list->GetItemAt(i)->SetVisible(false);
  }
}

void SelectHitRow(const SearchControls& c, int index) {
  c.list->SelectItem(index, false, false);
  if (ui::Control* row = c.list->GetItemAt(static_cast<size_t>(index))) {
    c.list->EnsureVisible(row->GetPos());
  }
}

// Down on the last row waits for the next page: its first row is selected
// when it comes.
bool& DownAtListEnd() {
  static bool waits = false;
  return waits;
}

// The next page of hits below the rows shown, read aside; the rows shown
// stay usable meanwhile, and a page that failed says so below them.
void ShowMoreHits() {
  ShownSearch().NextAside([](bool ok, std::vector<SearchHitRecord> hits) {
    MainForm* form = FindMainForm();
    SearchControls c;
    if (!FindSearchControls(form, &c) || !c.list->IsVisible()) return;
    c.failed->SetVisible(!ok);
    const bool select = DownAtListEnd();
    DownAtListEnd() = false;
    if (!ok || hits.empty()) return;
    const int shown = ShownRows(c);
    const int selected = c.list->GetCurSel();
    FillHitRows(form, c, static_cast<size_t>(shown), hits, LastSearchedText());
    if (select && selected == shown - 1) SelectHitRow(c, shown);
  });
}

// The list scrolled to within a screen of its end reads the next page.
bool OnHitListScroll(ui::EventArgs*) {
  MainForm* form = FindMainForm();
  SearchControls c;
  if (!FindSearchControls(form, &c) || !c.list->IsVisible()) return true;
  const int below = c.list->GetScrollRange().cy - c.list->GetScrollPos().cy;
  if (below <= c.list->GetPos().GetHeight()) ShowMoreHits();
  return true;
}

bool OnSearchKey(ui::EventArgs* args) {
  if (args->Type != ui::kEventKeyDown) return true;
  MainForm* form = FindMainForm();
  SearchControls c;
  if (!FindSearchControls(form, &c)) return true;
  const int shown = ShownRows(c);
  const int selected = c.list->GetCurSel();
  switch (args->chKey) {
    case VK_UP:
      if (shown > 0 && selected > 0) SelectHitRow(c, selected - 1);
      break;
    case VK_DOWN:
      // The last row shown: the next page comes below it.
      if (shown > 0 && selected == shown - 1) {
        DownAtListEnd() = true;
        ShowMoreHits();
      } else if (shown > 0 && selected < shown - 1) {
        SelectHitRow(c, selected + 1);
      }
      break;
    case VK_RETURN:
      if (shown == 0) {
        EndSearch(form);
      } else if (selected >= 0 && selected < shown) {
        form->SendNotify(c.list->GetItemAt(static_cast<size_t>(selected)), ui::kEventClick);
      }
      break;
    default:
      break;
  }
  return true;
}

// The first page of the search of |text|, when the field still shows it.
void ShowFirstHits(const std::u16string& text, bool ok, const std::vector<SearchHitRecord>& hits) {
  MainForm* form = FindMainForm();
  SearchControls c;
  if (!FindSearchControls(form, &c) || form->GetFocus() != c.field || c.field->GetText() != text) {
    return;
  }
  DownAtListEnd() = false;
  // The hits of the text before are not this text's.
  c.failed->SetVisible(!ok);
  if (!ok) {
    c.no_result->SetVisible(false);
    c.list->SetVisible(false);
    return;
  }
  c.no_result->SetVisible(hits.empty());
  c.list->SetVisible(!hits.empty());
  if (hits.empty()) {
    c.list->SelectItem(-1, false, false);
    return;
  }
  FillHitRows(form, c, 0, hits, text);
  c.list->SelectItem(-1, false, false);
  c.list->SelectItem(0, false, false);
  c.list->SetScrollPosY(0);
}

}  // namespace

void RefreshNoteSearch() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainForm* form = FindMainForm();
  SearchControls c;
  if (!FindSearchControls(form, &c)) return;
  if (form->GetFocus() != c.field) {
    c.results->SetVisible(false);
    return;
  }
  const std::u16string text = c.field->GetText();
  if (text.empty()) {
    c.results->SetVisible(false);
    return;
  }
  c.results->SetVisible(true);
  if (text == LastSearchedText() && !ShownSearch().Outdated()) return;
  LastSearchedText() = text;
  // The keys are echoed while the database looks; the answer lists the hits
  // unless the text changed meanwhile.
  ShownSearch().StartAside(
      text, [text](bool ok, std::vector<SearchHitRecord> hits) { ShowFirstHits(text, ok, hits); });
}

void BindNoteSearchHandlers(MainForm* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SearchControls c;
  if (!FindSearchControls(form, &c)) return;
  c.button->AttachClick([](ui::EventArgs*) {
    MainForm* main = FindMainForm();
    SearchControls s;
    if (!FindSearchControls(main, &s)) return true;
    s.button->SetVisible(false);
    s.bar->SetVisible(true);
    s.field->SetText(u"");
    main->SetFocus(s.field);
    LastSearchedText().clear();
    return true;
  });
  c.field->AttachTextChange([](ui::EventArgs*) {
    SearchControls s;
    if (!FindSearchControls(FindMainForm(), &s)) return true;
    const bool empty = s.field->GetText().empty();
    if (empty) s.results->SetVisible(false);
    s.clear->SetVisible(!empty);
    // The search of the text before gives way to this text's.
    ShownSearch().Drop();
    LastSearchedText().clear();
    const uint64_t typed = ++TypedChanges();
    nbase::PostDelayedTaskToThread(
        kUiThreadNumber,
        [typed] {
          if (typed == TypedChanges()) RefreshNoteSearch();
        },
        nbase::TimeDelta::FromMilliseconds(kTypingPauseMs));
    return true;
  });
  c.clear->AttachClick([](ui::EventArgs*) {
    MainForm* main = FindMainForm();
    SearchControls s;
    if (!FindSearchControls(main, &s)) return true;
    s.field->SetText(u"");
    main->SetFocus(s.field);
    s.clear->SetVisible(false);
    return true;
  });
  c.field->AttachKillFocus([](ui::EventArgs*) {
    SearchControls s;
    if (!FindSearchControls(FindMainForm(), &s)) return true;
    s.button->SetVisible(true);
    s.bar->SetVisible(false);
    s.results->SetVisible(false);
    ShownSearch().Drop();
    return true;
  });
  c.field->AttachAllEvents(OnSearchKey);
  c.list->AttachScrollChange(OnHitListScroll);
}

bool EscapeNoteSearch(MainForm* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SearchControls c;
  if (!FindSearchControls(form, &c) || form->GetFocus() != c.field) return false;
  if (c.field->GetText().empty()) {
    EndSearch(form);
  } else {
    c.field->SetText(u"");
  }
  return true;
}

void ResetNoteSearchForTesting() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LastSearchedText().clear();
  ShownSearch() = NoteSearchPages();
}

}  // namespace zettrapad
