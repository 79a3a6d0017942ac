// The program in main-window mode on a private X display: the guest's notes
// are listed, a click on a collection and on a note shows them, typing in the
// header search lists hits, and the search box takes the clipboard keys.
#include <filesystem>
#include <string>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

class MainListsDesktopTest : public ProgramDesktopTest {
 protected:
  const std::vector<std::string> main_window_ = {"--name", "^ZettraPad$"};
  // The main window in main-window mode at the screen's corner.
  void StartMainWindow() {
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
    ASSERT_GT(StartOnDisplay(), 0);
    ASSERT_TRUE(WaitFor([&] { return Visible(main_window_); })) << Log();
    ASSERT_TRUE(testsupport::RunTool({"xdotool", "search", "--onlyvisible", "--name", "^ZettraPad$",
                                      "windowmove", "--sync", "0", "0"}));
  }
  // The header's search button sits left of the hide-left button and the
  // three caption buttons, at the top right of the note panel (8 pixels of
  // padding, 2 between buttons).
  bool ClickSearchButton() {
    const std::string shell =
        ToolOutput("xdotool search --onlyvisible --name '^ZettraPad$' getwindowgeometry --shell");
    const size_t at = shell.find("WIDTH=");
    if (at == std::string::npos) return false;
    const int width = std::atoi(shell.c_str() + at + 6);
    return ClickAt(width - 8 - 3 * 32 - 28 - 4 * 2 - 14, 20);
  }
  std::string ClipboardText() { return ToolOutput("xclip -o -selection clipboard"); }
};

TEST_F(MainListsDesktopTest, TheGuestsNotesAreListedOpenedAndFound) {
  ASSERT_NO_FATAL_FAILURE(StartMainWindow());
  // The first run's notes, the collection box first and selected.
  EXPECT_TRUE(WaitToMatch("main_list_tutorial_notes", 300, 48));
  Screenshot("main_lists");

  // The private node, then the personal node, in the collection column
  // (x 120 to 300, rows of 36 below a 48-pixel header).
  ASSERT_TRUE(ClickAt(200, 48 + 36 + 18));
  EXPECT_TRUE(WaitToMatch("main_list_empty", 300, 260));
  Screenshot("main_lists_private");
  ASSERT_TRUE(ClickAt(200, 48 + 18));
  // The second row of the note list (x 300 to 480).
  ASSERT_TRUE(ClickAt(390, 48 + 40 + 20));
  EXPECT_TRUE(WaitToMatch("main_note_title_normal_tutorial", 490, 44));
  Screenshot("main_lists_note");

  // Type in the header search, once its box is there, and let the search run.
  ASSERT_TRUE(ClickSearchButton());
  ASSERT_TRUE(WaitToMatch("main_search_box_empty", 668, 8));
  ASSERT_TRUE(testsupport::RunTool({"xdotool", "type", "--delay", "50", "默认"}));
  // One hit: the remind note, listed over the note panel.
  EXPECT_TRUE(WaitToMatch("main_search_hit_remind_note", 484, 45));
  Screenshot("main_lists_search");
}

// The search box cuts to and pastes from the desktop's clipboard with its
// keys, as every one-line field does, with nothing done by its window.
TEST_F(MainListsDesktopTest, TheSearchBoxCutsAndPastesWithTheClipboardKeys) {
  if (!testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not installed";
  ASSERT_NO_FATAL_FAILURE(StartMainWindow());
  EXPECT_TRUE(WaitToMatch("main_list_tutorial_notes", 300, 48));
  ASSERT_TRUE(ClickSearchButton());
  ASSERT_TRUE(WaitToMatch("main_search_box_empty", 668, 8));
  ASSERT_TRUE(testsupport::RunTool({"xdotool", "type", "--delay", "50", "默认"}));
  ASSERT_TRUE(WaitToMatch("main_search_hit_remind_note", 484, 45));
  ASSERT_TRUE(Xdo({"key", "--delay", "50", "ctrl+a", "ctrl+x"}));
  EXPECT_TRUE(WaitFor([&] { return ClipboardText() == "默认"; })) << ClipboardText();
  // The box is empty again: its prompt shows, in the ring the keys gave it.
  EXPECT_TRUE(WaitToMatch("main_search_box_empty_focused", 668, 8));
  Screenshot("main_lists_search_cut");
  // Another program's two lines pasted over what was typed since: the box
  // keeps the first.
  ASSERT_TRUE(testsupport::RunTool({"xdotool", "type", "--delay", "50", "zz"}));
  ASSERT_TRUE(testsupport::RunTool(
      {"sh", "-c",
       "printf '默认\\n第二行' | DISPLAY=" + server_.display() + " xclip -selection clipboard"}));
  ASSERT_TRUE(WaitFor([&] { return ClipboardText().rfind("默认\n", 0) == 0; }));
  ASSERT_TRUE(Xdo({"key", "--delay", "50", "ctrl+a", "shift+Insert"}));
  EXPECT_TRUE(WaitToMatch("main_search_hit_remind_note", 484, 45));
  Screenshot("main_lists_search_pasted");
}

}  // namespace
}  // namespace zettrapad
