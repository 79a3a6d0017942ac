// The teams of the account: the readers of one team and of every team the
// user holds a known role in.
#include <mutex>
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad {

namespace {

constexpr char16_t kTeamReadFailed[] = u"团队：获取数据失败，错误码为{0}，团队ID为{1}";
constexpr char16_t kTeamsReadFailed[] = u"团队：获取数据失败，错误码为{0}";

}  // namespace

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
