#include "src/module/data/folder_data/folder_operations.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/team_data/team_data.h"
#include "src/module/data/user_data/personal_settings.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace FolderData {
namespace {

const std::u16string kMsgParentReadFailed = u"获取父文件夹数据失败";

// The managers' outcomes and the refusals go through the same closure; only
// a success refreshes the windows.
ResultCallbackList Done(ResultCallback callback) {
  return {MakeRefreshWindowsAndForwardResult(std::move(callback))};
}

void Fail(ResultCallback callback, const std::u16string& message) {
  PostResultToUi(MakeRefreshWindowsAndForwardResult(std::move(callback)), false, message);
}

// A new folder's parent must be a top-level folder; true for a root.
bool CheckNewParent(const FolderIdInfoType& parent, ResultCallback* callback) {
  const std::u16string& id = parent.is_team ? parent.remote_folder_id : parent.local_folder_id;
  if (id.empty()) return true;
  FolderDataInfo info;
  if (!(parent.is_team ? GetTeamFolderData(id, &info) : GetUserFolderData(id, &info))) {
    Fail(std::move(*callback), kMsgParentReadFailed);
    return false;
  }
  if (!info.parent_id.empty()) {
    Fail(std::move(*callback), kMsgInternalError);
    return false;
  }
  return true;
}

FolderMoveEnd MoveEndOf(const FolderDataInfo& parent) {
  return FolderMoveEnd{false,
                       parent.parent_id,
                       parent.folder_id,
                       parent.folder_name,
                       parent.folder_icon,
                       parent.create_at,
                       parent.fold_at,
                       parent.expand_onoff};
}

UserFolderMoveInfo UserMoveEndOf(const FolderDataInfo& parent) {
  const FolderMoveEnd end = MoveEndOf(parent);
  return UserFolderMoveInfo{end.is_in_user,  end.parent_id, end.folder_id, end.folder_name,
                            end.folder_icon, end.create_at, end.fold_at,   end.expand_onoff};
}

// The moved folder, the target and the folder's current parent, read and
// checked: a sub-folder moving under a top-level folder.
struct MoveReads {
  FolderDataInfo folder;
  FolderDataInfo target;
  FolderDataInfo parent;
};

bool ReadMove(bool is_team, const std::u16string& folder_id, const std::u16string& target_id,
              MoveReads* reads, ResultCallback* callback) {
  const auto read = [is_team](const std::u16string& id, FolderDataInfo* out) {
    return is_team ? GetTeamFolderData(id, out) : GetUserFolderData(id, out);
  };
  if (!read(folder_id, &reads->folder) || !read(target_id, &reads->target)) {
    Fail(std::move(*callback), kMsgDataReadFailed);
    return false;
  }
  if (reads->folder.parent_id.empty() || !reads->target.parent_id.empty()) {
    Fail(std::move(*callback), kMsgInternalError);
    return false;
  }
  if (!read(reads->folder.parent_id, &reads->parent)) {
    Fail(std::move(*callback), kMsgDataReadFailed);
    return false;
  }
  return true;
}

// Delete and dissolve differ only in the manager operation.
template <class UserDetails, class UserOp, class TeamOp>
void RemoveFolder(const FolderIdInfoType& folder, ResultCallback callback, UserOp user_op,
                  TeamOp team_op) {
  if (!FolderExists(folder)) {
    PostResultToUi(MakeRefreshWindowsAndForwardResult(std::move(callback)), true, kMsgSuccess);
    return;
  }
  const int64_t now = GetCurrentTimeMicros();
  if (folder.is_team) {
    if (folder.team_id.empty() || folder.remote_folder_id.empty()) {
      return Fail(std::move(callback), kMsgInternalError);
    }
    (TeamFolderManager().*team_op)(
        Done(std::move(callback)),
        TeamFolderRemoveParam{folder.team_id, folder.remote_folder_id, now});
    return;
  }
  if (folder.local_folder_id.empty()) return Fail(std::move(callback), kMsgInternalError);
  (UserFolderManager().*user_op)(Done(std::move(callback)),
                                 UserDetails{folder.local_folder_id, now});
}

}  // namespace

void CreateFolder(const FolderIdInfoType& parent, const std::u16string& name,
                  ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckNewParent(parent, &callback)) return;
  const int64_t now = GetCurrentTimeMicros();
  const std::u16string& expand = gAppConstants->setting_on;
  if (parent.is_team) {
    TeamFolderManager().CreateFolder(
        Done(std::move(callback)), TeamFolderNewParam{parent.team_id, u"", parent.remote_folder_id,
                                                      name, u"", now, now, expand});
    return;
  }
  UserFolderManager().CreateFolder(Done(std::move(callback)),
                                   UserFolderNewDetails{CreateUuidString(), parent.local_folder_id,
                                                        name, u"", now, now, expand});
}

