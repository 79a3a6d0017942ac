// The content of the all-personal-notes node over 10,000 notes of the four
// kinds in 50 folders and the top level, built by GetCollectionContent and by
// the same statements stepped bare on the same connection into rows: the cost
// of the data layer (records, entries, order) over the reads themselves.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/src/module/data/bench_account.h"
#include "bench/src/module/data/ten_thousand_notes.h"
#include "kit/base/string_util.h"
#include "src/config/global_config.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/db/personal_record.h"
#include "src/module/db/table_layouts.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

using bench::Db;
using bench::TenThousandNotes;

// Compares two ways of reading one shared set of notes, which is built on the first call and
// reused by both benchmarks. One run goes through GetCollectionContent; the other sends its
// SELECTs through Step and keeps only the row records. Shared() is first called ahead of the timed
// loops, so storing the notes is not measured.
TenThousandNotes& Shared() {
  static TenThousandNotes fixture;
  return fixture;
}

void BM_GetCollectionContentOfAllPersonalNotes(benchmark::State& state) {
  // SkipWithError does not leave the function, but a range-for over a state already marked as
  // failed runs no iterations, so the loop body is not entered after a failed setup.
  if (!Shared().ok) state.SkipWithError("setup failed");
  NoteListRequest request;
  MakeAllNotesCollectionId(&request);
  request.type_key = u"all";
  size_t entries = 0;
  for (auto _ : state) {
    CollectionContent content;
    if (!GetCollectionContent(request, &content)) state.SkipWithError("read failed");
    entries = content.entries.size();
    benchmark::DoNotOptimize(content.entries.data());
  }
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_GetCollectionContentOfAllPersonalNotes)->Unit(benchmark::kMillisecond);

// Each statement prepared, bound and stepped on the connection, each row read
// into its row record.
template <class R>
void Step(ndb::SQLiteDB& db, const std::string& sql, const std::u16string* bound,
          void (*read)(const ndb::SQLiteStatement&, R&), std::vector<R>* rows) {
  // A null bound means the statement has no placeholder; otherwise the text goes to parameter 1,
  // as SQLite counts parameters from one.
  ndb::SQLiteStatement statement;
  db.Query(statement, sql);
  if (bound) statement.BindText16(1, *bound);
  while (statement.NextRow() == SQLITE_ROW) {
    // The record is created in the vector first and filled there, which saves copying in a local
    // one.
    rows->emplace_back();
    read(statement, rows->back());
  }
}

void BM_SameStatementsSteppedBare(benchmark::State& state) {
  if (!Shared().ok) state.SkipWithError("setup failed");
  for (auto _ : state) {
    // These statements go straight to the connection, so the benchmark takes the database lock
    // itself and holds it for the whole iteration.
    std::lock_guard<std::recursive_mutex> hold(Db().lock());
    ndb::SQLiteDB& db = Db().db();
    std::vector<UserFolderRecord> folders;
    Step(db, "SELECT * FROM user_folders WHERE delete_at=0 ORDER BY fold_at DESC", nullptr,
         &ReadUserFolderRow, &folders);
    std::vector<PersonalRecord> personal;
    Step(db, "SELECT * FROM personal", nullptr, &ReadPersonalRow, &personal);
    std::vector<UserNormalNoteRecord> normal;
    std::vector<UserRemindNoteRecord> remind;
    std::vector<UserTimeAxisNoteRecord> axis;
    // Runs the three note queries for one folder id and appends to the same vectors on each call.
    // Step deduces a single R from reader and vector, so the remind vector must hold the type that
    // ReadUserTodoNoteRow fills.
    const auto notes_of = [&](const std::u16string& id) {
      Step(db, "SELECT * FROM user_normal_notes WHERE local_folder_id=? AND delete_at=0", &id,
           &ReadUserNormalNoteRow, &normal);
      Step(db, "SELECT * FROM user_remind_notes WHERE local_folder_id=? AND delete_at=0", &id,
           &ReadUserTodoNoteRow, &remind);
      Step(db, "SELECT * FROM user_timeaxis_notes WHERE local_folder_id=? AND delete_at=0", &id,
           &ReadUserTimeAxisNoteRow, &axis);
    };
    // The loop below covers only stored folders, so the top level needs its own call.
    notes_of(u"");
    for (const UserFolderRecord& folder : folders) {
      // Both vectors are dropped unread; they are here for the cost of their statements. With 50
      // folders the loop runs 50 * 5 = 250 statements, and the folder list, the personal table and
      // the top level add five more.
      std::vector<UserFolderRecord> one;
      std::vector<UserFolderRecord> children;
      Step(db, "SELECT * FROM user_folders WHERE local_folder_id=? AND delete_at=0",
           &folder.local_folder_id, &ReadUserFolderRow, &one);
      Step(db,
           "SELECT * FROM user_folders WHERE parent_local_folder_id=? AND delete_at=0 ORDER BY "
           "fold_at DESC",
           &folder.local_folder_id, &ReadUserFolderRow, &children);
      notes_of(folder.local_folder_id);
    }
    benchmark::DoNotOptimize(normal.data());
    state.counters["rows"] = static_cast<double>(normal.size() + remind.size() + axis.size());
  }
}
BENCHMARK(BM_SameStatementsSteppedBare)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
