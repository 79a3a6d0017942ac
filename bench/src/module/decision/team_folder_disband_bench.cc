// Disbanding a team folder once the service accepted it: the local step the
// answer runs on the UI thread (reads, the order across the four kinds, one
// transaction) for a folder of 2,000 notes, 500 of each kind, with two
// sub-folders. The goal is at most 200 ms. Run in a release build.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/src/module/data/bench_account.h"
#include "src/module/decision/team_folder_manager.h"
#include "tests/src/module/db/team_tables/team_data_rows.h"

namespace zettrapad::bench {
namespace {

constexpr int kNotes = 2000;
const std::u16string kTeam = u"bench-team";
const std::u16string kFolder = u"bench-folder";

bool StoreFolder() {
  DataDB& db = Db();
  DataDB::WholeWriteScope scope(db);
  const auto folder = [](const std::u16string& id, const std::u16string& parent, int64_t fold_at) {
    TeamFolderRecord row = test::TeamDataRow(TeamFolderTable(), kTeam, id);
    row.remote_folder_id = id;
    row.parent_remote_folder_id = parent;
    row.fold_at = fold_at;
    return row;
  };
  bool ok = db.InsertTeamFolder(folder(kFolder, u"", 1)) &&
            db.InsertTeamFolder(folder(kFolder + u"-a", kFolder, 2)) &&
            db.InsertTeamFolder(folder(kFolder + u"-b", kFolder, 3));
  for (int i = 0; ok && i < kNotes; ++i) {
    const std::u16string id = u"note-" + nbase::Utf8ToWide(std::to_string(i));
    const auto place = [&](auto row) {
      row.remote_folder_id = kFolder;
      row.fold_at = (i * 7919) % kNotes;
      row.create_at = i;
      return row;
    };
    switch (i % 4) {
      case 0:
        ok = db.InsertTeamNormalNote(place(test::TeamDataRow(TeamNormalNoteTable(), kTeam, id)));
        break;
      case 1:
        ok = db.InsertTeamTodoNote(place(test::TeamDataRow(TeamTodoNoteTable(), kTeam, id)));
        break;
      case 2:
        ok = db.InsertTeamRemindNote(place(test::TeamDataRow(TeamRemindNoteTable(), kTeam, id)));
        break;
      default:
        ok =
            db.InsertTeamTimeAxisNote(place(test::TeamDataRow(TeamTimeAxisNoteTable(), kTeam, id)));
    }
  }
  if (ok) return scope.Commit();
  scope.Rollback();
  return false;
}

void BM_DisbandFolderLocalStep(benchmark::State& state) {
  BenchAccount account;
  if (!account.opened) {
    state.SkipWithError("the database could not be opened");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Db().db().Exec(
        "DELETE FROM team_normal_notes; DELETE FROM team_todo_notes; "
        "DELETE FROM team_remind_notes; DELETE FROM team_timeaxis_notes; "
        "DELETE FROM team_folders;");
    const bool stored = StoreFolder();
    state.ResumeTiming();
    if (!stored ||
        !DecisionManagerForTeamFolder::DisbandLocally({kTeam, kFolder, 1'000'000}).first) {
      state.SkipWithError("the folder could not be stored or disbanded");
      return;
    }
  }
}

BENCHMARK(BM_DisbandFolderLocalStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace zettrapad::bench

BENCHMARK_MAIN();
