// The personal folder download: every folder of the account in one answer,
// which becomes the local table in one transaction.
//
// A folder the device knows (by remote id) keeps its local id, delete mark and
// expand state, and takes the service's parent unless a waiting operation-log
// row names it (then its local parent stays until that change is up). A new
// folder takes its service id as local id. Folders that never reached the
// service are kept, under their parent when it survives, else at the top;
// notes that never reached it, in a folder gone there, move to the top.
//
// Thread: the UI thread; the call runs on thread 4, which also sorts the answer.
#pragma once

#include <map>
#include <string>

#include "src/module/client/folder_client.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/sync/sync_utils_base.h"

namespace zettrapad {

class DataDB;

// Every local folder found by the given remote ids, deleted ones too; an id
// without a row is absent.
void MapLocalFoldersByRemoteId(DataDB& db, const std::vector<std::u16string>& remote_ids,
                               std::map<std::u16string, UserFolderRecord>* folders);

// A folder of an answer as a row, expanded and not deleted.
UserFolderRecord ServerFolderToRecord(const APIResponseUserFolderInfo& folder,
                                      const std::u16string& local_folder_id,
                                      const std::u16string& parent_local_folder_id);

class SyncUserFolderUtilsBase : public virtual SyncUtilsBase {
 public:
  void DownloadAllUserFolders(DownloadCompletion completion, const DownloadSynParams& params);
  // The folder uploads (7 keys).
  void RegisterUploadSyncs();
  void ApplyAllUserFolders(const GetUserFoldersResponse& response,
                           const DownloadCompletion& completion, const DownloadSynParams& params);

 private:
  PageOutcome SaveUserFolders(const GetUserFoldersResponse& response);
};

}  // namespace zettrapad
