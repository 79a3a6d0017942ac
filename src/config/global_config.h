// GlobalConfig: the settings that do not depend on the signed-in account, kept
// in section "base config" of "global.ini" in the data folder.
//
// A plain record of twelve texts named after their keys. `GetInstance` gives
// the process's one record, which starts with the defaults; other instances
// (tests) start the same way. Load takes only values that pass their checks
// and keeps the path; the setters change one key, save to that path at once
// and tell the windows (`ConfigWindowHooks`).
//
// Thread: the UI thread only; no lock. First-use creation is thread-safe.
// Failure: Load and Save answer false and log; a failed save leaves the file
// on disk as it was and the in-memory value changed, so the next successful
// save writes it.
#pragma once

#include <functional>
#include <string>

namespace zettrapad {

class GlobalConfig {
 public:
  static constexpr const char kSection[] = "base config";

  // Every field starts with its default.
  GlobalConfig();

  static GlobalConfig& GetInstance();
  // Gives all twelve fields their defaults.
  static void ResetToDefaults(GlobalConfig* config);

  // Creates an empty file at |path| when none is there, then takes each
  // accepted value; a missing key takes its default, a value that fails its
  // check leaves the field as it is. False when the file cannot be read (every
  // field unchanged). The setters save to |path| from now on.
  bool Load(const std::u16string& path);
  // Writes the twelve keys into |path|, keeping whatever else the file holds.
  bool Save(const std::u16string& path) const;

  // Each sets its key and saves to the path of the last Load; the answer is
  // the save's (false, logged, before any Load).
  bool SetAutoRunSwitch(bool on);
  bool SetAutoLoginSwitch(bool on);
  // Stores |mode| ("pro" or "classic"), then the windows of the mode left are
  // told and the start windows of the new mode are shown.
  bool SetNoteFormMode(const std::u16string& mode);
  bool SetStatisticTodoNoteShow(bool on);
  // Switching on also arms the quick menu; answers the armed flag. |saved|,
  // when given, receives the save's result.
  bool SetNormalNoteQuickMenu(bool on, bool* saved = nullptr);
  bool SetTodoBoxShow(bool on);

  bool IsProMode() const;
  // Writes the twelve keys to the path of the last Load (false, logged,
  // before any Load), for a field a caller changed itself.
  bool SaveToLoadedPath() const { return SaveGlobalIni(); }

  std::u16string proxy;
  std::u16string proxy_ip;
  std::u16string proxy_port;
  std::u16string auto_run;
  std::u16string auto_login;
  std::u16string note_form_mode;
  std::u16string normal_note_quickly_menu_onoff;
  std::u16string statistic_todo_note_show_onoff;
  std::u16string todo_box_show_onoff;
  std::u16string use_guide_client_version;
  std::u16string create_todo_item_in_front_onoff;
  std::u16string show_over_assign_todo_item_onoff;

 private:
  bool SaveGlobalIni() const;

  std::u16string path_;  // of the last Load
};

// Whether the normal notes' quick menu may show; true at start. The quick menu
// clears it when the user turns it off from the menu itself.
bool IsQuickMenuArmed();
void SetQuickMenuArmed(bool armed);

// Start-up step before the first Load of "global.ini" at |global_ini_path|:
// when the file exists but lacks `auto_run` or `auto_login`, both switches are
// copied from the "base config" section of the last signed-in account's file,
// whose path |last_account_ini_path| gives (asked only then). True when the
// switches were copied.
bool MigrateLoginSwitchesToGlobalConfig(
    const std::u16string& global_ini_path,
    const std::function<std::u16string()>& last_account_ini_path);

}  // namespace zettrapad
