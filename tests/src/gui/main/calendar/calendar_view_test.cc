// The calendar view: its views and navigation, the date boxes' headers and
// rows, the month rows that fit, the weekday columns, and entering it.
#include <gtest/gtest.h>

#include "kit/ui/controls/button.h"
#include "src/app/runtime/runtime.h"
#include "src/gui/main/calendar_cells.h"
#include "src/module/data/calendar_data/holidays.h"
#include "src/app/runtime/account_database_files.h"
#include "tests/src/gui/main/calendar/calendar_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad::test {
namespace {

class CalendarZonesTest : public CalendarViewTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    zone_ = std::make_unique<ScopedTimeZone>(GetParam());
    CalendarViewTest::SetUp();
  }
  void TearDown() override {
    CalendarViewTest::TearDown();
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
    std::u16string label;
    std::u16string prev_tip;
    std::u16string next_tip;
    std::u16string range;
  } cases[] = {
      {u"day", u"hbox_view_day", u"日视图", u"前一天", u"下一天", u"2027-02-01"},
      {u"3day", u"hbox_view_3day", u"3日视图", u"往前3天", u"往后3天",
       u"2027-01-31~2027-02-02"},
      {u"week", u"hbox_view_week", u"周视图", u"上一周", u"下一周", u"2027-02-01~2027-02-07"},
      {u"month", u"hbox_view_month", u"月视图", u"上一个月", u"下一个月", u"2027年02月"},
  };
  MainForm* form = OpenCalendar(u"day", kMonday);
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.view));
    ShowCalendarAt(form, c.view, kMonday);
    for (const char16_t* other : {u"hbox_view_day", u"hbox_view_3day", u"hbox_view_week",
                                  u"hbox_view_month"}) {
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

INSTANTIATE_TEST_SUITE_P(Zones, CalendarZonesTest,
                         testing::Values(kZoneShanghai, kZoneNewYork));

}  // namespace
}  // namespace zettrapad::test
