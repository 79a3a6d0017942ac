// AppConstants: every fixed text and number that more than one part of the
// program needs, the service path table (inherited from `ApiPaths`), the
// validation patterns, and the protected configuration (secrets and deployment
// values read from the protected settings file, never literals in the code).
//
// One instance for the process, reached through `gAppConstants`
// (`gAppConstants->setting_on`). It is built on first use, or earlier by
// `InitAppConstants`, which the start-up code calls before any worker thread
// starts; afterwards it is only read, so every thread reads it without a lock.
// It is never destroyed. Every comparison against a member is exact and
// case-sensitive.
//
// Failure: a protected settings file that is missing or unreadable gives the
// build's values and a log line; `db_cipher_key` is then empty only when no
// key could be read or stored (see ProtectedConfigFile::Load).
//
// Texts are wide (UTF-16) unless the member name ends in `_utf8`; the secrets
// of ProtectedSecrets are narrow byte strings. Patterns are PCRE2 patterns
// compiled at construction; match them against UTF-16 text with
// `RegexFullMatch` (src/core/regex_util.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/core/api_paths.h"
#include "src/core/protected_config.h"
#include "src/core/regex_util.h"

namespace zettrapad {

// Inputs of the one build. They count only in the call that builds the constants: if gAppConstants
// was read earlier, that read built them from a default-constructed copy of this struct, and
// options passed afterwards are ignored. BuildDefaults() runs whenever an object is created
// without its own protected_defaults, even if protected_config is set later and makes those
// defaults unused.
struct AppConstantsOptions {
  // Protected settings file; empty means ProtectedConfigFile::DefaultPath().
  std::string protected_config_path;
  // Values used where the file gives none.
  ProtectedConfig protected_defaults = ProtectedConfigFile::BuildDefaults();
  // The file's values already read (the start-up reads them beside the
  // display's start-up); when set, the file and the defaults above are not read.
  std::optional<ProtectedConfig> protected_config;
  // Size of the primary screen in pixels, for the default note window position.
  int32_t primary_screen_width = 0;
  // With the size left at 0 the constructor still computes a position, and both coordinates come
  // out negative, so fill in width and height together before the first use of the constants.
  int32_t primary_screen_height = 0;
  // The window kit's DPI adaptation and the scaled image names: "on" or not.
  std::u16string scaled_image_switch = u"on";
};

// Both bases are public, so a path or a secret is read like a member
// (`gAppConstants->digest_key`), and the object can be passed where a ProtectedSecrets is
// expected, as HasServiceDigestKey() does. The members are not const themselves; what keeps them
// read-only is that BuildOnce, GetAppConstants and gAppConstants hand out const access alone.
class AppConstants : public ApiPaths, public ProtectedSecrets {
 public:
  // The in-class values below are set first, then the constructor body overwrites the
  // configuration members, scaled_image_switch and the note position. The constructor is public,
  // so a separate object can be built from other options, but gAppConstants keeps referring to the
  // shared one.
  explicit AppConstants(const AppConstantsOptions& options);
  // Deleting the copy operations also suppresses the implicit moves, so an accidental `auto c =
  // *gAppConstants;` does not compile instead of duplicating every text, the compiled patterns and
  // the secrets. Bind a const reference instead.
  AppConstants(const AppConstants&) = delete;
  AppConstants& operator=(const AppConstants&) = delete;

  // 1. Product identity
  std::u16string product_display_name = u"ZettraPad";
  std::string product_folder_name_utf8 = "zettrapad";
  // Wide twin of the narrow name above. The two are separate literals and nothing derives one from
  // the other, so they have to be changed together.
  std::u16string product_folder_name = u"zettrapad";
  std::u16string client_name = u"zettranote";
  std::u16string platform_name = u"windows";
  // The version is spelled out again at the end of client_agent_utf8 and client_agent. A new
  // version therefore means editing three literals; changing this one alone would leave both agent
  // texts announcing 8.0.5.
  std::u16string client_version = u"8.0.5";
  std::string client_agent_utf8 = "zettrapad-windows-8.0.5";
  std::u16string client_agent = u"zettrapad-windows-8.0.5";
  // Both data versions are texts. Equality is fine, but ordering them as texts holds only while
  // they have the same number of digits: u"99" sorts after u"101". Convert to numbers before
  // asking which is newer.
  std::u16string data_version = u"101";
  std::u16string export_data_version = u"102";

  // 2. Protected configuration: the secrets of ProtectedSecrets (db_cipher_key,
  // digest_key, digest_iv, login_key, login_iv, reserved_secret,
  // skin_archive_password, export_archive_password, oss_access_key_id,
  // oss_access_key_secret), narrow, from the protected settings file.
  std::string tokenizer_extension_name_utf8 = "simple";

  // 3. Files, registry and object storage
  std::u16string log_file_name = u"zettranote.log";
  // Windows starts the programs listed under this key when a user logs on. The path names no root
  // key, so the code that opens it chooses between the current user and the whole machine. In a
  // C++ literal each separator needs its doubled backslash.
  std::u16string auto_run_registry_key = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
  // Name of the value under the key above. An entry is found again by this name, so after a change
  // here an entry written under the old name would no longer be found or removed through this
  // member.
  std::u16string auto_run_value_name = u"ZettraPad";
  // Empty until the constructor body moves the configured text in. The same holds for the other
  // members marked as configuration, so an empty one means that the configuration gave nothing.
  std::string oss_endpoint_utf8;  // configuration
  // API service from the protected configuration: a base address replacing the
  // program's own, and the trusted authorities' PEM file; empty when not set.
  std::string api_base_address_override_utf8;
  // Moved over unchanged: the constructor neither opens the file nor checks that it exists. A
  // wrong path therefore shows up when the file is used, not when the constants are built.
  std::string api_ca_file_utf8;
  // The push server's host and port (decimal) in place of the program's own;
  // empty: the program's.
  std::string push_host_override_utf8;
  // Kept as the configured text; the constructor does not parse it or check its range. Empty and
  // "0" are different answers: only the empty text means that nothing was configured.
  std::string push_port_override_utf8;
  // Where db_cipher_key came from, for the words of an open it fails.
  DatabaseKeyStanding db_key_standing;
  std::string oss_bucket_utf8 = "zettrapad";

  // 4. Switch values
  std::u16string setting_on = u"on";
  // "off" is a non-empty text, so testing a setting for emptiness does not tell whether it is on.
  // Compare through IsSettingOn or IsSettingOff; the narrow twins below serve byte strings, which
  // do not compare with wide text.
  std::u16string setting_off = u"off";
  std::string setting_on_utf8 = "on";
  std::string setting_off_utf8 = "off";
  // How a new time-axis note lists its items: latest first.
  std::u16string new_timeaxis_note_reversed = u"on";
  // This initial value never survives construction: the constructor replaces it with
  // AppConstantsOptions::scaled_image_switch. To change the default, change it there.
  std::u16string scaled_image_switch = u"on";

  // 5. Note kinds, lists, scopes and roles
  std::u16string note_type_normal = u"normal_note";
  std::u16string note_type_todo = u"todo_note";
  std::u16string note_type_remind = u"remind_note";
  // The time-axis kind is written "timeline_note" here, while its filter is "timeaxis" and its
  // sort key "timeline_sort". No rule turns one of these texts into another, so map between them
  // member by member.
  std::u16string note_type_timeaxis = u"timeline_note";

