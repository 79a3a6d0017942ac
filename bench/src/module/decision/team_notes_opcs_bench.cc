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
#include "src/app/runtime/thread_numbers.h"
#include "src/module/decision/decision_manager_for_team_normal_note.h"
#include "src/module/decision/team_note_frame.h"

namespace zettrapad::bench {
namespace {

constexpr int kNotes = 99;
const std::u16string kTeam = u"team";

std::u16string Number(int64_t n) { return nbase::Utf8ToWide(std::to_string(n)); }

// Answers every note it is sent, new ids each round.
struct InstantClient {
  int64_t round = 0;
  int32_t Post(PostTeamCommonNotesOpcsRequest request,
               ApiCallback<PostTeamCommonNotesOpcsRequest, PostTeamCommonNotesOpcsResponse> done) {
    ++round;
    PostTeamCommonNotesOpcsResponse answer;
    answer.code = kCodeOperationSuccess;
    for (const auto& note : request.notes) {
      auto& one = answer.notes.emplace_back();
      one.note_id = Number(round) + u"-" + note.local_note_id;
      one.team_id = request.team_id;
      one.local_note_id = note.local_note_id;
      one.title = note.title;
      one.content = note.content;
    }
    done(round, request, answer);
    return 0;
  }
};
InstantClient g_client;

TeamNormalNoteRecord RowOf(const TeamNormalNoteImportEntry& entry,
                           const APIResponseTeamCommonNoteInfo& answer) {
  TeamNormalNoteRecord row = CommonNoteRowFromApi<TeamNormalNoteRecord>(answer, 0);
  static_cast<NoteWindowData&>(row) = entry;
  row.single_show = entry.single_show;
  row.local_sort = entry.local_sort;
  return row;
}

struct Batch {
  using Entry = TeamNormalNoteImportEntry;
  using Request = PostTeamCommonNotesOpcsRequest;
  using Response = PostTeamCommonNotesOpcsResponse;
  using Answer = APIResponseTeamCommonNoteInfoWithLocalId;
  static InstantClient& Client() { return g_client; }
  static constexpr auto kCall = &InstantClient::Post;
  static void Fill(const Entry& entry, Request* request) {
    auto& note = request->notes.emplace_back();
    note.title = entry.title;
    note.content = entry.content;
    note.local_note_id = entry.local_note_id;
  }
  static const std::vector<Answer>& Answers(const Response& response) { return response.notes; }
  static const std::u16string& LocalId(const Entry& entry) { return entry.local_note_id; }
  static const std::u16string& AnswerLocalId(const Answer& answer) { return answer.local_note_id; }
  static const std::u16string& RemoteId(const Answer& answer) { return answer.note_id; }
  static bool Store(DataDB& db, const Entry& entry, const Answer& answer) {
    return db.InsertTeamNormalNote(RowOf(entry, answer));
  }
};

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
    team_frame::RunBatches<Batch>(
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
      answer.note_id = Number(round) + u"-" + entry.local_note_id;
      answer.team_id = kTeam;
      answer.title = entry.title;
      answer.content = entry.content;
      ok = ok && Db().InsertTeamNormalNote(RowOf(entry, answer));
    }
    if (!ok || !scope.Commit()) state.SkipWithError("insert failed");
  }
}

BENCHMARK(BM_TeamNotesOpcsApply)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TeamNotesBareInserts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zettrapad::bench

BENCHMARK_MAIN();
