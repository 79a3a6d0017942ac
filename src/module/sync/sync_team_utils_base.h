// Downloads of the account's team list and of the members (crews) of all its
// teams; each replaces the local rows in one transaction.
//
// Thread: the UI thread; the calls run on thread 4, which also sorts a page.
#pragma once

#include <string>
#include <vector>

#include "src/module/client/team_client.h"
#include "src/module/db/team_record.h"
#include "src/module/sync/sync_utils_base.h"

namespace zettrapad {

class SyncTeamUtilsBase : public virtual SyncUtilsBase {
 public:
  void DownloadTeams(DownloadCompletion completion, const DownloadSynParams& params);
  void DownloadCrews(DownloadCompletion completion, const DownloadSynParams& params,
                     const std::u16string& cursor);

  // The UI-thread page handlers.
  void HandleTeamsPage(const GetTeamsResponse& response, const DownloadCompletion& completion,
                       const DownloadSynParams& params);
  void HandleCrewsPage(const GetCrewsRequest& request, const GetCrewsResponse& response,
                       const DownloadCompletion& completion, const DownloadSynParams& params);

 private:
  PageOutcome ApplyTeams(const GetTeamsResponse& response);
  PageOutcome ApplyCrews();

  std::vector<APICrewInfo> crew_pages_;  // the pages of the running crew download
};

}  // namespace zettrapad
