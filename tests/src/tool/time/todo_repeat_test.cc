#include "src/tool/time/todo_repeat.h"

#include <gtest/gtest.h>

#include <vector>

#include "src/tool/time/local_time.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

TodoRepeatRange Range(std::u16string_view over, int y, int m, int d, int64_t times = 0, int yt = 0,
                      int mt = 0, int dt = 0) {
  TodoRepeatRange range;
  range.over_pattern = over;
  range.year_from = y;
  range.month_from = m;
  range.day_from = d;
  range.times = times;
  range.year_to = yt;
  range.month_to = mt;
  range.day_to = dt;
  return range;
}

const std::vector<int64_t> kRightOnly = {0};
const std::vector<int64_t> kHourAndRight = {3600, 0};

// Notifications at 09:00 less the leads, from the anchor on.
TodoNotifyTiming At(int64_t now, int64_t anchor = 0,
                    const std::vector<int64_t>& leads = kRightOnly) {
  TodoNotifyTiming timing;
  timing.hour = 9;
  timing.minute = 0;
  timing.anchor = anchor;
  timing.leads = leads;
  timing.now = now;
  return timing;
}

constexpr int64_t kAllWeekdays = 0x7f;
constexpr int64_t kAllMonths = 0xfff;
constexpr int64_t kAllDays = 0x7fffffff;

class TodoRepeatTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone_{kZoneShanghai};
};

