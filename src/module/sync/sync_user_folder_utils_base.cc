#include "src/module/sync/sync_user_folder_utils_base.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/operation_infos.h"
#include "src/module/sync/sync_pending_objects.h"

namespace zettrapad {
namespace {

constexpr int32_t kFolderObject = 1;
constexpr char16_t kReadFailure[] = u"同步个人文件夹数据：获取数据出现错误";
constexpr char16_t kWriteFailure[] = u"同步个人文件夹数据：插入数据出现错误";

SyncUtilsBase::PageOutcome Failed(const char16_t* text) {
  return {SyncUtilsBase::PageOutcome::kWriteFailed, {}, text};
}

}  // namespace

void MapLocalFoldersByRemoteId(DataDB& db, const std::vector<std::u16string>& remote_ids,
                               std::map<std::u16string, UserFolderRecord>* folders) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  folders->clear();
  for (const std::u16string& id : remote_ids) {
    UserFolderRecord folder;
    if (db.GetUserFolderByRemoteId(id, &folder)) (*folders)[id] = std::move(folder);
  }
}

UserFolderRecord ServerFolderToRecord(const APIResponseUserFolderInfo& folder,
                                      const std::u16string& local_folder_id,
                                      const std::u16string& parent_local_folder_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserFolderRecord row;
  row.user_id = folder.user_id;
  row.local_folder_id = local_folder_id;
  row.remote_folder_id = folder.folder_id;
  row.parent_local_folder_id = parent_local_folder_id;
  row.folder_name = folder.folder_name;
  row.folder_icon = folder.folder_icon;
  row.create_at = folder.create_at;
  row.fold_at = folder.fold_at;
  row.delete_at = 0;
  row.expand_onoff = u"on";
  return row;
}

void SyncUserFolderUtilsBase::DownloadAllUserFolders(DownloadCompletion completion,
                                                     const DownloadSynParams& params) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (FailWhenLoggedOut(completion)) return;
  AddDownload(
      MakeCallDownload<ApiClientForUserFolder, GetUserFoldersRequest, GetUserFoldersResponse>(
          u"user_folders_" + session().user_id(), ApiClientForUserFolder::GetInstance(),
          &ApiClientForUserFolder::GetUserFolders, GetUserFoldersRequest(),
          [](GetUserFoldersResponse& response) {
            std::sort(response.folders.begin(), response.folders.end(),
                      [](const auto& a, const auto& b) { return a.fold_at < b.fold_at; });
          },
          [this, completion, params](const GetUserFoldersRequest&,
                                     const GetUserFoldersResponse& response) {
            ApplyAllUserFolders(response, completion, params);
          }),
      params.to_second_list, params.insert_at_front);
}

void SyncUserFolderUtilsBase::ApplyAllUserFolders(const GetUserFoldersResponse& response,
                                                  const DownloadCompletion& completion,
                                                  const DownloadSynParams& params) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  HandleDownloadPage(params, response.code, completion, [&] { return SaveUserFolders(response); });
}

namespace {

// Whether a change still to go up moves |folder| under |parent|: a move, or a
// change of several folders that gives it that parent.
bool WaitingFolderMoveInto(DataDB& db, const std::u16string& user_id, const std::u16string& folder,
                           const std::u16string& parent) {
  std::vector<OperationRecord> rows;
  if (!db.GetPendingOperations(user_id, -1, &rows)) return false;
  return std::any_of(rows.begin(), rows.end(), [&](const OperationRecord& row) {
    if (row.operation == gAppConstants->opr_user_folder_move) {
      UserFolderMoveDetails move;
      return move.FromJson(row.operation_details) && move.local_folder_id == folder &&
             move.modify_info.parent_local_folder_id == parent;
    }
    UserFoldersOpsDetails ops;
    return row.operation == gAppConstants->opr_user_folders_ops &&
           ops.FromJson(row.operation_details) &&
           std::any_of(ops.modified_folders.begin(), ops.modified_folders.end(),
                       [&](const UserFolderRecord& changed) {
                         return changed.local_folder_id == folder &&
                                changed.parent_local_folder_id == parent;
                       });
  });
}

}  // namespace

