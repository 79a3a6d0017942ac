// The program exports no symbols (each library's lookups would pass them at
// every start): its crash report still names its functions, local ones too,
// from the symbol table of its file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "src/app/instance_mapping.h"
#include "tests/src/app/app_process_fixture.h"
#include "tests/src/app/program_process.h"

namespace zettrapad {
namespace {

class CrashReportNamesTest : public AppProcessTest {};

TEST_F(CrashReportNamesTest, NameTheProgramsOwnFunctions) {
  const pid_t first = Start();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForLog("主逻辑开始"));
  // The main thread: its stack holds the program's main.
  ASSERT_EQ(syscall(SYS_tgkill, first, first, SIGSEGV), 0);
  EXPECT_EQ(WaitForExit(first), -1) << "ended by the signal";
  ASSERT_TRUE(WaitForLog("主逻辑开始", 2));

  const std::vector<std::string> reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  const std::string& report = reports[0];
  EXPECT_NE(report.find("signal 11 (SEGV)"), std::string::npos) << report;
  // The handler is a local function; main is the program's.
  for (const char* named : {"WriteCrashReportAndRestart", "(main+0x"}) {
    EXPECT_NE(report.find(named), std::string::npos) << named << " in\n" << report;
  }
  EXPECT_NE(report.find("libc.so"), std::string::npos) << report;

  const pid_t restarted = InstancePid();
  ASSERT_GT(restarted, 0);
  ASSERT_TRUE(WriteInstanceCommand(MappingName(), kCommandQuit));
  EXPECT_EQ(WaitForExit(restarted), 0);
}

}  // namespace
}  // namespace zettrapad
