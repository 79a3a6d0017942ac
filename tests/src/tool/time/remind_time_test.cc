/*
 * Checks how the next reminder time is worked out, first for remind items and then for to-do items
 * with advance notices and repeats. Small builders fill in the fields that a pattern needs, and
 * tables pair them with a current time and the expected answer. The current time is passed in, so
 * no result depends on the clock. Throughout, an answer is either a moment strictly after the
 * current time or 0 for no reminder. The last two tests feed in degenerate values to show that the
 * searches end and keep that rule.
 */
#include "src/tool/time/remind_time.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

// The remind-item columns that a case sets; the rest stay 0.
struct Remind {
  std::u16string pattern;
  int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
  // Bit 0 of the month mask is the 1st and bit 30 the 31st. Bit 0 of the week mask is Monday and
  // bit 6 Sunday.
  int64_t days_of_month = 0, days_of_week = 0;
  int64_t hour_from = 0, hour_to = 0, minute_from = 0, minute_to = 0, interval = 0;
};

// The arguments are plain numbers, so a swapped pair would still compile. Both window hours come
// before both window minutes here, while Loop below takes each end as hour and minute.
int64_t Next(const Remind& r, int64_t now) {
  return CalcNextRemindTime(r.pattern, now, r.year, r.month, r.day, r.hour, r.minute,
                            r.days_of_month, r.days_of_week, r.hour_from, r.hour_to, r.minute_from,
                            r.minute_to, r.interval);
}

Remind Once(int y, int mo, int d, int h, int mi) {
  Remind r;
  r.pattern = u"once";
  r.year = y;
  r.month = mo;
  r.day = d;
  r.hour = h;
  r.minute = mi;
  return r;
}

// Serves the daily, weekly and monthly patterns. A mask left at 0 selects no day, which for the
// weekly and monthly patterns means no reminder.
Remind Daily(const char16_t* pattern, int h, int mi, int64_t days_of_month = 0,
             int64_t days_of_week = 0) {
  Remind r;
  r.pattern = pattern;
  r.hour = h;
  r.minute = mi;
  r.days_of_month = days_of_month;
  r.days_of_week = days_of_week;
  return r;
}

// The year stays 0, since yearly patterns search forward from the current time. Month and day are
// lunar when the pattern is the lunar one.
Remind Yearly(const char16_t* pattern, int mo, int d, int h, int mi) {
  Remind r = Daily(pattern, h, mi);
  r.month = mo;
  r.day = d;
  return r;
}

// The interval is in minutes. A window whose two ends are equal covers the whole day, and one that
// ends earlier than it starts runs overnight.
Remind Loop(int interval, int64_t days_of_week, int hf, int mf, int ht, int mt) {
  Remind r;
  r.pattern = u"loop";
  r.interval = interval;
  r.days_of_week = days_of_week;
  r.hour_from = hf;
  r.minute_from = mf;
  r.hour_to = ht;
  r.minute_to = mt;
  return r;
}

// Seven bits, one for each weekday. Single days are combined with a bitwise or, so Monday and
// Wednesday are 1 | 4.
constexpr int64_t kEveryDay = 0x7f;
constexpr int64_t kMonday = 1;
constexpr int64_t kSunday = 64;

class RemindTimeTest : public ::testing::Test {
 protected:
  // The expected moments come from T, which is called in the test bodies while this zone is in
  // force.
  ScopedTimeZone zone_{kZoneShanghai};
};

