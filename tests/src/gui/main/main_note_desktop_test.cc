// The program in main-window mode on a private X display with a fresh data
// folder: a normal note made from the note list is typed into, found by the
// header search and closed with Esc while typing, or deleted after the
// question; what was stored and what was deleted stay so after a restart;
// what was typed while the disk refused writes is there after space came
// back and a quit.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

class MainNoteDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    for (const char* tool : {"import", "xclip"}) {
      if (!IsSkipped() && !testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " is not available";
    }
  }

  const std::vector<std::string> main_window_ = {"--name", "^ZettraPad$"};

  // The program started, its main window shown at the screen's corner so the
  // points below hold.
  void StartAtCorner() { StartMainWindowAtCorner(kModuleNormal.x, kModuleNormal.y); }
  // The "普通" module, which lists the normal notes only.
  void ShowNormalNotes() {
    const std::string before = Pixel(kModuleNormal.x, kModuleNormal.y);
    ASSERT_TRUE(ClickAt(kModuleNormal.x, kModuleNormal.y));
    ASSERT_TRUE(WaitFor([&] { return Pixel(kModuleNormal.x, kModuleNormal.y) != before; }));
  }
  std::vector<std::string> LiveNoteIds() {
    return Rows("SELECT local_note_id FROM user_normal_notes WHERE delete_at=0 ORDER BY create_at");
  }
  std::string BodyOf(const std::string& id) {
    const auto rows = Rows("SELECT body FROM user_normal_notes WHERE local_note_id='" + id + "'");
    return rows.empty() ? std::string() : rows.front();
  }
  static bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }

  // Starts the program in "pro" mode, shows the normal notes and makes one
  // with the list's create button; its id, or empty.
  std::string StartAndCreateNote() {
    std::filesystem::create_directories(data_root_ + "data");
    EXPECT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
    StartAtCorner();
    ShowNormalNotes();
    before_ = LiveNoteIds();
    EXPECT_FALSE(before_.empty()) << "the tutorial note";
    if (!ClickAt(kCreateNote.x, kCreateNote.y) ||
        !WaitFor([&] { return LiveNoteIds().size() == before_.size() + 1; })) {
      return std::string();
    }
    return LiveNoteIds().back();
  }
  void Restart() {
    StopProgram(started_.front());
    StartAtCorner();
    ShowNormalNotes();
  }

  std::vector<std::string> before_;

  // Points with the main window at (0, 0): the function column is 120 pixels
  // wide, the collection column 180, the note list 180; the note panel fills
  // the rest of the 1,000 pixels.
  static constexpr Point kModuleNormal{60, 126};
  static constexpr Point kModuleTodo{60, 166};
  static constexpr Point kFirstNoteRow{390, 68};
  // The first row's kind icon, and where the shown note's creation time begins.
  static constexpr Point kFirstRowIcon{301, 60};
  static constexpr Point kCreateDate{494, 82};
  static constexpr Point kCreateNote{454, 24};
  static constexpr Point kSecondNoteRow{390, 108};
  static constexpr Point kEditor{700, 200};
  static constexpr Point kSearchButton{850, 20};
  static constexpr Point kFirstHit{900, 57};
  static constexpr Point kDeleteButton{682, 660};
  // The removal question is centred over the window (1,000 x 680).
  static constexpr Point kConfirmDelete{500 + 122, 340 + 57};
};

