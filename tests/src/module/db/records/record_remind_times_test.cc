#include "src/module/db/records/record_remind_times.h"

#include <gtest/gtest.h>

#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

class RecordRemindTimesTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone_{kZoneShanghai};
};

// Far enough ahead that the real clock is before it.
constexpr int kYear = 2090;

TEST_F(RecordRemindTimesTest, WritesSecondsIntoTheRecords) {
  UserTodoItemRecord todo;
  todo.notify_mobile_popup = u"on";
  todo.notify_hour = 9;
  todo.notify_minute = 30;
  todo.notify_predefined_aheads = u"10m right";
  todo.constant_pattern = u"once";
  todo.constant_at = u"2090-05-01 00:00:00";
  todo.next_remind_at = -1;
  CalcUserTodoItemNextRemindAt(todo, &todo.next_remind_at);
  EXPECT_EQ(todo.next_remind_at, T(kYear, 5, 1, 9, 20));

  UserRemindItemRecord remind;
  remind.remind_sms = u"on";
  remind.remind_pattern = u"once";
  remind.remind_year = kYear;
  remind.remind_month = 5;
  remind.remind_day = 1;
  remind.remind_hour = 9;
  remind.remind_minute = 30;
  CalcUserRemindItemNextRemindAt(remind, &remind.next_remind_at);
  EXPECT_EQ(remind.next_remind_at, T(kYear, 5, 1, 9, 30));

  UserTimeAxisItemRecord axis;
  axis.remind_desktop_popup = u"on";
  axis.remind_year = kYear;
  axis.remind_month = 5;
  axis.remind_day = 1;
  axis.remind_hour = 9;
  axis.remind_minute = 30;
  CalcUserTimeAxisItemRemindTimes(axis, &axis.next_remind_at, &axis.complete_at);
  EXPECT_EQ(axis.next_remind_at, T(kYear, 5, 1, 9, 30));
  EXPECT_EQ(axis.complete_at, T(kYear, 5, 1, 9, 30));
}

TEST_F(RecordRemindTimesTest, SwitchesOffClearTheReminder) {
  UserTodoItemRecord todo;
  todo.notify_desktop_popup = u"off";
  todo.next_remind_at = 123;
  CalcUserTodoItemNextRemindAt(todo, &todo.next_remind_at);
  EXPECT_EQ(todo.next_remind_at, 0);

  UserRemindItemRecord remind;
  remind.remind_pattern = u"every_day";
  remind.next_remind_at = 123;
  CalcUserRemindItemNextRemindAt(remind, &remind.next_remind_at);
  EXPECT_EQ(remind.next_remind_at, 0);

  UserTimeAxisItemRecord axis;
  axis.remind_year = kYear;
  axis.remind_month = 5;
  axis.remind_day = 1;
  axis.next_remind_at = 123;
  CalcUserTimeAxisItemRemindTimes(axis, &axis.next_remind_at, &axis.complete_at);
  EXPECT_EQ(axis.next_remind_at, 0);
  EXPECT_EQ(axis.complete_at, T(kYear, 5, 1));
}

}  // namespace
}  // namespace zettrapad
