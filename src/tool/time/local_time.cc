/*
 * Turns clock readings, local calendar fields and loosely scanned text into one another. Fields
 * become seconds through MakeSecondsFromLocalTime, which validates them before calling mktime, and
 * seconds become fields through SplitUnixSecondsToLocal, which wraps localtime_r. The text readers
 * share ScanDateTime, which reports no error: malformed text shows up as zero fields, and these
 * fail the date check if they are converted later.
 */
#include "src/tool/time/local_time.h"

#include <time.h>

#include <climits>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/tool/time/calendar.h"

namespace zettrapad {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// One "%d" of scanf: blanks, an optional sign, at least one digit.
bool ScanInt(std::u16string_view text, size_t* pos, int* value) {
  size_t i = *pos;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  const size_t digits_start = i;
  int64_t v = 0;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    // Accumulation stops once v exceeds INT_MAX, so a long run of digits cannot overflow 64 bits,
    // yet the remaining digits are still consumed. Eleven nines stop at 9999999999 and are clamped
    // to INT_MAX below.
    if (v <= INT_MAX) v = v * 10 + (text[i] - u'0');
    ++i;
  }
  // A lone sign fails here too, with *pos left where it was.
  if (i == digits_start) return false;
  if (negative) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  *value = static_cast<int>(v);
  *pos = i;
  return true;
}

// Reads "%d-%d-%d %d:%d:%d" into |fields|, stopping at the first mismatch.
void ScanDateTime(std::u16string_view text, int fields[6]) {
  static constexpr char16_t kSeparators[5] = {u'-', u'-', u' ', u':', u':'};
  for (int i = 0; i < 6; ++i) fields[i] = 0;
  size_t pos = 0;
  for (int i = 0; i < 6; ++i) {
    if (!ScanInt(text, &pos, &fields[i])) return;
    if (i == 5) return;
    // A blank in a scanf format matches zero or more blanks, so it cannot end the scan. "2024-1-2"
    // passes this point, fails in ScanInt for the hour, and keeps 0 in the time fields.
    if (kSeparators[i] == u' ') {
      while (pos < text.size() && IsBlank(text[pos])) ++pos;
    } else if (pos < text.size() && text[pos] == kSeparators[i]) {
      // Just one separator is taken: in "2024--3-1" the second hyphen becomes a sign and the month
      // reads -3.
      ++pos;
    } else {
      return;
    }
  }
}

// Only the space character counts here, so a lone tab passes and then scans to six zeros.
bool HasNonSpacePart(std::u16string_view text) {
  return text.find_first_not_of(u' ') != std::u16string_view::npos;
}

}  // namespace

int64_t GetCurrentTimeMicros() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

int64_t GetCurrentSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec);
}

int64_t MakeSecondsFromLocalTime(int year, int month, int day, int hour, int minute, int second) {
  // mktime normalizes fields that are out of range instead of rejecting them, and would turn
  // February 30 into a day in March, so everything is checked first.
  if (year < kFirstLocalYear || year > kLastLocalYear || !IsValidDate(year, month, day)) return 0;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return 0;
  tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // A negative value lets the C library decide whether daylight saving applies at that local time.
  fields.tm_isdst = -1;
  const time_t t = mktime(&fields);
  if (t == static_cast<time_t>(-1)) {
    // -1 is also a real second (1969-12-31 23:59:59 UTC); tell it from a failure.
    tm check{};
    // At UTC+8 the fields 1970-01-01 07:59:59 really are second -1; they match the split below,
    // and -1 is returned as a result.
    const time_t minus_one = -1;
    if (localtime_r(&minus_one, &check) == nullptr || check.tm_year != year - 1900 ||
        check.tm_mon != month - 1 || check.tm_mday != day || check.tm_hour != hour ||
        check.tm_min != minute || check.tm_sec != second) {
      return 0;
    }
  }
  return static_cast<int64_t>(t);
}

int64_t LocalMidnight(int year, int month, int day) {
  return MakeSecondsFromLocalTime(year, month, day, 0, 0, 0);
}

bool SplitSecondsToLocal(int64_t seconds, LocalDateTime* out) {
  // The null time goes on as -11644473600, the lowest value that SplitUnixSecondsToLocal accepts.
  return SplitUnixSecondsToLocal(seconds == 0 ? -kSecondsFrom1601To1970 : seconds, out);
}

