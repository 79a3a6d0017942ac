// 1,000 title changes of one personal note through the normal-note manager
// (existence check, writer, callback posted to thread 0 and run) against the
// same writer called bare.
#include <benchmark/benchmark.h>

#include "bench/src/module/data/bench_account.h"
#include "kit/base/message_loop.h"
#include "kit/base/thread_manager.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/user_note_managers.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad::bench {
namespace {

constexpr int kChanges = 1000;

// Makes the calling thread act as thread 0 with its own message loop, so the callbacks the manager
// posts there run on the benchmark's thread.
struct TitleBench {
  TitleBench() {
    loop.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    UserNormalNoteNewDetails note;
    note.local_note_id = u"n";
    note.title = u"t";
    // The note must exist before any change, as the manager checks for it. The members, me
    // included, are ready by the time this body runs.
    Db().UserNormalNoteNew(note, me);
  }
  // Frees the thread's registration while the loop still exists, so the next benchmark can
  // register the same thread.
  ~TitleBench() { nbase::ThreadManager::UnregisterThread(); }

  UserNoteModifyTitleDetails Change(int i) const {
    UserNoteModifyTitleDetails change;
    change.local_note_id = u"n";
    change.update_at = i;
    change.modify_info.title = u"标题" + nbase::Utf8ToWide(std::to_string(i));
    return change;
  }

  BenchAccount account;
  nbase::MessageLoop loop;
  std::u16string me = std::u16string(32, u'1');
};

void BM_ModifyTitleThroughManager(benchmark::State& state) {
  TitleBench bench;
  auto& manager = DecisionManagerForUserNormalNote::GetInstance();
  int answered = 0;
  for (auto _ : state) {
    for (int i = 0; i < kChanges; ++i) {
      manager.ModifyTitle({[&answered](bool ok, const std::u16string&) { answered += ok; }},
                          bench.Change(i));
    }
    // Runs the posted callbacks inside the timed part. It also leaves none pending that would
    // refer to answered after this function returns.
    bench.loop.RunUntilIdle();
  }
  benchmark::DoNotOptimize(answered);
}

void BM_ModifyTitleWriterBare(benchmark::State& state) {
  TitleBench bench;
  int answered = 0;
  for (auto _ : state) {
    for (int i = 0; i < kChanges; ++i) {
      // The change is built inside the loop here too, so its cost weighs equally on both
      // benchmarks.
      answered += Db().UserNormalNoteModifyTitle(bench.Change(i), bench.me);
    }
  }
  benchmark::DoNotOptimize(answered);
}

// Measured by the wall clock, so time spent waiting counts along with processor time.
BENCHMARK(BM_ModifyTitleThroughManager)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ModifyTitleWriterBare)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zettrapad::bench

BENCHMARK_MAIN();
