// The teams of the account: the row reader and the readers of one team and of
// every team the user holds a known role in.
#include <mutex>
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"

namespace zettrapad {

namespace {

constexpr char16_t kTeamReadFailed[] = u"团队：获取数据失败，错误码为{0}，团队ID为{1}";
constexpr char16_t kTeamsReadFailed[] = u"团队：获取数据失败，错误码为{0}";

// One virtual to-do list's look: four columns from |first|.
void ReadListLook(const ndb::SQLiteStatement& row, int first, std::u16string& theme,
                  std::u16string& custom_theme, int64_t& custom_bg_color,
                  std::u16string& custom_style) {
  theme = row.GetTextField16(first);
  custom_theme = row.GetTextField16(first + 1);
  custom_bg_color = row.GetInt64Field(first + 2);
  custom_style = row.GetTextField16(first + 3);
}

}  // namespace

void ReadTeamRow(const ndb::SQLiteStatement& row, TeamRecord& r) {
  r.team_id = row.GetTextField16(0);
  r.team_code = row.GetTextField16(1);
  r.team_name = row.GetTextField16(2);
  r.create_at = row.GetInt64Field(3);
  r.crew_num = row.GetInt64Field(4);
  r.default_team_role = row.GetTextField16(5);
  r.my_team_role = row.GetTextField16(6);
  r.default_folder_name = row.GetTextField16(7);
  r.default_folder_icon = row.GetTextField16(8);
  ReadListLook(row, 9, r.default_todo_theme, r.default_todo_custom_theme,
               r.default_todo_custom_bg_color, r.default_todo_custom_style);
  ReadListLook(row, 13, r.today_todo_theme, r.today_todo_custom_theme, r.today_todo_custom_bg_color,
               r.today_todo_custom_style);
  ReadListLook(row, 17, r.done_todo_theme, r.done_todo_custom_theme, r.done_todo_custom_bg_color,
               r.done_todo_custom_style);
  ReadListLook(row, 21, r.expired_todo_theme, r.expired_todo_custom_theme,
               r.expired_todo_custom_bg_color, r.expired_todo_custom_style);
  ReadListLook(row, 25, r.coming_todo_theme, r.coming_todo_custom_theme,
               r.coming_todo_custom_bg_color, r.coming_todo_custom_style);
  ReadListLook(row, 29, r.assigned_todo_theme, r.assigned_todo_custom_theme,
               r.assigned_todo_custom_bg_color, r.assigned_todo_custom_style);
  r.expand_onoff = row.GetTextField16(33);
}

bool DataDB::GetTeam(const std::u16string& team_id, TeamRecord* team) {
  return ReadRow("SELECT * FROM teams WHERE team_id=?", {team_id},
                 [team](const ndb::SQLiteStatement& row) { ReadTeamRow(row, *team); },
                 {kTeamReadFailed, {team_id}});
}

bool DataDB::GetTeams(std::vector<TeamRecord>* teams) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  bool all_read = true;
  for (const std::u16string* role :
       {&gAppConstants->team_role_creater, &gAppConstants->team_role_manager,
        &gAppConstants->team_role_member}) {
    // A failed run ends only itself; the other roles are still listed.
    if (!ReadRows("SELECT * FROM teams WHERE my_team_role=? ORDER BY create_at ASC", {*role},
                  AppendEachRow(teams, &ReadTeamRow), {kTeamsReadFailed})) {
      all_read = false;
    }
  }
  return all_read;
}

}  // namespace zettrapad
