// The items of one to-do note of 1,000 (pinned, open and done ones), read
// through GetUserTodoItemsOfNote and through its three statements stepped bare
// on the same connection into the same records: the cost of the shared list
// machinery (scoped conditions, bound values, row callback, the joined lists)
// over hand-written reads.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/src/module/db/bench_database.h"
#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"

namespace {

constexpr int kItems = 1000;
constexpr char16_t kNote[] = u"note-1";

// Divides the 1,000 items into 50 pinned, 700 open and 250 done, so each of the three statements
// has rows to return and together they return all of them.
struct Fixture : zettrapad::bench::BenchDatabase {
  Fixture() {
    std::vector<zettrapad::UserTodoItemRecord> items(kItems);
    for (int i = 0; i < kItems; ++i) {
      zettrapad::UserTodoItemRecord& item = items[i];
      item.local_item_id = u"item-" + nbase::Utf8ToWide(std::to_string(i));
      item.local_note_id = kNote;
      item.user_id = u"me";
      item.content = uR"({"content":[{"type":0,"text":"待办事项的文字 words of an item"}]})";
      item.priority = u"nuni";
      item.done = i % 4 == 0 ? u"on" : u"off";
      item.closed = u"off";
      // Set by the same test as done, since the statements tell open from done by done_at being
      // zero and do not look at the done text.
      item.done_at = i % 4 == 0 ? 1700000000000000 + i : 0;
      item.creater_id = u"me";
      item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
      item.notify_predefined_aheads = u"right";
      item.constant_pattern = u"every_week";
      item.constant_days_of_week = 42;
      item.constant_over_pattern = u"never";
      item.constant_at = u"2026-12-17 09:00:00";
      // Pins items 1, 21, 41 and so on up to 981. Such a number is never a multiple of 4, so no
      // pinned item is also done.
      item.top_at = i % 20 == 1 ? 1700000000000000 + i : 0;
      // Open items come back in the order they were made, while pinned and done ones are ordered
      // by their times, newest first: 981 leads the pinned and 996 the done.
      item.sort = i;
      item.create_at = item.update_at = 1700000000000000 + i;
    }
    db->SaveUserTodoItemsFromServer(items, {}, {});
  }
};

// One fixture serves both benchmarks and is filled on the first call, ahead of the timed loops.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_GetUserTodoItemsOfNote(benchmark::State& state) {
  zettrapad::DataDB& db = *Shared().db;
  for (auto _ : state) {
    std::vector<zettrapad::UserTodoItemRecord> items;
    // The full count is reached only if the pinned, open and done items are all in the list.
    if (!db.GetUserTodoItemsOfNote(kNote, &items, false) || items.size() != kItems) {
      state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_GetUserTodoItemsOfNote)->Unit(benchmark::kMillisecond);

using zettrapad::bench::BareText;

// Keeps the long column list below readable; a NULL column reads as 0.
int64_t Int(sqlite3_stmt* stmt, int column) { return sqlite3_column_int64(stmt, column); }

// Runs one statement whose only parameter is the note id and appends its rows to the list. The
// order of the calls is therefore the order of the groups in the result.
void ReadBare(sqlite3* handle, const char* sql, const std::u16string& note,
              std::vector<zettrapad::UserTodoItemRecord>* items) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
  // Takes bytes, not characters: the 6 characters of the note id make 12.
  sqlite3_bind_text16(stmt, 1, note.data(), static_cast<int>(note.size() * sizeof(char16_t)),
                      SQLITE_TRANSIENT);
  // Any result other than a row ends the loop, errors included, and nothing is returned about it.
  // A failed statement shows only as a short list, which the caller's count check catches.
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    zettrapad::UserTodoItemRecord r;
    // The numbers are positions in the table, as the statements use SELECT *. They must follow any
    // change in the order of its columns.
    r.local_item_id = BareText(stmt, 0);
    r.remote_item_id = BareText(stmt, 1);
    r.local_note_id = BareText(stmt, 2);
    r.remote_note_id = BareText(stmt, 3);
    r.user_id = BareText(stmt, 4);
    r.content = BareText(stmt, 5);
    r.original_content = BareText(stmt, 6);
    r.original_content_save_at = Int(stmt, 7);
    r.priority = BareText(stmt, 8);
    r.done = BareText(stmt, 9);
    r.closed = BareText(stmt, 10);
    r.done_at = Int(stmt, 11);
    r.doer_id = BareText(stmt, 12);
    r.doer_username = BareText(stmt, 13);
    r.doer_nickname = BareText(stmt, 14);
    r.creater_id = BareText(stmt, 15);
    r.creater_username = BareText(stmt, 16);
    r.creater_nickname = BareText(stmt, 17);
    r.notify_sms = BareText(stmt, 18);
    r.notify_desktop_popup = BareText(stmt, 19);
    r.notify_mobile_popup = BareText(stmt, 20);
    r.notify_year = Int(stmt, 21);
    r.notify_month = Int(stmt, 22);
    r.notify_day = Int(stmt, 23);
    r.notify_hour = Int(stmt, 24);
    r.notify_minute = Int(stmt, 25);
    r.notify_predefined_aheads = BareText(stmt, 26);
    r.notify_custom_aheads = BareText(stmt, 27);
    r.constant_pattern = BareText(stmt, 28);
    r.constant_days_of_week = Int(stmt, 29);
    r.constant_days_of_month = Int(stmt, 30);
    r.constant_months_of_year = Int(stmt, 31);
    r.constant_days_of_year = BareText(stmt, 32);
    r.constant_dates = BareText(stmt, 33);
    r.constant_year_from = Int(stmt, 34);
    r.constant_month_from = Int(stmt, 35);
    r.constant_day_from = Int(stmt, 36);
    r.constant_year_to = Int(stmt, 37);
    r.constant_month_to = Int(stmt, 38);
    r.constant_day_to = Int(stmt, 39);
    r.constant_over_pattern = BareText(stmt, 40);
    r.constant_times = Int(stmt, 41);
    r.constant_at = BareText(stmt, 42);
    r.top_at = Int(stmt, 43);
    r.sort = Int(stmt, 44);
    r.create_at = Int(stmt, 45);
    r.update_at = Int(stmt, 46);
    r.delete_at = Int(stmt, 47);
    r.next_remind_at = Int(stmt, 48);
    items->push_back(std::move(r));
  }
  sqlite3_finalize(stmt);
}

