// Rows of the older version's remind_items and timeaxis_items tables (the
// to-do row is src/module/db/legacy_todo_item_record.h), without their text
// column. Plain values; a new record holds the defaults a missing column leaves.
#pragma once

#include <cstdint>
#include <string>

namespace zettrapad {

struct LegacyRemindItemRecord {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string local_container_id;
  std::u16string remote_container_id;
  std::u16string local_item_id;
  std::u16string remote_item_id;
  std::u16string body;
  std::u16string top = u"off";
  int64_t sort = 0;
  std::u16string remind_pattern = u"once";
  std::u16string remind_year;
  std::u16string remind_month;
  std::u16string remind_day;
  std::u16string remind_hour;
  std::u16string remind_minute;
  std::u16string remind_days_of_month;
  std::u16string remind_days_of_week;
  std::u16string remind_hour_from;
  std::u16string remind_hour_to;
  std::u16string remind_minute_from;
  std::u16string remind_minute_to;
  std::u16string remind_interval;
  std::u16string remind_sms = u"off";
  std::u16string remind_popup = u"off";
  std::u16string remind_user_ids;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t top_at = 0;
  int64_t next_remind_at = 0;
};

struct LegacyTimeAxisItemRecord {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string local_container_id;
  std::u16string remote_container_id;
  std::u16string local_item_id;
  std::u16string remote_item_id;
  std::u16string body;
  std::u16string remind_year;
  std::u16string remind_month;
  std::u16string remind_day;
  std::u16string remind_hour;
  std::u16string remind_minute;
  std::u16string remind_sms;
  std::u16string remind_popup;
  std::u16string remind_user_ids;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;
  int64_t complete_at = 0;
};

}  // namespace zettrapad
