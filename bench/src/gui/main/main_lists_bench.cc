// The main window's lists over 10,000 notes of four kinds in 50 folders
// (ZP_BENCH_NOTES): the window opened and painted once, the note list
// reloaded with its rows made and one title changed, and one search refresh
// against the search alone; and what a user waits for after a click, to the
// drawn rows (briefs, rows, layout, paint): the list of every note and of
// the normal notes in turn, the order turned, a folder switch. The rows the
// window made behind a picture are all made before the next click: a user
// clicks on a settled window. "rows" counts the list's rows, "notes" its
// entries; the time should follow the rows alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "bench/src/gui/main/main_window_desktop.h"
#include "bench/src/module/data/ten_thousand_notes.h"
#include "kit/backend/win_types.h"
#include "kit/base/message_loop.h"
#include "kit/ui/controls/tree_view.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_lists.h"
#include "src/gui/main/main_form_search.h"
#include "src/module/db/search_hit_record.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

struct Desktop {
  Desktop() {
    InstallMainFormListAreas();
    ok = notes.ok && bench::StartMainWindowDesktop(&loop);
  }
  MainForm* Open() {
    MainForm* form = ShowMainFormOnMonitor(nullptr, kMainWindowId);
    if (form) form->PaintNow();
    return form;
  }
  bench::TenThousandNotes notes;
  nbase::MessageLoop loop;
  bool ok = false;
};

Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

// Each iteration opens the window to its first picture; closing it is not
// timed.
void RunOpens(benchmark::State& state, Desktop& desktop) {
  for (auto _ : state) {
    MainForm* form = desktop.Open();
    if (!form) return state.SkipWithError("no window");
    state.PauseTiming();
    form->DestroyWindow();
    desktop.loop.RunUntilIdle();
    state.ResumeTiming();
  }
}

// The first open of the process, apart: what it pays once (fonts, images,
// layouts, caches) shows here and not in the steady figure below. One
// iteration; run the program again for more.
void BM_FirstOpenMainWindowToFirstPicture(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  if (FindMainForm()) return state.SkipWithError("not the first open");
  RunOpens(state, desktop);
}
BENCHMARK(BM_FirstOpenMainWindowToFirstPicture)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);

void BM_OpenMainWindowToFirstPicture(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  RunOpens(state, desktop);
}
BENCHMARK(BM_OpenMainWindowToFirstPicture)->Unit(benchmark::kMillisecond);

void BM_ReloadNoteListWithOneTitleChanged(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  MainForm* form = FindMainForm() ? FindMainForm() : desktop.Open();
  if (!form) return state.SkipWithError("no window");
  form->ReloadNoteList();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string title = "标题 changed " + std::to_string(++round);
    Runtime::GetInstance().data_db().db().Exec("UPDATE user_normal_notes SET title='" + title +
                                               "' WHERE local_note_id='normal-4'");
    state.ResumeTiming();
    form->ReloadNoteList();
  }
  state.counters["rows"] = static_cast<double>(form->current_briefs().entries.size());
}
BENCHMARK(BM_ReloadNoteListWithOneTitleChanged)->Unit(benchmark::kMillisecond);

ui::TreeView* BriefsList(MainForm* form) {
  return dynamic_cast<ui::TreeView*>(form->FindControl(u"tv_briefs"));
}