void BM_ThreeStatementsSteppedBare(benchmark::State& state) {
  zettrapad::DataDB& db = *Shared().db;
  const std::u16string note = kNote;
  for (auto _ : state) {
    std::vector<zettrapad::UserTodoItemRecord> items;
    // One hold covers all three statements. If another holder of the lock could write in between,
    // an item marked done after the second read would appear twice, as open and as done.
    std::lock_guard<std::recursive_mutex> hold(db.lock());
    sqlite3* handle = db.db().handle();
    // The three conditions do not overlap and leave no live item out: item 21 is pinned and comes
    // from this statement, item 2 from the second, and item 4 from the third.
    ReadBare(handle,
             "SELECT * FROM user_todo_items WHERE local_note_id=? AND delete_at=0 AND done_at=0 "
             "AND top_at!=0 ORDER BY top_at DESC, sort ASC, create_at DESC",
             note, &items);
    ReadBare(handle,
             "SELECT * FROM user_todo_items WHERE local_note_id=? AND delete_at=0 AND done_at=0 "
             "AND top_at=0 ORDER BY sort ASC, create_at DESC",
             note, &items);
    // Does not test top_at, so an item both pinned and done would be listed here and not among the
    // pinned.
    ReadBare(handle,
             "SELECT * FROM user_todo_items WHERE local_note_id=? AND delete_at=0 AND done_at!=0 "
             "ORDER BY done_at DESC, sort ASC, create_at DESC",
             note, &items);
    if (items.size() != kItems) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(items.data());
  }
}
BENCHMARK(BM_ThreeStatementsSteppedBare)->Unit(benchmark::kMillisecond);

}  // namespace
