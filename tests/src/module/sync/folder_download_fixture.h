// The personal folder download fed straight with the service's answer:
// local folders, waiting log rows naming objects, and the table as one line
// per folder.
#pragma once

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/records/operation_infos.h"
#include "tests/src/module/sync/sync_test_fixture.h"

namespace zettrapad::test {

// Applies a made-up folder list straight to the sync manager, with no request to the service, and
// reads the resulting table back as text. A test first sets up local rows and any waiting log
// rows, then feeds the list, then compares. Results pile up in the shared vectors from one feed to
// the next, so a test that feeds in a loop clears them between rounds.
class FolderDownloadTest : public SyncTest {
 protected:
  DownloadCompletion Recorder() {
    return [this](bool ok, const DownloadSyncCompletedDatas& data) {
      oks.push_back(ok);
      datas.push_back(data);
    };
  }
  // The list stands for every folder the service has: a sent local folder left out of it is taken
  // as deleted there.
  void FeedFolders(std::vector<APIResponseUserFolderInfo> folders) {
    GetUserFoldersResponse response;
    response.code = u"OperationSuccess";
    response.folders = std::move(folders);
    manager->ApplyAllUserFolders(response, Recorder(), params);
  }
  static APIResponseUserFolderInfo Folder(const std::u16string& id, const std::u16string& parent,
                                          int64_t fold_at = 1) {
    APIResponseUserFolderInfo folder;
    folder.user_id = u"me";
    folder.folder_id = id;
    folder.parent_folder_id = parent;
    // Id R1 gives "name R1", which tells a downloaded name from the "old" of a local row.
    folder.folder_name = u"name " + id;
    folder.fold_at = fold_at;
    return folder;
  }
  static UserFolderRecord LocalFolder(const std::u16string& local, const std::u16string& remote,
                                      const std::u16string& parent) {
    UserFolderRecord folder;
    folder.user_id = u"me";
    folder.local_folder_id = local;
    folder.remote_folder_id = remote;
    folder.parent_local_folder_id = parent;
    folder.folder_name = u"old";
    folder.expand_onoff = u"on";
    return folder;
  }
  void Pending(int32_t obj_type, const std::u16string& local_id) {
    AddRow(u"{}", u"some_op");
    // The new row is found by the highest id, so this must directly follow AddRow.
    Exec("UPDATE operations_v1 SET related_object_opr_infos='" +
         nbase::WideToUtf8(OperationInfosToJson({{obj_type, local_id, 1}})) +
         "' WHERE id=(SELECT max(id) FROM operations_v1)");
  }
  std::vector<std::string> Folders() {
    return Raw(
        "SELECT local_folder_id || '|' || remote_folder_id || '|' || parent_local_folder_id || "
        "'|' || folder_name || '|' || delete_at || '|' || expand_onoff FROM user_folders "
        "ORDER BY 1");
  }

  const DownloadSynParams params{true, false, true};
  // Comparing with {true} also proves that the completion ran exactly once.
  std::vector<bool> oks;
  std::vector<DownloadSyncCompletedDatas> datas;
};

}  // namespace zettrapad::test
