// The reminder fields of old items, kept as decimal texts, as the current
// records hold them: one pop-up switch for both pop-ups, numbers parsed
// strictly. Written against the field names, so that old rows and old
// backup items share them. Stateless.
#pragma once

#include "src/core/item_fields.h"
#include "src/core/todo_item_fields.h"
#include "src/module/db/upgrade_data/legacy_table_reader.h"

namespace zettrapad {

// The done state and the creator of a to-do item.
template <class Old>
void CopyLegacyTodoPeople(const Old& old, TodoItemDoneData& done, TodoItemCreaterData& creater) {
  // These fields are assigned as they stand, with no number parsing, unlike the date parts of the
  // reminders below.
  done.done = old.done;
  done.closed = old.closed;
  done.done_at = old.done_at;
  done.doer_id = old.doer_id;
  done.doer_username = old.doer_username;
  done.doer_nickname = old.doer_nickname;
  creater.creater_id = old.creater_id;
  creater.creater_username = old.creater_username;
  creater.creater_nickname = old.creater_nickname;
}

// A to-do item whose reminder already stands in notify_ and constant_ fields.
template <class Old>
void ParseLegacyTodoNotify(const Old& old, TodoItemNotifyData& out) {
  // Each listed field of out is overwritten, so a default it held before does not survive: a text
  // that does not parse stores 0 in its place.
  out.notify_sms = old.notify_sms;
  // The old switch is written to both pop-ups: notify_popup 1 gives desktop 1 and mobile 1, and 0
  // turns both off.
  out.notify_desktop_popup = out.notify_mobile_popup = old.notify_popup;
  // Leading zeros are digits like others, so "08" gives 8, while "8h" gives 0 rather than 8.
  out.notify_year = ParseLegacyNumber(old.notify_year);
  out.notify_month = ParseLegacyNumber(old.notify_month);
  out.notify_day = ParseLegacyNumber(old.notify_day);
  out.notify_hour = ParseLegacyNumber(old.notify_hour);
  out.notify_minute = ParseLegacyNumber(old.notify_minute);
  out.notify_predefined_aheads = old.notify_predefined_aheads;
  out.notify_custom_aheads = old.notify_custom_aheads;
  // The pattern is passed on unparsed; the reminder numbers around it are read from text.
  out.constant_pattern = old.constant_pattern;
  out.constant_days_of_week = ParseLegacyNumber(old.constant_days_of_week);
  out.constant_days_of_month = ParseLegacyNumber(old.constant_days_of_month);
  out.constant_months_of_year = ParseLegacyNumber(old.constant_months_of_year);
  // The days of the year and the dates are copied whole, unlike the days of the week and of the
  // month. Running them through ParseLegacyNumber would turn any text with a separator into 0.
  out.constant_days_of_year = old.constant_days_of_year;
  out.constant_dates = old.constant_dates;
  out.constant_year_from = ParseLegacyNumber(old.constant_year_from);
  out.constant_month_from = ParseLegacyNumber(old.constant_month_from);
  out.constant_day_from = ParseLegacyNumber(old.constant_day_from);
  out.constant_year_to = ParseLegacyNumber(old.constant_year_to);
  out.constant_month_to = ParseLegacyNumber(old.constant_month_to);
  out.constant_day_to = ParseLegacyNumber(old.constant_day_to);
  out.constant_over_pattern = old.constant_over_pattern;
  out.constant_times = ParseLegacyNumber(old.constant_times);
  out.constant_at = old.constant_at;
}

// The reminder of a remind item, which carries a pattern, hour and minute ranges and an interval
// besides its date and time. A part that does not parse becomes 0 on its own and leaves the others
// as read.
template <class Old>
void ParseLegacyRemindReminder(const Old& old, RemindItemRemindData& out) {
  out.remind_sms = old.remind_sms;
  out.remind_desktop_popup = out.remind_mobile_popup = old.remind_popup;
  // Copied directly, so the old and new records must agree on what its values mean; nothing is
  // mapped here.
  out.remind_pattern = old.remind_pattern;
  out.remind_year = ParseLegacyNumber(old.remind_year);
  out.remind_month = ParseLegacyNumber(old.remind_month);
  out.remind_day = ParseLegacyNumber(old.remind_day);
  out.remind_hour = ParseLegacyNumber(old.remind_hour);
  out.remind_minute = ParseLegacyNumber(old.remind_minute);
  out.remind_days_of_month = ParseLegacyNumber(old.remind_days_of_month);
  out.remind_days_of_week = ParseLegacyNumber(old.remind_days_of_week);
  out.remind_hour_from = ParseLegacyNumber(old.remind_hour_from);
  out.remind_hour_to = ParseLegacyNumber(old.remind_hour_to);
  out.remind_minute_from = ParseLegacyNumber(old.remind_minute_from);
  out.remind_minute_to = ParseLegacyNumber(old.remind_minute_to);
  out.remind_interval = ParseLegacyNumber(old.remind_interval);
}

// A time-axis item has one date and time and no pattern, range or interval, so this handles the
// five date parts and the switches and nothing that repeats.
template <class Old>
void ParseLegacyTimeAxisReminder(const Old& old, TimeAxisItemRemindData& out) {
  out.remind_sms = old.remind_sms;
  out.remind_desktop_popup = out.remind_mobile_popup = old.remind_popup;
  out.remind_year = ParseLegacyNumber(old.remind_year);
  out.remind_month = ParseLegacyNumber(old.remind_month);
  out.remind_day = ParseLegacyNumber(old.remind_day);
  out.remind_hour = ParseLegacyNumber(old.remind_hour);
  out.remind_minute = ParseLegacyNumber(old.remind_minute);
}

}  // namespace zettrapad
