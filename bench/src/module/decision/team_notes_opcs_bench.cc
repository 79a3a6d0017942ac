// A batch create's answer of 99 team normal notes applied by the team note
// frame (pairing by local id, the rows in one transaction, the id map, the
// callback posted to thread 0 and run) against the same 99 rows inserted bare
// in one transaction. The transport answers at once, so only the apply counts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/src/module/data/bench_account.h"
#include "kit/base/message_loop.h"
#include "kit/base/thread_manager.h"
#include "src/module/decision/decision_manager_for_team_normal_note.h"
#include "src/runtime/thread_numbers.h"
#include "tests/src/module/decision/scripted_team_batch.h"

namespace zettrapad::bench {
namespace {

constexpr int kNotes = 99;
const std::u16string kTeam = u"team";

std::u16string Number(int64_t n) { return nbase::Utf8ToWide(std::to_string(n)); }

using test::ScriptedBatch;

struct OpcsBench {
  OpcsBench() {
    loop.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
    param.team_id = kTeam;
    for (int n = 0; n < kNotes; ++n) {
      TeamNormalNoteImportEntry entry;
      entry.local_note_id = u"l" + Number(n);
      entry.title = u"标题" + Number(n);
      entry.content = u"{\"version\":\"101\",\"content\":[]}";
      entry.pos_width = 470;
      entry.pos_height = 540;
      entry.single_show = u"off";
      param.entries.push_back(entry);
    }
  }
  ~OpcsBench() { nbase::ThreadManager::UnregisterThread(); }

  BenchAccount account;
  nbase::MessageLoop loop;
  TeamNotesOpsParam<TeamNormalNoteImportEntry> param;
};

void BM_TeamNotesOpcsApply(benchmark::State& state) {
  OpcsBench bench;
  size_t mapped = 0;
  for (auto _ : state) {
    team_frame::RunBatches<ScriptedBatch>(
        DecisionManagerForTeamNormalNote::GetInstance(),
        {[&mapped](bool ok, const std::u16string&, const ImportIdMap& ids) {
          mapped += ok ? ids.size() : 0;
        }},
        bench.param, 0);
    bench.loop.RunUntilIdle();
  }
  if (mapped != static_cast<size_t>(state.iterations()) * kNotes) state.SkipWithError("not stored");
}

void BM_TeamNotesBareInserts(benchmark::State& state) {
  OpcsBench bench;
  int64_t round = 0;
  for (auto _ : state) {
    ++round;
    DataDB::WholeWriteScope scope(Db());
    bool ok = true;
    for (const auto& entry : bench.param.entries) {
      APIResponseTeamCommonNoteInfo answer;
      answer.note_id = entry.local_note_id + u"#" + Number(round);
      answer.team_id = kTeam;
      answer.title = entry.title;
      answer.content = entry.content;
      ok = ok && Db().InsertTeamNormalNote(ScriptedBatch::Row(entry, answer));
    }
    if (!ok || !scope.Commit()) state.SkipWithError("insert failed");
  }
}

BENCHMARK(BM_TeamNotesOpcsApply)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TeamNotesBareInserts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zettrapad::bench

BENCHMARK_MAIN();
