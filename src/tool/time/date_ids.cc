/*
 * Converts between seconds and whole dates, and compares, counts, lists and formats those dates.
 * Seconds pass through the local-time helpers, while steps between valid dates go through the day
 * numbers of the calendar helpers. IsValidDateId decides which path a date takes in AddDaysToDate
 * and IsDateEarlier. The range functions build on IsDateEarlier, so a change to its ordering
 * reaches them too.
 */
#include "src/tool/time/date_ids.h"

#include "kit/base/format.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/time_ranges.h"

namespace zettrapad {

namespace {

// The patterns use %lld, so each number is widened to 64 bits to match; passing a plain int would
// break the variadic call.
std::u16string Format(const char16_t* pattern, auto... numbers) {
  return nbase::FormatWideString(pattern, static_cast<int64_t>(numbers)...);
}

}  // namespace

bool UnixTimeToDate(DateIdInfo* out, int64_t seconds) {
  int year = 0, month = 0, day = 0;
  // The result is not tested: the fields are copied to the output whatever the conversion reports,
  // unlike in FormatSecondsAsDate.
  SplitSecondsToDate(seconds, &year, &month, &day);
  *out = DateIdInfo{year, month, day};
  return true;
}

DateIdInfo SecondsToDate(int64_t seconds) {
  DateIdInfo date = kNoDateChosen;
  UnixTimeToDate(&date, seconds);
  return date;
}

int64_t DateStartSeconds(const DateIdInfo& date) {
  return MakeSecondsFromLocalTime(date.year, date.month, date.day, 0, 0, 0);
}

int64_t DateEndSeconds(const DateIdInfo& date) {
  return MakeSecondsFromLocalTime(date.year, date.month, date.day, 23, 59, 59);
}

int64_t DateTimeToMicros(const DateTimeIdInfo& time) {
  const int64_t start = DateStartSeconds({time.year, time.month, time.day});
  // The time of day is added to midnight as plain seconds, so 01:02:03 adds 3723 before the
  // scaling to microseconds.
  return (start + time.hour * int64_t{3600} + time.minute * int64_t{60} + time.second) * 1000000;
}

int64_t DateAtCurrentTimeMicros(const DateIdInfo& date, int64_t now) {
  LocalDateTime clock;
  // Only hour, minute and second of the split are used; the date part of the given moment is
  // discarded.
  SplitSecondsToLocal(now, &clock);
  return DateTimeToMicros(
      {date.year, date.month, date.day, clock.hour, clock.minute, clock.second});
}

int64_t DateAtCurrentTimeMicros(const DateIdInfo& date) {
  return DateAtCurrentTimeMicros(date, GetCurrentSeconds());
}

bool ParseDateText(std::u16string_view text, DateIdInfo* out) {
  int year = 0, month = 0, day = 0;
  if (!ParseDateFromDateTimeText(text, &year, &month, &day)) return false;
  const DateIdInfo date{year, month, day};
  // The parsed numbers are checked before the output is written, so a text such as "2023-02-29"
  // leaves the caller's value untouched.
  if (!IsValidDateId(date)) return false;
  *out = date;
  return true;
}

DateIdInfo AddDaysToDate(const DateIdInfo& date, int64_t days) {
  // A date that fails the test is moved through its start in seconds, by 86400 per day; the
  // day-number path below needs a month of 1-12.
  if (!IsValidDateId(date)) return SecondsToDate(DateStartSeconds(date) + days * 86400);
  DateIdInfo moved = kNoDateChosen;
  int year = 0, month = 0, day = 0;
  // Day numbers take care of month ends and leap days: 2024-02-28 plus 2 is day number plus 2,
  // which is 2024-03-01.
  CivilFromDays(DaysFromCivil(date.year, date.month, date.day) + days, &year, &month, &day);
  moved = DateIdInfo{year, month, day};
  return moved;
}

DateIdInfo GetTodayDate() {
  const DateIdInfo today = SecondsToDate(GetTodayStartSeconds());
  // This check is what separates the function from GetClockDate, which returns the converted date
  // without a fallback.
  return IsValidDateId(today) ? today : kNoDateChosen;
}

DateIdInfo GetClockDate() { return SecondsToDate(GetCurrentSeconds()); }

bool IsSameDate(const DateIdInfo& a, const DateIdInfo& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool IsToday(const DateIdInfo& date, const DateIdInfo& today) {
  // Compares starts rather than fields, so dates that have the same start count as one day even
  // when their fields differ.
  return DateStartSeconds(date) == DateStartSeconds(today);
}

bool IsTomorrow(const DateIdInfo& date, const DateIdInfo& today) {
  return DateStartSeconds(date) == DateStartSeconds(AddDaysToDate(today, 1));
}

bool IsDayAfterTomorrow(const DateIdInfo& date, const DateIdInfo& today) {
  return IsSameDate(date, AddDaysToDate(today, 2));
}

bool IsBeforeToday(const DateIdInfo& date, const DateIdInfo& today) {
  return DateStartSeconds(date) < DateStartSeconds(today);
}

bool IsAfterDayAfterTomorrow(const DateIdInfo& date, const DateIdInfo& today) {
  return IsDateLater(date, AddDaysToDate(today, 2));
}

bool IsValidDateId(const DateIdInfo& date) {
  return date.year >= 0 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= DaysInMonth(date.year, date.month);
}

bool IsValidDateRange(const DateIdRange& range) {
  return IsValidDateId(range.start) && IsValidDateId(range.end) &&
         !IsDateEarlier(range.end, range.start);
}

bool IsDateInRange(const DateIdInfo& date, const DateIdRange& range) {
  return !IsDateEarlier(date, range.start) && !IsDateEarlier(range.end, date);
}

bool IsRangeStart(const DateIdInfo& date, const DateIdRange& range) {
  return IsSameDate(date, range.start);
}

bool IsDateLater(const DateIdInfo& a, const DateIdInfo& b) {
  // The first test is needed because of the >=, which alone would make a date later than itself.
  return !IsSameDate(a, b) && DateStartSeconds(a) >= DateStartSeconds(b);
}

bool IsDateEarlier(const DateIdInfo& a, const DateIdInfo& b) {
  // Real dates compare field by field, which item loops ask often; anything else
  // as the moment the local clock makes of it.
  if (IsValidDateId(a) && IsValidDateId(b)) {
    // The first field that differs decides: 2024-12-31 is earlier than 2025-01-01 by the year
    // alone, whatever month and day say.
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
  }
  return DateStartSeconds(a) < DateStartSeconds(b);
}

int64_t CountDaysInRange(const DateIdRange& range) {
  if (!IsValidDateId(range.start) || !IsValidDateId(range.end)) return 0;
  const int64_t days = DaysFromCivil(range.end.year, range.end.month, range.end.day) -
                       DaysFromCivil(range.start.year, range.start.month, range.start.day);
  // Plus 1 because both ends count: 2024-02-28 to 2024-03-01 differ by 2 and give 3 days. A range
  // of one date gives 1.
  return days < 0 ? 0 : days + 1;
}

bool GetRangeIntersectionDates(std::vector<DateIdInfo>* out, const DateIdRange& a,
                               const DateIdRange& b) {
  // Collected locally and moved out at the end, so a return of false leaves the caller's list as
  // it was. Ranges that do not meet are a success and replace the list with an empty one.
  std::vector<DateIdInfo> dates;
  if (!IsDateEarlier(b.end, a.start) && !IsDateEarlier(a.end, b.start)) {
    // The shared part runs from the later start to the earlier end: the 1st to 10th and the 8th to
    // 20th of a month share the 8th, 9th and 10th.
    const DateIdInfo first = IsDateEarlier(a.start, b.start) ? b.start : a.start;
    const DateIdInfo last = IsDateEarlier(a.end, b.end) ? a.end : b.end;
    // Must come before the loop: with valid bounds the comparison goes field by field and each
    // step is one calendar day, so the walk reaches its end.
    if (!IsValidDateId(first) || !IsValidDateId(last)) return false;
    for (DateIdInfo day = first; !IsDateEarlier(last, day); day = AddDaysToDate(day, 1)) {
      dates.push_back(day);
    }
  }
  *out = std::move(dates);
  return true;
}

std::u16string FormatItemDate(const DateIdInfo& date, bool chinese, const DateIdInfo& today) {
  // Only the year of today matters. 2024-03-05 gives "03-05" when today is in 2024 and
  // "2024-03-05" when it is in 2025.
  if (date.year == today.year) {
    return chinese ? Format(u"%02lld月%02lld日", date.month, date.day)
                   : Format(u"%02lld-%02lld", date.month, date.day);
  }
  return chinese ? Format(u"%04lld年%02lld月%02lld日", date.year, date.month, date.day)
                 : Format(u"%04lld-%02lld-%02lld", date.year, date.month, date.day);
}

std::u16string FormatItemDateTime(const DateTimeIdInfo& time, const DateIdInfo& today) {
  // The date part follows the same year rule, so the text's length varies; seconds are dropped.
  return FormatItemDate({time.year, time.month, time.day}, false, today) + u" " +
         Format(u"%02lld:%02lld", time.hour, time.minute);
}

std::u16string FormatSecondsAsDate(int64_t seconds) {
  int year = 0, month = 0, day = 0;
  if (!SplitSecondsToDate(seconds, &year, &month, &day)) return u"";
  return Format(u"%04lld-%02lld-%02lld", year, month, day);
}

}  // namespace zettrapad
