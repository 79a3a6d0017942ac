// The program on a private X display: the first windows of each display mode,
// hidden and brought back as a user does it.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "kit/base/file_util.h"
#include "tests/src/gui/desktop_program_fixture.h"
#include "tests/src/app/program_process.h"
#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

class NoteWindowDesktopTest : public DesktopProgramTest {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTool("xdotool") || !server_.Start()) {
      GTEST_SKIP() << "Xvfb or xdotool is not available";
    }
  }
  static bool Visible(const std::vector<std::string>& match) {
    std::vector<std::string> argv = {"xdotool", "search", "--onlyvisible"};
    argv.insert(argv.end(), match.begin(), match.end());
    return testsupport::RunTool(argv);
  }
  // Takes a picture of the screen beside the test program, for a look by eye;
  // true once the window is painted: most of the screen's centre is not the
  // black of the empty display.
  bool Screenshot(const std::string& name) {
    if (!testsupport::HaveTool("import")) return true;
    std::filesystem::create_directories(ZP_SCREENSHOT_DIR);
    const std::string base = std::string(ZP_SCREENSHOT_DIR) + "/" + name;
    if (!testsupport::RunTool({"import", "-display", server_.display(), "-window", "root",
                               "-crop", "200x200+412+284", "-depth", "8", base + ".ppm"})) {
      return false;
    }
    std::string ppm = ReadText(base + ".ppm");
    size_t lit = 0;
    // The header is three short lines; the pixels follow.
    for (size_t i = ppm.size() > 120000 ? ppm.size() - 120000 : 0; i < ppm.size(); ++i) {
      lit += ppm[i] != 0;
    }
    if (lit < 100000) return false;
    return testsupport::RunTool(
        {"import", "-display", server_.display(), "-window", "root", base + ".png"});
  }

  const std::vector<std::string> note_window_ = {"--classname", "zettrapad"};
};

TEST_F(NoteWindowDesktopTest, TheNoteWindowHidesAndASecondStartShowsIt) {
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(note_window_); })) << Log();
  EXPECT_TRUE(WaitFor([&] { return Screenshot("note_window"); }));

  // "btn_min" sits at the right end of the header, right of the tab column,
  // 17 pixels below the top.
  ASSERT_TRUE(testsupport::RunTool({"xdotool", "search", "--onlyvisible", "--classname",
                                    "zettrapad", "windowmove", "--sync", "0", "0"}));
  ASSERT_TRUE(testsupport::RunTool({"xdotool", "mousemove", "--sync", "443", "17", "click", "1"}));
  ASSERT_TRUE(WaitFor([&] { return !Visible(note_window_); })) << Log();

  pid_t second = Start(ZP_APP_PROGRAM, {"DISPLAY=" + server_.display(), "GDK_BACKEND=x11",
                                        "XDG_CONFIG_HOME=" + root_ + "/config"});
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second), 0);
  EXPECT_TRUE(WaitFor([&] { return Visible(note_window_); })) << Log();
}

TEST_F(NoteWindowDesktopTest, MainWindowModeShowsTheMainWindow) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return Visible({"--name", "^ZettraPad$"}); })) << Log();
  EXPECT_TRUE(WaitFor([&] { return Screenshot("main_window"); }));
}

}  // namespace
}  // namespace zettrapad
