// The column layout every per-account database ends with: table, then its
// columns in order as "name TYPE", "PK" marking key columns.
#pragma once

#include <utility>
#include <vector>

namespace zettrapad::test {

inline const std::vector<std::pair<const char*, const char*>>& GoldenColumns() {
  static const std::vector<std::pair<const char*, const char*>> golden = {
      {"misc", "id TEXT PK, last_logined_user_id TEXT"},
      {"force_update_version", "id TEXT PK, version TEXT"},
      {"device_verify", "id TEXT PK, never_show TEXT, never_show_at BIGINT"},
      {"reconfirm_ignore", "type TEXT PK, never_show TEXT"},
      {"prompt_short_term_ignore", "type TEXT PK, ignore_at BIGINT"},
      {"new_feature_tips_ignore", "type TEXT PK, ignore TEXT"},
      {"misc_trigger", "type TEXT PK, onoff TEXT"},
      {"misc_string", "type TEXT PK, value TEXT"},
      {"misc_int64", "type TEXT PK, value BIGINT"},
      {"container_type_misc",
       "container_type TEXT PK, visibility INT, combined INT, next_num INT, next_theme_idx INT"},
      {"super_combined_container",
       "id TEXT PK, pos_left INT, pos_top INT, pos_width INT, pos_height INT, edge_hide TEXT, "
       "fixed TEXT, combined TEXT, local_folder_id TEXT, folder_note_type TEXT, is_folder_all "
       "TEXT, selected_note_type TEXT, selected_local_note_id TEXT"},
      {"combined_container",
       "container_type TEXT PK, pos_left INT, pos_top INT, pos_width INT, pos_height INT, "
       "edge_hide TEXT, fixed TEXT, local_folder_id TEXT, is_folder_all TEXT, "
       "selected_local_note_id TEXT"},
      {"holidays", "solar_date TEXT PK, holiday_name TEXT, term_name TEXT, day_type TEXT"},
      {"main_form_params",
       "id BIGINT PK, left_modules_show TEXT, module_function_expand TEXT, "
       "module_collection_expand TEXT"},
      {"calendar_filter",
       "id BIGINT PK, is_all TEXT, is_user TEXT, team_id TEXT, calendar_view_type TEXT, "
       "include_other_user_item TEXT, include_privacy_item TEXT"},
      {"super_combined_v1",
       "id BIGINT PK, enable TEXT, pos_left BIGINT, pos_top BIGINT, pos_width BIGINT, pos_height "
       "BIGINT, edge_hide TEXT, fixed TEXT, is_selectd_team_collection TEXT, selected_team_id "
       "TEXT, is_selectd_team_node TEXT, is_selectd_team_default_folder TEXT, "
       "selected_team_remote_folder_id TEXT, is_selectd_user_node TEXT, is_selectd_privacy_node "
       "TEXT, is_selectd_user_default_folder TEXT, selected_user_local_folder_id TEXT, "
       "selected_show_note_type TEXT, is_none TEXT, is_virtual_note TEXT, virtual_note_note_type "
       "TEXT, virtual_note_virtual_note_type TEXT, virtual_note_is_team_note TEXT, "
       "virtual_note_team_id TEXT, note_is_team_note TEXT, note_note_type TEXT, "
       "note_user_local_note_id TEXT, note_team_id TEXT, note_team_remote_note_id TEXT"},
      {"type_combined_v1",
       "note_type TEXT PK, pos_left BIGINT, pos_top BIGINT, pos_width BIGINT, pos_height BIGINT, "
       "edge_hide TEXT, fixed TEXT, next_note_num BIGINT, is_selectd_team_collection TEXT, "
       "selected_team_id TEXT, is_selectd_team_node TEXT, is_selectd_team_default_folder TEXT, "
       "selected_team_remote_folder_id TEXT, is_selectd_user_node TEXT, is_selectd_privacy_node "
       "TEXT, is_selectd_user_default_folder TEXT, selected_user_local_folder_id TEXT, is_none "
       "TEXT, is_virtual_note TEXT, virtual_note_note_type TEXT, virtual_note_virtual_note_type "
       "TEXT, virtual_note_is_team_note TEXT, virtual_note_team_id TEXT, note_is_team_note TEXT, "
       "note_note_type TEXT, note_user_local_note_id TEXT, note_team_id TEXT, "
       "note_team_remote_note_id TEXT, next_theme_idx BIGINT"},
      {"container_normal",
       "data_version TEXT, owner_id TEXT, mode TEXT, display TEXT, visibility TEXT, theme TEXT, "
       "local_container_id TEXT PK, remote_container_id TEXT, name TEXT, body TEXT, top TEXT, "
       "team_id TEXT, team_role TEXT, team_code TEXT, top_at BIGINT, create_at BIGINT, update_at "
       "BIGINT, delete_at BIGINT, pos_left INT, pos_top INT, pos_width INT, pos_height INT, "
       "edge_hide TEXT, fixed TEXT, text TEXT, single_show TEXT, custom_theme TEXT, "
       "custom_bg_color BIGINT, custom_style TEXT, local_at BIGINT"},
      {"container_todo",
       "data_version TEXT, owner_id TEXT, mode TEXT, display TEXT, visibility TEXT, theme TEXT, "
       "local_container_id TEXT PK, remote_container_id TEXT, name TEXT, top TEXT, team_id TEXT, "
       "team_role TEXT, team_code TEXT, top_at BIGINT, create_at BIGINT, update_at BIGINT, "
       "delete_at BIGINT, pos_left INT, pos_top INT, pos_width INT, pos_height INT, edge_hide "
       "TEXT, fixed TEXT, single_show TEXT, custom_theme TEXT, custom_bg_color BIGINT, "
       "custom_style TEXT"},
      {"container_remind",
       "data_version TEXT, owner_id TEXT, mode TEXT, display TEXT, visibility TEXT, theme TEXT, "
       "local_container_id TEXT PK, remote_container_id TEXT, name TEXT, top TEXT, team_id TEXT, "
       "team_role TEXT, team_code TEXT, top_at BIGINT, create_at BIGINT, update_at BIGINT, "
       "delete_at BIGINT, pos_left INT, pos_top INT, pos_width INT, pos_height INT, edge_hide "
       "TEXT, fixed TEXT, single_show TEXT, custom_theme TEXT, custom_bg_color BIGINT, "
       "custom_style TEXT"},
      {"container_timeaxis",
       "data_version TEXT, owner_id TEXT, mode TEXT, display TEXT, visibility TEXT, theme TEXT, "
       "local_container_id TEXT PK, remote_container_id TEXT, name TEXT, top TEXT, team_id TEXT, "
       "team_role TEXT, team_code TEXT, top_at BIGINT, create_at BIGINT, update_at BIGINT, "
       "delete_at BIGINT, pos_left INT, pos_top INT, pos_width INT, pos_height INT, edge_hide "
       "TEXT, fixed TEXT, reversed TEXT, single_show TEXT, custom_theme TEXT, custom_bg_color "
       "BIGINT, custom_style TEXT"},
      {"todo_items",
       "data_version TEXT, owner_id TEXT, local_container_id TEXT, remote_container_id TEXT, "
       "local_item_id TEXT PK, remote_item_id TEXT, body TEXT, top TEXT, done TEXT, remind_year "
       "TEXT, remind_month TEXT, remind_day TEXT, remind_hour TEXT, remind_minute TEXT, "
       "remind_sms TEXT, remind_popup TEXT, remind_user_ids TEXT, create_at BIGINT, update_at "
       "BIGINT, delete_at BIGINT, top_at BIGINT, done_at BIGINT, sort BIGINT, next_remind_at "
       "BIGINT, text TEXT, notify_sms TEXT, notify_popup TEXT, notify_year TEXT, notify_month "
       "TEXT, notify_day TEXT, notify_hour TEXT, notify_minute TEXT, notify_user_ids TEXT, "
       "notify_predefined_aheads TEXT, notify_custom_aheads TEXT, constant_pattern TEXT, "
       "constant_days_of_week TEXT, constant_days_of_month TEXT, constant_months_of_year TEXT, "
       "constant_days_of_year TEXT, constant_dates TEXT, constant_year_from TEXT, "
       "constant_month_from TEXT, constant_day_from TEXT, constant_year_to TEXT, "
       "constant_month_to TEXT, constant_day_to TEXT, constant_over_pattern TEXT, constant_times "
       "TEXT, constant_at TEXT, doer_id TEXT, doer_username TEXT, doer_nickname TEXT, closed "
       "TEXT, creater_id TEXT, creater_username TEXT, creater_nickname TEXT"},
      {"remind_items",
       "data_version TEXT, owner_id TEXT, local_container_id TEXT, remote_container_id TEXT, "
       "local_item_id TEXT PK, remote_item_id TEXT, body TEXT, top TEXT, sort BIGINT, "
       "remind_pattern TEXT, remind_year TEXT, remind_month TEXT, remind_day TEXT, remind_hour "
       "TEXT, remind_minute TEXT, remind_sms TEXT, remind_popup TEXT, remind_days_of_month TEXT, "
       "remind_days_of_week TEXT, remind_hour_from TEXT, remind_hour_to TEXT, remind_minute_from "
       "TEXT, remind_minute_to TEXT, remind_interval TEXT, remind_user_ids TEXT, create_at "
       "BIGINT, update_at BIGINT, delete_at BIGINT, top_at BIGINT, next_remind_at BIGINT, text "
       "TEXT"},
      {"timeaxis_items",
       "data_version TEXT, owner_id TEXT, local_container_id TEXT, remote_container_id TEXT, "
       "local_item_id TEXT PK, remote_item_id TEXT, body TEXT, remind_year TEXT, remind_month "
       "TEXT, remind_day TEXT, remind_hour TEXT, remind_minute TEXT, remind_sms TEXT, "
       "remind_popup TEXT, remind_user_ids TEXT, create_at BIGINT, update_at BIGINT, delete_at "
       "BIGINT, complete_at BIGINT, next_remind_at BIGINT, text TEXT"},
      {"operations",
       "id INTEGER PK, data_version TEXT, operation_id TEXT, operater TEXT, operation_object "
       "TEXT, belong_cluster_type TEXT, belong_local_cluster_id TEXT, operation TEXT, "
       "operation_details TEXT, operation_state TEXT, operation_at BIGINT, why_failed TEXT"},
      {"operations_v1",
       "id INTEGER PK, data_version TEXT, related_object_opr_infos TEXT, operation TEXT, "
       "operation_details TEXT, operation_state TEXT, operation_id TEXT, operater TEXT, "
       "operation_at BIGINT, why_failed TEXT"},
      {"login_histories",
       "data_version TEXT, username TEXT, password TEXT, remember_password TEXT, user_id TEXT PK, "
       "login_at INTEGER, create_at INTEGER, login_way TEXT, session_id TEXT"},
      {"user_keys",
       "user_id TEXT PK, username TEXT, password TEXT, salt TEXT, login_at INTEGER, nickname "
       "TEXT, avatar TEXT, sms_phonenumber TEXT"},
      {"backups",
       "data_version TEXT, operation TEXT, belong_local_container_id TEXT, object_details TEXT, "
       "backup_id TEXT PK, operater TEXT, backup_at BIGINT"},
      {"recycles",
       "data_version TEXT, operation TEXT, object_details TEXT, state TEXT, recycle_id TEXT PK, "
       "operater TEXT, removed_at BIGINT, recovered_at BIGINT"},
      {"notices",
       "id INTEGER PK, data_version TEXT, notice_type TEXT, notice_briefs TEXT, object_details "
       "TEXT, read TEXT, create_at BIGINT, read_at BIGINT, delete_at BIGINT"},
      {"notices_v1",
       "id INTEGER PK, data_version TEXT, notice_type TEXT, notice_briefs TEXT, object_details "
       "TEXT, read TEXT, create_at BIGINT, read_at BIGINT, delete_at BIGINT"},
      {"tab_sorts", "data_version TEXT, sort_type TEXT, sort_ids TEXT"},
      {"folders",
       "data_version TEXT, owner_id TEXT, local_folder_id TEXT PK, remote_folder_id TEXT, "
       "parent_local_folder_id TEXT, name TEXT, icon TEXT, create_at BIGINT, delete_at BIGINT"},
      {"folder_note_infos",
       "data_version TEXT, owner_id TEXT, note_type TEXT PK, local_note_id TEXT PK, "
       "local_folder_id TEXT, delete_at BIGINT"},
      {"bug_fixeds", "client_version TEXT, descriptions TEXT"},
      {"custom_theme_customized_colors", "color BIGINT"},
      {"custom_theme_fixed_colors",
       "idx BIGINT PK, enable TEXT, custom_bg_color BIGINT, custom_style TEXT"},
      {"transparence_info", "id TEXT PK, transparent TEXT, transparence INT"},
      {"personal",
       "idx BIGINT PK, default_folder_name TEXT, default_folder_icon TEXT, default_todo_theme "
       "TEXT, default_todo_custom_theme TEXT, default_todo_custom_bg_color BIGINT, "
       "default_todo_custom_style TEXT, today_todo_theme TEXT, today_todo_custom_theme TEXT, "
       "today_todo_custom_bg_color BIGINT, today_todo_custom_style TEXT, done_todo_theme TEXT, "
       "done_todo_custom_theme TEXT, done_todo_custom_bg_color BIGINT, done_todo_custom_style "
       "TEXT, expired_todo_theme TEXT, expired_todo_custom_theme TEXT, "
       "expired_todo_custom_bg_color BIGINT, expired_todo_custom_style TEXT, coming_todo_theme "
       "TEXT, coming_todo_custom_theme TEXT, coming_todo_custom_bg_color BIGINT, "
       "coming_todo_custom_style TEXT, ui_name TEXT, nui_name TEXT, uni_name TEXT, nuni_name "
       "TEXT, expand_onoff TEXT"},
      {"teams",
       "team_id TEXT PK, team_code TEXT, team_name TEXT, create_at BIGINT, crew_num BIGINT, "
       "default_team_role TEXT, my_team_role TEXT, default_folder_name TEXT, default_folder_icon "
       "TEXT, default_todo_theme TEXT, default_todo_custom_theme TEXT, "
       "default_todo_custom_bg_color BIGINT, default_todo_custom_style TEXT, today_todo_theme "
       "TEXT, today_todo_custom_theme TEXT, today_todo_custom_bg_color BIGINT, "
       "today_todo_custom_style TEXT, done_todo_theme TEXT, done_todo_custom_theme TEXT, "
       "done_todo_custom_bg_color BIGINT, done_todo_custom_style TEXT, expired_todo_theme TEXT, "
       "expired_todo_custom_theme TEXT, expired_todo_custom_bg_color BIGINT, "
       "expired_todo_custom_style TEXT, coming_todo_theme TEXT, coming_todo_custom_theme TEXT, "
       "coming_todo_custom_bg_color BIGINT, coming_todo_custom_style TEXT, assigned_todo_theme "
       "TEXT, assigned_todo_custom_theme TEXT, assigned_todo_custom_bg_color BIGINT, "
       "assigned_todo_custom_style TEXT, expand_onoff TEXT"},
      {"crews",
       "crew_id TEXT PK, team_id TEXT, team_role TEXT, create_at BIGINT, user_id TEXT, username "
       "TEXT, raw_username TEXT, nickname TEXT, avatar TEXT"},
      {"user_folders",
       "user_id TEXT, local_folder_id TEXT PK, remote_folder_id TEXT, parent_local_folder_id "
       "TEXT, folder_name TEXT, folder_icon TEXT, create_at BIGINT, fold_at BIGINT, delete_at "
       "BIGINT, expand_onoff TEXT"},
      {"team_folders",
       "team_id TEXT, remote_folder_id TEXT PK, parent_remote_folder_id TEXT, folder_name TEXT, "
       "folder_icon TEXT, create_at BIGINT, fold_at BIGINT, delete_at BIGINT, expand_onoff TEXT"},
      {"user_normal_notes",
       "local_note_id TEXT PK, remote_note_id TEXT, local_folder_id TEXT, remote_folder_id TEXT, "
       "body TEXT, local_at BIGINT, original_content TEXT, original_content_save_at BIGINT, "
       "user_id TEXT, title TEXT, theme TEXT, custom_theme TEXT, custom_bg_color BIGINT, "
       "custom_style TEXT, display TEXT, visibility TEXT, privacy TEXT, top_at BIGINT, create_at "
       "BIGINT, update_at BIGINT, fold_at BIGINT, delete_at BIGINT, pos_left BIGINT, pos_top "
       "BIGINT, pos_width BIGINT, pos_height BIGINT, edge_hide TEXT, fixed TEXT, single_show "
       "TEXT, local_sort BIGINT, text TEXT, vscroll_pos BIGINT"},
      {"user_remind_notes",
       "local_note_id TEXT PK, remote_note_id TEXT, local_folder_id TEXT, remote_folder_id TEXT, "
       "user_id TEXT, title TEXT, theme TEXT, custom_theme TEXT, custom_bg_color BIGINT, "
       "custom_style TEXT, display TEXT, visibility TEXT, privacy TEXT, top_at BIGINT, create_at "
       "BIGINT, update_at BIGINT, fold_at BIGINT, delete_at BIGINT, pos_left BIGINT, pos_top "
       "BIGINT, pos_width BIGINT, pos_height BIGINT, edge_hide TEXT, fixed TEXT, single_show "
       "TEXT, local_sort BIGINT"},
      {"user_remind_items",
       "local_item_id TEXT PK, remote_item_id TEXT, local_note_id TEXT, remote_note_id TEXT, "
       "user_id TEXT, body TEXT, remind_sms TEXT, remind_desktop_popup TEXT, remind_mobile_popup "
       "TEXT, remind_pattern TEXT, remind_year BIGINT, remind_month BIGINT, remind_day BIGINT, "
       "remind_hour BIGINT, remind_minute BIGINT, remind_days_of_month BIGINT, "
       "remind_days_of_week BIGINT, remind_hour_from BIGINT, remind_hour_to BIGINT, "
       "remind_minute_from BIGINT, remind_minute_to BIGINT, remind_interval BIGINT, top_at "
       "BIGINT, sort BIGINT, create_at BIGINT, update_at BIGINT, delete_at BIGINT, next_remind_at "
       "BIGINT, text TEXT"},
      {"user_todo_notes",
       "local_note_id TEXT PK, remote_note_id TEXT, local_folder_id TEXT, remote_folder_id TEXT, "
       "user_id TEXT, title TEXT, theme TEXT, custom_theme TEXT, custom_bg_color BIGINT, "
       "custom_style TEXT, display TEXT, visibility TEXT, privacy TEXT, top_at BIGINT, create_at "
       "BIGINT, update_at BIGINT, fold_at BIGINT, delete_at BIGINT, pos_left BIGINT, pos_top "
       "BIGINT, pos_width BIGINT, pos_height BIGINT, edge_hide TEXT, fixed TEXT, single_show "
       "TEXT, local_sort BIGINT"},
      {"user_todo_items",
       "local_item_id TEXT PK, remote_item_id TEXT, local_note_id TEXT, remote_note_id TEXT, "
       "user_id TEXT, body TEXT, original_content TEXT, original_content_save_at BIGINT, priority "
       "TEXT, done TEXT, closed TEXT, done_at BIGINT, doer_id TEXT, doer_username TEXT, "
       "doer_nickname TEXT, creater_id TEXT, creater_username TEXT, creater_nickname TEXT, "
       "notify_sms TEXT, notify_desktop_popup TEXT, notify_mobile_popup TEXT, notify_year BIGINT, "
       "notify_month BIGINT, notify_day BIGINT, notify_hour BIGINT, notify_minute BIGINT, "
       "notify_predefined_aheads TEXT, notify_custom_aheads TEXT, constant_pattern TEXT, "
       "constant_days_of_week BIGINT, constant_days_of_month BIGINT, constant_months_of_year "
       "BIGINT, constant_days_of_year TEXT, constant_dates TEXT, constant_year_from BIGINT, "
       "constant_month_from BIGINT, constant_day_from BIGINT, constant_year_to BIGINT, "
       "constant_month_to BIGINT, constant_day_to BIGINT, constant_over_pattern TEXT, "
       "constant_times BIGINT, constant_at TEXT, top_at BIGINT, sort BIGINT, create_at BIGINT, "
       "update_at BIGINT, delete_at BIGINT, next_remind_at BIGINT, text TEXT"},
      {"user_timeaxis_notes",
       "local_note_id TEXT PK, remote_note_id TEXT, local_folder_id TEXT, remote_folder_id TEXT, "
       "user_id TEXT, title TEXT, theme TEXT, custom_theme TEXT, custom_bg_color BIGINT, "
       "custom_style TEXT, display TEXT, visibility TEXT, privacy TEXT, top_at BIGINT, create_at "
       "BIGINT, update_at BIGINT, fold_at BIGINT, delete_at BIGINT, pos_left BIGINT, pos_top "
       "BIGINT, pos_width BIGINT, pos_height BIGINT, edge_hide TEXT, fixed TEXT, reversed TEXT, "
       "single_show TEXT, local_sort BIGINT"},
      {"user_timeaxis_items",
       "local_item_id TEXT PK, remote_item_id TEXT, local_note_id TEXT, remote_note_id TEXT, "
       "user_id TEXT, body TEXT, priority TEXT, remind_sms TEXT, remind_desktop_popup TEXT, "
       "remind_mobile_popup TEXT, remind_year BIGINT, remind_month BIGINT, remind_day BIGINT, "
       "remind_hour BIGINT, remind_minute BIGINT, create_at BIGINT, update_at BIGINT, delete_at "
       "BIGINT, next_remind_at BIGINT, complete_at BIGINT, text TEXT"},
      {"team_normal_notes",
       "remote_note_id TEXT PK, remote_folder_id TEXT, body TEXT, local_at BIGINT, "
       "original_content TEXT, original_content_save_at BIGINT, team_id TEXT, title TEXT, theme "
       "TEXT, custom_theme TEXT, custom_bg_color BIGINT, custom_style TEXT, display TEXT, "
       "visibility TEXT, top_at BIGINT, create_at BIGINT, update_at BIGINT, fold_at BIGINT, "
       "delete_at BIGINT, pos_left BIGINT, pos_top BIGINT, pos_width BIGINT, pos_height BIGINT, "
       "edge_hide TEXT, fixed TEXT, single_show TEXT, local_sort BIGINT, text TEXT, vscroll_pos "
       "BIGINT"},
      {"team_remind_notes",
       "remote_note_id TEXT PK, remote_folder_id TEXT, team_id TEXT, title TEXT, theme TEXT, "
       "custom_theme TEXT, custom_bg_color BIGINT, custom_style TEXT, display TEXT, visibility "
       "TEXT, top_at BIGINT, create_at BIGINT, update_at BIGINT, fold_at BIGINT, delete_at "
       "BIGINT, pos_left BIGINT, pos_top BIGINT, pos_width BIGINT, pos_height BIGINT, edge_hide "
       "TEXT, fixed TEXT, single_show TEXT, local_sort BIGINT"},
      {"team_remind_items",
       "remote_item_id TEXT PK, remote_note_id TEXT, team_id TEXT, body TEXT, remind_sms TEXT, "
       "remind_desktop_popup TEXT, remind_mobile_popup TEXT, remind_pattern TEXT, remind_year "
       "BIGINT, remind_month BIGINT, remind_day BIGINT, remind_hour BIGINT, remind_minute BIGINT, "
       "remind_days_of_month BIGINT, remind_days_of_week BIGINT, remind_hour_from BIGINT, "
       "remind_hour_to BIGINT, remind_minute_from BIGINT, remind_minute_to BIGINT, "
       "remind_interval BIGINT, remind_user_ids TEXT, top_at BIGINT, sort BIGINT, create_at "
       "BIGINT, update_at BIGINT, delete_at BIGINT, next_remind_at BIGINT, text TEXT"},
      {"team_timeaxis_notes",
       "remote_note_id TEXT PK, remote_folder_id TEXT, team_id TEXT, title TEXT, theme TEXT, "
       "custom_theme TEXT, custom_bg_color BIGINT, custom_style TEXT, display TEXT, visibility "
       "TEXT, top_at BIGINT, create_at BIGINT, update_at BIGINT, fold_at BIGINT, delete_at "
       "BIGINT, pos_left BIGINT, pos_top BIGINT, pos_width BIGINT, pos_height BIGINT, edge_hide "
       "TEXT, fixed TEXT, reversed TEXT, single_show TEXT, local_sort BIGINT"},
      {"team_timeaxis_items",
       "remote_item_id TEXT PK, remote_note_id TEXT, team_id TEXT, body TEXT, priority TEXT, "
       "remind_sms TEXT, remind_desktop_popup TEXT, remind_mobile_popup TEXT, remind_year BIGINT, "
       "remind_month BIGINT, remind_day BIGINT, remind_hour BIGINT, remind_minute BIGINT, "
       "remind_user_ids TEXT, create_at BIGINT, update_at BIGINT, delete_at BIGINT, "
       "next_remind_at BIGINT, complete_at BIGINT, text TEXT"},
      {"team_todo_notes",
       "remote_note_id TEXT PK, remote_folder_id TEXT, team_id TEXT, title TEXT, theme TEXT, "
       "custom_theme TEXT, custom_bg_color BIGINT, custom_style TEXT, display TEXT, visibility "
       "TEXT, top_at BIGINT, create_at BIGINT, update_at BIGINT, fold_at BIGINT, delete_at "
       "BIGINT, pos_left BIGINT, pos_top BIGINT, pos_width BIGINT, pos_height BIGINT, edge_hide "
       "TEXT, fixed TEXT, single_show TEXT, local_sort BIGINT"},
      {"team_todo_items",
       "remote_item_id TEXT PK, remote_note_id TEXT, team_id TEXT, body TEXT, original_content "
       "TEXT, original_content_save_at BIGINT, priority TEXT, done TEXT, closed TEXT, done_at "
       "BIGINT, doer_id TEXT, doer_username TEXT, doer_nickname TEXT, creater_id TEXT, "
       "creater_username TEXT, creater_nickname TEXT, notify_sms TEXT, notify_desktop_popup TEXT, "
       "notify_mobile_popup TEXT, notify_year BIGINT, notify_month BIGINT, notify_day BIGINT, "
       "notify_hour BIGINT, notify_minute BIGINT, notify_user_ids TEXT, over_user_ids TEXT, "
       "assignment_extra_data TEXT, notify_predefined_aheads TEXT, notify_custom_aheads TEXT, "
       "constant_pattern TEXT, constant_days_of_week BIGINT, constant_days_of_month BIGINT, "
       "constant_months_of_year BIGINT, constant_days_of_year TEXT, constant_dates TEXT, "
       "constant_year_from BIGINT, constant_month_from BIGINT, constant_day_from BIGINT, "
       "constant_year_to BIGINT, constant_month_to BIGINT, constant_day_to BIGINT, "
       "constant_over_pattern TEXT, constant_times BIGINT, constant_at TEXT, top_at BIGINT, sort "
       "BIGINT, create_at BIGINT, update_at BIGINT, delete_at BIGINT, next_remind_at BIGINT, text "
       "TEXT"},
      {"normal_note_setting",
       "idx BIGINT PK, selected_text_default_color TEXT, selected_text_default_bgcolor TEXT"},
      {"recycles_v1",
       "operation TEXT, object_details TEXT, state TEXT, recycle_id TEXT PK, operater TEXT, "
       "removed_at BIGINT, recovered_at BIGINT, list_text TEXT"},
      {"backups_v1",
       "operation TEXT, team_id TEXT, belong_note_id TEXT, object_details TEXT, backup_id TEXT "
       "PK, operater TEXT, backup_at BIGINT"},
      {"team_note_sync_ats", "team_id TEXT PK, note_type TEXT PK, lastest_update_at BIGINT"},
      {"user_note_sync_ats", "note_type TEXT PK, lastest_update_at BIGINT"},
      {"user_note_counts", "note_table TEXT PK, local_folder_id TEXT PK, visible INT PK, n BIGINT"},
      {"team_item_sync_ats", "team_id TEXT PK, note_type TEXT KEY PK, lastest_update_at BIGINT"},
      {"user_item_sync_ats", "note_type TEXT PK, lastest_update_at BIGINT"},
  };
  return golden;
}

}  // namespace zettrapad::test