  std::u16string virtual_key_today = u"today";
  // The stored word differs from the member's name. Comparisons are exact, so data that carries
  // "yestoday" is matched by this spelling and no other; altering it would orphan such keys.
  std::u16string virtual_key_expired = u"yestoday";
  std::u16string virtual_key_future = u"future";
  std::u16string virtual_key_assign_me = u"assign_me";
  std::u16string virtual_key_done = u"done";
  std::u16string virtual_key_todo_box = u"todo_box";

  std::u16string search_scope_title = u"title";
  std::u16string search_scope_note_content = u"note_content";
  std::u16string search_scope_item_content = u"item_content";

  // The filter texts are shorter than the note kinds: "normal" against "normal_note". A filter
  // can't be compared with a note's kind directly, and "all" has no note kind to match, so it
  // needs a branch of its own.
  std::u16string kind_filter_all = u"all";
  std::u16string kind_filter_normal = u"normal";
  std::u16string kind_filter_todo = u"todo";
  std::u16string kind_filter_remind = u"remind";
  std::u16string kind_filter_timeaxis = u"timeaxis";

  std::u16string tab_sort_normal = u"normal_sort";
  std::u16string tab_sort_todo = u"todo_sort";
  std::u16string tab_sort_remind = u"remind_sort";
  std::u16string tab_sort_timeline = u"timeline_sort";
  // The other sort keys in this group pair with a note kind; "super_sort" has no note_type_ member
  // beside it, so a switch over the four kinds does not reach it.
  std::u16string tab_sort_super = u"super_sort";

  // The theme numbers do not follow the order of the kinds: normal, to-do, remind and time-axis
  // take 2, 4, 5 and 1. Computing a theme name from a kind's position would give wrong results;
  // use the member for the kind.
  std::u16string default_theme_normal_note = u"theme2";
  std::u16string default_theme_todo_note = u"theme4";
  std::u16string default_theme_remind_note = u"theme5";
  std::u16string default_theme_timeaxis_note = u"theme1";

  std::u16string display_solo = u"solo";
  std::u16string display_combination = u"combination";

  // Role texts are compared exactly, "team_creater" included. A value spelled in another way
  // equals none of the three roles, so code that grants rights by role needs a deliberate branch
  // for an unknown one.
  std::u16string team_role_creater = u"team_creater";
  std::u16string team_role_manager = u"team_manager";
  std::u16string team_role_member = u"team_member";

  std::u16string calendar_view_day = u"day";
  std::u16string calendar_view_3day = u"3day";
  std::u16string calendar_view_week = u"week";
  std::u16string calendar_view_month = u"month";
  // Display texts for the four keys above. Compare and store the keys, not these: rewording a
  // label should change what is shown and nothing else.
  std::u16string calendar_view_day_label = u"日视图";
  std::u16string calendar_view_3day_label = u"3日视图";
  std::u16string calendar_view_week_label = u"周视图";
  std::u16string calendar_view_month_label = u"月视图";

  // The codes read letter by letter, as the labels below show: u is urgent, i is important, and n
  // negates the letter after it. So "nui" is not urgent but important (重要不紧急), "uni" is urgent but
  // not important (紧急不重要), and "nuni" is neither. The two middle codes differ only in the order of
  // their letters and are easy to swap.
  std::u16string quadrant_ui = u"ui";
  std::u16string quadrant_nui = u"nui";
  std::u16string quadrant_uni = u"uni";
  std::u16string quadrant_nuni = u"nuni";
  // Repeats the text of quadrant_nuni instead of referring to it. It has to stay equal to one of
  // the four codes above, or an item given this default would fall into no quadrant.
  std::u16string default_item_quadrant = u"nuni";
  std::u16string priority_name_ui = u"重要紧急";
  std::u16string priority_name_nui = u"重要不紧急";
  std::u16string priority_name_uni = u"紧急不重要";
  std::u16string priority_name_nuni = u"不重要不紧急";

  std::u16string device_platform_windows = u"windows";
  std::u16string device_platform_android = u"android";
  // The platform names mix upper and lower case: "aPad", "iOS", "iPad" and "macOS", but "windows"
  // and "android". Lower-casing a received name before comparing would make those four fail to
  // match.
  std::u16string device_platform_apad = u"aPad";
  std::u16string device_platform_ios = u"iOS";
  std::u16string device_platform_ipad = u"iPad";
  std::u16string device_platform_macos = u"macOS";

  // Deliberately without a text: a default-constructed string is empty, so an account with no
  // recorded way of logging in compares equal to this member.
  std::u16string login_way_none;
  std::u16string login_way_password = u"password";
  std::u16string login_way_sms = u"sms";
  std::u16string login_way_session_id = u"session_id";

  // These members hold display text with no separate key beside them, unlike the calendar views
  // above. Rewording one therefore also changes which values compare equal to it.
  std::u16string share_visibility_public = u"公开";
  std::u16string share_visibility_private = u"私密";
  std::u16string share_validity_1_day = u"1天";
  std::u16string share_validity_7_days = u"7天";
  std::u16string share_validity_30_days = u"30天";
  std::u16string share_validity_forever = u"永久有效";

  std::u16string language_simplified_chinese = u"simplifiedchinese";
  std::u16string language_english = u"english";
  // A literal of its own, not a reference to language_simplified_chinese. It must remain equal to
  // one of the two language texts, otherwise both language checks would answer false for the
  // default.
  std::u16string default_language = u"simplifiedchinese";

  // Indexed by weekday number, 0 for Sunday.
  std::array<std::u16string, 7> weekday_names = {u"星期天", u"星期一", u"星期二", u"星期三",
                                                 u"星期四", u"星期五", u"星期六"};
  // Same index as weekday_names: 3 gives 周三 here and 星期三 there. A source that numbers Monday to
  // Sunday as 1 to 7 must turn 7 into 0 first (7 % 7 = 0), because index 7 lies past the end of
  // the array.
  std::array<std::u16string, 7> weekday_short_names = {u"周日", u"周一", u"周二", u"周三",
                                                       u"周四", u"周五", u"周六"};
  int32_t days_of_week = 7;

  // Thirty-two zeros, so not empty: an emptiness test does not recognise the anonymous account.
  // The parentheses matter, since `std::u16string{32, u'0'}` would build a list of two characters,
  // a space and a zero.
  std::u16string anonymous_account_id = std::u16string(32, u'0');

  std::u16string legacy_key_folder = u"folder";
  std::u16string legacy_key_folder_note_info = u"folder_note_info";
  std::u16string legacy_container_personal = u"personal";
  std::u16string legacy_container_team = u"team";
  std::u16string legacy_container_private = u"private";
  // Thirty-two zeros followed by a one, 33 characters in all. It can't equal anonymous_account_id,
  // and it does not fit code that assumes 32-character ids, such as regex_notify_user_ids.
  std::u16string legacy_personal_container_id = std::u16string(32, u'0') + u"1";

  // 6. Window and display defaults
  int32_t note_form_default_width = 470;
  int32_t note_form_default_height = 540;
  int32_t note_form_default_x = 0;  // centred on the primary screen at construction
  int32_t note_form_default_y = 0;

