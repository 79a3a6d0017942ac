// The calendar's detail windows in the program on a private X display with
// its clock pinned: a month box's create button opens the item window, and
// the typed and confirmed item shows in that box; a box's "more" opens the
// date window, whose row opens the item window.
#include <string>
#include <vector>

#include "tests/src/gui/main/calendar/calendar_desktop_fixture.h"

namespace zettrapad {
namespace {

using CalendarDetailDesktopTest = CalendarItemDesktopTest;

TEST_F(CalendarDetailDesktopTest, AnItemMadeFromABoxShowsInIt) {
  StartOnTheMonth();
  const int tomorrow = kTodayColumn + 1;
  const Point blank = FirstRow(kTodayRow, tomorrow);
  const std::string empty_look = Pixel(blank.x, blank.y);

  // The create button shows while the pointer is over the box.
  const std::string item_window =
      ClickForNewWindow(InBox(kTodayRow, tomorrow, 60, 80), CreateButton(kTodayRow, tomorrow));
  ASSERT_FALSE(item_window.empty());
  EXPECT_TRUE(WaitFor([&] { return Screenshot("calendar_detail_new_item"); }));
  // Its caption holds buttons and no text: the desktop lists it under the
  // application's name.
  EXPECT_TRUE(WaitFor([&] {
    return ToolOutput("xprop -id " + item_window + " _NET_WM_NAME") ==
           "_NET_WM_NAME(UTF8_STRING) = \"ZettraPad\"\n";
  })) << ToolOutput("xprop -id " + item_window + " _NET_WM_NAME");

  const Frame at = FrameOf(item_window);
  ASSERT_TRUE(ClickAt(Editor(at)));
  ASSERT_TRUE(Paste("Buy milk 买牛奶"));
  EXPECT_TRUE(WaitToMatch("calendar_item_typed_text", at.x + 20, at.y + 60));
  Screenshot("calendar_detail_new_item_typed");
  ASSERT_TRUE(ClickAt(Confirm(at)));
  ASSERT_TRUE(WaitFor([&] { return !ItemsWith("Buy milk").empty(); })) << Log();
  EXPECT_TRUE(WaitFor([&] { return WindowGone(item_window); }));
  const std::vector<std::string> made = ItemsWith("Buy milk 买牛奶");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NE(made[0].find("|date|2026-02-11"), std::string::npos) << made[0];
  ASSERT_TRUE(WaitFor([&] { return Pixel(blank.x, blank.y) != empty_look; }));
  EXPECT_TRUE(WaitToMatch("calendar_box_made_item", blank.x - 56, blank.y - 10));
  Screenshot("calendar_detail_item_in_box");
}

TEST_F(CalendarDetailDesktopTest, MoreOpensTheDateWindowWhoseRowOpensTheItem) {
  StartOnTheMonth();
  const std::string date_window = ClickForNewWindow(InBox(kTodayRow, kTodayColumn, 60, 80),
                                                    MoreButton(kTodayRow, kTodayColumn));
  ASSERT_FALSE(date_window.empty());
  const Frame at = FrameOf(date_window);
  EXPECT_TRUE(WaitToMatch("calendar_date_window_header", at.x + 8, at.y + 8));
  Screenshot("calendar_detail_date_window");

  // The first row lies below the date window's 56-pixel header.
  const Point row{at.x + 150, at.y + 75};
  const std::string item_window = ClickForNewWindow(row, row);
  ASSERT_FALSE(item_window.empty());
  // The item's window, with the day's date and time.
  const Frame item = FrameOf(item_window);
  EXPECT_TRUE(WaitToMatch("calendar_item_window_date", item.x + 33, item.y + 276));
  Screenshot("calendar_detail_row_item");
}

}  // namespace
}  // namespace zettrapad