void RenameFolder(const FolderIdInfoType& folder, const std::u16string& name,
                  ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string previous;
  if (!GetFolderName(folder, &previous)) return Fail(std::move(callback), kMsgDataReadFailed);
  const int64_t now = GetCurrentTimeMicros();
  if (folder.is_team) {
    if (folder.remote_folder_id.empty()) {
      TeamData::ModifyTeamDefaultFolderName(
          folder.team_id, name, MakeRefreshWindowsAndForwardResult(std::move(callback)));
      return;
    }
    TeamFolderManager().RenameFolder(
        Done(std::move(callback)),
        TeamFolderRenameParam{folder.team_id, folder.remote_folder_id, now, previous, name});
    return;
  }
  if (folder.local_folder_id.empty()) {
    UserData::ModifyDefaultFolderName(name,
                                      MakeRefreshWindowsAndForwardResult(std::move(callback)));
    return;
  }
  UserFolderRenameDetails details;
  details.local_folder_id = folder.local_folder_id;
  details.update_at = now;
  details.pre_modify_info.folder_name = previous;
  details.modify_info.folder_name = name;
  UserFolderManager().RenameFolder(Done(std::move(callback)), details);
}

void DeleteFolder(const FolderIdInfoType& folder, ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemoveFolder<UserFolderDeleteDetails>(folder, std::move(callback),
                                        &DecisionManagerForUserFolderPort::DeleteFolder,
                                        &DecisionManagerForTeamFolderPort::DeleteFolder);
}

void DissolveFolder(const FolderIdInfoType& folder, ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemoveFolder<UserFolderDisbandDetails>(folder, std::move(callback),
                                         &DecisionManagerForUserFolderPort::DisbandFolder,
                                         &DecisionManagerForTeamFolderPort::DisbandFolder);
}

void MoveFolder(const FolderIdInfoType& folder, const FolderIdInfoType& target,
                ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MoveReads reads;
  if (folder.is_team) {
    if (folder.team_id.empty() || folder.remote_folder_id.empty() || !target.is_team ||
        target.team_id != folder.team_id || target.remote_folder_id.empty()) {
      return Fail(std::move(callback), kMsgInternalError);
    }
    if (!ReadMove(true, folder.remote_folder_id, target.remote_folder_id, &reads, &callback)) {
      return;
    }
    const int64_t fold_at = GetCurrentTimeMicros();
    const int64_t update_at = GetCurrentTimeMicros();
    TeamFolderManager().MoveFolder(
        Done(std::move(callback)),
        TeamFolderMoveParam{folder.team_id, folder.remote_folder_id, fold_at, update_at,
                            MoveEndOf(reads.parent), MoveEndOf(reads.target)});
    return;
  }
  if (folder.local_folder_id.empty() || target.is_team || target.local_folder_id.empty()) {
    return Fail(std::move(callback), kMsgInternalError);
  }
  if (!ReadMove(false, folder.local_folder_id, target.local_folder_id, &reads, &callback)) return;
  UserFolderMoveDetails details;
  details.local_folder_id = folder.local_folder_id;
  details.fold_at = GetCurrentTimeMicros();
  details.update_at = GetCurrentTimeMicros();
  details.pre_modify_info = UserMoveEndOf(reads.parent);
  details.modify_info = UserMoveEndOf(reads.target);
  UserFolderManager().MoveFolder(Done(std::move(callback)), details);
}

void SetFolderExpand(const FolderIdInfoType& folder, bool expand) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string& previous = OnOff(IsFolderExpanded(folder));
  const int64_t now = GetCurrentTimeMicros();
  const ResultCallbackList ignored{[](bool, const std::u16string&) {}};
  if (folder.is_team) {
    TeamFolderManager().SetFolderExpand(
        ignored, TeamFolderExpandParam{folder.team_id, folder.remote_folder_id, now, previous,
                                       OnOff(expand)});
    return;
  }
  UserFolderExpandDetails details;
  details.local_folder_id = folder.local_folder_id;
  details.update_at = now;
  details.pre_modify_info.expand_onoff = previous;
  details.modify_info.expand_onoff = OnOff(expand);
  UserFolderManager().SetFolderExpand(ignored, details);
}

}  // namespace FolderData

void SetCollectionExpanded(const CollectionIdInfoType& collection, bool expanded) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (collection.is_team && collection.is_team_node) {
    TeamData::SetTeamExpand(collection.team_id, expanded);
    return;
  }
  if (!collection.is_team && collection.is_personal_node) {
    UserData::SetPersonalExpand(expanded);
    return;
  }
  FolderIdInfoType folder;
  if (!CollectionIdToFolderId(collection, &folder) || IsDefaultFolderId(folder)) return;
  FolderData::SetFolderExpand(folder, expanded);
}

}  // namespace zettrapad
