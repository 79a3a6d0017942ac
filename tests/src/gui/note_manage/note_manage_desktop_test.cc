// The program in main-window mode on a private X display with a fresh data
// folder: notes hidden with the note panel's tail bar are listed in the note
// manager the function column opens, its to-do filter lists only the to-do
// note, and a double click brings that note back to the main list, also
// after a restart. Notices stored before the start show in the notice centre
// the user menu opens; marking all read takes their red dots away for good.
#include <filesystem>
#include <map>
#include <string>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

class NoteManageDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    if (!IsSkipped() && !testsupport::HaveTool("import")) GTEST_SKIP() << "import is not available";
  }

  // With the main window (1,000 x 680) at (0, 0): the function column's
  // modules and tools, the list's create button and the tail's hide button.
  static constexpr Point kModuleNormal{60, 126};
  static constexpr Point kModuleTodo{60, 166};
  static constexpr Point kNoteManage{60, 419};
  static constexpr Point kCreateNote{454, 24};
  static constexpr Point kHideButton{652, 660};
  // The hide question: its never-show box and its confirm button.
  static constexpr Point kNeverShowBox{386, 343};
  static constexpr Point kHideConfirm{600, 412};
  // In the note manager (820 x 560), from its corner: the to-do filter, the
  // rows of the list and its empty state, its close button.
  static constexpr Point kTodoFilter{486, 105};
  static constexpr Point kManagerClose{798, 24};
  static constexpr int kListLeft = 240, kRowTop = 129, kRowHeight = 40;
  // The main list's row below the to-do module's lists and its two notes,
  // where the new to-do note shows once it is shown again.
  static constexpr Point kTodoRow{320, 290};

  void StartInProMode() {
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
    StartMainWindowAtCorner(kModuleNormal.x, kModuleNormal.y);
  }
  bool ShowModule(Point module) {
    const std::string before = Pixel(module.x, module.y);
    return ClickAt(module) && WaitFor([&] { return Pixel(module.x, module.y) != before; });
  }
  int HiddenCount() {
    int count = 0;
    for (const char* table :
         {"user_normal_notes", "user_todo_notes", "user_remind_notes", "user_timeaxis_notes"}) {
      count += static_cast<int>(Rows(std::string("SELECT local_note_id FROM ") + table +
                                     " WHERE delete_at=0 AND visibility='off'")
                                    .size());
    }
    return count;
  }
  int Notes(const std::string& table) {
    return static_cast<int>(
        Rows("SELECT local_note_id FROM " + table + " WHERE delete_at=0").size());
  }
  // A note made with the list's create button, then hidden with the tail's button (the first hide
  // ticks the question's never-show box, so later ones ask no more).
  bool CreateAndHide(const std::string& table, bool first) {
    const int count = Notes(table);
    if (!ClickAt(kCreateNote) || !WaitFor([&] { return Notes(table) == count + 1; })) return false;
    const std::string id =
        Rows("SELECT local_note_id FROM " + table + " WHERE delete_at=0 ORDER BY create_at").back();
    const size_t windows = ShownWindowCount();
    int polls = 0;
    const auto hidden = [&] {
      return Rows("SELECT visibility FROM " + table + " WHERE local_note_id='" + id + "'") ==
             std::vector<std::string>{"off"};
    };
    // The new note takes the caret, and its editing toolbar stands in the
    // tail's place: Esc leaves its text before the tail's button is pressed.
    if (!WaitFor([&] {
          if (hidden() || ShownWindowCount() > windows) return true;
          if (polls++ % 20 == 0 && Xdo({"key", "Escape"}) && ShownWindowCount() == windows) {
            ClickAt(kHideButton);
          }
          return false;
        })) {
      return false;
    }
    if (first && (!ClickAt(kNeverShowBox) || !ClickAt(kHideConfirm))) return false;
    return WaitFor(hidden);
  }
  // The function column's button opens the manager (or brings it forward);
  // its frame once it shows.
  bool OpenManager(Frame* out) {
    if (!ClickAt(kNoteManage)) return false;
    return WaitFor([&] {
      for (const std::string& id : ShownWindows()) {
        const Frame f = FrameOf(id);
        if (f.width == 820 && f.height == 560) {
          *out = f;
          return true;
        }
      }
      return false;
    });
  }
  // The dark pixels (text strokes) of an area of the screen.
  size_t Dark(int x, int y, int width, int height) {
    size_t dark = 0;
    for (const Rgb& p : Area(x, y, width, height)) dark += p.r < 120 && p.g < 120 && p.b < 120;
    return dark;
  }
  // How many rows of the manager's list show a title, counted from the top.
  int RowsShown(const Frame& f) {
    int rows = 0;
    while (rows < 8 &&
           Dark(f.x + kListLeft, f.y + kRowTop + rows * kRowHeight + 8, 300, 24) >= 15) {
      ++rows;
    }
    return rows;
  }
  // The notices' read flags, newest first.
  std::string ReadFlags() {
    std::string flags;
    for (const std::string& r : Rows("SELECT read FROM notices_v1 ORDER BY create_at DESC")) {
      flags += (flags.empty() ? "" : ",") + r;
    }
    return flags;
  }
  // The rows of the notice list that show their red dot.
  int RedDots(const Frame& f) {
    int dots = 0;
    for (int i = 0; i < 4; ++i) {
      int red = 0;
      for (const Rgb& p : Area(f.x + kDotX, f.y + kFirstDotY + i * 44, 12, 12)) {
        red += p.r > 200 && p.g < 140 && p.b < 140;
      }
      dots += red >= 6;
    }
    return dots;
  }
  // The user button, the user menu's notice entry, and in the notice
  // centre (760 x 540) from its corner: the red dot of the first row, the
  // unread counter and the mark-all button.
  static constexpr Point kUserButton{60, 35};
  static constexpr Point kNoticeEntry{100, 200};
  static constexpr int kDotX = 14, kFirstDotY = 105;
  static constexpr Point kCounter{71, 62};
  static constexpr Point kMarkAll{130, 512};
  static constexpr Rgb kRed{245, 63, 63};
};

