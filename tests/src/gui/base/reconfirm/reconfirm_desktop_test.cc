// The program in main-window mode on a private X display with a fresh data
// folder: the tail bar's delete button asks in a top-most question whose
// text and buttons show where they should; Escape keeps the note, Enter
// deletes it, and it stays deleted after a restart. In note-window mode a
// note window asked to close by the window system stays and tells so, once.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "tests/src/gui/program_desktop_fixture.h"
#ifdef ZP_HAVE_X11_CLIENT
#include "tests/src/gui/base/reconfirm/x_delete_window.h"
#endif

namespace zettrapad {
namespace {

class ReconfirmDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    if (!IsSkipped() && !testsupport::HaveTool("import")) GTEST_SKIP() << "import is not available";
  }

  // With the main window (1,000 x 680) at (0, 0).
  static constexpr Point kModuleNormal{60, 126};
  static constexpr Point kCreateNote{454, 24};
  static constexpr Point kDeleteButton{682, 660};
  static constexpr Point kHideButton{652, 660};
  // The hide question (380 x 220): its never-show box and its confirm button.
  static constexpr Point kNeverShowBox{386, 343};
  static constexpr Point kHideConfirm{600, 412};
  static constexpr Point kHelpButton{538, 462};
  // The question (380 x 190) centred over the main window: its buttons sit
  // at the bottom right, its text beside the icon at the top.
  static constexpr Point kConfirmButton{588, 398};
  static constexpr Point kCancelButton{488, 398};
  static constexpr int kTextLeft = 378, kTextTop = 300, kTextBottom = 330;