bool SplitUnixSecondsToLocal(int64_t seconds, LocalDateTime* out) {
  *out = LocalDateTime();
  // The lower bound is a UTC moment while the upper one is a local year, so in a zone west of UTC
  // the earliest values split into the last day of 1600.
  if (seconds < -kSecondsFrom1601To1970) return false;
  const time_t t = static_cast<time_t>(seconds);
  tm fields{};
  if (localtime_r(&t, &fields) == nullptr) return false;
  if (fields.tm_year + 1900 > kLastLocalYear) return false;
  out->year = fields.tm_year + 1900;
  out->month = fields.tm_mon + 1;
  out->day = fields.tm_mday;
  out->hour = fields.tm_hour;
  out->minute = fields.tm_min;
  // tm_sec can be 60 on a leap second; it becomes 59 because MakeSecondsFromLocalTime rejects 60.
  out->second = fields.tm_sec > 59 ? 59 : fields.tm_sec;
  out->weekday = fields.tm_wday;
  return true;
}

bool SplitSecondsToDateTime(int64_t seconds, int* year, int* month, int* day, int* hour,
                            int* minute, int* second) {
  int weekday = 0;
  return SplitSecondsToDateTimeWeekday(seconds, year, month, day, hour, minute, second, &weekday);
}

bool SplitSecondsToDateTimeWeekday(int64_t seconds, int* year, int* month, int* day, int* hour,
                                   int* minute, int* second, int* weekday) {
  LocalDateTime local;
  // A failed split leaves local all zero, and those zeros are copied out as well, so the outputs
  // are set whatever the result.
  const bool ok = SplitSecondsToLocal(seconds, &local);
  *year = local.year;
  *month = local.month;
  *day = local.day;
  *hour = local.hour;
  *minute = local.minute;
  *second = local.second;
  *weekday = local.weekday;
  return ok;
}

bool SplitSecondsToDate(int64_t seconds, int* year, int* month, int* day) {
  LocalDateTime local;
  const bool ok = SplitSecondsToLocal(seconds, &local);
  *year = local.year;
  *month = local.month;
  *day = local.day;
  return ok;
}

void NextDate(int year, int month, int day, int* next_year, int* next_month, int* next_day) {
  // A midnight of 0 serves as the test for an invalid date. In a UTC zone the valid date
  // 1970-01-01 comes here too, and 86400 still gives its true successor, 1970-01-02.
  if (LocalMidnight(year, month, day) == 0) {
    SplitSecondsToDate(86400, next_year, next_month, next_day);
    return;
  }
  // Counts calendar days instead of adding 86400 seconds, because a local day with a clock change
  // can last 23 or 25 hours.
  CivilFromDays(DaysFromCivil(year, month, day) + 1, next_year, next_month, next_day);
}

bool ParseDateTimeText(std::u16string_view text, int* year, int* month, int* day, int* hour,
                       int* minute, int* second) {
  if (!HasNonSpacePart(text)) return false;
  int fields[6];
  ScanDateTime(text, fields);
  *year = fields[0];
  *month = fields[1];
  *day = fields[2];
  *hour = fields[3];
  *minute = fields[4];
  *second = fields[5];
  return true;
}

bool ParseDateFromDateTimeText(std::u16string_view text, int* year, int* month, int* day) {
  if (text.empty()) return false;
  int fields[6];
  ScanDateTime(text, fields);
  *year = fields[0];
  *month = fields[1];
  *day = fields[2];
  return true;
}

int64_t ParseDateTimeTextToSeconds(std::u16string_view text) {
  int y, mo, d, h, mi, s;
  if (!ParseDateTimeText(text, &y, &mo, &d, &h, &mi, &s)) return 0;
  return MakeSecondsFromLocalTime(y, mo, d, h, mi, s);
}

bool ParseDateOfDateTimeText(std::u16string_view text, int* year, int* month, int* day) {
  int h, mi, s;
  return ParseDateTimeText(text, year, month, day, &h, &mi, &s);
}

// True says only that there was some text: an unreadable or impossible date still returns true,
// with *seconds set to 0 by LocalMidnight.
bool ParseDateTextToSeconds(std::u16string_view text, int64_t* seconds) {
  int y, mo, d;
  if (!ParseDateFromDateTimeText(text, &y, &mo, &d)) return false;
  *seconds = LocalMidnight(y, mo, d);
  return true;
}

bool ParseDateToSeconds(std::u16string_view text, int64_t* seconds) {
  if (text.empty()) return false;
  int fields[6];
  ScanDateTime(text, fields);
  *seconds =
      MakeSecondsFromLocalTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
  return true;
}

// Pads the fields as they were read without checking that they form a date: "2024-3-5 9:00" gives
// "2024-03-05".
bool NormalizeDateText(std::u16string_view text, std::u16string* out) {
  int y, mo, d;
  if (!ParseDateOfDateTimeText(text, &y, &mo, &d)) return false;
  *out = nbase::FormatWideString(u"%04d-%02d-%02d", y, mo, d);
  return true;
}

}  // namespace zettrapad
