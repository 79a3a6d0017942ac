// The program in main-window mode on a private X display: a right click on a
// note row opens its menu, and its pin entry pins the note for good; the
// note header's "more" menu copies the note into a folder; the guest's
// greyed team entries show their icons in their text's grey.
#include <algorithm>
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
constexpr int kNormalRowY = 48 + 1 * 40 + 20;
// The collection column from x 120 to 300, rows of 36: the personal node,
// the private node, the default folder, then the folders.
constexpr int kFolderX = 200;
constexpr int kFolderRowY = 48 + 3 * 36 + 18;

class NoteMenusDesktopTest : public ProgramDesktopTest {
 protected:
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
  // Whether they hold a pixel that is not white: drawn text of any shade.
  bool HasInkAt(int x, int y, int height) {
    for (int dx = 0; dx < 12; ++dx) {
      for (const std::string& pixel : Column(x + dx, y, height)) {
        if (std::atoi(pixel.c_str()) < 230) return true;
      }
    }
    return false;
  }
  // Where the shown menu titled |title| lies; a zero frame while none is.
  Frame MenuFrame(const std::string& title) {
    const std::string id =
        ToolOutput("xdotool search --onlyvisible --class '^" + title + "$' | head -1");
    if (id.empty()) return Frame{};
    return FrameOf(id.substr(0, id.find('\n')));
  }
  static bool Overlap(const Frame& a, const Frame& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }
  // The darkest channel of the |width| x |height| area at (x, y); 255 when
  // it cannot be read.
  int DarkestAt(int x, int y, int width, int height) {
    int darkest = 255;
    for (const Rgb& p : Area(x, y, width, height)) darkest = std::min({darkest, p.r, p.g, p.b});
    return darkest;
  }
  std::string RemindNoteTopAt() {
    const std::vector<std::string> rows =
        Rows("SELECT top_at <> 0 FROM user_remind_notes WHERE delete_at=0");
    return rows.empty() ? "<none>" : rows.front();
  }
  bool StartInMode(const std::string& mode) {
    std::filesystem::create_directories(data_root_ + "data");
    return nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                      "[base config]\nnote_form_mode = " + mode + "\n") &&
           StartOnDisplay() > 0;
  }
  bool StartProMode() { return StartInMode("pro") && MainWindowAtCorner(200, 20); }
  // Where the combined note window of "classic" is, once it is painted.
  bool NoteWindowOrigin(int* x, int* y) {
    return WaitFor([&] {
      const std::string shell =
          ToolOutput("xdotool search --onlyvisible --class zettrapad getwindowgeometry --shell");
      const size_t at_x = shell.find("X="), at_y = shell.find("Y=");
      if (at_x == std::string::npos || at_y == std::string::npos) return false;
      *x = std::atoi(shell.c_str() + at_x + 2);
      *y = std::atoi(shell.c_str() + at_y + 2);
      const std::string pixel = Pixel(*x + 200, *y + 300);
      return !pixel.empty() && pixel != "0,0,0";
    });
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
  // Its first entries, share and privacy greyed for a guest.
  EXPECT_TRUE(WaitToMatch("menu_note_row_guest", kRowX + 4, kRemindRowY + 6));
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

TEST_F(NoteMenusDesktopTest, TheCreateButtonListsTheFourKindsAndMakesAToDoNote) {
  ASSERT_TRUE(StartProMode()) << Log();
  auto todo_notes = [&] { return Rows("SELECT count(*) FROM user_todo_notes WHERE delete_at=0"); };
  const std::vector<std::string> before = todo_notes();
  ASSERT_EQ(before.size(), 1u);
  // The button right of the list's title; the menu opens at the pointer,
  // one kind per 34-pixel row, each with its label.
  const int button_x = 453, button_y = 23;
  ASSERT_TRUE(ClickAt(button_x, button_y, 1));
  const int label_x = button_x + 38, first_text_y = button_y + 5 + 10;
  ASSERT_TRUE(WaitFor([&] { return HasTextAt(label_x, first_text_y + 3 * 34, 14); })) << Log();
  EXPECT_TRUE(WaitToMatch("menu_create_note", button_x + 6, button_y + 5));
  EXPECT_TRUE(Screenshot("create_menu"));
  for (int row = 0; row < 3; ++row) EXPECT_TRUE(HasTextAt(label_x, first_text_y + row * 34, 14));

  ASSERT_TRUE(ClickAt(label_x + 20, button_y + 5 + 34 + 17, 1));
  EXPECT_TRUE(WaitFor([&] {
    return todo_notes() == std::vector<std::string>{std::to_string(std::stoi(before[0]) + 1)};
  }));
  EXPECT_TRUE(Screenshot("create_menu_todo"));
}

TEST_F(NoteMenusDesktopTest, TheTypeButtonOfTheCombinedWindowKeepsToDoTabsOnly) {
  ASSERT_TRUE(StartInMode("classic")) << Log();
  int x = 0, y = 0;
  ASSERT_TRUE(NoteWindowOrigin(&x, &y)) << Log();
  // The tab column on the left: the inbox, the normal, the to-do and the
  // time-axis tutorial notes, 36 pixels apart from y 24.
  const int tab_x = x + 74, second_tab_y = y + 60 - 7, third_tab_y = y + 96 - 7;
  ASSERT_TRUE(WaitFor([&] { return HasTextAt(tab_x, third_tab_y, 14); }));
  EXPECT_TRUE(Screenshot("combined_all"));
  // The type button is the mark right of the collection's name in the header.
  ASSERT_TRUE(ClickAt(x + 228, y + 18, 1));
  const int menu_label_x = x + 259, todo_entry_y = y + 122;
  ASSERT_TRUE(WaitFor([&] { return HasTextAt(menu_label_x, todo_entry_y - 7, 14); })) << Log();
  EXPECT_TRUE(Screenshot("combined_type_menu"));
  ASSERT_TRUE(ClickAt(menu_label_x + 20, todo_entry_y, 1));
  // The inbox and the to-do note are left: the third tab is gone.
  EXPECT_TRUE(WaitFor([&] { return !HasTextAt(tab_x, third_tab_y, 14); }));
  EXPECT_TRUE(HasTextAt(tab_x, second_tab_y, 14));
  EXPECT_TRUE(Screenshot("combined_todo"));

  StopProgram(started_.front());
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(NoteWindowOrigin(&x, &y)) << Log();
  ASSERT_TRUE(WaitFor([&] { return HasTextAt(x + 74, y + 60 - 7, 14); }));
  EXPECT_FALSE(HasTextAt(x + 74, y + 96 - 7, 14));
  EXPECT_TRUE(Screenshot("combined_todo_restarted"));
}

TEST_F(NoteMenusDesktopTest, AFolderNodesMenuShowsItsEntriesAndDeletesTheEmptyFolder) {
  ASSERT_TRUE(StartProMode()) << Log();
  StopProgram(started_.front());
  ASSERT_TRUE(
      Exec("INSERT INTO user_folders (user_id, local_folder_id, remote_folder_id, "
           "parent_local_folder_id, folder_name, folder_icon, create_at, fold_at, delete_at, "
           "expand_onoff) VALUES ('', 'f1', '', '', '工作', '', 1, 1, 0, 'on')"));
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(MainWindowAtCorner(200, 20)) << Log();
  EXPECT_TRUE(Screenshot("folder_tree"));
  // The row's name shows; where the menu's last entry opens is blank.
  EXPECT_TRUE(HasTextAt(158, kFolderRowY - 7, 14));
  const int menu_x = 275, menu_y = kFolderRowY + 17;
  auto entry_text_y = [&](int index) { return menu_y + 5 + index * 34 + 10; };
  EXPECT_FALSE(HasTextAt(menu_x + 38, entry_text_y(5), 14));

  // The menu opens below the row's menu button: new sub-folder, rename,
  // export and import (greyed for a guest), dissolve, delete.
  ASSERT_TRUE(ClickAt(kFolderX, kFolderRowY, 3));
  ASSERT_TRUE(WaitFor([&] { return HasTextAt(menu_x + 38, entry_text_y(5), 14); })) << Log();
  EXPECT_TRUE(WaitToMatch("menu_folder_guest", menu_x + 4, menu_y + 5));
  EXPECT_TRUE(Screenshot("folder_menu"));
  EXPECT_TRUE(HasTextAt(menu_x + 38, entry_text_y(1), 14));
  // The greyed export entry's text is grey, not black.
  EXPECT_FALSE(HasTextAt(menu_x + 38, entry_text_y(2), 14));
  EXPECT_TRUE(HasInkAt(menu_x + 38, entry_text_y(2), 14));

  // Delete: an empty folder goes without a question.
  ASSERT_TRUE(ClickAt(menu_x + 60, menu_y + 5 + 5 * 34 + 17, 1));
  EXPECT_TRUE(WaitFor([&] {
    return Rows("SELECT delete_at <> 0 FROM user_folders WHERE local_folder_id='f1'") ==
           std::vector<std::string>{"1"};
  }));
  EXPECT_TRUE(WaitFor([&] { return !HasTextAt(158, kFolderRowY - 7, 14); }));
  EXPECT_TRUE(Screenshot("folder_deleted"));
}

TEST_F(NoteMenusDesktopTest, CopyToOfTheMoreMenuCopiesTheNoteAndClosesTheLists) {
  ASSERT_TRUE(StartProMode()) << Log();
  auto normal_notes = [&] {
    return Rows("SELECT count(*) FROM user_normal_notes WHERE delete_at=0");
  };
  const std::vector<std::string> before = normal_notes();
  ASSERT_EQ(before.size(), 1u);
  ASSERT_TRUE(ClickAt(kRowX, kNormalRowY, 1));
  // The note's tail shows its buttons while the pointer is on it; "more" is
  // the last, and its menu opens above it, near the screen's right edge.
  const Point more{712, 659};
  ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(more.x - 40), std::to_string(more.y)}));
  ASSERT_TRUE(HoverClick(more.x, more.y));
  const Point copy_entry{758, 556};
  ASSERT_TRUE(WaitFor([&] { return HasTextAt(copy_entry.x - 10, copy_entry.y - 7, 14); })) << Log();
  const std::string note_colour = Pixel(600, 450);
  // "复制到" opens the groups, which have no room on the right: they open on
  // the left, and "个人" its folders further left, beside them, never back
  // over the menu they came from.
  ASSERT_TRUE(
      Xdo({"mousemove", "--sync", std::to_string(copy_entry.x), std::to_string(copy_entry.y)}));
  const Point personal{588, 560};
  ASSERT_TRUE(WaitFor([&] { return HasTextAt(personal.x - 40, personal.y - 7, 14); })) << Log();
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "680", std::to_string(personal.y)}));
  ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(personal.x), std::to_string(personal.y)}));
  const Frame menu = MenuFrame("STRID_NOTE_FORM_AUTO_CLOSE_MENU");
  const Frame groups = MenuFrame("NOTE_MOVE_OR_COPY_CHILD_MENU_COLLECTION_SELECT_CHILD_MENU");
  Frame folders{};
  ASSERT_TRUE(WaitFor([&] {
    folders = MenuFrame("NOTE_MOVE_OR_COPY_CHILD_MENU_FOLDER_SELECTION_MENU");
    return folders.width > 0;
  })) << Log();
  EXPECT_TRUE(Screenshot("more_menu_copy_to"));
  ASSERT_GT(menu.width, 0);
  ASSERT_GT(groups.width, 0);
  EXPECT_EQ(groups.x + groups.width + 2, menu.x) << "the groups open left of the menu";
  EXPECT_EQ(folders.x + folders.width + 2, groups.x) << "the folders open left of the groups";
  EXPECT_FALSE(Overlap(folders, menu)) << "the folders lie over the more menu";
  const Point folder{folders.x + 34, 564};
  ASSERT_TRUE(WaitFor([&] { return HasTextAt(folder.x - 14, folder.y - 7, 14); })) << Log();
  ASSERT_TRUE(
      Xdo({"mousemove", "--sync", std::to_string(folder.x + 40), std::to_string(folder.y)}));
  ASSERT_TRUE(HoverClick(folder.x, folder.y));
  EXPECT_TRUE(WaitFor([&] {
    return normal_notes() == std::vector<std::string>{std::to_string(std::stoi(before[0]) + 1)};
  })) << Log();
  EXPECT_TRUE(WaitToMatch("main_tip_operation_success", 462, 626));
  // The menu and its two lists are gone: the groups' place shows the note again.
  EXPECT_TRUE(WaitFor([&] { return Pixel(personal.x, personal.y) == note_colour; }));
  EXPECT_TRUE(WaitFor([&] { return Pixel(copy_entry.x + 60, copy_entry.y) == note_colour; }));
  EXPECT_TRUE(Screenshot("more_menu_copied"));
}

