// The program in main-window mode on a private X display: a right click on a
// note row opens its menu, and its pin entry pins the note for good.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

// Where the guest's first notes are listed in a fresh data folder: the note
// column from x 300 to 480, rows of 40 below a 48-pixel header; the fourth
// row is the built-in remind note.
constexpr int kRowX = 390;
constexpr int kRemindRowY = 48 + 3 * 40 + 20;

class NoteMenusDesktopTest : public ProgramDesktopTest {
 protected:
  static bool ClickAt(int x, int y, int button) {
    return testsupport::RunTool({"xdotool", "mousemove", "--sync", std::to_string(x),
                                 std::to_string(y), "click", std::to_string(button)});
  }
  // Whether the 12 columns from (x, y) down over |height| hold a dark pixel:
  // the entry's text.
  bool HasTextAt(int x, int y, int height) {
    for (int dx = 0; dx < 12; ++dx) {
      for (const std::string& pixel : Column(x + dx, y, height)) {
        if (std::atoi(pixel.c_str()) < 120) return true;
      }
    }
    return false;
  }
  std::string RemindNoteTopAt() {
    const std::vector<std::string> rows =
        Rows("SELECT top_at <> 0 FROM user_remind_notes WHERE delete_at=0");
    return rows.empty() ? "<none>" : rows.front();
  }
  bool StartProMode() {
    std::filesystem::create_directories(data_root_ + "data");
    return nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                      "[base config]\nnote_form_mode = pro\n") &&
           StartOnDisplay() > 0 && MainWindowAtCorner(200, 20);
  }
};

TEST_F(NoteMenusDesktopTest, ARightClickOnANoteRowOpensItsMenuAndPinSticks) {
  ASSERT_TRUE(StartProMode()) << Log();
  // The note panel right of the list is the note's colour, not white.
  const int probe_x = 520, probe_y = 300;
  ASSERT_TRUE(WaitFor([&] { return Pixel(probe_x, probe_y) != ""; }));
  EXPECT_NE(Pixel(probe_x, probe_y), "255,255,255");

  ASSERT_TRUE(ClickAt(kRowX, kRemindRowY, 3));
  // The menu opens at the pointer: white over the panel, an entry of text
  // per row (theme first, then pin, 34 pixels each below 4 of padding).
  ASSERT_TRUE(WaitFor([&] { return Pixel(probe_x, probe_y) == "255,255,255"; })) << Log();
  EXPECT_TRUE(Screenshot("note_menu"));
  const int menu_top = kRemindRowY + 4;
  const int pin_y = menu_top + 34 + 17;
  EXPECT_TRUE(HasTextAt(kRowX + 40, menu_top + 10, 14));
  EXPECT_TRUE(HasTextAt(kRowX + 40, pin_y - 7, 14));
  EXPECT_EQ(RemindNoteTopAt(), "0");

  ASSERT_TRUE(ClickAt(kRowX + 50, pin_y, 1));
  EXPECT_TRUE(WaitFor([&] { return RemindNoteTopAt() == "1"; }));
  // The menu is gone.
  EXPECT_TRUE(WaitFor([&] { return Pixel(probe_x, probe_y) != "255,255,255"; }));
  EXPECT_TRUE(Screenshot("note_menu_pinned"));

  StopProgram(started_.front());
  EXPECT_EQ(RemindNoteTopAt(), "1");
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(MainWindowAtCorner(200, 20)) << Log();
  EXPECT_EQ(RemindNoteTopAt(), "1");
}

}  // namespace
}  // namespace zettrapad