// The first run's normal note without a creation time and with a theme no
// table knows, shown after the to-do list in the same rows: its row shows the
// normal note's icon, as with its own theme (the default one), and its panel
// no date.
TEST_F(MainNoteDesktopTest, ANoteWithoutItsThemeOrCreationTimeShowsItsOwnLook) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  // Whether an area holds anything but its first pixel's colour.
  const auto marked = [](const std::vector<Rgb>& area) {
    return std::any_of(area.begin(), area.end(),
                       [&](const Rgb& p) { return !p.Near(area.front(), 24); });
  };
  const auto same = [](const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const Rgb& x, const Rgb& y) { return x.Near(y, 24); });
  };
  const auto date = [&] { return Area(kCreateDate.x, kCreateDate.y, 12, 14); };
  const auto icon = [&] { return Area(kFirstRowIcon.x, kFirstRowIcon.y, 14, 16); };
  StartAtCorner();
  ShowNormalNotes();
  ASSERT_TRUE(ClickAt(kFirstNoteRow.x, kFirstNoteRow.y));
  ASSERT_TRUE(WaitFor([&] { return marked(date()); })) << "the creation time";
  const std::vector<Rgb> normal_icon = icon();
  ASSERT_TRUE(marked(normal_icon));
  Screenshot("main_note_own_look_before");
  StopProgram(started_.front());
  started_.clear();
  ASSERT_TRUE(
      Exec("UPDATE user_normal_notes SET theme='nonsense', custom_theme='off', create_at=0"));
  StartAtCorner();
  // The to-do list's rows first: the normal list's row is one of them again.
  const std::string before = Pixel(kModuleTodo.x, kModuleTodo.y);
  ASSERT_TRUE(ClickAt(kModuleTodo.x, kModuleTodo.y));
  ASSERT_TRUE(WaitFor([&] { return Pixel(kModuleTodo.x, kModuleTodo.y) != before; }));
  ASSERT_TRUE(WaitFor([&] { return !same(icon(), normal_icon) && marked(icon()); }))
      << "the to-do list's first row";
  ShowNormalNotes();
  ASSERT_TRUE(ClickAt(kFirstNoteRow.x, kFirstNoteRow.y));
  EXPECT_TRUE(WaitFor([&] { return same(icon(), normal_icon); })) << Log();
  // The note's text is drawn, its date not.
  EXPECT_TRUE(WaitFor([&] { return marked(Area(kEditor.x - 200, kEditor.y - 90, 200, 20)); }));
  EXPECT_FALSE(marked(date()));
  Screenshot("main_note_own_look_after");
}

TEST_F(MainNoteDesktopTest, TypedTextIsFoundAndKeptAcrossARestart) {
  const std::string id = StartAndCreateNote();
  ASSERT_FALSE(id.empty()) << Log();
  EXPECT_TRUE(Screenshot("main_note_created"));

  // Latin letters typed, Chinese ones pasted: xdotool types characters off
  // the keyboard's map by remapping a spare key for a moment, which a loaded
  // program reads too late. xclip keeps the text until the display ends.
  ASSERT_TRUE(ClickAt(kEditor.x, kEditor.y));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "Hello Zettra "}));
  ASSERT_TRUE(testsupport::RunTool(
      {"sh", "-c",
       "printf '你好' | DISPLAY=" + server_.display() + " xclip -selection clipboard"}));
  ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
  // The pasted text comes from xclip some time after the key; once the
  // editor holds it, its journal row does. Only then may the focus move on.
  EXPECT_TRUE(WaitFor([&] {
    return !Rows(
                "SELECT type FROM misc_string WHERE type LIKE 'note_edit_journal:%' AND "
                "value LIKE '%你好%'")
                .empty();
  }));
  // Opening the search takes the focus from the editor, which stores it.
  const std::string note_look = Pixel(kFirstHit.x, kFirstHit.y);
  const std::string editor_look = Pixel(kEditor.x, kEditor.y);
  ASSERT_TRUE(ClickAt(kSearchButton.x, kSearchButton.y));
  EXPECT_TRUE(WaitFor([&] { return Has(BodyOf(id), "Hello Zettra "); })) << BodyOf(id);
  EXPECT_TRUE(Has(BodyOf(id), "Hello Zettra 你好")) << BodyOf(id);
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "Zettra"}));
  EXPECT_TRUE(WaitFor([&] { return Pixel(kFirstHit.x, kFirstHit.y) != note_look; }))
      << "no hit listed over the note";
  EXPECT_TRUE(WaitToMatch("main_search_hit_typed_note", 488, 46));
  Screenshot("main_note_search");

  // Back in the editor (the search closes), more text, then Esc leaves the
  // editor, which saves, and the window stays. Typing waits for the search's
  // hit list to go, so the keys reach the editor.
  // The list shows the hits of each prefix typed until the whole word's
  // come; a press on the editor while a longer, earlier list covers it would
  // open one of those hits instead.
  ASSERT_TRUE(WaitFor([&] { return Pixel(kEditor.x, kEditor.y) == editor_look; }))
      << "the hit list still covers the editor";
  ASSERT_TRUE(ClickAt(kEditor.x, kEditor.y));
  if (!WaitFor([&] { return Pixel(kFirstHit.x, kFirstHit.y) == note_look; })) {
    Screenshot("main_note_search_not_closed");
    FAIL() << "the search did not close: " << Pixel(kFirstHit.x, kFirstHit.y) << " where the note"
           << " showed " << note_look;
  }
  // The click that closes the hit list may land before the editor takes
  // clicks again; once the list is gone, one more puts the caret there.
  ASSERT_TRUE(ClickAt(kEditor.x, kEditor.y));
  ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", " kept"}));
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  if (!WaitFor([&] { return Has(BodyOf(id), " kept"); })) {
    Screenshot("main_note_typing_lost");
    ADD_FAILURE() << BodyOf(id);
  }
  EXPECT_TRUE(Visible(main_window_));

  Restart();
  ASSERT_TRUE(ClickAt(kSecondNoteRow.x, kSecondNoteRow.y));
  EXPECT_TRUE(WaitToMatch("main_note_body_kept", 488, 106));
  Screenshot("main_note_restored");
  EXPECT_TRUE(Has(BodyOf(id), "Hello Zettra ") && Has(BodyOf(id), " kept")) << BodyOf(id);
}

