#include "src/tool/time/time_ranges.h"

#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"

namespace zettrapad {

namespace {

// Local midnight |offset| calendar days away from the given date.
int64_t MidnightDaysAway(int year, int month, int day, int64_t offset) {
  int y, m, d;
  CivilFromDays(DaysFromCivil(year, month, day) + offset, &y, &m, &d);
  return LocalMidnight(y, m, d);
}

// The week that begins on the Monday |weeks_back| weeks before the one of now.
bool GetWeekRangeAt(int64_t now, int weeks_back, int64_t* start, int64_t* end) {
  int y, m, d;
  SplitSecondsToDate(now, &y, &m, &d);
  const int days_since_monday = (DayOfWeek(y, m, d) + 6) % 7;
  if (MidnightDaysAway(y, m, d, -days_since_monday) <= 0) return false;
  const int64_t monday = -days_since_monday - 7 * weeks_back;
  *start = MidnightDaysAway(y, m, d, monday);
  *end = MidnightDaysAway(y, m, d, monday + 7) - 1;
  return true;
}

}  // namespace

int64_t GetDayStartSecondsAt(int64_t now) {
  int y, m, d;
  SplitSecondsToDate(now, &y, &m, &d);
  return LocalMidnight(y, m, d);
}

bool GetTodayRangeAt(int64_t now, int64_t* start, int64_t* end) {
  int y, m, d;
  SplitSecondsToDate(now, &y, &m, &d);
  *start = LocalMidnight(y, m, d);
  *end = MidnightDaysAway(y, m, d, 1) - 1;
  return true;
}

bool GetYesterdayRangeAt(int64_t now, int64_t* start, int64_t* end) {
  int y, m, d;
  SplitSecondsToDate(now, &y, &m, &d);
  *start = MidnightDaysAway(y, m, d, -1);
  *end = LocalMidnight(y, m, d) - 1;
  return true;
}

bool GetThisWeekRangeAt(int64_t now, int64_t* start, int64_t* end) {
  return GetWeekRangeAt(now, 0, start, end);
}

bool GetLastWeekRangeAt(int64_t now, int64_t* start, int64_t* end) {
  return GetWeekRangeAt(now, 1, start, end);
}

bool GetMonthRange(int64_t* start, int64_t* end, int64_t seconds) {
  int y, m, d;
  SplitSecondsToDate(seconds, &y, &m, &d);
  *start = LocalMidnight(y, m, 1);
  *end = MidnightDaysAway(y, m, 1, DaysInMonth(y, m)) - 1;
  return true;
}

bool GetLastMonthRangeAt(int64_t now, int64_t* start, int64_t* end) {
  int64_t this_start = 0;
  int64_t this_end = 0;
  GetMonthRange(&this_start, &this_end, now);
  int64_t unused = 0;
  GetMonthRange(start, &unused, this_start - 1);
  *end = this_start - 1;
  return true;
}

int64_t GetTodayStartSeconds() { return GetDayStartSecondsAt(GetCurrentSeconds()); }

bool GetTodayRange(int64_t* start, int64_t* end) {
  return GetTodayRangeAt(GetCurrentSeconds(), start, end);
}

bool GetYesterdayRange(int64_t* start, int64_t* end) {
  return GetYesterdayRangeAt(GetCurrentSeconds(), start, end);
}

bool GetThisWeekRange(int64_t* start, int64_t* end) {
  return GetThisWeekRangeAt(GetCurrentSeconds(), start, end);
}

bool GetLastWeekRange(int64_t* start, int64_t* end) {
  return GetLastWeekRangeAt(GetCurrentSeconds(), start, end);
}

bool GetThisMonthRange(int64_t* start, int64_t* end) {
  return GetMonthRange(start, end, GetCurrentSeconds());
}

bool GetLastMonthRange(int64_t* start, int64_t* end) {
  return GetLastMonthRangeAt(GetCurrentSeconds(), start, end);
}

void GetTodayLunarMonthDay(int* month, int* day) {
  int year = 0;
  bool leap = false;
  SolarToLunar(GetCurrentSeconds(), &year, month, day, &leap);
}

namespace {

DateIdRange WeekOf(const DateIdInfo& today, int64_t weeks) {
  if (!IsValidDateId(today)) return {};
  const int weekday = DayOfWeek(today.year, today.month, today.day);  // 0 = Sunday
  const DateIdInfo monday = AddDaysToDate(today, -((weekday + 6) % 7) + weeks * 7);
  return {monday, AddDaysToDate(monday, 6)};
}

// The month |months| away from today's.
DateIdRange MonthOf(const DateIdInfo& today, int months) {
  if (!IsValidDateId(today)) return {};
  const int index = today.year * 12 + (today.month - 1) + months;
  const int year = index / 12;
  const int month = index % 12 + 1;
  return {{year, month, 1}, {year, month, DaysInMonth(year, month)}};
}

}  // namespace

DateIdRange GetThisWeekRange(const DateIdInfo& today) { return WeekOf(today, 0); }
DateIdRange GetLastWeekRange(const DateIdInfo& today) { return WeekOf(today, -1); }
DateIdRange GetNextWeekRange(const DateIdInfo& today) { return WeekOf(today, 1); }
DateIdRange GetThisMonthRange(const DateIdInfo& today) { return MonthOf(today, 0); }
DateIdRange GetLastMonthRange(const DateIdInfo& today) { return MonthOf(today, -1); }
DateIdRange GetNextMonthRange(const DateIdInfo& today) { return MonthOf(today, 1); }

bool SetThisWeekRange(DateIdRange* range, const DateIdInfo& today) {
  if (!IsValidDateId(today)) return false;
  *range = GetThisWeekRange(today);
  return true;
}

DateRangeSelection MakeThisMonthSelection(const DateIdInfo& today) {
  const DateIdRange month = GetThisMonthRange(today);
  DateRangeSelection selection;
  selection.begin = month.start;
  selection.end = month.end;
  selection.is_named = true;
  selection.label = u"本月";
  return selection;
}

}  // namespace zettrapad
