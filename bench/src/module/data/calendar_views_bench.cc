// The calendar's item map and the quadrant's four lists for this month over
// 5,000 personal items (repeating to-do items, remind items and time-axis
// items) in 200 notes, against reading every item and note row once by bare
// statements on the same connection: the cost of the views over the reads.
#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <vector>

#include "bench/src/module/data/bench_account.h"
#include "kit/base/string_util.h"
#include "src/module/data/calendar_data/calendar_filter.h"
#include "src/module/data/calendar_data/calendar_item_map.h"
#include "src/module/data/calendar_data/quadrant_data.h"
#include "src/module/db/table_layouts.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

constexpr int kTodoItems = 2000;
constexpr int kRemindItems = 1500;
constexpr int kTimeAxisItems = 1500;
constexpr int kNotesPerKind = 200 / 3 + 1;  // 67 of each kind: 201 notes
constexpr char16_t kContent[] =
    uR"({"version":"101","content":[{"type":0,"text":"日历里的文字 words"}]})";
const char16_t* const kPriorities[] = {u"ui", u"nui", u"uni", u"nuni"};

using bench::Db;

std::u16string Number(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

template <class Note>
Note MakeNote(const std::u16string& id) {
  Note note;
  note.local_note_id = id;
  note.user_id = u"me";
  note.title = u"便签 " + id;
  note.visibility = u"on";
  note.privacy = u"off";
  note.single_show = u"off";
  note.create_at = note.update_at = note.fold_at = 1700000000000000;
  return note;
}

std::u16string DateText(const DateIdInfo& d) {
  return nbase::Utf8ToWide(std::to_string(d.year) + "-" + (d.month < 10 ? "0" : "") +
                           std::to_string(d.month) + "-" + (d.day < 10 ? "0" : "") +
                           std::to_string(d.day));
}

struct Fixture {
  Fixture() {
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
    ok = account.opened;
    const DateIdInfo today = GetTodayDate();
    const DateIdInfo first{today.year, today.month, 1};
    DataDB::WriteScope scope(Db());
    for (int n = 0; n < kNotesPerKind && ok; ++n) {
      ok = Db().InsertUserTodoNote(MakeNote<UserTodoNoteRecord>(u"todo-" + Number(n))) &&
           Db().InsertUserRemindNote(MakeNote<UserRemindNoteRecord>(u"remind-" + Number(n))) &&
           Db().InsertUserTimeAxisNote(MakeNote<UserTimeAxisNoteRecord>(u"axis-" + Number(n)));
    }
    for (int i = 0; i < kTodoItems && ok; ++i) {
      UserTodoItemRecord item;
      item.local_item_id = u"t-" + Number(i);
      item.local_note_id = u"todo-" + Number(i % kNotesPerKind);
      item.user_id = u"me";
      item.content = kContent;
      item.priority = kPriorities[i % 4];
      item.done = item.closed = u"off";
      item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
      item.constant_pattern = u"every_day";
      item.constant_year_from = first.year;
      item.constant_month_from = first.month;
      item.constant_day_from = 1;
      item.constant_over_pattern = u"never";
      item.constant_at = DateText(AddDaysToDate(first, i % 28));
      item.create_at = item.update_at = 1700000000000000 + i;
      item.sort = i;
      ok = Db().InsertUserTodoItem(item);
    }
    for (int i = 0; i < kRemindItems && ok; ++i) {
      UserRemindItemRecord item;
      item.local_item_id = u"r-" + Number(i);
      item.local_note_id = u"remind-" + Number(i % kNotesPerKind);
      item.user_id = u"me";
      item.content = kContent;
      item.remind_pattern = u"every_day";
      item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
      item.remind_hour = i % 24;
      item.remind_minute = i % 60;
      item.create_at = item.update_at = 1700000000000000 + i;
      ok = Db().InsertUserRemindItem(item);
    }
    for (int i = 0; i < kTimeAxisItems && ok; ++i) {
      UserTimeAxisItemRecord item;
      item.local_item_id = u"a-" + Number(i);
      item.local_note_id = u"axis-" + Number(i % kNotesPerKind);
      item.user_id = u"me";
      item.content = kContent;
      item.priority = kPriorities[i % 4];
      const DateIdInfo day = AddDaysToDate(first, i % 28);
      item.remind_year = day.year;
      item.remind_month = day.month;
      item.remind_day = day.day;
      item.remind_hour = i % 24;
      item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
      item.create_at = item.update_at = 1700000000000000 + i;
      ok = Db().InsertUserTimeAxisItem(item);
    }
    ok = ok && scope.Commit();
  }
  bench::BenchAccount account;
  bool ok = false;
};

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
