/*
 * Carries out changes to a team's folders on the service first and then repeats them in the local
 * database. Each public operation builds a request and hands it to team_ops::Run with a step,
 * which checks the answer and writes rows through the helpers above the class methods. When that
 * local write cannot be done, the step passes the failure through Followed, so the team's download
 * brings the copy back in line. Disband and delete share RemoveLocally, which gathers the folder's
 * contents before anything is written. Only the expand state skips the service.
 */
#include "src/module/decision/team_folder_manager.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/client/folder_client.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/team_operations.h"

namespace zettrapad {
namespace {

using namespace team_ops;

constexpr char16_t kTeamMissing[] = u"团队已经不存在";
constexpr char16_t kCreateFailed[] = u"创建文件夹失败";
constexpr char16_t kDeleteFailed[] = u"删除数据失败";
constexpr char16_t kFolderSaveFailed[] = u"保存数据失败";

ApiClientForTeamFolder& Client() { return ApiClientForTeamFolder::GetInstance(); }

bool LoggedOut() { return Runtime::GetInstance().GetSession()->guest; }

// A failure the local copy cannot recover from by itself.
Outcome<> Behind(const std::u16string& team_id, const char16_t* failure) {
  // For use after the service has accepted a change: the callbacks get |failure|, although the
  // change stands at the service.
  return Done(Followed(false, team_id), failure);
}

// The answer carries no expand state, so the caller supplies one. The row comes out as a live one;
// where a stored row may exist, KeepStoredState must follow.
TeamFolderRecord RowOf(const TeamFolderEntry& folder, const std::u16string& expand_onoff) {
  return TeamFolderRecord{
      folder.team_id,     folder.folder_id, folder.parent_folder_id, folder.folder_name,
      folder.folder_icon, folder.create_at, folder.fold_at,          0,
      expand_onoff};
}

// A stored row of the folder (deleted ones too) keeps its expand state and delete_at.
void KeepStoredState(TeamFolderRecord* row) {
  // Call it before saving over a row that may exist, or the values set by RowOf would replace the
  // local expand state and bring a deleted folder back. A folder with no stored row keeps what
  // RowOf gave it.
  TeamFolderRecord stored;
  if (!Db().GetTeamFolder(row->remote_folder_id, &stored, true)) return;
  row->delete_at = stored.delete_at;
  row->expand_onoff = stored.expand_onoff;
}

// A folder without a stored row counts as no sub-folder, so a parent unknown here does not make
// Storable refuse.
bool IsSubFolder(const std::u16string& folder_id) {
  TeamFolderRecord stored;
  return Db().GetTeamFolder(folder_id, &stored, true) && !stored.parent_remote_folder_id.empty();
}

// An answered folder that can be stored: of the team, with an id, and under
// no sub-folder (folders are two levels deep).
bool Storable(const TeamFolderEntry& folder, const std::u16string& team_id) {
  return folder.team_id == team_id && !folder.folder_id.empty() &&
         (folder.parent_folder_id.empty() || !IsSubFolder(folder.parent_folder_id));
}

// The rows written in one transaction by |write| each; false at the first failure.
template <class Write>
bool WriteRows(const std::vector<TeamFolderRecord>& rows, Write write) {
  // |write| is the DataDB member that stores one row, so the same loop serves inserts and saves. A
  // failure at the third row also undoes the first two.
  DataDB& db = Db();
  DataDB::WholeWriteScope scope(db);
  for (const TeamFolderRecord& row : rows) {
    if (!(db.*write)(row)) {
      scope.Rollback();
      return false;
    }
  }
  return scope.Commit();
}

// The live notes of the four kinds in |folder_id|, appended.
bool ReadNotesOf(const std::u16string& team_id, const std::u16string& folder_id,
                 TeamFolderContents* out) {
  DataDB& db = Db();
  // Stops at the first failed read and may leave |out| partly filled, so a caller drops its
  // request on false. Appending lets ApplyDelete gather several folders into one request.
  return db.GetTeamNormalNotesOfFolder(team_id, folder_id, &out->normal_notes) &&
         db.GetTeamTodoNotesOfFolder(team_id, folder_id, &out->todo_notes) &&
         db.GetTeamRemindNotesOfFolder(team_id, folder_id, &out->remind_notes) &&
         db.GetTeamTimeAxisNotesOfFolder(team_id, folder_id, &out->timeaxis_notes);
}

// A note of one of the four lists, by list and position.
struct NotePlace {
  // The four lists hold different record types and cannot be sorted together; these light entries
  // are sorted instead and lead back to the notes.
  int64_t fold_at = 0;
  int64_t create_at = 0;
  int kind = 0;
  size_t index = 0;
};

template <class Record>
bool AddPlaces(const std::vector<Record>& notes, int kind, std::vector<NotePlace>* places) {
  // The set is made anew for each list: an id repeated within one kind is refused, while the same
  // id in two kinds passes.
  std::set<std::u16string> ids;
  for (size_t i = 0; i < notes.size(); ++i) {
    if (!ids.insert(notes[i].remote_note_id).second) return false;
    places->push_back({notes[i].fold_at, notes[i].create_at, kind, i});
  }
  return true;
}

template <class Record>
void Place(std::vector<Record>& notes, size_t index, int64_t fold_at,
           const std::u16string& folder_id) {
  notes[index].fold_at = fold_at;
  notes[index].remote_folder_id = folder_id;
}

// The notes of all four kinds, in their previous order across kinds (fold_at,
// then create_at), placed at |disband_at| on into |folder_id|.
bool PlaceDisbandedNotes(TeamFolderContents* notes, int64_t disband_at,
                         const std::u16string& folder_id) {
  // Every list is checked before any note is changed, so a refusal leaves the notes as they were
  // read.
  std::vector<NotePlace> places;
  if (!AddPlaces(notes->normal_notes, 0, &places) || !AddPlaces(notes->todo_notes, 1, &places) ||
      !AddPlaces(notes->remind_notes, 2, &places) ||
      !AddPlaces(notes->timeaxis_notes, 3, &places)) {
    return false;
  }
  // Notes equal in both times keep the order they were added in: by kind, then by place in their
  // list.
  std::stable_sort(places.begin(), places.end(), [](const NotePlace& a, const NotePlace& b) {
    return a.fold_at != b.fold_at ? a.fold_at < b.fold_at : a.create_at < b.create_at;
  });
  // Each note gets a value of its own, so no ties remain. With |disband_at| 100, notes with
  // (fold_at, create_at) of (5, 2), (5, 1) and (3, 9) get 102, 101 and 100.
  int64_t fold_at = disband_at;
  for (const NotePlace& place : places) {
    switch (place.kind) {
      case 0:
        Place(notes->normal_notes, place.index, fold_at, folder_id);
        break;
      case 1:
        Place(notes->todo_notes, place.index, fold_at, folder_id);
        break;
      case 2:
        Place(notes->remind_notes, place.index, fold_at, folder_id);
        break;
      default:
        Place(notes->timeaxis_notes, place.index, fold_at, folder_id);
        break;
    }
    ++fold_at;
  }
  return true;
}

// A disband or delete the service accepted: the folder's stored row, its
// sub-folders and its own notes read, then |finish|(folder, request) completes
// the request and applies it.
template <class Request, class Finish>
Outcome<> RemoveLocally(const TeamFolderRemoveParam& param, Finish finish) {
  // Only a live row counts here, unlike in KeepStoredState, so a folder already deleted locally
  // takes the branch below.
  TeamFolderRecord folder;
  // Nothing stored of the folder: nothing here to follow; the download checks.
  if (!Db().GetTeamFolder(param.remote_folder_id, &folder, false)) {
    // The result is still a success, because the service has made the change and no local rows are
    // known to need it.
    team_ops::CatchUpTeam(param.team_id);
    return Done(true, kReadFailed);
  }
  Request request;
  request.remote_folder_id = folder.remote_folder_id;
  // Both reads must succeed before |finish| runs; applying half of the contents would leave
  // sub-folders or notes behind.
  if (!Db().GetTeamSubFolders(folder.remote_folder_id, &request.sub_folders) ||
      !ReadNotesOf(folder.team_id, folder.remote_folder_id, &request)) {
    return Behind(param.team_id, kReadFailed);
  }
  return finish(folder, request);
}

// The new places are worked out in the request alone, and the database changes only in
// ApplyTeamFolderDisband. Notes inside the sub-folders are not read, as they stay in their
// folders.
Outcome<> ApplyDisband(const TeamFolderRemoveParam& param) {
  return RemoveLocally<TeamFolderDisbandRequest>(
      param, [&param](const TeamFolderRecord& folder, TeamFolderDisbandRequest& request) {
        // Sub-folders and notes are numbered separately from the same start: at 100, two
        // sub-folders get 100 and 101, and the first note gets 100 too.
        int64_t fold_at = param.operate_at;
        for (TeamFolderRecord& sub : request.sub_folders) {
          sub.parent_remote_folder_id.clear();
          sub.fold_at = fold_at++;
        }
        // For a top-level folder the parent id is empty, so its notes end up in no folder.
        if (!PlaceDisbandedNotes(&request, param.operate_at, folder.parent_remote_folder_id)) {
          return Behind(param.team_id, team_ops::kInternalError);
        }
        return Done(Followed(Db().ApplyTeamFolderDisband(request), param.team_id), kDeleteFailed);
      });
}

Outcome<> ApplyDelete(const TeamFolderRemoveParam& param) {
  return RemoveLocally<TeamFolderDeleteRequest>(
      param, [&param](const TeamFolderRecord& folder, TeamFolderDeleteRequest& request) {
        // RemoveLocally read only the folder's own notes; those of each sub-folder join the same
        // request here. One failed read gives up the whole local delete.
        for (const TeamFolderRecord& sub : request.sub_folders) {
          if (!ReadNotesOf(folder.team_id, sub.remote_folder_id, &request)) {
            return Behind(param.team_id, kReadFailed);
          }
        }
        return Done(Followed(Db().ApplyTeamFolderDelete(request), param.team_id), kDeleteFailed);
      });
}

// The import's answer as rows and the id map: answered folders without a
// local id, or with one the batch did not send, are left out; a repeated
// local id keeps its first folder id. False when a folder cannot be stored.
bool BatchRows(const PostTeamFoldersOpcsRequest& sent, const PostTeamFoldersOpcsResponse& answer,
               std::vector<TeamFolderRecord>* rows, ImportIdMap* ids) {
  std::set<std::u16string> sent_ids;
  for (const auto& folder : sent.folders) sent_ids.insert(folder.local_folder_id);
  // A parent made by the same batch has no stored row yet, so its level can be told only from the
  // answer. The pointers lead into |answer| and serve within this call only.
  std::map<std::u16string, const TeamFolderEntry*> answered;
  for (const auto& folder : answer.folders) answered.emplace(folder.folder_id, &folder);
  for (const APIResponseTeamFolderInfoWithLocalId& folder : answer.folders) {
    if (folder.local_folder_id.empty() || sent_ids.count(folder.local_folder_id) == 0) continue;
    // A folder that was not asked for is skipped above, but a wrong one among those asked for
    // fails the batch. |rows| and |ids| may then be partly filled and must not be used.
    if (folder.team_id != sent.team_id || folder.folder_id.empty()) return false;
    if (!folder.parent_folder_id.empty()) {
      const auto parent = answered.find(folder.parent_folder_id);
      // The answer goes before the stored row. If it holds A at the top, B under A and C under B,
      // then B passes, while C fails because its parent B has a parent itself.
      const bool under_sub = parent != answered.end() ? !parent->second->parent_folder_id.empty()
                                                      : IsSubFolder(folder.parent_folder_id);
      if (under_sub) return false;
    }
    // The expand state given here lasts only for folders not stored before.
    TeamFolderRecord row = RowOf(folder, gAppConstants->setting_on);
    KeepStoredState(&row);
    rows->push_back(std::move(row));
    // A repeated local id still adds its row above; only the map keeps the first id.
    ids->emplace(folder.local_folder_id, folder.folder_id);
  }
  return true;
}

}  // namespace

DecisionManagerForTeamFolder& DecisionManagerForTeamFolder::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForTeamFolder manager;
  return manager;
}

