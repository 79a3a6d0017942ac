/*
 * Checks the calendar arithmetic that needs no time zone: leap years, month lengths, weekdays, and
 * the conversion between dates and day numbers counted from 1970-01-01. It also covers the "MM-DD"
 * keys and date texts built from the same fields. Bad input is reported by value: -1 for numbers,
 * an empty text for names and formats.
 */
#include "src/tool/time/calendar.h"

#include <gtest/gtest.h>

namespace zettrapad {
namespace {

TEST(CalendarTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsGregorianLeapYear(2024));
  EXPECT_TRUE(IsGregorianLeapYear(2000));
  // A century year is a leap year only when 400 divides it, so 1900 is not one and 2000 is.
  EXPECT_FALSE(IsGregorianLeapYear(1900));
  EXPECT_FALSE(IsGregorianLeapYear(2023));
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DaysInMonth(2023, 12), 31);
  EXPECT_EQ(DaysInMonth(2023, 0), -1);
  EXPECT_EQ(DaysInMonth(2023, 13), -1);
}

TEST(CalendarTest, ValidDates) {
  struct Case {
    int64_t year, month, day;
    bool valid;
  } cases[] = {
      {2024, 2, 29, true}, {2023, 2, 29, false}, {2023, 4, 31, false}, {2023, 4, 30, true},
      {2023, 0, 1, false}, {2023, 13, 1, false}, {2023, 1, 0, false},  {-1, 1, 1, false},
      {0, 1, 1, true},     {2100, 2, 29, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidDate(c.year, c.month, c.day), c.valid)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(CalendarTest, DayOfWeekAndNames) {
  // Weekdays run from 0 for Sunday to 6 for Saturday. Only the month and a day of 1 to 31 are
  // checked, so 2024-02-30 gives 5, one day on from Thursday the 29th.
  struct Case {
    int year, month, day, weekday;
  } cases[] = {
      {2000, 1, 1, 6},  {1970, 1, 1, 4},   {2024, 2, 29, 4}, {2024, 3, 3, 0},
      {2023, 1, 31, 2}, {2024, 2, 30, 5},  // the day is not checked against the month
      {2024, 0, 1, -1}, {2024, 13, 1, -1}, {2024, 1, 0, -1}, {2024, 1, 32, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayOfWeek(c.year, c.month, c.day), c.weekday)
        << c.year << "-" << c.month << "-" << c.day;
  }
  EXPECT_EQ(GetWeekdayShortName(2024, 3, 3), u"周日");
  EXPECT_EQ(GetWeekdayShortName(2024, 2, 29), u"周四");
  EXPECT_EQ(GetWeekdayName(2000, 1, 1), u"周六");
  EXPECT_EQ(GetWeekdayShortName(2024, 13, 1), u"");
}

TEST(CalendarTest, DayNumbersRoundTrip) {
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  // 30 years of 365 days plus 7 leap days make 10957, and 31 + 29 days for January and February
  // bring it to 11017.
  EXPECT_EQ(DaysFromCivil(2000, 3, 1), 11017);
  // The values include both sides of the epoch and 11016, which is 2000-02-29, the day before the
  // date checked above.
  for (int64_t days : {-135140, -1, 0, 59, 11016, 47482, 95000}) {
    int y, m, d;
    CivilFromDays(days, &y, &m, &d);
    EXPECT_TRUE(IsValidDate(y, m, d));
    EXPECT_EQ(DaysFromCivil(y, m, d), days);
  }
}

TEST(CalendarTest, MonthDayKeysAndDateTexts) {
  EXPECT_EQ(FormatMonthDayKey(2, 9), u"02-09");
  EXPECT_EQ(FormatMonthDayKey(13, 1), u"");
  EXPECT_EQ(FormatMonthDayKey(1, 32), u"");
  EXPECT_EQ(FormatDateText(2024, 5, 6), u"2024-05-06");
  EXPECT_EQ(FormatDateText(2024, 0, 6), u"");

  struct Case {
    std::u16string text;
    bool ok;
    int month, day;
  } cases[] = {
      {u"02-29", true, 2, 29}, {u"2-9", true, 2, 9},      {u"02", false, -1, -1},
      {u"a-1", false, -1, -1}, {u"1-2-3", false, -1, -1}, {u"-5", false, -1, -1},
  };
  for (const Case& c : cases) {
    // Both start at -1 so that the rows with a failed parse can show that no half-read value is
    // left, such as the 02 of "02".
    int month = -1;
    int day = -1;
    EXPECT_EQ(ParseMonthDayKey(c.text, &month, &day), c.ok);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
  }
}

}  // namespace
}  // namespace zettrapad
