/*
 * Checks the lunar year table and the conversions between solar and lunar dates in both
 * directions, then the Chinese names of months and days. Known dates around the leap month of 2023
 * and at both ends of the table come first, and a walk over two centuries then proves that the two
 * directions agree. The fixture keeps the zone at Shanghai, and one test replaces it to show that
 * dates do not shift elsewhere.
 */
#include "src/tool/time/lunar_calendar.h"

#include <gtest/gtest.h>

#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

struct Solar {
  int year, month, day;
};

// Splits in the zone in force at the call, so a caller that changes the zone must do so before
// calling this.
Solar SolarOf(int64_t seconds) {
  Solar s{};
  SplitSecondsToDate(seconds, &s.year, &s.month, &s.day);
  return s;
}

// The return value is dropped because a refused date shows up as four zeros in the result.
std::vector<int> Lunar(int y, int m, int d) {
  LunarDate lunar;
  SolarDateToLunarDate(y, m, d, &lunar);
  return {lunar.year, lunar.month, lunar.day, lunar.leap ? 1 : 0};
}

class LunarCalendarTest : public ::testing::Test {
 protected:
  // As a member it is set up before each test body and lives until the test ends.
  ScopedTimeZone zone_{kZoneShanghai};
};

TEST_F(LunarCalendarTest, TableEntriesAndLengths) {
  EXPECT_EQ(LunarYearInfo(1900), 0x04bd8u);
  EXPECT_EQ(LunarYearInfo(1901), 0x04ae0u);
  EXPECT_EQ(LunarYearInfo(1903), 0x054d5u);
  EXPECT_EQ(LunarYearInfo(2099), 0x0f252u);
  EXPECT_EQ(LunarYearInfo(2100), 0x0d520u);
  EXPECT_EQ(LunarYearInfo(1899), 0u);
  EXPECT_EQ(LunarYearInfo(2101), 0u);
  // A leap month shares its number with the ordinary month before it. In 2023 month 2 has 30 days
  // and its leap twin 29, and the 13 months add up to 384 days, against 354 for the 12 months of
  // 2024.
  EXPECT_EQ(LunarLeapMonth(2023), 2);
  EXPECT_EQ(LunarMonthDays(2023, 2), 30);
  EXPECT_EQ(LunarLeapMonthDays(2023), 29);
  EXPECT_EQ(LunarMonthDays(2023, 1), 29);
  EXPECT_EQ(LunarLeapMonth(2024), 0);
  EXPECT_EQ(LunarLeapMonthDays(2024), 0);
  EXPECT_EQ(LunarYearDays(2023), 384);
  EXPECT_EQ(LunarYearDays(2024), 354);
  // An unknown month or year has length 0, so a caller can compare a day with the length without a
  // range check first.
  EXPECT_EQ(LunarMonthDays(2023, 13), 0);
  EXPECT_EQ(LunarMonthDays(2101, 1), 0);
}

TEST_F(LunarCalendarTest, SolarToLunar) {
  // The rows sit on boundaries. 2023-03-21 is day 30 of month 2 and the next day is day 1 of its
  // leap twin, which runs to April 19. The lunar year also trails the solar one, so 2024-02-09
  // still belongs to 2023.
  struct Case {
    Solar solar;
    std::vector<int> lunar;
  } cases[] = {
      {{1900, 1, 31}, {1900, 1, 1, 0}},
      {{2024, 2, 10}, {2024, 1, 1, 0}},
      {{2024, 2, 9}, {2023, 12, 30, 0}},
      {{2023, 3, 22}, {2023, 2, 1, 1}},
      {{2023, 3, 21}, {2023, 2, 30, 0}},
      {{2023, 4, 19}, {2023, 2, 29, 1}},
      {{2023, 4, 20}, {2023, 3, 1, 0}},
      {{2100, 12, 31}, {2100, 12, 1, 0}},
      {{2101, 1, 28}, {2100, 12, 29, 0}},
      // Outside the table: nothing is read beyond it.
      {{1900, 1, 30}, {0, 0, 0, 0}},
      {{2101, 1, 29}, {0, 0, 0, 0}},
      {{1601, 1, 1}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lunar(c.solar.year, c.solar.month, c.solar.day), c.lunar)
        << c.solar.year << "-" << c.solar.month << "-" << c.solar.day;
  }
  int y, m, d;
  bool leap = false;
  // A minute before midnight still counts as March 22, because the time of day plays no part.
  SolarToLunar(MakeSecondsFromLocalTime(2023, 3, 22, 23, 59, 0), &y, &m, &d, &leap);
  EXPECT_EQ(std::vector<int>({y, m, d, leap}), std::vector<int>({2023, 2, 1, 1}));
  // This form has no leap output, so its answer of month 2 day 1 fits both 2023-02-20 and
  // 2023-03-22.
  SolarDateToLunar(2023, 3, 22, &m, &d);
  EXPECT_EQ(std::vector<int>({m, d}), std::vector<int>({2, 1}));
  SolarDateToLunarWithLeap(2023, 3, 22, &m, &d, &leap);
  EXPECT_TRUE(leap);
}

