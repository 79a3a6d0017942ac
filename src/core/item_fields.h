// Runs of members that the items of several kinds carry in every form (table
// rows, payloads, the item data of the reminder check and the lists), declared
// once and inherited. Plain values; numbers start at 0, texts empty.
#pragma once

#include <cstdint>
#include <string>

namespace zettrapad {

// The reminder of a remind item: channels, pattern and its date and time fields.
struct RemindItemRemindData {
  std::u16string remind_sms;
  std::u16string remind_desktop_popup;
  std::u16string remind_mobile_popup;
  std::u16string remind_pattern;
  int64_t remind_year = 0;
  int64_t remind_month = 0;
  int64_t remind_day = 0;
  int64_t remind_hour = 0;
  int64_t remind_minute = 0;
  int64_t remind_days_of_month = 0;  // bit set
  int64_t remind_days_of_week = 0;   // bit set
  int64_t remind_hour_from = 0;
  int64_t remind_hour_to = 0;
  int64_t remind_minute_from = 0;
  int64_t remind_minute_to = 0;
  int64_t remind_interval = 0;

  bool operator==(const RemindItemRemindData&) const = default;
};

// The reminder of a time-axis item: channels and one date and time.
struct TimeAxisItemRemindData {
  std::u16string remind_sms;
  std::u16string remind_desktop_popup;
  std::u16string remind_mobile_popup;
  int64_t remind_year = 0;
  int64_t remind_month = 0;
  int64_t remind_day = 0;
  int64_t remind_hour = 0;
  int64_t remind_minute = 0;

  bool operator==(const TimeAxisItemRemindData&) const = default;
};

// The place of a remind or to-do item in its note's list (pinned time, manual
// order) and its times; next_remind_at counts seconds, the others microseconds.
struct ItemOrderTimesData {
  int64_t top_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;

  bool operator==(const ItemOrderTimesData&) const = default;
};

// The times of a time-axis item; next_remind_at and complete_at count seconds,
// the others microseconds.
struct TimeAxisItemTimesData {
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;
  int64_t complete_at = 0;

  bool operator==(const TimeAxisItemTimesData&) const = default;
};

}  // namespace zettrapad
