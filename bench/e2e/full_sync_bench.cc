// The full sync that follows a sign-in, against the stand-in on loopback in
// a release build, on the real clock: every step from the account's settings
// to its last item kind, into an empty account database, timed from the
// start of the upload loop to the sync's end.
//   - BM_FullSyncAfterSignIn/4: a tutorial-sized account (four notes);
//   - BM_FullSyncAfterSignIn/10000: 10,000 notes;
//   - BM_FullSyncAfterSignIn/100000: 100,000 notes (a full run takes minutes;
//     --benchmark_filter picks the sizes).
// Its own program: the loop runs on the system clock, which the other
// loopback benchmarks replace.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

#include "bench/e2e/loopback_standin.h"
#include "bench/src/module/db/bench_database.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "src/module/sync/sync_manager.h"
#include "src/runtime/thread_numbers.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad {
namespace {

using bench::Fail;

// The stand-in with one account per size, the Service thread, and thread 0
// a real loop on the benchmark's thread.
struct Loopback : bench::BenchDatabase {
  Loopback() {
    UseTestAppConstants();
    std::string error;
    if (!standin.Start(&error)) Fail(error.c_str());
    service.Start();
    loop.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
  }

  // The session of an account holding |notes| normal notes, seeded once.
  const std::u16string& AccountOf(int notes) {
    auto found = sessions.find(notes);
    if (found != sessions.end()) return found->second;
    const std::string user = "u" + std::to_string(notes);
    standin.server().SeedUser(user, user + "@x", "p", "n");
    const std::u16string session = nbase::Utf8ToWide(standin.server().SeedSession(user));
    bench::SeedNotes(session, 0, notes);
    return sessions.emplace(notes, session).first->second;
  }

  // One sign-in's sync into an emptied database; false when it failed.
  bool SyncOnce(const std::u16string& user, const std::u16string& session) {
    sqlite3_exec(db->db().handle(),
                 "DELETE FROM user_normal_notes; DELETE FROM user_note_sync_ats; "
                 "DELETE FROM user_item_sync_ats",
                 nullptr, nullptr, nullptr);
    auto manager = std::make_unique<SyncManager>();
    SyncSession sync;
    sync.logged_out = [] { return false; };
    sync.user_id = [user] { return user; };
    sync.session_id = [session] { return session; };
    sync.data_db = [this] { return db.get(); };
    sync.image_folder = [this] { return nbase::Utf8ToWide(dir + "/images/"); };
    manager->SetSession(std::move(sync));
    bool all_ok = true;
    SyncManager::SyncTaskOptions options;
    options.step_callbacks.push_back(
        [&all_ok](bool ok, const SyncManager::eSyncStepName&) { all_ok = all_ok && ok; });
    options.done_callbacks.push_back([this] {
      // Behind the last step's callback.
      loop.PostTask([this] { loop.Quit(); });
    });
    manager->StartUploadLoop();
    manager->StartFullSync(std::move(options));
    loop.Run();
    manager->PauseUploadLoop({});
    manager.reset();
    loop.RunUntilIdle();
    return all_ok;
  }

  int64_t Count(const char* sql) { return bench::CountRows(db->db().handle(), sql); }

  testing::StandInFixture standin;
  nbase::NumberedThread service{kServiceThreadNumber, "service"};
  nbase::MessageLoop loop;
  std::map<int, std::u16string> sessions;
};

Loopback& Shared() {
  static Loopback* loopback = new Loopback();
  return *loopback;
}

void BM_FullSyncAfterSignIn(benchmark::State& state) {
  Loopback& f = Shared();
  const int notes = static_cast<int>(state.range(0));
  const std::u16string session = f.AccountOf(notes);
  const std::u16string user = nbase::Utf8ToWide("u" + std::to_string(notes));
  for (auto _ : state) {
    if (!f.SyncOnce(user, session)) state.SkipWithError("a step failed");
  }
  if (f.Count("SELECT count(*) FROM user_normal_notes") != notes) {
    state.SkipWithError("not every note was saved");
  }
}
BENCHMARK(BM_FullSyncAfterSignIn)
    ->Arg(4)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
