// The teams of the account: the readers of one team and of every team the
// user holds a known role in; the saves of downloaded and accepted teams, the
// setters of a team's columns and the removal of a team with all its data.
#include <sqlite3.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad {

namespace {

constexpr char16_t kTeamReadFailed[] = u"团队：获取数据失败，错误码为{0}，团队ID为{1}";
constexpr char16_t kTeamsReadFailed[] = u"团队：获取数据失败，错误码为{0}";
constexpr char16_t kTeamUpdateFailed[] = u"团队：更新数据出现错误，错误码为{0}，ID为{1}";

bool SetTeamColumn(DataDB& db, const char* column, const TeamModifyDetails& details,
                   std::u16string_view failure, bool log_id = true) {
  return db.RunWrite(std::string("UPDATE teams SET ") + column + "=? WHERE team_id=?",
                     {details.value, details.team_id},
                     {failure, log_id ? std::vector<std::u16string>{details.team_id}
                                      : std::vector<std::u16string>{}});
}

// The list-look column group of each list key a team row keeps.
const char* VirtualListGroup(const std::u16string& key) {
  const AppConstants& c = *gAppConstants;
  if (key == c.virtual_key_today) return "today";
  if (key == c.virtual_key_expired) return "expired";
  if (key == c.virtual_key_future) return "coming";
  if (key == c.virtual_key_assign_me) return "assigned";
  if (key == c.virtual_key_done) return "done";
  if (key == c.virtual_key_todo_box) return "default";
  return nullptr;
}

// The team's rows of its kinds' tables (table_kinds.h) are logged with the
// table's name, the result code and the team id.
constexpr std::u16string_view kTeamRowsFailedTail = u"：更新数据出现错误，错误码为{0}，团队ID为{1}";

// secure_delete "fast" for the life of the object, then the mode before.
// A removed team's emptied pages then go to the free list unwritten (their
// enciphered bytes stay until the pages are used again) instead of being
// overwritten with zeros, which wrote every page the team held.
class FastSecureDelete {
 public:
  explicit FastSecureDelete(ndb::SQLiteDB& db) : db_(db) {
    ndb::SQLiteStatement mode;
    if (db_.Query(mode, "PRAGMA secure_delete") == SQLITE_OK && mode.NextRow() == SQLITE_ROW) {
      before_ = mode.GetInt64Field(0);
    }
    mode.Finalize();
    if (before_ == 1) db_.Exec("PRAGMA secure_delete=FAST");
  }
  ~FastSecureDelete() {
    if (before_ == 1) db_.Exec("PRAGMA secure_delete=1");
  }
  FastSecureDelete(const FastSecureDelete&) = delete;
  FastSecureDelete& operator=(const FastSecureDelete&) = delete;

 private:
  ndb::SQLiteDB& db_;
  int64_t before_ = -1;
};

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

bool DataDB::SaveTeamsFromServer(const std::vector<TeamRecord>& added,
                                 const std::vector<TeamRecord>& changed,
                                 const std::vector<std::u16string>& removed_team_ids) {
  return WriteAllOrNothing(*this, [&] {
    if (!InsertTeam(added) || !UpdateTeam(changed)) return false;
    for (const std::u16string& team_id : removed_team_ids) {
      if (!DeleteTeamData(team_id)) return false;
    }
    return true;
  });
}

bool DataDB::ReplaceTeamAndCrews(const TeamRecord& team, const std::vector<CrewRecord>& crews) {
  return WriteAllOrNothing(*this, [&] {
    return DeleteTeam(team.team_id) && DeleteCrewsOfTeam(team.team_id) &&
           InsertTeamFromInfo(team) && InsertCrew(crews);
  });
}

bool DataDB::RemoveTeam(const std::u16string& team_id) {
  return WriteAllOrNothing(*this, [&] { return DeleteTeamData(team_id); });
}

bool DataDB::SetTeamName(const TeamModifyDetails& details) {
  return SetTeamColumn(*this, "team_name", details, kTeamUpdateFailed);
}

bool DataDB::SetTeamDefaultRole(const TeamModifyDetails& details) {
  return SetTeamColumn(*this, "default_team_role", details, kTeamUpdateFailed);
}

bool DataDB::SetTeamCode(const TeamModifyDetails& details) {
  return SetTeamColumn(*this, "team_code", details, kTeamUpdateFailed);
}

bool DataDB::SetTeamDefaultFolderName(const TeamModifyDetails& details) {
  return SetTeamColumn(*this, "default_folder_name", details,
                       u"团队默认文件夹：更新数据出现错误，错误码为{0}，ID为{1}");
}

bool DataDB::SetTeamExpand(const TeamModifyDetails& details) {
  return SetTeamColumn(*this, "expand_onoff", details, u"团队：更新数据出现错误，错误码为{0}",
                       false);
}

bool DataDB::SetTeamVirtualNoteSettings(const TeamModifyVirtualNoteSettingDetails& details) {
  if (details.note_type != gAppConstants->note_type_todo) return false;
  const char* group = VirtualListGroup(details.virtual_note_type);
  if (!group) return false;
  const std::string g(group);
  const TeamNoteTheme& look = details.modify_info;
  return RunWrite(
      "UPDATE teams SET " + g + "_todo_theme=?, " + g + "_todo_custom_theme=?, " + g +
          "_todo_custom_bg_color=?, " + g + "_todo_custom_style=? WHERE team_id=?",
      {look.theme, look.custom_theme, look.custom_bg_color, look.custom_style, details.team_id},
      {u"团队虚拟便签：更新数据出现错误，错误码为{0}，团队ID{1}，ID为{2}",
       {details.team_id, details.virtual_note_type}});
}

bool DataDB::DeleteTeam(const std::u16string& team_id) {
  return RunWrite("DELETE FROM teams WHERE team_id=?", {team_id},
                  {u"团队：删除数据出现错误，错误码为{0}，ID为{1}", {team_id}}, false);
}

bool DataDB::DeleteTeamData(const std::u16string& team_id) {
  const FastSecureDelete fast(db_);
  if (!DeleteTeam(team_id) || !DeleteCrewsOfTeam(team_id)) return false;
  if (!DeleteTeamRows("team_folders", team_id,
                      {u"团队文件夹：删除数据出现错误，错误码为{0}，团队ID为{1}", {team_id}})) {
    return false;
  }
  // The notes of every kind, then the items.
  for (const NoteKindFacts* kind : kTeamNoteKinds) {
    const std::u16string failure = TableMessage(kind->name, kTeamRowsFailedTail);
    if (!DeleteTeamRows(kind->table, team_id, {failure, {team_id}})) return false;
  }
  for (const NoteKindFacts* kind : kTeamNoteKinds) {
    if (kind->item_table == nullptr) continue;
    const std::u16string failure = TableMessage(kind->item_name, kTeamRowsFailedTail);
    if (!DeleteTeamRows(kind->item_table, team_id, {failure, {team_id}})) return false;
  }
  // Sync times left behind would make a rejoined team skip its older notes.
  return DeleteTeamSyncAts(team_id);
}

}  // namespace zettrapad
