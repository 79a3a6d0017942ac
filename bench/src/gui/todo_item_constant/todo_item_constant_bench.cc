// The repeat-pattern editor: opened with a stored record, a page shown for
// the first time, and the slowest confirm (a yearly search that runs to the
// last year).
#include <benchmark/benchmark.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/todo_item_constant/constant_model.h"
#include "src/gui/todo_item_constant/todo_item_constant_form.h"
#include "src/gui/todo_item_constant/todo_item_constant_openers.h"
#include "src/tool/time/lunar_calendar.h"

namespace zettrapad {
namespace {

struct Desktop {
  Desktop() { ok = account.opened && bench::StartHeadlessDesktop(&loop); }
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  bool ok = false;
};

// One desktop for the three benchmarks, built at the first call and kept until the process ends.
Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

// The start date, notify_hour and constant_at describe the same moment, 2026-02-11 at 9:00, which
// is also the reference time in OpenEditor; change them together.
ConstantData WeeklyRecord() {
  ConstantData d;
  d.notify_sms = d.notify_mobile_popup = u"off";
  d.notify_desktop_popup = u"on";
  d.notify_hour = 9;
  d.notify_predefined_aheads = u"right 1d";
  d.constant_pattern = u"every_week";
  d.constant_days_of_week = 0b101;
  d.constant_year_from = 2026;
  d.constant_month_from = 2;
  d.constant_day_from = 11;
  d.constant_over_pattern = u"times";
  d.constant_times = 10;
  d.constant_at = u"2026-02-11 09:00:00";
  return d;
}

// Returns null when the window can't be opened. A null data opens the editor without a stored
// record; reference is a local, so its address is good only during the SetData call.
TodoItemConstantForm* OpenEditor(const ConstantData* data) {
  TodoItemConstantForm* form =
      ShowTodoItemConstantFormOnMonitor(nullptr, kTodoItemConstantWindowId);
  if (!form) return nullptr;
  const int64_t reference = DateTime(2026, 2, 11, 9, 0, 0).ToSeconds();
  form->SetData(ItemIdInfoType{}, nullptr, data, &reference, nullptr);
  return form;
}

// The form must not be used after this. Draining the loop finishes the window's teardown before
// another editor is opened.
void Close(Desktop& desktop, TodoItemConstantForm* form) {
  form->DestroyWindow();
  desktop.loop.RunUntilIdle();
}

void BM_OpenEditorWithRecord(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  const ConstantData data = WeeklyRecord();
  for (auto _ : state) {
    TodoItemConstantForm* form = OpenEditor(&data);
    if (!form) return state.SkipWithError("not opened");
    form->PaintNow();
    state.PauseTiming();
    Close(desktop, form);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenEditorWithRecord)->Unit(benchmark::kMillisecond);

// The lunar page: the largest list of named cells.
void BM_FirstShowingOfAPage(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    // Opening the editor is kept off the clock, and a new editor is opened in every round, because
    // a page is shown for the first time only once per window.
    state.PauseTiming();
    TodoItemConstantForm* form = OpenEditor(nullptr);
    if (!form) return state.SkipWithError("not opened");
    state.ResumeTiming();
    form->ChoosePattern(u"every_lunar_year");
    form->PaintNow();
    state.PauseTiming();
    Close(desktop, form);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstShowingOfAPage)->Unit(benchmark::kMillisecond);

// A lunar day that no month of that number has up to the last year: the
// search walks every lunar year before it gives up.
void BM_WorstConfirm(benchmark::State& state) {
  if (!Shared().ok) return state.SkipWithError("setup failed");
  ConstantEditState s;
  const int64_t reference = DateTime(2000, 2, 10, 9, 0, 0).ToSeconds();
  // Starts from the defaults for a date in 2000, so that the search has about a century of lunar
  // years ahead of it.
  LoadConstantState(nullptr, nullptr, &reference, &s);
  s.pattern = u"every_lunar_year";
  s.lunar_days.clear();
  // Looks for a month that never has a day 30. The inner loop stops at the first year that has
  // one, and the outer loop stops at the first month that has none in all 100 years. If month 1
  // has a day 30 in 2000, one step rules it out; if month 3 never had one, "03-30" would be stored
  // and the loop would end.
  for (int month = 1; month <= 12 && s.lunar_days.empty(); ++month) {
    bool ever = false;
    for (int year = 2000; year <= 2099 && !ever; ++year) ever = IsLunarDayInMonth(year, month, 30);
    if (!ever) s.lunar_days.insert(nbase::FormatWideString(u"%02d-30", month));
  }
  if (s.lunar_days.empty()) s.lunar_days.insert(u"12-30");  // found late at worst
  ConstantData out;
  std::u16string message;
  // out and message are reused from round to round, so the label below shows the message of the
  // last one.
  for (auto _ : state) {
    benchmark::DoNotOptimize(ComputeConstantResult(s, &out, &message));
  }
  // Names the day that was searched, since it is found at run time. The fallback above leaves at
  // least one entry, so begin() can be dereferenced.
  state.SetLabel(nbase::WideToUtf8(*s.lunar_days.begin() + u" " + message));
}
BENCHMARK(BM_WorstConfirm)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
