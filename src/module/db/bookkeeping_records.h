// Rows of the bookkeeping tables of DataDB: settings, login data, window
// state, the operation log, the recycle bin and backups.
//
// Plain values, fields in the column order of their table (the row readers
// read "SELECT *" by position): texts empty and numbers 0 until set unless a
// field says otherwise; copied member by member; no locking. The row readers
// take a statement that has just stepped to a row and run under the lock of
// whoever stepped it; they cannot fail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ndb {
class SQLiteStatement;
}

namespace zettrapad {

// One row of holidays, as the service's calendar gave it.
struct HolidayRecord {
  std::u16string solar_date;  // the key
  std::u16string holiday_name;
  std::u16string term_name;
  std::u16string day_type;

  bool operator==(const HolidayRecord&) const = default;
};

// One slot of custom_theme_fixed_colors.
struct CustomThemeFixedColorRecord {
  int64_t idx = 0;  // the slot, the key
  std::u16string enable;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;

  bool operator==(const CustomThemeFixedColorRecord&) const = default;
};

// One row of tab_sorts.
struct TabSortRecord {
  std::u16string data_version;
  std::u16string sort_type;
  std::u16string sort_ids;
};
void ReadTabSortRow(const ndb::SQLiteStatement& row, TabSortRecord& record);

// The one row of normal_note_setting: the colours offered for selected text.
struct NormalNoteSettingRecord {
  int64_t idx = 0;
  std::u16string selected_text_default_color;
  std::u16string selected_text_default_bgcolor;

  bool operator==(const NormalNoteSettingRecord&) const = default;
};

// One row of login_histories. In memory `session_id` is the plain session id;
// in the table it is kept enciphered like the password and deciphered by
// ReadLoginHistoryRow (an unreadable stored value reads as empty).
struct LoginHistoryRecord {
  std::u16string data_version = u"101";
  std::u16string username;
  // Empty, or the password as EncryptLoginPassword made it; never plain text.
  std::u16string password;
  std::u16string remember_password = u"off";
  std::u16string user_id;  // the key
  int64_t login_at = 0;
  int64_t create_at = 0;
  std::u16string login_way;
  std::u16string session_id;  // empty when cleared

  bool operator==(const LoginHistoryRecord&) const = default;
};
void ReadLoginHistoryRow(const ndb::SQLiteStatement& row, LoginHistoryRecord& record);

// One row of user_keys: the account as the last login reported it.
struct UserKeyRecord {
  std::u16string user_id;  // the key
  std::u16string username;
  std::u16string password;  // the service's salted digest, never the password
  std::u16string salt;
  int64_t login_at = 0;
  std::u16string nickname;
  std::u16string avatar;
  std::u16string sms_phonenumber;

  bool operator==(const UserKeyRecord&) const = default;
};
void ReadUserKeyRow(const ndb::SQLiteStatement& row, UserKeyRecord& record);

// The one row of main_form_params: the wide main window's left panel.
struct MainFormParamsRecord {
  int64_t id = 0;
  std::u16string left_modules_show;
  std::u16string module_function_expand;
  std::u16string module_collection_expand;

  bool operator==(const MainFormParamsRecord&) const = default;
};

// The one row of calendar_filter.
struct CalendarFilterRecord {
  int64_t id = 0;  // never written: the row is always id 1
  std::u16string is_all;
  std::u16string is_user;
  std::u16string team_id;
  std::u16string calendar_view_type;
  std::u16string include_other_user_item;
  std::u16string include_privacy_item;

  bool operator==(const CalendarFilterRecord&) const = default;
};
void ReadCalendarFilterRow(const ndb::SQLiteStatement& row, CalendarFilterRecord& record);

// A combined window's place, its size at 100 % display scale.
struct CombinedWindowRect {
  int64_t pos_left = 0;
  int64_t pos_top = 0;
  int64_t pos_width = 0;
  int64_t pos_height = 0;

  bool operator==(const CombinedWindowRect&) const = default;
};

// The collection selected in a combined window; is_ fields are "on"/"off".
struct CombinedCollectionSelection {
  std::u16string is_selectd_team_collection;
  std::u16string selected_team_id;
  std::u16string is_selectd_team_node;
  std::u16string is_selectd_team_default_folder;
  std::u16string selected_team_remote_folder_id;
  std::u16string is_selectd_user_node;
  std::u16string is_selectd_privacy_node;
  std::u16string is_selectd_user_default_folder;
  std::u16string selected_user_local_folder_id;
  // The kind of notes shown ("all" or a kind); only the window of all kinds
  // keeps it, the per-kind windows ignore it.
  std::u16string selected_show_note_type;

  bool operator==(const CombinedCollectionSelection&) const = default;
};

// The note or virtual list selected in a combined window, as text.
struct CombinedNoteSelection {
  std::u16string is_none;
  std::u16string is_virtual_note;
  std::u16string virtual_note_note_type;
  std::u16string virtual_note_virtual_note_type;
  std::u16string virtual_note_is_team_note;
  std::u16string virtual_note_team_id;
  std::u16string note_is_team_note;
  std::u16string note_note_type;
  std::u16string note_user_local_note_id;
  std::u16string note_team_id;
  std::u16string note_team_remote_note_id;

