/*
 * Builds the SQL text that lays out and upgrades the local database and hands it out as lists;
 * nothing here runs a statement. Tables come first, then the steps that rename or add columns in
 * older files, then value fixes, indexes, note counts with their triggers, and default rows, since
 * later groups name tables and columns that earlier ones make. The functions named as templates
 * return text that still holds placeholders for the caller to fill. Results are function-local
 * statics built on the first call, and many read gAppConstants then, so it must be set by that
 * time.
 */
#include "src/module/db/data_db_schema.h"

#include <cstdint>
#include <string>
#include <utility>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/db/table_kinds.h"

namespace zettrapad {

namespace {

// Does not fit a signed 32-bit integer, whose largest value is 2147483647, hence int64_t here,
// %lld in the formats and BIGINT for the colour columns. AddColumnSteps repeats the number as a
// literal in its defaults, so a change here must be made there too.
constexpr int64_t kDefaultCustomBgColor = 4278190080;  // 0xFF000000
// Serves as both the starting value of the transparence row and the floor that
// TransparenceFixStatements enforces. Because the two share it, a fresh default row is never
// touched by the fix.
constexpr int32_t kMinTransparence = 10;

// The constants are UTF-16 while the statements are UTF-8 std::string, so a constant passes
// through here before it is joined to SQL text by hand.
std::string Utf8(const std::u16string& text) { return nbase::WideToUtf8(text); }
// Reads the constant at each call, but the lists below keep the text they were built with. A
// setting text changed after a list's first use would not reach that list.
std::string On() { return Utf8(gAppConstants->setting_on); }
std::string Off() { return Utf8(gAppConstants->setting_off); }

// The four note kinds, in the order in which their default rows are produced. Both builders that
// loop over them yield one row per kind, so a kind added here gets a row in container_type_misc
// and in combined_container.
std::vector<std::string> NoteTypes() {
  return {Utf8(gAppConstants->note_type_normal), Utf8(gAppConstants->note_type_todo),
          Utf8(gAppConstants->note_type_remind), Utf8(gAppConstants->note_type_timeaxis)};
}

// The selected collection node and the selected note of a combined window,
// shared by the window of all kinds and those of one kind, with the values
// both default rows give them.
constexpr char kCollectionColumns[] =
    "is_selectd_team_collection, selected_team_id, is_selectd_team_node, "
    "is_selectd_team_default_folder, selected_team_remote_folder_id, is_selectd_user_node, "
    "is_selectd_privacy_node, is_selectd_user_default_folder, selected_user_local_folder_id";
// Nine values for the nine columns above, matched by position. The user node is the one flag that
// is on, so a new combined window starts on the user's own notes, with no team and no folder
// chosen. A column added to one list needs a value at the same place in the other, or the default
// rows of both window tables fail.
constexpr char kCollectionDefaults[] = "'off', '', 'off', 'off', '', 'on', 'off', 'off', ''";
// Describes the selected note in two alternative groups, virtual_note_ for a virtual list and
// note_ for a stored note, with is_none set when neither applies. The order here need only agree
// with kNoteDefaults, since the inserts name their columns.
constexpr char kNoteColumns[] =
    "is_none, is_virtual_note, virtual_note_note_type, virtual_note_virtual_note_type, "
    "virtual_note_is_team_note, virtual_note_team_id, note_is_team_note, note_note_type, "
    "note_user_local_note_id, note_team_id, note_team_remote_note_id";
// Eleven values for the eleven columns above. is_none is on and the other flags are off, so the
// default row says that no note is selected, and the ids and types are empty to suit the NOT NULL
// columns.
constexpr char kNoteDefaults[] = "'on', 'off', '', '', 'off', '', 'off', '', '', '', ''";

// Fills an empty top flag from top_at, which holds the moment of pinning: 0 means not pinned,
// anything else pinned. A row with top_at 0 gets the off text and one with top_at 1600000000 the
// on text. Rows whose flag is already filled do not match, so running the statements again changes
// nothing more.
StatementList BuildTopValueFixes() {
  StatementList list;
  for (const char* table :
       {"container_normal", "container_todo", "container_remind", "container_timeaxis"}) {
    // The table name is joined to the format before formatting, so it must hold no percent sign.
    // Only the setting text goes through the placeholder.
    list.push_back(nbase::StringPrintf(
        std::string("UPDATE ") + table + " SET top = '%s' WHERE top = '' AND top_at == 0 ", Off()));
    // The complement of the statement above: between them the two conditions cover every row with
    // an empty flag and no row twice, so their order does not matter.
    list.push_back(nbase::StringPrintf(
        std::string("UPDATE ") + table + " SET top = '%s' WHERE top = '' AND top_at != 0 ", On()));
  }
  return list;
}

// One row per note kind. INSERT OR IGNORE leaves a row alone when its container_type exists, so a
// user's visibility, next number and next theme survive later runs. visibility and combined are
// declared INT yet take setting texts; SQLite's column affinity keeps a text that does not look
// like a number as text.
StatementList BuildContainerTypeMiscRows() {
  StatementList list;
  const std::vector<std::string> types = NoteTypes();
  for (size_t i = 0; i < types.size(); ++i) {
    // The remind kind starts hidden and the other three visible. This sets a new row's first value
    // and has no effect on a row that is already stored.
    const bool visible = types[i] != Utf8(gAppConstants->note_type_remind);
    // The kind is joined into the format itself, so it must hold no percent sign. The placeholders
    // then take visibility, combined, next_num 1 and next_theme_idx 0, in the order of the
    // columns.
    list.push_back(nbase::StringPrintf(
        "INSERT OR IGNORE INTO container_type_misc (container_type, visibility, combined, "
        "next_num, next_theme_idx) VALUES ('" +
            types[i] + "', '%s', '%s', %ld, %ld)",
        visible ? On() : Off(), On(), 1, 0));
  }
  return list;
}

// Leaves five placeholders open in each row: left, top, width, height and the edge_hide text, in
// that order. The caller must fill them before running a statement. The rest is fixed: not pinned
// in place, all folders shown and no note selected.
StatementList BuildCombinedContainerTemplates() {
  StatementList list;
  for (const std::string& type : NoteTypes()) {
    // The kind becomes part of a text that is formatted later, so a percent sign in it would be
    // taken for a placeholder.
    list.push_back(
        "INSERT OR IGNORE INTO combined_container (container_type, pos_left, pos_top, pos_width, "
        "pos_height, edge_hide, fixed, local_folder_id, is_folder_all, selected_local_note_id) "
        "VALUES ('" +
        type + "', %ld, %ld, %ld, %ld, '%s', 'off', '', 'on', '')");
  }
  return list;
}

// Turns a format and a table of arguments into one statement per inner list. The arguments must
// match the placeholders in number, order and type: a format with '%s' and '%lld' needs a text and
// then a 64-bit number. An empty table gives an empty list. Quotes are not doubled here, so a text
// with an apostrophe would end the SQL literal early; the keys passed below have none.
StatementList KeyValueRows(const char* format,
                           const std::vector<std::vector<nbase::FormatArg>>& rows) {
  StatementList list;
  for (const auto& args : rows) list.push_back(nbase::FormatStringV(format, args));
  return list;
}

}  // namespace

// IF NOT EXISTS compares the name alone, so a table that is already in the file keeps its old
// columns. A column added to a statement here therefore also needs a step in AddColumnSteps, or
// existing files never get it. Superseded tables stand beside their _v1 successors, such as
// operations and operations_v1, and both are created.
const StatementList& CreateTableStatements() {
  // Column order is part of the contract: readers such as ReadOperationRow and
  // ReadRecycleRecordRow take SELECT * by position. An id declared INTEGER PRIMARY KEY
  // AUTOINCREMENT is an alias of the rowid and numbers itself. One declared BIGINT PRIMARY KEY, as
  // in personal or main_form_params, is an ordinary column in SQLite, and an insert must supply
  // its value.
  static const StatementList list = {
      "CREATE TABLE IF NOT EXISTS misc (id TEXT PRIMARY KEY NOT NULL, last_logined_user_id TEXT "
      "NOT NULL)",
      "CREATE TABLE IF NOT EXISTS force_update_version (id TEXT PRIMARY KEY NOT NULL, version "
      "TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS device_verify (id TEXT PRIMARY KEY NOT NULL, never_show TEXT "
      "NOT NULL, never_show_at BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS reconfirm_ignore (type TEXT PRIMARY KEY NOT NULL, never_show "
      "TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS prompt_short_term_ignore (type TEXT PRIMARY KEY NOT NULL, "
      "ignore_at BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS new_feature_tips_ignore (type TEXT PRIMARY KEY NOT NULL, ignore "
      "TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS misc_trigger (type TEXT PRIMARY KEY NOT NULL, onoff TEXT NOT "
      "NULL)",
      "CREATE TABLE IF NOT EXISTS misc_string (type TEXT PRIMARY KEY NOT NULL, value TEXT NOT "
      "NULL)",
      "CREATE TABLE IF NOT EXISTS misc_int64 (type TEXT PRIMARY KEY NOT NULL, value BIGINT NOT "
      "NULL)",
      "CREATE TABLE IF NOT EXISTS container_type_misc (container_type TEXT PRIMARY KEY NOT NULL, "
      "visibility INT NOT NULL, combined INT NOT NULL, next_num INT NOT NULL, next_theme_idx INT "
      "NOT NULL)",
      "CREATE TABLE IF NOT EXISTS super_combined_container (id TEXT PRIMARY KEY NOT NULL, "
      "pos_left INT NOT NULL, pos_top INT NOT NULL, pos_width INT NOT NULL, pos_height INT NOT "
      "NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT NULL, combined TEXT NOT NULL, "
      "local_folder_id TEXT NOT NULL, folder_note_type TEXT NOT NULL, is_folder_all TEXT NOT "
      "NULL, selected_note_type TEXT NOT NULL, selected_local_note_id TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS combined_container (container_type TEXT PRIMARY KEY NOT NULL, "
      "pos_left INT NOT NULL, pos_top INT NOT NULL, pos_width INT NOT NULL, pos_height INT NOT "
      "NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT NULL, local_folder_id TEXT NOT NULL, "
      "is_folder_all TEXT NOT NULL, selected_local_note_id TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS holidays (solar_date TEXT PRIMARY KEY NOT NULL, holiday_name "
      "TEXT NOT NULL, term_name TEXT NOT NULL, day_type TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS main_form_params (id BIGINT PRIMARY KEY NOT NULL, "
      "left_modules_show TEXT NOT NULL, module_function_expand TEXT NOT NULL, "
      "module_collection_expand TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS calendar_filter (id BIGINT PRIMARY KEY NOT NULL, is_all TEXT "
      "NOT NULL, is_user TEXT NOT NULL, team_id TEXT NOT NULL, calendar_view_type TEXT NOT NULL, "
      "include_other_user_item TEXT NOT NULL, include_privacy_item TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS super_combined_v1 (id BIGINT PRIMARY KEY NOT NULL, enable TEXT "
      "NOT NULL, pos_left BIGINT NOT NULL, pos_top BIGINT NOT NULL, pos_width BIGINT NOT NULL, "
      "pos_height BIGINT NOT NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT NULL, "
      "is_selectd_team_collection TEXT NOT NULL, selected_team_id TEXT NOT NULL, "
      "is_selectd_team_node TEXT NOT NULL, is_selectd_team_default_folder TEXT NOT NULL, "
      "selected_team_remote_folder_id TEXT NOT NULL, is_selectd_user_node TEXT NOT NULL, "
      "is_selectd_privacy_node TEXT NOT NULL, is_selectd_user_default_folder TEXT NOT NULL, "
      "selected_user_local_folder_id TEXT NOT NULL, selected_show_note_type TEXT NOT NULL, "
      "is_none TEXT NOT NULL, is_virtual_note TEXT NOT NULL, virtual_note_note_type TEXT NOT "
      "NULL, virtual_note_virtual_note_type TEXT NOT NULL, virtual_note_is_team_note TEXT NOT "
      "NULL, virtual_note_team_id TEXT NOT NULL, note_is_team_note TEXT NOT NULL, note_note_type "
      "TEXT NOT NULL, note_user_local_note_id TEXT NOT NULL, note_team_id TEXT NOT NULL, "
      "note_team_remote_note_id TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS type_combined_v1 (note_type TEXT PRIMARY KEY NOT NULL, pos_left "
      "BIGINT NOT NULL, pos_top BIGINT NOT NULL, pos_width BIGINT NOT NULL, pos_height BIGINT NOT "
      "NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT NULL, next_note_num BIGINT NOT NULL, "
      "is_selectd_team_collection TEXT NOT NULL, selected_team_id TEXT NOT NULL, "
      "is_selectd_team_node TEXT NOT NULL, is_selectd_team_default_folder TEXT NOT NULL, "
      "selected_team_remote_folder_id TEXT NOT NULL, is_selectd_user_node TEXT NOT NULL, "
      "is_selectd_privacy_node TEXT NOT NULL, is_selectd_user_default_folder TEXT NOT NULL, "
      "selected_user_local_folder_id TEXT NOT NULL, is_none TEXT NOT NULL, is_virtual_note TEXT "
      "NOT NULL, virtual_note_note_type TEXT NOT NULL, virtual_note_virtual_note_type TEXT NOT "
      "NULL, virtual_note_is_team_note TEXT NOT NULL, virtual_note_team_id TEXT NOT NULL, "
      "note_is_team_note TEXT NOT NULL, note_note_type TEXT NOT NULL, note_user_local_note_id "
      "TEXT NOT NULL, note_team_id TEXT NOT NULL, note_team_remote_note_id TEXT NOT NULL, "
      "next_theme_idx BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS container_normal (data_version TEXT NOT NULL, owner_id TEXT NOT "
      "NULL, mode TEXT NOT NULL, display TEXT NOT NULL, visibility TEXT NOT NULL, theme TEXT NOT "
      "NULL, local_container_id TEXT PRIMARY KEY NOT NULL, remote_container_id TEXT NOT NULL, "
      "name TEXT NOT NULL, body TEXT NOT NULL, top TEXT NOT NULL, team_id TEXT NOT NULL, "
      "team_role TEXT NOT NULL, team_code TEXT NOT NULL, top_at BIGINT NOT NULL, create_at BIGINT "
      "NOT NULL, update_at BIGINT NOT NULL, delete_at BIGINT NOT NULL, pos_left INT NOT NULL, "
      "pos_top INT NOT NULL, pos_width INT NOT NULL, pos_height INT NOT NULL, edge_hide TEXT NOT "
      "NULL, fixed TEXT NOT NULL, text TEXT NOT NULL, single_show TEXT NOT NULL, custom_theme "
      "TEXT NOT NULL, custom_bg_color BIGINT NOT NULL, custom_style TEXT NOT NULL, local_at "
      "BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS container_todo (data_version TEXT NOT NULL, owner_id TEXT NOT "
      "NULL, mode TEXT NOT NULL, display TEXT NOT NULL, visibility TEXT NOT NULL, theme TEXT NOT "
      "NULL, local_container_id TEXT PRIMARY KEY NOT NULL, remote_container_id TEXT NOT NULL, "
      "name TEXT NOT NULL, top TEXT NOT NULL, team_id TEXT NOT NULL, team_role TEXT NOT NULL, "
      "team_code TEXT NOT NULL, top_at BIGINT NOT NULL, create_at BIGINT NOT NULL, update_at "
      "BIGINT NOT NULL, delete_at BIGINT NOT NULL, pos_left INT NOT NULL, pos_top INT NOT NULL, "
      "pos_width INT NOT NULL, pos_height INT NOT NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT "
      "NULL, single_show TEXT NOT NULL, custom_theme TEXT NOT NULL, custom_bg_color BIGINT NOT "
      "NULL, custom_style TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS container_remind (data_version TEXT NOT NULL, owner_id TEXT NOT "
      "NULL, mode TEXT NOT NULL, display TEXT NOT NULL, visibility TEXT NOT NULL, theme TEXT NOT "
      "NULL, local_container_id TEXT PRIMARY KEY NOT NULL, remote_container_id TEXT NOT NULL, "
      "name TEXT NOT NULL, top TEXT NOT NULL, team_id TEXT NOT NULL, team_role TEXT NOT NULL, "
      "team_code TEXT NOT NULL, top_at BIGINT NOT NULL, create_at BIGINT NOT NULL, update_at "
      "BIGINT NOT NULL, delete_at BIGINT NOT NULL, pos_left INT NOT NULL, pos_top INT NOT NULL, "
      "pos_width INT NOT NULL, pos_height INT NOT NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT "
      "NULL, single_show TEXT NOT NULL, custom_theme TEXT NOT NULL, custom_bg_color BIGINT NOT "
      "NULL, custom_style TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS container_timeaxis (data_version TEXT NOT NULL, owner_id TEXT "
      "NOT NULL, mode TEXT NOT NULL, display TEXT NOT NULL, visibility TEXT NOT NULL, theme TEXT "
      "NOT NULL, local_container_id TEXT PRIMARY KEY NOT NULL, remote_container_id TEXT NOT NULL, "
      "name TEXT NOT NULL, top TEXT NOT NULL, team_id TEXT NOT NULL, team_role TEXT NOT NULL, "
      "team_code TEXT NOT NULL, top_at BIGINT NOT NULL, create_at BIGINT NOT NULL, update_at "
      "BIGINT NOT NULL, delete_at BIGINT NOT NULL, pos_left INT NOT NULL, pos_top INT NOT NULL, "
      "pos_width INT NOT NULL, pos_height INT NOT NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT "
      "NULL, reversed TEXT NOT NULL, single_show TEXT NOT NULL, custom_theme TEXT NOT NULL, "
      "custom_bg_color BIGINT NOT NULL, custom_style TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS todo_items (data_version TEXT NOT NULL, owner_id TEXT NOT NULL, "
      "local_container_id TEXT NOT NULL, remote_container_id TEXT NOT NULL, local_item_id TEXT "
      "PRIMARY KEY NOT NULL, remote_item_id TEXT NOT NULL, body TEXT NOT NULL, top TEXT NOT NULL, "
      "done TEXT NOT NULL, remind_year TEXT NOT NULL, remind_month TEXT NOT NULL, remind_day TEXT "
      "NOT NULL, remind_hour TEXT NOT NULL, remind_minute TEXT NOT NULL, remind_sms TEXT NOT "
      "NULL, remind_popup TEXT NOT NULL, remind_user_ids TEXT NOT NULL, create_at BIGINT NOT "
      "NULL, update_at BIGINT NOT NULL, delete_at BIGINT NOT NULL, top_at BIGINT NOT NULL, "
      "done_at BIGINT NOT NULL, sort BIGINT NOT NULL, next_remind_at BIGINT NOT NULL, text TEXT "
      "NOT NULL, notify_sms TEXT NOT NULL, notify_popup TEXT NOT NULL, notify_year TEXT NOT NULL, "
      "notify_month TEXT NOT NULL, notify_day TEXT NOT NULL, notify_hour TEXT NOT NULL, "
      "notify_minute TEXT NOT NULL, notify_user_ids TEXT NOT NULL, notify_predefined_aheads TEXT "
      "NOT NULL, notify_custom_aheads TEXT NOT NULL, constant_pattern TEXT NOT NULL, "
      "constant_days_of_week TEXT NOT NULL, constant_days_of_month TEXT NOT NULL, "
      "constant_months_of_year TEXT NOT NULL, constant_days_of_year TEXT NOT NULL, constant_dates "
      "TEXT NOT NULL, constant_year_from TEXT NOT NULL, constant_month_from TEXT NOT NULL, "
      "constant_day_from TEXT NOT NULL, constant_year_to TEXT NOT NULL, constant_month_to TEXT "
      "NOT NULL, constant_day_to TEXT NOT NULL, constant_over_pattern TEXT NOT NULL, "
      "constant_times TEXT NOT NULL, constant_at TEXT NOT NULL, doer_id TEXT NOT NULL, "
      "doer_username TEXT NOT NULL, doer_nickname TEXT NOT NULL, closed TEXT NOT NULL, creater_id "
      "TEXT NOT NULL, creater_username TEXT NOT NULL, creater_nickname TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS remind_items (data_version TEXT NOT NULL, owner_id TEXT NOT "
      "NULL, local_container_id TEXT NOT NULL, remote_container_id TEXT NOT NULL, local_item_id "
      "TEXT PRIMARY KEY NOT NULL, remote_item_id TEXT NOT NULL, body TEXT NOT NULL, top TEXT NOT "
      "NULL, sort BIGINT NOT NULL, remind_pattern TEXT NOT NULL, remind_year TEXT NOT NULL, "
      "remind_month TEXT NOT NULL, remind_day TEXT NOT NULL, remind_hour TEXT NOT NULL, "
      "remind_minute TEXT NOT NULL, remind_sms TEXT NOT NULL, remind_popup TEXT NOT NULL, "
      "remind_days_of_month TEXT NOT NULL, remind_days_of_week TEXT NOT NULL, remind_hour_from "
      "TEXT NOT NULL, remind_hour_to TEXT NOT NULL, remind_minute_from TEXT NOT NULL, "
      "remind_minute_to TEXT NOT NULL, remind_interval TEXT NOT NULL, remind_user_ids TEXT NOT "
      "NULL, create_at BIGINT NOT NULL, update_at BIGINT NOT NULL, delete_at BIGINT NOT NULL, "
      "top_at BIGINT NOT NULL, next_remind_at BIGINT NOT NULL, text TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS timeaxis_items (data_version TEXT NOT NULL, owner_id TEXT NOT "
      "NULL, local_container_id TEXT NOT NULL, remote_container_id TEXT NOT NULL, local_item_id "
      "TEXT PRIMARY KEY NOT NULL, remote_item_id TEXT NOT NULL, body TEXT NOT NULL, remind_year "
      "TEXT NOT NULL, remind_month TEXT NOT NULL, remind_day TEXT NOT NULL, remind_hour TEXT NOT "
      "NULL, remind_minute TEXT NOT NULL, remind_sms TEXT NOT NULL, remind_popup TEXT NOT NULL, "
      "remind_user_ids TEXT NOT NULL, create_at BIGINT NOT NULL, update_at BIGINT NOT NULL, "
      "delete_at BIGINT NOT NULL, complete_at BIGINT NOT NULL, next_remind_at BIGINT NOT NULL, "
      "text TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS operations (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
      "data_version TEXT NOT NULL, operation_id TEXT NOT NULL, operater TEXT NOT NULL, "
      "operation_object TEXT NOT NULL, belong_cluster_type TEXT NOT NULL, belong_local_cluster_id "
      "TEXT NOT NULL, operation TEXT NOT NULL, operation_details TEXT NOT NULL, operation_state "
      "TEXT NOT NULL, operation_at BIGINT NOT NULL, why_failed TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS operations_v1 (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
      "data_version TEXT NOT NULL, related_object_opr_infos TEXT NOT NULL, operation TEXT NOT "
      "NULL, operation_details TEXT NOT NULL, operation_state TEXT NOT NULL, operation_id TEXT "
      "NOT NULL, operater TEXT NOT NULL, operation_at BIGINT NOT NULL, why_failed TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS login_histories (data_version TEXT NOT NULL, username TEXT NOT "
      "NULL, password TEXT NOT NULL, remember_password TEXT NOT NULL, user_id TEXT PRIMARY KEY "
      "NOT NULL, login_at INTEGER NOT NULL, create_at INTEGER NOT NULL, login_way TEXT NOT NULL, "
      "session_id TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS user_keys (user_id TEXT PRIMARY KEY NOT NULL, username TEXT NOT "
      "NULL, password TEXT NOT NULL, salt TEXT NOT NULL, login_at INTEGER NOT NULL, nickname TEXT "
      "NOT NULL, avatar TEXT NOT NULL, sms_phonenumber TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS backups (data_version TEXT NOT NULL, operation TEXT NOT NULL, "
      "belong_local_container_id TEXT NOT NULL, object_details TEXT NOT NULL, backup_id TEXT "
      "PRIMARY KEY NOT NULL, operater TEXT NOT NULL, backup_at BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS recycles (data_version TEXT NOT NULL, operation TEXT NOT NULL, "
      "object_details TEXT NOT NULL, state TEXT NOT NULL, recycle_id TEXT PRIMARY KEY NOT NULL, "
      "operater TEXT NOT NULL, removed_at BIGINT NOT NULL, recovered_at BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS notices (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
      "data_version TEXT NOT NULL, notice_type TEXT NOT NULL, notice_briefs TEXT NOT NULL, "
      "object_details TEXT NOT NULL, read TEXT NOT NULL, create_at BIGINT NOT NULL, read_at "
      "BIGINT NOT NULL, delete_at BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS notices_v1 (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
      "data_version TEXT NOT NULL, notice_type TEXT NOT NULL, notice_briefs TEXT NOT NULL, "
      "object_details TEXT NOT NULL, read TEXT NOT NULL, create_at BIGINT NOT NULL, read_at "
      "BIGINT NOT NULL, delete_at BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS tab_sorts (data_version TEXT NOT NULL, sort_type TEXT NOT NULL, "
      "sort_ids TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS folders (data_version TEXT NOT NULL, owner_id TEXT NOT NULL, "
      "local_folder_id TEXT PRIMARY KEY NOT NULL, remote_folder_id TEXT NOT NULL, "
      "parent_local_folder_id TEXT NOT NULL, name TEXT NOT NULL, icon TEXT NOT NULL, create_at "
      "BIGINT NOT NULL, delete_at BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS folder_note_infos (data_version TEXT NOT NULL, owner_id TEXT "
      "NOT NULL, note_type TEXT NOT NULL, local_note_id TEXT NOT NULL, local_folder_id TEXT NOT "
      "NULL, delete_at BIGINT NOT NULL, PRIMARY KEY (note_type, local_note_id))",
      "CREATE TABLE IF NOT EXISTS bug_fixeds (client_version TEXT NOT NULL, descriptions TEXT NOT "
      "NULL)",
      "CREATE TABLE IF NOT EXISTS custom_theme_customized_colors (color BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS custom_theme_fixed_colors (idx BIGINT PRIMARY KEY NOT NULL, "
      "enable TEXT NOT NULL, custom_bg_color BIGINT NOT NULL, custom_style TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS transparence_info (id TEXT PRIMARY KEY NOT NULL, transparent "
      "TEXT NOT NULL, transparence INT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS personal (idx BIGINT PRIMARY KEY NOT NULL, default_folder_name "
      "TEXT NOT NULL, default_folder_icon TEXT NOT NULL, default_todo_theme TEXT NOT NULL, "
      "default_todo_custom_theme TEXT NOT NULL, default_todo_custom_bg_color BIGINT NOT NULL, "
      "default_todo_custom_style TEXT NOT NULL, today_todo_theme TEXT NOT NULL, "
      "today_todo_custom_theme TEXT NOT NULL, today_todo_custom_bg_color BIGINT NOT NULL, "
      "today_todo_custom_style TEXT NOT NULL, done_todo_theme TEXT NOT NULL, "
      "done_todo_custom_theme TEXT NOT NULL, done_todo_custom_bg_color BIGINT NOT NULL, "
      "done_todo_custom_style TEXT NOT NULL, expired_todo_theme TEXT NOT NULL, "
      "expired_todo_custom_theme TEXT NOT NULL, expired_todo_custom_bg_color BIGINT NOT NULL, "
      "expired_todo_custom_style TEXT NOT NULL, coming_todo_theme TEXT NOT NULL, "
      "coming_todo_custom_theme TEXT NOT NULL, coming_todo_custom_bg_color BIGINT NOT NULL, "
      "coming_todo_custom_style TEXT NOT NULL, ui_name TEXT NOT NULL, nui_name TEXT NOT NULL, "
      "uni_name TEXT NOT NULL, nuni_name TEXT NOT NULL, expand_onoff TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS teams (team_id TEXT PRIMARY KEY NOT NULL, team_code TEXT NOT "
      "NULL, team_name TEXT NOT NULL, create_at BIGINT NOT NULL, crew_num BIGINT NOT NULL, "
      "default_team_role TEXT NOT NULL, my_team_role TEXT NOT NULL, default_folder_name TEXT NOT "
      "NULL, default_folder_icon TEXT NOT NULL, default_todo_theme TEXT NOT NULL, "
      "default_todo_custom_theme TEXT NOT NULL, default_todo_custom_bg_color BIGINT NOT NULL, "
      "default_todo_custom_style TEXT NOT NULL, today_todo_theme TEXT NOT NULL, "
      "today_todo_custom_theme TEXT NOT NULL, today_todo_custom_bg_color BIGINT NOT NULL, "
      "today_todo_custom_style TEXT NOT NULL, done_todo_theme TEXT NOT NULL, "
      "done_todo_custom_theme TEXT NOT NULL, done_todo_custom_bg_color BIGINT NOT NULL, "
      "done_todo_custom_style TEXT NOT NULL, expired_todo_theme TEXT NOT NULL, "
      "expired_todo_custom_theme TEXT NOT NULL, expired_todo_custom_bg_color BIGINT NOT NULL, "
      "expired_todo_custom_style TEXT NOT NULL, coming_todo_theme TEXT NOT NULL, "
      "coming_todo_custom_theme TEXT NOT NULL, coming_todo_custom_bg_color BIGINT NOT NULL, "
      "coming_todo_custom_style TEXT NOT NULL, assigned_todo_theme TEXT NOT NULL, "
      "assigned_todo_custom_theme TEXT NOT NULL, assigned_todo_custom_bg_color BIGINT NOT NULL, "
      "assigned_todo_custom_style TEXT NOT NULL, expand_onoff TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS crews (crew_id TEXT PRIMARY KEY NOT NULL, team_id TEXT NOT "
      "NULL, team_role TEXT NOT NULL, create_at BIGINT NOT NULL, user_id TEXT NOT NULL, username "
      "TEXT NOT NULL, raw_username TEXT NOT NULL, nickname TEXT NOT NULL, avatar TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS user_folders (user_id TEXT NOT NULL, local_folder_id TEXT "
      "PRIMARY KEY NOT NULL, remote_folder_id TEXT NOT NULL, parent_local_folder_id TEXT NOT "
      "NULL, folder_name TEXT NOT NULL, folder_icon TEXT NOT NULL, create_at BIGINT NOT NULL, "
      "fold_at BIGINT NOT NULL, delete_at BIGINT NOT NULL, expand_onoff TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS team_folders (team_id TEXT NOT NULL, remote_folder_id TEXT "
      "PRIMARY KEY NOT NULL, parent_remote_folder_id TEXT NOT NULL, folder_name TEXT NOT NULL, "
      "folder_icon TEXT NOT NULL, create_at BIGINT NOT NULL, fold_at BIGINT NOT NULL, delete_at "
      "BIGINT NOT NULL, expand_onoff TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS user_normal_notes (local_note_id TEXT PRIMARY KEY NOT NULL, "
      "remote_note_id TEXT NOT NULL, local_folder_id TEXT NOT NULL, remote_folder_id TEXT NOT "
      "NULL, body TEXT NOT NULL, local_at BIGINT NOT NULL, original_content TEXT NOT NULL, "
      "original_content_save_at BIGINT NOT NULL, user_id TEXT NOT NULL, title TEXT NOT NULL, "
      "theme TEXT NOT NULL, custom_theme TEXT NOT NULL, custom_bg_color BIGINT NOT NULL, "
      "custom_style TEXT NOT NULL, display TEXT NOT NULL, visibility TEXT NOT NULL, privacy TEXT "
      "NOT NULL, top_at BIGINT NOT NULL, create_at BIGINT NOT NULL, update_at BIGINT NOT NULL, "
      "fold_at BIGINT NOT NULL, delete_at BIGINT NOT NULL, pos_left BIGINT NOT NULL, pos_top "
      "BIGINT NOT NULL, pos_width BIGINT NOT NULL, pos_height BIGINT NOT NULL, edge_hide TEXT NOT "
      "NULL, fixed TEXT NOT NULL, single_show TEXT NOT NULL, local_sort BIGINT NOT NULL, text "
      "TEXT NOT NULL, vscroll_pos BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS user_remind_notes (local_note_id TEXT PRIMARY KEY NOT NULL, "
      "remote_note_id TEXT NOT NULL, local_folder_id TEXT NOT NULL, remote_folder_id TEXT NOT "
      "NULL, user_id TEXT NOT NULL, title TEXT NOT NULL, theme TEXT NOT NULL, custom_theme TEXT "
      "NOT NULL, custom_bg_color BIGINT NOT NULL, custom_style TEXT NOT NULL, display TEXT NOT "
      "NULL, visibility TEXT NOT NULL, privacy TEXT NOT NULL, top_at BIGINT NOT NULL, create_at "
      "BIGINT NOT NULL, update_at BIGINT NOT NULL, fold_at BIGINT NOT NULL, delete_at BIGINT NOT "
      "NULL, pos_left BIGINT NOT NULL, pos_top BIGINT NOT NULL, pos_width BIGINT NOT NULL, "
      "pos_height BIGINT NOT NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT NULL, single_show TEXT "
      "NOT NULL, local_sort BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS user_remind_items (local_item_id TEXT PRIMARY KEY NOT NULL, "
      "remote_item_id TEXT NOT NULL, local_note_id TEXT NOT NULL, remote_note_id TEXT NOT NULL, "
      "user_id TEXT NOT NULL, body TEXT NOT NULL, remind_sms TEXT NOT NULL, remind_desktop_popup "
      "TEXT NOT NULL, remind_mobile_popup TEXT NOT NULL, remind_pattern TEXT NOT NULL, "
      "remind_year BIGINT NOT NULL, remind_month BIGINT NOT NULL, remind_day BIGINT NOT NULL, "
      "remind_hour BIGINT NOT NULL, remind_minute BIGINT NOT NULL, remind_days_of_month BIGINT "
      "NOT NULL, remind_days_of_week BIGINT NOT NULL, remind_hour_from BIGINT NOT NULL, "
      "remind_hour_to BIGINT NOT NULL, remind_minute_from BIGINT NOT NULL, remind_minute_to "
      "BIGINT NOT NULL, remind_interval BIGINT NOT NULL, top_at BIGINT NOT NULL, sort BIGINT NOT "
      "NULL, create_at BIGINT NOT NULL, update_at BIGINT NOT NULL, delete_at BIGINT NOT NULL, "
      "next_remind_at BIGINT NOT NULL, text TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS user_todo_notes (local_note_id TEXT PRIMARY KEY NOT NULL, "
      "remote_note_id TEXT NOT NULL, local_folder_id TEXT NOT NULL, remote_folder_id TEXT NOT "
      "NULL, user_id TEXT NOT NULL, title TEXT NOT NULL, theme TEXT NOT NULL, custom_theme TEXT "
      "NOT NULL, custom_bg_color BIGINT NOT NULL, custom_style TEXT NOT NULL, display TEXT NOT "
      "NULL, visibility TEXT NOT NULL, privacy TEXT NOT NULL, top_at BIGINT NOT NULL, create_at "
      "BIGINT NOT NULL, update_at BIGINT NOT NULL, fold_at BIGINT NOT NULL, delete_at BIGINT NOT "
      "NULL, pos_left BIGINT NOT NULL, pos_top BIGINT NOT NULL, pos_width BIGINT NOT NULL, "
      "pos_height BIGINT NOT NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT NULL, single_show TEXT "
      "NOT NULL, local_sort BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS user_todo_items (local_item_id TEXT PRIMARY KEY NOT NULL, "
      "remote_item_id TEXT NOT NULL, local_note_id TEXT NOT NULL, remote_note_id TEXT NOT NULL, "
      "user_id TEXT NOT NULL, body TEXT NOT NULL, original_content TEXT NOT NULL, "
      "original_content_save_at BIGINT NOT NULL, priority TEXT NOT NULL, done TEXT NOT NULL, "
      "closed TEXT NOT NULL, done_at BIGINT NOT NULL, doer_id TEXT NOT NULL, doer_username TEXT "
      "NOT NULL, doer_nickname TEXT NOT NULL, creater_id TEXT NOT NULL, creater_username TEXT NOT "
      "NULL, creater_nickname TEXT NOT NULL, notify_sms TEXT NOT NULL, notify_desktop_popup TEXT "
      "NOT NULL, notify_mobile_popup TEXT NOT NULL, notify_year BIGINT NOT NULL, notify_month "
      "BIGINT NOT NULL, notify_day BIGINT NOT NULL, notify_hour BIGINT NOT NULL, notify_minute "
      "BIGINT NOT NULL, notify_predefined_aheads TEXT NOT NULL, notify_custom_aheads TEXT NOT "
      "NULL, constant_pattern TEXT NOT NULL, constant_days_of_week BIGINT NOT NULL, "
      "constant_days_of_month BIGINT NOT NULL, constant_months_of_year BIGINT NOT NULL, "
      "constant_days_of_year TEXT NOT NULL, constant_dates TEXT NOT NULL, constant_year_from "
      "BIGINT NOT NULL, constant_month_from BIGINT NOT NULL, constant_day_from BIGINT NOT NULL, "
      "constant_year_to BIGINT NOT NULL, constant_month_to BIGINT NOT NULL, constant_day_to "
      "BIGINT NOT NULL, constant_over_pattern TEXT NOT NULL, constant_times BIGINT NOT NULL, "
      "constant_at TEXT NOT NULL, top_at BIGINT NOT NULL, sort BIGINT NOT NULL, create_at BIGINT "
      "NOT NULL, update_at BIGINT NOT NULL, delete_at BIGINT NOT NULL, next_remind_at BIGINT NOT "
      "NULL, text TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS user_timeaxis_notes (local_note_id TEXT PRIMARY KEY NOT NULL, "
      "remote_note_id TEXT NOT NULL, local_folder_id TEXT NOT NULL, remote_folder_id TEXT NOT "
      "NULL, user_id TEXT NOT NULL, title TEXT NOT NULL, theme TEXT NOT NULL, custom_theme TEXT "
      "NOT NULL, custom_bg_color BIGINT NOT NULL, custom_style TEXT NOT NULL, display TEXT NOT "
      "NULL, visibility TEXT NOT NULL, privacy TEXT NOT NULL, top_at BIGINT NOT NULL, create_at "
      "BIGINT NOT NULL, update_at BIGINT NOT NULL, fold_at BIGINT NOT NULL, delete_at BIGINT NOT "
      "NULL, pos_left BIGINT NOT NULL, pos_top BIGINT NOT NULL, pos_width BIGINT NOT NULL, "
      "pos_height BIGINT NOT NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT NULL, reversed TEXT "
      "NOT NULL, single_show TEXT NOT NULL, local_sort BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS user_timeaxis_items (local_item_id TEXT PRIMARY KEY NOT NULL, "
      "remote_item_id TEXT NOT NULL, local_note_id TEXT NOT NULL, remote_note_id TEXT NOT NULL, "
      "user_id TEXT NOT NULL, body TEXT NOT NULL, priority TEXT NOT NULL, remind_sms TEXT NOT "
      "NULL, remind_desktop_popup TEXT NOT NULL, remind_mobile_popup TEXT NOT NULL, remind_year "
      "BIGINT NOT NULL, remind_month BIGINT NOT NULL, remind_day BIGINT NOT NULL, remind_hour "
      "BIGINT NOT NULL, remind_minute BIGINT NOT NULL, create_at BIGINT NOT NULL, update_at "
      "BIGINT NOT NULL, delete_at BIGINT NOT NULL, next_remind_at BIGINT NOT NULL, complete_at "
      "BIGINT NOT NULL, text TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS team_normal_notes (remote_note_id TEXT PRIMARY KEY NOT NULL, "
      "remote_folder_id TEXT NOT NULL, body TEXT NOT NULL, local_at BIGINT NOT NULL, "
      "original_content TEXT NOT NULL, original_content_save_at BIGINT NOT NULL, team_id TEXT NOT "
      "NULL, title TEXT NOT NULL, theme TEXT NOT NULL, custom_theme TEXT NOT NULL, "
      "custom_bg_color BIGINT NOT NULL, custom_style TEXT NOT NULL, display TEXT NOT NULL, "
      "visibility TEXT NOT NULL, top_at BIGINT NOT NULL, create_at BIGINT NOT NULL, update_at "
      "BIGINT NOT NULL, fold_at BIGINT NOT NULL, delete_at BIGINT NOT NULL, pos_left BIGINT NOT "
      "NULL, pos_top BIGINT NOT NULL, pos_width BIGINT NOT NULL, pos_height BIGINT NOT NULL, "
      "edge_hide TEXT NOT NULL, fixed TEXT NOT NULL, single_show TEXT NOT NULL, local_sort BIGINT "
      "NOT NULL, text TEXT NOT NULL, vscroll_pos BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS team_remind_notes (remote_note_id TEXT PRIMARY KEY NOT NULL, "
      "remote_folder_id TEXT NOT NULL, team_id TEXT NOT NULL, title TEXT NOT NULL, theme TEXT NOT "
      "NULL, custom_theme TEXT NOT NULL, custom_bg_color BIGINT NOT NULL, custom_style TEXT NOT "
      "NULL, display TEXT NOT NULL, visibility TEXT NOT NULL, top_at BIGINT NOT NULL, create_at "
      "BIGINT NOT NULL, update_at BIGINT NOT NULL, fold_at BIGINT NOT NULL, delete_at BIGINT NOT "
      "NULL, pos_left BIGINT NOT NULL, pos_top BIGINT NOT NULL, pos_width BIGINT NOT NULL, "
      "pos_height BIGINT NOT NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT NULL, single_show TEXT "
      "NOT NULL, local_sort BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS team_remind_items (remote_item_id TEXT PRIMARY KEY NOT NULL, "
      "remote_note_id TEXT NOT NULL, team_id TEXT NOT NULL, body TEXT NOT NULL, remind_sms TEXT "
      "NOT NULL, remind_desktop_popup TEXT NOT NULL, remind_mobile_popup TEXT NOT NULL, "
      "remind_pattern TEXT NOT NULL, remind_year BIGINT NOT NULL, remind_month BIGINT NOT NULL, "
      "remind_day BIGINT NOT NULL, remind_hour BIGINT NOT NULL, remind_minute BIGINT NOT NULL, "
      "remind_days_of_month BIGINT NOT NULL, remind_days_of_week BIGINT NOT NULL, "
      "remind_hour_from BIGINT NOT NULL, remind_hour_to BIGINT NOT NULL, remind_minute_from "
      "BIGINT NOT NULL, remind_minute_to BIGINT NOT NULL, remind_interval BIGINT NOT NULL, "
      "remind_user_ids TEXT NOT NULL, top_at BIGINT NOT NULL, sort BIGINT NOT NULL, create_at "
      "BIGINT NOT NULL, update_at BIGINT NOT NULL, delete_at BIGINT NOT NULL, next_remind_at "
      "BIGINT NOT NULL, text TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS team_timeaxis_notes (remote_note_id TEXT PRIMARY KEY NOT NULL, "
      "remote_folder_id TEXT NOT NULL, team_id TEXT NOT NULL, title TEXT NOT NULL, theme TEXT NOT "
      "NULL, custom_theme TEXT NOT NULL, custom_bg_color BIGINT NOT NULL, custom_style TEXT NOT "
      "NULL, display TEXT NOT NULL, visibility TEXT NOT NULL, top_at BIGINT NOT NULL, create_at "
      "BIGINT NOT NULL, update_at BIGINT NOT NULL, fold_at BIGINT NOT NULL, delete_at BIGINT NOT "
      "NULL, pos_left BIGINT NOT NULL, pos_top BIGINT NOT NULL, pos_width BIGINT NOT NULL, "
      "pos_height BIGINT NOT NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT NULL, reversed TEXT "
      "NOT NULL, single_show TEXT NOT NULL, local_sort BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS team_timeaxis_items (remote_item_id TEXT PRIMARY KEY NOT NULL, "
      "remote_note_id TEXT NOT NULL, team_id TEXT NOT NULL, body TEXT NOT NULL, priority TEXT NOT "
      "NULL, remind_sms TEXT NOT NULL, remind_desktop_popup TEXT NOT NULL, remind_mobile_popup "
      "TEXT NOT NULL, remind_year BIGINT NOT NULL, remind_month BIGINT NOT NULL, remind_day "
      "BIGINT NOT NULL, remind_hour BIGINT NOT NULL, remind_minute BIGINT NOT NULL, "
      "remind_user_ids TEXT NOT NULL, create_at BIGINT NOT NULL, update_at BIGINT NOT NULL, "
      "delete_at BIGINT NOT NULL, next_remind_at BIGINT NOT NULL, complete_at BIGINT NOT NULL, "
      "text TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS team_todo_notes (remote_note_id TEXT PRIMARY KEY NOT NULL, "
      "remote_folder_id TEXT NOT NULL, team_id TEXT NOT NULL, title TEXT NOT NULL, theme TEXT NOT "
      "NULL, custom_theme TEXT NOT NULL, custom_bg_color BIGINT NOT NULL, custom_style TEXT NOT "
      "NULL, display TEXT NOT NULL, visibility TEXT NOT NULL, top_at BIGINT NOT NULL, create_at "
      "BIGINT NOT NULL, update_at BIGINT NOT NULL, fold_at BIGINT NOT NULL, delete_at BIGINT NOT "
      "NULL, pos_left BIGINT NOT NULL, pos_top BIGINT NOT NULL, pos_width BIGINT NOT NULL, "
      "pos_height BIGINT NOT NULL, edge_hide TEXT NOT NULL, fixed TEXT NOT NULL, single_show TEXT "
      "NOT NULL, local_sort BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS team_todo_items (remote_item_id TEXT PRIMARY KEY NOT NULL, "
      "remote_note_id TEXT NOT NULL, team_id TEXT NOT NULL, body TEXT NOT NULL, original_content "
      "TEXT NOT NULL, original_content_save_at BIGINT NOT NULL, priority TEXT NOT NULL, done TEXT "
      "NOT NULL, closed TEXT NOT NULL, done_at BIGINT NOT NULL, doer_id TEXT NOT NULL, "
      "doer_username TEXT NOT NULL, doer_nickname TEXT NOT NULL, creater_id TEXT NOT NULL, "
      "creater_username TEXT NOT NULL, creater_nickname TEXT NOT NULL, notify_sms TEXT NOT NULL, "
      "notify_desktop_popup TEXT NOT NULL, notify_mobile_popup TEXT NOT NULL, notify_year BIGINT "
      "NOT NULL, notify_month BIGINT NOT NULL, notify_day BIGINT NOT NULL, notify_hour BIGINT NOT "
      "NULL, notify_minute BIGINT NOT NULL, notify_user_ids TEXT NOT NULL, over_user_ids TEXT NOT "
      "NULL, assignment_extra_data TEXT NOT NULL, notify_predefined_aheads TEXT NOT NULL, "
      "notify_custom_aheads TEXT NOT NULL, constant_pattern TEXT NOT NULL, constant_days_of_week "
      "BIGINT NOT NULL, constant_days_of_month BIGINT NOT NULL, constant_months_of_year BIGINT "
      "NOT NULL, constant_days_of_year TEXT NOT NULL, constant_dates TEXT NOT NULL, "
      "constant_year_from BIGINT NOT NULL, constant_month_from BIGINT NOT NULL, constant_day_from "
      "BIGINT NOT NULL, constant_year_to BIGINT NOT NULL, constant_month_to BIGINT NOT NULL, "
      "constant_day_to BIGINT NOT NULL, constant_over_pattern TEXT NOT NULL, constant_times "
      "BIGINT NOT NULL, constant_at TEXT NOT NULL, top_at BIGINT NOT NULL, sort BIGINT NOT NULL, "
      "create_at BIGINT NOT NULL, update_at BIGINT NOT NULL, delete_at BIGINT NOT NULL, "
      "next_remind_at BIGINT NOT NULL, text TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS normal_note_setting (idx BIGINT PRIMARY KEY NOT NULL, "
      "selected_text_default_color TEXT NOT NULL, selected_text_default_bgcolor TEXT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS recycles_v1 (operation TEXT NOT NULL, object_details TEXT NOT "
      "NULL, state TEXT NOT NULL, recycle_id TEXT PRIMARY KEY NOT NULL, operater TEXT NOT NULL, "
      "removed_at BIGINT NOT NULL, recovered_at BIGINT NOT NULL, list_text TEXT NOT NULL DEFAULT "
      "'')",
      "CREATE TABLE IF NOT EXISTS backups_v1 (operation TEXT NOT NULL, team_id TEXT NOT NULL, "
      "belong_note_id TEXT NOT NULL, object_details TEXT NOT NULL, backup_id TEXT PRIMARY KEY NOT "
      "NULL, operater TEXT NOT NULL, backup_at BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS team_note_sync_ats (team_id TEXT NOT NULL, note_type TEXT NOT "
      "NULL, lastest_update_at BIGINT NOT NULL, PRIMARY KEY(team_id, note_type))",
      "CREATE TABLE IF NOT EXISTS user_note_sync_ats (note_type TEXT PRIMARY KEY NOT NULL, "
      "lastest_update_at BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS team_item_sync_ats (team_id TEXT NOT NULL, note_type TEXT KEY "
      "NOT NULL, lastest_update_at BIGINT NOT NULL, PRIMARY KEY(team_id, note_type))",
      "CREATE TABLE IF NOT EXISTS user_item_sync_ats (note_type TEXT PRIMARY KEY NOT NULL, "
      "lastest_update_at BIGINT NOT NULL)",
  };
  // The list lives until the program ends, so callers may keep the reference or pointers to its
  // strings.
  return list;
}

// Here the second field is the old column name, so finding it in the table means that the rename
// is still due. In AddColumnSteps the field is the new name and finding it means that the step is
// done; the two lists must not be run under the same test. A newly created operations table
// already has the new names and needs neither rename.
const std::vector<ColumnUpgradeStep>& RenameColumnSteps() {
  // The two renames are independent of each other, so a file in which one has been done can still
  // take the other.
  static const std::vector<ColumnUpgradeStep> steps = {
      {"operations", "belong_container_type",
       "ALTER TABLE operations RENAME COLUMN `belong_container_type` TO `belong_cluster_type`; "},
      {"operations", "belong_local_container_id",
       "ALTER TABLE operations RENAME COLUMN `belong_local_container_id` TO "
       "`belong_local_cluster_id`; "},
  };
  return steps;
}

// SQLite refuses to add a NOT NULL column without a non-null default, so every step names one, and
// rows stored earlier take it. Adding a column that exists is an error, so a step fits only a
// table that lacks its column. The new column goes to the end of the table.
const std::vector<ColumnUpgradeStep>& AddColumnSteps() {
  static const std::vector<ColumnUpgradeStep> steps = {
      {"container_timeaxis", "reversed",
       "ALTER TABLE container_timeaxis ADD COLUMN `reversed` TEXT NOT NULL DEFAULT 'on'; "},
      {"container_type_misc", "next_theme_idx",
       "ALTER TABLE container_type_misc ADD COLUMN `next_theme_idx` INT NOT NULL DEFAULT 0; "},
      {"todo_items", "notify_sms",
       "ALTER TABLE todo_items ADD COLUMN `notify_sms` TEXT NOT NULL DEFAULT 'off'; "
       "UPDATE todo_items SET `notify_sms`=`remind_sms`; "},
      {"todo_items", "notify_popup",
       "ALTER TABLE todo_items ADD COLUMN `notify_popup` TEXT NOT NULL DEFAULT 'off'; "
       "UPDATE todo_items SET `notify_popup`=`remind_popup`; "},
      {"todo_items", "notify_year",
       "ALTER TABLE todo_items ADD COLUMN `notify_year` TEXT NOT NULL DEFAULT '2000'; "
       "UPDATE todo_items SET `notify_year`=`remind_year`; "},
      {"todo_items", "notify_month",
       "ALTER TABLE todo_items ADD COLUMN `notify_month` TEXT NOT NULL DEFAULT '1'; "
       "UPDATE todo_items SET `notify_month`=`remind_month`; "},
      {"todo_items", "notify_day",
       "ALTER TABLE todo_items ADD COLUMN `notify_day` TEXT NOT NULL DEFAULT '1'; "
       "UPDATE todo_items SET `notify_day`=`remind_day`; "},
      {"todo_items", "notify_hour",
       "ALTER TABLE todo_items ADD COLUMN `notify_hour` TEXT NOT NULL DEFAULT '0'; "
       "UPDATE todo_items SET `notify_hour`=`remind_hour`; "},
      {"todo_items", "notify_minute",
       "ALTER TABLE todo_items ADD COLUMN `notify_minute` TEXT NOT NULL DEFAULT '0'; "
       "UPDATE todo_items SET `notify_minute`=`remind_minute`; "},
      {"todo_items", "notify_user_ids",
       "ALTER TABLE todo_items ADD COLUMN `notify_user_ids` TEXT NOT NULL DEFAULT ''; "
       "UPDATE todo_items SET `notify_user_ids`=`remind_user_ids`; "},
      {"todo_items", "notify_predefined_aheads",
       "ALTER TABLE todo_items ADD COLUMN `notify_predefined_aheads` TEXT NOT NULL DEFAULT ''; "},
      {"todo_items", "notify_custom_aheads",
       "ALTER TABLE todo_items ADD COLUMN `notify_custom_aheads` TEXT NOT NULL DEFAULT ''; "},
      {"todo_items", "constant_pattern",
       "ALTER TABLE todo_items ADD COLUMN `constant_pattern` TEXT NOT NULL DEFAULT ''; "},
      {"todo_items", "constant_days_of_week",
       "ALTER TABLE todo_items ADD COLUMN `constant_days_of_week` TEXT NOT NULL DEFAULT '0'; "},
      {"todo_items", "constant_days_of_month",
       "ALTER TABLE todo_items ADD COLUMN `constant_days_of_month` TEXT NOT NULL DEFAULT '0'; "},
      {"todo_items", "constant_months_of_year",
       "ALTER TABLE todo_items ADD COLUMN `constant_months_of_year` TEXT NOT NULL DEFAULT '0'; "},
      {"todo_items", "constant_days_of_year",
       "ALTER TABLE todo_items ADD COLUMN `constant_days_of_year` TEXT NOT NULL DEFAULT ''; "},
      {"todo_items", "constant_dates",
       "ALTER TABLE todo_items ADD COLUMN `constant_dates` TEXT NOT NULL DEFAULT ''; "},
      {"todo_items", "constant_year_from",
       "ALTER TABLE todo_items ADD COLUMN `constant_year_from` TEXT NOT NULL DEFAULT '0'; "},
      {"todo_items", "constant_month_from",
       "ALTER TABLE todo_items ADD COLUMN `constant_month_from` TEXT NOT NULL DEFAULT '0'; "},
      {"todo_items", "constant_day_from",
       "ALTER TABLE todo_items ADD COLUMN `constant_day_from` TEXT NOT NULL DEFAULT '0'; "},
      {"todo_items", "constant_year_to",
       "ALTER TABLE todo_items ADD COLUMN `constant_year_to` TEXT NOT NULL DEFAULT '0'; "},
      {"todo_items", "constant_month_to",
       "ALTER TABLE todo_items ADD COLUMN `constant_month_to` TEXT NOT NULL DEFAULT '0'; "},
      {"todo_items", "constant_day_to",
       "ALTER TABLE todo_items ADD COLUMN `constant_day_to` TEXT NOT NULL DEFAULT '0'; "},
      {"todo_items", "constant_over_pattern",
       "ALTER TABLE todo_items ADD COLUMN `constant_over_pattern` TEXT NOT NULL DEFAULT ''; "},
      {"todo_items", "constant_times",
       "ALTER TABLE todo_items ADD COLUMN `constant_times` TEXT NOT NULL DEFAULT '0'; "},
      {"todo_items", "constant_at",
       "ALTER TABLE todo_items ADD COLUMN `constant_at` TEXT NOT NULL DEFAULT ''; "},
      {"todo_items", "doer_id",
       "ALTER TABLE todo_items ADD COLUMN `doer_id` TEXT NOT NULL DEFAULT ''; "},
      {"todo_items", "doer_username",
       "ALTER TABLE todo_items ADD COLUMN `doer_username` TEXT NOT NULL DEFAULT ''; "},
      {"todo_items", "doer_nickname",
       "ALTER TABLE todo_items ADD COLUMN `doer_nickname` TEXT NOT NULL DEFAULT ''; "},
      {"todo_items", "closed",
       "ALTER TABLE todo_items ADD COLUMN `closed` TEXT NOT NULL DEFAULT 'off'; "},
      {"todo_items", "creater_id",
       "ALTER TABLE todo_items ADD COLUMN `creater_id` TEXT NOT NULL DEFAULT ''; "},
      {"todo_items", "creater_username",
       "ALTER TABLE todo_items ADD COLUMN `creater_username` TEXT NOT NULL DEFAULT ''; "},
      {"todo_items", "creater_nickname",
       "ALTER TABLE todo_items ADD COLUMN `creater_nickname` TEXT NOT NULL DEFAULT ''; "},
      {"super_combined_container", "local_folder_id",
       "ALTER TABLE super_combined_container ADD COLUMN `local_folder_id` TEXT "
       "NOT NULL DEFAULT ''; "},
      {"super_combined_container", "folder_note_type",
       "ALTER TABLE super_combined_container ADD COLUMN `folder_note_type` TEXT "
       "NOT NULL DEFAULT ''; "},
      {"combined_container", "local_folder_id",
       "ALTER TABLE combined_container ADD COLUMN `local_folder_id` TEXT NOT NULL DEFAULT ''; "},
      {"super_combined_container", "is_folder_all",
       "ALTER TABLE super_combined_container ADD COLUMN `is_folder_all` TEXT "
       "NOT NULL DEFAULT ''; "},
      {"combined_container", "is_folder_all",
       "ALTER TABLE combined_container ADD COLUMN `is_folder_all` TEXT NOT NULL DEFAULT ''; "},
      {"container_normal", "single_show",
       "ALTER TABLE container_normal ADD COLUMN `single_show` TEXT NOT NULL DEFAULT 'off'; "},
      {"container_normal", "custom_theme",
       "ALTER TABLE container_normal ADD COLUMN `custom_theme` TEXT NOT NULL DEFAULT 'off'; "},
      {"container_normal", "custom_bg_color",
       "ALTER TABLE container_normal ADD COLUMN `custom_bg_color` BIGINT "
       "NOT NULL DEFAULT 4278190080; "},
      {"container_normal", "custom_style",
       "ALTER TABLE container_normal ADD COLUMN `custom_style` TEXT NOT NULL DEFAULT 'white'; "},
      {"container_todo", "single_show",
       "ALTER TABLE container_todo ADD COLUMN `single_show` TEXT NOT NULL DEFAULT 'off'; "},
      {"container_todo", "custom_theme",
       "ALTER TABLE container_todo ADD COLUMN `custom_theme` TEXT NOT NULL DEFAULT 'off'; "},
      {"container_todo", "custom_bg_color",
       "ALTER TABLE container_todo ADD COLUMN `custom_bg_color` BIGINT "
       "NOT NULL DEFAULT 4278190080; "},
      {"container_todo", "custom_style",
       "ALTER TABLE container_todo ADD COLUMN `custom_style` TEXT NOT NULL DEFAULT 'white'; "},
      {"container_remind", "single_show",
       "ALTER TABLE container_remind ADD COLUMN `single_show` TEXT NOT NULL DEFAULT 'off'; "},
      {"container_remind", "custom_theme",
       "ALTER TABLE container_remind ADD COLUMN `custom_theme` TEXT NOT NULL DEFAULT 'off'; "},
      {"container_remind", "custom_bg_color",
       "ALTER TABLE container_remind ADD COLUMN `custom_bg_color` BIGINT "
       "NOT NULL DEFAULT 4278190080; "},
      {"container_remind", "custom_style",
       "ALTER TABLE container_remind ADD COLUMN `custom_style` TEXT NOT NULL DEFAULT 'white'; "},
      {"container_timeaxis", "single_show",
       "ALTER TABLE container_timeaxis ADD COLUMN `single_show` TEXT NOT NULL DEFAULT 'off'; "},
      {"container_timeaxis", "custom_theme",
       "ALTER TABLE container_timeaxis ADD COLUMN `custom_theme` TEXT NOT NULL DEFAULT 'off'; "},
      {"container_timeaxis", "custom_bg_color",
       "ALTER TABLE container_timeaxis ADD COLUMN `custom_bg_color` BIGINT "
       "NOT NULL DEFAULT 4278190080; "},
      {"container_timeaxis", "custom_style",
       "ALTER TABLE container_timeaxis ADD COLUMN `custom_style` TEXT NOT NULL DEFAULT 'white'; "},
      {"container_normal", "local_at",
       "ALTER TABLE container_normal ADD COLUMN `local_at` BIGINT NOT NULL DEFAULT 0; "},
      {"login_histories", "login_way",
       "ALTER TABLE login_histories ADD COLUMN `login_way` TEXT NOT NULL DEFAULT ''; "},
      {"login_histories", "session_id",
       "ALTER TABLE login_histories ADD COLUMN `session_id` TEXT NOT NULL DEFAULT ''; "},
      {"super_combined_container", "selected_note_type",
       "ALTER TABLE super_combined_container ADD COLUMN `selected_note_type` TEXT "
       "NOT NULL DEFAULT ''; "},
      {"super_combined_container", "selected_local_note_id",
       "ALTER TABLE super_combined_container ADD COLUMN `selected_local_note_id` TEXT "
       "NOT NULL DEFAULT ''; "},
      {"combined_container", "selected_local_note_id",
       "ALTER TABLE combined_container ADD COLUMN `selected_local_note_id` TEXT "
       "NOT NULL DEFAULT ''; "},
      {"user_keys", "nickname",
       "ALTER TABLE user_keys ADD COLUMN `nickname` TEXT NOT NULL DEFAULT ''; "},
      {"user_keys", "avatar",
       "ALTER TABLE user_keys ADD COLUMN `avatar` TEXT NOT NULL DEFAULT ''; "},
      {"user_keys", "sms_phonenumber",
       "ALTER TABLE user_keys ADD COLUMN `sms_phonenumber` TEXT NOT NULL DEFAULT ''; "},
      {"type_combined_v1", "next_theme_idx",
       "ALTER TABLE type_combined_v1 ADD COLUMN `next_theme_idx` INT NOT NULL DEFAULT 0; "},
      {"user_normal_notes", "vscroll_pos",
       "ALTER TABLE user_normal_notes ADD COLUMN `vscroll_pos` BIGINT NOT NULL DEFAULT 0; "},
      {"team_normal_notes", "vscroll_pos",
       "ALTER TABLE team_normal_notes ADD COLUMN `vscroll_pos` BIGINT NOT NULL DEFAULT 0; "},
      // The bin's row text; empty for an entry stored before it, made when listed.
      {"recycles_v1", "list_text",
       "ALTER TABLE recycles_v1 ADD COLUMN `list_text` TEXT NOT NULL DEFAULT ''; "},
  };
  // A new step belongs after the existing ones of its table and its column at the end of the
  // CREATE statement; otherwise old and new files would differ in column order.
  return steps;
}

// Names the top and top_at columns of the container tables, so it can run only once those tables
// exist.
const StatementList& TopValueFixStatements() {
  // Built on the first call, because the on and off texts come from gAppConstants. C++ initialises
  // a function-local static once, even when several threads make the first call together.
  static const StatementList list = BuildTopValueFixes();
  return list;
}

// Raises a stored transparence below the floor to the floor and leaves the others: 4 becomes 10,
// while 10 and 55 stay. After one run no row matches, so it can be repeated.
const StatementList& TransparenceFixStatements() {
  // The constant is passed twice, first as the value to store and then as the limit to compare
  // with. If the two differed, a row could be lifted to a value that still matches, or past values
  // that are allowed.
  static const StatementList list = {
      nbase::StringPrintf("UPDATE transparence_info SET transparence = %d WHERE transparence < %d ",
                          kMinTransparence, kMinTransparence)};
  return list;
}

namespace {

// A long note list's first page walks these in the list's order and stops
// after the page (GetFirstUserNoteTabRowsOfFolders): by fold time, by the
// manual order, and the pinned notes (few) in an index of their own. Not led
// by delete_at: the other reads of live notes filter on columns outside them
// and keep their table scan, where such an index would cost a row lookup per
// note. The notes shown on the desktop (alone or as tabs) are found by
// the last, led by single_show, which no other read filters on first.
StatementList BuildNoteOrderIndexes() {
  // The name suffix and the column list travel as a pair, so one loop can make the statements for
  // every kind. Apart from the short _shown_index, the indexes hold the same nine columns in
  // different orders, so a query that uses just those columns can be answered without visiting the
  // note rows.
  StatementList list;
  // Goes through the shared table of note kinds rather than a list of names, so a kind added there
  // gets its indexes here. The columns named below must then exist in its table.
  for (const NoteKindFacts* kind : kUserNoteKinds) {
    // A std::string copy of the table name, so that it can be joined with + to the literals and
    // used again for the index name.
    const std::string table = kind->table;
    for (const auto& [name, columns] :
         {std::pair{"_fold_order_index",
                    " (fold_at, create_at, local_note_id, delete_at, "
                    "local_folder_id, visibility, top_at, single_show, "
                    "local_sort)"},
          std::pair{"_manual_order_index",
                    " (local_sort, create_at, local_note_id, delete_at, "
                    "local_folder_id, visibility, top_at, single_show, "
                    "fold_at)"},
          std::pair{"_pinned_index",
                    " (top_at, create_at, local_note_id, local_folder_id, "
                    "delete_at, visibility, single_show, local_sort, "
                    "fold_at) WHERE top_at>0"},
          std::pair{"_shown_index", " (single_show, visibility, delete_at)"}}) {
      // Index names are unique within a database and not per table, hence the table name in front.
      // A table user_todo_notes gets user_todo_notes_pinned_index, whose WHERE top_at>0 makes it
      // partial: SQLite uses it only for a query whose own conditions imply top_at>0. IF NOT
      // EXISTS looks at the name alone, so a changed column list needs a new name or a DROP to
      // take effect in existing files.
      list.push_back("CREATE INDEX IF NOT EXISTS " + table + name + " on " + table + columns);
    }
  }
  return list;
}

// Joins the fixed indexes with those generated per note kind into one list. An index speeds up
// reads but is updated by every insert and delete of its table, and by updates of the columns it
// holds, so wide ones are a trade between listing and writing.
StatementList BuildIndexStatements() {
  // The order of columns within an index matters: those compared for equality lead, then those
  // that give the sort order, and the rest are carried along so that the table need not be read.
  // tab_sort_unique_index is also a rule on the data: it allows one row per sort_type, makes a
  // second insert of the same type fail, and cannot be created while duplicates are stored.
  StatementList list = {
      "CREATE INDEX IF NOT EXISTS remote_container_id_index on container_normal "
      "(remote_container_id)",
      "CREATE INDEX IF NOT EXISTS todo_remote_container_id_index on container_todo "
      "(remote_container_id)",
      "CREATE INDEX IF NOT EXISTS remind_remote_container_id_index on container_remind "
      "(remote_container_id)",
      "CREATE INDEX IF NOT EXISTS timeaxis_remote_container_id_index on container_timeaxis "
      "(remote_container_id)",
      "CREATE INDEX IF NOT EXISTS todo_item_remote_container_id_index on todo_items "
      "(remote_container_id)",
      "CREATE INDEX IF NOT EXISTS remind_item_remote_container_id_index on remind_items "
      "(remote_container_id)",
      "CREATE INDEX IF NOT EXISTS timeaxis_item_remote_container_id_index on timeaxis_items "
      "(remote_container_id)",
      "CREATE UNIQUE INDEX IF NOT EXISTS tab_sort_unique_index on tab_sorts (sort_type)",
      // A note's items are read by its local id (windows, uploads, the log rebuild).
      "CREATE INDEX IF NOT EXISTS user_todo_items_note_index on user_todo_items (local_note_id)",
      // A long to-do list's order is read from these alone, its records a
      // page at a time (GetUserTodoItemIdsOfNoteSplit).
      "CREATE INDEX IF NOT EXISTS user_todo_items_list_index on user_todo_items "
      "(local_note_id, delete_at, done_at, top_at, sort, create_at, local_item_id)",
      "CREATE INDEX IF NOT EXISTS team_todo_items_list_index on team_todo_items "
      "(team_id, remote_note_id, delete_at, done_at, top_at, sort, create_at, remote_item_id)",
      "CREATE INDEX IF NOT EXISTS user_remind_items_note_index on user_remind_items "
      "(local_note_id)",
      "CREATE INDEX IF NOT EXISTS user_timeaxis_items_note_index on user_timeaxis_items "
      "(local_note_id)",
      // The bin's list is read from this index alone: the snapshots beside
      // its columns fill most pages of the table.
      "CREATE INDEX IF NOT EXISTS recycles_v1_list_index on recycles_v1 (state, removed_at, "
      "recycle_id, operation, list_text)",
      // A combined window's tabs are read from these indexes alone
      // (GetUserNoteTabRowsOfFolders).
      "CREATE INDEX IF NOT EXISTS user_normal_notes_tab_index on user_normal_notes "
      "(local_folder_id, delete_at, visibility, single_show, local_sort, create_at, top_at, "
      "fold_at, local_note_id)",
      "CREATE INDEX IF NOT EXISTS user_todo_notes_tab_index on user_todo_notes "
      "(local_folder_id, delete_at, visibility, single_show, local_sort, create_at, top_at, "
      "fold_at, local_note_id)",
      "CREATE INDEX IF NOT EXISTS user_remind_notes_tab_index on user_remind_notes "
      "(local_folder_id, delete_at, visibility, single_show, local_sort, create_at, top_at, "
      "fold_at, local_note_id)",
      "CREATE INDEX IF NOT EXISTS user_timeaxis_notes_tab_index on user_timeaxis_notes "
      "(local_folder_id, delete_at, visibility, single_show, local_sort, create_at, top_at, "
      "fold_at, local_note_id)",
  };
  // The strings are moved out of a temporary list that the range-for keeps alive until the loop
  // ends, so no statement text is copied.
  for (std::string& statement : BuildNoteOrderIndexes()) list.push_back(std::move(statement));
  return list;
}

}  // namespace

// Has to run after the column steps. recycles_v1_list_index names list_text, which a recycles_v1
// table from an older file lacks until its step has added it, and creating an index on a missing
// column fails.
const StatementList& CreateIndexStatements() {
  // The table names come from kUserNoteKinds, so later calls return the list as it was first
  // built.
  static const StatementList list = BuildIndexStatements();
  return list;
}

namespace {

// How many live notes (not in the bin) each kind table holds per folder and
// visibility, kept by triggers: a long list's count is read from here rather
// than from every entry of its folders. A kind without a row yet (a file
// made before the table, or one whose notes were never counted) is counted
// once from its table, in the layout's transaction with the triggers.
StatementList BuildNoteCountStatements() {
  // The count table must be first in the list, as the statements after it insert into it or name
  // it in triggers. Its primary key of table, folder and visibility is what the triggers' ON
  // CONFLICT relies on. WITHOUT ROWID stores the rows in that key's own tree, so finding a count
  // takes one search.
  StatementList list = {
      "CREATE TABLE IF NOT EXISTS user_note_counts (note_table TEXT NOT NULL, local_folder_id "
      "TEXT NOT NULL, visible INT NOT NULL, n BIGINT NOT NULL, PRIMARY KEY (note_table, "
      "local_folder_id, visible)) WITHOUT ROWID"};
  // The on text as a quoted SQL literal. Comparing visibility with it gives 1 or 0, which is the
  // value kept in the visible column, so any text other than the on text counts as hidden.
  const std::string on = "'" + On() + "'";
  for (const NoteKindFacts* kind : kUserNoteKinds) {
    const std::string table = kind->table;
    // The table name as a text value, for the note_table column; the unquoted name is used where
    // SQL expects the table itself.
    const std::string quoted = "'" + table + "'";
    // Counts the new state of a note, provided it is live. With 4 visible notes counted in a
    // folder, a fifth meets the existing key and n becomes 5; the first note of a folder has no
    // such key and its row goes in with n 1. The WHERE also has a part in the grammar: without
    // one, SQLite could read the ON after a SELECT as a join condition.
    const std::string add =
        "INSERT INTO user_note_counts (note_table, local_folder_id, visible, "
        "n) SELECT " +
        quoted + ", NEW.local_folder_id, NEW.visibility=" + on +
        ", 1 WHERE NEW.delete_at=0 ON CONFLICT DO UPDATE SET n=n+1; ";
    // Takes the old state of a note out of its count. A note whose delete_at was set had already
    // left the count, so the condition on OLD.delete_at keeps it from being subtracted twice. A
    // count that reaches 0 keeps its row, which readers must treat like a missing one. That row
    // also still marks the kind as counted for the statement below.
    const std::string drop =
        "UPDATE user_note_counts SET n=n-1 WHERE OLD.delete_at=0 AND "
        "note_table=" +
        quoted + " AND local_folder_id=OLD.local_folder_id AND visible=(" + "OLD.visibility=" + on +
        "); ";
    // Counts a kind that has no row yet. GROUP BY 2, 3 means the second and third result columns,
    // folder and visibility: a folder A with 3 visible live notes and 1 hidden one yields (A, 1,
    // 3) and (A, 0, 1). One existing row for the table is enough to skip the whole count, so later
    // runs do not add it again. An empty table yields no row, and its first live note is then
    // counted by the insert trigger.
    list.push_back(
        "INSERT INTO user_note_counts (note_table, local_folder_id, visible, n) SELECT " + quoted +
        ", local_folder_id, visibility=" + on + ", count(*) FROM " + table +
        " WHERE delete_at=0 AND NOT EXISTS (SELECT 1 FROM user_note_counts WHERE "
        "note_table=" +
        quoted + ") GROUP BY 2, 3");
    // Trigger names, too, are shared by the whole database, so they carry the table name. As with
    // the indexes, IF NOT EXISTS keeps an existing trigger with its old body, so a changed body
    // needs a new name or a DROP first.
    const std::string trigger = "CREATE TRIGGER IF NOT EXISTS " + table + "_count_";
    // There is no OLD row on an insert, so it only adds. A note stored with delete_at already set,
    // as when one in the bin is written back, is not counted.
    list.push_back(trigger + "insert AFTER INSERT ON " + table + " BEGIN " + add + "END");
    // There is no NEW row on a delete, so it only subtracts. Removing a note for good that was in
    // the bin leaves the count as it is, because it was subtracted when delete_at was set.
    list.push_back(trigger + "delete AFTER DELETE ON " + table + " BEGIN " + drop + "END");
    // Subtracts the old state and then adds the new one, which covers every change. A move from
    // folder A to B takes 1 from A and gives 1 to B; setting delete_at subtracts only; clearing it
    // adds only; a column set to the same value gives minus 1 and plus 1. The column list keeps
    // the trigger from firing when an update sets none of the three, such as one that saves a
    // title.
    list.push_back(trigger + "update AFTER UPDATE OF local_folder_id, delete_at, visibility ON " +
                   table + " BEGIN " + drop + add + "END");
  }
  return list;
}

}  // namespace

// The statements depend on their order: the count table, then for each kind its first count
// followed by its triggers. They need the user note tables, so they come after
// CreateTableStatements.
const StatementList& NoteCountStatements() {
  // Calls On() while building, so the triggers carry the on text as a literal. A file whose
  // triggers were made with another text would go on comparing with that one.
  static const StatementList list = BuildNoteCountStatements();
  return list;
}

// Finished statements that need no further values. They name next_theme_idx, a column that older
// files get from AddColumnSteps, so they have to run after that step.
const StatementList& ContainerTypeMiscDefaultRows() {
  static const StatementList list = BuildContainerTypeMiscRows();
  return list;
}

// One row with the text id '1', placed by the default note position and size from gAppConstants.
// Unlike the combined_container rows nothing is left open here. Several of its columns, such as
// local_folder_id and selected_note_type, are added by upgrade steps, so those must have run on an
// older file.
const StatementList& SuperCombinedContainerDefaultRows() {
  // The id is in the text, and the twelve placeholders take the four position values, edge_hide,
  // fixed off, combined on, no folder, no folder note type, all folders on, no selected note type
  // and no selected note. Adding a column means extending the column list, the placeholders and
  // the arguments at the same place.
  static const StatementList list = {nbase::StringPrintf(
      "INSERT OR IGNORE INTO super_combined_container (id, pos_left, pos_top, pos_width, "
      "pos_height, edge_hide, fixed, combined, local_folder_id, folder_note_type, is_folder_all, "
      "selected_note_type, selected_local_note_id) VALUES ('1', %ld, %ld, %ld, %ld, '%s', '%s', "
      "'%s' ,'%s' ,'%s' ,'%s','%s' ,'%s')",
      gAppConstants->note_form_default_x, gAppConstants->note_form_default_y,
      gAppConstants->note_form_default_width, gAppConstants->note_form_default_height,
      Utf8(gAppConstants->edge_hide_auto), Off(), On(), "", "", On(), "", "")};
  return list;
}

// Not ready to run: each text still needs left, top, width and height as numbers and then the
// edge_hide text. Run unformatted, the percent placeholders would be a syntax error in SQL.
const StatementList& CombinedContainerDefaultRowTemplates() {
  // What is kept is the unfilled text, so the same list can be formatted again with other
  // positions.
  static const StatementList list = BuildCombinedContainerTemplates();
  return list;
}

// The prompt starts as not silenced, with 0 as the time of a choice not yet made. Once the user's
// choice is stored under id '1', OR IGNORE keeps this row from replacing it.
const StatementList& DeviceVerifyDefaultRows() {
  static const StatementList list = {nbase::StringPrintf(
      "INSERT OR IGNORE INTO device_verify (id, never_show, never_show_at) VALUES ('1', '%s', %ld)",
      Off(), 0)};
  return list;
}

// One row per question that can be silenced, and all start as still asked. Since the insert is
// ignored for a type that exists, adding a key here gives it a row in existing files without
// resetting the answers already stored.
const StatementList& ReconfirmIgnoreDefaultRows() {
  // The types are lookup keys and must be spelt as stored, the one with spaces included.
  // Respelling a key would add a fresh row with the off text and leave the user's answer under the
  // old one.
  static const StatementList list =
      KeyValueRows("INSERT OR IGNORE INTO reconfirm_ignore (type, never_show) VALUES ('%s', '%s')",
                   {{"hide_note", Off()},
                    {"remove_crew", Off()},
                    {"note_form_killed", Off()},
                    {"select item before constant day for todo note", Off()},
                    {"show_note_form_notify", Off()},
                    {"remove_contact", Off()}});
  return list;
}

// Starts each prompt with an ignore time of 0, meaning never put off. The number is written in
// quotes, but the BIGINT column has integer affinity, so SQLite stores '0' as the integer 0.
const StatementList& PromptShortTermIgnoreDefaultRows() {
  static const StatementList list = KeyValueRows(
      "INSERT OR IGNORE INTO prompt_short_term_ignore (type, ignore_at) VALUES ('%s', '%ld')",
      {{"local_offline_use", 0}, {"multi_device_login", 0}});
  return list;
}

// A single key for now, kept in the same form as the other key lists so that further tips can be
// added as pairs. The tip begins as not ignored.
const StatementList& NewFeatureTipsIgnoreDefaultRows() {
  static const StatementList list = KeyValueRows(
      "INSERT OR IGNORE INTO new_feature_tips_ignore (type, ignore) VALUES ('%s', '%s')",
      {{"super_note", Off()}});
  return list;
}

// Unlike the ignore tables, these switches do not share one starting value: two begin on and three
// off. The value matters for rows that are missing; a switch that the program or the user has
// changed is left as it is.
const StatementList& MiscTriggerDefaultRows() {
  // Two of the off keys record that a one-time transfer has been done. Removing or respelling such
  // a key would bring it back as off on the next run, which reads as not yet done.
  static const StatementList list =
      KeyValueRows("INSERT OR IGNORE INTO misc_trigger (type, onoff) VALUES ('%s', '%s')",
                   {{"do_not_merge_default_notes", Off()},
                    {"show_lock_again_guide", On()},
                    {"expand_done_todo_item", On()},
                    {"old_combined_properties_transfered", Off()},
                    {"old_type_combined_update_to_super_combined_once", Off()}});
  return list;
}

// The value starts as an empty text and not as NULL, because the column is declared NOT NULL. A
// reader thus meets the empty string until something has been stored.
const StatementList& MiscStringDefaultRows() {
  static const StatementList list =
      KeyValueRows("INSERT OR IGNORE INTO misc_string (type, value) VALUES ('%s', '%s')",
                   {{"use_guide_client_version", ""}});
  return list;
}

// The arguments are int64_t to match %lld. The quoted numbers become integers through the column's
// affinity, so '300' is stored as 300 and compares as a number.
const StatementList& MiscInt64DefaultRows() {
  // These are starting values, not limits enforced here: a changed 300, 400 or 500 reaches new
  // files, while a file that has the row keeps its stored number.
  static const StatementList list =
      KeyValueRows("INSERT OR IGNORE INTO misc_int64 (type, value) VALUES ('%s', '%lld')",
                   {{"max_folder_create_count", int64_t{300}},
                    {"last_import_datetime", int64_t{0}},
                    {"sort_form_width", int64_t{400}},
                    {"sort_form_height", int64_t{500}}});
  return list;
}

// Written as a plain literal with 'on' in the text, so this list does not depend on gAppConstants.
// The id is given because a BIGINT key is not numbered by SQLite. All three parts of the main
// window start shown or expanded.
const StatementList& MainFormParamsDefaultRows() {
  static const StatementList list = {
      "INSERT OR IGNORE INTO main_form_params (id, left_modules_show, module_function_expand, "
      "module_collection_expand) VALUES (1, 'on', 'on', 'on')"};
  return list;
}

// Returns one string and not a list, since there is a single row, and it is ready to run. The
// filter starts with everything included: is_all is on, is_user is off and no team is named, so
// these three agree with each other.
const std::string& CalendarFilterDefaultRow() {
  static const std::string row = nbase::StringPrintf(
      "INSERT OR IGNORE INTO calendar_filter (id, is_all, is_user, team_id, calendar_view_type, "
      "include_other_user_item, include_privacy_item) VALUES (1, 'on', 'off', '', '%s', 'on', "
      "'on')",
      "day");
  return row;
}

// A text to be formatted by the caller with six values: left, top, width and height as 64-bit
// numbers, then the edge_hide text, then selected_show_note_type. The last one stands between the
// two shared groups, so it comes after edge_hide although many columns lie between them.
const std::string& SuperCombinedV1DefaultRowTemplate() {
  // The first shared list is wrapped in std::string because two character arrays cannot be joined
  // with +; from there on the rest joins to a string. The shared lists hold no percent sign, so
  // they pass through the caller's formatting unchanged.
  static const std::string row =
      "INSERT OR IGNORE INTO super_combined_v1 (id, enable, pos_left, pos_top, pos_width, "
      "pos_height, edge_hide, fixed, " +
      std::string(kCollectionColumns) + ", selected_show_note_type, " + kNoteColumns +
      ") VALUES (1, 'on', %lld, %lld, %lld, %lld, '%s', 'off', " + kCollectionDefaults +
      ", '%s', " + kNoteDefaults + ")";
  return row;
}

// To be formatted once per note type, which is the table's key. The values are the type, then
// left, top, width and height, then the edge_hide text. The type comes first here, whereas the
// template above has a fixed id and no such value. Numbering of new notes starts at 1 and the
// theme index at 0.
const std::string& TypeCombinedV1DefaultRowTemplate() {
  // next_theme_idx stands last, as in the table, and is an added column, so an older
  // type_combined_v1 must have had its step before this insert runs.
  static const std::string row =
      "INSERT OR IGNORE INTO type_combined_v1 (note_type, pos_left, pos_top, pos_width, "
      "pos_height, edge_hide, fixed, next_note_num, " +
      std::string(kCollectionColumns) + ", " + kNoteColumns +
      ", next_theme_idx) VALUES ('%s', %lld, %lld, %lld, %lld, '%s', 'off', 1, " +
      kCollectionDefaults + ", " + kNoteDefaults + ", 0)";
  return row;
}

// Starts with transparency off and the value at its floor, so switching it on later begins from an
// allowed value. The id is the text '1', unlike the numeric keys of personal and
// normal_note_setting.
const StatementList& TransparenceInfoDefaultRows() {
  static const StatementList list = {nbase::StringPrintf(
      "INSERT OR IGNORE INTO transparence_info (id, transparent, transparence) VALUES ('1', '%s', "
      "%d)",
      Off(), kMinTransparence)};
  return list;
}

// Creates the row that every update in DataDB filters on with idx 1; without it those updates
// would match nothing. An account's existing row is kept whole, so new default names or themes
// here affect new files only.
const StatementList& PersonalDefaultRows() {
  // The 28 values follow the column list: idx, folder name and icon, then five looks of four
  // values each (theme, custom flag, colour, style) for default, today, done, expired and coming,
  // then the four priority names and the expand state. In the column list the done look precedes
  // expired, so the argument rows must not be sorted into another order. The names are UTF-16
  // literals and go through the same '%s' as the others.
  static const StatementList list = {nbase::StringPrintf(
      "INSERT OR IGNORE INTO personal (idx, default_folder_name, default_folder_icon, "
      "default_todo_theme, default_todo_custom_theme, default_todo_custom_bg_color, "
      "default_todo_custom_style, today_todo_theme, today_todo_custom_theme, "
      "today_todo_custom_bg_color, today_todo_custom_style, done_todo_theme, "
      "done_todo_custom_theme, done_todo_custom_bg_color, done_todo_custom_style, "
      "expired_todo_theme, expired_todo_custom_theme, expired_todo_custom_bg_color, "
      "expired_todo_custom_style, coming_todo_theme, coming_todo_custom_theme, "
      "coming_todo_custom_bg_color, coming_todo_custom_style, ui_name, nui_name, uni_name, "
      "nuni_name, expand_onoff) VALUES (%lld, '%s', '%s', "
      "'%s', '%s', %lld, '%s', '%s', '%s', %lld, '%s', '%s', '%s', %lld, '%s', "
      "'%s', '%s', %lld, '%s', '%s', '%s', %lld, '%s', '%s', '%s', '%s', '%s', '%s')",
      int64_t{1}, u"未分类", "",                         //
      "theme6", Off(), kDefaultCustomBgColor, "white",   //
      "theme11", Off(), kDefaultCustomBgColor, "white",  //
      "theme3", Off(), kDefaultCustomBgColor, "white",   //
      "theme8", Off(), kDefaultCustomBgColor, "white",   //
      "theme9", Off(), kDefaultCustomBgColor, "white",   //
      u"重要紧急", u"重要不紧急", u"紧急不重要", u"不重要不紧急", On())};
  return list;
}

// One row with idx 1, holding the text and background colours a user starts with for selected
// text. As with the other default rows, colours stored later are not overwritten.
const StatementList& NormalNoteSettingDefaultRows() {
  // idx is passed as int64_t to match %lld and must be given, since a BIGINT PRIMARY KEY is not
  // filled in by SQLite.
  static const StatementList list = {nbase::StringPrintf(
      "INSERT OR IGNORE INTO normal_note_setting (idx, selected_text_default_color, "
      "selected_text_default_bgcolor) VALUES (%lld, '%s', '%s')",
      int64_t{1}, "red", "blue")};
  return list;
}

}  // namespace zettrapad
