// The calendar view: its views and navigation, the date boxes' headers and
// rows, the month rows that fit, the weekday columns, and entering it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/base/string_util.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/check_box.h"
#include "src/gui/main/calendar_cells.h"
#include "src/module/data/calendar_data/holidays.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/runtime.h"
#include "tests/src/gui/check_box_picture.h"
#include "tests/src/gui/main/calendar/calendar_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad::test {
namespace {

// Opens the main window's calendar over stored, dated items and compares labels, visible boxes and
// listed ids after each change of view or date. The tests that depend on dates run in two time
// zones, the others in the zone they find. Items, weekday settings and holidays are put in place
// before the calendar is shown or shown again, because that is when the boxes take them up.
// GetCalendarDayBoxes then hands out a view's boxes in date order, so an index stands for a day.
class CalendarZonesTest : public CalendarViewTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // The zone is in force before the base SetUp runs, so whatever that sets up already sees it.
    zone_ = std::make_unique<ScopedTimeZone>(GetParam());
    CalendarViewTest::SetUp();
  }
  void TearDown() override {
    CalendarViewTest::TearDown();
    // Released last, so that the base teardown still runs in the zone under test.
    zone_.reset();
  }
  std::unique_ptr<ScopedTimeZone> zone_;
};

const DateIdInfo kMonday{2027, 2, 1};  // a 28-day February starting on a Monday

TEST_P(CalendarZonesTest, EachViewShowsItsContainerLabelsAndDates) {
  Store(DatedItem(u"a", kMonday));
  Store(DatedItem(u"b", {2027, 2, 2}, u"ui"));
  struct Case {
    std::u16string view;
    const char16_t* container;
    // Three columns called label_content or tips follow: the view button and the date bar each
    // have their own label_content, which is why the checks look inside a box and not in the whole
    // form.
    std::u16string label;
    std::u16string prev_tip;
    std::u16string next_tip;
    std::u16string range;
  } cases[] = {
      {u"day", u"hbox_view_day", u"日视图", u"前一天", u"下一天", u"2027-02-01"},
      {u"3day", u"hbox_view_3day", u"3日视图", u"往前3天", u"往后3天", u"2027-01-31~2027-02-02"},
      {u"week", u"hbox_view_week", u"周视图", u"上一周", u"下一周", u"2027-02-01~2027-02-07"},
      {u"month", u"hbox_view_month", u"月视图", u"上一个月", u"下一个月", u"2027年02月"},
  };
  MainForm* form = OpenCalendar(u"day", kMonday);
  ASSERT_NE(form, nullptr);
  // One form goes through all four views, so each step also shows that the container of the view
  // before is hidden again.
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.view));
    ShowCalendarAt(form, c.view, kMonday);
    for (const char16_t* other :
         {u"hbox_view_day", u"hbox_view_3day", u"hbox_view_week", u"hbox_view_month"}) {
      // Making a string of one side compares the text; two char16_t pointers would compare
      // addresses.
      EXPECT_EQ(Visible(form, other), std::u16string(other) == c.container) << Text(other);
    }
    EXPECT_EQ(LabelOf(BoxIn(form, u"bb_calendar_view_type"), u"label_content"), c.label);
    ui::Box* bar = BoxIn(form, u"hbox_date_setting_for_calendar_view");
    EXPECT_EQ(LabelOf(bar, u"label_content"), c.range);
    EXPECT_EQ(Sub<ui::Control>(bar, u"btn_prev")->GetToolTipText(), c.prev_tip);
    EXPECT_EQ(Sub<ui::Control>(bar, u"btn_next")->GetToolTipText(), c.next_tip);
  }
  // Open items by priority: "b" (ui) before "a" (nuni) on their days.
  ShowCalendarAt(form, u"3day", kMonday);
  std::vector<ui::Box*> boxes;
  ASSERT_TRUE(form->GetCalendarDayBoxes(u"3day", &boxes));
  // The 3-day range starts a day before the date asked for: box 0 is 31 January, box 1 is kMonday
  // and box 2 is 2 February. Each listed id is followed by a space.
  EXPECT_EQ(ShownItems(boxes[0]), "");
  EXPECT_EQ(ShownItems(boxes[1]), "a ");
  EXPECT_EQ(ShownItems(boxes[2]), "b ");
  EXPECT_EQ(LabelOf(boxes[1], u"label_day"), u"02.01");
  EXPECT_EQ(LabelOf(boxes[1], u"label_weekday"), u"周一");

  // The 3-day buttons read "three days" and move by one.
  form->OnCalendarNextClick(nullptr);
  EXPECT_EQ(LabelOf(BoxIn(form, u"hbox_date_setting_for_calendar_view"), u"label_content"),
            u"2027-02-01~2027-02-03");
}

