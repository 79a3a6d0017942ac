// A gathered personal download of 10,000 to-do items saved into an empty
// table (each item's next reminder computed from its repeat and notification
// fields, the waiting changes read, each item and its note looked up,
// classified and inserted in one transaction, the sync time raised) against
// bare inserts of the same rows in one transaction on the same connection.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/src/module/db/bare_inserts.h"
#include "bench/src/module/db/bench_database.h"
#include "bench/src/module/sync/bench_session.h"
#include "kit/base/string_util.h"
#include "src/module/db/table_layouts.h"
#include "src/module/sync/sync_manager.h"
#include "tests/src/utils/test_constants.h"

namespace {

constexpr int kItems = 10000;
constexpr int kNotes = 50;
using zettrapad::DataDB;
using zettrapad::UserTodoItemKind;
using zettrapad::UserTodoItemRecord;

struct Fixture : zettrapad::bench::BenchDatabase {
  Fixture() {
    zettrapad::UseTestAppConstants();
    manager.SetSession(zettrapad::bench::SignedInSession(db.get()));
    for (int i = 0; i < kItems; ++i) {
      UserTodoItemKind::AllWire item;
      item.chunk_id = u"item-" + nbase::Utf8ToWide(std::to_string(i));
      item.note_id = u"note-" + nbase::Utf8ToWide(std::to_string(i % kNotes));
      item.content = uR"({"content":[{"type":0,"text":"待办的文字 words of an item"}]})";
      item.priority = u"nuni";
      item.done = item.closed = u"off";
      item.creater_username = item.doer_username = u"someone";
      // Every tenth item reminds daily, so the repeat rule is worked out.
      const bool reminds = i % 10 == 0;
      item.notify_sms = item.notify_mobile_popup = u"off";
      item.notify_desktop_popup = reminds ? u"on" : u"off";
      item.notify_year = 2030;
      item.notify_month = 6;
      item.notify_day = 1 + i % 28;
      item.notify_hour = 9;
      item.constant_pattern = reminds ? u"every_day" : u"";
      item.sort = i;
      item.create_at = item.update_at = 1700000000000000 + i;
      gathered.push_back(item);
      UserTodoItemRecord row = UserTodoItemKind::FromApi(item, 0);
      row.user_id = u"me";
      bare_rows.push_back(zettrapad::UserTodoItemTable().InsertValues(row));
    }
  }
  void Empty() {
    sqlite3_exec(db->db().handle(), "DELETE FROM user_todo_items; DELETE FROM user_item_sync_ats",
                 nullptr, nullptr, nullptr);
  }

  zettrapad::SyncManager manager;
  std::vector<UserTodoItemKind::AllWire> gathered;
  std::vector<std::vector<DataDB::SqlValue>> bare_rows;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// The conversion is timed too: it is where each item's next reminder is worked out.
void BM_SaveGatheredUserTodoItems(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    f.Empty();
    state.ResumeTiming();
    std::vector<UserTodoItemRecord> rows;
    rows.reserve(f.gathered.size());
    for (const auto& item : f.gathered) rows.push_back(UserTodoItemKind::FromApi(item, 0));
    auto outcome =
        f.manager.zettrapad::SyncUserKindUtils<UserTodoItemKind>::SaveDownloaded(std::move(rows));
    if (outcome.kind != zettrapad::SyncUtilsBase::PageOutcome::kDone) {
      state.SkipWithError("write failed");
    }
  }
}
BENCHMARK(BM_SaveGatheredUserTodoItems)->Unit(benchmark::kMillisecond);

void BM_BareInsertUserTodoItems(benchmark::State& state) {
  Fixture& f = Shared();
  sqlite3* handle = f.db->db().handle();
  for (auto _ : state) {
    state.PauseTiming();
    f.Empty();
    state.ResumeTiming();
    sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    if (!zettrapad::bench::BareInsert(handle, zettrapad::UserTodoItemTable().insert_sql(),
                                      f.bare_rows)) {
      state.SkipWithError("insert failed");
    }
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
  }
}
BENCHMARK(BM_BareInsertUserTodoItems)->Unit(benchmark::kMillisecond);

}  // namespace
