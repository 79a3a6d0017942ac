// The local write of one batch of 99 imported team to-do items the service
// answered: each row made from its answer, a kept draft carried over, all in
// one transaction, against the same 99 rows inserted bare. The ratio of the
// pair is the figure (at most 1.5). Run in a release build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/src/module/data/bench_account.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/decision_manager_for_team_todo_note.h"
#include "src/module/sync/sync_item_rows.h"

namespace zettrapad::bench {
namespace {

constexpr int kItems = 99;

struct ImportBench {
  ImportBench() {
    for (int i = 0; i < kItems; ++i) {
      const std::u16string n = nbase::Utf8ToWide(std::to_string(i));
      TeamTodoItemImportEntry& entry = entries.emplace_back();
      entry.local_item_id = u"local-" + n;
      entry.content =
          u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"草稿" + n + u"\"}]}";
      entry.original_content = u"kept";
      APIResponseTeamTodoItemInfo& answer = answers.emplace_back();
      answer.chunk_id = u"remote-" + n;
      answer.team_id = u"team";
      answer.note_id = u"note";
      answer.content =
          u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"事" + n + u"\"}]}";
      answer.done = answer.closed = u"off";
      answer.notify_sms = answer.notify_desktop_popup = answer.notify_mobile_popup = u"off";
      bare.push_back(TodoItemRowFromApi<TeamTodoItemRecord>(answer, 0));
    }
  }
  static void Clear() { Db().DeleteTeamTodoItemsOfNote(u"team", u"note"); }

  BenchAccount account;
  std::vector<TeamTodoItemImportEntry> entries;
  std::vector<APIResponseTeamTodoItemInfo> answers;
  std::vector<TeamTodoItemRecord> bare;
};

template <class Row>
void WriteBatch(const Row& row_of, benchmark::State& state) {
  DataDB& db = Db();
  DataDB::WholeWriteScope scope(db);
  for (int i = 0; i < kItems; ++i) {
    if (!db.InsertTeamTodoItem(row_of(i))) state.SkipWithError("insert failed");
  }
  scope.Commit();
}

void BM_TeamTodoChunksOpcsApply(benchmark::State& state) {
  ImportBench bench;
  for (auto _ : state) {
    WriteBatch(
        [&](int i) { return ImportedTeamTodoItemRow(bench.entries[i], bench.answers[i], 1); },
        state);
    state.PauseTiming();
    ImportBench::Clear();
    state.ResumeTiming();
  }
}

void BM_TeamTodoChunksBareInserts(benchmark::State& state) {
  ImportBench bench;
  for (auto _ : state) {
    WriteBatch([&](int i) { return bench.bare[i]; }, state);
    state.PauseTiming();
    ImportBench::Clear();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_TeamTodoChunksOpcsApply);
BENCHMARK(BM_TeamTodoChunksBareInserts);

}  // namespace
}  // namespace zettrapad::bench

BENCHMARK_MAIN();
