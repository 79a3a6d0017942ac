// The account's own sync: the account-data step, which writes the personal
// settings row (keeping its local expand state), the session's account fields
// and the account's own crew rows, and the uploads of the personal settings,
// which send the row's values of the moment.
//
// Thread: the UI thread; the calls run on thread 4.
#pragma once

#include "src/module/client/account_clients.h"
#include "src/module/db/personal_record.h"
#include "src/module/sync/sync_utils_base.h"

namespace zettrapad {

// The personal row as the service's account record has it; expand_onoff "on".
PersonalRecord PersonalRecordFromUserInfo(const APIUserInfo& user);

class SyncUserUtilsBase : public virtual SyncUtilsBase {
 public:
  void StartUserDataDownload(DownloadCompletion completion, const DownloadSynParams& params);
  void ApplyGetUserResponse(const GetUserResponse& response, const DownloadCompletion& completion,
                            const DownloadSynParams& params);
  // The settings uploads (8 keys).
  void RegisterUploadSyncs();

 private:
  PageOutcome SaveUserData(const APIUserInfo& user);
};

}  // namespace zettrapad
