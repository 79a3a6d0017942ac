// The crash handler after crashes that leave locks held: a heap-corruption
// abort, and a report that cannot be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "src/app/crash_handler.h"
#include "src/app/instance_mapping.h"
#include "tests/src/app/app_process_fixture.h"
#include "tests/src/app/program_process.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

class CrashRestartTest : public AppProcessTest {};

// The status of |pid| once it ends within |limit|; nullopt (and the process
// killed) when it is still there.
std::optional<int> EndedWithin(pid_t pid, std::chrono::seconds limit) {
  int status = 0;
  if (WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit)) return status;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return std::nullopt;
}

// glibc aborts a double free while it holds its allocator's lock; a restart
// that waits for that lock would hang the program's window.
TEST_F(CrashRestartTest, HeapCorruptionAbortRestartsWithinTenSeconds) {
  fs::create_directories(data_root_);
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "double_free_once", ""));
  pid_t first = Start(ZP_APP_TEST_PROGRAM);
  ASSERT_GT(first, 0);
  const std::optional<int> status = EndedWithin(first, std::chrono::seconds(10));
  ASSERT_TRUE(status.has_value()) << "the crash handler hung";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGABRT) << *status;
  ASSERT_TRUE(WaitForLog("主逻辑开始")) << Log();
  EXPECT_EQ(CountOccurrences(Log(), "启动程序"), 2);
  const std::vector<std::string> reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("signal 6 (ABRT)"), std::string::npos) << reports[0];

  pid_t restarted = InstancePid();
  ASSERT_GT(restarted, 0);
  ASSERT_TRUE(WriteInstanceCommand(MappingName(), kCommandQuit));
  EXPECT_EQ(WaitForExit(restarted), 0);
}

// A report that cannot be written (its folder blocks: here every name it could
// take is a pipe nobody reads) ends the program within seconds.
TEST_F(CrashRestartTest, ACrashHandlerThatCannotFinishEndsTheProgram) {
  fs::create_directories(data_root_ + "dump");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "crash_once", ""));
  const time_t now = time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  for (int64_t second = now; second < now + 120; ++second) {
    const std::string name = CrashReportFileName(second, local.tm_gmtoff);
    ASSERT_EQ(mkfifo((data_root_ + "dump/" + name).c_str(), 0600), 0) << name;
  }
  pid_t first = Start(ZP_APP_TEST_PROGRAM);
  ASSERT_GT(first, 0);
  const std::optional<int> status = EndedWithin(first, std::chrono::seconds(10));
  ASSERT_TRUE(status.has_value()) << "the crash handler hung";
  EXPECT_TRUE(WIFSIGNALED(*status)) << *status;
  EXPECT_EQ(CountOccurrences(Log(), "启动程序"), 1) << "nothing was restarted";
}

}  // namespace
}  // namespace zettrapad