// The disk refuses the note's save and its journal row (triggers that fail
// every write, as a full disk does) while the user types and moves on to
// another note; space comes back, the program quits, and the next start
// shows the typing in its note.
TEST_F(MainNoteDesktopTest, TextTypedOnAFullDiskIsInTheNoteAfterSpaceReturnsAndAQuit) {
  const std::string id = StartAndCreateNote();
  ASSERT_FALSE(id.empty()) << Log();
  ASSERT_TRUE(
      Exec("CREATE TRIGGER full_notes BEFORE UPDATE ON user_normal_notes"
           " BEGIN SELECT RAISE(ABORT, 'full'); END;"
           "CREATE TRIGGER full_misc BEFORE INSERT ON misc_string"
           " BEGIN SELECT RAISE(ABORT, 'full'); END;"));
  ASSERT_TRUE(ClickAt(kEditor.x, kEditor.y));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "Typed on a full disk"}));
  ASSERT_TRUE(WaitFor([&] { return Log().find("便签编辑日志写入失败") != std::string::npos; }))
      << Log();
  // Esc leaves the editor, whose save writes the journal first: both fail,
  // and the text is held.
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(Log(), "便签编辑日志写入失败") >= 2; }))
      << Log();
  EXPECT_FALSE(Has(BodyOf(id), "Typed on a full disk"));
  ASSERT_TRUE(Exec("DROP TRIGGER full_notes; DROP TRIGGER full_misc;"));
  Restart();
  // Shown (the list's second row after the tutorial note), the note puts
  // the typing back and saves it.
  ASSERT_TRUE(ClickAt(kSecondNoteRow.x, kSecondNoteRow.y));
  EXPECT_TRUE(WaitFor([&] { return Has(BodyOf(id), "Typed on a full disk"); }))
      << BodyOf(id) << Log();
  Screenshot("main_note_full_disk_kept");
}

TEST_F(MainNoteDesktopTest, ANoteDeletedAfterTheQuestionStaysGoneAfterARestart) {
  ASSERT_FALSE(StartAndCreateNote().empty()) << Log();
  // The tail's delete button asks first, in a window of its own; its confirm
  // button deletes. The button is there once the panel shows the new note,
  // which a loaded program does some time after the row is stored, and the
  // note has left its text (a new note takes the caret; its editing toolbar
  // stands in the tail's place): Esc, and the button, again while no
  // question shows.
  const size_t windows = ShownWindowCount();
  int polls = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (ShownWindowCount() > windows) return true;
    if (polls++ % 20 == 0 && Xdo({"key", "Escape"}) && ShownWindowCount() == windows) {
      ClickAt(kDeleteButton.x, kDeleteButton.y);
    }
    return false;
  })) << Log();
  EXPECT_TRUE(WaitToMatch("delete_note_question", 310, 246));
  Screenshot("main_note_delete_question");
  ASSERT_TRUE(ClickAt(kConfirmDelete.x, kConfirmDelete.y));
  ASSERT_TRUE(WaitFor([&] { return LiveNoteIds() == before_; })) << Log();

  Restart();
  EXPECT_EQ(LiveNoteIds(), before_);
  EXPECT_TRUE(WaitToMatch("main_list_only_tutorial_note", 300, 48));
  Screenshot("main_note_deleted");
}

}  // namespace
}  // namespace zettrapad
