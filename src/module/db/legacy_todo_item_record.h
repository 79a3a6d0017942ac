// LegacyTodoItemRecord: one row of the older layout's todo_items table
// without its text column, as the open's notify patch and the legacy upgrade
// read it. A plain value; a new record holds the defaults of an old item.
#pragma once

#include <cstdint>
#include <string>

#include "kit/db/sqlite_statement.h"

namespace zettrapad {

struct LegacyTodoItemRecord {
  LegacyTodoItemRecord();
  void SetDefaults();

  // Columns 1 to 17.
  std::u16string data_version;
  std::u16string owner_id;
  std::u16string local_container_id;
  std::u16string remote_container_id;
  std::u16string local_item_id;
  std::u16string remote_item_id;
  std::u16string body;
  std::u16string top;
  std::u16string done;
  std::u16string remind_year;
  std::u16string remind_month;
  std::u16string remind_day;
  std::u16string remind_hour;
  std::u16string remind_minute;
  std::u16string remind_sms;
  std::u16string remind_popup;
  std::u16string remind_user_ids;
  // Columns 18 to 24.
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t top_at = 0;
  int64_t done_at = 0;
  int64_t sort = 0;
  int64_t next_remind_at = 0;
  // Columns 26 to 57 (25, text, is not kept).
  std::u16string notify_sms;
  std::u16string notify_popup;
  std::u16string notify_year;
  std::u16string notify_month;
  std::u16string notify_day;
  std::u16string notify_hour;
  std::u16string notify_minute;
  std::u16string notify_user_ids;
  std::u16string notify_predefined_aheads;
  std::u16string notify_custom_aheads;
  std::u16string constant_pattern;
  std::u16string constant_days_of_week;
  std::u16string constant_days_of_month;
  std::u16string constant_months_of_year;
  std::u16string constant_days_of_year;
  std::u16string constant_dates;
  std::u16string constant_year_from;
  std::u16string constant_month_from;
  std::u16string constant_day_from;
  std::u16string constant_year_to;
  std::u16string constant_month_to;
  std::u16string constant_day_to;
  std::u16string constant_over_pattern;
  std::u16string constant_times;
  std::u16string constant_at;
  std::u16string doer_id;
  std::u16string doer_username;
  std::u16string doer_nickname;
  std::u16string closed;
  std::u16string creater_id;
  std::u16string creater_username;
  std::u16string creater_nickname;
};

// Fills |record| from a "SELECT * FROM todo_items" row, by column position.
void ReadLegacyTodoItemRow(const ndb::SQLiteStatement& stmt, LegacyTodoItemRecord* record);

}  // namespace zettrapad
