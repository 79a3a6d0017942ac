// Texts of time values and dates as the windows show them: date-time texts,
// short dates and clocks, relative day names ("今天", "明天") with lunar names
// for far dates, and the date labels of to-do items. Local time of the
// machine's zone; a time value of 0 prints as the null time (1601-01-01 UTC).
// Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/tool/time/remind_time.h"

namespace zettrapad {

// "%04d-%02d-%02d %02d:%02d:%02d".
std::u16string FormatSecondsAsDateTime(int64_t seconds);
// "%04d%02d%02d%02d%02d%02d".
std::u16string FormatCompactDateTime(int64_t seconds);
// "%d%s%d%s%d": year, separator, month, separator, day.
std::u16string FormatDateWithSeparator(int64_t seconds, std::u16string_view separator);
inline std::u16string FormatSecondsAsDateWithSeparator(int64_t seconds,
                                                       std::u16string_view separator) {
  return FormatDateWithSeparator(seconds, separator);
}
// The same, a space and the short weekday name ("周一").
std::u16string FormatDateWithWeekday(int64_t seconds, std::u16string_view separator);
inline std::u16string FormatSecondsAsDateAndWeekday(int64_t seconds,
                                                    std::u16string_view separator) {
  return FormatDateWithWeekday(seconds, separator);
}
// The date as "%02d-%02d" in the current year, else "%04d-%02d-%02d"; the time
// as "%02d:%02d".
void FormatSecondsShort(int64_t seconds, std::u16string* date, std::u16string* time);
inline void FormatSecondsAsDateAndTime(int64_t seconds, std::u16string* date,
                                       std::u16string* time) {
  FormatSecondsShort(seconds, date, time);
}
inline void FormatDateAndClock(int64_t seconds, std::u16string* date, std::u16string* time) {
  FormatSecondsShort(seconds, date, time);
}
// Now as "%d/%d-%02d:%02d" (month, day, hour, minute).
std::u16string FormatNowShort();
inline std::u16string FormatNowAsNoteTitle() { return FormatNowShort(); }

// A date's label relative to today: "前天", "昨天", "今天", "明天", "后天";
// other dates as "%02d-%02d" in the current year, else "%04d-%02d-%02d", or
// with |solar| false by their lunar names ("%s %s" in the current year, else
// "%04d年 %s%s"). |past| when the date is before today; |near| for today,
// tomorrow and the day after.
struct RelativeDate {
  std::u16string label;
  bool past = false;
  bool near = false;
};
RelativeDate FormatRelativeDate(int year, int month, int day, bool solar);
RelativeDate FormatRelativeDateAt(int year, int month, int day, bool solar, int64_t now);

// The parts of a to-do item's constant_at as its row shows them. Lunar names
// are used when the pattern is empty or "every_lunar_year".
struct TodoDateParts {
  bool ok = false;
  RelativeDate date;
  bool has_time = false;
  std::u16string time;  // "%02d:%02d"
};
TodoDateParts FormatTodoDateParts(std::u16string_view constant_pattern,
                                  std::u16string_view constant_at);
TodoDateParts FormatTodoDatePartsAt(std::u16string_view constant_pattern,
                                    std::u16string_view constant_at, int64_t now);
// Signature used by the windows: all outputs false or empty when the text does
// not read.
void DescribeConstantAt(std::u16string_view constant_pattern, std::u16string_view constant_at,
                        bool* has_date, std::u16string* date_text, bool* is_past, bool* is_near,
                        bool* has_time, std::u16string* time_text);

// The occurrence date of a to-do item as "%04d-%02d-%02d", followed by a space
// and "%02d:%02d:00" of the notify time when a way switch is on: true. Without
// an occurrence date: false, and |text| becomes constant_at itself.
bool FormatTodoItemDueText(const TodoNotifyFields& fields, std::u16string* text);
inline bool CalcNextTodoConstantAt(const TodoNotifyFields& fields, std::u16string* text) {
  return FormatTodoItemDueText(fields, text);
}

}  // namespace zettrapad
