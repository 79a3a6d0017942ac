// Start-up of a guest with 10,000 notes and no last account, from Start to the
// request for the first windows, against opening the guest's database file as
// many times as that start-up opens it (counted through a VFS shim). Each open
// derives the file's key, which is the cost start-up cannot avoid; the ratio
// of the pair is the figure. Run in a release build.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <system_error>

#include "bench/src/module/db/note_copies.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/db/cipher_vfs.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad::bench {
namespace {

constexpr int kNotes = 10'000;
constexpr char kRootVfs[] = "zp-bench-counting-root";
constexpr char kCountingVfs[] = "zp-bench-counting";

// Opens of main database files through the shim.
int g_main_opens = 0;
sqlite3_vfs g_root;
int (*g_default_open)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*) = nullptr;

int CountingOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                 int* out_flags) {
  if ((flags & SQLITE_OPEN_MAIN_DB) != 0) ++g_main_opens;
  sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
  (void)vfs;
  return g_default_open(base, name, file, flags, out_flags);
}

void RegisterCountingVfs() {
  sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
  g_root = *base;
  g_root.zName = kRootVfs;
  g_default_open = base->xOpen;
  g_root.xOpen = CountingOpen;
  sqlite3_vfs_register(&g_root, 0);
  ndb::RegisterCipherVfs(kCountingVfs, &g_root);
}

class StartWindowsHook : public DecisionWindowHooks {
 public:
  void ShowStartWindows() override { shown = true; }
  bool shown = false;
};

struct Setup {
  Setup() {
    UseTestAppConstants();
    RegisterCountingVfs();
    std::string pattern = (std::filesystem::temp_directory_path() / "zp-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data()) ? pattern : ".";
    SetAppInfo(MakeAppInfo(folder + "/program/", folder + "/"));
    for (const std::string& f :
         {GetAppInfo().data_folder, GetAppInfo().temp_folder, GetAppInfo().backup_folder}) {
      std::filesystem::create_directories(f);
    }
    options = DefaultDataDBOptions();
    options.vfs = kCountingVfs;
    SetAccountDatabaseOptionsForTesting(&options);
    DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
    std::string error;
    if (!standin.Start(&error)) {
      std::fprintf(stderr, "stand-in: %s\n", error.c_str());
      std::abort();
    }
    loop.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    service.Start();
    const std::string companion = folder + "/companion";
    std::ofstream(companion) << "x";
    DecisionManager::GetInstance().SetCompanionFilesForTesting({companion});
    SetDecisionWindowHooks(&hooks);
    FillGuest();
  }
  // Undone before the program's own statics go: left running, the service
  // thread and the stand-in's workers went on using the singletons the exit
  // was destroying (a crash after the figures).
  ~Setup() {
    SetDecisionWindowHooks(nullptr);
    // What the last start-up left going settles first: posted to a stopped
    // thread, it was lost with a warning each.
    for (int round = 0; round < 4; ++round) {
      loop.RunUntilIdle();
      Drain(kServiceThreadNumber);
    }
    service.Stop();
    loop.RunUntilIdle();
    nbase::ThreadManager::UnregisterThread();
    standin.Stop();
    SetAccountDatabaseOptionsForTesting(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  Setup(const Setup&) = delete;
  Setup& operator=(const Setup&) = delete;

  // The guest's file with kNotes normal notes, copies of one made the usual way.
  void FillGuest() {
    DataDB guest(options);
    int32_t code = 0;
    std::u16string message;
    const std::u16string guest_id(32, u'0');
    if (!guest.Open(nbase::Utf8ToWide(MakeAccountDatabasePath(guest_id)), &code, &message)) {
      std::fprintf(stderr, "guest: %s\n", nbase::WideToUtf8(message).c_str());
      std::abort();
    }
    UserNormalNoteNewDetails note;
    note.local_note_id = u"n0";
    note.title = u"标题";
    guest.UserNormalNoteNew(note, guest_id);
    ndb::SQLiteDB& db = guest.db();
    CopyNormalNote(db, "n", kNotes);
    db.Close();
  }

  // One start-up to the request for the first windows; then the session is
  // left as the next start finds a fresh process's.
  void StartUp() {
    hooks.shown = false;
    DecisionManager::GetInstance().Start();
    while (!hooks.shown) {
      loop.RunUntilIdle();
      if (hooks.shown) break;
      Drain(kServiceThreadNumber);
    }
    DataDB& db = Runtime::GetInstance().data_db();
    if (db.IsOpen()) db.db().Close();
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { *s = RuntimeSession(); });
  }
  static void Drain(int thread) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> waited = done->get_future();
    nbase::PostTaskToThread(thread, [done] { done->set_value(); });
    waited.wait();
  }

  std::string folder;
  DataDBOptions options;
  testing::StandInFixture standin;
  nbase::MessageLoop loop;
  nbase::NumberedThread service{kServiceThreadNumber, "service"};
  StartWindowsHook hooks;
};

std::unique_ptr<Setup> g_setup;

Setup& Get() {
  if (!g_setup) g_setup = std::make_unique<Setup>();
  return *g_setup;
}

// How often one start-up opens a database file.
int OpensPerStartUp() {
  static const int opens = [] {
    Get().StartUp();  // warm: the first start-up sets things up once
    const int before = g_main_opens;
    Get().StartUp();
    return g_main_opens - before;
  }();
  return opens;
}

void BM_StartUpToStartWindows(benchmark::State& state) {
  const int opens = OpensPerStartUp();
  for (auto _ : state) Get().StartUp();
  state.counters["opens"] = opens;
}

void BM_OpenGuestFileAsOften(benchmark::State& state) {
  const int opens = OpensPerStartUp();
  const std::string path = MakeAccountDatabasePath(std::u16string(32, u'0'));
  for (auto _ : state) {
    for (int i = 0; i < opens; ++i) {
      DataDB db(Get().options);
      int32_t code = 0;
      std::u16string message;
      if (!db.Open(nbase::Utf8ToWide(path), &code, &message)) std::abort();
      db.db().Close();
    }
  }
  state.counters["opens"] = opens;
}

BENCHMARK(BM_StartUpToStartWindows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenGuestFileAsOften)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zettrapad::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  zettrapad::bench::g_setup.reset();
  return 0;
}
