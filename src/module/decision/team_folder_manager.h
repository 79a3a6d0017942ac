// DecisionManagerForTeamFolder: the folders of a team, which the service
// owns. Creating, renaming, moving, disbanding, deleting and the import's
// batch go to the service first; the team_folders rows (and on a disband or
// delete the folder's notes and items) then mirror what it answered. The
// expand state is local only. Rights are the callers' to check; no window is
// refreshed here, the callers' callbacks do that.
//
// When the service accepted a change that the local copy cannot follow, the
// team's download is queued so the copy catches up.
//
// Thread: the UI thread; every callback gets its answer in a task of thread 0.
#pragma once

#include <string>
#include <utility>

#include "kit/base/callback.h"
#include "src/module/data/note_data/decision_ports.h"

namespace zettrapad {

class DecisionManagerForTeamFolder : public DecisionManagerForTeamFolderPort,
                                     public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManagerForTeamFolder& GetInstance();

  // Nothing is sent for a team not stored, or a parent that is missing,
  // deleted or itself a sub-folder. The row is the service's answer.
  void CreateFolder(const ResultCallbackList& callbacks, const TeamFolderNewParam& param) override;
  // A folder not stored here is a success with nothing changed.
  void RenameFolder(const ResultCallbackList& callbacks,
                    const TeamFolderRenameParam& param) override;
  // The answered row keeps the stored expand state and delete_at.
  void MoveFolder(const ResultCallbackList& callbacks, const TeamFolderMoveParam& param) override;
  // Sub-folders become top-level folders and the notes move to the folder's
  // parent, all placed at |operate_at| on in their previous order.
  void DisbandFolder(const ResultCallbackList& callbacks,
                     const TeamFolderRemoveParam& param) override;
  // The local step of a disband the service accepted: (ok, message).
  static std::pair<bool, std::u16string> DisbandLocally(const TeamFolderRemoveParam& param);
  // The folder, its sub-folders, their live notes and the notes' items go.
  void DeleteFolder(const ResultCallbackList& callbacks,
                    const TeamFolderRemoveParam& param) override;
  void SetFolderExpand(const ResultCallbackList& callbacks,
                       const TeamFolderExpandParam& param) override;
  // Answered folders are stored (a stored one rewritten, keeping its expand
  // state and delete_at); the map takes each local id to the service's id.
  void FoldersOpcs(const IdsResultCallbackList& callbacks,
                   const TeamFoldersOpsParam& param) override;
};

}  // namespace zettrapad