void DecisionManagerForTeamFolder::CreateFolder(const ResultCallbackList& callbacks,
                                                const TeamFolderNewParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Refusals are posted too, so no callback runs before CreateFolder returns, even when nothing is
  // sent.
  const auto refuse = [&callbacks](const char16_t* text) {
    PostToEach(callbacks, false, std::u16string(text));
  };
  if (LoggedOut()) return refuse(team_ops::kInternalError);
  TeamRecord team;
  if (!Db().GetTeam(param.team_id, &team)) return refuse(kTeamMissing);
  if (!param.parent_remote_folder_id.empty()) {
    FolderDataInfo parent;
    if (!GetTeamFolderData(param.parent_remote_folder_id, &parent)) return refuse(kCreateFailed);
    // Folders are two levels deep, so a parent that has a parent cannot take another folder.
    if (!parent.parent_id.empty()) return refuse(team_ops::kInternalError);
  }
  PostTeamFolderCreateRequest request;
  request.team_id = param.team_id;
  request.parent_folder_id = param.parent_remote_folder_id;
  request.folder_name = param.folder_name;
  request.folder_icon = param.folder_icon;
  request.create_at = param.create_at;
  request.fold_at = param.fold_at;
  // The expand state is copied into the step, since |param| is only a reference and the answer
  // arrives after this call has returned.
  team_ops::Run(*this, callbacks, std::move(request),
                Call(Client(), &ApiClientForTeamFolder::PostTeamFolderCreate),
                [expand = param.expand_onoff](const PostTeamFolderCreateRequest& sent,
                                              const PostTeamFolderCreateResponse& answer) {
                  if (!Storable(answer.folder, sent.team_id))
                    return Behind(sent.team_id, kWriteFailed);
                  return Done(
                      Followed(WriteRows({RowOf(answer.folder, expand)}, &DataDB::InsertTeamFolder),
                               sent.team_id),
                      kWriteFailed);
                });
}

