// The program as users and the setup programs meet it: single instance,
// commands through the shared block, start-up failures, crash restarts.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "src/app/crash_handler.h"
#include "src/app/instance_mapping.h"
#include "tests/src/app/app_process_fixture.h"
#include "tests/src/app/program_process.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

// One instance runs throughout while a second start and then a quit command act on it through the
// shared block. WaitForLog comes first because the folders and the log are only worth checking
// once the first start has reached its main logic.
TEST_F(AppProcessTest, SecondStartActivatesTheFirstAndQuitEndsItInOrder) {
  pid_t first = Start();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForLog("主逻辑开始"));
  for (const char* folder : {"temp", "update", "data", "dump", "data/backup", "image"}) {
    EXPECT_TRUE(fs::is_directory(data_root_ + folder)) << folder;
  }

  pid_t second = Start();
  EXPECT_EQ(WaitForExit(second), 0);
  EXPECT_EQ(CountOccurrences(Log(), "启动程序"), 1) << "the second start set nothing up";
  // Polled, because the second process may exit before the first has read the command; a zeroed
  // block shows that the command was consumed.
  EXPECT_TRUE(WaitFor([&] { return BlockIsZero(); })) << "the first instance took the command";
  // With WNOHANG, waitpid returns 0 for a child that has not ended. A return of |first| would mean
  // that the activate command had ended it.
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "and still runs";

  ASSERT_TRUE(WriteInstanceCommand(MappingName(), kCommandQuit));
  EXPECT_EQ(WaitForExit(first), 0);

  EXPECT_TRUE(QuitLinesInOrder());
  EXPECT_TRUE(Block().empty()) << "the block goes with the program";
  // Writing fails once the block is gone, so a late command cannot reach a program that has ended.
  EXPECT_FALSE(WriteInstanceCommand(MappingName(), kCommandActivate));
}

// FreeImage and its codec libraries are opened at the first picture, PCRE2 at
// the first match and libzip (with libbz2) at the first archive the skin's own
// index does not read: a start up to its first windows maps none of them.
TEST_F(AppProcessTest, AStartUpToItsWindowsMapsNoLibraryOpenedAtFirstUse) {
  pid_t pid = Start();
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog("游客启动"));
  // The kernel lists each mapped file of the process here. The read must come before the quit
  // command, while the process still lives.
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::vector<std::string> mapped;
  for (std::string line; std::getline(maps, line);) {
    for (const char* library : {"libfreeimage", "libOpenEXR", "libraw.so", "libjxrglue",
                                "libpcre2-16", "libzip.so", "libbz2"}) {
      if (line.find(library) != std::string::npos) mapped.push_back(line);
    }
  }
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(mapped.empty()) << mapped.front();
  ASSERT_TRUE(WriteInstanceCommand(MappingName(), kCommandQuit));
  EXPECT_EQ(WaitForExit(pid), 0);
}

// An installer looks for the lock and writes at once: the block must be there
// from the moment the lock is, however long the rest of the start takes.
TEST_F(AppProcessTest, QuitWrittenWhileTheStartIsStillUnderWayEndsTheProgram) {
  // The folder and the hold file must exist before the program starts. The start-up hook looks for
  // the file once, and goes straight on when it is absent.
  fs::create_directories(data_root_);
  const std::string hold = data_root_ + "hold_start";
  std::ofstream(hold).put(0);
  pid_t pid = Start(ZP_APP_TEST_PROGRAM);
  ASSERT_GT(pid, 0);
  // Writing fails until the block exists, so the loop ends at the first moment a command can be
  // delivered.
  EXPECT_TRUE(WaitFor([&] { return WriteInstanceCommand(MappingName(), kCommandQuit); }))
      << "no block while the start is held";
  EXPECT_FALSE(LogHas("主逻辑开始")) << "the start is still held";
  // Lets the start go on; the hook polls for the file every 10 ms. The quit written earlier must
  // still be waiting in the block and take effect now.
  fs::remove(hold);
  EXPECT_EQ(WaitForExit(pid), 0);
  EXPECT_TRUE(QuitLinesInOrder()) << Log();
  EXPECT_TRUE(Block().empty());
}

