// The members of the user's teams: the crew download replaces the table, team
// operations write accepted role changes and removals.
#include <mutex>
#include <string>
#include <vector>

#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad {

namespace {

constexpr char16_t kCrewUpdateFailed[] = u"团队成员：更新数据出现错误，错误码为{0}，ID{1}";

}  // namespace

bool DataDB::ClearCrews(const std::vector<CrewRecord>& crews,
                        const std::vector<TeamRecord>& teams) {
  return WriteAllOrNothing(*this, [&] {
    return RunWrite("DELETE FROM crews", {}, {u"成员：清空数据出现错误，错误码为{0}"}, false) &&
           InsertCrew(crews) && UpdateTeam(teams);
  });
}

bool DataDB::GetCrew(const std::u16string& crew_id, CrewRecord* crew) {
  return ReadRow("SELECT * FROM crews WHERE crew_id=?", {crew_id},
                 [crew](const ndb::SQLiteStatement& row) { ReadCrewRow(row, *crew); },
                 {u"团队成员：获取数据失败，错误码为{0}，成员ID为{1}", {crew_id}});
}

bool DataDB::GetCrewOfUser(const std::u16string& team_id, const std::u16string& user_id,
                           CrewRecord* crew) {
  return ReadRow(
      "SELECT * FROM crews WHERE team_id=? AND user_id=?", {team_id, user_id},
      [crew](const ndb::SQLiteStatement& row) { ReadCrewRow(row, *crew); },
      {u"团队成员：获取数据失败，错误码为{0}，团队ID为{1}，账号id为{2}", {team_id, user_id}});
}

bool DataDB::GetCrewsOfTeam(const std::u16string& team_id, std::vector<CrewRecord>* crews) {
  return ReadRows("SELECT * FROM crews WHERE team_id=?", {team_id},
                  AppendEachRow(crews, &ReadCrewRow),
                  {u"团队成员：获取数据失败，错误码为{0}，团队ID为{1}", {team_id}});
}

bool DataDB::GetCrewsOfUser(const std::u16string& user_id, std::vector<CrewRecord>* crews) {
  return ReadRows("SELECT * FROM crews WHERE user_id=?", {user_id},
                  AppendEachRow(crews, &ReadCrewRow),
                  {u"团队成员：获取数据失败，错误码为{0}，账号ID{1}", {user_id}});
}

bool DataDB::SetCrewRole(const CrewModifyRoleDetails& details) {
  return RunWrite("UPDATE crews SET team_role=? WHERE crew_id=?", {details.value, details.crew_id},
                  {kCrewUpdateFailed, {details.crew_id}});
}

bool DataDB::SetCrewAvatar(const std::u16string& user_id, const std::u16string& avatar) {
  return RunWrite("UPDATE crews SET avatar=? WHERE user_id=?", {avatar, user_id},
                  {u"团队成员：更新数据出现错误，错误码为{0}，账号ID{1}", {user_id}});
}

bool DataDB::RemoveCrew(const CrewRemoveDetails& details) {
  return WriteAllOrNothing(*this, [&] {
    for (const std::u16string& crew_id : details.crew_ids) {
      // The member count the team row shows drops with each row removed.
      if (!RunWrite("UPDATE teams SET crew_num=crew_num-1 WHERE crew_num>0 AND team_id="
                    "(SELECT team_id FROM crews WHERE crew_id=?)",
                    {crew_id}, {kCrewUpdateFailed, {crew_id}}, false) ||
          !RunWrite("DELETE FROM crews WHERE crew_id=?", {crew_id}, {kCrewUpdateFailed, {crew_id}},
                    false)) {
        return false;
      }
    }
    return true;
  });
}

bool DataDB::DeleteCrewsOfTeam(const std::u16string& team_id) {
  return RunWrite("DELETE FROM crews WHERE team_id=?", {team_id},
                  {u"团队成员：更新数据出现错误，错误码为{0}，团队ID{1}", {team_id}}, false);
}

}  // namespace zettrapad
