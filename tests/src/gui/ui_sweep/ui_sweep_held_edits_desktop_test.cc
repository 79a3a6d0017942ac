// Typing the disk refused (triggers that fail the note's save and its
// journal row, as a full disk does) and a quit that still cannot write it,
// through the X server: the quit says so and keeps the text in the recovery
// file beside the database, encrypted; space back, the next start asks
// whether to take it, naming the note, and the answer is seen in the note.
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kHeldMain[] = "zettrapad_main_window_id";
constexpr char kNotice[] = "zettrapad_held_edits_notice_window_id";
constexpr char kOffer[] = "zettrapad_edit_recovery_window_id";
constexpr char kTyped[] = "Typed on a full disk";

class UiSweepHeldEditsTest : public UiSweepGuestFixture {
 protected:
  std::string Recovery() const { return GuestDatabasePath() + "-recovery"; }
  std::string BodyOf(const std::string& id) {
    const auto rows = Rows("SELECT body FROM user_normal_notes WHERE local_note_id='" + id + "'");
    return rows.empty() ? std::string() : rows.front();
  }
  bool Has(const std::string& text, const std::string& part) const {
    return text.find(part) != std::string::npos;
  }

  // A new note typed into with every write refused, left with Esc; the
  // program is then ended by the user menu's "退出" or by SIGTERM. The note's
  // id and title.
  void TypeOnAFullDiskAndQuit(bool by_menu, std::string* id, std::string* title) {
    ASSERT_NO_FATAL_FAILURE(StartAsGuest());
    ASSERT_TRUE(ClickNamed(kHeldMain, "ob_note_type_normal"));
    const std::string ids = "SELECT local_note_id FROM user_normal_notes WHERE delete_at=0";
    const size_t notes = Rows(ids).size();
    ASSERT_TRUE(ClickNamed(kHeldMain, "bb_create_note"));
    ASSERT_TRUE(WaitFor([&] { return Rows(ids + " ORDER BY create_at").size() == notes + 1; }));
    *id = Rows(ids + " ORDER BY create_at").back();
    *title = Rows("SELECT title FROM user_normal_notes WHERE local_note_id='" + *id + "'").front();
    Item editor;
    ASSERT_TRUE(WaitFor([&] {
      const Shown main = WaitForWindow(kHeldMain, "re_content");
      const Item* found = main.Named("re_content");
      if (!found || !WaitForDrawn(main)) return false;
      editor = *found;
      return true;
    }));
    ASSERT_NO_FATAL_FAILURE(TypeHeld(editor, kTyped));
    ASSERT_NO_FATAL_FAILURE(Quit(by_menu, *title));
  }

