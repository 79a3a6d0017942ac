/*
 * Pins the conversions between seconds since 1970 and local calendar fields, and the text parsers
 * built on them, to fixed numbers. Tests that convert create a ScopedTimeZone first, since one
 * instant splits into different fields in different zones. Functions that return seconds answer 0
 * for a bad date, while those that return bool report failure and either clear their outputs or
 * leave them alone, and the tests fix which.
 */
#include "src/tool/time/local_time.h"

#include <gtest/gtest.h>

#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

TEST(LocalTimeTest, MakeSecondsAtUtcPlus8) {
  ScopedTimeZone zone(kZoneShanghai);
  // 09:30 at UTC+8 is 01:30 UTC. The New York case below must reach the same number from 21:30 on
  // the previous day.
  EXPECT_EQ(MakeSecondsFromLocalTime(2030, 5, 1, 9, 30, 0), 1903829400);
  EXPECT_EQ(MakeSecondsFromLocalTime(2024, 1, 1, 8, 0, 0), 1704067200);
  // The epoch itself reads as "no time".
  EXPECT_EQ(MakeSecondsFromLocalTime(1970, 1, 1, 8, 0, 0), 0);
  // Each row has one field out of range. The answer must be 0 and not a neighbouring date, so
  // February 30 may not roll over into March. 1600-01-01 is a real date but lies before 1601,
  // where the supported range starts.
  struct Invalid {
    int y, mo, d, h, mi, s;
  } invalid[] = {{2024, 2, 30, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0},
                 {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2023, 2, 29, 0, 0, 0},
                 {1600, 1, 1, 0, 0, 0},  {2024, 1, 0, 0, 0, 0}};
  for (const Invalid& c : invalid) {
    EXPECT_EQ(MakeSecondsFromLocalTime(c.y, c.mo, c.d, c.h, c.mi, c.s), 0)
        << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
  }
}

TEST(LocalTimeTest, ConversionsFollowTheMachineZone) {
  {
    // Each zone has its own block, so the first ScopedTimeZone is destroyed before the next one is
    // created.
    ScopedTimeZone zone(kZoneNewYork);
    // Summer time (UTC-4) and winter time (UTC-5).
    EXPECT_EQ(MakeSecondsFromLocalTime(2030, 4, 30, 21, 30, 0), 1903829400);
    EXPECT_EQ(MakeSecondsFromLocalTime(2023, 12, 31, 19, 0, 0), 1704067200);
    int y, mo, d, h, mi, s, wd;
    // The weekday belongs to the local date: April 30 is a Tuesday, 2, although in UTC it is
    // already Wednesday, May 1.
    ASSERT_TRUE(SplitSecondsToDateTimeWeekday(1903829400, &y, &mo, &d, &h, &mi, &s, &wd));
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s, wd}),
              std::vector<int>({2030, 4, 30, 21, 30, 0, 2}));
    // Local midnights stay midnights across the change to summer time.
    int ny, nm, nd;
    NextDate(2024, 3, 9, &ny, &nm, &nd);
    EXPECT_EQ(std::vector<int>({ny, nm, nd}), std::vector<int>({2024, 3, 10}));
    // March 10 loses an hour in New York, so adding 24 hours to its midnight would land at 01:00
    // on the 11th.
    EXPECT_EQ(LocalMidnight(2024, 3, 11) - LocalMidnight(2024, 3, 10), 23 * 3600);
  }
  {
    ScopedTimeZone zone("UTC");
    EXPECT_EQ(MakeSecondsFromLocalTime(2024, 1, 1, 0, 0, 0), 1704067200);
  }
}

TEST(LocalTimeTest, SplitsAndTheNullTime) {
  ScopedTimeZone zone(kZoneFixedPlus8);
  int y, mo, d, h, mi, s;
  // Splitting 0 gives the start of 1601 plus the zone's 8 hours, not 1970. The fixed offset
  // matters because the tz rules for Shanghai use local mean time for such early dates.
  ASSERT_TRUE(SplitSecondsToDateTime(0, &y, &mo, &d, &h, &mi, &s));
  EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({1601, 1, 1, 8, 0, 0}));
  ASSERT_TRUE(SplitSecondsToDate(1903829400, &y, &mo, &d));
  EXPECT_EQ(std::vector<int>({y, mo, d}), std::vector<int>({2030, 5, 1}));
  // Before 1601 nothing converts; the fields are cleared.
  EXPECT_FALSE(SplitSecondsToDateTime(-kSecondsFrom1601To1970 - 1, &y, &mo, &d, &h, &mi, &s));
  // The variables still held 2030-5-1 and 8:00:00 from the calls above, so zeros prove that a
  // failed split writes them.
  EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({0, 0, 0, 0, 0, 0}));
}

