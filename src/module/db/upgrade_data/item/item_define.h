// Rows of the older version's remind_items and timeaxis_items tables (the
// to-do row is src/module/db/legacy_todo_item_record.h), without their text
// column, and the payloads of its offline item changes. Plain values; a new
// row record holds the defaults a missing column leaves, a payload's
// FromJson the defaults of its missing keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/db/records/json_fields.h"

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

// ---- To-do item payloads ----

// The reminder and repeat of a to-do item, as numbers or as texts. Payloads
// of the earlier layout named the switches, the date and time and the users
// with "remind_"; reading turns them into these notify fields, with the
// one-time reminder the earlier layout meant.
template <class Number>
struct LegacyTodoReminderOf {
  std::u16string notify_sms;
  std::u16string notify_popup;
  Number notify_year{};
  Number notify_month{};
  Number notify_day{};
  Number notify_hour{};
  Number notify_minute{};
  std::u16string notify_user_ids;
  std::u16string notify_predefined_aheads;
  std::u16string notify_custom_aheads;
  std::u16string constant_pattern;
  Number constant_days_of_week{};
  Number constant_days_of_month{};
  Number constant_months_of_year{};
  std::u16string constant_days_of_year;
  std::u16string constant_dates;
  Number constant_year_from{};
  Number constant_month_from{};
  Number constant_day_from{};
  Number constant_year_to{};
  Number constant_month_to{};
  Number constant_day_to{};
  std::u16string constant_over_pattern;
  Number constant_times{};
  std::u16string constant_at;
  bool operator==(const LegacyTodoReminderOf&) const = default;
};
using LegacyTodoReminder = LegacyTodoReminderOf<int64_t>;
using LegacyTodoReminderTexts = LegacyTodoReminderOf<std::u16string>;

// "todo_item_new", "todo_item_new_ex"; the reminder's numbers may be texts.
struct LegacyTodoItemNewDetails {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string content;
  std::u16string top = u"off";
  int64_t top_at = 0;
  std::u16string done = u"off";
  int64_t done_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;  // missing: the time of reading
  int64_t update_at = 0;  // missing: the time of reading
  LegacyTodoReminder reminder;
  std::u16string doer_id;
  std::u16string doer_username;
  std::u16string doer_nickname;
  std::u16string closed = u"off";
  std::u16string creater_id;
  std::u16string creater_username;
  std::u16string creater_nickname;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTodoItemNewDetails);
};

// "todo_item_modify_all", "todo_item_modify_all_ex".
struct LegacyTodoItemModifyAllDetails {
  std::u16string data_version = u"101";
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string content;
  int64_t sort = 0;
  std::u16string top;
  std::u16string done;
  int64_t top_at = 0;
  int64_t done_at = 0;
  LegacyTodoReminder reminder;
  std::u16string doer_id;
  std::u16string doer_username;
  std::u16string doer_nickname;
  std::u16string closed;
  std::u16string creater_id;
  std::u16string creater_username;
  std::u16string creater_nickname;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTodoItemModifyAllDetails);
};

// "todo_item_modify_content", "todo_item_modify_content_and_constant_and_notify_ex".
struct LegacyTodoItemModifyContentAndConstantAndNotifyDetails {
  std::u16string data_version = u"101";
  std::u16string pre_content;
  LegacyTodoReminderTexts pre_reminder;
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string content;
  LegacyTodoReminderTexts reminder;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTodoItemModifyContentAndConstantAndNotifyDetails);
};

// "todo_item_modify_remind", "todo_item_modify_constant_and_notify_ex".
struct LegacyTodoItemModifyConstantAndNotifyDetails {
  std::u16string data_version = u"101";
  LegacyTodoReminderTexts pre_reminder;
  std::u16string local_container_id;
  std::u16string local_item_id;
  LegacyTodoReminderTexts reminder;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTodoItemModifyConstantAndNotifyDetails);
};

// "todo_item_modify_content_only_ex".
struct LegacyTodoItemModifyContentOnlyDetails {
  std::u16string data_version = u"101";
  std::u16string pre_content;
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string content;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTodoItemModifyContentOnlyDetails);
};

// "todo_item_modify_constant_at_ex"; the date-times as they stand.
struct LegacyTodoItemModifyConstantAtDetails {
  std::u16string data_version = u"101";
  std::u16string pre_constant_at;
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string constant_at;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTodoItemModifyConstantAtDetails);
};

struct LegacyItemSortEntry {
  std::u16string local_item_id;
  int64_t pre_sort = 0;
  int64_t sort = 0;
  ZP_JSON_SHAPE(LegacyItemSortEntry);
};

// "todo_item_modify_sorts", "remind_item_modify_sorts".
struct LegacyItemModifySortsDetails {
  std::u16string data_version = u"101";
  std::u16string local_container_id;
  std::vector<LegacyItemSortEntry> item_sorts;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyItemModifySortsDetails);
};

struct LegacyTodoItemTsortEntry {
  std::u16string local_item_id;
  int64_t pre_sort = 0;
  std::u16string top;  // missing: empty
  int64_t top_at = 0;
  int64_t sort = 0;
  ZP_JSON_SHAPE(LegacyTodoItemTsortEntry);
};

// "todo_item_modify_tsorts_ex".
struct LegacyTodoItemModifyTsortsDetails {
  std::u16string data_version = u"101";
  std::u16string local_container_id;
  std::vector<LegacyTodoItemTsortEntry> item_tsorts;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTodoItemModifyTsortsDetails);
};

// "todo_item_modify_top", "todo_item_modify_top_ex", "remind_item_modify_top".
struct LegacyItemModifyTopDetails {
  std::u16string data_version = u"101";
  std::u16string pre_top = u"off";
  int64_t pre_top_at = 0;
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string top = u"off";
  int64_t top_at = 0;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyItemModifyTopDetails);
};