  // |text| typed into |editor| with every write refused, then the editor left.
  void TypeHeld(const Item& editor, const char* text) {
    const int refused = CountOccurrences(Log(), "便签编辑日志写入失败");
    ASSERT_TRUE(
        Exec("CREATE TRIGGER full_notes BEFORE UPDATE ON user_normal_notes"
             " BEGIN SELECT RAISE(ABORT, 'full'); END;"
             "CREATE TRIGGER full_misc BEFORE INSERT ON misc_string"
             " BEGIN SELECT RAISE(ABORT, 'full'); END;"));
    // The first click shows a note for editing, the second puts the caret;
    // below the title, where the editor of a note with a line or none lies.
    const int below_title = std::max(editor.y + editor.h / 2, 300);
    for (int click = 0; click < 2; ++click) {
      ASSERT_TRUE(HoverClick(editor.x + editor.w / 2, below_title));
    }
    ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "40", text}));
    const bool refused_once =
        WaitFor([&] { return CountOccurrences(Log(), "便签编辑日志写入失败") > refused; });
    if (!refused_once) Screenshot("held_edits_typing_refused");
    ASSERT_TRUE(refused_once) << Log();
    // Esc leaves the editor, whose save and journal both fail: the text is held.
    ASSERT_TRUE(Xdo({"key", "Escape"}));
    ASSERT_TRUE(WaitFor([&] {
      return CountOccurrences(Log(), "便签编辑日志写入失败") >= refused + 2;
    })) << Log();
  }

  void Quit(bool by_menu, const std::string& title) {
    const pid_t program = started_.back();
    if (by_menu) {
      ASSERT_TRUE(ClickNamed(kHeldMain, "bb_user"));
      ASSERT_TRUE(ClickNamed("menu:me_setting", "bb_more"));
      ASSERT_TRUE(ClickNamed("menu:me_exit", "me_exit"));
      // The quit waits for the user to read what happened.
      const Shown notice = WaitForWindow(kNotice, "label_tips");
      const Item* tips = notice.Named("label_tips");
      ASSERT_TRUE(tips) << Log();
      EXPECT_TRUE(Has(tips->text, "《" + title + "》")) << tips->text;
      EXPECT_TRUE(Has(tips->text, "下次启动时可以恢复")) << tips->text;
      Screenshot("held_edits_quit_notice");
      ASSERT_TRUE(ClickNamed(kNotice, "btn_confirm"));
    } else {
      kill(program, SIGTERM);
    }
    EXPECT_EQ(WaitForExit(program), 0) << Log();
    std::erase(started_, program);
    EXPECT_TRUE(Has(Log(), "已存入恢复文件")) << Log();
  }

  // The file kept: only the owner reads it, and the typing is not in it as
  // written.
  void ExpectRecoveryKept() {
    struct stat info = {};
    ASSERT_EQ(stat(Recovery().c_str(), &info), 0) << Log();
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(Has(ReadText(Recovery()), kTyped));
    EXPECT_FALSE(std::filesystem::exists(Recovery() + ".tmp"));
  }

  // Space back, the program started again: the question names the note.
  void RestartToTheOffer(const std::string& title) {
    ASSERT_TRUE(Exec("DROP TRIGGER full_notes; DROP TRIGGER full_misc;"));
    ASSERT_NO_FATAL_FAILURE(StartAsGuest());
    const Shown offer = WaitForWindow(kOffer, "label_tips");
    const Item* tips = offer.Named("label_tips");
    ASSERT_TRUE(tips) << Log();
    EXPECT_TRUE(Has(tips->text, "《" + title + "》")) << tips->text;
  }
};

TEST_F(UiSweepHeldEditsTest, AQuitByTheMenuOnAFullDiskSaysSoAndTheNextStartPutsTheTextBack) {
  std::string id, title;
  ASSERT_NO_FATAL_FAILURE(TypeOnAFullDiskAndQuit(true, &id, &title));
  ASSERT_NO_FATAL_FAILURE(ExpectRecoveryKept());
  ASSERT_NO_FATAL_FAILURE(RestartToTheOffer(title));
  EXPECT_FALSE(Has(BodyOf(id), kTyped));
  Screenshot("held_edits_offer");
  ASSERT_TRUE(ClickNamed(kOffer, "btn_confirm"));
  EXPECT_TRUE(WaitFor([&] { return Has(BodyOf(id), kTyped); })) << BodyOf(id) << Log();
  EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(Recovery()); }));
  // What the note held before is among its backups.
  EXPECT_FALSE(Rows("SELECT 1 FROM backups_v1").empty());
}

