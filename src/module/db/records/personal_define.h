// Change payloads of the account's personal settings: the default folder's
// name, the names of the four priority classes, the look of the five to-do
// lists, and a snapshot of all of them. Plain values; lenient reading with a
// completeness report (json_fields.h), except the snapshot, whose parts read
// strictly.
#pragma once

#include <cstdint>
#include <string>

#include "src/module/db/records/json_fields.h"
#include "src/module/db/records/user_note_define.h"

namespace zettrapad {

struct SettingNameInfo {
  std::u16string name;
  ZP_JSON_SHAPE(SettingNameInfo);
};

// "user_modify_default_folder_setting". No reader: the upload sends the
// personal row's current values.
struct UserModifyDefaultFolderSettingDetails {
  int64_t update_at = 0;
  SettingNameInfo pre_modify_info;
  SettingNameInfo modify_info;

  std::u16string ToJson() const { return WriteJsonText(*this); }
  ZP_JSON_SHAPE(UserModifyDefaultFolderSettingDetails);
};

// "user_modify_priority_name": priority is the class key ("ui", "nui", "uni", "nuni").
struct UserModifyPriorityNameDetails {
  std::u16string priority;
  int64_t update_at = 0;
  SettingNameInfo pre_modify_info;
  SettingNameInfo modify_info;
  ZP_JSON_PAYLOAD(UserModifyPriorityNameDetails);
};

// "user_modify_{today,expired,coming,done,default}_todo_setting": note_type is
// "todo_note"; virtual_note_type the list key ("today", "yestoday", "future",
// "done", "todo_box"), which also decides the operation name.
struct UserModifyVirtualNoteSettingDetails {
  using Info = UserNoteModifyThemeDetails::Info;
  std::u16string note_type;
  std::u16string virtual_note_type;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
  ZP_JSON_PAYLOAD(UserModifyVirtualNoteSettingDetails);
};

// Setting shapes shared by the settings payload and the service's user and team
// records.
struct DefaultFolderSetting {
  std::u16string folder_name;
  std::u16string folder_icon;
  ZP_JSON_SHAPE(DefaultFolderSetting);
};

// The look of one virtual to-do list (a user's or a team's).
struct VirtualNoteSetting {
  std::u16string theme;
  std::u16string custom_theme;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;
  ZP_JSON_SHAPE(VirtualNoteSetting);
};

struct PrioritySetting {
  std::u16string ui_name;
  std::u16string nui_name;
  std::u16string uni_name;
  std::u16string nuni_name;
  ZP_JSON_SHAPE(PrioritySetting);
};

// "user_settings_full_modify": every personal setting. Each part must be an
// object that reads completely for reading to go on to the next one.
struct UserSettingsFullModifyContent {
  using DefaultFolderSetting = ::zettrapad::DefaultFolderSetting;
  using VirtualNoteSetting = ::zettrapad::VirtualNoteSetting;
  using PrioritySetting = ::zettrapad::PrioritySetting;
  DefaultFolderSetting default_folder_setting;
  VirtualNoteSetting default_todo_setting;
  VirtualNoteSetting today_todo_setting;
  VirtualNoteSetting done_todo_setting;
  VirtualNoteSetting expired_todo_setting;
  VirtualNoteSetting coming_todo_setting;
  PrioritySetting priority_setting;
  ZP_JSON_PAYLOAD(UserSettingsFullModifyContent);
};

}  // namespace zettrapad