// Runs what the window left for later until its list makes no more rows.
void Settle(Desktop& desktop, MainForm* form) {
  ui::TreeView* list = BriefsList(form);
  int count = -1;
  for (int still = 0; still < 5;) {
    desktop.loop.RunUntilIdle();
    const int now = list ? list->GetCount() : 0;
    still = now == count ? still + 1 : 0;
    count = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void Click(MainForm* form, ui::Control* control) {
  const ui::UiRect place = control->GetPosWithScrollOffset();
  const LPARAM at = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
  form->SendMessage(WM_MOUSEMOVE, 0, at);
  form->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  form->SendMessage(WM_LBUTTONUP, 0, at);
}

void CountRows(benchmark::State& state, MainForm* form) {
  ui::TreeView* list = BriefsList(form);
  state.counters["rows"] = list ? list->GetCount() : 0;
  state.counters["notes"] = static_cast<double>(form->current_briefs().entries.size());
}

// Each iteration one click, from the list of every note to the normal notes'
// and back, to the picture.
void BM_ClickListOfEveryNoteToDrawnRows(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  MainForm* form = FindMainForm() ? FindMainForm() : desktop.Open();
  ui::Control* every = form ? form->FindControl(u"ob_note_type_all") : nullptr;
  ui::Control* normal = form ? form->FindControl(u"ob_note_type_normal") : nullptr;
  if (!every || !normal) return state.SkipWithError("no module options");
  form->PaintNow();
  Settle(desktop, form);
  bool to_all = form->GetCurrentNoteType() != u"all";
  for (auto _ : state) {
    Click(form, to_all ? every : normal);
    form->PaintNow();
    state.PauseTiming();
    if (form->GetCurrentNoteType() != (to_all ? u"all" : u"normal")) {
      state.SkipWithError("the click chose no list");
      break;
    }
    to_all = !to_all;
    Settle(desktop, form);
    state.ResumeTiming();
  }
  CountRows(state, form);
}
BENCHMARK(BM_ClickListOfEveryNoteToDrawnRows)->Unit(benchmark::kMillisecond);

// The list of every note with the new notes put in front, then behind.
void BM_OrderTurnedToDrawnRows(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  MainForm* form = FindMainForm() ? FindMainForm() : desktop.Open();
  ui::Control* every = form ? form->FindControl(u"ob_note_type_all") : nullptr;
  if (!every) return state.SkipWithError("no module options");
  if (form->GetCurrentNoteType() != u"all") Click(form, every);
  form->PaintNow();
  Settle(desktop, form);
  std::u16string& front = Runtime::GetInstance().app_config().new_note_in_front;
  const std::u16string was = front;
  for (auto _ : state) {
    front = front == u"on" ? u"off" : u"on";
    form->ReloadNoteList();
    form->PaintNow();
    state.PauseTiming();
    Settle(desktop, form);
    state.ResumeTiming();
  }
  front = was;
  CountRows(state, form);
}
BENCHMARK(BM_OrderTurnedToDrawnRows)->Unit(benchmark::kMillisecond);

// From folder 1 to folder 2 and back, as a click on the folder does.
void BM_FolderSwitchToDrawnRows(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  MainForm* form = FindMainForm() ? FindMainForm() : desktop.Open();
  if (!form) return state.SkipWithError("no window");
  CollectionIdInfoType folders[2];
  for (int i = 0; i < 2; ++i) {
    FolderIdInfoType folder;
    folder.local_folder_id = i == 0 ? u"folder-1" : u"folder-2";
    FolderIdToCollectionId(folder, &folders[i]);
  }
  form->PaintNow();
  Settle(desktop, form);
  int round = 0;
  for (auto _ : state) {
    form->SetCurrentCollectionId(folders[++round % 2]);
    form->ReloadNoteListAndSelectDefault();
    form->PaintNow();
    state.PauseTiming();
    Settle(desktop, form);
    state.ResumeTiming();
  }
  CountRows(state, form);
}
BENCHMARK(BM_FolderSwitchToDrawnRows)->Unit(benchmark::kMillisecond);

const std::u16string kTexts[] = {u"标题 normal_note-12", u"标题 todo_note-34"};

void BM_SearchRefresh(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  MainForm* form = FindMainForm() ? FindMainForm() : desktop.Open();
  auto* field = form ? dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_search")) : nullptr;
  if (!field) return state.SkipWithError("no search field");
  form->SetFocus(field);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    field->SetText(kTexts[++round % 2]);
    state.ResumeTiming();
    RefreshNoteSearch();
  }
}
BENCHMARK(BM_SearchRefresh)->Unit(benchmark::kMillisecond);

void BM_SearchAllNotesAlone(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  int round = 0;
  for (auto _ : state) {
    std::vector<SearchHitRecord> hits;
    if (!Runtime::GetInstance().data_db().SearchAllNotes(kTexts[++round % 2], true, &hits)) {
      state.SkipWithError("search failed");
    }
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_SearchAllNotesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
