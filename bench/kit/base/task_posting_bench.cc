// Posts per second from one thread to another through the numbered registry.
#include <benchmark/benchmark.h>

#include <atomic>
#include <future>

#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"

namespace {

void BM_PostTaskAcrossThreads(benchmark::State& state) {
  nbase::NumberedThread worker(40, "Bench Worker");
  worker.Start();
  std::atomic<int64_t> ran{0};
  const int64_t batch = state.range(0);
  for (auto _ : state) {
    for (int64_t i = 0; i < batch; ++i) nbase::PostTaskToThread(40, [&ran] { ++ran; });
    std::promise<void> done;
    // One more post per iteration, not counted as an item: at batch 1 two posts are made and one
    // is counted, at 1000 it is 1001 and 1000. The wait keeps |done| in scope for the task that
    // refers to it.
    nbase::PostTaskToThread(40, [&done] { done.set_value(); });
    done.get_future().wait();
  }
  state.SetItemsProcessed(state.iterations() * batch);
  state.counters["posts_per_second"] =
      benchmark::Counter(double(state.iterations() * batch), benchmark::Counter::kIsRate);
}
// Wall time, because this thread's CPU time leaves out what it spends blocked in wait().
BENCHMARK(BM_PostTaskAcrossThreads)->Arg(1)->Arg(1000)->UseRealTime();

// Only the outward leg is a post; the way back is the promise waking this blocked thread.
void BM_PingPongBetweenTwoThreads(benchmark::State& state) {
  nbase::NumberedThread a(41, "Bench A");
  a.Start();
  for (auto _ : state) {
    std::promise<void> back;
    nbase::PostTaskToThread(41, [&back] { back.set_value(); });
    back.get_future().wait();
  }
  state.counters["round_trips_per_second"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PingPongBetweenTwoThreads)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
