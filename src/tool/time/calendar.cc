/*
 * Answers calendar questions with integer arithmetic alone, without a clock or stored state.
 * DaysInMonth applies the leap rule on which IsValidDate builds, and GetWeekdayShortName uses
 * DayOfWeek's result as its table index. Fields out of range are reported through -1, false or an
 * empty text.
 */
#include "src/tool/time/calendar.h"

#include "kit/base/format.h"
#include "kit/base/string_util.h"

namespace zettrapad {

namespace {

// Slot 0 is filler, so that months 1-12 index directly; February's 29th day comes from
// DaysInMonth.
constexpr int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr const char16_t* kWeekdayShortNames[7] = {u"周日", u"周一", u"周二", u"周三",
                                                   u"周四", u"周五", u"周六"};

}  // namespace

bool IsGregorianLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return -1;
  if (month == 2 && IsGregorianLeapYear(year)) return 29;
  return kMonthDays[month];
}

bool IsValidDate(int64_t year, int64_t month, int64_t day) {
  if (month < 1 || month > 12 || year < 0 || day < 1) return false;
  // Must precede the narrowing cast below, which would otherwise change a larger year.
  if (year > INT32_MAX) return false;
  return day <= DaysInMonth(static_cast<int>(year), static_cast<int>(month));
}

int DayOfWeek(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return -1;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the year's end. 2024-02-29 becomes month 14 of 2023; the sum is 2580, and 2580 % 7 = 4,
  // Thursday.
  if (month < 3) {
    month += 12;
    year -= 1;
  }
  // Unsigned on purpose: the weekday formula is defined on unsigned arithmetic.
  const unsigned y = static_cast<unsigned>(year);
  const unsigned m = static_cast<unsigned>(month);
  const unsigned d = static_cast<unsigned>(day);
  return static_cast<int>((d + 2 * m + 3 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400 + 1) % 7);
}

std::u16string GetWeekdayShortName(int year, int month, int day) {
  const int weekday = DayOfWeek(year, month, day);
  if (weekday < 0) return std::u16string();
  return kWeekdayShortNames[weekday];
}

void CivilFromDays(int64_t days, int* year, int* month, int* day) {
  // Moves day 0 to 0000-03-01, the start of a 400-year era of 146097 days. For 1970-01-01, era is
  // 4, yoe 369, doy 306 and mp 10 (March is 0), giving January 1; the year gains 1 because January
  // closes a March-based year.
  days += 719468;
  // Division truncates toward zero, so negative values are shifted first to round down and keep
  // doe within 0-146096.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe + era * 400 + (m <= 2));
  *month = m;
  *day = d;
}

std::u16string FormatMonthDayKey(int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::u16string();
  return nbase::FormatWideString(u"%02d-%02d", month, day);
}

std::u16string FormatDateText(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::u16string();
  return nbase::FormatWideString(u"%d-%02d-%02d", year, month, day);
}

bool ParseMonthDayKey(std::u16string_view text, int* month, int* day) {
  const size_t dash = text.find(u'-');
  if (dash == std::u16string_view::npos) return false;
  // A second dash fails the parse, so a signed part such as "-5-3" is refused.
  if (text.find(u'-', dash + 1) != std::u16string_view::npos) return false;
  int m = 0;
  int d = 0;
  if (!nbase::StringToInt(text.substr(0, dash), &m)) return false;
  if (!nbase::StringToInt(text.substr(dash + 1), &d)) return false;
  *month = m;
  *day = d;
  return true;
}

}  // namespace zettrapad
