// AppConfig: the settings of one account, kept in the account's settings file
// ("<account id>.ini" in the data folder, see GetAccountIniPath).
//
// A plain record; each field is named after its key and starts with its
// default. The Runtime owns the account's record, loads it when it switches to
// an account and saves it when settings change and at shutdown; readers take
// fields directly. Load takes only values that pass their checks.
//
// Thread: the UI thread only; no lock.
// Failure: Load and Save answer false and log; a failed save leaves the file
// on disk as it was.
#pragma once

#include <cstdint>
#include <string>

namespace zettrapad {

// The name of the default note theme, shared by the theme functions.
const std::u16string& DefaultThemeName();

class AppConfig {
 public:
  AppConfig();

  // Every field, and the dialog language, back to its default.
  void SetDefaults();

  // Creates an empty file at |path| when none is there, then takes each
  // accepted value (see the field table in app_config.cc); false when the file
  // cannot be read (every field unchanged).
  bool Load(const std::u16string& path);
  // Writes every key into |path|, keeping whatever else the file holds.
  bool Save(const std::u16string& path) const;

  // In memory only (the next save writes it); the main window's note list or
  // the note windows are refreshed for the new order.
  void SetNewNoteInFront(bool on);

  // [app config]
  std::u16string never_show_guide;
  std::u16string client_version;
  std::u16string agent;
  // [base config]
  std::u16string auto_name;
  std::u16string new_note_in_front;
  std::u16string display_note_delay;
  int32_t display_note_delay_option = 0;  // 1 or 2
  std::u16string hide_note_delay;
  int32_t hide_note_delay_option = 0;  // 1 or 2
  std::u16string show_note_tab_when_edge_adsorb;
  std::u16string auto_hide_note_form_when_other_app_full_screen;
  std::u16string sync_note_position_and_size;
  std::u16string auto_arrange_todo_item;
  std::u16string select_todo_item_with_sound;
  std::u16string show_undone_todo_item_create_or_update_time;
  std::u16string show_no_constant_undone_todo_item_create_time;
  std::u16string show_undone_todo_item_creater;
  std::u16string show_undone_todo_item_constant_info;
  std::u16string show_undone_todo_item_notify_info;
  std::u16string show_undone_todo_item_notify_user_info;
  std::u16string show_done_todo_item_create_time;
  std::u16string show_done_todo_item_done_time;
  std::u16string can_select_todo_item_before_constant_day;
  std::u16string show_todo_item_line_num;
  std::u16string calendar_done_item_visibility_enable;
  int32_t calendar_show_weekdays = 0;  // bit n: weekday n shown, 0 for Monday
  std::u16string quadrant_done_item_visibility_enable;
  // [timeaxis config]
  int32_t enter_key_option_for_timeaxis_item_editting = 0;       // 1 or 2
  int32_t ctrl_enter_key_option_for_timeaxis_item_editting = 0;  // 1 or 2
  // [ui config]
  std::u16string theme;
  std::u16string tab_char_nums;
  // [import config]
  std::u16string merge_import;
  // [hotkey config]
  std::u16string hotkey1_part1;
  std::u16string hotkey1_part2;
  std::u16string hotkey2_part1;
  std::u16string hotkey2_part2;
  std::u16string hotkey1_enable;
  std::u16string hotkey2_enable;
  // [remind config]
  std::u16string remind_sound_name;
  std::u16string remind_sound_volume;
  int32_t remind_times = 0;
  // [font config]
  std::u16string font_name;
  std::u16string font_size;
  // [team config]
  std::u16string remind_join_new_crew;
  std::u16string remind_removed_from_team_note;
  std::u16string remind_deleted_team_note;

  // In memory only: the language of the file dialogs.
  std::u16string dialog_language;
};

// A whole number as the settings files write it: decimal with an optional
// sign, or hexadecimal after "0x"/"0X"; saturated to the 32-bit range. False
// for an empty text or one with anything after the number.
bool ParseSettingNumber(std::u16string_view text, int32_t* value);

}  // namespace zettrapad
