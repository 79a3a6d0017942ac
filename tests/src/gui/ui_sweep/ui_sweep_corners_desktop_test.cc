// Corners of the guest's windows the sweep's tables do not look at, through
// the X server: what a long note's editor draws at its edge, resting and
// editing; the settings window's entries under the arrow keys. The
// program's probe tells where the controls are.
#include <set>
#include <string>
#include <vector>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kCornersMain[] = "zettrapad_main_window_id";

class UiSweepCornersTest : public UiSweepGuestFixture {
 protected:
  void SetUp() override {
    UiSweepGuestFixture::SetUp();
    if (!IsSkipped() && !testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  }
  // The kit's scroll thumb (#909090 at half opacity) over |under|.
  static bool IsThumb(const Rgb& shown, const Rgb& under) {
    const auto near = [](int v, int u) { return std::abs(v - (u + 0x90) / 2) <= 12; };
    return near(shown.r, under.r) && near(shown.g, under.g) && near(shown.b, under.b);
  }
  // Pixels of the column |x| from |y| down |h| that show the thumb over the
  // colour |under|.
  int ThumbPixels(int x, int y, int h, const Rgb& under) {
    int count = 0;
    for (const Rgb& p : Area(x, y, 1, h)) count += IsThumb(p, under) && !p.Near(under, 12);
    return count;
  }
};

// A plain note longer than its editor in the main window shows its scroll
// bar whether the editor has the focus or not, as the note window's does.
TEST_F(UiSweepCornersTest, ALongNoteInTheMainWindowShowsItsScrollBarRestingAndEditing) {
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  ASSERT_TRUE(ClickNamed(kCornersMain, "ob_note_type_normal"));
  const size_t notes = Rows("SELECT 1 FROM user_normal_notes WHERE delete_at=0").size();
  ASSERT_TRUE(ClickNamed(kCornersMain, "bb_create_note"));
  ASSERT_TRUE(WaitFor([&] {
    return Rows("SELECT 1 FROM user_normal_notes WHERE delete_at=0").size() == notes + 1;
  }));
  // The new note's empty editor, chosen and drawn.
  Item editor;
  ASSERT_TRUE(WaitFor([&] {
    const Shown main = WaitForWindow(kCornersMain, "re_content");
    const Item* found = main.Named("re_content");
    if (!found || !found->typed.empty() || !WaitForDrawn(main)) return false;
    editor = *found;
    return true;
  }));
  const int bar_x = editor.x + editor.w - 2;
  const std::vector<Rgb> empty = Area(bar_x, editor.y, 1, editor.h);
  ASSERT_FALSE(empty.empty());
  const Rgb under = empty[empty.size() / 2];

  std::string lines;
  for (int line = 1; line <= 45; ++line) lines += "line " + std::to_string(line) + "\n";
  ASSERT_TRUE(testsupport::RunTool(
      {"sh", "-c",
       "printf '" + lines + "' | DISPLAY=" + server_.display() + " xclip -selection clipboard"}));
  ASSERT_TRUE(ClickAt(editor.x + editor.w / 2, editor.y + 10));
  ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
  ASSERT_TRUE(WaitFor([&] {
    const Shown main = WaitForWindow(kCornersMain, "re_content");
    const Item* shown = main.Named("re_content");
    return shown && shown->typed.find("line 45") != std::string::npos;
  }));
  EXPECT_TRUE(WaitFor([&] { return ThumbPixels(bar_x, editor.y, editor.h, under) >= 20; }))
      << "no scroll bar while editing";
  Screenshot("corners_long_note_editing");

  // Escape leaves the editor, which stores the text and rests.
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<Shown> shown = Look();
    const Shown* main = Find(shown, kCornersMain);
    return main && main->focus != "re_content";
  }));
  EXPECT_TRUE(WaitFor([&] { return ThumbPixels(bar_x, editor.y, editor.h, under) >= 20; }))
      << "no scroll bar at rest";
  Screenshot("corners_long_note_resting");
}

// Up and Down move between the settings window's entries, each showing its
// page as a click does.
TEST_F(UiSweepCornersTest, UpAndDownMoveBetweenTheSettingsEntries) {
  constexpr char kSetting[] = "zettrapad_setting_window_id";
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  ASSERT_TRUE(ClickNamed(kCornersMain, "bb_user") && ClickNamed("menu:me_setting", "me_setting"));
  ASSERT_TRUE(ClickNamed(kSetting, "opt_base"));
  // The names of the controls the window shows, once |focus| has the focus.
  const auto shown_with_focus = [&](const std::string& focus) {
    std::set<std::string> names;
    EXPECT_TRUE(WaitFor([&] {
      const std::vector<Shown> shown = Look();
      const Shown* w = Find(shown, kSetting);
      if (!w || w->focus != focus) return false;
      names.clear();
      for (const Item& item : w->items) names.insert(item.name);
      return true;
    })) << "the focus never came to "
        << focus;
    return names;
  };
  const std::set<std::string> base = shown_with_focus("opt_base");
  ASSERT_TRUE(Xdo({"key", "Down"}));
  const std::set<std::string> todo = shown_with_focus("opt_todo");
  EXPECT_NE(todo, base) << "Down left the general page shown";
  Screenshot("corners_setting_down");
  ASSERT_TRUE(Xdo({"key", "Up"}));
  EXPECT_EQ(shown_with_focus("opt_base"), base) << "Up did not bring the general page back";
}

}  // namespace
}  // namespace zettrapad
