#include "platform/process/process_launcher.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zettrapad::platform {
namespace {

struct RunCase {
  const char* name;
  std::vector<std::string> argv;
  bool started;
  bool exited;
  int exit_code;
};

class ProcessLauncherTest : public testing::TestWithParam<RunCase> {};

TEST_P(ProcessLauncherTest, ReportsHowTheProgramEnded) {
  const RunCase& c = GetParam();
  ProcessResult result = PosixProcessLauncher().Run(c.argv);
  EXPECT_EQ(result.started, c.started);
  if (!c.started) return;
  EXPECT_EQ(result.exited, c.exited);
  if (c.exited) {
    EXPECT_EQ(result.exit_code, c.exit_code);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProcessLauncherTest,
    testing::Values(RunCase{"Success", {"/bin/true"}, true, true, 0},
                    RunCase{"Failure", {"/bin/false"}, true, true, 1},
                    RunCase{"MissingProgram", {"/nonexistent/tool"}, false, false, 0},
                    RunCase{"EmptyVector", {}, false, false, 0},
                    RunCase{"NoLookupInPath", {"true"}, false, false, 0},
                    // Shell syntax in an argument is plain text to the program.
                    RunCase{"ArgumentsReachTheProgramVerbatim",
                            {"/usr/bin/test", "a b;$(rm -rf x)\"'", "=", "a b;$(rm -rf x)\"'"},
                            true,
                            true,
                            0},
                    RunCase{"KilledBySignal", {"/bin/sh", "-c", "kill -9 $$"}, true, false, 0}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// A child past its address space, processor time or wall clock ends (or
// fails) instead of taking the machine; within them it runs as before.
TEST(ProcessLauncherTest, ChildrenRunWithinTheirLimits) {
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    ProcessLimits limits;
    bool succeeded;
  } cases[] = {
      {"within every limit", {"/bin/true"}, {64ull << 20, 5, 10}, true},
      // bash cannot hold 100 MB in 64 MB of address space.
      {"past its memory",
       {"/bin/bash", "-c", "x=$(head -c 100000000 /dev/zero | tr '\\0' a); echo ${#x}"},
       {64ull << 20, 0, 0},
       false},
      {"past its processor time", {"/bin/sh", "-c", "while :; do :; done"}, {0, 1, 0}, false},
      {"past its wall clock", {"/bin/sleep", "30"}, {0, 0, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult result = PosixProcessLauncher().Run(c.argv, c.limits);
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.Succeeded(), c.succeeded);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  }
}

// A watched run's wall clock starts over at each sign of progress: a child
// that answers every quarter second runs past it, one that falls quiet ends;
// the bound leaves a busy machine's scheduler most of it to spare.
TEST(ProcessLauncherTest, AWatchedRunGoesOnWhileItProgresses) {
  const std::string file = testing::TempDir() + "watched_" + std::to_string(getpid());
  for (const bool progressing : {true, false}) {
    SCOPED_TRACE(progressing);
    std::filesystem::remove(file);
    uintmax_t seen = 0;
    const ProcessResult result = PosixProcessLauncher().RunWatched(
        {"/bin/sh", "-c",
         "i=0; while [ $i -lt 20 ]; do sleep 0.25; echo x >> \"$0\"; i=$((i+1)); done", file},
        {0, 0, 3}, [&] {
          std::error_code ec;
          const uintmax_t size = std::filesystem::file_size(file, ec);
          if (ec || size == seen || !progressing) return false;
          seen = size;
          return true;
        });
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.Succeeded(), progressing);
  }
  std::filesystem::remove(file);
}

// A run waited for ends with the process that waits: killed, it would go on
// writing (a thumbnail half made) after the next start swept. A program
// started on its own outlives it.
TEST(ProcessLauncherTest, ARunEndsWithTheProcessThatWaitsForItAndAStartedOneGoesOn) {
  for (const bool started : {false, true}) {
    SCOPED_TRACE(started ? "started on its own" : "run");
    const std::string file = testing::TempDir() + "orphan_" + std::to_string(getpid());
    std::filesystem::remove(file);
    const std::vector<std::string> argv = {"/bin/sh", "-c", "echo $$ > \"$0\"; exec sleep 30",
                                           file};
    const pid_t waiter = fork();
    if (waiter == 0) {
      if (started) {
        PosixProcessLauncher().Start(argv);
        pause();
      }
      PosixProcessLauncher().Run(argv);
      _exit(0);
    }
    ASSERT_GT(waiter, 0);
    pid_t child = 0;
    for (int i = 0; i < 2000 && child <= 0; ++i) {
      std::ifstream(file) >> child;
      if (child <= 0) usleep(10000);
    }
    ASSERT_GT(child, 0);
    kill(waiter, SIGKILL);
    waitpid(waiter, nullptr, 0);
    bool gone = false;
    // A started one is looked at for a second: the run's end came well within it.
    for (int i = 0; i < (started ? 100 : 2000) && !gone; ++i) {
      // Ended, whether or not whoever took it over has reaped it yet.
      std::string stat;
      std::getline(std::ifstream("/proc/" + std::to_string(child) + "/stat"), stat);
      const size_t close = stat.rfind(')');
      gone = close == std::string::npos || stat.compare(close + 1, 3, " Z ") == 0;
      if (!gone) usleep(10000);
    }
    EXPECT_EQ(gone, !started);
    if (!gone) kill(child, SIGKILL);
    std::filesystem::remove(file);
  }
}

TEST(ProcessLauncherRegistryTest, TestsCanReplaceTheLauncher) {
  struct Fake : ProcessLauncher {
    ProcessResult Run(const std::vector<std::string>& argv, const ProcessLimits&) override {
      seen = argv;
      return {true, true, 7};
    }
    std::vector<std::string> seen;
  } fake;
  SetProcessLauncherForTesting(&fake);
  EXPECT_EQ(GetProcessLauncher().Run({"/bin/x", "y"}).exit_code, 7);
  EXPECT_EQ(fake.seen, (std::vector<std::string>{"/bin/x", "y"}));
  SetProcessLauncherForTesting(nullptr);
  EXPECT_TRUE(GetProcessLauncher().Run({"/bin/true"}).Succeeded());
}

}  // namespace
}  // namespace zettrapad::platform
