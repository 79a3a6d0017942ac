// The today, coming and expired views over 10,000 team to-do items, against
// the same six statements prepared and stepped bare on the same connection
// into the same records: what the views add over SQLite itself. The items are
// due across two months around today, a tenth of them done.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/src/module/db/bench_database.h"
#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_layouts.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

// More items than the 5,400 due times the fixture steps through, so the first 4,600 of those times
// are used twice.
constexpr int kItems = 10000;

// All fields are Unix seconds. Lower bounds are inclusive for today and the coming views, while
// the expired views take a row up to and including their upper bound. Because yesterday_end is
// today minus one second, an open item with a due time falls in exactly one of the five ranges.
struct Bounds {
  int64_t today;
  int64_t tomorrow;
  int64_t week_after;
  int64_t yesterday_end;
  int64_t week_before;
};

// The bounds the to-do data layer passes and the views work out from them.
Bounds TodayBounds() {
  LocalDateTime now;
  SplitUnixSecondsToLocal(GetCurrentSeconds(), &now);
  const int64_t today = DaysFromCivil(now.year, now.month, now.day);
  // Steps through calendar day numbers instead of adding 86,400 seconds, so a day of 23 or 25
  // hours at a clock change still ends on a local midnight.
  auto midnight = [&](int days) {
    int y = 0;
    int m = 0;
    int d = 0;
    CivilFromDays(today + days, &y, &m, &d);
    return LocalMidnight(y, m, d);
  };
  // If today is the 10th, the coming week runs from the 11th at 00:00 up to, but not including,
  // the 18th at 00:00. The expired week starts just after the 2nd at 23:59:59 and ends on the 9th
  // at 23:59:59. Both weeks hold seven whole days.
  return {midnight(0), midnight(1), midnight(8), midnight(0) - 1, midnight(-7) - 1};
}

class ViewsFixture {
 public:
  ViewsFixture() {
    std::vector<TeamTodoItemRecord> items;
    const int64_t now = GetCurrentSeconds();
    for (int i = 0; i < kItems; ++i) {
      TeamTodoItemRecord item;
      const std::u16string id = nbase::Utf8ToWide(std::to_string(i));
      item.remote_item_id = u"item-" + id;
      item.remote_note_id = u"note-" + nbase::Utf8ToWide(std::to_string(i % 50));
      item.team_id = u"team";
      item.content = u"{\"content\":[{\"type\":0,\"text\":\"待办 item " + id + u"\"}]}";
      item.priority = u"ui";
      LocalDateTime due;
      // Due times are 18 minutes apart: i = 0 is 33.75 days ago, i = 2700 is now, and i = 5399 is
      // just under 33.75 days ahead.
      SplitUnixSecondsToLocal(now + (i % 5400 - 2700) * int64_t{1080}, &due);
      char text[32];
      // The text is local time in a form SQLite's strftime can parse; the 'utc' modifier in the
      // queries turns it back into Unix seconds.
      snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:00", due.year, due.month, due.day,
               due.hour, due.minute);
      item.constant_at = nbase::Utf8ToWide(text);
      // done_at is in microseconds, unlike the bounds. The done times reach back up to 23 hours,
      // so how many of them count as today's depends on the hour of the run: at noon, those more
      // than 12 hours old belong to yesterday.
      if (i % 10 == 0) item.done_at = (now - (i % 48) * 1800) * 1000000;
      items.push_back(std::move(item));
    }
    bench_.db->SaveTeamTodoItemsFromServer(items, {}, {});
  }
  DataDB& db() { return *bench_.db; }

 private:
  bench::BenchDatabase bench_;
};

// Built on the first call and shared by both benchmarks, which therefore read the same rows over
// the same connection. Both call it before their timed loop, which keeps the filling out of the
// figures.
ViewsFixture& Fixture() {
  static ViewsFixture fixture;
  return fixture;
}

// Ends in an expression with no comparison: the caller must append an operator and a parameter
// first, such as ">=?". The cast matters because strftime returns text, and SQLite ranks any text
// above any integer.
constexpr char kOpenDue[] =
    "SELECT * FROM team_todo_items WHERE team_id=? AND constant_at!='' AND done_at=0 AND "
    "delete_at=0 AND CAST(strftime('%s', constant_at, 'utc') AS BIGINT)";

