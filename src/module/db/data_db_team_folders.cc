// The folders of the user's teams: the team sync replaces them, the team
// folder operations write what the service accepted (a disband or delete takes
// the folder's notes and items along). No operation-log row.
#include <sqlite3.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad {

namespace {

constexpr char16_t kFolderUpdateFailed[] = u"团队文件夹：更新数据出现错误，错误码为{0}，ID为{1}";
// {1} is the id the query was keyed by: a folder id for single folders and sub-folders, but the
// team id in GetTeamFoldersOfTeam.
constexpr char16_t kFoldersReadFailed[] = u"团队文件夹：获取数据失败，错误码为{0}，ID为{1}";

}  // namespace

// A row with delete_at=0 is live; any other value marks a deleted folder, which is returned only
// with |include_deleted|. A folder not found gives false without a log line, a failed read gives
// false with one.
bool DataDB::GetTeamFolder(const std::u16string& remote_folder_id, TeamFolderRecord* folder,
                           bool include_deleted) {
  return ReadRow(std::string("SELECT * FROM team_folders WHERE remote_folder_id=?") +
                     (include_deleted ? "" : " AND delete_at=0"),
                 {remote_folder_id},
                 [folder](const ndb::SQLiteStatement& row) { ReadTeamFolderRow(row, *folder); },
                 {kFoldersReadFailed, {remote_folder_id}});
}

// Live folders only, the highest fold_at first.
bool DataDB::GetTeamFoldersOfTeam(const std::u16string& team_id,
                                  std::vector<TeamFolderRecord>* folders) {
  return ReadRows(
      "SELECT * FROM team_folders WHERE team_id=? AND delete_at=0 ORDER BY fold_at DESC", {team_id},
      AppendEachRow(folders, &ReadTeamFolderRow), {kFoldersReadFailed, {team_id}});
}

// Takes the lock and passes on to the Unlocked form, which holds the query.
bool DataDB::GetTeamSubFolders(const std::u16string& parent_remote_folder_id,
                               std::vector<TeamFolderRecord>* folders) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return GetTeamSubFoldersUnlocked(parent_remote_folder_id, folders);
}

// For callers that already hold lock_: ReadRows gets false and does not take it.
bool DataDB::GetTeamSubFoldersUnlocked(const std::u16string& parent_remote_folder_id,
                                       std::vector<TeamFolderRecord>* folders) {
  return ReadRows(
      "SELECT * FROM team_folders WHERE parent_remote_folder_id=? AND delete_at=0 "
      "ORDER BY fold_at DESC",
      {parent_remote_folder_id}, AppendEachRow(folders, &ReadTeamFolderRow),
      {kFoldersReadFailed, {parent_remote_folder_id}}, false);
}

// Replaces the whole table, for all teams, with |folders|; an empty list leaves it empty. The
// delete and the inserts share one WriteAllOrNothing, so that a failed insert does not cost the
// user the old folders.
bool DataDB::ClearTeamFolders(const std::vector<TeamFolderRecord>& folders) {
  return WriteAllOrNothing(*this, [&] {
    return RunWrite("DELETE FROM team_folders", {}, {u"团队文件夹：清空数据出现错误，错误码为{0}"},
                    false) &&
           EachRecord(folders, [this](const auto& f) { return InsertTeamFolder(f); });
  });
}

// The same replacement limited to one team. |folders| are inserted as given, so they must belong
// to |team_id|, or rows of another team would be added without its old ones being cleared.
bool DataDB::DeleteTeamFoldersOfTeam(const std::u16string& team_id,
                                     const std::vector<TeamFolderRecord>& folders) {
  return WriteAllOrNothing(*this, [&] {
    return RunWrite("DELETE FROM team_folders WHERE team_id=?", {team_id},
                    {u"团队文件夹：清空数据出现错误，错误码为{0}，团队ID为{1}", {team_id}},
                    false) &&
           EachRecord(folders, [this](const auto& f) { return InsertTeamFolder(f); });
  });
}

