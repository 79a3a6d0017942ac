// Dates and date ranges: conversions, comparisons, the days of a range, the
// standard ranges around a given today and the display forms, in two zones,
// one of them with daylight saving.
#include "src/tool/time/date_ids.h"

#include <gtest/gtest.h>

#include "src/tool/time/time_ranges.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

// The fields are not padded, so expected texts read "2024-3-10" and not "2024-03-10".
std::string Show(const DateIdInfo& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}
std::string Show(const DateIdRange& r) { return Show(r.start) + ".." + Show(r.end); }

class DateIdsTest : public ::testing::TestWithParam<const char*> {
 protected:
  // As a fixture member the zone is set up before the test body and released after it, so it holds
  // for all conversions in a test. The parameter supplies the zone name.
  ScopedTimeZone zone_{GetParam()};
};

TEST_P(DateIdsTest, ConversionsKeepCalendarDays) {
  EXPECT_EQ(Show(SecondsToDate(T(2024, 3, 10, 23, 59, 59))), "2024-3-10");
  EXPECT_EQ(DateStartSeconds({2024, 3, 10}), T(2024, 3, 10));
  // The end of a day is its last second, 23:59:59, not the next midnight.
  EXPECT_EQ(DateEndSeconds({2024, 3, 10}), T(2024, 3, 10, 23, 59, 59));
  // A date that does not exist gives 0 rather than rolling over to March 1.
  EXPECT_EQ(DateStartSeconds({2023, 2, 29}), 0);
  // The time of day is added to local midnight as plain seconds: 9 * 3600 + 30 * 60 + 5 = 34205,
  // then scaled to microseconds.
  EXPECT_EQ(DateTimeToMicros({2024, 3, 10, 9, 30, 5}),
            (T(2024, 3, 10) + 9 * 3600 + 30 * 60 + 5) * 1000000);
  // The day comes from the first argument and only the time of day, 07:08:09 or 25689 seconds,
  // from the second.
  EXPECT_EQ(DateAtCurrentTimeMicros({2024, 1, 2}, T(2024, 5, 6, 7, 8, 9)),
            (T(2024, 1, 2) + 7 * 3600 + 8 * 60 + 9) * 1000000);

  // Starts from kNoDateChosen, 2002-1-1, so a call that wrote nothing would fail the year check
  // below.
  DateIdInfo date = kNoDateChosen;
  EXPECT_TRUE(UnixTimeToDate(&date, 0));
  EXPECT_NE(Show(date), "1970-1-1") << "0 is the null time";
  EXPECT_TRUE(date.year == 1601 || date.year == 1600)
      << "1601-01-01 UTC, west of it the day before";

  // New York's switch day (2024-03-10) is 23 hours long; days still step by one.
  EXPECT_EQ(Show(AddDaysToDate({2024, 3, 9}, 1)), "2024-3-10");
  EXPECT_EQ(Show(AddDaysToDate({2024, 3, 10}, 1)), "2024-3-11");
  // Steps back over the leap day; in 2023 the same step would give February 28.
  EXPECT_EQ(Show(AddDaysToDate({2024, 3, 1}, -1)), "2024-2-29");
  // 2024 has 366 days, so this many steps from one New Year's Eve land exactly on the next.
  EXPECT_EQ(Show(AddDaysToDate({2023, 12, 31}, 366)), "2024-12-31");

  const struct {
    const char16_t* text;
    bool ok;
    std::string date;
  } texts[] = {{u"2024-03-10 08:00:00", true, "2024-3-10"},
               {u"2024-3-9", true, "2024-3-9"},
               {u"", false, "2002-1-1"},
               {u"tomorrow", false, "2002-1-1"},
               {u"2023-02-29", false, "2002-1-1"}};
  for (const auto& c : texts) {
    // A failed parse must leave the date as it was, which is why the failing rows expect 2002-1-1.
    // A time after the date is accepted and ignored.
    DateIdInfo parsed = kNoDateChosen;
    EXPECT_EQ(ParseDateText(c.text, &parsed), c.ok);
    EXPECT_EQ(Show(parsed), c.date);
  }
}

