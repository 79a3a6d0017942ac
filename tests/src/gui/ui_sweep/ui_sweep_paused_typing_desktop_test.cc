// Typing that pauses with the caret left in a normal note, through the X
// server, on two homes of one account at the stand-in: each pause saves
// and sends the note without taking the caret, and the edit keeps one entry
// in the note's history however many pauses it had.
#include <chrono>
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kTypingMain[] = "zettrapad_main_window_id";
// With the main window at (0, 0) in the "普通" module: a place in the
// editor, where a click puts the caret.
constexpr Point kTypingEditor{700, 200};
constexpr auto kReach = std::chrono::seconds(10);

class UiSweepPausedTypingTest : public UiSweepFixture<signin_test::SignInDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log(); }

  std::vector<std::string> Backups() {
    return AccountRows(a_, "SELECT object_details FROM backups_v1 ORDER BY backup_at");
  }
  // The note of |p| whose text holds |text|.
  std::string NoteWith(const Program& p, const std::string& text) {
    const std::vector<std::string> ids =
        AccountRows(p,
                    "SELECT local_note_id FROM user_normal_notes WHERE delete_at=0 AND body "
                    "LIKE '%" +
                        text + "%'");
    return ids.empty() ? std::string() : ids.front();
  }
  // |typed| typed on A; true when B's copy of the note holds |text| then,
  // within kReach.
  bool TypedReachesB(const std::string& typed, const std::string& text) {
    if (!Type(a_, typed)) return false;
    const auto start = std::chrono::steady_clock::now();
    if (!WaitFor([&] { return !NoteWith(b_, text).empty(); })) return false;
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, kReach) << text;
    return true;
  }
  bool CaretInEditor() {
    const Shown main = WaitForWindow(kTypingMain, "re_content");
    return main.focus == "re_content";
  }
};

TEST_F(UiSweepPausedTypingTest, TypingThatPausesIsSentWithTheCaretKeptAndOneHistoryEntry) {
  program_env_ = {"ZP_UI_PROBE=" + probe_};
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  program_env_.clear();
  ASSERT_NO_FATAL_FAILURE(SignInAs(&b_));
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "700", "400"}));
  ASSERT_TRUE(ClickNamed(kTypingMain, "ob_note_type_normal"));
  ASSERT_TRUE(ClickNth(kTypingMain, "TreeNode", 0, 1));
  ASSERT_FALSE(WaitForWindow(kTypingMain, "label_content_select").items.empty());
  for (int click = 0; click < 2; ++click) ASSERT_TRUE(HoverClick(kTypingEditor.x, kTypingEditor.y));
  ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
  const size_t before = Backups().size();

  ASSERT_TRUE(TypedReachesB(" Paused once", "Paused once")) << a_.Log() << b_.Log();
  EXPECT_TRUE(CaretInEditor());
  // The keys after the pause land where the caret was.
  ASSERT_TRUE(TypedReachesB(" and again", "Paused once and again")) << a_.Log() << b_.Log();
  EXPECT_TRUE(CaretInEditor());
  Screenshot("paused_typing_caret_kept");
  std::vector<std::string> history = Backups();
  ASSERT_EQ(history.size(), before + 1);
  EXPECT_NE(history.back().find("Paused once and again"), std::string::npos) << history.back();

  // Left at last: the edit still has one entry, of its last text.
  ASSERT_TRUE(ClickNamed(kTypingMain, "bb_search"));
  ASSERT_TRUE(WaitFor([&] { return !CaretInEditor(); }));
  history = Backups();
  ASSERT_EQ(history.size(), before + 1);
  EXPECT_NE(history.back().find("Paused once and again"), std::string::npos) << history.back();
}

}  // namespace
}  // namespace zettrapad