// The sub-folder check comes before any write, so a refused request changes nothing.
bool DataDB::ApplyTeamFolderDisband(const TeamFolderDisbandRequest& request) {
  // Sub-folders move to the team's top level; one still under a parent would
  // be left under a folder that no longer exists.
  for (const TeamFolderRecord& sub : request.sub_folders) {
    if (!sub.parent_remote_folder_id.empty()) return false;
  }
  return WriteAllOrNothing(*this, [&] {
    // The records already carry their new state and are just written out. Sub-folders and notes
    // are updated before the folder is deleted, and the first failure stops the chain, so the
    // delete runs only once everything has been moved.
    return EachRecord(request.sub_folders, [this](const auto& f) { return UpdateTeamFolder(f); }) &&
           EachRecord(request.normal_notes,
                      [this](const auto& n) { return UpdateTeamNormalNote(n); }) &&
           EachRecord(request.todo_notes,
                      [this](const auto& n) { return UpdateTeamTodoNote(n); }) &&
           EachRecord(request.remind_notes,
                      [this](const auto& n) { return UpdateTeamRemindNote(n); }) &&
           EachRecord(request.timeaxis_notes,
                      [this](const auto& n) { return UpdateTeamTimeAxisNote(n); }) &&
           DeleteTeamFolder(request.remote_folder_id);
  });
}

// Removes the folder, its sub-folders and the notes listed in the request. The lists must be
// complete: nothing here looks up further notes or sub-folders in the tables.
bool DataDB::ApplyTeamFolderDelete(const TeamFolderDeleteRequest& request) {
  return WriteAllOrNothing(*this, [&] {
    return DeleteTeamFolder(request.remote_folder_id) &&
           EachRecord(request.sub_folders,
                      [this](const auto& f) { return DeleteTeamFolder(f.remote_folder_id); }) &&
           EachRecord(request.normal_notes,
                      [this](const auto& n) { return DeleteTeamNormalNote(n); }) &&
           EachRecord(request.todo_notes,
                      [this](const auto& n) {
                        // To-do, remind and time-axis notes keep their items in separate tables,
                        // so each note delete is followed by one for its items.
                        return DeleteTeamTodoNote(n) &&
                               DeleteTeamTodoItemsOfNote(n.team_id, n.remote_note_id);
                      }) &&
           EachRecord(request.remind_notes,
                      [this](const auto& n) {
                        // Remind items are found by the note id alone, while to-do items need the
                        // team id too.
                        return DeleteTeamRemindNote(n) &&
                               DeleteTeamRemindItemsOfNote(n.remote_note_id);
                      }) &&
           EachRecord(request.timeaxis_notes, [this](const auto& n) {
             return DeleteTeamTimeAxisNote(n) && DeleteTeamTimeAxisItemsOfNote(n);
           });
  });
}

// A folder id that is not in the table matches no row and still returns true.
bool DataDB::SetTeamFolderName(const TeamFolderRenameRequest& request) {
  return RunWrite("UPDATE team_folders SET folder_name=? WHERE remote_folder_id=?",
                  {request.folder_name, request.remote_folder_id},
                  {kFolderUpdateFailed, {request.remote_folder_id}});
}

// Updates the folder if its team and id are already stored, otherwise inserts it. The lock is held
// from the lookup to the end of the write, so no other thread using it can add or remove the row
// in between.
bool DataDB::SaveTeamFolder(const TeamFolderRecord& folder) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  bool held = false;
  ndb::SQLiteStatement stmt;
  // Calls Step directly because ReadRow returns false both for a missing row and for a failed
  // read. Here the first leads to an insert and the second must end the save.
  const int rc =
      Step(stmt, "SELECT remote_folder_id FROM team_folders WHERE team_id=? AND remote_folder_id=?",
           {folder.team_id, folder.remote_folder_id});
  if (rc == SQLITE_ROW) {
    held = true;
  } else if (rc != SQLITE_DONE) {
    LogFailure({u"团队文件夹：查询数据出现错误，错误码{0}，ID为{1}", {folder.remote_folder_id}}, rc,
               std::source_location::current());
    return false;
  }
  // A SELECT stopped on a row keeps its read open on the connection, so it is closed before the
  // write begins.
  stmt.Finalize();
  return WriteAllOrNothing(
      *this, [&] { return held ? UpdateTeamFolder(folder) : InsertTeamFolder(folder); });
}

// Writes the flag alone; no other column of the folder changes.
bool DataDB::SetTeamFolderExpand(const TeamFolderExpandRequest& request) {
  return RunWrite("UPDATE team_folders SET expand_onoff=? WHERE remote_folder_id=?",
                  {request.expand_onoff, request.remote_folder_id},
                  {kFolderUpdateFailed, {request.remote_folder_id}});
}

}  // namespace zettrapad
