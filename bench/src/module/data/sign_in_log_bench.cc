// What a sign-in does with the operation log of an account of 10,000 notes:
// with rows left "failed" (the creates of three to-do items that went up with
// their note's create, as they stayed before those were marked done) it
// copies the account database aside and rebuilds the log; with none it only
// looks. The log's replacement is left out, so each run meets the same rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/src/module/data/ten_thousand_notes.h"
#include "src/module/data/operation_data/pending_operations.h"
#include "src/module/db/change_writer.h"
#include "src/runtime/account_database_files.h"

namespace zettrapad::bench {
namespace {

const std::u16string kUser(32, u'1');

struct Fixture {
  explicit Fixture(int failed_rows) {
    ok = notes.ok;
    std::filesystem::create_directories(GetAppInfo().backup_folder);
    DataDB::WriteScope scope(Db());
    // A to-do note whose create went up.
    UserTodoNoteRecord sent = Note<UserTodoNoteRecord>(NoteCount() + 1, u"todo");
    sent.remote_note_id = u"r-" + sent.local_note_id;
    ok = ok && Db().InsertUserTodoNote(sent);
    const std::u16string& note = sent.local_note_id;
    for (int j = 0; ok && j < failed_rows; ++j) {
      UserTodoItemRecord item;
      item.local_item_id = note + u"-i" + Number(j);
      item.local_note_id = note;
      item.remote_note_id = sent.remote_note_id;
      item.user_id = kUser;
      item.content = u"{\"text\":\"事项\"}";
      ok = Db().InsertUserTodoItem(item);
      ChangeLog log{gAppConstants->opr_user_todo_items_new,
                    UserTodoItemsNewDetails{}.ToJson(),
                    {{3, note, 1}, {4, item.local_item_id, 0}}};
      ok = ok && Db().InsertOperation(MakeOperationRecord(log, kUser));
    }
    std::vector<OperationRecord> rows;
    ok = ok && Db().GetPendingOperations(kUser, -1, &rows);
    for (const OperationRecord& row : rows) {
      ok = ok && Db().MarkOperationFailed(row.id, u"没有要上传的内容");
    }
    ok = ok && scope.Commit() && rows.size() == static_cast<size_t>(failed_rows);
  }
  TenThousandNotes notes;
  bool ok = false;
};

// One account at a time: the runtime has one database.
Fixture& FixtureWith(int failed_rows) {
  static std::unique_ptr<Fixture> fixture;
  static int made_with = -1;
  if (made_with != failed_rows) {
    fixture.reset();
    fixture = std::make_unique<Fixture>(failed_rows);
    made_with = failed_rows;
  }
  return *fixture;
}

void BM_SignInLog(benchmark::State& state) {
  if (!FixtureWith(static_cast<int>(state.range(0))).ok) return state.SkipWithError("setup failed");
  bool copied = false;
  for (auto _ : state) {
    std::vector<OperationRecord> pending;
    if (!Db().GetPendingOperations(kUser, 1, &pending)) return state.SkipWithError("read failed");
    copied = !pending.empty();
    if (!copied) continue;
    std::vector<OperationRecord> rebuilt;
    if (!BackupAccountDatabase(kUser, Db().db()) ||
        !RebuildPendingOperations(Db(), kUser, &rebuilt)) {
      return state.SkipWithError("copy or rebuild failed");
    }
    benchmark::DoNotOptimize(rebuilt.data());
  }
  state.counters["copied"] = copied ? 1 : 0;
}
BENCHMARK(BM_SignInLog)
    ->ArgName("failed_rows")
    ->Arg(0)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace zettrapad::bench

BENCHMARK_MAIN();
