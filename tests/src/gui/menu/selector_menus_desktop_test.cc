// The program on a private X display with its clock pinned (Tuesday
// 10 February 2026) in "pro" mode: the quadrant's date range picker sets the
// quadrant's range (one day, clicked twice, too), and a quadrant's new item
// window picks its priority.
#include <unistd.h>

#include <string>

#include "tests/src/gui/main/calendar/calendar_desktop_fixture.h"

namespace zettrapad {
namespace {

class SelectorMenusDesktopTest : public CalendarDesktopTest {
 protected:
  void StartOnTheQuadrant() {
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
    StartAtCorner();
    ASSERT_TRUE(WaitFor([&] { return !OpenTodoIds().empty(); })) << Log();
    ShowModule(kQuadrantModule);
  }
  // The pointer rests on the place before the click: controls take a press
  // only once the pointer has entered them.
  static bool RestAndClick(Point p) {
    if (!MoveTo(p)) return false;
    usleep(300000);
    return ClickAt(p);
  }

  // The header's range button, the picker's "本周", and two days of its
  // right calendar (February 2026: the 20th, then the 11th).
  static constexpr Point kRangeButton{205, 24};
  static constexpr Point kThisWeek{232, 223};
  static constexpr Point kTwentieth{748, 186};
  static constexpr Point kEleventh{676, 150};
  // The new item window of "重要紧急" ("+" of its box), its priority flag and
  // the menu's last row.
  static constexpr Point kAddUrgent{506, 72};
  static constexpr Point kPriorityFlag{493, 96};
  static constexpr Point kFourthPriority{560, 234};
};

TEST_F(SelectorMenusDesktopTest, TheRangePickerSetsTheQuadrantRange) {
  StartOnTheQuadrant();
  EXPECT_TRUE(WaitToMatch("quadrant_range_this_month", 186, 12));
  ASSERT_TRUE(RestAndClick(kRangeButton));
  // This month marked, January on the left, lunar days below the dates.
  EXPECT_TRUE(WaitToMatch("range_menu_this_month", 540, 50));
  Screenshot("range_menu");
  ASSERT_TRUE(RestAndClick(kThisWeek));
  EXPECT_TRUE(WaitToMatch("quadrant_range_this_week", 186, 12));
  Screenshot("quadrant_this_week");

  // The later day first: the range still reads from the earlier one.
  ASSERT_TRUE(RestAndClick(kRangeButton));
  EXPECT_TRUE(WaitToMatch("range_menu_this_week", 540, 50));
  ASSERT_TRUE(RestAndClick(kTwentieth));
  ASSERT_TRUE(RestAndClick(kEleventh));
  EXPECT_TRUE(WaitToMatch("quadrant_range_picked", 186, 12));
  Screenshot("quadrant_picked_range");

  // One day clicked twice, the second time on a cell shown picked: that day alone.
  ASSERT_TRUE(RestAndClick(kRangeButton));
  ASSERT_TRUE(RestAndClick(kTwentieth));
  ASSERT_TRUE(RestAndClick(kTwentieth));
  EXPECT_TRUE(WaitToMatch("quadrant_range_one_day", 186, 12));
  Screenshot("quadrant_one_day_range");
}

TEST_F(SelectorMenusDesktopTest, ANewItemWindowPicksItsPriorityFromTheMenu) {
  StartOnTheQuadrant();
  ASSERT_TRUE(RestAndClick(kAddUrgent));
  EXPECT_TRUE(WaitToMatch("item_window_priority_ui", 484, 88));
  ASSERT_TRUE(RestAndClick(kPriorityFlag));
  // Four rows, the item's own priority marked.
  EXPECT_TRUE(WaitToMatch("priority_menu_first_marked", 482, 122));
  Screenshot("priority_menu");
  ASSERT_TRUE(RestAndClick(kFourthPriority));
  EXPECT_TRUE(WaitToMatch("item_window_priority_nuni", 484, 88));
  Screenshot("item_window_priority_nuni");
}

}  // namespace
}  // namespace zettrapad