SyncUtilsBase::PageOutcome SyncUserFolderUtilsBase::SaveUserFolders(
    const GetUserFoldersResponse& response) {
  DataDB& db = *session().data_db();
  std::map<std::u16string, const APIResponseUserFolderInfo*> served;
  std::vector<std::u16string> ids;
  for (const APIResponseUserFolderInfo& folder : response.folders) {
    if (served.try_emplace(folder.folder_id, &folder).second) ids.push_back(folder.folder_id);
  }
  std::map<std::u16string, UserFolderRecord> known;
  MapLocalFoldersByRemoteId(db, ids, &known);
  PendingObjects pending;
  std::vector<UserFolderRecord> stored;
  if (!pending.Read(db, session().user_id()) || !db.GetUserFolders(&stored, true)) {
    return Failed(kReadFailure);
  }

  // The local id of a service parent: a known folder's, or the id a new one
  // takes; false when the answer names a parent nobody has.
  auto local_parent = [&](const std::u16string& parent, std::u16string* local) {
    if (parent.empty()) {
      local->clear();
    } else if (auto it = known.find(parent); it != known.end()) {
      *local = it->second.local_folder_id;
    } else if (served.contains(parent)) {
      *local = parent;
    } else {
      return false;
    }
    return true;
  };

  std::vector<UserFolderRecord> rows;
  std::set<std::u16string> kept;
  std::vector<std::pair<size_t, std::u16string>> held;  // row, the service's parent
  for (const std::u16string& id : ids) {
    const APIResponseUserFolderInfo& folder = *served[id];
    auto it = known.find(id);
    const UserFolderRecord* local = it == known.end() ? nullptr : &it->second;
    // A folder with a change still to go up stays as it is here, as notes
    // and items do: the change goes first, a later download brings the rest.
    if (local && pending.Names(kFolderObject, local->local_folder_id)) {
      kept.insert(local->local_folder_id);
      held.emplace_back(rows.size(), folder.parent_folder_id);
      rows.push_back(*local);
      continue;
    }
    std::u16string parent;
    if (!local_parent(folder.parent_folder_id, &parent)) return Failed(kReadFailure);
    UserFolderRecord row =
        ServerFolderToRecord(folder, local ? local->local_folder_id : id, parent);
    if (local) {
      row.delete_at = local->delete_at;
      row.expand_onoff = local->expand_onoff;
    }
    kept.insert(row.local_folder_id);
    rows.push_back(std::move(row));
  }
  std::vector<UserFolderRecord> unsent;
  for (const UserFolderRecord& folder : stored) {
    if (folder.remote_folder_id.empty()) {
      kept.insert(folder.local_folder_id);
      unsent.push_back(folder);
    }
  }
  for (UserFolderRecord& folder : unsent) {
    if (!kept.contains(folder.parent_local_folder_id)) folder.parent_local_folder_id.clear();
    rows.push_back(std::move(folder));
  }
  // One held for its change (a move into a folder deleted elsewhere before
  // the move went up) whose parent is gone goes back under the parent the
  // service has it in: a parent row this write drops would leave the creates
  // of the notes in it no folder to name.
  std::set<std::u16string> moved_into_gone;  // gone parents a waiting move named
  for (const auto& [row, service_parent] : held) {
    std::u16string& parent = rows[row].parent_local_folder_id;
    if (parent.empty() || kept.contains(parent)) continue;
    if (WaitingFolderMoveInto(db, session().user_id(), rows[row].local_folder_id, parent)) {
      moved_into_gone.insert(parent);
    }
    if (!local_parent(service_parent, &parent) || !kept.contains(parent)) parent.clear();
  }
  // A folder deleted on the service took its notes there. A note made here
  // that never got up (its create refused, as its folder was gone, or not
  // sent yet) was never seen there: it stays, at the top level, and goes up
  // from there, so that the deleting computer holds it too.
  std::vector<std::u16string> gone;
  std::map<std::u16string, std::u16string> gone_names;  // local id → name
  for (const UserFolderRecord& folder : stored) {
    if (kept.contains(folder.local_folder_id)) continue;
    gone.push_back(folder.local_folder_id);
    gone_names[folder.local_folder_id] = folder.folder_name;
  }

  bool written = false;
  std::vector<std::pair<std::u16string, std::u16string>> unsent_notes;  // kind key, local id
  {
    DataDB::WriteScope scope(db);
    written = db.ClearUserFolders(rows) &&
              (gone.empty() || db.MoveUnsentUserNotesToTopLevel(gone, &unsent_notes));
    if (written && !unsent_notes.empty()) {
      OperationInfoList infos;
      for (const auto& [note_type, local_id] : unsent_notes) {
        AppendNoteOperation(&infos, note_type, local_id, kOprCreate);
      }
      GoneObjects moved;
      for (const OperationInfo& info : infos) moved.insert({info.obj_type, info.obj_id});
      written = SendChangesAgain(moved);
    }
    written = written ? scope.Commit() : (scope.Rollback(), false);
  }
  if (!written) return Failed(kWriteFailure);
  // The user's move of a folder into one gone there did not go: said, as for a note.
  for (const std::u16string& parent : moved_into_gone) {
    const auto name = gone_names.find(parent);
    if (name == gone_names.end()) continue;
    ZLOG_APP(u"文件夹移入的文件夹已在别处删除：{0}") << name->second;
    GetSyncWindowHooks().ShowTrayBalloon(
        nbase::FormatWideString(kFolderMoveFolderGoneBalloon, name->second));
  }
  // A move into a folder gone there (refused so, or not sent yet) is settled
  // now that the folder is gone here too.
  if (!SettleMovesIntoGoneFolders(kept, gone_names)) return Failed(kWriteFailure);
  // Their own changes, a delete here among them, have nothing left to do there.
  GoneObjects gone_folders;
  for (const std::u16string& id : gone) gone_folders.insert({1, id});
  if (!SettleChangesOfGone(gone_folders)) return Failed(kWriteFailure);
  // The service deleted the notes in them with them: those deletions come
  // only with the notes' own downloads.
  if (!gone.empty()) QueueCatchUpDownloads({gAppConstants->opr_user_folder_delete});
  if (!unsent_notes.empty()) GetSyncWindowHooks().RefreshAllWindows();
  PageOutcome outcome;
  for (const UserFolderRecord& row : rows) {
    FolderIdInfoType id;
    id.local_folder_id = row.local_folder_id;
    outcome.data.folders.push_back(std::move(id));
  }
  return outcome;
}

}  // namespace zettrapad
