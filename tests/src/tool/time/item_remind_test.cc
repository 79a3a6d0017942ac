/*
 * Checks when the next reminder of a stored item is due, for three kinds of records. The functions
 * accept a record type with the right column names and a callable clock, so the structs below
 * stand in for the real records and tests choose the time. The switches are looked at first; only
 * if one is on is the clock read and the schedule worked out. The result is Unix seconds, with 0
 * for no reminder, and time axis items also report a completion time.
 */
#include "src/tool/time/item_remind.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

// Records with the reminder columns of the personal item records.
struct TodoRecord {
  // One switch is on by default, so a test that changes only the schedule still gets a reminder.
  std::u16string notify_sms = u"off", notify_desktop_popup = u"on", notify_mobile_popup = u"off";
  int64_t notify_year = 0, notify_month = 0, notify_day = 0;
  int64_t notify_hour = 9, notify_minute = 30;
  // Two reminders per occurrence: "10m" is ten minutes before the item's time and "right" is at
  // that time.
  std::u16string notify_predefined_aheads = u"10m right", notify_custom_aheads;
  std::u16string constant_pattern = u"once";
  int64_t constant_days_of_week = 0, constant_days_of_month = 0, constant_months_of_year = 0;
  std::u16string constant_days_of_year, constant_dates;
  int64_t constant_year_from = 0, constant_month_from = 0, constant_day_from = 0;
  int64_t constant_year_to = 0, constant_month_to = 0, constant_day_to = 0;
  std::u16string constant_over_pattern = u"never";
  int64_t constant_times = 0;
  // The one-time pattern takes its day from here and its time from notify_hour and notify_minute,
  // which by default agree with it.
  std::u16string constant_at = u"2030-05-01 09:30:00";
};

struct RemindRecord {
  std::u16string remind_sms = u"off", remind_desktop_popup = u"on", remind_mobile_popup = u"off";
  std::u16string remind_pattern = u"once";
  // The defaults spell out kItemTime in Shanghai time; changing one without the other breaks the
  // expectations below.
  int64_t remind_year = 2030, remind_month = 5, remind_day = 1, remind_hour = 9, remind_minute = 30;
  int64_t remind_days_of_month = 0, remind_days_of_week = 0;
  int64_t remind_hour_from = 0, remind_hour_to = 0, remind_minute_from = 0, remind_minute_to = 0;
  int64_t remind_interval = 0;
};

struct TimeAxisRecord {
  std::u16string remind_sms = u"off", remind_desktop_popup = u"on", remind_mobile_popup = u"off";
  int64_t remind_year = 2030, remind_month = 5, remind_day = 1, remind_hour = 9, remind_minute = 30;
};

// This is 09:30 in Shanghai, so the fixture's zone must be in force for the records' fields to
// mean this moment.
constexpr int64_t kItemTime = 1903829400;  // 2030-05-01 01:30 UTC

class ItemRemindTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone_{kZoneShanghai};
};

// A clock that counts how often it is read.
struct CountingClock {
  int64_t now;
  // The count lives with the caller, so copies of the clock share it and the const call operator
  // can still raise it.
  int* reads;
  int64_t operator()() const {
    ++*reads;
    return now;
  }
};

