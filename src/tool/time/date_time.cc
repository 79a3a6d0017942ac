/*
 * Builds local date-time values by carrying loose fields into range, turning them into an instant
 * and splitting that instant back into fields. The public constructor and the month and day steps
 * take this route, so a step may hand over a day past the month's end and leave the carrying to
 * SetFromLocalFields. Now and FromSeconds start from an instant and only split it. The steps
 * return new values and leave the object they are called on unchanged.
 */
#include "src/tool/time/date_time.h"

#include <time.h>

#include <algorithm>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

// Carries a negative or too large |low| into |high| with the given base.
void Carry(int64_t* low, int64_t* high, int64_t base) {
  if (*low < 0) {
    // Borrows just enough units to bring the low field to 0 or more. With base 60, -1 borrows 1
    // and leaves 59, -60 borrows 1 and leaves 0, and -61 borrows 2 and leaves 59.
    const int64_t k = 1 - (*low + 1) / base;
    *high -= k;
    *low += base * k;
  }
  if (*low >= base) {
    *high += *low / base;
    *low %= base;
  }
}

// Guards the casts to int in SetFromLocalFields, whose sums are kept in 64 bits so that carrying
// cannot overflow an int.
bool FitsInt(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  SetFromLocalFields(year, month, day, hour, minute, second);
}

DateTime DateTime::Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  DateTime value;
  value.SetFromSeconds(ts.tv_sec);
  // Has to follow SetFromSeconds, which resets the milliseconds to 0.
  value.millisecond_ = static_cast<int32_t>(ts.tv_nsec / 1000000);
  return value;
}

DateTime DateTime::FromSeconds(int64_t seconds) {
  DateTime value;
  LocalDateTime local;
  // Here 0 means the null time, whereas SetFromSeconds takes 0 as the 1970 epoch; the two splits
  // are not interchangeable.
  SplitSecondsToLocal(seconds, &local);
  value.year_ = local.year;
  value.month_ = local.month;
  value.day_of_week_ = local.weekday;
  value.day_ = local.day;
  value.hour_ = local.hour;
  value.minute_ = local.minute;
  value.second_ = local.second;
  return value;
}

DateTime DateTime::FromText(std::u16string_view text) {
  std::u16string_view runs[6];
  int count = 0;
  size_t pos = 0;
  while (count < 6 && pos < text.size()) {
    // Any other character separates runs, a minus sign included, so the numbers are never
    // negative.
    if (text[pos] < u'0' || text[pos] > u'9') {
      ++pos;
      continue;
    }
    const size_t start = pos;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') ++pos;
    runs[count++] = text.substr(start, pos - start);
  }
  // Four or five runs count as three: "2024-3-5 14:30" has five, so its time is ignored and the
  // result is 00:00:00.
  const int used = count >= 6 ? 6 : (count >= 3 ? 3 : 0);
  int numbers[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < used; ++i) {
    if (!nbase::StringToInt(runs[i], &numbers[i])) return Now();
  }
  return DateTime(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
}

void DateTime::SetFromLocalFields(int64_t year, int64_t month, int64_t day, int64_t hour,
                                  int64_t minute, int64_t second) {
  *this = DateTime();
  // Months are counted from 0 while carrying. Month 0 gives December of the year before and month
  // -1 November; month 13 gives January of the next year.
  int64_t m0 = month - 1;
  if (m0 < 0) {
    year += month / 12 - 1;
    m0 = month % 12 + 11;
  }
  if (m0 >= 12) {
    year += m0 / 12;
    m0 %= 12;
  }
  month = m0 + 1;
  // Smallest unit first, since each carry can push the next field out of range: 23:59:60 becomes
  // 23:60:00, then 24:00:00, then 00:00:00 with the day raised by 1.
  Carry(&second, &minute, 60);
  Carry(&minute, &hour, 60);
  Carry(&hour, &day, 24);
  // The month is already 1-12 here. A year that does not fit returns with the eight zero fields
  // set by the reset above.
  if (!FitsInt(year)) return;
  // Days past either end of the month move into the neighbouring months, so
  // that 00:00:-1 on the 1st is the last second of the month before.
  if (day < 1 || day > zettrapad::DaysInMonth(static_cast<int>(year), static_cast<int>(month))) {
    int y, mo, d;
    // Counts from the 1st of the month, so February 30, 2024 is February 1 plus 29 days, March 1.
    CivilFromDays(DaysFromCivil(year, static_cast<int>(month), 1) + day - 1, &y, &mo, &d);
    year = y;
    month = mo;
    day = d;
  }
  if (!FitsInt(day)) return;
  const int64_t seconds = MakeSecondsFromLocalTime(
      static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
      static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second));
  // 0 is also the epoch itself, which is a valid local time in some zones.
  const bool valid = seconds != 0 || (IsValidDate(year, month, day) && year >= kFirstLocalYear &&
                                      year <= kLastLocalYear);
  // The negative offset names the null time on the 1970 scale, where a plain 0 would select the
  // epoch.
  SetFromSeconds(valid ? seconds : -kSecondsFrom1601To1970);
}