TEST_F(LunarCalendarTest, LunarToSolar) {
  struct Case {
    int year, month, day;
    // The flag matters just where the month has a leap twin: month 3 of 2023 gives April 20 with
    // or without it. Day 30 of leap month 2 is refused, since that month has 29 days.
    bool leap;
    Solar solar;  // year 0: no such date
  } cases[] = {
      {2023, 2, 1, false, {2023, 2, 20}},  {2023, 2, 1, true, {2023, 3, 22}},
      {2023, 3, 1, true, {2023, 4, 20}},   {2023, 3, 1, false, {2023, 4, 20}},
      {2023, 2, 30, false, {2023, 3, 21}}, {2023, 2, 30, true, {0, 0, 0}},
      {2023, 1, 30, false, {0, 0, 0}},     {2100, 12, 1, false, {2100, 12, 31}},
      {2100, 12, 2, false, {0, 0, 0}},     {1900, 1, 1, false, {0, 0, 0}},
      {1900, 1, 15, false, {0, 0, 0}},     {1900, 2, 1, false, {1900, 3, 1}},
      {1899, 12, 1, false, {0, 0, 0}},     {2101, 1, 1, false, {0, 0, 0}},
      {2024, 13, 1, false, {0, 0, 0}},     {2024, 1, 0, false, {0, 0, 0}},
      {2024, 1, 31, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const int64_t t = LunarToSolarSeconds(c.year, c.month, c.day, 0, 0, c.leap);
    // A refused date gives 0, which LocalMidnight could not be compared with, as the row holds no
    // solar date.
    if (c.solar.year == 0) {
      EXPECT_EQ(t, 0) << c.year << "-" << c.month << "-" << c.day;
      continue;
    }
    EXPECT_EQ(t, LocalMidnight(c.solar.year, c.solar.month, c.solar.day))
        << c.year << "-" << c.month << "-" << c.day;
  }
  EXPECT_EQ(LunarToSolarSeconds(2023, 2, 1, 9, 30, false),
            MakeSecondsFromLocalTime(2023, 2, 20, 9, 30, 0));
}

TEST_F(LunarCalendarTest, EveryDayOfTheTableRoundTrips) {
  // The span is narrower than what the solar direction accepts, because the lunar direction
  // refuses month 1 of 1900 and the days after the first of month 12 in 2100.
  const int64_t first = DaysFromCivil(1900, 3, 1);
  const int64_t last = DaysFromCivil(2100, 12, 31);
  int64_t previous_ordinal = -1;
  for (int64_t days = first; days <= last; ++days) {
    Solar s{};
    CivilFromDays(days, &s.year, &s.month, &s.day);
    LunarDate lunar;
    ASSERT_TRUE(SolarDateToLunarDate(s.year, s.month, s.day, &lunar));
    ASSERT_TRUE(IsValidLunarDay(lunar.year, lunar.month, lunar.day));
    const int64_t t = LunarToSolarSeconds(lunar.year, lunar.month, lunar.day, 0, 0, lunar.leap);
    ASSERT_EQ(t, LocalMidnight(s.year, s.month, s.day)) << s.year << "-" << s.month << "-" << s.day;
    // The 50 places a leap month between its twin and the next month: 2023-2-30 gives 20230230,
    // leap 2-1 gives 20230251 and 3-1 gives 20230301. A strict rise therefore shows that no two
    // days share a lunar date.
    const int64_t ordinal = lunar.year * 10000 + lunar.month * 100 + lunar.leap * 50 + lunar.day;
    ASSERT_GT(ordinal, previous_ordinal);
    previous_ordinal = ordinal;
  }
}

TEST_F(LunarCalendarTest, ConversionsKeepDatesInOtherZones) {
  // These zones lie behind and ahead of Shanghai, with Kiritimati at UTC+14. A conversion tied to
  // one instant would slip by a day in some of them.
  for (const char* zone_name : {kZoneNewYork, "UTC", "Pacific/Kiritimati"}) {
    ScopedTimeZone zone(zone_name);
    const Solar s = SolarOf(LunarToSolarSeconds(2023, 2, 1, 0, 0, true));
    EXPECT_EQ(std::vector<int>({s.year, s.month, s.day}), std::vector<int>({2023, 3, 22}))
        << zone_name;
    EXPECT_EQ(Lunar(1900, 1, 31), std::vector<int>({1900, 1, 1, 0})) << zone_name;
    // A summer-time date at a given hour keeps its hour.
    const int64_t t = LunarToSolarSeconds(2024, 6, 1, 9, 30, false);
    int y, mo, d, h, mi, sec;
    SplitSecondsToDateTime(t, &y, &mo, &d, &h, &mi, &sec);
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi}), std::vector<int>({2024, 7, 6, 9, 30}))
        << zone_name;
  }
}