TEST_F(RemindTimeTest, PatternsFromATable) {
  // Days that a month or year lacks are skipped, not moved. The 31st after January 31 comes on
  // March 31, because February has none. February 29 searched from March 2096 comes in 2104, as
  // 2100 is not a leap year, so the search has to span eight years. A day that no year has, such
  // as April 31, gives 0.
  struct Case {
    const char* name;
    // Lunar rows try the ordinary month before its leap twin: month 2 day 1 falls on 2023-02-20,
    // then 2023-03-22, then 2024-03-10. They also start from the lunar year in progress, so in
    // January 2024 day 20 of month 12 is still ahead, on the 30th.
    Remind remind;
    // For a loop the next moment is this time plus the interval if that stays inside the window.
    // With a window of 9:00 to 17:00 and 30 minutes, 10:00 gives 10:30, but 16:45 would give 17:15
    // and so moves to 9:00 on the next selected day. With an overnight window of 22:00 to 6:00,
    // noon waits for 22:00, while 1:00 goes on to 1:30.
    int64_t now;
    // A reminder due exactly at the current time counts as past: a once item gives 0, and a daily
    // one moves to the next day.
    int64_t expected;
  } cases[] = {
      {"once equal to now", Once(2030, 5, 1, 9, 30), T(2030, 5, 1, 9, 30), 0},
      {"once a second before", Once(2030, 5, 1, 9, 30), T(2030, 5, 1, 9, 29, 59),
       T(2030, 5, 1, 9, 30)},
      {"once on 29 February of a common year", Once(2023, 2, 29, 9, 0), T(2023, 1, 1), 0},
      {"every day before the time", Daily(u"every_day", 9, 0), T(2024, 5, 6, 8, 0),
       T(2024, 5, 6, 9, 0)},
      {"every day at the time", Daily(u"every_day", 9, 0), T(2024, 5, 6, 9, 0),
       T(2024, 5, 7, 9, 0)},
      {"every day at hour 24", Daily(u"every_day", 24, 0), T(2024, 5, 6, 8, 0), 0},
      {"every week Sunday on a Sunday after the time", Daily(u"every_week", 9, 0, 0, kSunday),
       T(2024, 5, 5, 10, 0), T(2024, 5, 12, 9, 0)},
      {"every week Monday and Wednesday from Tuesday", Daily(u"every_week", 9, 0, 0, 1 | 4),
       T(2024, 5, 7, 10, 0), T(2024, 5, 8, 9, 0)},
      {"every week with no day", Daily(u"every_week", 9, 0, 0, 0), T(2024, 5, 7), 0},
      {"every week with only unknown bits", Daily(u"every_week", 9, 0, 0, 128), T(2024, 5, 7), 0},
      {"every week at hour 25", Daily(u"every_week", 25, 0, 0, kEveryDay), T(2024, 5, 7), 0},
      {"every month 31st after January 31", Daily(u"every_month", 9, 0, int64_t{1} << 30),
       T(2024, 1, 31, 10, 0), T(2024, 3, 31, 9, 0)},
      {"every month 29th in a common year", Daily(u"every_month", 9, 0, int64_t{1} << 28),
       T(2023, 2, 1), T(2023, 3, 29, 9, 0)},
      {"every month 1st and 15th", Daily(u"every_month", 9, 0, 1 | (1 << 14)), T(2024, 5, 6),
       T(2024, 5, 15, 9, 0)},
      {"every month with no day", Daily(u"every_month", 9, 0, 0), T(2024, 5, 6), 0},
      {"every month with only bit 31", Daily(u"every_month", 9, 0, int64_t{1} << 31), T(2024, 5, 6),
       0},
      {"every month at minute 60", Daily(u"every_month", 9, 60, 0x7fffffff), T(2024, 5, 6), 0},
      {"solar year 29 February", Yearly(u"every_solar_year", 2, 29, 9, 0), T(2023, 3, 1),
       T(2024, 2, 29, 9, 0)},
      {"solar year 29 February from 2096", Yearly(u"every_solar_year", 2, 29, 9, 0), T(2096, 3, 1),
       T(2104, 2, 29, 9, 0)},
      {"solar year later this year", Yearly(u"every_solar_year", 12, 25, 8, 0), T(2024, 5, 6),
       T(2024, 12, 25, 8, 0)},
      {"solar year passed this year", Yearly(u"every_solar_year", 1, 1, 8, 0), T(2024, 5, 6),
       T(2025, 1, 1, 8, 0)},
      {"solar year 30 February", Yearly(u"every_solar_year", 2, 30, 9, 0), T(2023, 3, 1), 0},
      {"solar year 31 April", Yearly(u"every_solar_year", 4, 31, 9, 0), T(2023, 3, 1), 0},
      {"solar year month 13", Yearly(u"every_solar_year", 13, 1, 9, 0), T(2023, 3, 1), 0},
      {"solar year month 0", Yearly(u"every_solar_year", 0, 1, 9, 0), T(2023, 3, 1), 0},
      {"solar year day 0", Yearly(u"every_solar_year", 5, 0, 9, 0), T(2023, 3, 1), 0},
      {"lunar year ordinary month first", Yearly(u"every_lunar_year", 2, 1, 9, 0), T(2023, 1, 1),
       T(2023, 2, 20, 9, 0)},
      {"lunar year leap twin once the ordinary passed", Yearly(u"every_lunar_year", 2, 1, 9, 0),
       T(2023, 2, 21), T(2023, 3, 22, 9, 0)},
      {"lunar year next year once both passed", Yearly(u"every_lunar_year", 2, 1, 9, 0),
       T(2023, 3, 23), T(2024, 3, 10, 9, 0)},
      {"lunar year late month still ahead in January", Yearly(u"every_lunar_year", 12, 20, 9, 0),
       T(2024, 1, 15), T(2024, 1, 30, 9, 0)},
      {"lunar new year", Yearly(u"every_lunar_year", 1, 1, 0, 0), T(2024, 2, 10, 0, 0, 1),
       T(2025, 1, 29)},
      {"lunar year month 13", Yearly(u"every_lunar_year", 13, 1, 9, 0), T(2024, 1, 1), 0},
      {"lunar year day 31", Yearly(u"every_lunar_year", 1, 31, 9, 0), T(2024, 1, 1), 0},
      {"lunar year day 0", Yearly(u"every_lunar_year", 1, 0, 9, 0), T(2024, 1, 1), 0},
      {"lunar year past the table", Yearly(u"every_lunar_year", 6, 1, 9, 0), T(2101, 6, 1), 0},
      {"loop in the window", Loop(30, kEveryDay, 9, 0, 17, 0), T(2024, 5, 6, 10, 0),
       T(2024, 5, 6, 10, 30)},
      {"loop before the window", Loop(30, kEveryDay, 9, 0, 17, 0), T(2024, 5, 6, 8, 0),
       T(2024, 5, 6, 9, 0)},
      {"loop past the window", Loop(30, kEveryDay, 9, 0, 17, 0), T(2024, 5, 6, 16, 45),
       T(2024, 5, 7, 9, 0)},
      {"loop past the window of the only weekday", Loop(30, kMonday, 9, 0, 17, 0),
       T(2024, 5, 6, 16, 45), T(2024, 5, 13, 9, 0)},
      {"loop whole-day window", Loop(30, kEveryDay, 9, 0, 9, 0), T(2024, 5, 6, 16, 45),
       T(2024, 5, 6, 17, 15)},
      {"loop overnight window after its start", Loop(30, kEveryDay, 22, 0, 6, 0),
       T(2024, 5, 6, 23, 0), T(2024, 5, 6, 23, 30)},
      {"loop overnight window between end and start", Loop(30, kEveryDay, 22, 0, 6, 0),
       T(2024, 5, 6, 12, 0), T(2024, 5, 6, 22, 0)},
      {"loop overnight window before its end", Loop(30, kEveryDay, 22, 0, 6, 0),
       T(2024, 5, 6, 1, 0), T(2024, 5, 6, 1, 30)},
      {"loop with no weekday", Loop(30, 0, 9, 0, 17, 0), T(2024, 5, 6), 0},
      {"loop with only unknown bits", Loop(30, 256, 9, 0, 17, 0), T(2024, 5, 6), 0},
      {"loop with interval 0", Loop(0, kEveryDay, 9, 0, 9, 0), T(2024, 5, 6, 10, 0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Next(c.remind, c.now), c.expected) << c.name;
}

TEST_F(RemindTimeTest, OnlyTheLow32BitsOfTheColumnsCount) {
  Remind r = Once(2030, 5, 1, 9, 30);
  // Adding 2^32 leaves the low half of the number at 2030, so the reminder must come out as if
  // nothing had been added.
  r.year += int64_t{1} << 32;
  EXPECT_EQ(Next(r, T(2030, 1, 1)), T(2030, 5, 1, 9, 30));
}

TEST_F(RemindTimeTest, UnknownPatternGivesNoReminderAndALogLine) {
  std::vector<std::string> lines;
  nbase::Log::SetObserverForTesting([&lines](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(Next(Daily(u"every_hour", 9, 0), T(2024, 5, 6)), 0);
  // Pattern names are matched with their case, so this one is as unknown as the one before and
  // logs a line too.
  EXPECT_EQ(Next(Daily(u"Once", 9, 0), T(2024, 5, 6)), 0);
  // The observer holds a reference to the local vector, so it has to be removed before the test
  // returns.
  nbase::Log::SetObserverForTesting({});
  // This has to stop the test on a mismatch, because the next line reads the first element.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("every_hour"), std::string::npos);
}

TEST_F(RemindTimeTest, MakeFutureSeconds) {
  EXPECT_EQ(MakeFutureSeconds(2030, 5, 1, 9, 30, T(2030, 5, 1)), T(2030, 5, 1, 9, 30));
  EXPECT_EQ(MakeFutureSeconds(2030, 5, 1, 9, 30, T(2030, 5, 1, 9, 30)), 0);
  // With the current time at 0 the result cannot be 0 for being past, so it comes from the date
  // itself. The same goes for the rows below.
  EXPECT_EQ(MakeFutureSeconds(2023, 2, 29, 9, 30, 0), 0);
  EXPECT_EQ(MakeFutureSeconds(2030, 4, 31, 9, 30, 0), 0);
  EXPECT_EQ(MakeFutureSeconds(2030, 5, 1, 24, 0, 0), 0);
  EXPECT_EQ(MakeFutureSeconds(-1, 5, 1, 9, 0, 0), 0);
}

TEST_F(RemindTimeTest, ParseNotifyAheads) {
  struct Case {
    std::u16string text;
    // Lead times in seconds, longest first whatever the order in the text. The word "right" means
    // at the moment itself and gives 0.
    std::vector<int64_t> leads;
  } cases[] = {
      {u"right 10m 1h 2d", {172800, 3600, 600, 0}},
      {u"  1d   right ", {86400, 0}},
      {u"10m right 3h", {10800, 600, 0}},
      {u"abc 5x", {}},
      {u"", {}},
      {u"xm", {0}},
      {u"7d 30m 6h", {604800, 21600, 1800}},
  };
  // Words without a known unit are dropped, so "abc 5x" gives an empty list. "xm" has a known unit
  // but no number, and counts as 0 minutes.
  for (const Case& c : cases) EXPECT_EQ(ParseNotifyAheads(c.text), c.leads);
}

// A to-do item with the desktop switch on, notify time and a once pattern.
struct TodoItem {
  // The switches are texts, and just the exact "on" counts.
  std::u16string notify_sms = u"off", notify_desktop_popup = u"on", notify_mobile_popup = u"off";
  // The hour and minute set the time of day of a notice. constant_at supplies the date, and its
  // midnight does not move the notice away from 10:00.
  int64_t notify_hour = 10, notify_minute = 0;
  // With the date below, these leads put notices at 10:00 on April 30, 9:00 on May 1 and 10:00 on
  // May 1.
  std::u16string notify_predefined_aheads = u"1d 1h right";
  std::u16string constant_pattern = u"once";
  int64_t constant_days_of_week = 0, constant_days_of_month = 0, constant_months_of_year = 0;
  std::u16string constant_days_of_year, constant_dates;
  int64_t constant_year_from = 0, constant_month_from = 0, constant_day_from = 0;
  int64_t constant_year_to = 0, constant_month_to = 0, constant_day_to = 0;
  std::u16string constant_over_pattern = u"never";
  int64_t constant_times = 0;
  std::u16string constant_at = u"2030-05-01 00:00:00";

  // Reads the item as it is at the call, so the tests call it again after they change a field.
  TodoNotifyFields Fields() const { return TodoNotifyFieldsOf(*this); }
};

// The default item with one change.
template <typename Change>
TodoItem With(Change change) {
  TodoItem item;
  // The lambdas take the item by reference. With a parameter by value the change would be lost and
  // the row would test the defaults.
  change(item);
  return item;
}

TEST_F(RemindTimeTest, TodoOnceTakesTheEarliestLeadStillAhead) {
  const TodoItem item;
  const TodoNotifyFields f = item.Fields();
  EXPECT_EQ(CalcTodoItemNextNotifyTime(f, T(2030, 4, 29, 9, 0)), T(2030, 4, 30, 10, 0));
  EXPECT_EQ(CalcTodoItemNextNotifyTime(f, T(2030, 4, 30, 9, 0)), T(2030, 4, 30, 10, 0));
  // The one-day lead passed at 10:00, so the one-hour lead is now the earliest still ahead.
  EXPECT_EQ(CalcTodoItemNextNotifyTime(f, T(2030, 4, 30, 10, 30)), T(2030, 5, 1, 9, 0));
  EXPECT_EQ(CalcTodoItemNextNotifyTime(f, T(2030, 5, 1, 8, 30)), T(2030, 5, 1, 9, 0));
  EXPECT_EQ(CalcTodoItemNextNotifyTime(f, T(2030, 5, 1, 9, 30)), T(2030, 5, 1, 10, 0));
  // At the due moment the zero lead is no longer ahead, and a once item has no later date to turn
  // to.
  EXPECT_EQ(CalcTodoItemNextNotifyTime(f, T(2030, 5, 1, 10, 0)), 0);
  EXPECT_EQ(CalcTodoItemNextNotifyTime(f, T(2030, 5, 2)), 0);
}

TEST_F(RemindTimeTest, TodoRefusals) {
  // Apart from the last row, each changes a single field of an item that would otherwise notify,
  // so the 0 can be put down to that change.
  struct Case {
    const char* name;
    TodoItem item;
  } cases[] = {
      {"all switches off", With([](TodoItem& i) { i.notify_desktop_popup = u"off"; })},
      {"switch in upper case", With([](TodoItem& i) { i.notify_desktop_popup = u"ON"; })},
      {"switch with a trailing space", With([](TodoItem& i) { i.notify_desktop_popup = u"on "; })},
      {"hour 24", With([](TodoItem& i) { i.notify_hour = 24; })},
      {"minute 60", With([](TodoItem& i) { i.notify_minute = 60; })},
      {"negative hour", With([](TodoItem& i) { i.notify_hour = -1; })},
      {"negative minute", With([](TodoItem& i) { i.notify_minute = -1; })},
      {"no aheads", With([](TodoItem& i) { i.notify_predefined_aheads = u""; })},
      {"unreadable aheads", With([](TodoItem& i) { i.notify_predefined_aheads = u"soon"; })},
      {"no constant_at", With([](TodoItem& i) { i.constant_at = u""; })},
      {"blank constant_at", With([](TodoItem& i) { i.constant_at = u"   "; })},
      {"no pattern", With([](TodoItem& i) { i.constant_pattern = u""; })},
      {"unknown pattern", With([](TodoItem& i) { i.constant_pattern = u"every_hour"; })},
      {"yearly without keys", With([](TodoItem& i) {
         i.constant_pattern = u"every_solar_year";
         // Keys made of spaces count as none, so the yearly search has no day to look for.
         i.constant_days_of_year = u"  ";
       })},
  };
  for (const Case& c : cases) {
    // April 1 lies before all the default notices, so a 0 cannot come from a date that has passed.
    EXPECT_EQ(CalcTodoItemNextNotifyTime(c.item.Fields(), T(2030, 4, 1)), 0) << c.name;
  }
}

TEST_F(RemindTimeTest, TodoAnySwitchWorksAlike) {
  TodoItem sms_only;
  sms_only.notify_desktop_popup = u"off";
  sms_only.notify_sms = u"on";
  TodoItem mobile_only;
  mobile_only.notify_desktop_popup = u"off";
  mobile_only.notify_mobile_popup = u"on";
  const int64_t now = T(2030, 4, 1);
  const int64_t expected = CalcTodoItemNextNotifyTime(TodoItem().Fields(), now);
  // Without this check, three answers of 0 would agree and the test would pass with no notice at
  // all.
  EXPECT_NE(expected, 0);
  EXPECT_EQ(CalcTodoItemNextNotifyTime(sms_only.Fields(), now), expected);
  EXPECT_EQ(CalcTodoItemNextNotifyTime(mobile_only.Fields(), now), expected);
}

TEST_F(RemindTimeTest, TodoDateList) {
  TodoItem item;
  item.constant_pattern = u"date";
  item.notify_predefined_aheads = u"right";
  // The list need not be in order. The word that is no date, the double space and February 30 are
  // passed over without ending the walk.
  item.constant_dates = u"2024-05-08 bogus 2024-05-06  2024-02-30 2024-05-10";
  item.constant_at = u"2024-05-06 10:00:00";
  const TodoNotifyFields f = item.Fields();
  // The anchor's own date still counts here, whereas CalcTodoItemOccurrenceDateAt with the same
  // constant_at moves on to May 8.
  EXPECT_EQ(CalcTodoItemNextNotifyTime(f, T(2024, 5, 6, 9, 0)), T(2024, 5, 6, 10, 0));
  EXPECT_EQ(CalcTodoItemNextNotifyTime(f, T(2024, 5, 6, 12, 0)), T(2024, 5, 8, 10, 0));
  EXPECT_EQ(CalcTodoItemNextNotifyTime(f, T(2024, 5, 10, 10, 0)), 0);
  // Dates before the anchor are skipped.
  item.constant_at = u"2024-05-09 00:00:00";
  // With the anchor on May 9, the dates of May 6 and 8 drop out although they are not before the
  // current time.
  EXPECT_EQ(CalcTodoItemNextNotifyTime(item.Fields(), T(2024, 5, 6)), T(2024, 5, 10, 10, 0));
  // Past the latest time the walk ends.
  item.constant_dates = u"2100-01-05";
  EXPECT_EQ(CalcTodoItemNextNotifyTime(item.Fields(), T(2024, 5, 6)), 0);
}

TEST_F(RemindTimeTest, TodoOccurrenceDates) {
  struct Case {
    const char* name;
    // For a repeating pattern constant_at is the occurrence already reached, and the answer is the
    // first one after it. For a once item it is the date itself.
    TodoItem item;
    bool ok;
    std::vector<int> date;
  } cases[] = {
      {"once", TodoItem(), true, {2030, 5, 1}},
      {"once past the latest time",
       With([](TodoItem& i) { i.constant_at = u"2100-01-01"; }),
       false,
       {}},
      {"no pattern", With([](TodoItem& i) { i.constant_pattern = u""; }), false, {}},
      {"date list from the start",
       With([](TodoItem& i) {
         i.constant_pattern = u"date";
         i.constant_dates = u"2024-05-08 2024-05-06";
         // Without an anchor the earliest date is taken, even though it stands second in the list.
         i.constant_at = u"";
       }),
       true,
       {2024, 5, 6}},
      {"date list after constant_at",
       With([](TodoItem& i) {
         i.constant_pattern = u"date";
         i.constant_dates = u"2024-05-08 2024-05-06";
         i.constant_at = u"2024-05-06 10:00:00";
       }),
       true,
       {2024, 5, 8}},
      {"date list exhausted",
       With([](TodoItem& i) {
         i.constant_pattern = u"date";
         i.constant_dates = u"2024-05-08 2024-05-06";
         i.constant_at = u"2024-05-08";
       }),
       false,
       {}},
      {"daily after constant_at",
       With([](TodoItem& i) {
         i.constant_pattern = u"every_day";
         i.constant_year_from = 2024;
         i.constant_month_from = 1;
         i.constant_day_from = 1;
         // The time of day does not make February 28 count again, so the next day follows, which
         // in 2024 is the 29th.
         i.constant_at = u"2024-02-28 09:00:00";
       }),
       true,
       {2024, 2, 29}},
      {"daily from the from-date",
       With([](TodoItem& i) {
         i.constant_pattern = u"every_day";
         i.constant_year_from = 2024;
         i.constant_month_from = 1;
         i.constant_day_from = 1;
         // With no anchor the from-date itself is the first occurrence.
         i.constant_at = u"";
       }),
       true,
       {2024, 1, 1}},
      {"weekly after constant_at",
       With([](TodoItem& i) {
         i.constant_pattern = u"every_week";
         i.constant_days_of_week = kMonday;
         i.constant_year_from = 2024;
         i.constant_month_from = 1;
         i.constant_day_from = 1;
         // This is a Monday, the selected weekday, so the next occurrence is a full week later.
         i.constant_at = u"2024-05-06 09:00:00";
       }),
       true,
       {2024, 5, 13}},
      {"monthly after constant_at",
       With([](TodoItem& i) {
         i.constant_pattern = u"every_month";
         // Twelve set bits select the twelve months, so February and April are skipped for lack of
         // a 31st and not by this mask.
         i.constant_months_of_year = 0xfff;
         i.constant_days_of_month = int64_t{1} << 30;
         i.constant_year_from = 2024;
         i.constant_month_from = 1;
         i.constant_day_from = 1;
         i.constant_at = u"2024-01-31";
       }),
       true,
       {2024, 3, 31}},
      {"solar yearly after constant_at",
       With([](TodoItem& i) {
         i.constant_pattern = u"every_solar_year";
         // The impossible key is ignored, and the two spellings of February 29 name one day. After
         // December 2024 the next such day is in 2028.
         i.constant_days_of_year = u"02-29 13-01 2-29";
         i.constant_at = u"2024-12-25";
       }),
       true,
       {2028, 2, 29}},
      {"lunar yearly after constant_at",
       With([](TodoItem& i) {
         i.constant_pattern = u"every_lunar_year";
         i.constant_days_of_year = u"01-01";
         // This is the lunar new year of 2024 itself, so the answer is the one of 2025, on January
         // 29.
         i.constant_at = u"2024-02-10";
       }),
       true,
       {2025, 1, 29}},
  };
  for (const Case& c : cases) {
    std::vector<int> date(3, 0);
    EXPECT_EQ(
        CalcTodoItemOccurrenceDateAt(c.item.Fields(), T(2024, 5, 6), &date[0], &date[1], &date[2]),
        c.ok)
        << c.name;
    // The date is compared just on success, so this table sets no rule for what a failed call
    // leaves in the outputs.
    if (c.ok) {
      EXPECT_EQ(date, c.date) << c.name;
    }
  }
}

TEST_F(RemindTimeTest, TodoYearlyOccurrenceWithoutConstantAtStartsAfterToday) {
  TodoItem item;
  item.constant_pattern = u"every_solar_year";
  item.constant_days_of_year = u"05-06 05-07";
  item.constant_at = u"";
  std::vector<int> date(3, 0);
  ASSERT_TRUE(CalcTodoItemOccurrenceDateAt(item.Fields(), T(2024, 5, 6, 12, 0), &date[0], &date[1],
                                           &date[2]));
  // Both keys are candidates, but May 6 is today and is passed over in favour of May 7.
  EXPECT_EQ(date, std::vector<int>({2024, 5, 7}));
}

}  // namespace
}  // namespace zettrapad

namespace zettrapad {
namespace {

// Every pattern fed with degenerate fields ends, and gives 0 or a future time.
TEST_F(RemindTimeTest, DegenerateFieldsNeverLoopAndNeverGiveAPastTime) {
  const int64_t now = T(2024, 5, 6, 12, 0);
  const char16_t* patterns[] = {u"once",
                                u"loop",
                                u"every_day",
                                u"every_week",
                                u"every_month",
                                u"every_solar_year",
                                u"every_lunar_year"};
  // The large values go beyond 32 bits on purpose. As the low half is what counts, 2^31 turns
  // negative and -(2^40) becomes 0.
  const int64_t numbers[] = {-5, 0, 1, 13, 24, 31, 60, int64_t{1} << 31, -(int64_t{1} << 40)};
  // 0x80 lies past the seven weekdays and bit 31 past the 31 days of a month, so a search with
  // such a mask could run on without finding a day. Bit 40 vanishes with the upper half, and -1
  // selects everything.
  const int64_t masks[] = {0, 0x80, int64_t{1} << 31, int64_t{1} << 40, -1};
  for (const char16_t* pattern : patterns) {
    for (int64_t n : numbers) {
      for (int64_t mask : masks) {
        Remind r;
        r.pattern = pattern;
        // One number goes into all fields at once, so bad values meet each other while the number
        // of runs stays small.
        r.year = r.month = r.day = r.hour = r.minute = n;
        r.hour_from = r.hour_to = r.minute_from = r.minute_to = r.interval = n;
        r.days_of_month = r.days_of_week = mask;
        const int64_t next = Next(r, now);
        // Reaching this line is half of the check, since a search without an end would hang the
        // test.
        EXPECT_TRUE(next == 0 || next > now) << nbase::WideToUtf8(pattern) << " " << n;
      }
    }
  }
}

TEST_F(RemindTimeTest, DegenerateTodoRepeatsEnd) {
  const int64_t now = T(2024, 5, 6, 12, 0);
  const char16_t* patterns[] = {u"every_day", u"every_week", u"every_month", u"every_solar_year",
                                u"every_lunar_year"};
  // No keys, keys that no calendar has, one good key without padding, and one with numbers far too
  // long.
  const char16_t* keys[] = {u"", u"13-01 00-00 02-30 01-32", u"1-1", u"99999-99999"};
  const int64_t masks[] = {0, 0x80, int64_t{1} << 31, int64_t{1} << 12};
  const int64_t numbers[] = {-1, 0, 13, 2100, INT64_MAX};
  for (const char16_t* pattern : patterns) {
    for (const char16_t* key : keys) {
      for (int64_t mask : masks) {
        for (int64_t n : numbers) {
          TodoItem item;
          item.constant_pattern = pattern;
          item.constant_days_of_year = key;
          item.constant_days_of_week = item.constant_days_of_month = item.constant_months_of_year =
              mask;
          item.constant_year_from = item.constant_month_from = item.constant_day_from = n;
          item.constant_times = n;
          // A blank constant_at would be refused at once, so a readable one is needed for the
          // repeat search to run.
          item.constant_at = u"2024-05-06";
          const int64_t next = CalcTodoItemNextNotifyTime(item.Fields(), now);
          EXPECT_TRUE(next == 0 || next > now) << nbase::WideToUtf8(pattern);
          int y, m, d;
          // The answer is ignored and the outputs are not read, because the call just has to
          // return.
          CalcTodoItemOccurrenceDateAt(item.Fields(), now, &y, &m, &d);
        }
      }
    }
  }
}

}  // namespace
}  // namespace zettrapad