void DateTime::SetFromSeconds(int64_t seconds) {
  LocalDateTime local;
  SplitUnixSecondsToLocal(seconds, &local);
  year_ = local.year;
  month_ = local.month;
  day_of_week_ = local.weekday;
  day_ = local.day;
  hour_ = local.hour;
  minute_ = local.minute;
  second_ = local.second;
  millisecond_ = 0;
}

int DateTime::DaysInMonth() const { return zettrapad::DaysInMonth(year_, month_); }

int64_t DateTime::ToSeconds() const {
  // Milliseconds do not take part, so two values within the same second give the same result.
  return MakeSecondsFromLocalTime(year_, month_, day_, hour_, minute_, second_);
}

DateTime DateTime::FirstDayOfMonth() const { return DateTime(year_, month_, 1, 0, 0, 0); }

DateTime DateTime::LastDayOfMonth() const {
  return DateTime(year_, month_, DaysInMonth(), 0, 0, 0);
}

DateTime DateTime::DaysBefore(unsigned count) const {
  int y, m, d;
  CivilFromDays(DaysFromCivil(year_, month_, day_) - static_cast<int64_t>(count), &y, &m, &d);
  return DateTime(y, m, d, 0, 0, 0);
}

DateTime DateTime::NextMonth() const {
  const int y = month_ >= 12 ? year_ + 1 : year_;
  const int m = month_ >= 12 ? 1 : month_ + 1;
  // Without the clamp the constructor would carry January 31 into March. The original day is not
  // remembered: from January 31, 2024 two calls give February 29, then March 29.
  return DateTime(y, m, std::min(day_, zettrapad::DaysInMonth(y, m)), 0, 0, 0);
}

DateTime DateTime::PreviousMonth() const {
  const int y = month_ <= 1 ? year_ - 1 : year_;
  const int m = month_ <= 1 ? 12 : month_ - 1;
  return DateTime(y, m, std::min(day_, zettrapad::DaysInMonth(y, m)), 0, 0, 0);
}

DateTime DateTime::Add(int years, int months, int days) const {
  // Whole years are split off first, so the month sum is at most 23 and one wrap is enough.
  // November 2023 plus 14 months gives month 13 of 2024, then January 2025.
  int y = year_ + years + months / 12;
  int m = month_ + months % 12;
  if (m > 12) {
    ++y;
    m -= 12;
  }
  int d = day_;
  // With no days to add, a day past the month's end goes to the constructor as it is: January 31,
  // 2023 plus one month becomes February 31 and is carried to March 3.
  if (days > 0 && m >= 1 && m <= 12) {
    // The first step may start beyond the month's end (January 31 plus one
    // month); it then moves to day 1 of the following month. Every further
    // step is an ordinary calendar day.
    if (++d > zettrapad::DaysInMonth(y, m)) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
    // One day less, because the step above already used the first.
    CivilFromDays(DaysFromCivil(y, m, d) + days - 1, &y, &m, &d);
  }
  return DateTime(y, m, d, hour_, minute_, second_);
}

bool DateTime::IsBefore(const DateTime& other) const {
  if (year_ != other.year_) return year_ < other.year_;
  if (month_ != other.month_) return month_ < other.month_;
  return day_ < other.day_;
}

int64_t DateTime::DaysSince(const DateTime& other) const {
  // Measures elapsed time, not dates: from 18:00 to 06:00 the next morning is 12 hours and gives
  // 0.
  return (ToSeconds() - other.ToSeconds()) / 86400;
}

std::u16string DateTime::ToDateText() const {
  return nbase::FormatWideString(u"%d-%02d-%02d", year_, month_, day_);
}

}  // namespace zettrapad
