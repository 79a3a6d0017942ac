// The program's calendar on a private X display with its clock pinned: the
// month shows the first-run to-do items on the day they were made, with the
// lunar days; the previous and next months move away and back; the quadrant
// shows; a tick in a month box completes the item in the database; the
// pointer over a day shows its create button and leaves the day's header as
// it was.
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

TEST_F(CalendarMonthDesktopTest, ThePointerOverADayShowsItsCreateButtonAndLeavesItsHeader) {
  StartOnTheMonth();
  // Today's box: the "today" mark, the date, the lunar day and, with more
  // items than rows, the more button.
  const Point today = FirstRow(kTodayRow, kTodayColumn);
  const Point tomorrow = FirstRow(kTodayRow, kTodayColumn + 1);
  ASSERT_TRUE(WaitFor([&] { return Pixel(today.x, today.y) != Pixel(tomorrow.x, tomorrow.y); }))
      << Log();
  const Point box = InBox(kTodayRow, kTodayColumn, 2, 2);
  const int box_width = kBoxWidth - 4, box_height = 632 / 5 - 4, header_height = 28;
  const Point create = CreateButton(kTodayRow, kTodayColumn);
  const std::vector<Rgb> away = Area(box.x, box.y, box_width, box_height);
  const std::string create_away = Pixel(create.x, create.y);
  ASSERT_FALSE(away.empty());
  Screenshot("calendar_day_pointer_away");

  // Below its rows the create button shows at the box's bottom right;
  // the header is pixel for pixel what it was.
  ASSERT_TRUE(MoveTo(InBox(kTodayRow, kTodayColumn, 40, 116)));
  ASSERT_TRUE(MoveTo(InBox(kTodayRow, kTodayColumn, 44, 118)));
  std::vector<Rgb> over;
  ASSERT_TRUE(WaitFor([&] {
    over = Area(box.x, box.y, box_width, box_height);
    return !over.empty() && over != away;
  })) << Log();
  Screenshot("calendar_day_pointer_over");
  EXPECT_NE(Pixel(create.x, create.y), create_away) << "no create button at the box's corner";
  size_t moved = 0;
  for (size_t i = 0; i < static_cast<size_t>(box_width) * header_height; ++i) {
    moved += !over[i].Near(away[i], 24);
  }
  EXPECT_EQ(moved, 0u) << "pixels of the header that changed with the pointer";
}

}  // namespace
}  // namespace zettrapad
