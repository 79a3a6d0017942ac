/*
 * Holds the account-independent settings in a table of keys, checks and defaults that
 * ResetToDefaults, Load and Save walk alike. Load notes the path and the setters rely on it: each
 * changes its field, writes the file through SaveGlobalIni and then, where windows depend on the
 * setting, calls the hooks. Before the first Load, MigrateLoginSwitchesToGlobalConfig may put the
 * two login switches into the file, and Load then reads them like other values. The quick menu's
 * armed flag stands outside the record and is kept in memory only.
 */
#include "src/config/global_config.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/config/config_window_hooks.h"
#include "src/config/settings_ini_file.h"
#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

enum class GlobalCheck { kOnOff, kNoteFormMode, kAny };

struct GlobalKey {
  const char* name;
  std::u16string GlobalConfig::*field;
  GlobalCheck check;
  const std::u16string AppConstants::*default_value;  // none: the empty text
};

// In record order, which is also the order of a new file.
const GlobalKey kGlobalKeys[] = {
    {"proxy", &GlobalConfig::proxy, GlobalCheck::kOnOff, &AppConstants::default_proxy},
    {"proxy_ip", &GlobalConfig::proxy_ip, GlobalCheck::kAny, &AppConstants::default_proxy_ip},
    {"proxy_port", &GlobalConfig::proxy_port, GlobalCheck::kAny, &AppConstants::default_proxy_port},
    {"auto_run", &GlobalConfig::auto_run, GlobalCheck::kOnOff, &AppConstants::default_auto_run},
    {"auto_login", &GlobalConfig::auto_login, GlobalCheck::kOnOff,
     &AppConstants::default_auto_login},
    {"note_form_mode", &GlobalConfig::note_form_mode, GlobalCheck::kNoteFormMode,
     &AppConstants::default_note_form_mode},
    {"normal_note_quickly_menu_onoff", &GlobalConfig::normal_note_quickly_menu_onoff,
     GlobalCheck::kOnOff, &AppConstants::default_normal_note_quickly_menu_onoff},
    {"statistic_todo_note_show_onoff", &GlobalConfig::statistic_todo_note_show_onoff,
     GlobalCheck::kOnOff, &AppConstants::default_statistic_todo_note_show_onoff},
    {"todo_box_show_onoff", &GlobalConfig::todo_box_show_onoff, GlobalCheck::kOnOff,
     &AppConstants::default_todo_box_show_onoff},
    {"use_guide_client_version", &GlobalConfig::use_guide_client_version, GlobalCheck::kAny,
     nullptr},
    {"create_todo_item_in_front_onoff", &GlobalConfig::create_todo_item_in_front_onoff,
     GlobalCheck::kOnOff, &AppConstants::default_create_todo_item_in_front_onoff},
    {"show_over_assign_todo_item_onoff", &GlobalConfig::show_over_assign_todo_item_onoff,
     GlobalCheck::kOnOff, &AppConstants::default_show_over_assign_todo_item_onoff},
};

bool Accepts(GlobalCheck check, const std::u16string& value) {
  switch (check) {
    case GlobalCheck::kOnOff:
      return IsSettingOn(value) || IsSettingOff(value);
    case GlobalCheck::kNoteFormMode:
      return value == gAppConstants->note_form_mode_pro ||
             value == gAppConstants->note_form_mode_classic;
    case GlobalCheck::kAny:
      return true;
  }
  // Reached only by a value outside the enum, since the switch handles every check and has no
  // default.
  return false;
}

const std::u16string& Switch(bool on) {
  return on ? gAppConstants->setting_on : gAppConstants->setting_off;
}

// Atomic, so its two access functions do without the UI thread check that guards the record.
std::atomic<bool> g_quick_menu_armed{true};

}  // namespace

GlobalConfig::GlobalConfig() { ResetToDefaults(this); }

GlobalConfig& GlobalConfig::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Built on first use by a constructor that reads gAppConstants, so the constants must be set
  // before the first call.
  static GlobalConfig config;
  return config;
}

void GlobalConfig::ResetToDefaults(GlobalConfig* config) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const GlobalKey& key : kGlobalKeys) {
    config->*key.field =
        key.default_value != nullptr ? (*gAppConstants).*key.default_value : std::u16string();
  }
}

bool GlobalConfig::Load(const std::u16string& path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Set before the read, so the setters save to this path even when this Load fails.
  path_ = path;
  SettingsIniFile file;
  if (!SettingsIniFile::LoadOrCreate(path, &file)) return false;
  // Missing keys take their values from this fresh record and not from |this|, which may hold
  // values of an earlier Load.
  GlobalConfig defaults;
  for (const GlobalKey& key : kGlobalKeys) {
    std::u16string value = file.GetText(kSection, key.name).value_or(defaults.*key.field);
    if (Accepts(key.check, value)) this->*key.field = std::move(value);
  }
  return true;
}

