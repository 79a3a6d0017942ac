/*
 * Asks the service for the team folders, then rebuilds the local rows from the answer. The reply
 * is sorted by fold_at before the page handler sees it; the handler merges in the local state,
 * replaces the stored rows and reports the folder ids. There is no cursor, so one answer is taken
 * as the complete list for the team or teams asked for.
 */
#include "src/module/sync/sync_team_folder_utils_base.h"

#include <algorithm>
#include <vector>

#include "kit/base/thread_checker.h"
#include "src/module/db/data_db.h"

namespace zettrapad {

void SyncTeamFolderUtilsBase::DownloadTeamFolders(DownloadCompletion completion,
                                                  const DownloadSynParams& params,
                                                  const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A logged-out session ends here, before the user's id is read for the key.
  if (FailWhenLoggedOut(completion)) return;
  GetTeamFoldersRequest request;
  request.team_id = team_id;
  // A request for every team has no team id to tell it apart, so the user's id stands in the key.
  const std::u16string key = u"team_folders_" + (team_id.empty() ? session().user_id() : team_id);
  AddDownload(
      MakeCallDownload<ApiClientForTeamFolder, GetTeamFoldersRequest, GetTeamFoldersResponse>(
          key, ApiClientForTeamFolder::GetInstance(), &ApiClientForTeamFolder::GetTeamFolders,
          std::move(request),
          [](GetTeamFoldersResponse& response) {
            std::sort(response.folders.begin(), response.folders.end(),
                      [](const auto& a, const auto& b) { return a.fold_at < b.fold_at; });
          },
          [this, completion, params](const GetTeamFoldersRequest& request,
                                     const GetTeamFoldersResponse& response) {
            // The completion and params are captured by copy, because the answer arrives after
            // this method has returned.
            HandleTeamFoldersPage(request, response, completion, params);
          }),
      params.to_second_list, params.insert_at_front);
}

void SyncTeamFolderUtilsBase::HandleTeamFoldersPage(const GetTeamFoldersRequest& request,
                                                    const GetTeamFoldersResponse& response,
                                                    const DownloadCompletion& completion,
                                                    const DownloadSynParams& params) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  HandleDownloadPage(params, response.code, completion,
                     [&] { return ApplyTeamFolders(request.team_id, response); });
}

SyncUtilsBase::PageOutcome SyncTeamFolderUtilsBase::ApplyTeamFolders(
    const std::u16string& team_id, const GetTeamFoldersResponse& response) {
  DataDB& db = *session().data_db();
  std::vector<TeamFolderRecord> rows;
  for (const TeamFolderEntry& folder : response.folders) {
    TeamFolderRecord row;
    row.team_id = folder.team_id;
    row.remote_folder_id = folder.folder_id;
    row.parent_remote_folder_id = folder.parent_folder_id;
    row.folder_name = folder.folder_name;
    row.folder_icon = folder.folder_icon;
    row.create_at = folder.create_at;
    row.fold_at = folder.fold_at;
    // The default for a folder with no stored row; a stored one replaces it below.
    row.expand_onoff = u"on";
    TeamFolderRecord stored;
    // Must run before the replacement further down, which removes the old rows and with them the
    // delete mark and expand state read here.
    if (db.GetTeamFolder(folder.folder_id, &stored, true)) {
      row.delete_at = stored.delete_at;
      row.expand_onoff = stored.expand_onoff;
    }
    rows.push_back(std::move(row));
  }
  PageOutcome outcome;
  // The requested id, not the rows, decides what is replaced, so an answer without folders still
  // reaches this call.
  if (!(team_id.empty() ? db.ClearTeamFolders(rows) : db.DeleteTeamFoldersOfTeam(team_id, rows))) {
    outcome.kind = PageOutcome::kWriteFailed;
    outcome.failure = u"同步团队数据：插入数据出现错误";
    return outcome;
  }
  // Ids are gathered only after the write has succeeded, so a failed outcome names no folders.
  for (const TeamFolderRecord& row : rows) {
    FolderIdInfoType id;
    id.is_team = true;
    id.team_id = row.team_id;
    id.remote_folder_id = row.remote_folder_id;
    outcome.data.folders.push_back(std::move(id));
  }
  return outcome;
}

}  // namespace zettrapad
