#include "src/tool/time/time_ranges.h"

#include <gtest/gtest.h>

#include "src/tool/time/local_time.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

struct Range {
  int64_t start = 0;
  int64_t end = 0;
  bool operator==(const Range&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Range& r) {
  return os << r.start << ".." << r.end;
}

class TimeRangesTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone_{kZoneShanghai};
};

TEST_F(TimeRangesTest, DaysAndWeeks) {
  const int64_t monday = T(2024, 5, 6, 15, 0);
  const int64_t sunday = T(2024, 5, 12, 23, 59, 59);
  Range r;
  EXPECT_EQ(GetDayStartSecondsAt(monday), T(2024, 5, 6));
  EXPECT_TRUE(GetTodayRangeAt(monday, &r.start, &r.end));
  EXPECT_EQ(r, (Range{T(2024, 5, 6), T(2024, 5, 6) + 86399}));
  EXPECT_TRUE(GetYesterdayRangeAt(monday, &r.start, &r.end));
  EXPECT_EQ(r, (Range{T(2024, 5, 5), T(2024, 5, 6) - 1}));
  struct Case {
    int64_t now;
    Range this_week;
  } cases[] = {
      {monday, {T(2024, 5, 6), T(2024, 5, 6) + 604799}},
      {sunday, {T(2024, 5, 6), T(2024, 5, 6) + 604799}},
      {T(2024, 1, 3), {T(2024, 1, 1), T(2024, 1, 1) + 604799}},
      {T(2023, 1, 1), {T(2022, 12, 26), T(2022, 12, 26) + 604799}},
  };
  for (const Case& c : cases) {
    Range week, last;
    EXPECT_TRUE(GetThisWeekRangeAt(c.now, &week.start, &week.end));
    EXPECT_EQ(week, c.this_week);
    EXPECT_TRUE(GetLastWeekRangeAt(c.now, &last.start, &last.end));
    EXPECT_EQ(last.end, week.start - 1);
    EXPECT_EQ(last.start, week.start - 604800);
  }
}

TEST_F(TimeRangesTest, Months) {
  Range r;
  EXPECT_TRUE(GetMonthRange(&r.start, &r.end, T(2024, 2, 14, 12)));
  EXPECT_EQ(r, (Range{T(2024, 2, 1), T(2024, 2, 29, 23, 59, 59)}));
  EXPECT_TRUE(GetMonthSeconds(&r.start, &r.end, T(2023, 2, 1)));
  EXPECT_EQ(r, (Range{T(2023, 2, 1), T(2023, 2, 28, 23, 59, 59)}));
  EXPECT_TRUE(GetLastMonthRangeAt(T(2024, 1, 20), &r.start, &r.end));
  EXPECT_EQ(r, (Range{T(2023, 12, 1), T(2023, 12, 31, 23, 59, 59)}));
  EXPECT_TRUE(GetLastMonthRangeAt(T(2024, 3, 1), &r.start, &r.end));
  EXPECT_EQ(r, (Range{T(2024, 2, 1), T(2024, 2, 29, 23, 59, 59)}));
}

TEST_F(TimeRangesTest, DaysFollowTheCalendarUnderDaylightSaving) {
  ScopedTimeZone zone(kZoneNewYork);
  Range r;
  EXPECT_TRUE(GetTodayRangeAt(T(2024, 3, 10, 12), &r.start, &r.end));
  EXPECT_EQ(r, (Range{T(2024, 3, 10), T(2024, 3, 11) - 1}));
  EXPECT_EQ(r.end - r.start, 23 * 3600 - 1);
  EXPECT_TRUE(GetThisWeekRangeAt(T(2024, 3, 10, 12), &r.start, &r.end));
  EXPECT_EQ(r, (Range{T(2024, 3, 4), T(2024, 3, 11) - 1}));
  EXPECT_TRUE(GetMonthRange(&r.start, &r.end, T(2024, 11, 15)));
  EXPECT_EQ(r, (Range{T(2024, 11, 1), T(2024, 12, 1) - 1}));
}

TEST_F(TimeRangesTest, CurrentTimeWrappers) {
  Range today, yesterday, week, last_week, month, last_month;
  EXPECT_TRUE(GetTodayRange(&today.start, &today.end));
  EXPECT_TRUE(GetYesterdayRange(&yesterday.start, &yesterday.end));
  EXPECT_EQ(yesterday.end, today.start - 1);
  EXPECT_EQ(GetTodayStartSeconds(), today.start);
  EXPECT_TRUE(GetThisWeekRange(&week.start, &week.end));
  EXPECT_TRUE(GetThisWeekSeconds(&last_week.start, &last_week.end));
  EXPECT_EQ(week, last_week);
  EXPECT_TRUE(GetLastWeekRange(&last_week.start, &last_week.end));
  EXPECT_EQ(last_week.end, week.start - 1);
  EXPECT_TRUE(GetThisMonthRange(&month.start, &month.end));
  EXPECT_TRUE(GetLastMonthRange(&last_month.start, &last_month.end));
  EXPECT_TRUE(GetLastMonthSeconds(&last_month.start, &last_month.end));
  EXPECT_EQ(last_month.end, month.start - 1);
  int month_number = 0, day = 0;
  GetTodayLunarMonthDay(&month_number, &day);
  EXPECT_GE(month_number, 1);
  EXPECT_LE(month_number, 12);
  EXPECT_GE(day, 1);
  EXPECT_LE(day, 30);
}

}  // namespace
}  // namespace zettrapad