TEST_F(ItemRemindTest, SwitchesDecideWhetherThereIsAReminder) {
  // One switch is enough, but its text must be exactly "on": other capitals or a stray space count
  // as off.
  struct Case {
    const char16_t *sms, *desktop, *mobile;
    bool on;
  } cases[] = {
      {u"off", u"on", u"off", true},   {u"on", u"off", u"off", true}, {u"off", u"off", u"on", true},
      {u"off", u"off", u"off", false}, {u"On", u"ON", u"oN", false},  {u"on ", u" on", u"", false},
  };
  // A month before the item, so a result of 0 can come only from the switches and not from a
  // moment already past.
  const int64_t now = T(2030, 4, 1);
  for (const Case& c : cases) {
    int reads = 0;
    TodoRecord todo;
    todo.notify_sms = c.sms;
    todo.notify_desktop_popup = c.desktop;
    todo.notify_mobile_popup = c.mobile;
    // Tested only against 0, because the first reminder of this record comes ten minutes before
    // the item and not at kItemTime.
    EXPECT_EQ(TodoRecordNextRemindAt(todo, CountingClock{now, &reads}) != 0, c.on);
    RemindRecord remind;
    remind.remind_sms = c.sms;
    remind.remind_desktop_popup = c.desktop;
    remind.remind_mobile_popup = c.mobile;
    EXPECT_EQ(RemindRecordNextRemindAt(remind, CountingClock{now, &reads}), c.on ? kItemTime : 0);
    TimeAxisRecord axis;
    axis.remind_sms = c.sms;
    axis.remind_desktop_popup = c.desktop;
    axis.remind_mobile_popup = c.mobile;
    int64_t next = -1, complete = -1;
    TimeAxisRecordRemindTimes(axis, CountingClock{now, &reads}, &next, &complete);
    EXPECT_EQ(next, c.on ? kItemTime : 0);
    // The completion time depends neither on the switches nor on the clock, so it is set even when
    // there is no reminder.
    EXPECT_EQ(complete, kItemTime);
    // The clock is read once per record that has a switch on, never otherwise.
    EXPECT_EQ(reads, c.on ? 3 : 0);
  }
}

TEST_F(ItemRemindTest, TimeAxisItem) {
  // Makes a clock that stands still at the given second.
  const auto at = [](int64_t now) { return [now] { return now; }; };
  const TimeAxisRecord axis;
  int64_t next = -1, complete = -1;
  TimeAxisRecordRemindTimes(axis, at(kItemTime - 1), &next, &complete);
  EXPECT_EQ(next, kItemTime);
  EXPECT_EQ(complete, kItemTime);
  // A full minute later the reminder is over, but the completion time stays.
  TimeAxisRecordRemindTimes(axis, at(kItemTime + 60), &next, &complete);
  EXPECT_EQ(next, 0);
  EXPECT_EQ(complete, kItemTime);

  struct Invalid {
    int64_t year, month, day, hour, minute;
  } invalid[] = {{2023, 2, 29, 9, 0}, {2030, 4, 31, 9, 0}, {2030, 0, 1, 9, 0},
                 {2030, 13, 1, 9, 0}, {2030, 5, 1, 24, 0}, {2030, 5, 1, 9, 60}};
  // Out-of-range fields are refused, not carried over: 24:00 does not become the next day.
  for (const Invalid& c : invalid) {
    TimeAxisRecord bad;
    bad.remind_year = c.year;
    bad.remind_month = c.month;
    bad.remind_day = c.day;
    bad.remind_hour = c.hour;
    bad.remind_minute = c.minute;
    // Reset in each round, so that a result left over from the round before cannot pass for a
    // written 0.
    next = complete = -1;
    TimeAxisRecordRemindTimes(bad, at(T(2024, 1, 1)), &next, &complete);
    EXPECT_EQ(next, 0) << c.year << "-" << c.month << "-" << c.day;
    // This is the telling check for the 2023 row, whose next time would be 0 anyway because that
    // year is past.
    EXPECT_EQ(complete, 0) << c.year << "-" << c.month << "-" << c.day;
  }
}

