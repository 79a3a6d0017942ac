// The calendar date window over 500 to-do items of one date: opened with its
// rows made, and refreshed with its rows reused.
#include <benchmark/benchmark.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/calendar_date_detail/calendar_date_detail_form.h"
#include "src/module/data/calendar_data/calendar_filter.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {
namespace {

// Measures two costs of the date window: making it with all its rows, and refreshing it while it
// stays open. Both benchmarks draw on one lazily built Desktop, which opens the account, starts
// the headless desktop and inserts the items for the day the window will show. The opening
// benchmark destroys its window on each pass; the refreshing one opens a window before its loop
// and closes it afterwards, so neither leaves one behind for the other.
constexpr int kItems = 500;

std::u16string Number(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

struct Desktop {
  Desktop() {
    ok = account.opened && bench::StartHeadlessDesktop(&loop);
    ResetCalendarFilter(&filter);
    const std::u16string day =
        nbase::FormatWideString(u"%04d-%02d-%02d", date.year, date.month, date.day);
    DataDB::WriteScope scope(bench::Db());
    // A failed setup step keeps this loop from starting and a failed insert ends it, so ok stays
    // true only if every insert succeeded.
    for (int i = 0; ok && i < kItems; ++i) {
      UserTodoItemRecord item;
      item.local_item_id = u"item-" + Number(i);
      item.user_id = std::u16string(32, u'1');
      item.content = MakeItemContentJson(u"要做的事 " + Number(i));
      // Cycles through four priorities, 125 items each: item 6 has 6 % 4 == 2 and gets uni.
      item.priority = i % 4 == 0 ? u"ui" : i % 4 == 1 ? u"nui" : i % 4 == 2 ? u"uni" : u"nuni";
      item.done = u"off";
      item.closed = u"off";
      item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
      item.constant_pattern = u"date";
      item.constant_dates = day;
      item.constant_at = day;
      item.sort = i;
      item.create_at = item.update_at = 1700000000000000 + i;
      ok = bench::Db().InsertUserTodoItem(item);
    }
  }
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  ItemSettingPartA filter;
  // Worked out once, before the constructor body runs, so the items and the opened window share
  // one day even if midnight passes during the run.
  DateIdInfo date = AddDaysToDate(GetTodayDate(), 5);
  bool ok = false;
};

// Built on the first call and kept until exit, so repeated runs of the benchmarks do not insert
// the items again.
Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

CalendarDateDetailForm* OpenedForm() {
  return FindForm<CalendarDateDetailForm>(kCalendarDateDetailFormId);
}

void BM_OpenDateWindowWithRows(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    if (!OpenCalendarDateDetailForm(desktop.filter, desktop.date, nullptr, nullptr)) {
      return state.SkipWithError("not opened");
    }
    OpenedForm()->PaintNow();
    // Teardown is kept out of the time. The rows must be counted before DestroyWindow, and the
    // loop is drained so that work queued by the closing does not fall into the next timed
    // opening.
    state.PauseTiming();
    state.counters["rows"] = OpenedForm()->FindControl(u"lb_items")->AsBox()->GetCount();
    OpenedForm()->DestroyWindow();
    desktop.loop.RunUntilIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDateWindowWithRows)->Unit(benchmark::kMillisecond);

void BM_RefreshDateWindowReusingRows(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  if (!OpenCalendarDateDetailForm(desktop.filter, desktop.date, nullptr, nullptr)) {
    return state.SkipWithError("not opened");
  }
  CalendarDateDetailForm* form = OpenedForm();
  for (auto _ : state) {
    form->Refresh();
    form->PaintNow();
  }
  state.counters["rows"] = form->FindControl(u"lb_items")->AsBox()->GetCount();
  form->DestroyWindow();
  desktop.loop.RunUntilIdle();
}
BENCHMARK(BM_RefreshDateWindowReusingRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
