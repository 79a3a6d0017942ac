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
  static constexpr Rgb kHeader = {226, 191, 238};
  static constexpr Rgb kTabColumn = {255, 236, 143};

  bool WindowPosition(int* x, int* y) {
    const std::string shell =
        ToolOutput("xdotool search --onlyvisible --classname zettrapad getwindowgeometry --shell");
    const size_t at_x = shell.find("X=");
    const size_t at_y = shell.find("Y=");
    if (at_x == std::string::npos || at_y == std::string::npos) return false;
    *x = std::atoi(shell.c_str() + at_x + 2);
    *y = std::atoi(shell.c_str() + at_y + 2);
    return true;
  }
};

TEST_F(NoteWindowDesktopTest, TheNoteWindowHidesAndASecondStartShowsIt) {
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(note_window_); })) << Log();
  // The combined window of every note where it opened: the tab column in the
  // first note's yellow, the header in the to-do list's purple with its
  // title and buttons.
  int x = 0;
  int y = 0;
  ASSERT_TRUE(WindowPosition(&x, &y));
  EXPECT_TRUE(WaitToShow(kHeader, x + 140, y + 4, 320, 28, 40));
  EXPECT_TRUE(AreaShows(kTabColumn, x + 4, y + 300, 110, 200));
  Screenshot("note_window");
  // At the screen's top edge the window slides away once the pointer is
  // outside it, so the pointer waits where "btn_min" will be (the right end
  // of the header, 17 pixels below the top) before the window moves there,
  // as a hand that dragged it up would.
  ASSERT_TRUE(testsupport::RunTool({"xdotool", "mousemove", "--sync", "443", "17"}));
  ASSERT_TRUE(testsupport::RunTool({"xdotool", "search", "--onlyvisible", "--classname",
                                    "zettrapad", "windowmove", "--sync", "0", "0"}));
  // The pointer then moves within the button, so it is the button's, before
  // the click.
  ASSERT_TRUE(HoverClick(444, 17));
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
  ASSERT_TRUE(MainWindowAtCorner(60, 600)) << Log();
  // The function column's entries, on its grey.
  EXPECT_TRUE(WaitToShow({240, 242, 245}, 8, 110, 104, 240, 200));
  Screenshot("main_window");
}

}  // namespace
}  // namespace zettrapad
