// The program on a private X display with a fresh data folder: text typed
// into a normal note, bold, is stored when the editor loses the focus, and a
// line typed just before the program is killed comes back after a restart.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/base/file_util.h"
#include "tests/src/app/program_process.h"
#include "tests/src/gui/note/note_window_desktop.h"
#include "tests/src/gui/program_desktop_fixture.h"
#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

class NoteTypingDesktopTest : public NoteWindowDesktopTest {
 protected:
  // The kit's thumb (#909090 at half opacity) over |under| ("r,g,b").
  static bool IsThumb(const std::string& shown, const std::string& under) {
    int r = 0, g = 0, b = 0, ur = 0, ug = 0, ub = 0;
    if (std::sscanf(shown.c_str(), "%d,%d,%d", &r, &g, &b) != 3 ||
        std::sscanf(under.c_str(), "%d,%d,%d", &ur, &ug, &ub) != 3) {
      return false;
    }
    const auto near = [](int v, int u) { return std::abs(v - (u + 0x90) / 2) <= 12; };
    return near(r, ur) && near(g, ug) && near(b, ub);
  }
};

TEST_F(NoteTypingDesktopTest, TypedTextIsStoredAndSurvivesAKill) {
  pid_t first = StartOnDisplay();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(ShowAtCorner()) << Log();
  ShowNormalNote();
  ASSERT_TRUE(ClickAt(kBody));
  // Letters of the keyboard's map only: xdotool types other characters by
  // remapping a spare key for a moment, which a loaded program may read late.
  ASSERT_TRUE(Xdo({"type", "--delay", "20", "Plain typed "}));
  ASSERT_TRUE(Xdo({"key", "ctrl+b"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "20", "Bold"}));
  Screenshot("note_typing_editing");
  ASSERT_TRUE(ClickAt(kHeader));
  const bool saved = WaitFor([&] { return BodyHas("Plain typed ") && BodyHas("\"bold\":1"); });
  Screenshot("note_typing_saved");
  ASSERT_TRUE(saved) << Log();
  // Inside the content's text padding.
  EXPECT_TRUE(WaitToMatch("note_typed_plain_bold", 174, 334));

  // A second line, then the program dies without a loss of focus.
  ASSERT_TRUE(ClickAt(kBody));
  ASSERT_TRUE(Xdo({"key", "ctrl+End", "Return"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "20", "second line"}));
  ASSERT_TRUE(WaitFor([&] {
    return !Rows("SELECT type FROM misc_string WHERE value LIKE '%second line%'").empty();
  })) << Log();
  kill(first, SIGKILL);
  WaitForExit(first);
  started_.clear();

  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(ShowAtCorner()) << Log();
  ShowNormalNote();
  EXPECT_TRUE(WaitFor([&] { return BodyHas("second line") && BodyHas("Plain typed "); })) << Log();
  EXPECT_TRUE(Rows("SELECT type FROM misc_string WHERE type LIKE 'note_edit_journal:%'").empty());
  EXPECT_TRUE(WaitToMatch("note_typed_after_kill", 174, 334));
  Screenshot("note_typing_restored");
}

// A note longer than the window shows its scroll bar, with the theme's
// transparency off and on: its thumb is the kit's half-grey over the note.
TEST_F(NoteTypingDesktopTest, ALongNoteShowsItsScrollBarTranslucentOrNot) {
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(ShowAtCorner()) << Log();
  ShowNormalNote();
  ASSERT_TRUE(ClickAt(kBody));
  ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
  for (int line = 0; line < 30; ++line) {
    ASSERT_TRUE(Xdo({"type", "--delay", "5", "scrolled"}));
    ASSERT_TRUE(Xdo({"key", "Return"}));
  }
  ASSERT_TRUE(ClickAt(kHeader));
  ASSERT_TRUE(WaitFor([&] { return BodyHas("scrolled"); })) << Log();
  // The note beside the bar, where no text reaches.
  const auto shows_thumb = [&] {
    return IsThumb(Pixel(kBar.x, kBar.y), Pixel(kBar.x - 20, kBar.y));
  };
  EXPECT_TRUE(WaitFor(shows_thumb)) << Pixel(kBar.x, kBar.y);
  Screenshot("note_scroll_bar_opaque");

  // Restarted with the note windows transparent: the same note, its bar too.
  ASSERT_EQ(started_.size(), 1u);
  StopProgram(started_.front());
  ASSERT_TRUE(Exec("UPDATE transparence_info SET transparent='on'"));
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(ShowAtCorner()) << Log();
  // Without a compositor the see-through note is black; its tab is the second.
  EXPECT_TRUE(WaitFor([&] {
    EXPECT_TRUE(ClickAt(kNormalTab));
    return shows_thumb();
  })) << Pixel(kBar.x, kBar.y);
  Screenshot("note_scroll_bar_transparent");
}

}  // namespace
}  // namespace zettrapad
