// The calendar's menus in the program on a private X display with its clock
// pinned: a day's menu makes an item there; the item's menu sets its
// priority, completes it and then offers the undo; what was set is there
// after a restart; the view-type menu switches to the week.
#include <string>
#include <vector>

#include "tests/src/gui/main/calendar/calendar_desktop_fixture.h"

namespace zettrapad {
namespace {

class CalendarMenusDesktopTest : public CalendarItemDesktopTest {
 protected:
  std::vector<std::string> Item(const std::string& text) {
    return Rows("SELECT priority, done FROM user_todo_items WHERE body LIKE '%" + text + "%'");
  }
  // The menus' entries, from their layouts: 4 pixels of border, the item
  // menu's priority row 36 high with a 5-pixel rule below it, entries 34 high.
  static Point Entry(const Frame& menu, int index, int above = 0) {
    return {menu.x + 60, menu.y + 4 + above + index * 34 + 17};
  }
  static constexpr int kPriorityRow = 41;
  static Point FirstPriority(const Frame& menu) { return {menu.x + 4 + 6 + 18, menu.y + 4 + 18}; }
  static constexpr Point kViewType{150, 24};
};

TEST_F(CalendarMenusDesktopTest, TheDayAndItemMenusMakeAndChangeAnItem) {
  StartOnTheMonth();
  const int tomorrow = kTodayColumn + 1;
  const Point row = FirstRow(kTodayRow, tomorrow);
  const std::string empty_look = Pixel(row.x, row.y);

  // The day's menu at the cursor: its one entry makes an item on that day.
  const Point in_box = InBox(kTodayRow, tomorrow, 60, 80);
  const std::string day_menu = ClickForNewWindow(in_box, in_box, 3);
  ASSERT_FALSE(day_menu.empty());
  Screenshot("calendar_day_menu");
  const std::string item_window = ClickForNewWindow(Entry(FrameOf(day_menu), 0),
                                                    Entry(FrameOf(day_menu), 0));
  ASSERT_FALSE(item_window.empty());
  const Frame at = FrameOf(item_window);
  ASSERT_TRUE(ClickAt(Editor(at)));
  ASSERT_TRUE(Paste("Call the bank"));
  ASSERT_TRUE(ClickAt(Confirm(at)));
  ASSERT_TRUE(WaitFor([&] { return Item("Call the bank").size() == 1; })) << Log();
  EXPECT_EQ(Item("Call the bank")[0], "nuni|off");
  ASSERT_TRUE(WaitFor([&] { return Pixel(row.x, row.y) != empty_look; }));
  const std::vector<Rgb> plain = Area(row.x - 56, row.y - 8, 110, 16);

  // The item's menu: the priority row first; the first priority is set.
  std::string menu = ClickForNewWindow(row, row, 3);
  if (menu.empty()) Screenshot("calendar_item_menu_missing");
  ASSERT_FALSE(menu.empty());
  EXPECT_TRUE(WaitFor([&] { return Screenshot("calendar_item_menu"); }));
  ASSERT_TRUE(ClickAt(FirstPriority(FrameOf(menu))));
  ASSERT_TRUE(WaitFor([&] { return Item("Call the bank")[0] == "ui|off"; })) << Log();
  EXPECT_TRUE(WaitFor([&] { return Area(row.x - 56, row.y - 8, 110, 16) != plain; }))
      << "the row takes the first priority's colour";
  EXPECT_TRUE(WaitFor([&] { return WindowGone(menu); }));

  // Done, the second entry below the priority row (after edit).
  menu = ClickForNewWindow(row, row, 3);
  ASSERT_FALSE(menu.empty());
  ASSERT_TRUE(ClickAt(Entry(FrameOf(menu), 1, kPriorityRow)));
  ASSERT_TRUE(WaitFor([&] { return Item("Call the bank")[0] == "ui|on"; })) << Log();
  EXPECT_TRUE(WaitFor([&] { return WindowGone(menu); }));

  // A done item's menu has no priority row; its second entry takes the
  // completion back.
  menu = ClickForNewWindow(row, row, 3);
  ASSERT_FALSE(menu.empty());
  Screenshot("calendar_done_item_menu");
  ASSERT_TRUE(ClickAt(Entry(FrameOf(menu), 1)));
  ASSERT_TRUE(WaitFor([&] { return Item("Call the bank")[0] == "ui|off"; })) << Log();

  // Kept over a restart, and shown in its box again.
  StopProgram(started_.front());
  StartAtCorner();
  ShowModule(kCalendarModule);
  EXPECT_EQ(Item("Call the bank"), std::vector<std::string>{"ui|off"});
  EXPECT_TRUE(WaitFor([&] { return Pixel(row.x, row.y) != empty_look; }));

  // The view-type menu: the third entry is the week.
  const std::string types = ClickForNewWindow(kViewType, kViewType);
  ASSERT_FALSE(types.empty());
  ASSERT_TRUE(ClickAt(Entry(FrameOf(types), 2)));
  ASSERT_TRUE(WaitFor([&] { return CalendarView() == std::vector<std::string>{"week"}; })) << Log();
  Screenshot("calendar_week_view");
}

}  // namespace
}  // namespace zettrapad