TEST_F(NoteMenusDesktopTest, TheGuestsGreyedTeamEntriesDrawTheirIconsAsGreyAsTheirText) {
  ASSERT_TRUE(StartProMode()) << Log();
  // The collection column's "+" opens create and join, both greyed for a
  // guest: 34-pixel entries below 4 of padding, each a 16-pixel icon 10 in
  // from the entry's edge and its text 8 right of it.
  ASSERT_TRUE(HoverClick(251, 24));
  Frame menu{};
  ASSERT_TRUE(WaitFor([&] {
    menu = MenuFrame("STRID_NOTE_FORM_AUTO_CLOSE_MENU");
    return menu.width > 0 && HasInkAt(menu.x + 38, menu.y + 4 + 10, 14);
  })) << Log();
  EXPECT_TRUE(Screenshot("create_or_join_team_menu_guest"));
  EXPECT_TRUE(WaitToMatch("menu_team_entries_greyed", menu.x + 4, menu.y + 4));
  for (int entry = 0; entry < 2; ++entry) {
    const int top = menu.y + 4 + entry * 34;
    const int text = DarkestAt(menu.x + 38, top + 8, 60, 18);
    const int icon = DarkestAt(menu.x + 14, top + 9, 16, 16);
    // Greyed, not black; the icon's strokes as grey as the text beside it,
    // not a shade the menu's white swallows.
    EXPECT_GT(text, 110) << "entry " << entry;
    EXPECT_LE(icon, text + 32) << "entry " << entry << ": icon " << icon << ", text " << text;
  }
}

}  // namespace
}  // namespace zettrapad