  bool operator==(const CombinedNoteSelection&) const = default;
};

// The one row of super_combined_v1: the combined window of every kind.
struct SuperCombinedRecord {
  int64_t id = 0;
  std::u16string enable;
  CombinedWindowRect rect;
  std::u16string edge_hide;
  std::u16string fixed;
  CombinedCollectionSelection collection;
  CombinedNoteSelection note;

  bool operator==(const SuperCombinedRecord&) const = default;
};
void ReadSuperCombinedRow(const ndb::SQLiteStatement& row, SuperCombinedRecord& record);

// One row of type_combined_v1: the combined window of one kind.
struct TypeCombinedRecord {
  std::u16string note_type;  // the key
  CombinedWindowRect rect;
  std::u16string edge_hide;
  std::u16string fixed;
  int64_t next_note_num = 0;               // read only: carried over from older files
  CombinedCollectionSelection collection;  // without selected_show_note_type
  CombinedNoteSelection note;
  int64_t next_theme_idx = 0;

  bool operator==(const TypeCombinedRecord&) const = default;
};
void ReadTypeCombinedRow(const ndb::SQLiteStatement& row, TypeCombinedRecord& record);

// A change of the combined window of every kind; only `value` is stored.
template <typename V>
struct SuperCombinedChange {
  int64_t update_at = 0;  // microseconds
  V previous{};
  V value{};
};

// A change of the combined window of the kind `note_type`; only `value` is
// stored.
template <typename V>
struct TypeCombinedChange {
  std::u16string note_type;
  int64_t update_at = 0;  // microseconds
  V previous{};
  V value{};
};

// One row of operations_v1: a personal change waiting for, or done with, its
// upload. `id` is given by the table (0 until stored) and orders the uploads.
struct OperationRecord {
  int64_t id = 0;
  std::u16string data_version = u"101";
  std::u16string related_object_opr_infos;  // JSON list of the touched objects
  std::u16string operation;
  std::u16string operation_details;  // the change payload's JSON
  std::u16string operation_state;    // "wait_sync", "succeeded" or "failed"
  std::u16string operation_id;       // a UUID per change
  std::u16string operater;           // the account that made the change
  int64_t operation_at = 0;          // seconds
  std::u16string why_failed;

  bool operator==(const OperationRecord&) const = default;
};
void ReadOperationRow(const ndb::SQLiteStatement& row, OperationRecord& record);

// A row's first send leaves "sent:<the newest row id then>" in why_failed,
// and ":<form>" after it when the upload chose one of two requests: the
// service answers a repeated Operation-Id with what it stored for the first
// request, so a retry goes to the same endpoint.
inline constexpr std::u16string_view kSentMark = u"sent:";
inline bool WasSent(const OperationRecord& row) { return row.why_failed.starts_with(kSentMark); }
inline std::u16string_view SentFormOf(const OperationRecord& row) {
  if (!WasSent(row)) return {};
  const size_t colon = row.why_failed.find(u':', kSentMark.size());
  return colon == std::u16string::npos ? std::u16string_view()
                                       : std::u16string_view(row.why_failed).substr(colon + 1);
}

// One row of recycles_v1: a deleted note or block of items.
struct RecycleV1Record {
  std::u16string operation;       // "recycle_user_normal_note" ...
  std::u16string object_details;  // the snapshot JSON
  std::u16string state;           // "wait_recover" or "recovered"
  std::u16string recycle_id;      // the key
  std::u16string operater;
  int64_t removed_at = 0;    // seconds
  int64_t recovered_at = 0;  // seconds; 0 until restored

  bool operator==(const RecycleV1Record&) const = default;
};
void ReadRecycleRecordRow(const ndb::SQLiteStatement& row, RecycleV1Record& record);

// What the bin's list shows of a record: the note's title ("未命名" when
// empty), or the texts of a block's items run together until they pass 200
// characters; empty for an unknown key. Kept beside the record, so the list
// reads no snapshot.
std::u16string RecycleRowText(const RecycleV1Record& record);

// A waiting entry as the bin's list reads it, without its snapshot.
struct RecycleListRow {
  std::u16string recycle_id;
  std::u16string operation;
  std::u16string text;  // RecycleRowText of the record
  int64_t removed_at = 0;

  bool operator==(const RecycleListRow&) const = default;
};

// One row of backups_v1: a snapshot of a whole note. operation, team_id and
// belong_note_id together name the note.
struct BackupV1Record {
  std::u16string operation;  // "backup_user_normal_note" ...
  std::u16string team_id;    // empty for a personal note
  std::u16string belong_note_id;
  std::u16string object_details;  // the snapshot JSON
  std::u16string backup_id;       // the key
  std::u16string operater;
  int64_t backup_at = 0;  // seconds

  bool operator==(const BackupV1Record&) const = default;
};
void ReadBackupRecordRow(const ndb::SQLiteStatement& row, BackupV1Record& record);

}  // namespace zettrapad