bool GlobalConfig::Save(const std::u16string& path) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return SettingsIniFile::Update(path, [this](SettingsIniFile* file) {
    for (const GlobalKey& key : kGlobalKeys) file->SetText(kSection, key.name, this->*key.field);
  });
}

bool GlobalConfig::SaveGlobalIni() const { return Save(path_); }

// Any text other than the pro one counts as classic, here and in the setters that branch on it.
bool GlobalConfig::IsProMode() const { return note_form_mode == gAppConstants->note_form_mode_pro; }

bool GlobalConfig::SetAutoRunSwitch(bool on) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto_run = Switch(on);
  return SaveGlobalIni();
}

bool GlobalConfig::SetAutoLoginSwitch(bool on) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto_login = Switch(on);
  return SaveGlobalIni();
}

bool GlobalConfig::SetNoteFormMode(const std::u16string& mode) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Changed before the save and the hooks, so that the file, IsProMode below and any window that
  // asks during a hook call see the new mode.
  note_form_mode = mode;
  // A failed save does not hold the windows back: the new mode already applies in memory, and the
  // result is only handed to the caller.
  bool saved = SaveGlobalIni();
  ConfigWindowHooks& hooks = GetConfigWindowHooks();
  // Tests the mode just entered: going to pro refreshes the note windows, going to classic closes
  // the main window.
  if (IsProMode()) {
    hooks.ForEachNoteFormRefresh();
  } else if (hooks.IsMainFormOpen()) {
    // Must come before the close, so that an edit in progress ends while the main window is still
    // open.
    hooks.FocusMainFormTitleLabel();
    hooks.CloseMainForm();
  }
  hooks.ShowStartWindows();
  return saved;
}

bool GlobalConfig::SetStatisticTodoNoteShow(bool on) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  statistic_todo_note_show_onoff = Switch(on);
  bool saved = SaveGlobalIni();
  GetConfigWindowHooks().RefreshTodoStatisticNoteWindows();
  return saved;
}

bool GlobalConfig::SetNormalNoteQuickMenu(bool on, bool* saved) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  normal_note_quickly_menu_onoff = Switch(on);
  bool ok = SaveGlobalIni();
  if (saved != nullptr) *saved = ok;
  // Switching off leaves the flag alone, so the answer can be true although |on| is false.
  if (on) SetQuickMenuArmed(true);
  return IsQuickMenuArmed();
}

bool GlobalConfig::SetTodoBoxShow(bool on) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  todo_box_show_onoff = Switch(on);
  bool saved = SaveGlobalIni();
  ConfigWindowHooks& hooks = GetConfigWindowHooks();
  if (IsProMode()) {
    if (hooks.IsMainFormNoteListShown()) hooks.ReloadMainFormNoteList();
    // Asked again after the list reload, so the current note is reloaded only if the list is still
    // shown.
    if (hooks.IsMainFormNoteListShown()) hooks.ReloadMainFormCurrentNote();
  } else {
    hooks.ForEachNoteFormRefresh();
  }
  return saved;
}

bool IsQuickMenuArmed() { return g_quick_menu_armed.load(); }

void SetQuickMenuArmed(bool armed) { g_quick_menu_armed.store(armed); }

bool MigrateLoginSwitchesToGlobalConfig(
    const std::u16string& global_ini_path,
    const std::function<std::u16string()>& last_account_ini_path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::string global_utf8 = nbase::WideToUtf8(global_ini_path);
  std::error_code ec;
  // Nothing is copied into a missing file; Load later creates it and takes the defaults.
  if (global_utf8.empty() || !std::filesystem::exists(global_utf8, ec)) return false;
  SettingsIniFile global;
  if (global.Read(global_utf8) != SettingsIniFile::ReadResult::kLoaded) return false;
  const char* section = GlobalConfig::kSection;
  // Both keys are there after an earlier copy or any Save, which writes every key, so later starts
  // end here without asking for the account's path.
  if (global.HasKey(section, "auto_run") && global.HasKey(section, "auto_login")) return false;

  std::u16string account_path = last_account_ini_path();
  SettingsIniFile account;
  if (account_path.empty() ||
      account.Read(nbase::WideToUtf8(account_path)) != SettingsIniFile::ReadResult::kLoaded) {
    return false;
  }
  // A switch that the account's file lacks gets its default. The text is copied unchecked, and
  // Load applies the on/off check when it reads it.
  global.SetText(section, "auto_run",
                 account.GetText(section, "auto_run").value_or(gAppConstants->default_auto_run));
  global.SetText(
      section, "auto_login",
      account.GetText(section, "auto_login").value_or(gAppConstants->default_auto_login));
  if (!global.Write(global_utf8)) return false;
  ZLOG_APP(u"已将登录开关从账号配置移到全局配置");
  return true;
}

}  // namespace zettrapad