  std::u16string edge_hide_top = u"top";
  std::u16string edge_hide_left = u"left";
  std::u16string edge_hide_right = u"right";
  std::u16string edge_hide_auto = u"auto";
  std::u16string edge_hide_none = u"none";
  // Repeats the text of edge_hide_auto, and the two members below repeat setting_off. They are
  // separate literals, so a change to the shared texts has to be carried over here by hand.
  std::u16string service_note_edge_hide = u"auto";
  std::u16string service_note_fixed = u"off";
  std::u16string service_note_single_show = u"off";

  // Length of one timer step. The delays below are in milliseconds but counted in steps of this
  // length, so changing the step changes how many ticks each of them takes.
  int64_t form_timer_step_ms = 50;
  // Delays of the main window and the note windows, counted in timer steps.
  int64_t form_delay_short_ms = 500;
  // With a step of 50 ms the short, medium and long delays are 500 / 50 = 10, 1000 / 50 = 20 and
  // 2000 / 50 = 40 steps. Keep them multiples of the step; otherwise integer division drops the
  // remainder.
  int64_t form_delay_medium_ms = 1000;
  int64_t form_delay_long_ms = 2000;

  std::u16string default_transparent = u"off";
  int32_t min_transparence = 10;
  // Equal to min_transparence, so the default sits right on the lower limit. Raising the minimum
  // without raising this as well would put the default out of range.
  int32_t default_transparence = 10;

  std::u16string default_custom_theme = u"off";
  // 0xFF000000 is 4278190080, above the largest int32_t (2147483647), hence the 64-bit type.
  // Narrowing it to a signed 32-bit integer turns it negative, and it would no longer equal the
  // stored number.
  int64_t default_custom_bk_color = 0xFF000000LL;
  std::u16string default_custom_style = u"white";
  // A custom style of exactly "white" is light text on a dark colour.
  std::u16string custom_style_white = u"white";
  std::u16string custom_style_black = u"black";
  // The main window's tick and the scroll factor of its item lists.
  int64_t main_form_tick_ms = 50;
  int32_t item_list_scroll_factor = 2;
  int64_t default_local_time_stamp = 0;

  // Colours in this group are "#rrggbb" texts, whereas default_custom_bk_color is a number. The
  // hexadecimal letters are lower case, so an exact comparison with "#FFFFFF" fails although the
  // colour is the same.
  std::u16string default_content_text_color = u"#000000";
  std::u16string default_content_bk_color = u"#ffffff";
  // Dark and light name the theme, not the text: the dark theme takes white text and the light
  // theme black. Swapping them because of the names would put dark text on a dark ground.
  std::u16string theme_text_color_dark = u"#ffffff";
  std::u16string theme_text_color_light = u"#000000";

  int32_t thumbnail_width = 128;
  int32_t thumbnail_height = 128;
  int32_t remind_popup_image_width = 92;
  int32_t remind_popup_image_height = 92;

  int32_t content_scroll_step_factor = 2;
  int32_t note_rich_edit_vscrollbar_width = 16;

  std::u16string style_black = u"black";
  std::u16string style_white = u"white";
  std::u16string style_gray = u"gray";
  std::u16string style_gray_500 = u"gray_500";
  std::u16string color_container_title_text_normal = u"container_title_text_normal_color";
  std::u16string color_container_title_text_hot = u"container_title_text_hot_color";
  std::u16string color_container_tail_text = u"container_tail_text_color";
  std::u16string color_tip_bk = u"tip_bk_color";
  // The key says "timeaxi" where the member says timeaxis, here and in the white variant below. A
  // colour is looked up by the exact key, so a definition under another spelling is not found.
  std::u16string color_style_black_timeaxis_note_line = u"style_black_timeaxi_note_line_color";
  std::u16string color_style_white_timeaxis_note_line = u"style_white_timeaxi_note_line_color";
  // The trailing underscore belongs to the prefix, as it does in the light one, so a name appended
  // to it needs no separator of its own.
  std::u16string dark_theme_prefix = u"dark_theme_";
  std::u16string light_theme_prefix = u"light_theme_";
  std::u16string color_content_text_deep = u"content_text_color_deep";
  std::u16string color_content_text = u"content_text_color";
  std::u16string color_content_prompt_text_deep = u"content_prompt_text_color_deep";
  std::u16string color_content_prompt_text = u"content_prompt_text_color";
  std::u16string color_info_text = u"info_text_color";
  std::u16string color_info_item_bottom_line = u"info_item_bottom_line_color";
  std::u16string color_info_item_hover = u"info_item_hover_color";
  std::u16string color_info_item_selected = u"info_item_selected_color";
  std::u16string color_spliter_text = u"spliter_text_color";

  // A relative path that climbs one level first. It leads to the picture only when resolved
  // against the folder it was written for, not against whatever the current directory happens to
  // be.
  std::u16string contact_window_icon = u"../public/icon/contact_us_qrcode_128_128.png";

  // 7. Keys of small keyed tables and maps
  std::u16string dialog_opt_out_hide_note = u"hide_note";
  std::u16string dialog_opt_out_remove_crew = u"remove_crew";
  std::u16string dialog_opt_out_note_form_killed = u"note_form_killed";
  // This key is a whole phrase with spaces, unlike its neighbours. It is still a key and not a
  // message to show, so it must not be translated or reworded.
  std::u16string dialog_opt_out_select_item_before_constant_day =
      u"select item before constant day for todo note";
  std::u16string dialog_opt_out_show_note_form_notify = u"show_note_form_notify";
  std::u16string dialog_opt_out_remove_contact = u"remove_contact";
  // A narrow string, although the keys above are wide. Convert it before passing it to
  // IsSettingOff, which takes UTF-16 text.
  std::string dialog_opt_out_initial_utf8 = "off";

  std::u16string prompt_opt_out_local_offline_use = u"local_offline_use";
  std::u16string prompt_opt_out_multi_device_login = u"multi_device_login";

  std::u16string feature_tip_super_note = u"super_note";

  std::u16string trigger_do_not_merge_default_notes = u"do_not_merge_default_notes";
  std::u16string trigger_show_lock_again_guide = u"show_lock_again_guide";
  std::u16string trigger_has_upgraded_note_form_width = u"has_upgraded_note_form_width";
  std::u16string trigger_expand_done_todo_item = u"expand_done_todo_item";
  std::u16string trigger_old_combined_properties_transfered = u"old_combined_properties_transfered";
  std::u16string trigger_old_type_combined_update_to_super_combined_once =
      u"old_type_combined_update_to_super_combined_once";

  std::u16string misc_text_use_guide_client_version = u"use_guide_client_version";

  std::u16string misc_number_max_folder_create_count = u"max_folder_create_count";
  // The member above is the key of the entry; this is the number that goes with it. It is an
  // int64_t, so code that puts it into a 32-bit variable narrows it.
  int64_t default_max_folder_create_count = 300;
  std::u16string misc_number_last_import_datetime = u"last_import_datetime";
  std::u16string misc_number_sort_form_width = u"sort_form_width";
  std::u16string misc_number_sort_form_height = u"sort_form_height";

