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
#include "src/module/data/note_data/decision_ports.h"

namespace zettrapad {

class DecisionManagerForUserFolder : public DecisionManagerForUserFolderPort,
                                     public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManagerForUserFolder& GetInstance();

  void CreateFolder(const ResultCallbackList& callbacks,
                    const UserFolderNewDetails& details) override;
  void DisbandFolder(const ResultCallbackList& callbacks,
                     const UserFolderDisbandDetails& details) override;
  void DeleteFolder(const ResultCallbackList& callbacks,
                    const UserFolderDeleteDetails& details) override;
  // Rename, move and expand refuse a folder that is not live.
  void RenameFolder(const ResultCallbackList& callbacks,
                    const UserFolderRenameDetails& details) override;
  void MoveFolder(const ResultCallbackList& callbacks,
                  const UserFolderMoveDetails& details) override;
  void SetFolderExpand(const ResultCallbackList& callbacks,
                       const UserFolderExpandDetails& details) override;
};

}  // namespace zettrapad
