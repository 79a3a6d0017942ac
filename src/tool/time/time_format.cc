#include "src/tool/time/time_format.h"

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"
#include "src/tool/time/time_constants.h"

namespace zettrapad {

namespace {

LocalDateTime Split(int64_t seconds) {
  LocalDateTime local;
  SplitSecondsToLocal(seconds, &local);
  return local;
}

std::u16string DateInYear(int year, int month, int day, int current_year) {
  if (year == current_year) return nbase::FormatWideString(u"%02d-%02d", month, day);
  return nbase::FormatWideString(u"%04d-%02d-%02d", year, month, day);
}

}  // namespace

std::u16string FormatSecondsAsDateTime(int64_t seconds) {
  const LocalDateTime t = Split(seconds);
  return nbase::FormatWideString(u"%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                                 t.minute, t.second);
}

std::u16string FormatCompactDateTime(int64_t seconds) {
  const LocalDateTime t = Split(seconds);
  return nbase::FormatWideString(u"%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour,
                                 t.minute, t.second);
}

std::u16string FormatDateWithSeparator(int64_t seconds, std::u16string_view separator) {
  const LocalDateTime t = Split(seconds);
  return nbase::FormatWideString(u"%d%s%d%s%d", t.year, separator, t.month, separator, t.day);
}

std::u16string FormatDateWithWeekday(int64_t seconds, std::u16string_view separator) {
  const LocalDateTime t = Split(seconds);
  return nbase::FormatWideString(u"%d%s%d%s%d %s", t.year, separator, t.month, separator, t.day,
                                 GetWeekdayShortName(t.year, t.month, t.day));
}

void FormatSecondsShort(int64_t seconds, std::u16string* date, std::u16string* time) {
  const LocalDateTime t = Split(seconds);
  *date = DateInYear(t.year, t.month, t.day, Split(GetCurrentSeconds()).year);
  *time = nbase::FormatWideString(u"%02d:%02d", t.hour, t.minute);
}

std::u16string FormatNowShort() {
  const LocalDateTime t = Split(GetCurrentSeconds());
  return nbase::FormatWideString(u"%d/%d-%02d:%02d", t.month, t.day, t.hour, t.minute);
}

RelativeDate FormatRelativeDate(int year, int month, int day, bool solar) {
  return FormatRelativeDateAt(year, month, day, solar, GetCurrentSeconds());
}

RelativeDate FormatRelativeDateAt(int year, int month, int day, bool solar, int64_t now) {
  static constexpr const char16_t* kNearNames[5] = {u"前天", u"昨天", u"今天", u"明天", u"后天"};
  const LocalDateTime today = Split(now);
  RelativeDate result;
  // Days are compared on the calendar; a date that is no local time counts as
  // far in the past, as its time value would be 0.
  const bool valid = LocalMidnight(year, month, day) != 0;
  const int64_t offset =
      valid ? DaysFromCivil(year, month, day) - DaysFromCivil(today.year, today.month, today.day)
            : INT64_MIN;
  if (offset >= -2 && offset <= 2) {
    result.label = kNearNames[offset + 2];
    result.past = offset < 0;
    result.near = offset >= 0;
    return result;
  }
  result.past = offset < 0;
  if (solar) {
    result.label = DateInYear(year, month, day, today.year);
    return result;
  }
  std::u16string month_name;
  std::u16string day_name;
  GetLunarNamesOfSolarDate(year, month, day, &month_name, &day_name);
  if (year == today.year) {
    result.label = nbase::FormatWideString(u"%s %s", month_name, day_name);
  } else {
    result.label = nbase::FormatWideString(u"%04d年 %s%s", year, month_name, day_name);
  }
  return result;
}

TodoDateParts FormatTodoDateParts(std::u16string_view constant_pattern,
                                  std::u16string_view constant_at) {
  return FormatTodoDatePartsAt(constant_pattern, constant_at, GetCurrentSeconds());
}

TodoDateParts FormatTodoDatePartsAt(std::u16string_view constant_pattern,
                                    std::u16string_view constant_at, int64_t now) {
  TodoDateParts parts;
  int y, mo, d, h, mi, s;
  if (constant_at.empty() || !ParseDateTimeText(constant_at, &y, &mo, &d, &h, &mi, &s)) {
    return parts;
  }
  const bool solar = !constant_pattern.empty() && constant_pattern != kTodoPatternEveryLunarYear;
  parts.date = FormatRelativeDateAt(y, mo, d, solar, now);
  if (nbase::SplitNonEmpty(constant_at, u" ").size() == 2) {
    parts.has_time = true;
    parts.time = nbase::FormatWideString(u"%02d:%02d", h, mi);
  }
  parts.ok = true;
  return parts;
}

void DescribeConstantAt(std::u16string_view constant_pattern, std::u16string_view constant_at,
                        bool* has_date, std::u16string* date_text, bool* is_past, bool* is_near,
                        bool* has_time, std::u16string* time_text) {
  const TodoDateParts parts = FormatTodoDateParts(constant_pattern, constant_at);
  *has_date = parts.ok;
  *date_text = parts.date.label;
  *is_past = parts.date.past;
  *is_near = parts.date.near;
  *has_time = parts.has_time;
  *time_text = parts.time;
}

bool FormatTodoItemDueText(const TodoNotifyFields& fields, std::u16string* text) {
  int y, mo, d;
  if (!CalcTodoItemOccurrenceDate(fields, &y, &mo, &d)) {
    *text = std::u16string(fields.constant_at);
    return false;
  }
  *text = nbase::FormatWideString(u"%04d-%02d-%02d", y, mo, d);
  if (HasTodoNotifyWay(fields)) {
    *text += nbase::FormatWideString(u" %02d:%02d:00", fields.notify_hour, fields.notify_minute);
  }
  return true;
}

}  // namespace zettrapad