TEST_P(CalendarZonesTest, MonthShowsItsWeekRowsAndFadesOtherMonths) {
  MainForm* form = OpenCalendar(u"month", kMonday);
  ASSERT_NE(form, nullptr);
  struct Case {
    DateIdInfo date;
    bool fifth;
    bool sixth;
  } cases[] = {
      {kMonday, false, false},       // 28 days from a Monday: four rows
      {{2027, 3, 10}, true, false},  // 1 Mar is a Monday: five rows
      {{2027, 5, 10}, true, true},   // 26 Apr to 6 Jun: six rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Day(c.date));
    ShowCalendarAt(form, u"month", c.date);
    // The week rows count from 0, so this is the fourth, which even the shortest month needs.
    EXPECT_TRUE(Visible(form, u"hbox_monthweek3"));
    EXPECT_EQ(Visible(form, u"hbox_monthweek4"), c.fifth);
    EXPECT_EQ(Visible(form, u"hbox_monthweek5"), c.sixth);
  }
  // Read after the loop, so the boxes still hold May, the last case. Box 0 is 26 April, and five
  // days on box 5 is 1 May.
  std::vector<ui::Box*> boxes;
  ASSERT_TRUE(form->GetCalendarDayBoxes(u"month", &boxes));
  EXPECT_TRUE(ShownIn(boxes[0], u"control_mark_fade")) << "26 April is not in May";
  EXPECT_FALSE(ShownIn(boxes[5], u"control_mark_fade")) << "1 May";
}

TEST_P(CalendarZonesTest, HiddenWeekdaysHideTheirColumnsAndTheMonthStillFills) {
  for (int day = 0; day < 6; ++day)
    Store(DatedItem(u"i" + nbase::Utf8ToWide(std::to_string(day)), kMonday));
  // Sunday (bit 6) off.
  Runtime::GetInstance().app_config().calendar_show_weekdays = 0x3F;
  // 0x3F sets bits 0 to 5, Monday to Saturday. It is set before the calendar opens, so the first
  // layout already leaves Sunday out.
  MainForm* form = OpenCalendar(u"week", kMonday);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(Visible(form, u"control_spliter_weekday6"));
  std::vector<ui::Box*> week;
  ASSERT_TRUE(form->GetCalendarDayBoxes(u"week", &week));
  EXPECT_FALSE(week[6]->IsVisibleFlag());
  EXPECT_TRUE(week[0]->IsVisibleFlag());
  ShowCalendarAt(form, u"month", kMonday);
  std::vector<ui::Box*> month;
  ASSERT_TRUE(form->GetCalendarDayBoxes(u"month", &month));
  EXPECT_FALSE(month[6]->IsVisibleFlag());
  // Hidden days keep their place in the list: the Sundays of the first two weeks are 6 and 6 + 7 =
  // 13.
  EXPECT_FALSE(month[13]->IsVisibleFlag());
  EXPECT_NE(ShownItems(month[0]), "") << "1 February is shown with Monday on";

  // Monday (bit 0) off: the rows are measured on the first box shown.
  Runtime::GetInstance().app_config().calendar_show_weekdays = 0x7E;
  Store(DatedItem(u"tue", {2027, 2, 2}));
  // 0x7E sets bits 1 to 6, Tuesday to Sunday. Showing the month again applies it and loads the new
  // item, while the box pointers fetched earlier are still used.
  ShowCalendarAt(form, u"month", kMonday);
  EXPECT_FALSE(month[0]->IsVisibleFlag());
  EXPECT_EQ(ShownItems(month[1]), "tue ");
}

