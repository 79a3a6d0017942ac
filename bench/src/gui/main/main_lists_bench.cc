// The main window's lists over 10,000 notes of four kinds in 50 folders: the
// window opened and painted once, the note list reloaded with its rows made
// and one title changed, and one search refresh against the search alone.
#include <benchmark/benchmark.h>

#include "bench/src/gui/main/main_window_desktop.h"
#include "bench/src/module/data/ten_thousand_notes.h"
#include "kit/base/message_loop.h"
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