// The test itself takes the instance lock but creates no block, so the started program finds an
// instance that it cannot send a command to. It must report this and still end with status 0.
TEST_F(AppProcessTest, RunningInstanceWithoutBlockIsReportedAsAlreadyOpen) {
  InstanceLock held;
  ASSERT_EQ(held.Acquire(InstanceLockPath(data_home_)), InstanceLock::Result::kAcquired);
  EXPECT_EQ(WaitForExit(Start()), 0);
  EXPECT_NE(ReadText(stderr_path_).find("ZettraPad已经打开了"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(data_root_)) << "the second start wrote nothing";
}

// One way for a start to fail. An empty |env| means the fixture's usual start; otherwise the
// program is started with these entries.
struct FailureCase {
  const char* name;
  std::vector<std::string> env;  // besides the test's data home
  bool data_root_is_file;
  const char* text;
};

class AppStartFailureTest : public AppProcessTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AppStartFailureTest, ShowsTheTextAndEnds) {
  const FailureCase& c = GetParam();
  // A plain file stands where the data root belongs, so the folder cannot be created there.
  if (c.data_root_is_file) {
    ASSERT_TRUE(nbase::WriteFileAtomically(root_ + "/data/zettrapad", ""));
  }
  std::vector<std::string> env = c.env;
  pid_t pid = c.env.empty() ? Start() : StartProgram(ZP_APP_PROGRAM, env, stderr_path_);
  EXPECT_EQ(WaitForExit(pid), 1) << "a start that failed says so in its status";
  EXPECT_NE(ReadText(stderr_path_).find(c.text), std::string::npos) << ReadText(stderr_path_);
  // A failed start must leave no data folder behind in either case.
  EXPECT_FALSE(fs::exists(data_root_ + "data"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppStartFailureTest,
    ::testing::Values(FailureCase{"NoHome",
                                  {"XDG_DATA_HOME", "HOME=/nonexistent/home"},
                                  false,
                                  "无法找到账号目录，请联系客服人员。"},
                      FailureCase{
                          "DataRootIsAFile", {}, true, "创建账号数据目录失败，请联系客服人员。"}),
    [](const auto& info) { return std::string(info.param.name); });

// The hook removes "crash_once" before it raises the signal, so the first start crashes and the
// restarted one runs on. The main logic line can therefore come only from the restart, and the log
// holds two start lines.
TEST_F(AppProcessTest, ForcedCrashLeavesAReportAndRestartsOnce) {
  fs::create_directories(data_root_);
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "crash_once", ""));
  pid_t first = Start(ZP_APP_TEST_PROGRAM);
  ASSERT_GT(first, 0);
  EXPECT_EQ(WaitForExit(first), -1) << "ended by the signal";
  ASSERT_TRUE(WaitForLog("主逻辑开始"));
  EXPECT_EQ(CountOccurrences(Log(), "启动程序"), 2);

  const std::vector<std::string> reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("signal 11 (SEGV)"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("backtrace of the crashing thread"), std::string::npos);
  EXPECT_EQ(reports[0].find(kCrashNotRestartedLine), std::string::npos);

  pid_t restarted = InstancePid();
  const std::string cmdline = ReadText("/proc/" + std::to_string(restarted) + "/cmdline");
  // Arguments in cmdline each end in a zero byte, so the expected tail is "-c" and "9" with the
  // zero bytes around them. The length 6 is given because a plain C string would stop at the first
  // zero.
  EXPECT_EQ(cmdline, std::string(ZP_APP_TEST_PROGRAM) + std::string("\0-c\0"
                                                                    "9\0",
                                                                    6));

  ASSERT_TRUE(WriteInstanceCommand(MappingName(), kCommandQuit));
  EXPECT_EQ(WaitForExit(restarted), 0);
  EXPECT_TRUE(LogHas("退出程序"));
  EXPECT_EQ(CountOccurrences(Log(), "启动程序"), 2) << "a normal exit never restarts";
}

TEST_F(AppProcessTest, CrashLoopStopsAfterTheGuardsLimit) {
  // The variable is inherited by each restarted instance, so every start crashes in the hook,
  // unlike with the file that is used up once.
  pid_t first = Start(ZP_APP_TEST_PROGRAM, {"ZP_TEST_CRASH_EVERY_START=1"});
  ASSERT_GT(first, 0);
  auto stopped = [&] {
    for (const std::string& report : Reports()) {
      if (report.find(kCrashNotRestartedLine) != std::string::npos) return true;
    }
    return false;
  };
  // Only the report of the last crash carries this line, so its appearance marks the end of the
  // loop. The start lines are counted after the children have ended, when no further start can add
  // one.
  ASSERT_TRUE(WaitFor(stopped));
  EXPECT_TRUE(WaitForAllChildren());
  // The first start and three restarts; the fourth crash is not restarted.
  EXPECT_EQ(CountOccurrences(Log(), "启动程序"), 4);
  EXPECT_FALSE(LogHas("主逻辑开始"));
}

}  // namespace
}  // namespace zettrapad