TEST_F(TodoRepeatTest, DailyAndWeeklyRanges) {
  struct Case {
    const char* name;
    int64_t got;
    int64_t expected;
  } cases[] = {
      {"daily times 3, last day",
       NextDailyNotifyTime(Range(u"times", 2024, 1, 1, 3), At(T(2024, 1, 3, 8, 0))),
       T(2024, 1, 3, 9, 0)},
      {"daily times 3, never on day four",
       NextDailyNotifyTime(Range(u"times", 2024, 1, 1, 3), At(T(2024, 1, 3, 10, 0))), 0},
      {"daily from a future from-date",
       NextDailyNotifyTime(Range(u"never", 2024, 6, 1), At(T(2024, 5, 6))), T(2024, 6, 1, 9, 0)},
      {"daily up to the to-date",
       NextDailyNotifyTime(Range(u"date", 2024, 1, 1, 0, 2024, 5, 6), At(T(2024, 5, 6, 8, 0))),
       T(2024, 5, 6, 9, 0)},
      {"daily after the to-date",
       NextDailyNotifyTime(Range(u"date", 2024, 1, 1, 0, 2024, 5, 6), At(T(2024, 5, 6, 10, 0))), 0},
      {"daily with a to-date before the from-date",
       NextDailyNotifyTime(Range(u"date", 2024, 5, 6, 0, 2024, 5, 5), At(T(2024, 5, 1))), 0},
      {"daily skips days before the anchor",
       NextDailyNotifyTime(Range(u"never", 2024, 1, 1), At(T(2024, 5, 6), T(2024, 5, 9))),
       T(2024, 5, 9, 9, 0)},
      {"daily with times 0", NextDailyNotifyTime(Range(u"times", 2024, 1, 1, 0), At(T(2024, 1, 1))),
       0},
      {"daily with an unknown over pattern",
       NextDailyNotifyTime(Range(u"forever", 2024, 1, 1), At(T(2024, 1, 1))), 0},
      {"daily with an invalid from-date",
       NextDailyNotifyTime(Range(u"never", 2023, 2, 29), At(T(2024, 1, 1))), 0},
      {"daily never after 2099",
       NextDailyNotifyTime(Range(u"never", 2024, 1, 1), At(T(2100, 1, 1))), 0},
      {"daily with a huge count",
       NextDailyNotifyTime(Range(u"times", 2024, 1, 1, INT64_MAX), At(T(2024, 1, 1))),
       T(2024, 1, 1, 9, 0)},
      {"weekly times 2 from a Wednesday, day 14",
       NextWeeklyNotifyTime(Range(u"times", 2024, 1, 3, 2), kAllWeekdays, At(T(2024, 1, 16, 8))),
       T(2024, 1, 16, 9, 0)},
      {"weekly times 2 from a Wednesday, day 15",
       NextWeeklyNotifyTime(Range(u"times", 2024, 1, 3, 2), kAllWeekdays, At(T(2024, 1, 16, 10))),
       0},
      {"weekly Sundays only",
       NextWeeklyNotifyTime(Range(u"never", 2024, 1, 1), 64, At(T(2024, 5, 6))),
       T(2024, 5, 12, 9, 0)},
      {"weekly with no weekday",
       NextWeeklyNotifyTime(Range(u"never", 2024, 1, 1), 0, At(T(2024, 5, 6))), 0},
      {"weekly with only unknown bits",
       NextWeeklyNotifyTime(Range(u"never", 2024, 1, 1), 0x80, At(T(2024, 5, 6))), 0},
      {"a passed lead gives way to the next smaller lead",
       NextDailyNotifyTime(Range(u"never", 2024, 1, 1), At(T(2024, 5, 6, 8, 30), 0, kHourAndRight)),
       T(2024, 5, 6, 9, 0)},
      {"then to the next day",
       NextDailyNotifyTime(Range(u"never", 2024, 1, 1), At(T(2024, 5, 6, 9, 30), 0, kHourAndRight)),
       T(2024, 5, 7, 8, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST_F(TodoRepeatTest, MonthlyRanges) {
  const int64_t the_28th = int64_t{1} << 27;
  const int64_t the_1st = 1;
  const int64_t the_31st = int64_t{1} << 30;
  const int64_t the_29th = int64_t{1} << 28;
  struct Case {
    const char* name;
    int64_t got;
    int64_t expected;
  } cases[] = {
      {"times 1 from 29 February ends on 28 February",
       NextMonthlyNotifyTime(Range(u"times", 2024, 2, 29, 1), kAllMonths, the_28th,
                             At(T(2025, 2, 28, 8))),
       T(2025, 2, 28, 9, 0)},
      {"times 1 from 29 February, 1 March is out",
       NextMonthlyNotifyTime(Range(u"times", 2024, 2, 29, 1), kAllMonths, the_1st,
                             At(T(2025, 2, 28, 10))),
       0},
      {"times 4 from 29 February ends 2028-02-28",
       NextMonthlyNotifyTime(Range(u"times", 2024, 2, 29, 4), kAllMonths, the_28th | the_29th,
                             At(T(2028, 2, 28, 10))),
       0},
      {"times 4 from 29 February includes 2028-02-28",
       NextMonthlyNotifyTime(Range(u"times", 2024, 2, 29, 4), kAllMonths, the_28th,
                             At(T(2028, 2, 28, 8))),
       T(2028, 2, 28, 9, 0)},
      {"the 31st skips short months",
       NextMonthlyNotifyTime(Range(u"never", 2024, 1, 1), kAllMonths, the_31st, At(T(2024, 4, 1))),
       T(2024, 5, 31, 9, 0)},
      {"the 29th of February only in leap years",
       NextMonthlyNotifyTime(Range(u"never", 2023, 1, 1), 2, the_29th, At(T(2023, 3, 1))),
       T(2024, 2, 29, 9, 0)},
      {"months before the from-month are skipped",
       NextMonthlyNotifyTime(Range(u"never", 2024, 6, 15), kAllMonths, the_1st | (1 << 14),
                             At(T(2024, 5, 1))),
       T(2024, 6, 15, 9, 0)},
      {"the anchor far ahead",
       NextMonthlyNotifyTime(Range(u"never", 2024, 1, 1), kAllMonths, the_1st,
                             At(T(2024, 5, 6), T(2090, 3, 2))),
       T(2090, 4, 1, 9, 0)},
      {"a from-year after 2099",
       NextMonthlyNotifyTime(Range(u"never", 2100, 1, 1), kAllMonths, kAllDays, At(T(2024, 5, 6))),
       0},
      {"no month",
       NextMonthlyNotifyTime(Range(u"never", 2024, 1, 1), 0, kAllDays, At(T(2024, 5, 6))), 0},
      {"no day",
       NextMonthlyNotifyTime(Range(u"never", 2024, 1, 1), kAllMonths, 0, At(T(2024, 5, 6))), 0},
      {"months mask with only unknown bits",
       NextMonthlyNotifyTime(Range(u"never", 2024, 1, 1), 0xf000, kAllDays, At(T(2024, 5, 6))), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST_F(TodoRepeatTest, YearlyKeys) {
  struct Case {
    const char* name;
    int64_t got;
    int64_t expected;
  } cases[] = {
      {"solar 29 February finds the next leap day",
       NextSolarYearlyNotifyTime({u"02-29"}, At(T(2024, 3, 1))), T(2028, 2, 29, 9, 0)},
      {"solar key later today", NextSolarYearlyNotifyTime({u"05-06"}, At(T(2024, 5, 6, 8))),
       T(2024, 5, 6, 9, 0)},
      {"solar key after the anchor",
       NextSolarYearlyNotifyTime({u"05-06"}, At(T(2024, 5, 6, 8), T(2024, 5, 7))),
       T(2025, 5, 6, 9, 0)},
      {"lunar new year's day", NextLunarYearlyNotifyTime({u"01-01"}, At(T(2024, 3, 1))),
       T(2025, 1, 29, 9, 0)},
      {"lunar key matches the leap twin too",
       NextLunarYearlyNotifyTime({u"02-01"}, At(T(2023, 3, 1))), T(2023, 3, 22, 9, 0)},
      {"keys without leading zeros never match",
       NextSolarYearlyNotifyTime({u"5-6", u"13-01"}, At(T(2024, 3, 1))), 0},
      {"a solar key that no year has", NextSolarYearlyNotifyTime({u"02-30"}, At(T(2024, 3, 1))), 0},
      {"a lunar day 31", NextLunarYearlyNotifyTime({u"01-31"}, At(T(2024, 3, 1))), 0},
      {"after 2099", NextSolarYearlyNotifyTime({u"01-01"}, At(T(2099, 12, 31))), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
  EXPECT_EQ(ParseDayOfYearKeys(u" 02-29  01-01 02-29 "),
            (std::set<std::u16string>{u"01-01", u"02-29"}));
}

TEST_F(TodoRepeatTest, OccurrenceDates) {
  auto daily = [](TodoRepeatRange r, std::u16string_view at) {
    std::vector<int> d(3, 0);
    const bool ok = DailyOccurrenceDate(r, at, &d[0], &d[1], &d[2]);
    return ok ? d : std::vector<int>();
  };
  auto weekly = [](TodoRepeatRange r, int64_t mask, std::u16string_view at) {
    std::vector<int> d(3, 0);
    const bool ok = WeeklyOccurrenceDate(r, mask, at, &d[0], &d[1], &d[2]);
    return ok ? d : std::vector<int>();
  };
  auto monthly = [](TodoRepeatRange r, int64_t months, int64_t days, std::u16string_view at) {
    std::vector<int> d(3, 0);
    const bool ok = MonthlyOccurrenceDate(r, months, days, at, &d[0], &d[1], &d[2]);
    return ok ? d : std::vector<int>();
  };
  auto lunar = [](std::set<std::u16string> keys, std::u16string_view at) {
    std::vector<int> d(3, 0);
    const bool ok = LunarYearlyOccurrenceDate(keys, at, &d[0], &d[1], &d[2]);
    return ok ? d : std::vector<int>();
  };
  using V = std::vector<int>;
  const TodoRepeatRange never = Range(u"never", 2024, 1, 1);
  EXPECT_EQ(daily(never, u""), V({2024, 1, 1}));
  EXPECT_EQ(daily(never, u"2024-05-06 09:00:00"), V({2024, 5, 7}));
  EXPECT_EQ(daily(Range(u"times", 2024, 1, 1, 3), u"2024-01-03"), V());
  EXPECT_EQ(daily(never, u"2024-02-30"), V());
  EXPECT_EQ(daily(never, u"2099-12-31"), V());
  EXPECT_EQ(weekly(never, 1, u"2024-05-06"), V({2024, 5, 13}));
  EXPECT_EQ(weekly(never, 64 | 1, u"2024-05-06"), V({2024, 5, 12}));
  EXPECT_EQ(weekly(Range(u"times", 2024, 1, 3, 2), 1, u"2024-01-15"), V());
  EXPECT_EQ(weekly(never, 0, u""), V());
  EXPECT_EQ(monthly(never, kAllMonths, int64_t{1} << 30, u"2024-01-31"), V({2024, 3, 31}));
  EXPECT_EQ(monthly(never, 1 << 11, 1, u"2024-05-06"), V({2024, 12, 1}));
  EXPECT_EQ(monthly(Range(u"times", 2024, 2, 29, 1), kAllMonths, 1, u"2025-02-01"), V());
  EXPECT_EQ(monthly(Range(u"times", 2024, 1, 1, INT64_MAX), kAllMonths, 1, u"2099-12-01"), V());
  EXPECT_EQ(lunar({u"01-01"}, u"2024-02-10"), V({2025, 1, 29}));
  EXPECT_EQ(lunar({u"01-01"}, u"2024-02-30"), V());
  EXPECT_EQ(lunar({u"13-01"}, u"2024-02-10"), V());
}

}  // namespace
}  // namespace zettrapad
