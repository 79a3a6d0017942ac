// Next reminder times. Every item that reminds stores next_remind_at: the next
// due moment in seconds since 1970 UTC, or 0 for none; the reminder checker
// treats any non-zero value not later than now as due. These functions compute
// it from an item's reminder settings and now, in the machine's local calendar.
//
// A result is always strictly later than now, or 0 (but for MakeDueSeconds,
// which keeps the minute under way). Patterns that cannot occur
// (an unknown key, an empty or impossible selection, a time of day that does not
// exist) give 0, and every search ends within a bounded span. Stateless; any
// thread.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zettrapad {

// The local date at hour:minute:00 when the date is valid (February 29 only in
// leap years) and that moment is strictly later than |now|; otherwise 0.
// Note the order: |now| comes last.
int64_t MakeFutureSeconds(int year, int month, int day, int hour, int minute, int64_t now);

// The moment a one-time reminder set for that local date and time is due at:
// as MakeFutureSeconds, except that a moment in the minute under way at |now|
// is kept (and so is due at once): it is the minute the user is in.
int64_t MakeDueSeconds(int year, int month, int day, int hour, int minute, int64_t now);

// The next reminder of a remind item. The arguments are its columns in column
// order (remind_pattern, then remind_year ... remind_interval after now); only
// the low 32 bits of the numbers take part. Masks: days of month bit 0 = day 1
// ... bit 30 = day 31; days of week bit 0 = Monday ... bit 6 = Sunday. An
// unknown pattern gives 0 and a log line.
int64_t CalcNextRemindTime(std::u16string_view remind_pattern, int64_t now, int64_t year,
                           int64_t month, int64_t day, int64_t hour, int64_t minute,
                           int64_t days_of_month, int64_t days_of_week, int64_t hour_from,
                           int64_t hour_to, int64_t minute_from, int64_t minute_to,
                           int64_t interval_minutes);

// The "loop" pattern: every |interval_minutes| within the daily window
// hour_from:minute_from to hour_to:minute_to on the selected weekdays. A window
// whose start equals its end is the whole day; one whose start is after its end
// runs past midnight. A bound that is no time of day (hour 24, minute 60) gives 0.
int64_t NextLoopRemindTime(int interval_minutes, int64_t days_of_week, int64_t now, int hour_from,
                           int minute_from, int hour_to, int minute_to);

// Lead times of an ahead text ("right", "10m", "1h", "2d" separated by spaces)
// in seconds, largest first. Unknown tokens are dropped; a number that does not
// read is 0.
std::vector<int64_t> ParseNotifyAheads(std::u16string_view aheads);

// The reminder settings of a to-do item, by column name. The texts are views of
// the caller's strings and must outlive the call.
struct TodoNotifyFields {
  std::u16string_view notify_sms;
  std::u16string_view notify_desktop_popup;
  std::u16string_view notify_mobile_popup;
  int64_t notify_hour = 0;
  int64_t notify_minute = 0;
  std::u16string_view notify_predefined_aheads;
  std::u16string_view constant_pattern;
  int64_t constant_days_of_week = 0;
  int64_t constant_days_of_month = 0;
  int64_t constant_months_of_year = 0;
  std::u16string_view constant_days_of_year;
  std::u16string_view constant_dates;
  int64_t constant_year_from = 0;
  int64_t constant_month_from = 0;
  int64_t constant_day_from = 0;
  int64_t constant_year_to = 0;
  int64_t constant_month_to = 0;
  int64_t constant_day_to = 0;
  std::u16string_view constant_over_pattern;
  int64_t constant_times = 0;
  std::u16string_view constant_at;
};

// True when at least one of an item's three way switches is exactly "on".
bool AnyWayOn(std::u16string_view sms, std::u16string_view desktop, std::u16string_view mobile);
bool HasTodoNotifyWay(const TodoNotifyFields& fields);

// The next notification of a to-do item: 0 when no way is on, the notify time
// is not a time of day, no lead time reads, constant_at is empty, or the
// pattern gives nothing later than |now|.
int64_t CalcTodoItemNextNotifyTime(const TodoNotifyFields& fields, int64_t now);

// The date of the occurrence the item currently stands for (the way switches,
// hour and minute take no part); false when there is none.
bool CalcTodoItemOccurrenceDate(const TodoNotifyFields& fields, int* year, int* month, int* day);
// The same with a given now (the yearly patterns start from today when the item
// has no constant_at).
bool CalcTodoItemOccurrenceDateAt(const TodoNotifyFields& fields, int64_t now, int* year,
                                  int* month, int* day);

}  // namespace zettrapad
