#include "src/module/data/user_data/personal_settings.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/user_data/todo_list_look.h"
#include "src/runtime/runtime.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

// The four priority keys and the names they read, in compare order.
struct PriorityName {
  std::u16string AppConstants::*key;
  std::u16string PersonalRecord::*name;
};
constexpr PriorityName kPriorities[] = {
    {&AppConstants::quadrant_ui, &PersonalRecord::ui_name},
    {&AppConstants::quadrant_nui, &PersonalRecord::nui_name},
    {&AppConstants::quadrant_uni, &PersonalRecord::uni_name},
    {&AppConstants::quadrant_nuni, &PersonalRecord::nuni_name},
};

const PriorityName* FindPriority(const std::u16string& key) {
  for (const PriorityName& priority : kPriorities) {
    if (key == (*gAppConstants).*priority.key) return &priority;
  }
  return nullptr;
}

}  // namespace

bool GetPersonalRecord(PersonalRecord* record) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Runtime::GetInstance().data_db().GetPersonal(record);
}

bool GetPriorityName(const std::u16string& key, std::u16string* name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const PriorityName* priority = FindPriority(key);
  PersonalRecord row;
  if (priority == nullptr || !GetPersonalRecord(&row)) return false;
  *name = row.*priority->name;
  return true;
}

std::u16string GetPriorityNameAt(int index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PersonalRecord row;
  if (index < 0 || index >= static_cast<int>(std::size(kPriorities)) || !GetPersonalRecord(&row)) {
    return gAppConstants->priority_name_nuni;
  }
  return row.*kPriorities[index].name;
}

bool GetPersonalVirtualNoteTheme(const std::u16string& note_type, const std::u16string& virtual_key,
                                 NoteThemeInfo* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PersonalRecord row;
  const TodoListLook<TodoListLooksData>* look = FindPersonalTodoLook(virtual_key);
  if (note_type != gAppConstants->note_type_todo || look == nullptr || !GetPersonalRecord(&row)) {
    return false;
  }
  VirtualNoteSetting setting;
  CopyVirtualNoteSetting<TodoListLooksData>(row, *look, &setting);
  *out = NoteThemeOf(setting);
  return true;
}

namespace UserData {

void ModifyPriorityName(const std::u16string& key, const std::u16string& name,
                        ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (FindPriority(key) == nullptr) return PostResultToUi(callback, false, u"内部错误");
  UserModifyPriorityNameDetails details;
  if (!GetPriorityName(key, &details.pre_modify_info.name)) {
    return PostResultToUi(callback, false, u"获取数据失败");
  }
  details.priority = key;
  details.update_at = GetCurrentTimeMicros();
  details.modify_info.name = name;
  UserManager().ModifyPriorityName({MakeRefreshWindowsAndForwardResult(std::move(callback))},
                                   details);
}

void ModifyDefaultFolderName(const std::u16string& name, ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserModifyDefaultFolderSettingDetails details;
  if (!ReadPersonalDefaultFolderName(&details.pre_modify_info.name)) {
    return PostResultToUi(callback, false, u"获取数据失败");
  }
  details.update_at = GetCurrentTimeMicros();
  details.modify_info.name = name;
  UserManager().ModifyDefaultFolderSetting({std::move(callback)}, details);
}

void ModifyVirtualNoteSetting(const std::u16string& note_type, const std::u16string& virtual_key,
                              const NoteThemeInfo& look, ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PersonalRecord row;
  if (!GetPersonalRecord(&row)) return PostResultToUi(callback, false, u"获取个人数据失败");
  const TodoListLook<TodoListLooksData>* stored = FindPersonalTodoLook(virtual_key);
  if (stored == nullptr) return PostResultToUi(callback, false, u"内部错误");
  UserModifyVirtualNoteSettingDetails details;
  details.note_type = note_type;
  details.virtual_note_type = virtual_key;
  details.update_at = GetCurrentTimeMicros();
  const TodoListLooksData& looks = row;
  details.pre_modify_info = {looks.*stored->theme, looks.*stored->custom_theme,
                             looks.*stored->custom_bg_color, looks.*stored->custom_style};
  details.modify_info = {look.theme, look.custom_theme, look.custom_bg_color, look.custom_style};
  UserManager().ModifyVirtualNoteSettings({std::move(callback)}, details);
}

void SetPersonalExpand(bool expanded) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PersonalRecord row;
  if (!GetPersonalRecord(&row)) return;
  const AppConstants& c = *gAppConstants;
  UserManager().SetPersonalExpand(
      {}, {GetCurrentTimeMicros(), row.expand_onoff, expanded ? c.setting_on : c.setting_off});
}

}  // namespace UserData
}  // namespace zettrapad
