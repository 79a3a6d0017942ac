/*
 * Checks the local date-time value type in a fixed zone. Constructors and FromText take fields
 * that may lie outside their ranges and carry them into a real local time, while FromSeconds and
 * ToSeconds convert to and from Unix time. Further tests build on that: month steps, day
 * arithmetic, comparisons and text. Results are compared as six fields, with weekday and
 * milliseconds checked apart.
 */
#include "src/tool/time/date_time.h"

#include <gtest/gtest.h>

#include "src/tool/time/calendar.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

// Puts the fields in constructor order, so one comparison covers them all and a failure prints the
// whole list.
std::vector<int> Fields(const DateTime& t) {
  return {t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second()};
}

class DateTimeTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone_{kZoneShanghai};
};

TEST_F(DateTimeTest, Normalisation) {
  // Months carry into years first: month 0 is December of the year before, -12 the December before
  // that, and 25 is January two years on. Days are then counted through real month lengths. For
  // 2024-1-400, 366 days use up the leap year and the remaining 34 reach February 3, 2025.
  struct Case {
    std::vector<int> in;
    std::vector<int> out;
  } cases[] = {
      {{2023, 13, 1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0}},
      {{2024, 0, 15, 0, 0, 0}, {2023, 12, 15, 0, 0, 0}},
      {{2024, -12, 15, 0, 0, 0}, {2022, 12, 15, 0, 0, 0}},
      {{2024, -11, 15, 0, 0, 0}, {2023, 1, 15, 0, 0, 0}},
      {{2024, 25, 15, 0, 0, 0}, {2026, 1, 15, 0, 0, 0}},
      {{2024, 1, 1, 25, 0, 0}, {2024, 1, 2, 1, 0, 0}},
      {{2024, 3, 1, 0, 0, -1}, {2024, 2, 29, 23, 59, 59}},
      {{2024, 1, 1, 0, 0, 3661}, {2024, 1, 1, 1, 1, 1}},
      {{2024, 1, 31, 23, 59, 60}, {2024, 2, 1, 0, 0, 0}},
      {{2023, 2, 30, 0, 0, 0}, {2023, 3, 2, 0, 0, 0}},
      {{2024, 2, 30, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}},
      {{2023, 12, 32, 0, 0, 0}, {2024, 1, 1, 0, 0, 0}},
      {{2024, 1, 400, 0, 0, 0}, {2025, 2, 3, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const DateTime t(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], c.in[5]);
    EXPECT_EQ(Fields(t), c.out) << c.in[0] << "-" << c.in[1] << "-" << c.in[2];
    // The weekday must belong to the normalised date, not to the fields passed in.
    EXPECT_EQ(t.day_of_week(), DayOfWeek(t.year(), t.month(), t.day()));
    EXPECT_EQ(t.millisecond(), 0);
  }
}

TEST_F(DateTimeTest, DaysBelowOneAndFieldsWithoutALocalTime) {
  // Day 0 is the last day of the month before, and -1 is one day earlier still.
  EXPECT_EQ(Fields(DateTime(2024, 3, 0, 0, 0, 0)), std::vector<int>({2024, 2, 29, 0, 0, 0}));
  EXPECT_EQ(Fields(DateTime(2024, 1, -1, 0, 0, 0)), std::vector<int>({2023, 12, 30, 0, 0, 0}));
  // Fewer than three numbers give year, month and day 0: no local time.
  EXPECT_EQ(Fields(DateTime::FromText(u"5-6")), Fields(DateTime::FromSeconds(0)));
  // Years outside the supported span, here 1500 and 40000, fall back to the same value as
  // FromSeconds(0) instead of failing.
  EXPECT_EQ(Fields(DateTime(1500, 1, 1, 0, 0, 0)), Fields(DateTime::FromSeconds(0)));
  EXPECT_EQ(Fields(DateTime(40000, 1, 1, 0, 0, 0)), Fields(DateTime::FromSeconds(0)));
}

TEST_F(DateTimeTest, FromText) {
  // Runs of digits are read in order and all other characters only separate them, so the leading
  // minus does not negate the year. The time counts only when hour, minute and second are all
  // there: "07:08" alone leaves midnight. The numbers are then normalised, so month 13 becomes
  // January of the next year.
  struct Case {
    std::u16string text;
    std::vector<int> out;
  } cases[] = {
      {u"2024年5月6日", {2024, 5, 6, 0, 0, 0}},
      {u"-2024/5.6x", {2024, 5, 6, 0, 0, 0}},
      {u"2024-05-06 07:08:09", {2024, 5, 6, 7, 8, 9}},
      {u"2024-05-06 07:08", {2024, 5, 6, 0, 0, 0}},
      {u"2024-05-06 07:08:09 10 11", {2024, 5, 6, 7, 8, 9}},
      {u"2024-13-01", {2025, 1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Fields(DateTime::FromText(c.text)), c.out);

  // A used run that does not fit an int gives now.
  const DateTime now = DateTime::Now();
  // 99999999999 exceeds the int limit of 2147483647. Only the year is compared, because the clock
  // moves on between the two readings.
  const DateTime overflow = DateTime::FromText(u"99999999999-1-1");
  EXPECT_EQ(overflow.year(), now.year());
  // A run after the sixth is never used.
  EXPECT_EQ(Fields(DateTime::FromText(u"2024-5-6 1:2:3 99999999999")),
            std::vector<int>({2024, 5, 6, 1, 2, 3}));
}

TEST_F(DateTimeTest, FromSecondsAndToSeconds) {
  const DateTime t = DateTime::FromSeconds(1903829400);
  // 1903829400 is 01:30 UTC, and Shanghai is eight hours ahead.
  EXPECT_EQ(Fields(t), std::vector<int>({2030, 5, 1, 9, 30, 0}));
  EXPECT_EQ(t.day_of_week(), 3);
  EXPECT_EQ(t.ToSeconds(), 1903829400);
  // Zero stands for the null time and not for the epoch, so it shows as 1601; 1970 can be reached
  // only from a nonzero value.
  EXPECT_NE(DateTime::FromSeconds(0).year(), 1970);
  EXPECT_EQ(DateTime::FromSeconds(0).year(), 1601);
  EXPECT_EQ(DateTime().ToSeconds(), 0);
  // 08:00:01 in Shanghai is one second after the epoch in UTC, the smallest positive value.
  EXPECT_EQ(DateTime(1970, 1, 1, 8, 0, 1).ToSeconds(), 1);
}

// A step to a neighbouring month cuts the day to that month's length and resets the time to
// midnight: January 31 at 10:00 becomes February 29 at 00:00. Add differs in both points, since it
// carries surplus days forward and keeps the time.
TEST_F(DateTimeTest, MonthSteps) {
  EXPECT_EQ(Fields(DateTime(2024, 1, 31, 10, 0, 0).NextMonth()),
            std::vector<int>({2024, 2, 29, 0, 0, 0}));
  EXPECT_EQ(Fields(DateTime(2023, 3, 31, 10, 0, 0).PreviousMonth()),
            std::vector<int>({2023, 2, 28, 0, 0, 0}));
  EXPECT_EQ(Fields(DateTime(2023, 12, 15, 0, 0, 0).NextMonth()),
            std::vector<int>({2024, 1, 15, 0, 0, 0}));
  EXPECT_EQ(Fields(DateTime(2024, 1, 15, 0, 0, 0).PreviousMonth()),
            std::vector<int>({2023, 12, 15, 0, 0, 0}));
  EXPECT_EQ(Fields(DateTime(2024, 2, 10, 5, 0, 0).FirstDayOfMonth()),
            std::vector<int>({2024, 2, 1, 0, 0, 0}));
  EXPECT_EQ(Fields(DateTime(2024, 2, 10, 5, 0, 0).LastDayOfMonth()),
            std::vector<int>({2024, 2, 29, 0, 0, 0}));
  EXPECT_EQ(DateTime(2023, 2, 1, 0, 0, 0).DaysInMonth(), 28);
}

TEST_F(DateTimeTest, DaysBefore) {
  const DateTime march_first(2024, 3, 1, 12, 0, 0);
  EXPECT_EQ(Fields(march_first.DaysBefore(1)), std::vector<int>({2024, 2, 29, 0, 0, 0}));
  EXPECT_EQ(Fields(march_first.DaysBefore(0)), std::vector<int>({2024, 3, 1, 0, 0, 0}));
  // February 29, 2024 lies in between, so going back to the same date takes 366 days, not 365.
  EXPECT_EQ(Fields(march_first.DaysBefore(366)), std::vector<int>({2023, 3, 1, 0, 0, 0}));
  EXPECT_EQ(Fields(DateTime(2024, 1, 1, 0, 0, 0).DaysBefore(1)),
            std::vector<int>({2023, 12, 31, 0, 0, 0}));
}

TEST_F(DateTimeTest, Add) {
  const DateTime t(2024, 11, 15, 8, 9, 10);
  // Month sums carry into the year: November plus 14 months is month 25, January 2026. The time of
  // day stays unchanged, and negative amounts are accepted.
  struct Case {
    int years, months, days;
    std::vector<int> out;
  } cases[] = {
      {0, 3, 0, {2025, 2, 15, 8, 9, 10}},   {1, 0, 0, {2025, 11, 15, 8, 9, 10}},
      {0, 0, 20, {2024, 12, 5, 8, 9, 10}},  {0, 14, 0, {2026, 1, 15, 8, 9, 10}},
      {0, 1, 16, {2024, 12, 31, 8, 9, 10}}, {-1, 0, 0, {2023, 11, 15, 8, 9, 10}},
  };
  for (const Case& c : cases) EXPECT_EQ(Fields(t.Add(c.years, c.months, c.days)), c.out);
  // A day beyond the target month is carried forward.
  EXPECT_EQ(Fields(DateTime(2024, 1, 31, 0, 0, 0).Add(0, 1, 0)),
            std::vector<int>({2024, 3, 2, 0, 0, 0}));
  EXPECT_EQ(Fields(DateTime(2024, 1, 31, 0, 0, 0).Add(0, 1, 1)),
            std::vector<int>({2024, 3, 1, 0, 0, 0}));
}

TEST_F(DateTimeTest, ComparisonsAndText) {
  const DateTime morning(2024, 5, 6, 1, 0, 0);
  const DateTime evening(2024, 5, 6, 23, 0, 0);
  // IsBefore looks at the date alone, so two times on one day are not before each other in either
  // direction.
  EXPECT_FALSE(morning.IsBefore(evening));
  EXPECT_FALSE(evening.IsBefore(morning));
  EXPECT_TRUE(morning.IsBefore(DateTime(2024, 5, 7, 0, 0, 0)));
  EXPECT_TRUE(DateTime(2023, 12, 31, 0, 0, 0).IsBefore(morning));
  EXPECT_EQ(evening.DaysSince(morning), 0);
  // DaysSince counts full periods of 24 hours, not calendar days. From May 6 23:00 to May 8 00:00
  // is 25 hours, hence 1. The next case is -47 hours, which is cut towards zero to -1.
  EXPECT_EQ(DateTime(2024, 5, 8, 0, 0, 0).DaysSince(evening), 1);
  EXPECT_EQ(morning.DaysSince(DateTime(2024, 5, 8, 0, 0, 0)), -1);
  EXPECT_EQ(morning.ToDateText(), u"2024-05-06");
}

TEST_F(DateTimeTest, NowHasMilliseconds) {
  const DateTime now = DateTime::Now();
  EXPECT_GE(now.millisecond(), 0);
  EXPECT_LE(now.millisecond(), 999);
  EXPECT_GE(now.year(), 2024);
  // Compares the weekday with the fields of the same reading, so a midnight passing during the
  // test does no harm.
  EXPECT_EQ(now.day_of_week(), DayOfWeek(now.year(), now.month(), now.day()));
}

}  // namespace
}  // namespace zettrapad