TEST_P(DateIdsTest, TodayRelations) {
  // Today is passed in, so the results do not depend on the clock. From this day, both tomorrow
  // and the day after lie across or on the short day in New York.
  const DateIdInfo today{2024, 3, 9};  // the day before New York's switch
  // The five relations exclude one another: exactly one is true in each row. "Later" begins on the
  // third day after today, March 12.
  const struct {
    DateIdInfo date;
    bool is_today, tomorrow, after_tomorrow, before, later;
  } cases[] = {
      {{2024, 3, 8}, false, false, false, true, false},
      {{2024, 3, 9}, true, false, false, false, false},
      {{2024, 3, 10}, false, true, false, false, false},
      {{2024, 3, 11}, false, false, true, false, false},
      {{2024, 3, 12}, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsToday(c.date, today), c.is_today) << Show(c.date);
    EXPECT_EQ(IsTomorrow(c.date, today), c.tomorrow) << Show(c.date);
    EXPECT_EQ(IsDayAfterTomorrow(c.date, today), c.after_tomorrow) << Show(c.date);
    EXPECT_EQ(IsBeforeToday(c.date, today), c.before) << Show(c.date);
    EXPECT_EQ(IsAfterDayAfterTomorrow(c.date, today), c.later) << Show(c.date);
  }
  // This reads the real clock, so only the validity of the result can be checked.
  EXPECT_TRUE(IsValidDateId(GetTodayDate()));
}

TEST_P(DateIdsTest, ValidityComparisonAndRanges) {
  const struct {
    DateIdInfo date;
    bool valid;
  } dates[] = {{{2023, 2, 29}, false}, {{2024, 2, 29}, true}, {{2024, 0, 1}, false},
               {{2024, 13, 1}, false}, {{2024, 4, 0}, false}, {{2024, 4, 31}, false},
               {{2024, 4, 30}, true}};
  for (const auto& c : dates) EXPECT_EQ(IsValidDateId(c.date), c.valid) << Show(c.date);

  EXPECT_TRUE(IsValidDateRange({{2024, 5, 1}, {2024, 5, 1}}));
  EXPECT_FALSE(IsValidDateRange({{2024, 5, 2}, {2024, 5, 1}}));
  // Both comparisons are strict: equal dates are neither later nor earlier.
  EXPECT_FALSE(IsDateLater({2024, 5, 1}, {2024, 5, 1}));
  EXPECT_FALSE(IsDateEarlier({2024, 5, 1}, {2024, 5, 1}));
  EXPECT_TRUE(IsDateLater({2024, 5, 2}, {2024, 5, 1}));
  EXPECT_TRUE(IsDateEarlier({2024, 4, 30}, {2024, 5, 1}));
  // Both ends belong to the range, so a range of one day contains that day.
  EXPECT_TRUE(IsDateInRange({2024, 3, 10}, {{2024, 3, 10}, {2024, 3, 10}}));
  EXPECT_FALSE(IsDateInRange({2024, 3, 11}, {{2024, 3, 9}, {2024, 3, 10}}));
  EXPECT_TRUE(IsRangeStart({2024, 3, 9}, {{2024, 3, 9}, {2024, 3, 10}}));

  EXPECT_EQ(CountDaysInRange({{2024, 5, 1}, {2024, 5, 1}}), 1);
  // A range that runs backwards counts 0 days, not a negative number.
  EXPECT_EQ(CountDaysInRange({{2024, 5, 2}, {2024, 5, 1}}), 0);
  // In New York the midnights of March 9 and 11 are 47 hours apart. Dividing elapsed time by 24
  // hours would give 1 and a count of 2 instead of 3.
  EXPECT_EQ(CountDaysInRange({{2024, 3, 9}, {2024, 3, 11}}), 3) << "across a switch day";
  EXPECT_EQ(CountDaysInRange({{2024, 11, 2}, {2024, 11, 4}}), 3) << "across the way back";

  // The list starts with an unrelated date to show that old content is replaced, not appended to.
  std::vector<DateIdInfo> days{kNoDateChosen};
  ASSERT_TRUE(GetRangeIntersectionDates(&days, {{2024, 3, 1}, {2024, 3, 10}},
                                        {{2024, 3, 10}, {2024, 3, 20}}));
  ASSERT_EQ(days.size(), 1u);
  EXPECT_EQ(Show(days[0]), "2024-3-10");
  ASSERT_TRUE(GetRangeIntersectionDates(&days, {{2024, 3, 8}, {2024, 3, 12}},
                                        {{2024, 3, 9}, {2024, 3, 30}}));
  std::string shown;
  for (const auto& d : days) shown += Show(d) + " ";
  EXPECT_EQ(shown, "2024-3-9 2024-3-10 2024-3-11 2024-3-12 ");
  // Ranges without a common day still return true; the emptied list is what tells that nothing
  // overlaps.
  ASSERT_TRUE(
      GetRangeIntersectionDates(&days, {{2024, 3, 1}, {2024, 3, 2}}, {{2024, 3, 5}, {2024, 3, 6}}));
  EXPECT_TRUE(days.empty());
}