// SIGTERM: nobody may be at the screen, so the log says it and the file
// keeps it. A question closed keeps the file for the next start; "不恢复"
// removes it and leaves the note as it is.
TEST_F(UiSweepHeldEditsTest, AQuitBySignalOnAFullDiskKeepsTheTextUntilTheUserDeclines) {
  std::string id, title;
  ASSERT_NO_FATAL_FAILURE(TypeOnAFullDiskAndQuit(false, &id, &title));
  ASSERT_NO_FATAL_FAILURE(ExpectRecoveryKept());
  ASSERT_NO_FATAL_FAILURE(RestartToTheOffer(title));
  ASSERT_TRUE(ClickNamed(kOffer, "btn_close"));
  ASSERT_TRUE(WaitFor([&] { return !Find(Look(), kOffer); }));
  EXPECT_TRUE(std::filesystem::exists(Recovery()));
  StopProgram(started_.back());
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  ASSERT_TRUE(ClickNamed(kOffer, "btn_cancel"));
  EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(Recovery()); })) << Log();
  EXPECT_FALSE(Has(BodyOf(id), kTyped));
}

// The question of the first quit closed, the same note typed into on a full
// disk again and quit: both typings stay, the newer in the note and the
// older among its backups.
TEST_F(UiSweepHeldEditsTest, TwoQuitsOnAFullDiskInOneNoteKeepBothTypings) {
  constexpr char kSecond[] = " Typed on the second full disk";
  std::string id, title;
  ASSERT_NO_FATAL_FAILURE(TypeOnAFullDiskAndQuit(false, &id, &title));
  ASSERT_NO_FATAL_FAILURE(RestartToTheOffer(title));
  ASSERT_TRUE(ClickNamed(kOffer, "btn_close"));
  ASSERT_TRUE(WaitFor([&] { return !Find(Look(), kOffer); }));
  // The note chosen in the list, its text as stored: without the first typing.
  Item row, editor;
  ASSERT_TRUE(WaitFor([&] {
    const Shown main = WaitForWindow(kHeldMain, "re_content");
    for (const Item& item : main.items) {
      if (item.text == title && item.kind == "Label") row = item;
    }
    const Item* found = main.Named("re_content");
    if (found) editor = *found;
    return row.w > 0 && found && WaitForDrawn(main);
  })) << Log();
  ASSERT_TRUE(ClickAt(row.x + row.w / 2, row.y + row.h / 2));
  ASSERT_TRUE(WaitFor([&] {
    const Shown main = WaitForWindow(kHeldMain, "re_content");
    const Item* shown = main.Named("re_content");
    return shown && !Has(shown->typed, kTyped);
  }));
  Screenshot("held_edits_second_start");
  ASSERT_NO_FATAL_FAILURE(TypeHeld(editor, kSecond));
  ASSERT_NO_FATAL_FAILURE(Quit(false, title));
  ASSERT_NO_FATAL_FAILURE(RestartToTheOffer(title));
  ASSERT_TRUE(ClickNamed(kOffer, "btn_confirm"));
  EXPECT_TRUE(WaitFor([&] { return Has(BodyOf(id), kSecond); })) << BodyOf(id) << Log();
  EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(Recovery()); }));
  const auto backed_up = [&](const std::string& text) {
    for (const std::string& body : Rows("SELECT object_details FROM backups_v1")) {
      if (Has(body, text)) return true;
    }
    return false;
  };
  EXPECT_TRUE(backed_up(kTyped)) << Log();
}

// A file that does not decrypt is named, set aside, and the program goes on.
TEST_F(UiSweepHeldEditsTest, AnUnreadableRecoveryFileIsReportedAndSetAside) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  StopProgram(started_.back());
  ASSERT_TRUE(nbase::WriteFileAtomically(Recovery(),
                                         std::string("ZPRECV01") + std::string(4200, 'x'), 0600));
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  const Shown notice = WaitForWindow("zettrapad_common_notice_window_id", "label_tips");
  const Item* tips = notice.Named("label_tips");
  ASSERT_TRUE(tips) << Log();
  EXPECT_TRUE(Has(tips->text, "无法读取")) << tips->text;
  EXPECT_FALSE(std::filesystem::exists(Recovery()));
  EXPECT_TRUE(std::filesystem::exists(Recovery() + ".unreadable"));
  EXPECT_TRUE(Find(Look(), kHeldMain));
}

}  // namespace
}  // namespace zettrapad