// One statement prepared, bound and stepped with the C interface, each row
// copied into a record column by column.
void StepBare(sqlite3* handle, const std::string& sql, const std::vector<int64_t>& numbers,
              std::vector<TeamTodoItemRecord>* out) {
  // The position in this list is used as the result column number, so the layout must list its
  // columns in the order SELECT * returns them.
  const auto& columns = TeamTodoItemTable().columns();
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr);
  sqlite3_bind_text16(stmt, 1, u"team", -1, SQLITE_STATIC);
  for (size_t i = 0; i < numbers.size(); ++i) {
    // SQLite numbers parameters from 1 and the team id has taken that place, so numbers[0] goes to
    // parameter 2. The caller must list the numbers in the order of the question marks.
    sqlite3_bind_int64(stmt, static_cast<int>(i + 2), numbers[i]);
  }
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    TeamTodoItemRecord record;
    for (size_t i = 0; i < columns.size(); ++i) {
      const auto& column = columns[i];
      const int at = static_cast<int>(i);
      if (column.kind == TableColumn<TeamTodoItemRecord>::Kind::kText) {
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt, at));
        // Asked for after the text, so the count is of the UTF-16 form just fetched. It is in
        // bytes, hence the halving; a NULL column gives a null pointer and becomes an empty
        // string.
        const int bytes = sqlite3_column_bytes16(stmt, at);
        record.*column.text = text ? std::u16string(text, bytes / 2) : std::u16string();
      } else if (column.kind == TableColumn<TeamTodoItemRecord>::Kind::kInteger) {
        record.*column.integer = sqlite3_column_int64(stmt, at);
      }
    }
    // Appends without clearing, which lets two statements fill one list.
    out->push_back(std::move(record));
  }
  sqlite3_finalize(stmt);
}

void BM_TeamTodoViews(benchmark::State& state) {
  DataDB& db = Fixture().db();
  // Worked out once before the loop, so the bounds stay put even if the run passes midnight.
  const Bounds b = TodayBounds();
  size_t rows = 0;
  for (auto _ : state) {
    std::vector<TeamTodoItemRecord> today, near, later, recent, older;
    db.GetTeamTodoItemsOfToday(u"team", b.today, &today);
    db.GetComingTeamTodoItems(u"team", b.tomorrow, &near, &later);
    db.GetExpiredTeamTodoItems(u"team", b.yesterday_end, &recent, &older);
    rows = today.size() + near.size() + later.size() + recent.size() + older.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TeamTodoViews)->Unit(benchmark::kMillisecond);

void BM_TeamTodoViewsBareStatements(benchmark::State& state) {
  DataDB& db = Fixture().db();
  const Bounds b = TodayBounds();
  sqlite3* handle = db.db().handle();
  const std::string asc = " ORDER BY CAST(strftime('%s', constant_at, 'utc') AS BIGINT) ASC";
  const std::string desc = " ORDER BY CAST(strftime('%s', constant_at, 'utc') AS BIGINT) DESC";
  const std::string below = " AND CAST(strftime('%s', constant_at, 'utc') AS BIGINT)";
  size_t rows = 0;
  for (auto _ : state) {
    std::vector<TeamTodoItemRecord> today, near, later, recent, older;
    StepBare(handle, std::string(kOpenDue) + ">=?" + below + "<?" + asc, {b.today, b.tomorrow},
             &today);
    // Done items are chosen by when they were done, not when they were due, and follow the open
    // ones in the same list. The bounds are multiplied by 1,000,000 to match the microseconds of
    // done_at.
    StepBare(handle,
             "SELECT * FROM team_todo_items WHERE team_id=? AND done_at!=0 AND delete_at=0 AND "
             "done_at>=? AND done_at<? ORDER BY done_at DESC",
             {b.today * 1000000, b.tomorrow * 1000000}, &today);
    StepBare(handle, std::string(kOpenDue) + ">=?" + below + "<?" + asc, {b.tomorrow, b.week_after},
             &near);
    StepBare(handle, std::string(kOpenDue) + ">=?" + asc, {b.week_after}, &later);
    // Expired items come latest first, the reverse of the coming ones.
    StepBare(handle, std::string(kOpenDue) + ">?" + below + "<=?" + desc,
             {b.week_before, b.yesterday_end}, &recent);
    StepBare(handle, std::string(kOpenDue) + "<=?" + desc, {b.week_before}, &older);
    rows = today.size() + near.size() + later.size() + recent.size() + older.size();
    benchmark::DoNotOptimize(rows);
  }
  // Shown beside the time so that the two benchmarks can be checked for having read the same
  // number of rows.
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TeamTodoViewsBareStatements)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