void DecisionManagerForTeamFolder::RenameFolder(const ResultCallbackList& callbacks,
                                                const TeamFolderRenameParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamFolderRenameRequest request;
  request.team_id = param.team_id;
  request.folder_id = param.remote_folder_id;
  request.folder_name = param.folder_name;
  // The answer brings no folder data, so the name written is the one that was sent.
  team_ops::Run(*this, callbacks, std::move(request),
                Call(Client(), &ApiClientForTeamFolder::PostTeamFolderRename),
                [](const PostTeamFolderRenameRequest& sent, const BaseResponse&) {
                  return Done(Followed(Db().SetTeamFolderName({sent.folder_id, sent.folder_name}),
                                       sent.team_id),
                              kModifyFailed);
                });
}

void DecisionManagerForTeamFolder::MoveFolder(const ResultCallbackList& callbacks,
                                              const TeamFolderMoveParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamFolderMoveRequest request;
  request.team_id = param.team_id;
  request.folder_id = param.remote_folder_id;
  request.fold_at = param.fold_at;
  // Set for a move to the top level as well; there the parent id is what is empty.
  request.has_to_folder = true;
  const FolderMoveEnd& to = param.new_end;
  request.to_folder.parent_folder_id = to.parent_id;
  request.to_folder.folder_id = to.folder_id;
  request.to_folder.folder_name = to.folder_name;
  request.to_folder.folder_icon = to.folder_icon;
  request.to_folder.create_at = to.create_at;
  request.to_folder.fold_at = to.fold_at;
  team_ops::Run(
      *this, callbacks, std::move(request),
      Call(Client(), &ApiClientForTeamFolder::PostTeamFolderMove),
      [](const PostTeamFolderMoveRequest& sent, const PostTeamFolderMoveResponse& answer) {
        if (!Storable(answer.folder, sent.team_id)) return Behind(sent.team_id, kWriteFailed);
        // Parent and position come from the answer, not from |param|, so the row follows what the
        // service decided.
        TeamFolderRecord row = RowOf(answer.folder, gAppConstants->setting_on);
        KeepStoredState(&row);
        return Done(Followed(Db().SaveTeamFolder(row), sent.team_id), kModifyFailed);
      });
}

