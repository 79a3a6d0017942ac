// Runs of members that every form of a to-do item carries (the rows of both
// item tables, the item payloads and the item data of the windows), declared
// once and inherited. Plain values; numbers start at 0, texts empty.
#pragma once

#include <cstdint>
#include <string>

namespace zettrapad {

// Reminder fields of a to-do item (the columns of the same names).
struct TodoItemScheduleData {
  std::u16string notify_sms;
  std::u16string notify_desktop_popup;
  std::u16string notify_mobile_popup;
  int64_t notify_year = 0;
  int64_t notify_month = 0;
  int64_t notify_day = 0;
  int64_t notify_hour = 0;
  int64_t notify_minute = 0;

  bool operator==(const TodoItemScheduleData&) const = default;
};

// Lead times of the reminder and the repeat pattern; constant_at is the date of
// the item's current occurrence as text.
struct TodoItemRepeatData {
  std::u16string notify_predefined_aheads;
  std::u16string notify_custom_aheads;
  std::u16string constant_pattern;
  int64_t constant_days_of_week = 0;
  int64_t constant_days_of_month = 0;
  int64_t constant_months_of_year = 0;
  std::u16string constant_days_of_year;
  std::u16string constant_dates;
  int64_t constant_year_from = 0;
  int64_t constant_month_from = 0;
  int64_t constant_day_from = 0;
  int64_t constant_year_to = 0;
  int64_t constant_month_to = 0;
  int64_t constant_day_to = 0;
  std::u16string constant_over_pattern;
  int64_t constant_times = 0;
  std::u16string constant_at;

  bool operator==(const TodoItemRepeatData&) const = default;
};

// The reminder and repeat fields together, as the item rows list them.
struct TodoItemNotifyData : TodoItemScheduleData, TodoItemRepeatData {
  bool operator==(const TodoItemNotifyData&) const = default;
};

// The finished state of a to-do item and who finished it.
struct TodoItemDoneData {
  std::u16string done;
  std::u16string closed;
  int64_t done_at = 0;
  std::u16string doer_id;
  std::u16string doer_username;
  std::u16string doer_nickname;

  bool operator==(const TodoItemDoneData&) const = default;
};

// Who made a to-do item.
struct TodoItemCreaterData {
  std::u16string creater_id;
  std::u16string creater_username;
  std::u16string creater_nickname;

  bool operator==(const TodoItemCreaterData&) const = default;
};

}  // namespace zettrapad
