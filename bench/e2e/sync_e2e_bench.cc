// Sync against the stand-in on loopback, in a release build:
//   - BM_FirstDownload: the first download of 10,000 normal notes into an
//     empty account database (every page requested, read and saved);
//   - BM_UploadPending: 1,000 waiting title changes sent one a tick on a clock
//     that jumps to the next tick; the counter "beyond_round_trips_us_per_op"
//     is the time per operation outside the requests' round trips.
// The local save against bare inserts of the same rows is module_sync_bench's
// BM_SaveGatheredUserCommonNotes / BM_BareInsertUserCommonNotes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "bench/e2e/loopback_standin.h"
#include "bench/src/module/db/bench_database.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "src/module/client/common_note_client.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/sync/sync_manager.h"
#include "src/runtime/thread_numbers.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad {
namespace {

constexpr int kNotes = 10000;
constexpr int kPendingOperations = 1000;

using bench::Fail;

using Clock = std::chrono::steady_clock;

// The stand-in with 10,000 notes of u1, the Service thread, thread 0 on a
// manual clock on the benchmark's thread, and a sync manager over an empty
// account database.
struct Loopback : bench::BenchDatabase {
  Loopback() {
    UseTestAppConstants();
    std::string error;
    if (!standin.Start(&error)) Fail(error.c_str());
    service.Start();
    nbase::SetClockForTesting(&clock);
    loop.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    standin.server().SeedUser("u1", "u@x", "p", "n");
    session = nbase::Utf8ToWide(standin.server().SeedSession("u1"));
    bench::SeedNotes(session, 0, kNotes);
    SyncSession sync;
    sync.logged_out = [] { return false; };
    sync.user_id = [] { return std::u16string(u"u1"); };
    sync.session_id = [this] { return session; };
    sync.data_db = [this] { return db.get(); };
    sync.image_folder = [this] { return nbase::Utf8ToWide(dir + "/images/"); };
    manager.SetSession(std::move(sync));
    manager.StartUploadLoop();
  }

  // Waits for what the Service thread was given; the time spent waiting.
  Clock::duration DrainService() {
    const auto start = Clock::now();
    std::promise<void> done;
    nbase::PostTaskToThread(kServiceThreadNumber, [&done] { done.set_value(); });
    done.get_future().wait();
    return Clock::now() - start;
  }

  // Runs thread 0 until |done| holds; the clock jumps a tick whenever
  // nothing is left to run. The time spent waiting for requests goes to
  // |waiting|.
  template <class Done>
  bool Pump(Done done, Clock::duration* waiting) {
    for (int ticks = 0; ticks < 100000; ++ticks) {
      loop.RunUntilIdle();
      if (done()) return true;
      *waiting += DrainService();
      loop.RunUntilIdle();
      if (done()) return true;
      clock.Advance(nbase::TimeDelta::FromSeconds(1));
    }
    return false;
  }

  int64_t Count(const char* sql) { return bench::CountRows(db->db().handle(), sql); }

  testing::StandInFixture standin;
  nbase::NumberedThread service{kServiceThreadNumber, "service"};
  nbase::ManualClock clock{std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count()};
  nbase::MessageLoop loop;
  std::u16string session;
  SyncManager manager;
};

Loopback& Shared() {
  static Loopback* loopback = new Loopback();
  return *loopback;
}

void Download(benchmark::State& state, Loopback& f) {
  Clock::duration waiting{};
  f.manager.AddPullStep({SyncManager::SyncUserCommonNotes, false, {}}, {}, false);
  if (!f.Pump([&f] { return f.manager.task_count() == 0; }, &waiting)) {
    state.SkipWithError("download did not end");
  }
}

void BM_FirstDownload(benchmark::State& state) {
  Loopback& f = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3_exec(f.db->db().handle(),
                 "DELETE FROM user_normal_notes; DELETE FROM user_note_sync_ats", nullptr, nullptr,
                 nullptr);
    state.ResumeTiming();
    Download(state, f);
  }
  if (f.Count("SELECT count(*) FROM user_normal_notes") != kNotes) {
    state.SkipWithError("not every note was saved");
  }
}
BENCHMARK(BM_FirstDownload)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UploadPending(benchmark::State& state) {
  Loopback& f = Shared();
  if (f.Count("SELECT count(*) FROM user_normal_notes") != kNotes) Download(state, f);
  Clock::duration waiting{};
  Clock::duration total{};
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3_exec(f.db->db().handle(), "DELETE FROM operations_v1", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(f.db->db().handle(),
                       "SELECT local_note_id FROM user_normal_notes ORDER BY local_note_id LIMIT ?",
                       -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, kPendingOperations);
    int added = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      UserNoteModifyTitleDetails payload;
      payload.local_note_id = bench::BareText(stmt, 0);
      OperationRecord op;
      op.related_object_opr_infos = u"[]";
      op.operation = gAppConstants->opr_user_normal_note_modify_title;
      op.operation_details = WriteJsonText(payload);
      op.operation_state = u"wait_sync";
      op.operation_id = u"bench-" + nbase::Utf8ToWide(std::to_string(added)) + u"-" +
                        nbase::Utf8ToWide(std::to_string(state.iterations()));
      op.operater = u"u1";
      op.operation_at = 1700000000;
      if (f.db->AddOperation(op)) ++added;
    }
    sqlite3_finalize(stmt);
    if (added != kPendingOperations) state.SkipWithError("rows not added");
    state.ResumeTiming();
    const auto start = Clock::now();
    auto drained = [&f] {
      return f.manager.pending_count() == 0 &&
             f.Count("SELECT count(*) FROM operations_v1 WHERE operation_state='wait_sync'") == 0;
    };
    if (!f.Pump(drained, &waiting)) {
      state.SkipWithError("rows still waiting");
    }
    total += Clock::now() - start;
  }
  const double beyond_us = std::chrono::duration<double, std::micro>(total - waiting).count();
  state.counters["beyond_round_trips_us_per_op"] =
      beyond_us / static_cast<double>(state.iterations() * kPendingOperations);
  state.counters["round_trip_us_per_op"] =
      std::chrono::duration<double, std::micro>(waiting).count() /
      static_cast<double>(state.iterations() * kPendingOperations);
}
BENCHMARK(BM_UploadPending)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
