// Gregorian calendar arithmetic without a time zone: leap years, month lengths,
// valid dates, weekdays, day numbers and the month-day keys of yearly repeats.
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zettrapad {

// Divisible by 4 and not by 100, or divisible by 400.
bool IsGregorianLeapYear(int year);
inline bool IsLeapYear(int year) { return IsGregorianLeapYear(year); }

// Days of |month| in |year| (29 for February of a leap year); -1 for a month
// outside 1-12.
int DaysInMonth(int year, int month);

// Month 1-12, year 0 or later, day 1 to the month's length.
bool IsValidDate(int64_t year, int64_t month, int64_t day);

// 0 = Sunday ... 6 = Saturday; -1 when the month is outside 1-12 or the day
// outside 1-31. The day is not checked against the month's length.
int DayOfWeek(int year, int month, int day);

// "周日" ... "周六" for DayOfWeek, or the empty text when it gives -1.
std::u16string GetWeekdayShortName(int year, int month, int day);
inline std::u16string GetWeekdayName(int year, int month, int day) {
  return GetWeekdayShortName(year, month, day);
}

// Days since 1970-01-01 of a proleptic Gregorian date (any day, month 1-12),
// and back. The date walks of the repeat patterns step with these rather than
// with 86,400-second steps, so that days stay days across daylight saving.
constexpr int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
void CivilFromDays(int64_t days, int* year, int* month, int* day);

// "%02d-%02d" when month is 1-12 and day 1-31, else the empty text.
std::u16string FormatMonthDayKey(int month, int day);
// "%d-%02d-%02d" when month is 1-12 and day 1-31, else the empty text.
std::u16string FormatDateText(int year, int month, int day);
// Two parts split at "-" that both parse as integers give true; otherwise false
// and the outputs are left unchanged.
bool ParseMonthDayKey(std::u16string_view text, int* month, int* day);

}  // namespace zettrapad