  std::u16string notice_type_local_remind = u"local_remind";
  std::u16string notice_type_team_note_deleted = u"team_note_deleted";
  std::u16string notice_type_team_deleted = u"team_deleted";
  // Spelled "transfered" in the text as well as in the name, like the trigger for combined
  // properties above. A notice that arrives with "team_transferred" would not compare equal.
  std::u16string notice_type_team_transfered = u"team_transfered";
  std::u16string notice_type_crew_to_manager = u"crew_to_manager";

  // The text "team" also belongs to legacy_container_team. Members of different groups may share a
  // text, so one map keyed by both groups would merge their entries; keep a separate map for each
  // group.
  std::u16string feature_team = u"team";
  std::u16string feature_set_avatar = u"set_avatar";
  std::u16string feature_contact_manage = u"contact_manage";
  std::u16string feature_create_private_note = u"create_private_note";
  std::u16string feature_set_private_note = u"set_private_note";
  std::u16string feature_share_note = u"share_note";
  std::u16string feature_note_share_manage = u"note_share_manage";
  std::u16string feature_manual_sync = u"manual_sync";
  std::u16string feature_download_from_cloud = u"download_from_cloud";
  std::u16string feature_create_copy = u"create_copy";
  std::u16string feature_recycle_recover = u"recycle_recover";
  std::u16string feature_backup_view = u"backup_view";
  std::u16string feature_backup_recover = u"backup_recover";
  std::u16string feature_import = u"import";
  std::u16string feature_export = u"export";
  std::u16string feature_modify_username = u"modify_username";
  std::u16string feature_modify_remind_phone = u"modify_remind_phone";

  std::u16string countdown_login = u"get_code_countdown_timer_login";
  std::u16string countdown_password = u"get_code_countdown_timer_password";
  std::u16string countdown_register = u"get_code_countdown_timer_register";
  std::u16string countdown_remind_phone = u"get_code_countdown_timer_remind_phone";
  // The two user name countdowns have different keys, so a table keyed by these texts holds a
  // separate entry for each, and starting one does not overwrite the other.
  std::u16string countdown_username1 = u"get_code_countdown_timer_username1";
  std::u16string countdown_username2 = u"get_code_countdown_timer_username2";

  // 8. Operation log, recycle bin and backups
#define ZP_OPERATION_KEYS(X)                                                                       \
  X(opr_user_modify_priority_name, u"user_modify_priority_name")                                   \
  X(opr_user_modify_today_todo_setting, u"user_modify_today_todo_setting")                         \
  X(opr_user_modify_coming_todo_setting, u"user_modify_coming_todo_setting")                       \
  X(opr_user_modify_done_todo_setting, u"user_modify_done_todo_setting")                           \
  X(opr_user_modify_expired_todo_setting, u"user_modify_expired_todo_setting")                     \
  X(opr_user_modify_default_todo_setting, u"user_modify_default_todo_setting")                     \
  X(opr_user_modify_default_folder_setting, u"user_modify_default_folder_setting")                 \
  X(opr_user_settings_full_modify, u"user_settings_full_modify")                                   \
  X(opr_user_folders_ops, u"user_folders_ops")                                                     \
  X(opr_user_folder_new, u"user_folder_new")                                                       \
  X(opr_user_folders_recursive_new, u"user_folders_recursive_new")                                 \
  X(opr_user_folder_disband, u"user_folder_disband")                                               \
  X(opr_user_folder_delete, u"user_folder_delete")                                                 \
  X(opr_user_folder_rename, u"user_folder_rename")                                                 \
  X(opr_user_folder_move, u"user_folder_move")                                                     \
  X(opr_user_normal_datas_new, u"user_normal_datas_new")                                           \
  X(opr_user_normal_note_new, u"user_normal_note_new")                                             \
  X(opr_user_normal_note_delete, u"user_normal_note_delete")                                       \
  X(opr_user_normal_note_modify_title, u"user_normal_note_modify_title")                           \
  X(opr_user_normal_note_modify_visibility, u"user_normal_note_modify_visibility")                 \
  X(opr_user_normal_note_modify_theme, u"user_normal_note_modify_theme")                           \
  X(opr_user_normal_note_modify_top, u"user_normal_note_modify_top")                               \
  X(opr_user_normal_note_modify_privacy, u"user_normal_note_modify_privacy")                       \
  X(opr_user_normal_note_move_to_user, u"user_normal_note_move_to_user")                           \
  X(opr_user_normal_note_modify_content, u"user_normal_note_modify_content")                       \
  X(opr_user_normal_note_full_modify, u"user_normal_note_full_modify")                             \
  X(opr_user_note_keep_in_deleted, u"user_note_keep_in_deleted")                                   \
  X(opr_user_todo_datas_new, u"user_todo_datas_new")                                               \
  X(opr_user_todo_note_new, u"user_todo_note_new")                                                 \
  X(opr_user_todo_note_delete, u"user_todo_note_delete")                                           \
  X(opr_user_todo_note_modify_title, u"user_todo_note_modify_title")                               \
  X(opr_user_todo_note_modify_visibility, u"user_todo_note_modify_visibility")                     \
  X(opr_user_todo_note_modify_theme, u"user_todo_note_modify_theme")                               \
  X(opr_user_todo_note_modify_top, u"user_todo_note_modify_top")                                   \
  X(opr_user_todo_note_modify_privacy, u"user_todo_note_modify_privacy")                           \
  X(opr_user_todo_note_move_to_user, u"user_todo_note_move_to_user")                               \
  X(opr_user_todo_note_recover, u"user_todo_note_recover")                                         \
  X(opr_user_todo_note_full_modify, u"user_todo_note_full_modify")                                 \
  X(opr_user_todo_items_new, u"user_todo_items_new")                                               \
  X(opr_user_todo_items_delete, u"user_todo_items_delete")                                         \
  X(opr_user_todo_item_modify_all, u"user_todo_item_modify_all")                                   \
  X(opr_user_todo_item_modify_content, u"user_todo_item_modify_content")                           \
  X(opr_user_todo_item_modify_constant_and_notify, u"user_todo_item_modify_constant_and_notify")   \
  X(opr_user_todo_item_do, u"user_todo_item_do")                                                   \
  X(opr_user_todo_item_modify_undone, u"user_todo_item_modify_undone")                             \
  X(opr_user_todo_items_modify_top, u"user_todo_items_modify_top")                                 \
  X(opr_user_todo_items_modify_sort, u"user_todo_items_modify_sort")                               \
  X(opr_user_todo_items_modify_tsort, u"user_todo_items_modify_tsort")                             \
  X(opr_user_todo_item_modify_priority, u"user_todo_item_modify_priority")                         \
  X(opr_user_remind_datas_new, u"user_remind_datas_new")                                           \
  X(opr_user_remind_note_new, u"user_remind_note_new")                                             \
  X(opr_user_remind_note_delete, u"user_remind_note_delete")                                       \
  X(opr_user_remind_note_modify_title, u"user_remind_note_modify_title")                           \
  X(opr_user_remind_note_modify_visibility, u"user_remind_note_modify_visibility")                 \
  X(opr_user_remind_note_modify_theme, u"user_remind_note_modify_theme")                           \
  X(opr_user_remind_note_modify_top, u"user_remind_note_modify_top")                               \
  X(opr_user_remind_note_modify_privacy, u"user_remind_note_modify_privacy")                       \
  X(opr_user_remind_note_move_to_user, u"user_remind_note_move_to_user")                           \
  X(opr_user_remind_note_recover, u"user_remind_note_recover")                                     \
  X(opr_user_remind_note_full_modify, u"user_remind_note_full_modify")                             \
  X(opr_user_remind_items_new, u"user_remind_items_new")                                           \
  X(opr_user_remind_items_delete, u"user_remind_items_delete")                                     \
  X(opr_user_remind_item_modify_all, u"user_remind_item_modify_all")                               \
  X(opr_user_remind_item_modify_content_and_remind, u"user_remind_item_modify_content_and_remind") \
  X(opr_user_remind_items_modify_top, u"user_remind_items_modify_top")                             \
  X(opr_user_remind_items_modify_tsort, u"user_remind_items_modify_tsort")                         \
  X(opr_user_timeaxis_datas_new, u"user_timeaxis_datas_new")                                       \
  X(opr_user_timeaxis_note_new, u"user_timeaxis_note_new")                                         \
  X(opr_user_timeaxis_note_delete, u"user_timeaxis_note_delete")                                   \
  X(opr_user_timeaxis_note_modify_title, u"user_timeaxis_note_modify_title")                       \
  X(opr_user_timeaxis_note_modify_visibility, u"user_timeaxis_note_modify_visibility")             \
  X(opr_user_timeaxis_note_modify_theme, u"user_timeaxis_note_modify_theme")                       \
  X(opr_user_timeaxis_note_modify_top, u"user_timeaxis_note_modify_top")                           \
  X(opr_user_timeaxis_note_modify_privacy, u"user_timeaxis_note_modify_privacy")                   \
  X(opr_user_timeaxis_note_move_to_user, u"user_timeaxis_note_move_to_user")                       \
  X(opr_user_timeaxis_note_recover, u"user_timeaxis_note_recover")                                 \
  X(opr_user_timeaxis_note_full_modify, u"user_timeaxis_note_full_modify")                         \
  X(opr_user_timeaxis_items_new, u"user_timeaxis_items_new")                                       \
  X(opr_user_timeaxis_items_delete, u"user_timeaxis_items_delete")                                 \
  X(opr_user_timeaxis_item_modify, u"user_timeaxis_item_modify")                                   \
  X(opr_user_timeaxis_item_modify_remind, u"user_timeaxis_item_modify_remind")                     \
  X(opr_user_timeaxis_item_modify_priority, u"user_timeaxis_item_modify_priority")

// Turns each entry of the list into a member with its initial value: X(opr_user_folder_new,
// u"user_folder_new") becomes `std::u16string opr_user_folder_new = u"user_folder_new";`. The
// macro supplies the semicolon, so entries carry none. It is undefined again right after its use,
// while ZP_OPERATION_KEYS stays defined, so code that includes this header can expand the same
// list with a macro of its own.
#define ZP_DECLARE_OPERATION_KEY(member, text) std::u16string member = text;
  // To add an operation, add one line to the list; its member then appears here by itself. Every
  // line of the list but the last ends in a backslash, and a missing one cuts the macro short at
  // that point. Removing or renaming an entry removes the member, so uses of the old name stop
  // compiling.
  ZP_OPERATION_KEYS(ZP_DECLARE_OPERATION_KEY)
#undef ZP_DECLARE_OPERATION_KEY

