// Next reminder times of whole item records: the test of the three way switches,
// the clock read and the hand-over of the record's reminder columns to the time
// calculations. Written against the column names, so that any record type with
// those members (the personal item records, test records) can use them.
// Stateless; any thread; the caller guards the record.
#pragma once

#include <cstdint>

#include "src/tool/time/local_time.h"
#include "src/tool/time/remind_time.h"
#include "src/tool/time/time_constants.h"

namespace zettrapad {

// The reminder columns of a to-do record, as views into it.
template <typename TodoRecord>
TodoNotifyFields TodoNotifyFieldsOf(const TodoRecord& item) {
  TodoNotifyFields f;
  f.notify_sms = item.notify_sms;
  f.notify_desktop_popup = item.notify_desktop_popup;
  f.notify_mobile_popup = item.notify_mobile_popup;
  f.notify_hour = item.notify_hour;
  f.notify_minute = item.notify_minute;
  f.notify_predefined_aheads = item.notify_predefined_aheads;
  f.constant_pattern = item.constant_pattern;
  f.constant_days_of_week = item.constant_days_of_week;
  f.constant_days_of_month = item.constant_days_of_month;
  f.constant_months_of_year = item.constant_months_of_year;
  f.constant_days_of_year = item.constant_days_of_year;
  f.constant_dates = item.constant_dates;
  f.constant_year_from = item.constant_year_from;
  f.constant_month_from = item.constant_month_from;
  f.constant_day_from = item.constant_day_from;
  f.constant_year_to = item.constant_year_to;
  f.constant_month_to = item.constant_month_to;
  f.constant_day_to = item.constant_day_to;
  f.constant_over_pattern = item.constant_over_pattern;
  f.constant_times = item.constant_times;
  f.constant_at = item.constant_at;
  return f;
}

// |now| is a callable giving the current time in seconds; it is called once,
// and only when one of the record's switches is on.

// The next notification of a to-do record; 0 when no switch is on.
template <typename TodoRecord, typename Now>
int64_t TodoRecordNextRemindAt(const TodoRecord& item, Now now) {
  if (!AnyWayOn(item.notify_sms, item.notify_desktop_popup, item.notify_mobile_popup)) return 0;
  return CalcTodoItemNextNotifyTime(TodoNotifyFieldsOf(item), now());
}

// Two ways to the next reminder: the one a record is stored with, where a
// one-time moment in the minute under way is still due (the user set the
// minute they are in), and the one after a reminder was given, strictly later.
enum class RemindFrom { kStored, kGiven };

// The next reminder of a remind record; 0 when no switch is on.
template <typename RemindRecord, typename Now>
int64_t RemindRecordNextRemindAt(const RemindRecord& item, Now now,
                                 RemindFrom from = RemindFrom::kStored) {
  if (!AnyWayOn(item.remind_sms, item.remind_desktop_popup, item.remind_mobile_popup)) return 0;
  const int64_t at = now();
  if (from == RemindFrom::kStored && item.remind_pattern == kRemindPatternOnce) {
    return MakeDueSeconds(
        static_cast<int32_t>(item.remind_year), static_cast<int32_t>(item.remind_month),
        static_cast<int32_t>(item.remind_day), static_cast<int32_t>(item.remind_hour),
        static_cast<int32_t>(item.remind_minute), at);
  }
  return CalcNextRemindTime(item.remind_pattern, at, item.remind_year, item.remind_month,
                            item.remind_day, item.remind_hour, item.remind_minute,
                            item.remind_days_of_month, item.remind_days_of_week,
                            item.remind_hour_from, item.remind_hour_to, item.remind_minute_from,
                            item.remind_minute_to, item.remind_interval);
}

// The item time of a time-axis record (its date and time, second 0; 0 when that
// is no local time) and its one reminder at that time when a switch is on and
// the time lies after now (or, stored, in the minute under way).
template <typename TimeAxisRecord, typename Now>
void TimeAxisRecordRemindTimes(const TimeAxisRecord& item, Now now, int64_t* next_remind_at,
                               int64_t* complete_at, RemindFrom from = RemindFrom::kStored) {
  const int year = static_cast<int>(item.remind_year);
  const int month = static_cast<int>(item.remind_month);
  const int day = static_cast<int>(item.remind_day);
  const int hour = static_cast<int>(item.remind_hour);
  const int minute = static_cast<int>(item.remind_minute);
  int64_t next = 0;
  if (AnyWayOn(item.remind_sms, item.remind_desktop_popup, item.remind_mobile_popup)) {
    next = from == RemindFrom::kStored ? MakeDueSeconds(year, month, day, hour, minute, now())
                                       : MakeFutureSeconds(year, month, day, hour, minute, now());
  }
  *next_remind_at = next;
  *complete_at = MakeSecondsFromLocalTime(year, month, day, hour, minute, 0);
}

}  // namespace zettrapad
