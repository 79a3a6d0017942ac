// The calendar's menus in the program on a private X display with its clock
// pinned: a day's menu makes an item on that day, whose row then opens its
// own menu on a right click, and which is there after a
// restart; the view-type menu switches the calendar to the week.
#include <string>
#include <vector>

#include "tests/src/gui/main/calendar/calendar_desktop_fixture.h"

namespace zettrapad {
namespace {

class CalendarMenusDesktopTest : public CalendarItemDesktopTest {
 protected:
  std::vector<std::string> Item(const std::string& text) {
    return Rows("SELECT priority, done, constant_dates FROM user_todo_items WHERE body LIKE '%" +
                text + "%'");
  }
  // A menu's entry |index| (34 high below a 4-pixel border), from its layout.
  static Point Entry(const Frame& menu, int index) {
    return {menu.x + 60, menu.y + 4 + index * 34 + 17};
  }
  // The calendar header's view-type button, left of the previous button.
  static constexpr Point kViewType{150, 24};
};

TEST_F(CalendarMenusDesktopTest, ADayMenuMakesAnItemAndTheViewTypeMenuShowsTheWeek) {
  StartOnTheMonth();
  const int tomorrow = kTodayColumn + 1;
  const Point row = FirstRow(kTodayRow, tomorrow);
  const std::string empty_look = Pixel(row.x, row.y);

  // The day's menu at the cursor: its one entry makes an item on that day.
  const Point in_box = InBox(kTodayRow, tomorrow, 60, 80);
  const std::string day_menu = ClickForNewWindow(in_box, in_box, 3);
  ASSERT_FALSE(day_menu.empty());
  Screenshot("calendar_day_menu");
  const Point entry = Entry(FrameOf(day_menu), 0);
  const std::string item_window = ClickForNewWindow(entry, entry);
  ASSERT_FALSE(item_window.empty());
  const Frame at = FrameOf(item_window);
  ASSERT_TRUE(ClickAt(Editor(at)));
  ASSERT_TRUE(Paste("Call the bank"));
  ASSERT_TRUE(ClickAt(Confirm(at)));
  ASSERT_TRUE(WaitFor([&] { return Item("Call the bank").size() == 1; })) << Log();
  EXPECT_NE(Item("Call the bank")[0].find("2026-02-11"), std::string::npos)
      << Item("Call the bank")[0];
  ASSERT_TRUE(WaitFor([&] { return Pixel(row.x, row.y) != empty_look; }));
  Screenshot("calendar_day_menu_item");
  // The item's own menu on a right click of its row.
  const std::string item_menu = ClickForNewWindow(row, row, 3);
  ASSERT_FALSE(item_menu.empty()) << Log();
  Screenshot("calendar_item_menu");

  // Kept over a restart, and shown in its box again.
  StopProgram(started_.front());
  StartAtCorner();
  ShowModule(kCalendarModule);
  EXPECT_EQ(Item("Call the bank").size(), 1u);
  ASSERT_TRUE(WaitFor([&] { return Pixel(row.x, row.y) != empty_look; }));

  // The view-type menu: the third entry is the week.
  const std::string types = ClickForNewWindow(kViewType, kViewType);
  ASSERT_FALSE(types.empty());
  ASSERT_TRUE(ClickAt(Entry(FrameOf(types), 2)));
  ASSERT_TRUE(WaitFor([&] { return CalendarView() == std::vector<std::string>{"week"}; })) << Log();
  EXPECT_TRUE(WaitToMatch("calendar_title_week", 236, 12));
  Screenshot("calendar_week_view");
}

}  // namespace
}  // namespace zettrapad