  std::u16string opr_state_wait_sync = u"wait_sync";
  std::u16string opr_state_succeeded = u"succeeded";
  std::u16string opr_state_failed = u"failed";
  // "undone" is a state of its own, distinct from "failed". Code that checks for completion should
  // compare with "succeeded" rather than conclude it from the absence of "failed".
  std::u16string opr_state_undone = u"undone";

  // The user and team families mirror each other with seven texts each. To-do, remind and
  // time-axis entries come in two forms, the whole note and its items, while a normal note has
  // only the note form. Code that builds an items key from a note kind must leave out the normal
  // kind.
  std::u16string recycle_user_normal_note = u"recycle_user_normal_note";
  std::u16string recycle_user_todo_note = u"recycle_user_todo_note";
  std::u16string recycle_user_todo_items = u"recycle_user_todo_items";
  std::u16string recycle_user_remind_note = u"recycle_user_remind_note";
  std::u16string recycle_user_remind_items = u"recycle_user_remind_items";
  std::u16string recycle_user_timeaxis_note = u"recycle_user_timeaxis_note";
  std::u16string recycle_user_timeaxis_items = u"recycle_user_timeaxis_items";
  std::u16string recycle_team_normal_note = u"recycle_team_normal_note";
  std::u16string recycle_team_todo_note = u"recycle_team_todo_note";
  std::u16string recycle_team_todo_items = u"recycle_team_todo_items";
  std::u16string recycle_team_remind_note = u"recycle_team_remind_note";
  std::u16string recycle_team_remind_items = u"recycle_team_remind_items";
  std::u16string recycle_team_timeaxis_note = u"recycle_team_timeaxis_note";
  std::u16string recycle_team_timeaxis_items = u"recycle_team_timeaxis_items";
  // An entry's state and its kind are separate texts: these two describe progress, the fourteen
  // above say what was put in. The state texts lack the recycle_ prefix that the kinds have.
  std::u16string recycle_state_wait_recover = u"wait_recover";
  std::u16string recycle_state_recovered = u"recovered";

  // Backups cover whole notes only, four kinds for a user and four for a team; there is no items
  // form as in the recycle bin. The texts differ from the recycle ones just in their prefix, so a
  // mixed-up member compiles and then matches nothing.
  std::u16string backup_user_normal_note = u"backup_user_normal_note";
  std::u16string backup_user_todo_note = u"backup_user_todo_note";
  std::u16string backup_user_remind_note = u"backup_user_remind_note";
  std::u16string backup_user_timeaxis_note = u"backup_user_timeaxis_note";
  std::u16string backup_team_normal_note = u"backup_team_normal_note";
  std::u16string backup_team_todo_note = u"backup_team_todo_note";
  std::u16string backup_team_remind_note = u"backup_team_remind_note";
  std::u16string backup_team_timeaxis_note = u"backup_team_timeaxis_note";
  int32_t backups_per_note = 20;

  // 9. Reminders and repeat patterns
  std::u16string remind_pattern_once = u"once";
  std::u16string remind_pattern_loop = u"loop";
  std::u16string remind_pattern_every_day = u"every_day";
  std::u16string remind_pattern_every_week = u"every_week";
  std::u16string remind_pattern_every_month = u"every_month";
  std::u16string remind_pattern_every_solar_year = u"every_solar_year";
  std::u16string remind_pattern_every_lunar_year = u"every_lunar_year";
  int32_t default_remind_interval_minutes = 30;
  // The default interval equals this minimum. If the minimum is raised,
  // default_remind_interval_minutes and legacy_remind_interval, both 30, have to follow or they
  // fall below it.
  int32_t min_remind_interval_minutes = 30;

  // The other choices are a number and a unit letter, m, h or d: "30m" is 30 minutes and "3h" is 3
  // * 60 = 180. "right" has no number, so code that parses the texts must handle it before reading
  // digits.
  std::u16string ahead_right = u"right";
  std::u16string ahead_10m = u"10m";
  std::u16string ahead_30m = u"30m";
  std::u16string ahead_1h = u"1h";
  std::u16string ahead_3h = u"3h";
  std::u16string ahead_6h = u"6h";
  std::u16string ahead_1d = u"1d";
  std::u16string ahead_2d = u"2d";
  std::u16string ahead_3d = u"3d";
  std::u16string ahead_7d = u"7d";
  int32_t max_ahead_choices = 3;

