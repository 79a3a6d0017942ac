// The notes an older version kept in its backups table, as JSON: a header
// and the content of a normal note, or the header and the items of a list
// note in one of four layouts. Every key is optional and falls back to the
// old layout's default; text that is no JSON object reads as no keys. Plain
// values; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

struct LegacyBackupNoteHeader {
  LegacyBackupNoteHeader();
  std::u16string data_version;
  std::u16string owner_id;
  std::u16string mode;
  std::u16string display;
  std::u16string visibility;
  std::u16string theme;
  std::u16string local_container_id;
  std::u16string name;
  std::u16string top;
  int64_t top_at = 0;
  std::u16string content;  // normal notes only
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  std::u16string custom_theme;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;
  ZP_JSON_SHAPE(LegacyBackupNoteHeader);
};

// The keys the to-do layouts share before their reminder keys.
struct LegacyBackupTodoItemBase {
  std::u16string data_version = u"101";
  std::u16string local_item_id;
  std::u16string content;
  std::u16string top = u"off";
  int64_t top_at = 0;
  std::u16string done = u"off";
  int64_t done_at = 0;
  int64_t sort = 0;
  std::u16string remind_year = u"2024";
  std::u16string remind_month = u"01";
  std::u16string remind_day = u"01";
  std::u16string remind_hour = u"00";
  std::u16string remind_minute = u"00";
  std::u16string remind_sms = u"off";
  std::u16string remind_popup = u"off";
  std::u16string remind_user_ids;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  std::u16string doer_id;
  std::u16string doer_username;
  std::u16string doer_nickname;
  std::u16string closed = u"off";
  std::u16string creater_id;
  std::u16string creater_username;
  std::u16string creater_nickname;
  bool operator==(const LegacyBackupTodoItemBase&) const = default;
};

// "backup_todo_note".
struct LegacyBackupTodoItem : LegacyBackupTodoItemBase {
  ZP_JSON_SHAPE(LegacyBackupTodoItem);
};

// "backup_todo_note_ex": the reminder in notify_ and constant_ keys.
struct LegacyBackupTodoItemEx : LegacyBackupTodoItemBase {
  std::u16string notify_sms = u"off";
  std::u16string notify_popup = u"off";
  std::u16string notify_year = u"2000";
  std::u16string notify_month = u"1";
  std::u16string notify_day = u"1";
  std::u16string notify_hour = u"0";
  std::u16string notify_minute = u"0";
  std::u16string notify_user_ids;
  std::u16string notify_predefined_aheads;
  std::u16string notify_custom_aheads;
  std::u16string constant_pattern;
  std::u16string constant_days_of_week = u"0";
  std::u16string constant_days_of_month = u"0";
  std::u16string constant_months_of_year = u"0";
  std::u16string constant_days_of_year;
  std::u16string constant_dates;
  std::u16string constant_year_from = u"0";
  std::u16string constant_month_from = u"0";
  std::u16string constant_day_from = u"0";
  std::u16string constant_year_to = u"0";
  std::u16string constant_month_to = u"0";
  std::u16string constant_day_to = u"0";
  std::u16string constant_over_pattern;
  std::u16string constant_times = u"0";
  std::u16string constant_at;
  ZP_JSON_SHAPE(LegacyBackupTodoItemEx);
};

// "backup_remind_note".
struct LegacyBackupRemindItem {
  std::u16string data_version = u"101";
  std::u16string local_item_id;
  std::u16string content;
  std::u16string top = u"off";
  int64_t top_at = 0;
  int64_t sort = 0;
  std::u16string remind_pattern = u"once";
  std::u16string remind_year = u"2024";
  std::u16string remind_month = u"01";
  std::u16string remind_day = u"01";
  std::u16string remind_hour = u"00";
  std::u16string remind_minute = u"00";
  std::u16string remind_days_of_month = u"0";
  std::u16string remind_days_of_week = u"0";
  std::u16string remind_hour_from = u"00";
  std::u16string remind_hour_to = u"23";
  std::u16string remind_minute_from = u"00";
  std::u16string remind_minute_to = u"59";
  std::u16string remind_interval = u"1";
  std::u16string remind_sms = u"off";
  std::u16string remind_popup = u"off";
  std::u16string remind_user_ids;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  ZP_JSON_SHAPE(LegacyBackupRemindItem);
};

// "backup_timeaxis_note".
struct LegacyBackupTimeAxisItem {
  std::u16string data_version = u"101";
  std::u16string local_item_id;
  std::u16string content;
  std::u16string remind_year = u"2024";
  std::u16string remind_month = u"01";
  std::u16string remind_day = u"01";
  std::u16string remind_hour = u"00";
  std::u16string remind_minute = u"00";
  std::u16string remind_sms = u"off";
  std::u16string remind_popup = u"off";
  std::u16string remind_user_ids;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  ZP_JSON_SHAPE(LegacyBackupTimeAxisItem);
};

// "backup_normal_note": the header with its content.
struct LegacyBackupNormalNote {
  LegacyBackupNoteHeader header;
  void FromJson(const std::u16string& text);
};

// The "items" of an old list note. An element that is null, true or false
// is an item of defaults; numbers, texts and arrays are left out.
template <class Item>
std::vector<Item> ReadLegacyNoteItems(const JsonValue& note);

// A list note: the header and its items.
template <class Item>
struct LegacyBackupListNote {
  LegacyBackupNoteHeader header;
  std::vector<Item> items;
  // |theme| is the default theme of the note's kind.
  void FromJson(const std::u16string& text, const std::u16string& theme);
};
using LegacyBackupTodoNote = LegacyBackupListNote<LegacyBackupTodoItem>;
using LegacyBackupTodoNoteEx = LegacyBackupListNote<LegacyBackupTodoItemEx>;
using LegacyBackupRemindNote = LegacyBackupListNote<LegacyBackupRemindItem>;
using LegacyBackupTimeAxisNote = LegacyBackupListNote<LegacyBackupTimeAxisItem>;

extern template struct LegacyBackupListNote<LegacyBackupTodoItem>;
extern template struct LegacyBackupListNote<LegacyBackupTodoItemEx>;
extern template struct LegacyBackupListNote<LegacyBackupRemindItem>;
extern template struct LegacyBackupListNote<LegacyBackupTimeAxisItem>;

}  // namespace zettrapad
