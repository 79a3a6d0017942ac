// One reminder tick's snapshots on the UI thread: 5,000 pop-up items of each
// kind, personal and team, collected into the item records the checks get, and
// the same statements stepped bare on the same connection into rows: the cost
// of the records over the reads themselves.
#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <vector>

#include "bench/src/module/data/bench_account.h"
#include "kit/base/string_util.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/db/table_layouts.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

// Stores four item tables of equal size and times two ways of collecting them, through the two
// snapshot functions and through plain SELECTs. Both benchmarks check how many rows came back, so
// a filter that drops items shows up as an error instead of a fast result. The fixture is built
// once, on the first call to Shared() and ahead of the timed loop. It stores items only; the notes
// they name have no rows.
constexpr int kItems = 5000;
constexpr char16_t kContent[] =
    uR"({"version":"101","content":[{"type":0,"text":"提醒的文字 words"}]})";

using bench::Db;

std::u16string Number(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

// Sets the fields that the four item types have in common. The desktop pop-up must be on, because
// the bare statements select by it and the expected counts assume that all stored items match.
template <class R>
void FillReminder(R& item, int i) {
  item.content = kContent;
  item.remind_desktop_popup = u"on";
  item.remind_sms = item.remind_mobile_popup = u"off";
  item.remind_year = 2026, item.remind_month = 12, item.remind_day = 17;
  // The wrapped index keeps both parts in range: item 75 is due at 3:15.
  item.remind_hour = i % 24, item.remind_minute = i % 60;
  item.create_at = item.update_at = 1700000000000000 + i;
  item.next_remind_at = 1800000000 + i;
}

struct Fixture {
  Fixture() {
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
    ok = account.opened;
    DataDB::WriteScope scope(Db());
    // One pass stores one item of each type, so a failure stops the four tables at about the same
    // length. The ids differ by prefix, and i % 50 puts 100 items of a type under each note id.
    for (int i = 0; i < kItems && ok; ++i) {
      UserRemindItemRecord remind;
      remind.local_item_id = u"r-" + Number(i);
      remind.local_note_id = u"note-" + Number(i % 50);
      remind.user_id = u"me";
      remind.remind_pattern = u"every_day";
      FillReminder(remind, i);
      TeamRemindItemRecord team_remind;
      team_remind.remote_item_id = u"tr-" + Number(i);
      team_remind.team_id = u"team";
      team_remind.remote_note_id = u"tnote-" + Number(i % 50);
      team_remind.remind_pattern = u"every_day";
      team_remind.remind_user_ids = u"all";
      FillReminder(team_remind, i);
      UserTimeAxisItemRecord axis;
      axis.local_item_id = u"a-" + Number(i);
      axis.local_note_id = u"anote-" + Number(i % 50);
      axis.user_id = u"me";
      axis.priority = u"ui";
      FillReminder(axis, i);
      TeamTimeAxisItemRecord team_axis;
      team_axis.remote_item_id = u"ta-" + Number(i);
      team_axis.team_id = u"team";
      team_axis.remote_note_id = u"tanote-" + Number(i % 50);
      team_axis.priority = u"ui";
      team_axis.remind_user_ids = u"all";
      FillReminder(team_axis, i);
      // Evaluation stops at the first failed insert, and ok then ends the loop.
      ok = Db().InsertUserRemindItem(remind) && Db().InsertTeamRemindItem(team_remind) &&
           Db().InsertUserTimeAxisItem(axis) && Db().InsertTeamTimeAxisItem(team_axis);
    }
    // 20,000 rows are committed together, and only if all of them went in.
    ok = ok && scope.Commit();
  }
  bench::BenchAccount account;
  bool ok = false;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_TickSnapshots(benchmark::State& state) {
  if (!Shared().ok) state.SkipWithError("setup failed");
  for (auto _ : state) {
    // Both vectors are created anew in each iteration, so their growth is part of the measured
    // time. Each should end with 10,000 records, 5,000 personal and 5,000 team.
    std::vector<RemindItemData::ItemCommonData> remind;
    std::vector<TimeAxisItemData::ItemCommonData> axis;
    if (!CollectRemindItemsForReminder(&remind) || !CollectTimeAxisItemsForReminder(&axis) ||
        remind.size() != 2 * kItems || axis.size() != 2 * kItems) {
      state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(remind.data());
    benchmark::DoNotOptimize(axis.data());
  }
}
BENCHMARK(BM_TickSnapshots)->Unit(benchmark::kMillisecond);

template <class R>
void Step(ndb::SQLiteDB& db, const std::string& table,
          void (*read)(const ndb::SQLiteStatement&, R&), std::vector<R>* rows) {
  ndb::SQLiteStatement statement;
  // A table name cannot be a bound parameter, so it is joined into the text; the pop-up value is
  // bound. Rows with a nonzero delete_at are left out.
  db.Query(statement, "SELECT * FROM " + table + " WHERE remind_desktop_popup=? AND delete_at=0");
  statement.BindText16(1, u"on");
  while (statement.NextRow() == SQLITE_ROW) {
    // The reader fills the record in its final place, so the reference from back() is used before
    // the next row can move the storage.
    rows->emplace_back();
    read(statement, rows->back());
  }
}

void BM_SameStatementsSteppedBare(benchmark::State& state) {
  if (!Shared().ok) state.SkipWithError("setup failed");
  for (auto _ : state) {
    // Direct use of the connection needs the lock, held here across all four reads so that other
    // holders of it cannot change the tables in between.
    std::lock_guard<std::recursive_mutex> hold(Db().lock());
    ndb::SQLiteDB& db = Db().db();
    std::vector<UserRemindItemRecord> remind;
    std::vector<TeamRemindItemRecord> team_remind;
    std::vector<UserTimeAxisItemRecord> axis;
    std::vector<TeamTimeAxisItemRecord> team_axis;
    Step(db, "user_remind_items", &ReadUserRemindItemRow, &remind);
    Step(db, "team_remind_items", &ReadTeamRemindItemRow, &team_remind);
    Step(db, "user_timeaxis_items", &ReadUserTimeAxisItemRow, &axis);
    Step(db, "team_timeaxis_items", &ReadTeamTimeAxisItemRow, &team_axis);
    // Only the sum is compared, 4 * 5,000 = 20,000 rows, so the message does not tell which table
    // fell short.
    if (remind.size() + team_remind.size() + axis.size() + team_axis.size() != 4 * kItems) {
      state.SkipWithError("read failed");
    }
    // Keeps the compiler from treating the collected rows as unused.
    benchmark::DoNotOptimize(remind.data());
    benchmark::DoNotOptimize(team_axis.data());
  }
}
BENCHMARK(BM_SameStatementsSteppedBare)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
