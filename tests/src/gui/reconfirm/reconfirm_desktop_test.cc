// The program in main-window mode on a private X display with a fresh data
// folder: the tail bar's delete button asks in a top-most question whose
// text and buttons show where they should; Escape keeps the note, Enter
// deletes it, and it stays deleted after a restart. In note-window mode a
// note window asked to close by the window system stays and tells so, once.
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/src/gui/program_desktop_fixture.h"
#ifdef ZP_HAVE_X11_CLIENT
#include "tests/src/gui/reconfirm/x_delete_window.h"
#endif

namespace zettrapad {
namespace {

class ReconfirmDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    if (!IsSkipped() && !testsupport::HaveTool("import")) GTEST_SKIP() << "import is not available";
  }

  struct Point {
    int x;
    int y;
  };
  // With the main window (1,000 x 680) at (0, 0).
  static constexpr Point kModuleNormal{60, 126};
  static constexpr Point kCreateNote{454, 24};
  static constexpr Point kDeleteButton{682, 660};
  // The question (380 x 190) centred over the main window: its buttons sit
  // at the bottom right, its text beside the icon at the top.
  static constexpr Point kConfirmButton{588, 398};
  static constexpr Point kCancelButton{488, 398};
  static constexpr int kTextLeft = 378, kTextTop = 300, kTextBottom = 330;

  bool ClickAt(Point p) {
    return Xdo({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y), "click", "1"});
  }
  std::vector<std::string> LiveNoteIds() {
    return Rows("SELECT local_note_id FROM user_normal_notes WHERE delete_at=0 ORDER BY create_at");
  }
  // Presses the tail's delete button until the question shows: the button is
  // there once the panel shows the note, which a loaded program does some
  // time after the row is stored.
  bool AskToDelete(size_t windows) {
    int polls = 0;
    return WaitFor([&] {
      if (ShownWindowCount() > windows) return true;
      if (polls++ % 20 == 0) ClickAt(kDeleteButton);
      return false;
    });
  }
  // The question as drawn: the blue confirm button, the white cancel button
  // and dark text in its tips row.
  bool QuestionDrawn() {
    if (Pixel(kConfirmButton.x, kConfirmButton.y) != "59,124,255") return false;
    if (Pixel(kCancelButton.x, kCancelButton.y) != "255,255,255") return false;
    for (int x = kTextLeft; x < kTextLeft + 120; x += 2) {
      for (const std::string& pixel : Column(x, kTextTop, kTextBottom - kTextTop)) {
        int r = 255, g = 255, b = 255;
        if (std::sscanf(pixel.c_str(), "%d,%d,%d", &r, &g, &b) == 3 && r < 120 && g < 120 &&
            b < 120) {
          return true;
        }
      }
    }
    return false;
  }
};

TEST_F(ReconfirmDesktopTest, DeletingANoteAsksEscapeKeepsItEnterDeletesIt) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  StartMainWindowAtCorner(kModuleNormal.x, kModuleNormal.y);
  const std::string before_module = Pixel(kModuleNormal.x, kModuleNormal.y);
  ASSERT_TRUE(ClickAt(kModuleNormal));
  ASSERT_TRUE(WaitFor([&] { return Pixel(kModuleNormal.x, kModuleNormal.y) != before_module; }));
  const std::vector<std::string> before = LiveNoteIds();
  ASSERT_TRUE(ClickAt(kCreateNote));
  ASSERT_TRUE(WaitFor([&] { return LiveNoteIds().size() == before.size() + 1; })) << Log();
  const std::string id = LiveNoteIds().back();

  const size_t windows = ShownWindowCount();
  ASSERT_TRUE(AskToDelete(windows)) << Log();
  EXPECT_TRUE(WaitFor([&] { return QuestionDrawn(); })) << Pixel(kConfirmButton.x, kConfirmButton.y);
  EXPECT_TRUE(WaitFor([&] { return Screenshot("reconfirm_delete_question"); }));

  // Escape: the question goes, the note stays.
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] { return ShownWindowCount() == windows; })) << Log();
  EXPECT_EQ(LiveNoteIds().back(), id);

  // Asked again, Enter confirms: the note goes.
  ASSERT_TRUE(AskToDelete(windows)) << Log();
  EXPECT_TRUE(WaitFor([&] { return QuestionDrawn(); }));
  ASSERT_TRUE(Xdo({"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return LiveNoteIds() == before; })) << Log();
  EXPECT_TRUE(WaitFor([&] { return ShownWindowCount() == windows; }));
  EXPECT_TRUE(WaitFor([&] { return Screenshot("reconfirm_delete_done"); }));

  StopProgram(started_.front());
  StartMainWindowAtCorner(kModuleNormal.x, kModuleNormal.y);
  EXPECT_EQ(LiveNoteIds(), before);
}

#ifdef ZP_HAVE_X11_CLIENT
TEST_F(ReconfirmDesktopTest, AnOutsideCloseOfANoteWindowIsRefusedWithOneNotice) {
  // A fresh data folder starts in note-window mode.
  const std::vector<std::string> note_window = {"--classname", "zettrapad"};
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return Visible(note_window); })) << Log();
  const std::string id = ToolOutput("xdotool search --onlyvisible --classname zettrapad | head -1");
  ASSERT_FALSE(id.empty());
  const unsigned long window = std::stoul(id);
  const size_t windows = ShownWindowCount();

  ASSERT_TRUE(test::SendWmDeleteWindow(server_.display(), window));
  ASSERT_TRUE(WaitFor([&] { return ShownWindowCount() == windows + 1; })) << Log();
  const std::vector<std::string> notice = {"--name", "^zettrapad_window_class_name$"};
  ASSERT_TRUE(WaitFor([&] { return Visible(notice); }));
  EXPECT_TRUE(WaitFor([&] { return Screenshot("reconfirm_note_form_killed"); }));

  // A second outside close brings the same notice up. Closing that notice
  // afterwards (its message comes after the second close) leaves no other.
  ASSERT_TRUE(test::SendWmDeleteWindow(server_.display(), window));
  const std::string notice_id = ToolOutput(
      "xdotool search --onlyvisible --name '^zettrapad_window_class_name$' | head -1");
  ASSERT_FALSE(notice_id.empty());
  ASSERT_TRUE(test::SendWmDeleteWindow(server_.display(), std::stoul(notice_id)));
  EXPECT_TRUE(WaitFor([&] { return ShownWindowCount() == windows; })) << Log();
  EXPECT_TRUE(Visible(note_window));
}
#endif

}  // namespace
}  // namespace zettrapad