  std::u16string constant_pattern_none;
  std::u16string constant_pattern_once = u"once";
  std::u16string constant_pattern_date = u"date";
  std::u16string constant_pattern_every_day = u"every_day";
  std::u16string constant_pattern_every_week = u"every_week";
  std::u16string constant_pattern_every_month = u"every_month";
  std::u16string constant_pattern_every_lunar_year = u"every_lunar_year";
  std::u16string constant_pattern_every_solar_year = u"every_solar_year";
  std::u16string constant_pattern_once_label = u"单次";
  std::u16string constant_pattern_date_label = u"指定日期";
  std::u16string constant_pattern_every_day_label = u"每日";
  std::u16string constant_pattern_every_week_label = u"每周";
  std::u16string constant_pattern_every_month_label = u"每月";
  // The lunar and solar labels are the same text, 每年. The way from pattern to label is therefore
  // one-way: a label can't tell which of the two patterns was chosen, so keep the pattern beside
  // it.
  std::u16string constant_pattern_every_lunar_year_label = u"每年";
  std::u16string constant_pattern_every_solar_year_label = u"每年";

  std::u16string over_pattern_never = u"never";
  std::u16string over_pattern_times = u"times";
  // Shares its text with constant_pattern_date. One says how a repeat ends, the other how it
  // recurs, so a bare "date" means nothing without knowing which column it came from.
  std::u16string over_pattern_date = u"date";

  std::u16string remind_way_desktop_popup = u"desktop_popup";
  std::u16string remind_way_mobile_popup = u"mobile_popup";
  std::u16string remind_way_sms = u"sms";

  // Defaults of the to-do item columns, as the texts stored in the columns.
  std::u16string todo_default_notify_sms = u"off";
  std::u16string todo_default_notify_desktop_popup = u"off";
  std::u16string todo_default_notify_mobile_popup = u"off";
  // The five date and time texts give 2000-1-1 0:0, without leading zeros. They are parts, not a
  // formatted date: joined as they stand they give "2000-1-1", which regex_date rejects because it
  // wants "2000-01-01".
  std::u16string todo_default_notify_year = u"2000";
  std::u16string todo_default_notify_month = u"1";
  std::u16string todo_default_notify_day = u"1";
  std::u16string todo_default_notify_hour = u"0";
  std::u16string todo_default_notify_minute = u"0";
  // Empty, and regex_notify_user_ids does not accept an empty text. Test for empty before
  // matching, or an untouched item would be judged invalid.
  std::u16string todo_default_notify_user_ids;
  std::u16string todo_default_notify_predefined_aheads;
  std::u16string todo_default_notify_custom_aheads;
  std::u16string todo_default_constant_pattern;
  std::u16string todo_default_constant_days_of_week = u"0";
  std::u16string todo_default_constant_days_of_month = u"0";
  std::u16string todo_default_constant_months_of_year = u"0";
  // The list columns start empty while the number columns start at "0". The patterns for dates and
  // for days of the year need at least one entry, so an empty list has to be accepted before
  // matching.
  std::u16string todo_default_constant_days_of_year;
  std::u16string todo_default_constant_dates;
  std::u16string todo_default_constant_year_from = u"0";
  std::u16string todo_default_constant_month_from = u"0";
  std::u16string todo_default_constant_day_from = u"0";
  std::u16string todo_default_constant_year_to = u"0";
  std::u16string todo_default_constant_month_to = u"0";
  std::u16string todo_default_constant_day_to = u"0";
  // Empty is not the same as over_pattern_never. An item with default columns equals none of the
  // three over patterns, so a chain of comparisons needs a branch for it.
  std::u16string todo_default_constant_over_pattern;
  std::u16string todo_default_constant_times = u"0";
  std::u16string todo_default_constant_at;
  std::u16string todo_default_closed = u"off";

  // Values the legacy upgrade uses where old data lacks one: the to-do
  // reminder date and time, the to-do repeat numbers, and the remind item
  // schedule.
  int64_t legacy_notify_year = 2000;
  int64_t legacy_notify_month = 1;
  int64_t legacy_notify_day = 1;
  int64_t legacy_notify_hour = 0;
  int64_t legacy_notify_minute = 0;
  int64_t legacy_constant_days_of_week = 0;
  int64_t legacy_constant_days_of_month = 0;
  int64_t legacy_constant_months_of_year = 0;
  int64_t legacy_constant_year_from = 0;
  int64_t legacy_constant_month_from = 0;
  int64_t legacy_constant_day_from = 0;
  int64_t legacy_constant_year_to = 0;
  int64_t legacy_constant_month_to = 0;
  int64_t legacy_constant_day_to = 0;
  int64_t legacy_constant_times = 0;
  int64_t legacy_remind_year = 2000;
  int64_t legacy_remind_month = 1;
  int64_t legacy_remind_day = 1;
  int64_t legacy_remind_hour = 0;
  int64_t legacy_remind_minute = 0;
  int64_t legacy_remind_days_of_month = 0;
  int64_t legacy_remind_days_of_week = 0;
  int64_t legacy_remind_hour_from = 0;
  // The from and to members bound an hour of 0 to 23 and a minute of 0 to 59, the full range of
  // each and the same upper ends as max_hour and max_minute. Old data without these limits thus
  // ends up unrestricted.
  int64_t legacy_remind_hour_to = 23;
  int64_t legacy_remind_minute_from = 0;
  int64_t legacy_remind_minute_to = 59;
  int64_t legacy_remind_interval = 30;
  // Empty, so it equals none of the remind_pattern_ texts; code that reads an upgraded schedule
  // must expect a pattern outside that set.
  std::u16string legacy_remind_pattern;

  // 10. Date and time limits
  int32_t min_year = 2000;
  int32_t max_year = 2099;
  int32_t months_of_year = 12;
  int32_t max_days_of_month = 31;
  int32_t max_hour = 23;
  int32_t max_minute = 59;
  // Larger than the greatest int32_t, 2147483647, so seconds must be kept in 64 bits. Because it
  // marks the end of the day at UTC+8, the same moment is 15:59:59 in UTC; a limit computed in
  // another zone will differ by the offset.
  int64_t max_time_seconds = 4102415999LL;  // 2099-12-31 23:59:59 at UTC+8
  // The lower bound is a date alone and the upper one a date with a time, so one fixed format does
  // not parse both.
  std::u16string repeat_editor_min_date = u"2000-01-01";
  std::u16string repeat_editor_max_datetime = u"2099-12-31 23:59:59";
  int32_t max_repeat_number = 100;
  // The pattern for date lists does not count entries, so this limit needs its own check. Nine
  // dates with single spaces take 9 * 10 + 8 = 98 characters.
  int32_t max_repeat_dates = 9;
  int32_t max_todo_filter_days = 32;

