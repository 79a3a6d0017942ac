// The program in main-window mode on a private X display: the main window
// shows, a click collapses its function column, and the column stays
// collapsed when the program starts again; Escape clears and ends the search
// but never closes the window, and a second start brings a closed one back.
#include <filesystem>
#include <string>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

class MainWindowDesktopTest : public ProgramDesktopTest {
 protected:
  const std::vector<std::string> main_window_ = {"--name", "^ZettraPad$"};
  static constexpr Rgb kFunctionColumn = {240, 242, 245};

  // The main window's width as xdotool reads it; 0 when it cannot.
  int MainWindowWidth() {
    const std::string shell =
        ToolOutput("xdotool search --onlyvisible --name '^ZettraPad$' getwindowgeometry --shell");
    const size_t at = shell.find("WIDTH=");
    return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + 6);
  }
  bool MoveMainWindowHome() {
    return testsupport::RunTool({"xdotool", "search", "--onlyvisible", "--name", "^ZettraPad$",
                                 "windowmove", "--sync", "0", "0"});
  }
};

TEST_F(MainWindowDesktopTest, TheFunctionColumnCollapsesAndStaysCollapsed) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  pid_t first = StartOnDisplay();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(main_window_); })) << Log();
  ASSERT_TRUE(MoveMainWindowHome());
  // The function column's entries with their names, on its grey.
  EXPECT_TRUE(WaitToShow(kFunctionColumn, 8, 110, 104, 240, 200));
  Screenshot("main_window");
  int expanded = 0;
  ASSERT_TRUE(WaitFor([&] { return (expanded = MainWindowWidth()) > 0; }));

  // "bb_functions_collapse" sits at the foot of the 120-pixel function
  // column, right of the help button.
  const std::string y = std::to_string(680 - 8 - 16);
  ASSERT_TRUE(testsupport::RunTool({"xdotool", "mousemove", "--sync", "96", y, "click", "1"}));
  ASSERT_TRUE(WaitFor([&] { return MainWindowWidth() == expanded - 70; }))
      << MainWindowWidth() << " " << Log();
  // Collapsed: the icons alone, and the collection column's white right of them.
  EXPECT_TRUE(WaitToShow(kFunctionColumn, 4, 110, 40, 240, 40));
  EXPECT_TRUE(WaitToShow({255, 255, 255}, 60, 300, 100, 200));
  Screenshot("main_window_collapsed");

  StopProgram(first);
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(main_window_); })) << Log();
  EXPECT_TRUE(WaitFor([&] { return MainWindowWidth() == expanded - 70; })) << MainWindowWidth();
}

TEST_F(MainWindowDesktopTest, EscapeLeavesTheSearchAndASecondStartBringsTheWindowBack) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(MainWindowAtCorner(200, 20)) << Log();
  ASSERT_TRUE(Xdo({"search", "--onlyvisible", "--name", "^ZettraPad$", "windowfocus", "--sync"}));
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  // The header's search button opens the field; a text typed there lists
  // its hits (here the line that none were found) below the header.
  const Point search{850, 20};
  const std::string header = Pixel(760, 20);
  const std::string panel = Pixel(700, 57);
  ASSERT_TRUE(HoverClick(search.x, search.y));
  ASSERT_TRUE(WaitFor([&] { return Pixel(760, 20) != header; })) << Log();
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "abc"}));
  ASSERT_TRUE(WaitFor([&] { return Pixel(700, 57) != panel; })) << Log();
  Screenshot("main_search_typed");
  // Escape clears the text (the hits go), a second ends the search (the
  // field goes); the window stays.
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Pixel(700, 57) == panel; }));
  EXPECT_NE(Pixel(760, 20), header);
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Pixel(760, 20) == header; }));
  EXPECT_TRUE(Visible(main_window_));
  Screenshot("main_search_escaped");

  // Closed with its button, the window comes back with a second start.
  ASSERT_TRUE(HoverClick(978, 20));
  ASSERT_TRUE(WaitFor([&] { return !Visible(main_window_); })) << Log();
  const pid_t second = Start(ZP_APP_PROGRAM, {"DISPLAY=" + server_.display(), "GDK_BACKEND=x11",
                                              "XDG_CONFIG_HOME=" + root_ + "/config"});
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second), 0);
  EXPECT_TRUE(WaitFor([&] { return Visible(main_window_); })) << Log();
}

}  // namespace
}  // namespace zettrapad