TEST_P(DateIdsTest, StandardRangesAroundToday) {
  const DateIdInfo wednesday{2024, 3, 13};
  // Weeks run from Monday to Sunday, and the neighbouring weeks are the same span moved by seven
  // days.
  EXPECT_EQ(Show(GetThisWeekRange(wednesday)), "2024-3-11..2024-3-17");
  EXPECT_EQ(Show(GetLastWeekRange(wednesday)), "2024-3-4..2024-3-10");
  EXPECT_EQ(Show(GetNextWeekRange(wednesday)), "2024-3-18..2024-3-24");
  EXPECT_EQ(Show(GetThisWeekRange({2024, 3, 10})), "2024-3-4..2024-3-10") << "a Sunday";
  EXPECT_EQ(Show(GetThisMonthRange({2024, 2, 10})), "2024-2-1..2024-2-29");
  // January steps back into the previous year, and the range takes that month's own length.
  EXPECT_EQ(Show(GetLastMonthRange({2024, 1, 10})), "2023-12-1..2023-12-31");
  EXPECT_EQ(Show(GetNextMonthRange({2023, 12, 31})), "2024-1-1..2024-1-31");
  // An impossible today yields kNoDateChosen at both ends instead of a week computed from a
  // rolled-over date.
  EXPECT_EQ(Show(GetThisWeekRange({2024, 2, 30})), "2002-1-1..2002-1-1");

  DateIdRange range;
  EXPECT_TRUE(SetThisWeekRange(&range, wednesday));
  EXPECT_EQ(Show(range), "2024-3-11..2024-3-17");
  // The Set form reports an invalid today through its return value, where the Get form above
  // returns the placeholder range.
  EXPECT_FALSE(SetThisWeekRange(&range, {0, 0, 0}));
  const DateRangeSelection month = MakeThisMonthSelection(wednesday);
  EXPECT_EQ(Show(month.begin) + ".." + Show(month.end), "2024-3-1..2024-3-31");
  EXPECT_TRUE(month.is_named);
  EXPECT_EQ(month.label, u"本月");
}

TEST_P(DateIdsTest, DisplayForms) {
  // The year is left out when it equals today's year, so March 2024 is short and March 2023 is
  // written in full. The flag picks the Chinese form.
  const DateIdInfo today{2024, 6, 1};
  EXPECT_EQ(FormatItemDate({2024, 3, 3}, false, today), u"03-03");
  EXPECT_EQ(FormatItemDate({2024, 3, 3}, true, today), u"03月03日");
  EXPECT_EQ(FormatItemDate({2023, 3, 3}, false, today), u"2023-03-03");
  EXPECT_EQ(FormatItemDate({2023, 3, 3}, true, today), u"2023年03月03日");
  // Seconds are not shown, and hour and minute are padded to two digits.
  EXPECT_EQ(FormatItemDateTime({2024, 3, 3, 9, 5, 0}, today), u"03-03 09:05");
  EXPECT_EQ(FormatSecondsAsDate(T(2024, 3, 10, 12)), u"2024-03-10");
}

// Runs all the TEST_P bodies once per zone, so an expectation added to them must hold in both.
// Shanghai has no clock change on the dates used here.
INSTANTIATE_TEST_SUITE_P(Zones, DateIdsTest, ::testing::Values(kZoneShanghai, kZoneNewYork));

}  // namespace
}  // namespace zettrapad