  std::vector<std::string> LiveNoteIds() {
    return Rows("SELECT local_note_id FROM user_normal_notes WHERE delete_at=0 ORDER BY create_at");
  }
  // Presses the tail's delete button until the question shows: the button is
  // there once the panel shows the note, which a loaded program does some
  // time after the row is stored, and leaves its text (a new note takes the
  // caret, and its editing toolbar stands in the tail's place): Esc first.
  bool AskToDelete(size_t windows) {
    return PressUntil(kDeleteButton, [&] { return ShownWindowCount() > windows; });
  }
  bool PressUntil(Point button, const std::function<bool()>& done) {
    int polls = 0;
    return WaitFor([&] {
      if (done()) return true;
      if (polls++ % 20 == 0 && Xdo({"key", "Escape"}) && !done()) ClickAt(button);
      return false;
    });
  }
  std::string Visibility(const std::string& id) {
    const auto rows =
        Rows("SELECT visibility FROM user_normal_notes WHERE local_note_id='" + id + "'");
    return rows.empty() ? std::string() : rows.front();
  }
  // Starts in main-window mode with the normal notes shown.
  void StartWithNormalNotes() {
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
    StartMainWindowAtCorner(kModuleNormal.x, kModuleNormal.y);
    const std::string before_module = Pixel(kModuleNormal.x, kModuleNormal.y);
    ASSERT_TRUE(ClickAt(kModuleNormal));
    ASSERT_TRUE(WaitFor([&] { return Pixel(kModuleNormal.x, kModuleNormal.y) != before_module; }));
  }
  // A new note made with the list's create button; its id, or empty.
  std::string CreateNote() {
    const size_t count = LiveNoteIds().size();
    if (!ClickAt(kCreateNote) || !WaitFor([&] { return LiveNoteIds().size() == count + 1; })) {
      return std::string();
    }
    return LiveNoteIds().back();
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
  StartWithNormalNotes();
  const std::vector<std::string> before = LiveNoteIds();
  const std::string id = CreateNote();
  ASSERT_FALSE(id.empty()) << Log();

  const size_t windows = ShownWindowCount();
  ASSERT_TRUE(AskToDelete(windows)) << Log();
  EXPECT_TRUE(WaitFor([&] { return QuestionDrawn(); }))
      << Pixel(kConfirmButton.x, kConfirmButton.y);
  EXPECT_TRUE(WaitToMatch("delete_note_question", 310, 246));
  Screenshot("reconfirm_delete_question");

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

TEST_F(ReconfirmDesktopTest, HidingWithTheBoxTickedAsksNoMore) {
  StartWithNormalNotes();
  const std::string first = CreateNote();
  ASSERT_FALSE(first.empty()) << Log();
  const std::string shown = Visibility(first);
  const size_t windows = ShownWindowCount();
  ASSERT_TRUE(PressUntil(kHideButton, [&] { return ShownWindowCount() > windows; })) << Log();
  ASSERT_TRUE(ClickAt(kNeverShowBox));
  EXPECT_TRUE(WaitToMatch("hide_question_never_ticked", 310, 236));
  Screenshot("reconfirm_hide_question");
  ASSERT_TRUE(ClickAt(kHideConfirm));
  ASSERT_TRUE(WaitFor([&] { return Visibility(first) != shown; })) << Log();
  EXPECT_EQ(Rows("SELECT never_show FROM reconfirm_ignore WHERE type='hide_note'"),
            std::vector<std::string>({"on"}));
  ASSERT_TRUE(WaitFor([&] { return ShownWindowCount() == windows; }));

  // The next hide runs without a question.
  const std::string second = CreateNote();
  ASSERT_FALSE(second.empty()) << Log();
  bool asked = false;
  ASSERT_TRUE(PressUntil(kHideButton, [&] {
    asked = asked || ShownWindowCount() > windows;
    return Visibility(second) != shown;
  })) << Log();
  EXPECT_FALSE(asked);
}

#ifdef ZP_HAVE_X11_CLIENT
TEST_F(ReconfirmDesktopTest, AnOutsideCloseOfANoteWindowIsRefusedWithOneNotice) {
  // A browser stand-in, the desktop's handler of https addresses, writes
  // down the address it was given.
  const std::string opened = root_ + "/opened.txt";
  const std::string browser = root_ + "/browser.sh";
  ASSERT_TRUE(nbase::WriteFileAtomically(browser, "#!/bin/sh\necho \"$1\" >> " + opened + "\n"));
  std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
  std::filesystem::create_directories(root_ + "/data/applications");
  std::filesystem::create_directories(root_ + "/config");
  ASSERT_TRUE(nbase::WriteFileAtomically(root_ + "/data/applications/zp-test-browser.desktop",
                                         "[Desktop Entry]\nType=Application\nName=Browser\nExec=" +
                                             browser + " %u\nMimeType=x-scheme-handler/https;\n"));
  ASSERT_TRUE(nbase::WriteFileAtomically(
      root_ + "/config/mimeapps.list",
      "[Default Applications]\nx-scheme-handler/https=zp-test-browser.desktop\n"));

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
  // Titled after its caption.
  const std::vector<std::string> notice = {"--name", "^提示$"};
  ASSERT_TRUE(WaitFor([&] { return Visible(notice); }));
  EXPECT_TRUE(WaitFor([&] { return Screenshot("reconfirm_note_form_killed"); }));
  // "btn_go" (the notice, 400 x 230, is centred on the screen) opens the help
  // index and leaves the notice open.
  ASSERT_TRUE(ClickAt(kHelpButton));
  EXPECT_TRUE(WaitFor([&] {
    return ReadText(opened).find("/userHelpAll.html") != std::string::npos;
  })) << ReadText(opened)
      << Log();
  EXPECT_TRUE(Visible(notice));

  // A second outside close brings the same notice up. Closing that notice
  // afterwards (its message comes after the second close) leaves no other.
  ASSERT_TRUE(test::SendWmDeleteWindow(server_.display(), window));
  const std::string notice_id =
      ToolOutput("xdotool search --onlyvisible --name '^提示$' | head -1");
  ASSERT_FALSE(notice_id.empty());
  ASSERT_TRUE(test::SendWmDeleteWindow(server_.display(), std::stoul(notice_id)));
  EXPECT_TRUE(WaitFor([&] { return ShownWindowCount() == windows; })) << Log();
  EXPECT_TRUE(Visible(note_window));
}
#endif

}  // namespace
}  // namespace zettrapad
