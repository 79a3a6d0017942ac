// The program's calendar on a private X display with its clock pinned: the
// month shows the first-run to-do items on the day they were made, with the
// lunar days; the previous and next months move away and back; the quadrant
// shows; a tick in a month box completes the item in the database.
#include <string>
#include <vector>

#include "tests/src/gui/main/calendar/calendar_desktop_fixture.h"

namespace zettrapad {
namespace {

using CalendarMonthDesktopTest = CalendarDesktopTest;

// The toolbar's month title, "2026年MM月".
const std::string kTitle = "calendar_title_2026_";

TEST_F(CalendarMonthDesktopTest, TheMonthShowsTheFirstRunItemsOnTheirDay) {
  StartOnTheMonth();
  const std::vector<std::string> open = OpenTodoIds();
  ASSERT_FALSE(open.empty()) << "the first-run to-do items";
  EXPECT_EQ(CalendarView(), std::vector<std::string>{"month"});

  // Today's box lists item rows, tinted by priority; the next day's is blank.
  const Point today = FirstRow(kTodayRow, kTodayColumn);
  const Point tomorrow = FirstRow(kTodayRow, kTodayColumn + 1);
  ASSERT_TRUE(WaitFor([&] { return Pixel(today.x, today.y) != Pixel(tomorrow.x, tomorrow.y); }))
      << Log();
  EXPECT_TRUE(WaitToMatch(kTitle + "02", 238, 12));
  Screenshot("calendar_month");

  // A month back, today's spot holds a January day without items; two
  // months on, a March day; then February again.
  const std::string with_items = Pixel(today.x, today.y);
  const std::string blank = Pixel(tomorrow.x, tomorrow.y);
  ASSERT_TRUE(ClickAt(kPrev));
  ASSERT_TRUE(WaitFor([&] { return Pixel(today.x, today.y) == blank; }));
  EXPECT_TRUE(AreaMatches(kTitle + "01", 238, 12));
  Screenshot("calendar_month_previous");
  ASSERT_TRUE(ClickAt(kNext));
  ASSERT_TRUE(WaitFor([&] { return Pixel(today.x, today.y) == with_items; }));
  ASSERT_TRUE(ClickAt(kNext));
  ASSERT_TRUE(WaitFor([&] { return Pixel(today.x, today.y) == blank; }));
  EXPECT_TRUE(AreaMatches(kTitle + "03", 238, 12));
  Screenshot("calendar_month_next");
  ASSERT_TRUE(ClickAt(kPrev));
  ASSERT_TRUE(WaitFor([&] { return Pixel(today.x, today.y) == with_items; }));

  // The tick on the first row completes that item.
  const Point text = FirstRow(kTodayRow, kTodayColumn);
  const std::vector<Rgb> first_row = Area(text.x - 30, text.y - 8, 90, 16);
  ASSERT_FALSE(first_row.empty());
  ASSERT_TRUE(ClickAt(FirstCheckBox(kTodayRow, kTodayColumn)));
  ASSERT_TRUE(WaitFor([&] { return DoneTodoIds().size() == 1; })) << Log();
  EXPECT_EQ(OpenTodoIds().size(), open.size() - 1);
  // Done items follow the open ones: another item's text takes the first row.
  EXPECT_TRUE(WaitFor([&] { return Area(text.x - 30, text.y - 8, 90, 16) != first_row; }));
  Screenshot("calendar_month_ticked");

  // The quadrant lists the open items by priority.
  ShowModule(kQuadrantModule);
  EXPECT_TRUE(WaitToMatch("quadrant_first_header", 128, 60));
  Screenshot("calendar_quadrant");
}

}  // namespace
}  // namespace zettrapad
