// The main window's month view over 5,000 items of this month: a refresh
// (the item map, the date boxes, the rows that fit) up to a presented
// picture, against the item map alone; and a quadrant of 2,000 of them (the
// first days of the month) reloaded with its rows reused.
#include <benchmark/benchmark.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/five_thousand_calendar_items.h"
#include "src/gui/main/calendar/calendar_view.h"
#include "src/gui/main/calendar_bar.h"
#include "src/gui/main/main_form.h"
#include "src/module/data/calendar_data/calendar_item_map.h"
#include "src/module/data/calendar_data/quadrant_data.h"

namespace zettrapad {
namespace {

struct Desktop {
  Desktop() {
    ok = items.ok && bench::StartHeadlessDesktop(&loop);
    InstallCalendarToolbar();
    InstallCalendarViews();
    if (ok) form = ShowMainFormOnMonitor(nullptr, kMainWindowId);
    ok = ok && form;
    if (!ok) return;
    CalendarFilterState& state = form->GetCalendarState();
    MakeUserCalendarFilter(u"month", false, &state);
    QuadrantFilter& quadrant = form->GetQuadrantState();
    ResetQuadrantFilter(&quadrant);
    quadrant.is_all = false;
    quadrant.is_user = true;
    form->SelectModuleOption(u"ob_note_type_calendar");
    Settle();
  }
  void Settle() {
    loop.RunUntilIdle();
    form->PaintNow();
  }
  bench::FiveThousandCalendarItems items;
  nbase::MessageLoop loop;
  MainForm* form = nullptr;
  bool ok = false;
};

Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

void BM_MonthRefreshToPicture(benchmark::State& state) {
  Desktop& d = Shared();
  if (!d.ok) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    d.form->RefreshCalendarView();
    d.form->RelayoutCalendarMonth(false);
    d.form->PaintNow();
  }
}
BENCHMARK(BM_MonthRefreshToPicture)->Unit(benchmark::kMillisecond);

void BM_MonthItemMapAlone(benchmark::State& state) {
  Desktop& d = Shared();
  if (!d.ok) return state.SkipWithError("setup failed");
  DateItemMap map;
  for (auto _ : state) {
    if (!BuildCalendarItemMap(d.form->GetCalendarState(), &map)) state.SkipWithError("read failed");
  }
}
BENCHMARK(BM_MonthItemMapAlone)->Unit(benchmark::kMillisecond);

size_t CountQuadrantItems(const QuadrantFilter& filter) {
  QuadrantData data;
  size_t count = 0;
  if (GetQuadrantData(filter, &data)) {
    for (const auto& list : data.lists) count += list.size();
  }
  return count;
}

// Narrows the quadrant's range to the first days of the month that hold at
// least |count| items.
size_t NarrowQuadrantTo(QuadrantFilter* filter, size_t count) {
  const DateIdInfo end = filter->range.end;
  filter->range.is_named = false;
  filter->range.end = filter->range.begin;
  size_t shown = CountQuadrantItems(*filter);
  while (shown < count && !IsSameDate(filter->range.end, end)) {
    filter->range.end = AddDaysToDate(filter->range.end, 1);
    shown = CountQuadrantItems(*filter);
  }
  return shown;
}

void BM_QuadrantReloadWithRowsReused(benchmark::State& state) {
  Desktop& d = Shared();
  if (!d.ok) return state.SkipWithError("setup failed");
  QuadrantFilter& filter = d.form->GetQuadrantState();
  const QuadrantFilter month = filter;
  const size_t items = NarrowQuadrantTo(&filter, 2000);
  d.form->SelectModuleOption(u"ob_note_type_quadrant");
  d.Settle();
  for (auto _ : state) {
    d.form->LoadQuadrantLists();
    d.form->PaintNow();
  }
  state.counters["items"] = static_cast<double>(items);
  filter = month;
  d.form->SelectModuleOption(u"ob_note_type_calendar");
  d.Settle();
}
BENCHMARK(BM_QuadrantReloadWithRowsReused)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
