// The bounds of the local day, week and month around now, for the date filters,
// calendar views and counters. A range is inclusive: its end is its last second.
// Days are calendar days of the machine's zone: a day that daylight saving
// shortens or lengthens ends one second before the next local midnight.
// Stateless; any thread.
#pragma once

#include <cstdint>

#include "src/core/view_records.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {

// Today's local midnight.
int64_t GetTodayStartSeconds();

// Always true.
bool GetTodayRange(int64_t* start, int64_t* end);
bool GetYesterdayRange(int64_t* start, int64_t* end);
// Weeks begin on Monday. False when this week's Monday is not after 1970.
bool GetThisWeekRange(int64_t* start, int64_t* end);
inline bool GetThisWeekSeconds(int64_t* start, int64_t* end) {
  return GetThisWeekRange(start, end);
}
// The week before this one; false when GetThisWeekRange fails.
bool GetLastWeekRange(int64_t* start, int64_t* end);
// The local month that holds |seconds|. Always true.
bool GetMonthRange(int64_t* start, int64_t* end, int64_t seconds);
inline bool GetMonthSeconds(int64_t* start, int64_t* end, int64_t seconds) {
  return GetMonthRange(start, end, seconds);
}
bool GetThisMonthRange(int64_t* start, int64_t* end);
bool GetLastMonthRange(int64_t* start, int64_t* end);
inline bool GetLastMonthSeconds(int64_t* start, int64_t* end) {
  return GetLastMonthRange(start, end);
}

// Today's lunar month and day (a leap month gives its ordinary number).
void GetTodayLunarMonthDay(int* month, int* day);

// The same computations for a given now (seconds since 1970), for callers that
// already hold one and for tests.
int64_t GetDayStartSecondsAt(int64_t now);
bool GetTodayRangeAt(int64_t now, int64_t* start, int64_t* end);
bool GetYesterdayRangeAt(int64_t now, int64_t* start, int64_t* end);
bool GetThisWeekRangeAt(int64_t now, int64_t* start, int64_t* end);
bool GetLastWeekRangeAt(int64_t now, int64_t* start, int64_t* end);
bool GetLastMonthRangeAt(int64_t now, int64_t* start, int64_t* end);

// The same ranges as dates around |today|: Monday to Sunday, the first to the
// last day of a month. The neutral range when |today| is no date.
DateIdRange GetThisWeekRange(const DateIdInfo& today = GetTodayDate());
DateIdRange GetLastWeekRange(const DateIdInfo& today = GetTodayDate());
DateIdRange GetNextWeekRange(const DateIdInfo& today = GetTodayDate());
DateIdRange GetThisMonthRange(const DateIdInfo& today = GetTodayDate());
DateIdRange GetLastMonthRange(const DateIdInfo& today = GetTodayDate());
DateIdRange GetNextMonthRange(const DateIdInfo& today = GetTodayDate());
// This week into |range|; false, |range| untouched, when today is no date.
bool SetThisWeekRange(DateIdRange* range, const DateIdInfo& today = GetTodayDate());
// This month as the range menu's named entry "本月".
DateRangeSelection MakeThisMonthSelection(const DateIdInfo& today = GetTodayDate());

}  // namespace zettrapad
