// The program on a private X display: the first windows of each display mode,
// hidden and brought back as a user does it.
#include <filesystem>
#include <string>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

class NoteWindowDesktopTest : public ProgramDesktopTest {
 protected:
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