TEST_F(NoteManageDesktopTest, HiddenNotesAreListedFilteredAndBroughtBack) {
  StartInProMode();
  // A fresh data folder holds one hidden note already, a tutorial reminder.
  ASSERT_EQ(HiddenCount(), 1) << Log();
  ASSERT_TRUE(ShowModule(kModuleNormal)) << Log();
  ASSERT_TRUE(CreateAndHide("user_normal_notes", true)) << Log();
  ASSERT_TRUE(ShowModule(kModuleTodo)) << Log();
  ASSERT_TRUE(CreateAndHide("user_todo_notes", false)) << Log();
  ASSERT_EQ(HiddenCount(), 3);

  Frame f;
  ASSERT_TRUE(OpenManager(&f)) << Log();
  EXPECT_TRUE(WaitFor([&] { return RowsShown(f) == 3; })) << RowsShown(f);
  Screenshot("note_manager_hidden");

  // The to-do filter: the to-do note alone.
  ASSERT_TRUE(ClickAt(f.x + kTodoFilter.x, f.y + kTodoFilter.y));
  EXPECT_TRUE(WaitFor([&] { return RowsShown(f) == 1; })) << RowsShown(f);
  Screenshot("note_manager_todo_filter");

  // A double click shows it again: the main window comes forward, below the
  // top-most manager, with the note in its list, and the manager lists it
  // no more.
  ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(f.x + kListLeft + 100),
                   std::to_string(f.y + kRowTop + kRowHeight / 2), "click", "--repeat", "2",
                   "--delay", "80", "1"}));
  ASSERT_TRUE(WaitFor([&] { return HiddenCount() == 2; })) << Log();
  ASSERT_TRUE(HoverClick(f.x + kManagerClose.x, f.y + kManagerClose.y));
  EXPECT_TRUE(WaitFor([&] { return Dark(kTodoRow.x, kTodoRow.y, 150, 22) > 15; }));
  Screenshot("note_manager_brought_back");
  ASSERT_TRUE(OpenManager(&f)) << Log();
  EXPECT_TRUE(WaitFor([&] { return RowsShown(f) == 2; })) << RowsShown(f);

  StopProgram(started_.front());
  StartMainWindowAtCorner(kModuleNormal.x, kModuleNormal.y);
  EXPECT_EQ(HiddenCount(), 2);
  ASSERT_TRUE(ShowModule(kModuleTodo)) << Log();
  EXPECT_TRUE(WaitFor([&] { return Dark(kTodoRow.x, kTodoRow.y, 150, 22) > 15; }))
      << "the note is in the main list after a restart";
  ASSERT_TRUE(OpenManager(&f)) << Log();
  EXPECT_TRUE(WaitFor([&] { return RowsShown(f) == 2; })) << RowsShown(f);
  Screenshot("note_manager_after_restart");
}

