// The calendar's item map and the quadrant's four lists for this month over
// 5,000 personal items (repeating to-do items, remind items and time-axis
// items) in 200 notes, against reading every item and note row once by bare
// statements on the same connection: the cost of the views over the reads.
#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <vector>

#include "bench/src/module/data/five_thousand_calendar_items.h"
#include "kit/base/string_util.h"
#include "src/module/data/calendar_data/calendar_filter.h"
#include "src/module/data/calendar_data/calendar_item_map.h"
#include "src/module/data/calendar_data/quadrant_data.h"
#include "src/module/db/table_layouts.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

using bench::Db;
using bench::kNotesPerKind;
using bench::kRemindItems;
using bench::kTimeAxisItems;
using bench::kTodoItems;
using Fixture = bench::FiveThousandCalendarItems;

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// |keep_map|: the view's map, kept between refreshes; otherwise a new map each
// time, whose storage the C library hands back to the system in between.
void CalendarItemMapOfAMonth(benchmark::State& state, bool keep_map) {
  if (!Shared().ok) state.SkipWithError("setup failed");
  CalendarFilterState filter;
  MakeUserCalendarFilter(u"month", false, &filter);
  DateItemMap kept;
  for (auto _ : state) {
    DateItemMap fresh;
    DateItemMap& map = keep_map ? kept : fresh;
    if (!BuildCalendarItemMap(filter, &map) || map.empty()) state.SkipWithError("build failed");
    benchmark::DoNotOptimize(map.size());
  }
}
void BM_CalendarItemMapOfAMonth(benchmark::State& state) { CalendarItemMapOfAMonth(state, true); }
BENCHMARK(BM_CalendarItemMapOfAMonth)->Unit(benchmark::kMillisecond);
void BM_CalendarItemMapOfAMonthNewMap(benchmark::State& state) {
  CalendarItemMapOfAMonth(state, false);
}
BENCHMARK(BM_CalendarItemMapOfAMonthNewMap)->Unit(benchmark::kMillisecond);

void BM_QuadrantOfAMonth(benchmark::State& state) {
  if (!Shared().ok) state.SkipWithError("setup failed");
  QuadrantFilter filter;
  ResetQuadrantFilter(&filter);
  filter.is_all = false;
  filter.is_user = true;
  for (auto _ : state) {
    QuadrantData data;
    if (!GetQuadrantData(filter, &data) || data.lists[0].empty()) {
      state.SkipWithError("build failed");
    }
    benchmark::DoNotOptimize(data.lists[0].data());
  }
}
BENCHMARK(BM_QuadrantOfAMonth)->Unit(benchmark::kMillisecond);

template <class R>
size_t Step(ndb::SQLiteDB& db, const std::string& table,
            void (*read)(const ndb::SQLiteStatement&, R&)) {
  std::vector<R> rows;
  ndb::SQLiteStatement statement;
  db.Query(statement, "SELECT * FROM " + table + " WHERE delete_at=0");
  while (statement.NextRow() == SQLITE_ROW) {
    rows.emplace_back();
    read(statement, rows.back());
  }
  benchmark::DoNotOptimize(rows.data());
  return rows.size();
}

void BM_EveryRowReadBare(benchmark::State& state) {
  if (!Shared().ok) state.SkipWithError("setup failed");
  for (auto _ : state) {
    std::lock_guard<std::recursive_mutex> hold(Db().lock());
    ndb::SQLiteDB& db = Db().db();
    const size_t items = Step(db, "user_todo_items", &ReadUserTodoItemRow) +
                         Step(db, "user_remind_items", &ReadUserRemindItemRow) +
                         Step(db, "user_timeaxis_items", &ReadUserTimeAxisItemRow);
    const size_t notes = Step(db, "user_todo_notes", &ReadUserTodoNoteRow) +
                         Step(db, "user_remind_notes", &ReadUserTodoNoteRow) +
                         Step(db, "user_timeaxis_notes", &ReadUserTimeAxisNoteRow);
    if (items != kTodoItems + kRemindItems + kTimeAxisItems || notes != 3 * kNotesPerKind) {
      state.SkipWithError("read failed");
    }
  }
}
BENCHMARK(BM_EveryRowReadBare)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
