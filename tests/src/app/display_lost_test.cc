// The desktop session can end by taking the X server down before the program
// hears of it: the lost connection must take the program's own way out too, or
// whatever was only in memory is gone.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/src/app/app_process_fixture.h"
#include "tests/src/app/program_process.h"
#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

constexpr char kDisplayLostLine[] = "与显示服务器的连接已断开";

struct DisplayLostCase {
  const char* name;
  int signal_first;  // 0: the server just ends; else this signal is sent first
};

class DisplayLostTest : public AppProcessTest,
                        public ::testing::WithParamInterface<DisplayLostCase> {};

TEST_P(DisplayLostTest, SavesTheChangedSettingAndQuitsOnce) {
  const DisplayLostCase& c = GetParam();
  testsupport::XvfbDisplay server;
  if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
  pid_t pid = Start(ZP_APP_TEST_PROGRAM, {"ZP_TEST_ACCOUNT_FONT_SIZE=31",
                                          "DISPLAY=" + server.display(), "GDK_BACKEND=x11"});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForLog("主逻辑开始")) << Log();
  const std::string ini = data_root_ + "data/00000000000000000000000000000000.ini";
  EXPECT_EQ(ReadText(ini).find("font_size = 31"), std::string::npos) << "only in memory so far";
  ASSERT_FALSE(Block().empty());

  // With a signal first, the two ways out race: either order must end in one quit.
  if (c.signal_first) {
    ASSERT_EQ(kill(pid, c.signal_first), 0);
  }
  server.Stop();
  EXPECT_EQ(WaitForExit(pid), 0) << "the program's own end, not GDK's exit(1)\n"
                                 << ReadText(stderr_path_);

  EXPECT_NE(ReadText(ini).find("font_size = 31"), std::string::npos) << ReadText(ini) << Log();
  EXPECT_TRUE(QuitLinesInOrder());
  EXPECT_EQ(CountOccurrences(Log(), "退出程序"), 1) << Log();
  EXPECT_EQ(CountOccurrences(Log(), "关闭内存文件映射"), 1) << Log();
  if (!c.signal_first) {
    EXPECT_TRUE(LogHas(kDisplayLostLine)) << Log();
  }
  EXPECT_TRUE(Block().empty()) << "the block goes with the program";
}

INSTANTIATE_TEST_SUITE_P(Ends, DisplayLostTest,
                         ::testing::Values(DisplayLostCase{"ServerEnds", 0},
                                           DisplayLostCase{"ServerEndsDuringSignalQuit", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zettrapad
