// DateTime: one local calendar date and time as separate fields, for the date
// menus and pickers that step through days and months.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zettrapad {

// A copyable value of eight 32-bit fields in the machine's local time. Every
// construction goes through the local-time conversion, so the weekday always
// matches the date. Out-of-range fields given to the constructor are carried
// into the next larger field (month 13 is January of the next year, 25:00 is
// 01:00 of the next day, February 30 is early March, day 0 the last day of the
// month before). Fields that still form no local time (a year before 1601)
// leave the value at the null time (1601-01-01 00:00:00 UTC in local time),
// like FromSeconds(0). Nothing fails loudly. Any thread.
class DateTime {
 public:
  // All eight fields 0.
  DateTime() = default;
  // The normalised local date and time; milliseconds 0.
  DateTime(int year, int month, int day, int hour, int minute, int second);

  // Now, in local time, milliseconds included.
  static DateTime Now();
  // A time value split into local fields; 0 is the null time.
  static DateTime FromSeconds(int64_t seconds);
  // The first three runs of digits are year, month and day, the next three
  // hour, minute and second (0 when fewer than six runs, and year, month, day 0
  // when fewer than three); Now() when a used run does not fit an int.
  static DateTime FromText(std::u16string_view text);

  int year() const { return year_; }
  int month() const { return month_; }
  int day_of_week() const { return day_of_week_; }  // 0 = Sunday
  int day() const { return day_; }
  int hour() const { return hour_; }
  int minute() const { return minute_; }
  int second() const { return second_; }
  int millisecond() const { return millisecond_; }

  // The value's month length (29 for February of a leap year), -1 outside 1-12.
  int DaysInMonth() const;
  // Seconds since 1970 UTC, 0 when the fields are not a valid local time.
  int64_t ToSeconds() const;

  // New values at 00:00:00 unless said otherwise.
  DateTime FirstDayOfMonth() const;
  DateTime LastDayOfMonth() const;
  DateTime DaysBefore(unsigned count) const;
  // The same day in the next/previous month, clamped to that month's length.
  DateTime NextMonth() const;
  DateTime PreviousMonth() const;
  // |months| and |days| are 0 or more; hour, minute and second are kept. A day
  // beyond the target month's length is carried forward (January 31 plus one
  // month is early March).
  DateTime Add(int years, int months, int days) const;

  // The date (time of day ignored) is earlier than |other|'s.
  bool IsBefore(const DateTime& other) const;
  // Whole days from |other| to this value, truncated toward zero.
  int64_t DaysSince(const DateTime& other) const;
  // "%d-%02d-%02d".
  std::u16string ToDateText() const;

 private:
  // Converts the fields to an instant and back, filling the weekday.
  void SetFromLocalFields(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                          int64_t second);
  void SetFromSeconds(int64_t seconds);

  int32_t year_ = 0;
  int32_t month_ = 0;
  int32_t day_of_week_ = 0;
  int32_t day_ = 0;
  int32_t hour_ = 0;
  int32_t minute_ = 0;
  int32_t second_ = 0;
  int32_t millisecond_ = 0;
};

}  // namespace zettrapad
