// Rows of the personal and team folder tables and of the teams and crews
// tables. No lock: callers hold it and a transaction.
#include <string>
#include <vector>

#include "src/module/db/data_db.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad {

namespace {

constexpr char16_t kTeamFolder[] = u"团队文件夹";

// Each record of |records| in turn; stops at the first false.
template <class R, class Write>
bool EachRow(const std::vector<R>& records, Write write) {
  for (const R& record : records) {
    if (!write(record)) return false;
  }
  return true;
}

}  // namespace

bool DataDB::InsertUserFolder(const UserFolderRecord& folder) {
  return InsertTableRow(*this, UserFolderTable(), folder,
                        TableMessage(kUserFolder, kInsertFailedTail), folder.local_folder_id);
}

bool DataDB::UpdateUserFolder(const UserFolderRecord& folder) {
  return UpdateTableRow(*this, UserFolderTable(), folder,
                        TableMessage(kUserFolder, kUpdateFailedTail), folder.local_folder_id);
}

bool DataDB::SetUserFolderDeleteAt(const std::u16string& local_folder_id, int64_t delete_at) {
  return RunWrite("UPDATE user_folders SET delete_at=? WHERE local_folder_id=?",
                  {delete_at, local_folder_id},
                  {TableMessage(kUserFolder, kUpdateFailedTail), {local_folder_id}}, false);
}

bool DataDB::DeleteUserFolder(const std::u16string& local_folder_id) {
  return RunWrite("DELETE FROM user_folders WHERE local_folder_id=?", {local_folder_id},
                  {TableMessage(kUserFolder, kDeleteFailedTail), {local_folder_id}}, false);
}

bool DataDB::InsertTeamFolder(const TeamFolderRecord& folder) {
  return InsertTableRow(*this, TeamFolderTable(), folder,
                        TableMessage(kTeamFolder, kInsertFailedTail), folder.remote_folder_id);
}

bool DataDB::UpdateTeamFolder(const TeamFolderRecord& folder) {
  return UpdateTableRow(*this, TeamFolderTable(), folder,
                        TableMessage(kTeamFolder, kUpdateFailedTail), folder.remote_folder_id);
}

bool DataDB::DeleteTeamFolder(const std::u16string& remote_folder_id) {
  return RunWrite("DELETE FROM team_folders WHERE remote_folder_id=?", {remote_folder_id},
                  {TableMessage(kTeamFolder, kDeleteFailedTail), {remote_folder_id}}, false);
}

bool DataDB::InsertTeam(const std::vector<TeamRecord>& teams) {
  return EachRow(teams, [this](const TeamRecord& team) {
    return InsertTableRow(*this, TeamTable(), team,
                          u"团队：插入数据出现错误，错误码为{0}，团队ID为{1}", team.team_id);
  });
}

bool DataDB::InsertTeamFromInfo(const TeamRecord& team) { return InsertTeam({team}); }

bool DataDB::UpdateTeam(const std::vector<TeamRecord>& teams) {
  return EachRow(teams, [this](const TeamRecord& team) {
    return UpdateTableRow(*this, TeamTable(), team, u"团队：更新数据出现错误，错误码为{0}，ID为{1}",
                          team.team_id);
  });
}

bool DataDB::InsertCrew(const std::vector<CrewRecord>& crews) {
  return EachRow(crews, [this](const CrewRecord& crew) {
    return InsertTableRow(*this, CrewTable(), crew, u"成员：插入数据出现错误，错误码为{0}，ID为{1}",
                          crew.crew_id);
  });
}

bool DataDB::UpdateCrew(const std::vector<CrewRecord>& crews) {
  return EachRow(crews, [this](const CrewRecord& crew) {
    return UpdateTableRow(*this, CrewTable(), crew,
                          u"团队成员：更新数据出现错误，错误码为{0}，ID{1}", crew.crew_id);
  });
}

}  // namespace zettrapad