TEST_F(LunarCalendarTest, ValidLunarDays) {
  struct Case {
    int year, month, day;
    // The check is an upper bound on the day. Year 1899 has length 0, so day 0 passes there, while
    // day 1 of 2101 fails. True therefore does not promise that LunarToSolarSeconds finds a date.
    bool valid;
  } cases[] = {
      {2023, 2, 30, true},   // ordinary month has 30
      {2023, 1, 30, false},  // 29-day month
      {2023, 1, 29, true},  {2023, 13, 1, false}, {2101, 1, 1, false},
      {1899, 1, 0, true},   {2024, 1, -3, true},  // a day of 0 or less passes, as the length rule
                                                  // gives
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidLunarDay(c.year, c.month, c.day), c.valid)
        << c.year << "-" << c.month << "-" << c.day;
  }
  // The longer of a leap month and its ordinary twin counts.
  for (int year = 1900; year <= 2100; ++year) {
    const int leap = LunarLeapMonth(year);
    if (leap == 0) continue;
    // IsLunarDayInMonth takes no leap flag, so it has to admit the longer twin: 30 for month 2 of
    // 2023, with 31 refused.
    const int longest = std::max(LunarMonthDays(year, leap), LunarLeapMonthDays(year));
    EXPECT_TRUE(IsLunarDayInMonth(year, leap, longest));
    EXPECT_FALSE(IsLunarDayInMonth(year, leap, longest + 1));
  }
}

TEST_F(LunarCalendarTest, Names) {
  EXPECT_EQ(FormatLunarMonthDay(12, 20), u"腊月二十");
  EXPECT_EQ(FormatLunarMonthDay(1, 1), u"正月初一");
  EXPECT_EQ(GetLunarMonthDayText(11, 30), u"冬月三十");
  EXPECT_EQ(FormatLunarMonthDay(0, 1), u"");
  // One bad part empties the whole text, so no half name such as a month without a day comes out.
  EXPECT_EQ(FormatLunarMonthDay(1, 31), u"");
  EXPECT_EQ(GetLunarDayName(0), u"");
  EXPECT_EQ(GetLunarDayName(10), u"初十");
  EXPECT_EQ(GetLunarDayName(20), u"二十");
  EXPECT_EQ(GetLunarDayName(21), u"廿一");
  EXPECT_EQ(GetLunarDayName(30), u"三十");
  EXPECT_EQ(LunarDayName(31), u"");
  EXPECT_EQ(GetLunarMonthNumeral(11), u"十一");
  EXPECT_EQ(GetLunarMonthName(13), u"");
  EXPECT_EQ(LunarMonthName(1), u"正月");
  EXPECT_EQ(LunarMonthName(12), u"腊月");
  // The tables are indexed by the number itself and hold plain numerals, unlike LunarMonthName,
  // which gives month 12 its traditional name.
  EXPECT_EQ(LunarMonthNameTable()[12], u"十二");
  EXPECT_EQ(LunarDayNameTable()[15], u"十五");
  EXPECT_EQ(LunarDayNameTable()[31], u"");

  std::u16string month = u"x";
  std::u16string day = u"y";
  GetLunarNamesOfSolarDate(2024, 2, 10, &month, &day);
  EXPECT_EQ(month + day, u"正月初一");
  month = u"x";
  day = u"y";
  GetLunarNamesOfSolarDate(1800, 1, 1, &month, &day);
  // A date outside the table leaves both strings as the caller had them.
  EXPECT_EQ(month + day, u"xy");
}

}  // namespace
}  // namespace zettrapad
