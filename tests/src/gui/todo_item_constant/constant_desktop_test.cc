// The repeat editor in the program on a private X display with its clock
// pinned: a calendar box's create button opens the item window, whose repeat
// button opens the editor; an every-week repeat on Monday and Wednesday with
// a reminder at 09:00 is confirmed, saved with the item, and after a restart
// the item shows in the boxes of the days it repeats on.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/src/gui/main/calendar/calendar_desktop_fixture.h"

namespace zettrapad {
namespace {

class ConstantDesktopTest : public CalendarDesktopTest {
 protected:
  void SetUp() override {
    CalendarDesktopTest::SetUp();
    if (!IsSkipped() && !testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  }

  // Any window of the program shown after |before|; empty when none.
  std::string NewWindowSince(const std::vector<std::string>& before) {
    for (const std::string& id : ShownWindows()) {
      if (!std::binary_search(before.begin(), before.end(), id)) return id;
    }
    return std::string();
  }
  std::vector<std::string> Repeats(const std::string& text) {
    return Rows(
        "SELECT constant_pattern, constant_days_of_week, notify_desktop_popup, "
        "notify_hour, notify_minute FROM user_todo_items WHERE body LIKE '%" +
        text + "%'");
  }

  // In the item window: its repeat button at the top left, the editor below
  // the setting buttons, the confirm button at the bottom right.
  static Point RepeatButton(const Frame& f) { return {f.x + 40, f.y + 22}; }
  static Point Editor(const Frame& f) { return {f.x + 200, f.y + 120}; }
  static Point ItemConfirm(const Frame& f) { return {f.x + f.width - 62, f.y + f.height - 27}; }
  // In the repeat editor (440 wide): the pattern button below the 41-pixel
  // caption, the weekday boxes in the page below it, the reminder switch at
  // the top right and confirm at the bottom right.
  static Point PatternButton(const Frame& f) { return {f.x + 40, f.y + 66}; }
  // The pattern menu opens 2 pixels below the button: 4 pixels of margin,
  // then 32-pixel entries; every week is the third.
  static Point EveryWeekEntry(const Frame& f) { return {f.x + 60, f.y + 83 + 4 + 64 + 16}; }
  static Point Weekday(const Frame& f, int k) { return {f.x + 16 + k * 59 + 27, f.y + 124}; }
  static Point RemindSwitch(const Frame& f) { return {f.x + f.width - 50, f.y + 66}; }
  static Point HourField(const Frame& f) { return {f.x + 110, f.y + 453}; }
  static Point EditorConfirm(const Frame& f) { return {f.x + f.width - 60, f.y + f.height - 29}; }
};

TEST_F(ConstantDesktopTest, AWeeklyRepeatShowsOnItsDaysAfterARestart) {
  StartOnTheMonth();
  const int tomorrow = kTodayColumn + 1;  // Wednesday 11 February
  const std::string item_window =
      ClickForNewWindow(InBox(kTodayRow, tomorrow, 60, 80), CreateButton(kTodayRow, tomorrow));
  ASSERT_FALSE(item_window.empty());
  const Frame item = FrameOf(item_window);
  ASSERT_TRUE(ClickAt(Editor(item)));
  ASSERT_TRUE(Paste("Buy milk 买牛奶"));
  EXPECT_TRUE(WaitToMatch("calendar_item_typed_text", item.x + 20, item.y + 60));

  const std::string editor = ClickForNewWindow(RepeatButton(item), RepeatButton(item));
  ASSERT_FALSE(editor.empty());
  const Frame at = FrameOf(editor);
  EXPECT_EQ(at.width, 440);
  Screenshot("constant_editor_opened");

  std::vector<std::string> before = ShownWindows();
  ASSERT_TRUE(ClickAt(PatternButton(at)));
  std::string menu;
  ASSERT_TRUE(WaitFor([&] { return !(menu = NewWindowSince(before)).empty(); })) << Log();
  Screenshot("constant_editor_pattern_menu");
  ASSERT_TRUE(ClickAt(EveryWeekEntry(at)));
  ASSERT_TRUE(WaitFor([&] { return WindowGone(menu); }));
  // Wednesday is the item's own day; Monday is added.
  ASSERT_TRUE(ClickAt(Weekday(at, 0)));
  ASSERT_TRUE(ClickAt(RemindSwitch(at)));
  // The new item's day starts at 00:00; the hour field keeps the last two
  // characters typed, so 0 and 9 make 09.
  ASSERT_TRUE(ClickAt(HourField(at)));
  for (const char* key : {"End", "0", "9"}) ASSERT_TRUE(Xdo({"key", key}));
  EXPECT_TRUE(WaitToMatch("constant_editor_every_week", at.x + 16, at.y + 52));
  Screenshot("constant_editor_every_week");
  ASSERT_TRUE(ClickAt(EditorConfirm(at)));
  ASSERT_TRUE(WaitFor([&] { return WindowGone(editor); })) << Log();

  ASSERT_TRUE(ClickAt(ItemConfirm(item)));
  ASSERT_TRUE(WaitFor([&] { return !Repeats("Buy milk").empty(); })) << Log();
  EXPECT_EQ(Repeats("Buy milk"), std::vector<std::string>{"every_week|5|on|9|0"});

  StopProgram(started_.back());
  StartAtCorner();
  ShowModule(kCalendarModule);
  // The next Monday (16 February) and both Wednesdays show the item.
  for (auto [row, column] :
       {std::pair{kTodayRow, tomorrow}, std::pair{kTodayRow + 1, 0}, std::pair{kTodayRow + 1, 2}}) {
    const Point first = FirstRow(row, column);
    // The boxes' edges fall on whole pixels of 880 / 7 and 632 / 5: a row may
    // sit one pixel off either way.
    auto shown = [&] {
      for (int dx : {0, -1, 1}) {
        for (int dy : {0, -1, 1}) {
          if (AreaMatches("constant_repeat_in_box", first.x - 56 + dx, first.y - 10 + dy)) {
            return true;
          }
        }
      }
      return false;
    };
    EXPECT_TRUE(WaitFor(shown)) << "week " << row << ", day " << column;
  }
  Screenshot("constant_repeat_in_boxes");
}

}  // namespace
}  // namespace zettrapad
