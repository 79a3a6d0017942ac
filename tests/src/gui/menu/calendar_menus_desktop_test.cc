// The calendar's menus in the program on a private X display with its clock
// pinned: a day's menu makes an item on that day, whose own menu on a right
// click of its row gives it the first priority and marks it done, which it
// still is after a restart until the menu takes that back; the view-type
// menu switches the calendar to the week.
#include <algorithm>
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
  // Whether the one item with |text| reads "priority|done|..." as |start|.
  bool ItemStarts(const std::string& text, const std::string& start) {
    const std::vector<std::string> rows = Item(text);
    return rows.size() == 1 && rows[0].rfind(start, 0) == 0;
  }
  // A menu's entry |index| (34 high below a 4-pixel border), from its layout.
  static Point Entry(const Frame& menu, int index) {
    return {menu.x + 60, menu.y + 4 + index * 34 + 17};
  }
  // The item menu's priority flag |index| (of four, 39 apart) in its top row,
  // and its entry |index| below that row and its rule (41 high in all).
  static Point PriorityFlag(const Frame& menu, int index) {
    return {menu.x + 29 + index * 39, menu.y + 22};
  }
  static Point ItemEntry(const Frame& menu, int index) {
    return {menu.x + 60, menu.y + 45 + index * 34 + 17};
  }
  // The question asked before an item is done ahead of its day: its confirm
  // button, at the bottom right.
  static Point AskConfirm(const Frame& f) { return {f.x + f.width - 68, f.y + f.height - 37}; }
  // The item menu's first two entries, from the menu's top left corner.
  static constexpr Point kFirstEntries{6, 6};
  // The calendar header's view-type button, left of the previous button.
  static constexpr Point kViewType{150, 24};
};

TEST_F(CalendarMenusDesktopTest, ADayMenuMakesAnItemWhoseMenuSetsItsPriorityAndMarksItDone) {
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
  ASSERT_TRUE(ClickInWindowUntil(item_window, Confirm(at), [&] {
    return Item("Call the bank").size() == 1;
  })) << Log();
  EXPECT_NE(Item("Call the bank")[0].find("2026-02-11"), std::string::npos)
      << Item("Call the bank")[0];
  ASSERT_TRUE(WaitFor([&] { return Pixel(row.x, row.y) != empty_look; }));
  Screenshot("calendar_day_menu_item");
  // The item's own menu on a right click of its row: its first priority
  // flag gives the row that priority's colour.
  const Point look = InBox(kTodayRow, tomorrow, 8, 38);
  const Point check = FirstCheckBox(kTodayRow, tomorrow);
  const Point background = InBox(kTodayRow, tomorrow, 112, 40);
  const std::string plain_background = Pixel(background.x, background.y);
  std::string menu = ClickForNewWindow(row, row, 3);
  ASSERT_FALSE(menu.empty()) << Log();
  Screenshot("calendar_item_menu");
  // Each click in a menu just shown is made until it takes: a menu not drawn
  // yet lets it through to nothing.
  ASSERT_TRUE(ClickInWindowUntil(menu, PriorityFlag(FrameOf(menu), 0),
                                 [&] { return ItemStarts("Call the bank", "ui|off|"); }));
  ASSERT_TRUE(WaitFor([&] { return Pixel(background.x, background.y) != plain_background; }));
  EXPECT_TRUE(WaitToMatch("calendar_item_row_first_priority", look.x, look.y));
  Screenshot("calendar_item_first_priority");

  // Done from the menu, after the question an item ahead of its day asks.
  const std::string open_check = Pixel(check.x, check.y);
  menu = ClickForNewWindow(row, row, 3);
  ASSERT_FALSE(menu.empty()) << Log();
  const Point done = ItemEntry(FrameOf(menu), 1);
  const std::string ask = ClickForNewWindow(done, done);
  ASSERT_FALSE(ask.empty()) << Log();
  Screenshot("calendar_item_done_question");
  ASSERT_TRUE(ClickInWindowUntil(ask, AskConfirm(FrameOf(ask)),
                                 [&] { return ItemStarts("Call the bank", "ui|on|"); }));
  ASSERT_TRUE(WaitFor([&] { return Pixel(check.x, check.y) != open_check; }));
  EXPECT_TRUE(WaitToMatch("calendar_item_row_done", look.x, look.y));
  Screenshot("calendar_item_done");
  // The done item's menu offers to take it back.
  menu = ClickForNewWindow(row, row, 3);
  ASSERT_FALSE(menu.empty()) << Log();
  {
    const Frame at = FrameOf(menu);
    EXPECT_TRUE(
        WaitToMatch("calendar_item_menu_done", at.x + kFirstEntries.x, at.y + kFirstEntries.y));
  }
  Screenshot("calendar_item_done_menu");
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<std::string> shown = ShownWindows();
    return !std::binary_search(shown.begin(), shown.end(), menu);
  }));

  // Kept over a restart, and shown in its box again, done.
  StopProgram(started_.front());
  StartAtCorner();
  ShowModule(kCalendarModule);
  ASSERT_EQ(Item("Call the bank").size(), 1u);
  ASSERT_TRUE(WaitFor([&] { return Pixel(row.x, row.y) != empty_look; }));
  EXPECT_TRUE(WaitToMatch("calendar_item_row_done", look.x, look.y));
  EXPECT_TRUE(ItemStarts("Call the bank", "ui|on|"));

  // Taken back from the menu: open again, in its priority's colour.
  menu = ClickForNewWindow(row, row, 3);
  ASSERT_FALSE(menu.empty()) << Log();
  ASSERT_TRUE(ClickInWindowUntil(menu, Entry(FrameOf(menu), 1),
                                 [&] { return ItemStarts("Call the bank", "ui|off|"); }));
  EXPECT_TRUE(WaitToMatch("calendar_item_row_first_priority", look.x, look.y));
  Screenshot("calendar_item_taken_back");

  // The view-type menu: the third entry is the week.
  const std::string types = ClickForNewWindow(kViewType, kViewType);
  ASSERT_FALSE(types.empty());
  ASSERT_TRUE(ClickInWindowUntil(types, Entry(FrameOf(types), 2), [&] {
    return CalendarView() == std::vector<std::string>{"week"};
  })) << Log();
  EXPECT_TRUE(WaitToMatch("calendar_title_week", 236, 12));
  Screenshot("calendar_week_view");
}

}  // namespace
}  // namespace zettrapad
