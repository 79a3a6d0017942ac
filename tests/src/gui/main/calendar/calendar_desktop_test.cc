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
  EXPECT_TRUE(WaitFor([&] { return Screenshot("calendar_month"); }));

  // A month back, today's spot holds a January day without items; two
  // months on, a March day; then February again.
  const std::string with_items = Pixel(today.x, today.y);
  const std::string blank = Pixel(tomorrow.x, tomorrow.y);
  ASSERT_TRUE(ClickAt(kPrev));
  ASSERT_TRUE(WaitFor([&] { return Pixel(today.x, today.y) == blank; }));
  EXPECT_TRUE(WaitFor([&] { return Screenshot("calendar_month_previous"); }));
  ASSERT_TRUE(ClickAt(kNext));
  ASSERT_TRUE(WaitFor([&] { return Pixel(today.x, today.y) == with_items; }));
  ASSERT_TRUE(ClickAt(kNext));
  ASSERT_TRUE(WaitFor([&] { return Pixel(today.x, today.y) == blank; }));
  EXPECT_TRUE(WaitFor([&] { return Screenshot("calendar_month_next"); }));
  ASSERT_TRUE(ClickAt(kPrev));
  ASSERT_TRUE(WaitFor([&] { return Pixel(today.x, today.y) == with_items; }));

  // The tick on the first row completes that item.
  ASSERT_TRUE(ClickAt(FirstCheckBox(kTodayRow, kTodayColumn)));
  ASSERT_TRUE(WaitFor([&] { return DoneTodoIds().size() == 1; })) << Log();
  EXPECT_EQ(OpenTodoIds().size(), open.size() - 1);
  EXPECT_TRUE(WaitFor([&] { return Screenshot("calendar_month_ticked"); }));

  // The quadrant lists the open items by priority.
  ShowModule(kQuadrantModule);
  EXPECT_TRUE(WaitFor([&] { return Screenshot("calendar_quadrant"); }));
}

}  // namespace
}  // namespace zettrapad
