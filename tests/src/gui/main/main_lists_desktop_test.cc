// The program in main-window mode on a private X display: the guest's notes
// are listed, a click on a collection and on a note shows them, and typing in
// the header search lists hits.
#include <filesystem>
#include <string>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

class MainListsDesktopTest : public ProgramDesktopTest {
 protected:
  const std::vector<std::string> main_window_ = {"--name", "^ZettraPad$"};
};

TEST_F(MainListsDesktopTest, TheGuestsNotesAreListedOpenedAndFound) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(main_window_); })) << Log();
  ASSERT_TRUE(testsupport::RunTool({"xdotool", "search", "--onlyvisible", "--name", "^ZettraPad$",
                                    "windowmove", "--sync", "0", "0"}));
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

  // The header's search button sits left of the hide-left button and the
  // three caption buttons, at the top right of the note panel (8 pixels of
  // padding, 2 between buttons); type and let the search run.
  const std::string width_text =
      ToolOutput("xdotool search --onlyvisible --name '^ZettraPad$' getwindowgeometry --shell");
  const size_t at = width_text.find("WIDTH=");
  ASSERT_NE(at, std::string::npos);
  const int width = std::atoi(width_text.c_str() + at + 6);
  ASSERT_TRUE(ClickAt(width - 8 - 3 * 32 - 28 - 4 * 2 - 14, 20));
  ASSERT_TRUE(testsupport::RunTool({"xdotool", "type", "--delay", "50", "默认"}));
  // One hit: the remind note, listed over the note panel.
  EXPECT_TRUE(WaitToMatch("main_search_hit_remind_note", 484, 45));
  Screenshot("main_lists_search");
}

}  // namespace
}  // namespace zettrapad