TEST_F(NoteManageDesktopTest, StoredNoticesShowInTheNoticeCentreAndStayRead) {
  StartInProMode();
  StopProgram(started_.front());
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenGuestDatabase(&db));
    const std::string remind =
        R"('{"data_version":"101","note_type":"todo_note","is_team_note":false,)"
        R"("user_local_item_id":"i1","team_id":"","team_remote_item_id":"",)"
        R"("item_js_content":"","privacy":"on"}')";
    ASSERT_TRUE(Insert(db, "notices_v1",
                       {{"id", "NULL"},
                        {"data_version", "'101'"},
                        {"notice_type", "'local_remind'"},
                        {"notice_briefs", "'待办-私密提醒'"},
                        {"object_details", remind},
                        {"read", "'off'"},
                        {"create_at", "1700000000"}}));
    ASSERT_TRUE(Insert(db, "notices_v1",
                       {{"id", "NULL"},
                        {"data_version", "'101'"},
                        {"notice_type", "'team_deleted'"},
                        {"notice_briefs", "'团队解散通知'"},
                        {"object_details", R"('{"data_version":"101","content":"团队已解散"}')"},
                        {"read", "'off'"},
                        {"create_at", "1700000100"}}));
  }
  StartMainWindowAtCorner(kModuleNormal.x, kModuleNormal.y);

  // The user menu's notice entry opens the unread tab: the newest notice
  // shown and read, the older one still with its red dot.
  ASSERT_TRUE(ClickAt(kUserButton));
  ASSERT_TRUE(WaitFor([&] { return ShownWindowCount() > 1; })) << Log();
  Screenshot("notice_user_menu");
  ASSERT_TRUE(ClickAt(kNoticeEntry));
  Frame f;
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& id : ShownWindows()) {
      f = FrameOf(id);
      if (f.width == 760 && f.height == 540) return true;
    }
    return false;
  })) << Log();
  EXPECT_TRUE(WaitFor([&] { return ReadFlags() == "on,off"; })) << ReadFlags();
  EXPECT_TRUE(WaitFor([&] { return RedDots(f) == 1; })) << RedDots(f);
  EXPECT_TRUE(WaitToShow(kRed, f.x + kCounter.x, f.y + kCounter.y, 4, 4)) << "one unread left";
  Screenshot("notice_centre_opened");

  // Mark all: the red dots go.
  ASSERT_TRUE(ClickAt(f.x + kMarkAll.x, f.y + kMarkAll.y));
  EXPECT_TRUE(WaitFor([&] { return ReadFlags() == "on,on"; })) << ReadFlags();
  EXPECT_TRUE(WaitFor([&] { return RedDots(f) == 0; })) << RedDots(f);
  Screenshot("notice_centre_all_read");

  StopProgram(started_.front());
  StartMainWindowAtCorner(kModuleNormal.x, kModuleNormal.y);
  EXPECT_EQ(ReadFlags(), "on,on");
}

}  // namespace
}  // namespace zettrapad
