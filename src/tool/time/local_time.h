// Conversions between time values, local calendar fields and date-time texts.
//
// A time value is signed 64-bit seconds since 1970-01-01 00:00:00 UTC; 0 means
// "no time". Splitting 0 does not give 1970: it gives the null time, 1601-01-01
// 00:00:00 UTC in local time, as every format of a missing time shows it.
// Local fields follow the machine's time zone (TZ and the system zone files).
// Stateless; any thread. Failures are values: 0, false or all-zero fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zettrapad {

// Local calendar fields of one moment.
struct LocalDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 0;  // 0 = Sunday
};

// The years the local-time conversion accepts.
inline constexpr int kFirstLocalYear = 1601;
inline constexpr int kLastLocalYear = 30827;

// Seconds between 1601-01-01 and 1970-01-01, both UTC.
inline constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;

// The system clock in microseconds since 1970 UTC.
int64_t GetCurrentTimeMicros();
// The system clock in whole seconds since 1970 UTC.
int64_t GetCurrentSeconds();

// The time value of a local date and time; 0 when the fields do not form a
// valid time (month 13, February 30, hour 24, second 60, a year before 1601).
int64_t MakeSecondsFromLocalTime(int year, int month, int day, int hour, int minute, int second);
// Local midnight of a date, 0 when the date is not valid.
int64_t LocalMidnight(int year, int month, int day);

// Splits a time value into local fields (0 is the null time). False, with all
// fields 0, when the value lies outside the convertible range.
bool SplitSecondsToLocal(int64_t seconds, LocalDateTime* out);
// The same without the null-time rule: 0 is 1970-01-01 00:00:00 UTC.
bool SplitUnixSecondsToLocal(int64_t seconds, LocalDateTime* out);
bool SplitSecondsToDateTime(int64_t seconds, int* year, int* month, int* day, int* hour,
                            int* minute, int* second);
bool SplitSecondsToDateTimeWeekday(int64_t seconds, int* year, int* month, int* day, int* hour,
                                   int* minute, int* second, int* weekday);
bool SplitSecondsToDate(int64_t seconds, int* year, int* month, int* day);
inline bool GetLocalDateOfTime(int64_t seconds, int* year, int* month, int* day) {
  return SplitSecondsToDate(seconds, year, month, day);
}

// The local date one day after the given one. An invalid date converts to 0, so
// it gives the local date of the time value 86,400.
void NextDate(int year, int month, int day, int* next_year, int* next_month, int* next_day);

// Reads "%d-%d-%d %d:%d:%d" as C's scanf does; fields that are not present stay
// 0. False only for a text that is empty or holds nothing but spaces.
bool ParseDateTimeText(std::u16string_view text, int* year, int* month, int* day, int* hour,
                       int* minute, int* second);
// Year, month and day of the same reading; false only for the empty text.
bool ParseDateFromDateTimeText(std::u16string_view text, int* year, int* month, int* day);
// MakeSecondsFromLocalTime of ParseDateTimeText's six fields; 0 when it fails.
int64_t ParseDateTimeTextToSeconds(std::u16string_view text);
inline int64_t DateTimeTextToSeconds(std::u16string_view text) {
  return ParseDateTimeTextToSeconds(text);
}
// Year, month and day of ParseDateTimeText; false when it fails.
bool ParseDateOfDateTimeText(std::u16string_view text, int* year, int* month, int* day);
// Local midnight of ParseDateFromDateTimeText's date; false (output unchanged)
// for the empty text.
bool ParseDateTextToSeconds(std::u16string_view text, int64_t* seconds);
// The local date and time (a missing time part is 00:00:00) of the text in
// seconds; false (output unchanged) for the empty text.
bool ParseDateToSeconds(std::u16string_view text, int64_t* seconds);
// "%04d-%02d-%02d" of ParseDateTimeText's date; false (output unchanged) when
// that fails.
bool NormalizeDateText(std::u16string_view text, std::u16string* out);
inline bool FormatDateOfDateTimeText(std::u16string_view text, std::u16string* out) {
  return NormalizeDateText(text, out);
}

}  // namespace zettrapad