// A one-time moment set for the minute under way is due at once when the item
// is stored; once its reminder was given, the same moment is past.
TEST_F(ItemRemindTest, AOneTimeMomentInTheMinuteUnderWayIsDueWhenStored) {
  // Both columns hold the expected next time: "stored" for the default call, "given" for
  // RemindFrom::kGiven. The default compares by minute, so 09:30:59 still accepts 09:30:00, while
  // kGiven accepts only a moment later than now.
  const struct {
    const char* name;
    int64_t now;
    int64_t stored;
    int64_t given;
  } cases[] = {
      {"a second before", kItemTime - 1, kItemTime, kItemTime},
      {"at its second 0", kItemTime, kItemTime, 0},
      {"at its second 59", kItemTime + 59, kItemTime, 0},
      {"the minute after", kItemTime + 60, 0, 0},
      {"a day after", kItemTime + 86400, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto now = [&c] { return c.now; };
    const RemindRecord remind;
    EXPECT_EQ(RemindRecordNextRemindAt(remind, now), c.stored);
    EXPECT_EQ(RemindRecordNextRemindAt(remind, now, RemindFrom::kGiven), c.given);
    const TimeAxisRecord axis;
    int64_t next = -1, complete = -1;
    TimeAxisRecordRemindTimes(axis, now, &next, &complete);
    EXPECT_EQ(next, c.stored);
    TimeAxisRecordRemindTimes(axis, now, &next, &complete, RemindFrom::kGiven);
    EXPECT_EQ(next, c.given);
    // The completion time is the same for both ways of asking, even a day after the item.
    EXPECT_EQ(complete, kItemTime);
  }
  // Repeating patterns keep their rule: a time of day in the minute under way
  // comes next tomorrow.
  RemindRecord daily;
  daily.remind_pattern = u"every_day";
  // At 09:30:05 today's 09:30 no longer counts, so the result is exactly 86400 seconds after it;
  // Shanghai has no clock change in between.
  EXPECT_EQ(RemindRecordNextRemindAt(daily, [] { return kItemTime + 5; }), kItemTime + 86400);
}

TEST_F(ItemRemindTest, TodoItem) {
  const auto at = [](int64_t now) { return [now] { return now; }; };
  const TodoRecord todo;
  // The earliest reminder still ahead wins. At 09:00 that is 09:20; at 09:20 sharp that one no
  // longer counts and 09:30 follows; at 09:30 none is left.
  EXPECT_EQ(TodoRecordNextRemindAt(todo, at(T(2030, 5, 1, 9, 0))), T(2030, 5, 1, 9, 20));
  EXPECT_EQ(TodoRecordNextRemindAt(todo, at(T(2030, 5, 1, 9, 20))), T(2030, 5, 1, 9, 30));
  EXPECT_EQ(TodoRecordNextRemindAt(todo, at(T(2030, 5, 1, 9, 30))), 0);

  TodoRecord other_time = todo;
  other_time.constant_at = u"2030-05-01 23:00:00";  // only the date counts
  EXPECT_EQ(TodoRecordNextRemindAt(other_time, at(T(2030, 5, 1, 9, 0))), T(2030, 5, 1, 9, 20));
  TodoRecord notify_date = todo;
  notify_date.notify_year = 2031;
  notify_date.notify_month = 7;
  notify_date.notify_day = 9;
  // The notify date is ignored here: the day still comes from constant_at, although 2031-07-09 is
  // a valid date.
  EXPECT_EQ(TodoRecordNextRemindAt(notify_date, at(T(2030, 5, 1, 9, 0))), T(2030, 5, 1, 9, 20));

  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(TodoRecord&);
  } refusals[] = {
      {"hour 24", [](TodoRecord& r) { r.notify_hour = 24; }},
      {"minute 60", [](TodoRecord& r) { r.notify_minute = 60; }},
      {"negative hour", [](TodoRecord& r) { r.notify_hour = -1; }},
      {"negative minute", [](TodoRecord& r) { r.notify_minute = -1; }},
      {"custom aheads only",
       [](TodoRecord& r) {
         r.notify_predefined_aheads = u"";
         // Custom lead times do not produce a reminder on their own once the predefined ones are
         // empty.
         r.notify_custom_aheads = u"10m";
       }},
      {"no pattern", [](TodoRecord& r) { r.constant_pattern = u""; }},
      {"unknown pattern", [](TodoRecord& r) { r.constant_pattern = u"every_hour"; }},
      {"no constant_at", [](TodoRecord& r) { r.constant_at = u""; }},
  };
  for (const Case& c : refusals) {
    // Works on a fresh copy, so each refusal is caused by its own change. The clock stands a month
    // before the item, which rules out 0 for a past moment.
    TodoRecord r = todo;
    c.change(r);
    EXPECT_EQ(TodoRecordNextRemindAt(r, at(T(2030, 4, 1))), 0) << c.name;
  }
}

}  // namespace
}  // namespace zettrapad