TEST_P(CalendarZonesTest, AFailedLoadKeepsTheBoxesAndSaysSo) {
  Store(DatedItem(u"a", kMonday));
  MainForm* form = OpenCalendar(u"day", kMonday);
  ASSERT_NE(form, nullptr);
  std::vector<ui::Box*> boxes;
  ASSERT_TRUE(form->GetCalendarDayBoxes(u"day", &boxes));
  ASSERT_EQ(ShownItems(boxes[0]), "a ");
  // With its table renamed the item query fails while the database stays open. The name is put
  // back right after the one failing load, before the checks.
  Exec("ALTER TABLE user_todo_items RENAME TO user_todo_items_away");
  ShowCalendarAt(form, u"day", {2027, 2, 2});
  Exec("ALTER TABLE user_todo_items_away RENAME TO user_todo_items");
  // The load was for 2 February, yet both the rows and the header must still be those of the 1st;
  // a new header over old rows would show items under the wrong day.
  EXPECT_EQ(ShownItems(boxes[0]), "a ");
  EXPECT_EQ(LabelOf(boxes[0], u"label_day"), u"02.01");
  EXPECT_EQ(Text(dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"))->GetText()),
            "获取数据失败");
}

// Each of the four TEST_P tests runs once per zone, eight runs in all.
INSTANTIATE_TEST_SUITE_P(Zones, CalendarZonesTest, testing::Values(kZoneShanghai, kZoneNewYork));

TEST_F(CalendarViewTest, TheHeaderShowsHolidaysTermsLunarDaysAndToday) {
  {
    // The guard ends with this block, so the database is not held while LoadHolidays runs.
    AnonymousDataDBGuard guard;
    ASSERT_TRUE(guard.Acquire());
    ASSERT_TRUE(guard.db()->ReplaceHolidays({
        {u"2027-02-06", u"春节,除夕", u"", u"workday_shift"},
        {u"2027-02-04", u"", u"立春", u""},
        {u"2027-02-07", u"", u"", u"holiday"},
    }));
  }
  // Holidays are kept in memory outside the window. What was loaded before is dropped, then the
  // new rows are read, both before the window opens and fills its headers.
  ResetLoadedHolidaysForTesting();
  LoadHolidays();
  MainForm* form = OpenCalendar(u"week", kMonday);
  ASSERT_NE(form, nullptr);
  std::vector<ui::Box*> week;
  ASSERT_TRUE(form->GetCalendarDayBoxes(u"week", &week));
  // The column is the number of days after Monday the 1st: 5 is 6 February, 3 is the 4th, 6 is the
  // 7th, and 0 is the 1st, which has no holiday row.
  struct Case {
    int column;
    std::u16string holiday;  // "" when hidden
    std::u16string term;
    bool lunar;
    bool rest;
    bool work;
  } cases[] = {
      {5, u"春节", u"", false, false, true},  // a festival on a shifted workday
      {3, u"", u"立春", false, false, false},
      {6, u"", u"", true, true, false},  // a day off without a name
      {0, u"", u"", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    ui::Box* box = week[c.column];
    EXPECT_EQ(ShownIn(box, u"label_holiday"), !c.holiday.empty());
    if (!c.holiday.empty()) {
      // Only the first of several names is shown: "春节,除夕" gives "春节".
      EXPECT_EQ(LabelOf(box, u"label_holiday"), c.holiday);
    }
    EXPECT_EQ(ShownIn(box, u"label_term"), !c.term.empty());
    if (!c.term.empty()) {
      EXPECT_EQ(LabelOf(box, u"label_term"), c.term);
    }
    // A holiday or a term takes the place of the lunar day. A day off without a name does not, so
    // column 6 shows both the rest mark and the lunar day.
    EXPECT_EQ(ShownIn(box, u"label_lunar_day"), c.lunar);
    // The lunar text is filled in even where its label is hidden.
    EXPECT_NE(LabelOf(box, u"label_lunar_day"), u"");
    EXPECT_EQ(ShownIn(box, u"label_rest"), c.rest);
    EXPECT_EQ(ShownIn(box, u"label_work"), c.work);
    EXPECT_TRUE(ShownIn(box, u"hbox_date"));
    EXPECT_FALSE(ShownIn(box, u"hbox_today"));
  }
  ShowCalendarAt(form, u"day", GetTodayDate());
  std::vector<ui::Box*> day;
  ASSERT_TRUE(form->GetCalendarDayBoxes(u"day", &day));
  // The today box replaces the plain date box, so exactly one of the two shows.
  EXPECT_TRUE(ShownIn(day[0], u"hbox_today"));
  EXPECT_FALSE(ShownIn(day[0], u"hbox_date"));
  // Dropped again so that later tests in this process do not find these holidays.
  ResetLoadedHolidaysForTesting();
}

// In the first case 200 less two paddings of 4 leaves 192, and six rows of 30 with five gaps of 2
// take 190. The reserve is not simply taken off first: 192 - 14 = 178 would hold only five rows,
// 158 high.
TEST(CalendarMonthRowsTest, RowsThatFitAListBox) {
  struct Case {
    int height, padding, spacing, row, reserve, rows;
  } cases[] = {
      {200, 4, 2, 30, 14, 6},
      {300, 6, 3, 45, 21, 6},  // the same at 150 %
      {40, 4, 2, 30, 14, 1},
      {20, 4, 2, 30, 14, 0},  // no room at all
  };
  for (const Case& c : cases) {
    // The box starts at 100 and not at 0, so the count has to come from the distance between its
    // edges.
    EXPECT_EQ(CountCalendarMonthRows(100, 100 + c.height, c.padding, c.padding, c.spacing, c.row,
                                     c.reserve),
              c.rows)
        << c.height;
  }
}

TEST_F(CalendarViewTest, MonthBoxesShowTheRowsThatFitAndMore) {
  for (int i = 0; i < 7; ++i)
    Store(DatedItem(u"m" + nbase::Utf8ToWide(std::to_string(i)), kMonday));
  MainForm* form = OpenCalendar(u"month", kMonday);
  ASSERT_NE(form, nullptr);
  std::vector<ui::Box*> month;
  ASSERT_TRUE(form->GetCalendarDayBoxes(u"month", &month));
  ui::Box* first = month[0];
  // The month container carries the row count measured at layout. It depends on the window's
  // height, so the checks below derive from it and fix no number.
  auto* rows =
      dynamic_cast<CalendarMonthViewBindData*>(BoxIn(form, u"hbox_view_month")->GetUserDataBase());
  ASSERT_NE(rows, nullptr);
  ASSERT_GT(rows->rows, 0);
  const int shown = std::min(rows->rows, 7);
  size_t visible = 0;
  // Each id ends in a space, so the spaces count the rows shown.
  for (char c : ShownItems(first)) visible += c == ' ';
  EXPECT_EQ(visible, static_cast<size_t>(shown));
  EXPECT_EQ(ShownIn(first, u"bb_more_calendar_date_more"), rows->rows < 7);

  // Six rows: all six fit, no "more"; seven: six and "more".
  form->FillCalendarMonthDayBox(first, 7);
  EXPECT_FALSE(ShownIn(first, u"bb_more_calendar_date_more"));
  // Seven items are stored. Room for seven leaves nothing over; room for six leaves m6 out, and
  // "more" appears without taking a row from the six.
  form->FillCalendarMonthDayBox(first, 6);
  EXPECT_TRUE(ShownIn(first, u"bb_more_calendar_date_more"));
  EXPECT_EQ(ShownItems(first), "m0 m1 m2 m3 m4 m5 ");

  // Surplus rows are hidden without data.
  form->FillCalendarMonthDayBox(first, 2);
  auto* list = Sub<ui::ListBox>(first, u"lb_items");
  // Rows made for a larger count may stay in the list for reuse. Each one left from index 2 on
  // must be hidden and unbound, or it would still answer for an old item.
  for (int i = 2; i < list->GetCount(); ++i) {
    EXPECT_FALSE(list->GetItemAt(i)->IsVisibleFlag());
    EXPECT_EQ(GetCalendarItemBindData(list->GetItemAt(i)), nullptr);
  }

  // A resize with the same count keeps the boxes as they are.
  form->FillCalendarMonthDayBox(first, 1);
  // The box was just cut to one row as a marker. With true and an unchanged count the marker
  // survives; with false the box is filled again and it goes.
  form->RelayoutCalendarMonth(true);
  EXPECT_EQ(ShownItems(first), "m0 ");
  form->RelayoutCalendarMonth(false);
  EXPECT_NE(ShownItems(first), "m0 ") << "a layout that may refill does";
}

TEST_F(CalendarViewTest, EnteringGrowsTheWindowResetsAnInvalidStateAndDropsPrivateItems) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  form->MoveWindow(0, 0, 800, 500);
  RunUi();
  // Neither all, nor the user, nor a team that exists: a state that selects nothing valid.
  form->GetCalendarState().is_all = false;
  form->GetCalendarState().is_user = false;
  form->GetCalendarState().team_id = u"gone";
  form->GetCalendarState().include_privacy_item = true;
  Select(form, u"ob_note_type_calendar");
  RunUi();
  // GetPos includes the window's shadow, so its corners come off before comparing. The visible
  // part grows from at most 800 by 500 to 940 by 600.
  const ui::UiRect shadow = form->GetShadowCorner();
  EXPECT_EQ(form->GetPos().GetWidth() - shadow.left - shadow.right, 940);
  EXPECT_EQ(form->GetPos().GetHeight() - shadow.top - shadow.bottom, 600);
  EXPECT_TRUE(form->GetCalendarState().is_user || form->GetCalendarState().is_all);
  EXPECT_FALSE(form->GetCalendarState().include_privacy_item);
  // The reset is also stored: one filter row, which no longer names the team "gone".
  EXPECT_EQ(Raw("SELECT team_id FROM calendar_filter"), std::vector<std::string>{""});
  EXPECT_TRUE(Visible(form, u"vbox_calendar_view"));
}

// A picture without a destination is stretched under the whole text.
TEST_F(CalendarViewTest, HeaderCheckBoxesDrawTheirPictureInTheRoomBeforeTheirText) {
  MainForm* form = OpenCalendar(u"month", kMonday);
  ASSERT_NE(form, nullptr);
  // Both views use the same check box names, so each is looked up inside its own view. The
  // quadrant's are checked without being shown.
  for (const char16_t* view : {u"vbox_calendar_view", u"vbox_quadrant_view"}) {
    for (const char16_t* name : {u"cb_private_items", u"cb_other_user_items"}) {
      SCOPED_TRACE(nbase::WideToUtf8(name));
      testing_util::ExpectPictureBeforeText(Sub<ui::CheckBox>(BoxIn(form, view), name));
    }
  }
}

TEST_F(CalendarViewTest, TheViewsArePaintedAndKeptAsPictures) {
  const DateIdInfo today = GetTodayDate();
  Store(DatedItem(u"first", today, u"ui"));
  Store(DatedItem(u"second", today, u"nui"));
  Store(DatedItem(u"third", AddDaysToDate(today, 1), u"uni"));
  MainForm* form = OpenCalendar(u"month", today);
  ASSERT_NE(form, nullptr);
  std::filesystem::create_directories(ZP_SCREENSHOT_DIR);
  // The ASSERT in here leaves only the lambda: a missing surface is recorded as a failure and the
  // test goes on. The pictures are written, not compared, so only painting and saving can fail.
  auto keep = [&](const char* name) {
    form->PaintNow();
    RunUi();
    cairo_surface_t* shot = backend_->GetPresentedSurface(form->GetHWND());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(
        cairo_surface_write_to_png(
            shot, (std::string(ZP_SCREENSHOT_DIR) + "/main_calendar_" + name + ".png").c_str()),
        CAIRO_STATUS_SUCCESS);
  };
  keep("month");
  ShowCalendarAt(form, u"week", today);
  keep("week");
  Select(form, u"ob_note_type_quadrant");
  RunUi();
  keep("quadrant");
}

}  // namespace
}  // namespace zettrapad::test
