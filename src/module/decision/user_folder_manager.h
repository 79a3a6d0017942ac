// DecisionManagerForUserFolder: the changes of personal folders, each one
// writer of the account database that changes the rows and (but for the
// expand state) appends the operation-log row in one transaction; the outcome
// goes to each callback in a task of its own on thread 0, in list order.
//
// Folders are at most two levels deep. A disband moves the folder's notes to
// the top level and makes its sub-folders top-level, all as the newest
// entries there; a delete takes the sub-folders, every note in them and the
// notes' items along.
//
// Thread: the UI thread.
#pragma once

#include <string>

#include "kit/base/callback.h"
#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/db/records/user_folder_define.h"

namespace zettrapad {

// A folder's expand state in the collection tree (local only).
struct UserFolderExpandDetails {
  struct Info {
    std::u16string expand_onoff;
  };
  std::u16string local_folder_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
};

class DecisionManagerForUserFolder : public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManagerForUserFolder& GetInstance();

  void CreateFolder(const ResultCallbackList& callbacks, const UserFolderNewDetails& details);
  void DisbandFolder(const ResultCallbackList& callbacks, const UserFolderDisbandDetails& details);
  void DeleteFolder(const ResultCallbackList& callbacks, const UserFolderDeleteDetails& details);
  // Rename, move and expand refuse a folder that is not live.
  void RenameFolder(const ResultCallbackList& callbacks, const UserFolderRenameDetails& details);
  void MoveFolder(const ResultCallbackList& callbacks, const UserFolderMoveDetails& details);
  void SetFolderExpand(const ResultCallbackList& callbacks,
                       const UserFolderExpandDetails& details);
};

}  // namespace zettrapad