  // 11. Limits
  int32_t request_timeout_seconds = 30;
  int32_t sync_backoff_step_seconds = 3;
  int32_t sync_backoff_max_seconds = 300;
  // Units change within this group: seconds above, milliseconds here and minutes on the next line.
  // Convert before combining them; 1000 here is one second.
  int64_t input_dialog_delay_ms = 1000;
  int32_t import_interval_minutes = 10;
  // A printf-style format that takes one int. %02d pads to at least two digits and does not cut
  // longer numbers: 3 gives 命名03 and 100 gives 命名100.
  std::u16string default_note_title_format = u"命名%02d";
  // When a limit is compared with the size() of a UTF-16 string, it counts code units: a Chinese
  // character in the basic plane counts as one, most emoji as two or more. Cutting a text at the
  // limit can therefore split a surrogate pair.
  int32_t max_note_name_length = 300;
  int32_t max_folder_name_length = 60;
  int32_t max_team_code_length = 30;
  int32_t max_team_name_length = 60;
  int32_t max_account_name_length = 256;
  int32_t max_nickname_length = 48;
  int32_t max_device_name_length = 60;
  int32_t max_priority_name_length = 300;
  int32_t max_todo_items_per_note = 500;
  int32_t max_remind_items_per_note = 500;
  int32_t max_timeaxis_items_per_note = 500;
  int32_t max_todo_item_text_length = 2000;
  int32_t max_remind_item_text_length = 2000;
  int32_t max_timeaxis_item_text_length = 2000;
  int32_t max_normal_note_images = 30;
  int32_t max_todo_item_images = 9;
  int32_t max_remind_item_images = 9;
  int32_t max_timeaxis_item_images = 9;
  int32_t max_normal_note_text_length = 10000;
  // In microseconds, whereas max_time_seconds is in seconds. Bring both to one unit before
  // comparing: 1723564800000000 / 1000000 = 1723564800. The value needs 64 bits.
  int64_t normal_note_limit_cutoff_micros = 1723564800000000LL;
  int32_t max_old_normal_note_text_length = 30000;
  int32_t max_done_items_kept_on_move = 500;
  int32_t item_list_batch_size = 10;
  // 4 MiB plus 12 KiB: 4194304 + 12288 = 4206592. An image of exactly 4 MiB is thus still below
  // the limit.
  int64_t max_upload_image_bytes = 4206592;
  int32_t loading_tip_count = 11;
  int32_t backup_title_display_length = 45;

  // 12. Setting defaults: machine-wide settings.
  std::u16string default_proxy = u"off";
  std::u16string default_proxy_ip;
  // Empty like the address above, which goes with default_proxy being "off". regex_proxy_port
  // needs at least one digit, so a port should be validated only once the user has given one.
  std::u16string default_proxy_port;
  std::u16string default_auto_run = u"off";
  std::u16string default_auto_login = u"on";
  std::u16string note_form_mode_pro = u"pro";
  std::u16string note_form_mode_classic = u"classic";
  // Repeats the text of note_form_mode_classic. It must stay equal to one of the two mode texts
  // above, since there is no third mode to fall back on.
  std::u16string default_note_form_mode = u"classic";
  std::u16string default_normal_note_quickly_menu_onoff = u"on";
  std::u16string default_statistic_todo_note_show_onoff = u"off";
  std::u16string default_todo_box_show_onoff = u"on";
  std::u16string default_create_todo_item_in_front_onoff = u"off";
  std::u16string default_show_over_assign_todo_item_onoff = u"off";

  // Per-account settings.
  std::u16string default_never_show_guide = u"off";
  std::u16string default_auto_name = u"off";
  std::u16string default_new_note_in_front = u"off";
  std::u16string default_display_note_delay = u"off";
  int32_t default_display_note_delay_option = 1;
  std::u16string default_hide_note_delay = u"off";
  int32_t default_hide_note_delay_option = 1;
  std::u16string default_show_note_tab_when_edge_adsorb = u"on";
  std::u16string default_auto_hide_note_form_when_other_app_full_screen = u"off";
  std::u16string default_sync_note_position_and_size = u"off";
  std::u16string default_auto_arrange_todo_item = u"on";
  std::u16string default_select_todo_item_with_sound = u"on";
  std::u16string default_show_undone_todo_item_create_or_update_time = u"off";
  std::u16string default_show_no_constant_undone_todo_item_create_time = u"off";
  std::u16string default_show_undone_todo_item_creater = u"on";
  std::u16string default_show_undone_todo_item_constant_info = u"on";
  std::u16string default_show_undone_todo_item_notify_info = u"on";
  std::u16string default_show_undone_todo_item_notify_user_info = u"on";
  std::u16string default_show_done_todo_item_create_time = u"off";
  std::u16string default_show_done_todo_item_done_time = u"off";
  std::u16string default_can_select_todo_item_before_constant_day = u"on";
  std::u16string default_show_todo_item_line_num = u"off";
  int32_t default_enter_key_option_for_timeaxis_item_editting = 2;
  int32_t default_ctrl_enter_key_option_for_timeaxis_item_editting = 1;
  // IsTabCharCountValid searches this array, so it defines which texts are accepted: "10" is, "1"
  // and "03" are not. Keep the array size equal to the number of texts. If the size were larger,
  // the spare elements would be empty strings, and the check would then accept an empty text.
  std::array<std::u16string, 9> tab_char_nums_values = {u"2", u"3", u"4", u"5", u"6",
                                                        u"7", u"8", u"9", u"10"};
  // Has to be one of the texts in the array above, or the default would fail the program's own
  // check.
  std::u16string default_tab_char_nums = u"3";
  std::u16string default_merge_import = u"on";
  // Hot key 1 (show or hide the windows) is Alt+Shift+Z, hot key 2 (the note
  // manager) Alt+Shift+A, until the user changes them.
  std::u16string default_hotkey1_part1 = u"alt+shift";
  // A hot key is kept in two texts: the modifiers in lower case joined by a plus sign, and the key
  // itself in upper case. Code that compares a stored combination must compare both parts in this
  // form.
  std::u16string default_hotkey1_part2 = u"Z";
  std::u16string default_hotkey2_part1 = u"alt+shift";
  std::u16string default_hotkey2_part2 = u"A";
  std::u16string default_hotkey1_enable = u"on";
  std::u16string default_hotkey2_enable = u"on";
  std::u16string default_remind_sound_name = u"jingdian.wav";
  // The volume is a text while default_remind_times on the next line is a number, so the two need
  // different handling when they are read or written.
  std::u16string default_remind_sound_volume = u"60";
  int32_t default_remind_times = 1;
  std::u16string default_font_name = u"微软雅黑";
  std::u16string default_font_size = u"14";
  std::u16string default_remind_join_new_crew = u"on";
  std::u16string default_remind_removed_from_team_note = u"on";
  std::u16string default_remind_deleted_team_note = u"on";
  std::u16string default_calendar_done_item_visibility_enable = u"on";
  int32_t default_calendar_show_weekdays = 127;
  std::u16string default_quadrant_done_item_visibility_enable = u"on";

