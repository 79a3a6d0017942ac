// The workers at the start: the database thread at once, each other one at
// its first task or behind the start windows' first pictures, none after the
// workers were stopped; in the program on a desktop every worker runs once
// its windows are up.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <thread>

#include "kit/base/thread_manager.h"
#include "src/app/startup_work.h"
#include "src/runtime/thread_numbers.h"
#include "tests/src/app/app_process_fixture.h"
#include "tests/src/app/program_process.h"
#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

std::set<int> RegisteredWorkers() {
  std::set<int> registered;
  for (const WorkerThreadSpec& spec : WorkerThreads::Table()) {
    if (nbase::ThreadManager::GetLoop(spec.number)) registered.insert(spec.number);
  }
  return registered;
}

std::set<int> EveryWorker() {
  std::set<int> all;
  for (const WorkerThreadSpec& spec : WorkerThreads::Table()) all.insert(spec.number);
  return all;
}

// Waits for a condition another thread makes true, without a fixed sleep.
template <typename Done>
bool WaitForWorkers(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

class WorkerStartTest : public ::testing::Test {
 protected:
  WorkerStartTest() {
    dir_ = fs::temp_directory_path() / ("zp_worker_start_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    path_ = (dir_ / "zettrapad" / "protected.ini").string();
  }
  ~WorkerStartTest() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string path_;
};

TEST_F(WorkerStartTest, TheOthersStartAtTheirFirstTaskOrWhenAskedForAndNoneOnceStopped) {
  {
    StartupWork work(path_);
    work.TakeProtectedConfig();
    work.workers();
    EXPECT_EQ(RegisteredWorkers(), std::set<int>{kDatabaseThreadNumber});

    std::promise<bool> ran;
    ASSERT_TRUE(nbase::PostTaskToThread(kServiceThreadNumber, [&ran] {
      ran.set_value(nbase::ThreadManager::QueryThreadId() == kServiceThreadNumber);
    }));
    EXPECT_TRUE(ran.get_future().get()) << "the task ran on its own worker";
    EXPECT_EQ(RegisteredWorkers(), (std::set<int>{kDatabaseThreadNumber, kServiceThreadNumber}));

    work.StartOtherWorkers();
    EXPECT_TRUE(WaitForWorkers([] { return RegisteredWorkers() == EveryWorker(); }));
  }
  EXPECT_TRUE(RegisteredWorkers().empty());

  // A start that ends before its windows.
  {
    StartupWork work(path_);
    work.TakeProtectedConfig();
    work.workers()->Stop();
    EXPECT_FALSE(nbase::PostTaskToThread(kSyncThreadNumber, [] {}));
    EXPECT_EQ(nbase::ThreadManager::GetOrStartLoop(kSyncThreadNumber), nullptr);
    work.StartOtherWorkers();
  }
  EXPECT_TRUE(RegisteredWorkers().empty());
}

// The names the threads carry, 15 characters at most.
std::set<std::string> ThreadNamesOf(pid_t pid) {
  std::set<std::string> names;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
  DIR* folder = opendir(tasks.c_str());
  if (!folder) return names;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream comm(tasks + entry->d_name + "/comm");
    std::string name;
    if (std::getline(comm, name)) names.insert(name);
  }
  closedir(folder);
  return names;
}

// A suite of its own: the program's process tests share one executable.
class WorkerStartDesktopTest : public AppProcessTest {};

TEST_F(WorkerStartDesktopTest, OnADesktopEveryWorkerRunsOnceTheStartWindowsAreUp) {
  testsupport::XvfbDisplay server;
  if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
  pid_t pid = Start(ZP_APP_PROGRAM, {"DISPLAY=" + server.display(), "GDK_BACKEND=x11"});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog("主逻辑开始")) << Log();
  std::set<std::string> expected;
  for (const WorkerThreadSpec& spec : WorkerThreads::Table()) {
    expected.insert(std::string(spec.name).substr(0, 15));
  }
  std::set<std::string> missing;
  EXPECT_TRUE(WaitFor([&] {
    missing.clear();
    const std::set<std::string> names = ThreadNamesOf(pid);
    for (const std::string& name : expected) {
      if (!names.count(name)) missing.insert(name);
    }
    return missing.empty();
  })) << "not started: "
      << *missing.begin();
  ASSERT_TRUE(WriteInstanceCommand(MappingName(), kCommandQuit));
  EXPECT_EQ(WaitForExit(pid), 0) << ReadText(stderr_path_);
  EXPECT_TRUE(QuitLinesInOrder()) << Log();
}

}  // namespace
}  // namespace zettrapad
