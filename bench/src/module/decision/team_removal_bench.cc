// Leaving a team: the local removal the answer's step runs on the UI thread,
// for a team with 10,000 notes over the four note tables and 40,000 items
// over the three item tables (the rows of another team stay). The goal is at
// most 300 ms.
#include <benchmark/benchmark.h>

#include "bench/src/module/data/bench_account.h"
#include "tests/src/module/db/team_tables/team_data_rows.h"

namespace zettrapad::bench {
namespace {

void BM_RemoveLeftTeam(benchmark::State& state) {
  BenchAccount account;
  if (!account.opened || !test::StoreTeamData(Db(), u"kept", 100, 400)) {
    state.SkipWithError("the database could not be filled");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    const bool stored = test::StoreTeamData(Db(), u"left", 10000, 40000);
    state.ResumeTiming();
    if (!stored || !Db().RemoveTeam(u"left")) {
      state.SkipWithError("the team could not be stored or removed");
      return;
    }
  }
}

BENCHMARK(BM_RemoveLeftTeam)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace zettrapad::bench

BENCHMARK_MAIN();
