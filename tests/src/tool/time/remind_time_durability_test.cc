// Reminder settings arrive from other devices and older files; an hour or a
// minute that no day has must give "no time", never a reminder at a wrong
// moment or one that fires all day.
#include <gtest/gtest.h>

#include <string>

#include "src/tool/time/lunar_calendar.h"
#include "src/tool/time/remind_time.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

struct ImpossibleTime {
  int hour;
  int minute;
};

constexpr ImpossibleTime kImpossible[] = {{24, 0}, {100, 0}, {-1, 0}, {9, 60}, {9, -1}, {23, 100}};

TEST(RemindTimeDurabilityTest, EveryPatternAnswersNoTimeForImpossibleHoursAndMinutes) {
  ScopedTimeZone zone(kZoneShanghai);
  const int64_t now = T(2024, 5, 6, 8, 0);
  const char16_t* const patterns[] = {u"once",        u"every_day",        u"every_week",
                                      u"every_month", u"every_solar_year", u"every_lunar_year"};
  for (const char16_t* pattern : patterns) {
    for (const ImpossibleTime& t : kImpossible) {
      SCOPED_TRACE(std::string(pattern, pattern + std::char_traits<char16_t>::length(pattern)) +
                   " at " + std::to_string(t.hour) + ":" + std::to_string(t.minute));
      // Month 6 day 1 exists in both calendars; every weekday and month day is selected.
      EXPECT_EQ(CalcNextRemindTime(pattern, now, 2030, 6, 1, t.hour, t.minute, 0x7fffffff, 0x7f, 0,
                                   0, 0, 0, 0),
                0);
    }
  }
  // The same days at a real time do come.
  EXPECT_NE(CalcNextRemindTime(u"every_lunar_year", now, 0, 6, 1, 23, 59, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(LunarToSolarSeconds(2024, 6, 1, 24, 0, false), 0);
  EXPECT_NE(LunarToSolarSeconds(2024, 6, 1, 0, 0, false), 0);
}

TEST(RemindTimeDurabilityTest, LoopWithAnImpossibleWindowNeverFires) {
  ScopedTimeZone zone(kZoneShanghai);
  const int64_t now = T(2024, 5, 6, 8, 0);
  for (const ImpossibleTime& t : kImpossible) {
    SCOPED_TRACE(std::to_string(t.hour) + ":" + std::to_string(t.minute));
    EXPECT_EQ(NextLoopRemindTime(30, 0x7f, now, t.hour, t.minute, 18, 0), 0);
    EXPECT_EQ(NextLoopRemindTime(30, 0x7f, now, 9, 0, t.hour, t.minute), 0);
    // Both ends impossible used to look like a window of the whole day.
    EXPECT_EQ(NextLoopRemindTime(30, 0x7f, now, t.hour, t.minute, t.hour, t.minute), 0);
  }
  EXPECT_EQ(NextLoopRemindTime(30, 0x7f, now, 9, 0, 18, 0), T(2024, 5, 6, 9, 0));
  EXPECT_EQ(NextLoopRemindTime(30, 0x7f, now, 0, 0, 0, 0), now + 30 * 60);  // whole day
}

}  // namespace
}  // namespace zettrapad