void DecisionManagerForTeamFolder::DisbandFolder(const ResultCallbackList& callbacks,
                                                 const TeamFolderRemoveParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamFolderDisbandRequest request;
  request.team_id = param.team_id;
  request.folder_id = param.remote_folder_id;
  // The same |operate_at| goes to the service and, through the copied |param|, to ApplyDisband, so
  // both sides place from one start value.
  request.disband_at = param.operate_at;
  team_ops::Run(*this, callbacks, std::move(request),
                Call(Client(), &ApiClientForTeamFolder::PostTeamFolderDisband),
                [param](const PostTeamFolderDisbandRequest&, const BaseResponse&) {
                  return ApplyDisband(param);
                });
}

std::pair<bool, std::u16string> DecisionManagerForTeamFolder::DisbandLocally(
    const TeamFolderRemoveParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Runs at once, with no request and no callbacks. A local failure still queues the team's
  // download, as it does after DisbandFolder.
  const auto [ok, message] = ApplyDisband(param);
  return {ok, message};
}

void DecisionManagerForTeamFolder::DeleteFolder(const ResultCallbackList& callbacks,
                                                const TeamFolderRemoveParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamFolderDeleteRequest request;
  request.team_id = param.team_id;
  request.folder_id = param.remote_folder_id;
  // Asks the service to delete the notes as well, which matches ApplyDelete removing them here.
  request.delete_all_notes = gAppConstants->setting_on;
  team_ops::Run(*this, callbacks, std::move(request),
                Call(Client(), &ApiClientForTeamFolder::PostTeamFolderDelete),
                [param](const PostTeamFolderDeleteRequest&, const BaseResponse&) {
                  return ApplyDelete(param);
                });
}