  // 13. Web pages: paths under website_host.
  std::u16string website_host;  // configuration; the home page
  std::u16string web_page_contact = u"/contact.html";
  // The five download members hold the same path now, but they are separate literals: a change
  // meant for every place that links to the page has to be made in all five.
  std::u16string web_page_download_center1 = u"/downloadCenter.html";
  std::u16string web_page_download_center2 = u"/downloadCenter.html";
  std::u16string web_page_download_center3 = u"/downloadCenter.html";
  std::u16string web_page_download_center4 = u"/downloadCenter.html";
  std::u16string web_page_download_center5 = u"/downloadCenter.html";
  std::u16string web_page_user_help_all = u"/userHelpAll.html";
  // Ends in a slash, as does the next one, so these name a folder, unlike the other pages, which
  // name an .html file.
  std::u16string web_page_user_help_win1 = u"/userHelpWin/";
  std::u16string web_page_user_help_win2 = u"/userHelpWin/";
  std::u16string web_page_team_usage = u"/userHelpWin/team_usage.html";
  std::u16string web_page_user_help_55 = u"/userHelpWin/2023-11-02/55.html";
  std::u16string web_page_user_help_46 = u"/userHelpWin/2023-06-13/46.html";
  std::u16string web_page_user_help_48 = u"/userHelpWin/2023-08-30/48.html";
  std::u16string web_page_user_help_60 = u"/userHelp/2026-04-25/60.html";
  std::u16string web_page_user_help_notice_14 = u"/userHelpNotice/2022-08-26/14.html";
  std::u16string web_page_user_help_notice_13 = u"/userHelpNotice/2022-08-26/13.html";

  // 14. Contact information (configuration)
  std::u16string contact_website;
  std::u16string contact_service_account;
  std::u16string contact_service_phone;
  std::u16string contact_service_chat_link;

  // 15. Validation patterns, matched against whole texts.
  RegexPattern regex_ascii_alnum{u"^[0-9a-zA-Z]+$"};
  // Exactly four characters: "a1B2" matches, "a1B" and "a1B23" do not.
  RegexPattern regex_share_password{u"^[0-9a-zA-Z]{4}$"};
  // Six to twenty characters from ! (21 hexadecimal) to ~ (7e), which is printable ASCII without
  // the space. The doubled backslash passes \x{21} to PCRE2 as it stands instead of letting the
  // C++ compiler read an escape.
  RegexPattern regex_account_password{u"^[\\x{21}-\\x{7e}]{6,20}$"};
  // Checks the form alone, one to five digits. The number itself has no upper bound here: 99999
  // matches as well as 8080.
  RegexPattern regex_proxy_port{u"^[0-9]{1,5}$"};
  // A date with an optional time after one space; adjacent literals join into one pattern.
  // "2024-05-01" and "2024-05-01 09:30:00" match, "2024-05-01 09:30" does not, because the group
  // takes the whole time or nothing.
  RegexPattern regex_constant_at{
      u"^20[0-9]{2}-(?:0[1-9]|1[0-2])-(?:0[1-9]|[1-2][0-9]|3[0-1])"
      u"(?: (?:[0-1][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9])?$"};
  // One date, then more dates each preceded by exactly one space. A trailing space, a double space
  // or a comma makes the whole list fail, so code that joins dates must put the separator only
  // between them.
  RegexPattern regex_constant_dates{
      u"^20[0-9]{2}-(?:0[1-9]|1[0-2])-(?:0[1-9]|[1-2][0-9]|3[0-1])"
      u"(?: 20[0-9]{2}-(?:0[1-9]|1[0-2])-(?:0[1-9]|[1-2][0-9]|3[0-1]))*$"};
  // The same list form with month and day only, such as "02-29 12-31". The month and day are
  // checked separately, so 02-31 also matches: the pattern knows two-digit ranges, not the length
  // of each month.
  RegexPattern regex_constant_days_of_year{
      u"^(?:0[1-9]|1[0-2])-(?:0[1-9]|[1-2][0-9]|3[0-1])"
      u"(?: (?:0[1-9]|1[0-2])-(?:0[1-9]|[1-2][0-9]|3[0-1]))*$"};
  // A single date with no time, in the years 2000 to 2099. Zero padding is required: "2024-5-1"
  // fails and "2024-05-01" matches.
  RegexPattern regex_date{u"^20[0-9]{2}-(?:0[1-9]|1[0-2])-(?:0[1-9]|[1-2][0-9]|3[0-1])$"};
  RegexPattern regex_solar_month_day{u"^(?:0[1-9]|1[0-2])-(?:0[1-9]|[1-2][0-9]|3[0-1])$"};
  // Stops at day 30, where the solar pattern goes to 31, because a lunar month has at most 30
  // days. "08-30" fits both patterns and "08-31" only the solar one, so choose the pattern by the
  // calendar of the value.
  RegexPattern regex_lunar_month_day{u"^(?:0[1-9]|1[0-2])-(?:0[1-9]|[1-2][0-9]|30)$"};
  // Either the word "all" alone or one or more 32-character ids separated by commas without
  // spaces. The outer group makes both anchors apply to both alternatives; without it ^ would bind
  // to "all" only and $ to the id list only. "all" followed by an id does not match, and neither
  // do upper-case letters.
  RegexPattern regex_notify_user_ids{u"^(?:all|[0-9a-z]{32}(?:,[0-9a-z]{32})*)$"};
};

// Builds the process's constants with |options| unless they exist already;
// true when this call built them. Call before any worker thread starts.
bool InitAppConstants(const AppConstantsOptions& options);

// The process's constants, built with default options on first use.
const AppConstants& GetAppConstants();

// `gAppConstants->member` reads the process's constants.
struct AppConstantsAccessor {
  // The built-in arrow is then applied to the returned pointer, so `gAppConstants->setting_on`
  // reads the member directly. Each use goes through GetAppConstants, so the first one builds the
  // constants and may read the settings file.
  const AppConstants* operator->() const { return &GetAppConstants(); }
  const AppConstants& operator*() const { return GetAppConstants(); }
};
// Holds no state of its own, so it needs no initialisation at run time and costs nothing to
// include. Being inline, it is one object across all the source files that include this header.
inline constexpr AppConstantsAccessor gAppConstants{};

// On and off are not opposites here: an empty text, "ON" or any other value is neither. Write
// `!IsSettingOn(x)` when everything except "on" should count as off.
bool IsSettingOn(std::u16string_view text);
bool IsSettingOff(std::u16string_view text);
bool IsLanguageSimplifiedChinese(std::u16string_view text);
// False for a text that names neither language, as is the check above, so a caller that tries both
// still has to decide on a fallback.
bool IsLanguageEnglish(std::u16string_view text);
// True for "2" to "10" exactly.
bool IsTabCharCountValid(std::u16string_view text);

// The key shared with the service for the API password form (`digest_key`, of
// which 8 bytes are used). A call that sends that form asks this first and,
// when it answers false, fails with kServiceDigestKeyMissingText instead of
// sending an empty value. The first form reads the process's constants and
// logs once when the key is missing.
bool HasServiceDigestKey();
// Checks the secrets it is given without touching the process's constants and without logging, so
// it can be asked about a configuration before the constants are built. Length is all it looks at:
// seven bytes give false, eight or more give true.
bool HasServiceDigestKey(const ProtectedSecrets& secrets);
// A constexpr array rather than a member of AppConstants, so it can be used without building the
// constants. The array includes the terminating null; convert it to a u16string_view to get the
// length of the text alone.
inline constexpr char16_t kServiceDigestKeyMissingText[] =
    u"程序缺少与服务共享的密钥，无法登录或同步，请重新安装程序或联系客服人员。";

}  // namespace zettrapad