TEST(LocalTimeTest, NextDate) {
  ScopedTimeZone zone(kZoneShanghai);
  struct Case {
    int y, m, d, ny, nm, nd;
  } cases[] = {{2024, 2, 28, 2024, 2, 29},
               {2023, 2, 28, 2023, 3, 1},
               {2023, 12, 31, 2024, 1, 1},
               {2024, 2, 30, 1970, 1, 2}};  // an impossible date converts to 0
  // In the last row the 0 is moved on by a day to 86400, which is 08:00 on 1970-01-02 in Shanghai.
  for (const Case& c : cases) {
    int y, m, d;
    NextDate(c.y, c.m, c.d, &y, &m, &d);
    EXPECT_EQ(std::vector<int>({y, m, d}), std::vector<int>({c.ny, c.nm, c.nd}));
  }
}

TEST(LocalTimeTest, ParseDateTimeText) {
  struct Case {
    std::u16string text;
    // True means that the text holds more than spaces, not that it is a date: "abc" passes with
    // zero fields, and a slash ends the reading after the year.
    bool ok;
    std::vector<int> fields;
  } cases[] = {
      {u"2024-05-06 07:08:09", true, {2024, 5, 6, 7, 8, 9}},
      {u"2024-05-06", true, {2024, 5, 6, 0, 0, 0}},
      {u"2024-5-6 7:8", true, {2024, 5, 6, 7, 8, 0}},
      {u"2024-05-06   07:08:09", true, {2024, 5, 6, 7, 8, 9}},
      {u"2024/05/06", true, {2024, 0, 0, 0, 0, 0}},
      {u"abc", true, {0, 0, 0, 0, 0, 0}},
      {u"", false, {-1, -1, -1, -1, -1, -1}},
      {u"   ", false, {-1, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    // The -1 filling tells a field left alone from one set to 0.
    std::vector<int> f(6, -1);
    EXPECT_EQ(ParseDateTimeText(c.text, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]), c.ok);
    EXPECT_EQ(f, c.fields);
  }
}

TEST(LocalTimeTest, TextToSecondsHelpers) {
  ScopedTimeZone zone(kZoneShanghai);
  EXPECT_EQ(ParseDateTimeTextToSeconds(u"2030-05-01 09:30:00"), 1903829400);
  // The text parses, but the conversion to seconds then refuses February 30.
  EXPECT_EQ(DateTimeTextToSeconds(u"2024-02-30 00:00:00"), 0);
  EXPECT_EQ(ParseDateTimeTextToSeconds(u" "), 0);

  int64_t seconds = -1;
  EXPECT_FALSE(ParseDateTextToSeconds(u"", &seconds));
  EXPECT_EQ(seconds, -1);
  EXPECT_TRUE(ParseDateTextToSeconds(u"2030-05-01 09:30:00", &seconds));
  // The time in the text is dropped, so 9 h 30 min come off to give midnight. ParseDateToSeconds
  // below keeps a time if there is one.
  EXPECT_EQ(seconds, 1903829400 - 9 * 3600 - 30 * 60);
  EXPECT_TRUE(ParseDateToSeconds(u"2030-05-01 09:30", &seconds));
  EXPECT_EQ(seconds, 1903829400);
  EXPECT_TRUE(ParseDateToSeconds(u"2030-05-01", &seconds));
  EXPECT_EQ(seconds, 1903829400 - 9 * 3600 - 30 * 60);

  int y = -1, m = -1, d = -1;
  EXPECT_FALSE(ParseDateFromDateTimeText(u"", &y, &m, &d));
  EXPECT_TRUE(ParseDateFromDateTimeText(u"2024-7", &y, &m, &d));
  // Success does not promise a whole date, as a missing day comes back as 0.
  EXPECT_EQ(std::vector<int>({y, m, d}), std::vector<int>({2024, 7, 0}));
  EXPECT_FALSE(ParseDateOfDateTimeText(u"  ", &y, &m, &d));

  std::u16string text = u"unchanged";
  EXPECT_TRUE(NormalizeDateText(u"2024-5-6 10:00:00", &text));
  EXPECT_EQ(text, u"2024-05-06");
  EXPECT_FALSE(FormatDateOfDateTimeText(u" ", &text));
  // The failed call keeps the earlier result.
  EXPECT_EQ(text, u"2024-05-06");
}

TEST(LocalTimeTest, CurrentTimeMovesForward) {
  const int64_t first = GetCurrentTimeMicros();
  const int64_t second = GetCurrentTimeMicros();
  // Equality is allowed because both reads may fall within one microsecond.
  EXPECT_GE(second, first);
  EXPECT_NEAR(static_cast<double>(first / 1000000), static_cast<double>(GetCurrentSeconds()), 2);
}

}  // namespace
}  // namespace zettrapad
