#include "src/module/db/records/personal_define.h"

#include "src/module/db/records/modify_payload.h"

namespace zettrapad {

const JsonTable<SettingNameInfo>& SettingNameInfo::JsonFields() {
  static const JsonTable<SettingNameInfo> table = JsonTable<SettingNameInfo>::Lenient({
      jf::Text<&SettingNameInfo::name>(u"name"),
  });
  return table;
}

const JsonTable<UserModifyDefaultFolderSettingDetails>&
UserModifyDefaultFolderSettingDetails::JsonFields() {
  using D = UserModifyDefaultFolderSettingDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Int<&D::update_at>(u"update_at"),
      jf::Object<&D::pre_modify_info>(u"pre_modify_info").Gate(),
      jf::Object<&D::modify_info>(u"modify_info"),
  });
  return table;
}

const JsonTable<UserModifyPriorityNameDetails>& UserModifyPriorityNameDetails::JsonFields() {
  using D = UserModifyPriorityNameDetails;
  return ModifyPayloadTable<D, &D::priority>(u"priority");
}

const JsonTable<UserModifyVirtualNoteSettingDetails>&
UserModifyVirtualNoteSettingDetails::JsonFields() {
  using D = UserModifyVirtualNoteSettingDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::note_type>(u"note_type"),
      jf::Text<&D::virtual_note_type>(u"virtual_note_type"),
      jf::Int<&D::update_at>(u"update_at"),
      jf::Object<&D::pre_modify_info>(u"pre_modify_info").Gate(),
      jf::Object<&D::modify_info>(u"modify_info"),
  });
  return table;
}

const JsonTable<DefaultFolderSetting>& DefaultFolderSetting::JsonFields() {
  using S = DefaultFolderSetting;
  static const JsonTable<S> table = JsonTable<S>::Strict({
      jf::Text<&S::folder_name>(u"folder_name"),
      jf::Text<&S::folder_icon>(u"folder_icon"),
  });
  return table;
}

const JsonTable<VirtualNoteSetting>& VirtualNoteSetting::JsonFields() {
  using S = VirtualNoteSetting;
  static const JsonTable<S> table = JsonTable<S>::Strict({
      jf::Text<&S::theme>(u"theme"),
      jf::Text<&S::custom_theme>(u"custom_theme"),
      jf::Int<&S::custom_bg_color>(u"custom_bg_color"),
      jf::Text<&S::custom_style>(u"custom_style"),
  });
  return table;
}

const JsonTable<PrioritySetting>& PrioritySetting::JsonFields() {
  using S = PrioritySetting;
  static const JsonTable<S> table = JsonTable<S>::Strict({
      jf::Text<&S::ui_name>(u"ui_name"),
      jf::Text<&S::nui_name>(u"nui_name"),
      jf::Text<&S::uni_name>(u"uni_name"),
      jf::Text<&S::nuni_name>(u"nuni_name"),
  });
  return table;
}

const JsonTable<UserSettingsFullModifyContent>& UserSettingsFullModifyContent::JsonFields() {
  using D = UserSettingsFullModifyContent;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Object<&D::default_folder_setting>(u"default_folder_setting"),
      jf::Object<&D::default_todo_setting>(u"default_todo_setting"),
      jf::Object<&D::today_todo_setting>(u"today_todo_setting"),
      jf::Object<&D::done_todo_setting>(u"done_todo_setting"),
      jf::Object<&D::expired_todo_setting>(u"expired_todo_setting"),
      jf::Object<&D::coming_todo_setting>(u"coming_todo_setting"),
      jf::Object<&D::priority_setting>(u"priority_setting"),
  });
  return table;
}

}  // namespace zettrapad