// "todo_item_modify_done", "todo_item_modify_done_ex". pre_done_at is the
// time of reading when pre_done is "on", else 0, whatever the payload holds.
struct LegacyTodoItemModifyDoneDetails {
  std::u16string data_version = u"101";
  std::u16string pre_done;
  int64_t pre_done_at = 0;
  int64_t pre_create_at = 0;  // missing: the time of reading
  std::u16string pre_doer_id;
  std::u16string pre_doer_username;
  std::u16string pre_doer_nickname;
  std::u16string pre_closed = u"off";
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string done;
  int64_t done_at = 0;
  std::u16string has_create_at = u"off";
  int64_t create_at = 0;
  std::u16string doer_id;
  std::u16string doer_username;
  std::u16string doer_nickname;
  std::u16string closed = u"off";
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTodoItemModifyDoneDetails);
};

// "todo_item_modify_undone_ex".
struct LegacyTodoItemModifyUndoneDetails {
  std::u16string data_version = u"101";
  std::u16string pre_done;
  int64_t pre_done_at = 0;
  int64_t pre_sort = 0;
  std::u16string pre_doer_id;
  std::u16string pre_doer_username;
  std::u16string pre_doer_nickname;
  std::u16string pre_closed;
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string done;
  int64_t done_at = 0;
  int64_t sort = 0;
  std::u16string doer_id;
  std::u16string doer_username;
  std::u16string doer_nickname;
  std::u16string closed;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTodoItemModifyUndoneDetails);
};

// "todo_item_delete", "remind_item_delete", "timeaxis_item_delete".
struct LegacyItemDeleteDetails {
  std::u16string data_version = u"101";
  std::u16string local_container_id;
  std::u16string local_item_id;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyItemDeleteDetails);
};

// "todo_item_batch_delete", "remind_item_batch_delete", "timeaxis_item_batch_delete".
struct LegacyItemBatchDeleteDetails {
  std::u16string data_version = u"101";
  std::u16string local_container_id;
  std::vector<std::u16string> local_item_ids;
  int64_t delete_at = 0;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyItemBatchDeleteDetails);
};

// ---- Remind and time-axis item payloads ----

// The reminder of a remind item.
struct LegacyRemindReminder {
  std::u16string remind_sms;
  std::u16string remind_popup;
  std::u16string remind_pattern;
  int64_t remind_year = 0;
  int64_t remind_month = 0;
  int64_t remind_day = 0;
  int64_t remind_hour = 0;
  int64_t remind_minute = 0;
  int64_t remind_days_of_month = 0;
  int64_t remind_days_of_week = 0;
  int64_t remind_hour_from = 0;
  int64_t remind_hour_to = 0;
  int64_t remind_minute_from = 0;
  int64_t remind_minute_to = 0;
  int64_t remind_interval = 0;
  std::u16string remind_user_ids;
  bool operator==(const LegacyRemindReminder&) const = default;
};

// The reminder, and place on the axis, of a time-axis item.
struct LegacyTimeAxisReminder {
  std::u16string remind_sms;
  std::u16string remind_popup;
  int64_t remind_year = 0;
  int64_t remind_month = 0;
  int64_t remind_day = 0;
  int64_t remind_hour = 0;
  int64_t remind_minute = 0;
  std::u16string remind_user_ids;
  bool operator==(const LegacyTimeAxisReminder&) const = default;
};

// "remind_item_new"; the reminder's numbers may be texts, top_at and sort not.
struct LegacyRemindItemNewDetails {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string content;
  std::u16string top = u"off";
  int64_t top_at = 0;
  int64_t sort = 0;
  LegacyRemindReminder reminder;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyRemindItemNewDetails);
};

// "remind_item_modify_all"; every number strictly a number.
struct LegacyRemindItemModifyAllDetails {
  std::u16string data_version = u"101";
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string content;
  std::u16string top = u"off";
  int64_t top_at = 0;
  int64_t sort = 0;
  LegacyRemindReminder reminder;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyRemindItemModifyAllDetails);
};

// "remind_item_modify_content"; numbers may be texts.
struct LegacyRemindItemModifyContentDetails {
  std::u16string data_version = u"101";
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string pre_content;
  LegacyRemindReminder pre_reminder;
  std::u16string content;
  LegacyRemindReminder reminder;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyRemindItemModifyContentDetails);
};

// "timeaxis_item_new"; numbers may be texts in every time-axis payload.
struct LegacyTimeAxisItemNewDetails {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string content;
  LegacyTimeAxisReminder reminder;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTimeAxisItemNewDetails);
};

// "timeaxis_item_modify_all".
struct LegacyTimeAxisItemModifyAllDetails {
  std::u16string data_version = u"101";
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string content;
  LegacyTimeAxisReminder reminder;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTimeAxisItemModifyAllDetails);
};

// "timeaxis_item_modify_content".
struct LegacyTimeAxisItemModifyContentDetails {
  std::u16string data_version = u"101";
  std::u16string pre_content;
  LegacyTimeAxisReminder pre_reminder;
  std::u16string local_container_id;
  std::u16string local_item_id;
  std::u16string content;
  LegacyTimeAxisReminder reminder;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTimeAxisItemModifyContentDetails);
};

// "timeaxis_item_modify_remind".
struct LegacyTimeAxisItemModifyRemindDetails {
  std::u16string data_version = u"101";
  LegacyTimeAxisReminder pre_reminder;
  std::u16string local_container_id;
  std::u16string local_item_id;
  LegacyTimeAxisReminder reminder;
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyTimeAxisItemModifyRemindDetails);
};

}  // namespace zettrapad
