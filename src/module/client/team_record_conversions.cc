#include "src/module/client/team_record_conversions.h"

#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

struct TeamLook {
  APITeamInfo::VirtualNoteSettingInfo APITeamInfo::*setting;
  TeamLookColumns columns;
};
constexpr TeamLook kTeamLooks[] = {
    {&APITeamInfo::default_todo_setting,
     {&TeamRecord::default_todo_theme, &TeamRecord::default_todo_custom_theme,
      &TeamRecord::default_todo_custom_bg_color, &TeamRecord::default_todo_custom_style}},
    {&APITeamInfo::today_todo_setting,
     {&TeamRecord::today_todo_theme, &TeamRecord::today_todo_custom_theme,
      &TeamRecord::today_todo_custom_bg_color, &TeamRecord::today_todo_custom_style}},
    {&APITeamInfo::done_todo_setting,
     {&TeamRecord::done_todo_theme, &TeamRecord::done_todo_custom_theme,
      &TeamRecord::done_todo_custom_bg_color, &TeamRecord::done_todo_custom_style}},
    {&APITeamInfo::expired_todo_setting,
     {&TeamRecord::expired_todo_theme, &TeamRecord::expired_todo_custom_theme,
      &TeamRecord::expired_todo_custom_bg_color, &TeamRecord::expired_todo_custom_style}},
    {&APITeamInfo::coming_todo_setting,
     {&TeamRecord::coming_todo_theme, &TeamRecord::coming_todo_custom_theme,
      &TeamRecord::coming_todo_custom_bg_color, &TeamRecord::coming_todo_custom_style}},
    {&APITeamInfo::assigned_todo_setting,
     {&TeamRecord::assigned_todo_theme, &TeamRecord::assigned_todo_custom_theme,
      &TeamRecord::assigned_todo_custom_bg_color, &TeamRecord::assigned_todo_custom_style}},
};

}  // namespace

void MakeTeamRecordFromApiTeamInfo(const APITeamInfo& info, bool expanded, TeamRecord& record) {
  record.team_id = info.team_id;
  record.team_code = info.team_code;
  record.team_name = info.team_name;
  record.create_at = info.create_at;
  record.crew_num = info.crew_num;
  record.default_team_role = info.default_team_role;
  record.my_team_role = info.my_team_role;
  record.default_folder_name = info.default_folder_setting.folder_name;
  record.default_folder_icon = info.default_folder_setting.folder_icon;
  for (const TeamLook& look : kTeamLooks) {
    CopyVirtualNoteSettingInfoToRecord(info.*look.setting, look.columns, record);
  }
  record.expand_onoff = expanded ? gAppConstants->setting_on : gAppConstants->setting_off;
}

void CopyVirtualNoteSettingInfoToRecord(const APITeamInfo::VirtualNoteSettingInfo& info,
                                        const TeamLookColumns& columns, TeamRecord& record) {
  record.*columns.theme = info.theme;
  record.*columns.custom_theme = info.custom_theme;
  record.*columns.custom_bg_color = info.custom_bg_color;
  record.*columns.custom_style = info.custom_style;
}

void MakeCrewRecordsFromApiCrewInfos(const std::vector<APICrewInfo>& infos,
                                     std::vector<CrewRecord>& records) {
  std::vector<CrewRecord> made(infos.size());
  for (size_t i = 0; i < infos.size(); ++i) MakeCrewRecordFromApiCrewInfo(infos[i], made[i]);
  records = std::move(made);
}

void MakeCrewRecordFromApiCrewInfo(const APICrewInfo& info, CrewRecord& record) {
  record.crew_id = info.crew_id;
  record.team_id = info.team_id;
  record.team_role = info.team_role;
  record.create_at = info.create_at;
  record.user_id = info.user_id;
  record.username = info.username;
  record.raw_username = info.raw_username;
  record.nickname = info.nickname;
  record.avatar = info.avatar;
}

}  // namespace zettrapad
