// A request to end from outside (a terminal's Ctrl+C, a service manager, the
// session ending) takes the program's own way out: nothing in memory is lost.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/src/app/app_process_fixture.h"
#include "tests/src/app/program_process.h"

namespace zettrapad {
namespace {

struct QuitSignalCase {
  const char* name;
  int signal_number;
  int repeats;  // further signals sent at once, while the quit runs
};

class QuitSignalTest : public AppProcessTest,
                       public ::testing::WithParamInterface<QuitSignalCase> {};

TEST_P(QuitSignalTest, SavesTheChangedSettingAndQuitsInOrder) {
  const QuitSignalCase& c = GetParam();
  pid_t pid = Start(ZP_APP_TEST_PROGRAM, {"ZP_TEST_ACCOUNT_FONT_SIZE=31"});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog("主逻辑开始"));
  const std::string ini = data_root_ + "data/00000000000000000000000000000000.ini";
  EXPECT_EQ(ReadText(ini).find("font_size = 31"), std::string::npos) << "only in memory so far";

  for (int i = 0; i <= c.repeats; ++i) ASSERT_EQ(kill(pid, c.signal_number), 0);
  EXPECT_EQ(WaitForExit(pid), 0) << "a normal exit, not death by the signal";

  EXPECT_NE(ReadText(ini).find("font_size = 31"), std::string::npos) << ReadText(ini) << Log();
  EXPECT_TRUE(QuitLinesInOrder());
  EXPECT_TRUE(LogHas("收到信号" + std::to_string(c.signal_number)));
  EXPECT_EQ(CountOccurrences(Log(), "退出程序"), 1);
  EXPECT_TRUE(Block().empty()) << "the block goes with the program";
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest,
                         ::testing::Values(QuitSignalCase{"Term", SIGTERM, 0},
                                           QuitSignalCase{"Int", SIGINT, 0},
                                           QuitSignalCase{"Hup", SIGHUP, 0},
                                           QuitSignalCase{"TermRepeated", SIGTERM, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zettrapad
