// The download of the team folders, of every team or of one; it replaces the
// local rows of those teams in one transaction, keeping what only this device
// knows of a folder (its expand state and a local delete mark).
//
// Thread: the UI thread; the call runs on thread 4, which also sorts the answer.
#pragma once

#include <string>

#include "src/module/client/folder_client.h"
#include "src/module/sync/sync_utils_base.h"

namespace zettrapad {

class SyncTeamFolderUtilsBase : public virtual SyncUtilsBase {
 public:
  // An empty |team_id| means every team.
  void DownloadTeamFolders(DownloadCompletion completion, const DownloadSynParams& params,
                           const std::u16string& team_id);
  void HandleTeamFoldersPage(const GetTeamFoldersRequest& request,
                             const GetTeamFoldersResponse& response,
                             const DownloadCompletion& completion, const DownloadSynParams& params);

 private:
  PageOutcome ApplyTeamFolders(const std::u16string& team_id,
                               const GetTeamFoldersResponse& response);
};

}  // namespace zettrapad