void DecisionManagerForTeamFolder::SetFolderExpand(const ResultCallbackList& callbacks,
                                                   const TeamFolderExpandParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // No request is made and no download is queued on failure, as the service does not hold this
  // state.
  const bool written = Db().SetTeamFolderExpand({param.remote_folder_id, param.expand_onoff});
  PostToEach(callbacks, written, std::u16string(written ? kOperationSuccessText : kLocalFailed));
}

void DecisionManagerForTeamFolder::FoldersOpcs(const IdsResultCallbackList& callbacks,
                                               const TeamFoldersOpsParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamFoldersOpcsRequest request;
  request.team_id = param.team_id;
  // The local ids travel with the folders and come back in the answer, where BatchRows uses them
  // to match folders to entries.
  for (const TeamFolderImportEntry& entry : param.entries) {
    APIRequestCreateTeamFolderWithLocalId folder;
    folder.folder_name = entry.folder_name;
    folder.folder_icon = entry.folder_icon;
    folder.create_at = entry.create_at;
    folder.fold_at = entry.fold_at;
    folder.local_parent_folder_id = entry.local_parent_folder_id;
    folder.parent_is_remote = entry.has_parent;
    folder.parent_folder_id = entry.parent_folder_id;
    folder.local_folder_id = entry.local_folder_id;
    request.folders.push_back(std::move(folder));
  }
  team_ops::Run(
      *this, callbacks, std::move(request),
      Call(Client(), &ApiClientForTeamFolder::PostTeamFoldersOpcs),
      [](const PostTeamFoldersOpcsRequest& sent, const PostTeamFoldersOpcsResponse& answer) {
        std::vector<TeamFolderRecord> rows;
        ImportIdMap ids;
        // Nothing is written until the whole answer has been checked.
        if (!BatchRows(sent, answer, &rows, &ids)) {
          return Outcome<ImportIdMap>{Followed(false, sent.team_id), kWriteFailed, {}};
        }
        // The rows go in together or not at all, and on failure the id map stays empty, so the
        // import gets no id of a folder missing here.
        if (!Followed(WriteRows(rows, &DataDB::SaveTeamFolder), sent.team_id)) {
          return Outcome<ImportIdMap>{false, kFolderSaveFailed, {}};
        }
        // An entry the service left unanswered does not fail the batch; its local id is simply
        // absent from the map.
        return Done(true, kFolderSaveFailed, ids);
      },
      ImportIdMap{});
}

}  // namespace zettrapad
