/*
 * Decides whether a folder operation may run by sending its kind to a matching check. A refusal
 * goes through Refuse, which takes the context for the message and gives the false that is
 * returned. The CanDo forms run the same checks with a default context, so a yes or no there
 * agrees with the Check forms. Collection import and export are settled here for personal
 * collections and team nodes, and turned into a folder operation for other team collections.
 */
#include "src/module/data/limit_data/folder_checks.h"

#include <string>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/limit_data/limit_steps.h"
#include "src/module/data/limit_data/team_rights.h"
#include "src/module/db/table_kinds.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad::LimitData {
namespace {

constexpr char16_t kDefaultFolderNoSubFolder[] = u"此文件夹为默认文件夹，不可添加子文件夹";

using runtime_shortcuts::C;

// The side that owns the folder decides which id counts: a team folder with an empty remote id is
// a default folder even when its local id is set.
bool IsDefaultFolder(const FolderIdInfoType& folder) {
  return folder.is_team ? folder.remote_folder_id.empty() : folder.local_folder_id.empty();
}

// Where a new sub-folder of |collection| goes; false after refusing.
bool ResolveParent(const CollectionIdInfoType& collection, const LimitMessageContext& context,
                   FolderIdInfoType* parent) {
  // A default folder is refused on both sides, since it takes no sub-folders. The parent is
  // written only on the paths that return true, so callers must not read it after false.
  if (collection.is_team) {
    if (collection.is_team_default_folder) return Refuse(kDefaultFolderNoSubFolder, context);
    MakeTeamFolderIdInfo(collection.team_id,
                         collection.is_team_node ? u"" : collection.team_folder_id, parent);
    return true;
  }
  // A private node is no place for folders, so it is refused before any parent is made.
  if (collection.is_private_node) return Refuse(kInternalError, context);
  if (collection.is_personal_default_folder) return Refuse(kDefaultFolderNoSubFolder, context);
  MakeUserFolderIdInfo(collection.is_personal_node ? u"" : collection.user_folder_id, parent);
  return true;
}

bool CheckCreateSubFolder(const FolderOperationInfo& info, const LimitMessageContext& context) {
  FolderIdInfoType parent;
  if (!ResolveParent(info.collection, context, &parent)) return false;
  // The right is asked of the parent's team; a personal parent needs none. It comes before the
  // cap, so a member without the right hears about the right and no folders are counted.
  if (parent.is_team && !CheckTeamRight(kTeamOprCreateContent, parent.team_id, context)) {
    return false;
  }
  DataDB& db = Runtime::GetInstance().data_db();
  // The cap covers the account as a whole: personal and team folders are added together wherever
  // the new folder goes. A guest's sum holds the personal ones only.
  int64_t count = db.CountLiveFolders(NoteOwner::kUser);
  if (!Runtime::GetInstance().IsGuest()) count += db.CountLiveFolders(NoteOwner::kTeam);
  const int64_t cap = GetFolderLimit();
  // The new folders are counted in, and reaching the cap exactly is allowed. With a cap of 100 and
  // 98 live folders, adding 2 passes and adding 3 is refused.
  if (count + info.folder_count <= cap) return true;
  return Refuse(
      nbase::FormatWideString(u"文件夹数量已达到%d个,如需要创建更多的文件夹,可联系客服", cap),
      context);
}

bool CheckMoveFolder(const FolderOperationInfo& info, const LimitMessageContext& context) {
  const FolderIdInfoType& folder = info.folder;
  FolderDataInfo row;
  const bool read = folder.is_team ? GetTeamFolderData(folder.remote_folder_id, &row)
                                   : GetUserFolderData(folder.local_folder_id, &row);
  // The row must be filled before its parent is looked at, so a failed read ends the check here.
  if (!read) return Refuse(kReadFailed, context);
  // A top folder has no other parent to go to than the root it is in.
  if (row.parent_id.empty()) return Refuse(kInternalError, context);
  if (folder.is_team && !CheckTeamRight(kTeamOprModifyContent, folder.team_id, context)) {
    return false;
  }
  // The caller has already looked for a target and set has_target; this check does not search for
  // one itself.
  return info.has_target || Refuse(u"该文件夹没有可移动到的父文件夹", context);
}

// A team folder needs |operation| of its team; a personal one passes.
bool TeamFolderRight(int32_t operation, const FolderIdInfoType& folder,
                     const LimitMessageContext& context) {
  return !folder.is_team || CheckTeamRight(operation, folder.team_id, context);
}

// Import (|export_| false) or export of a collection.
bool CheckCollectionTransfer(const CollectionIdInfoType& collection, bool export_,
                             const LimitMessageContext& context) {
  // Comes before the personal shortcut below, so a personal collection needs the login too.
  if (!CheckFeatureNeedsLogin(export_ ? C().feature_export : C().feature_import, context)) {
    return false;
  }
  if (!collection.is_team) return true;
  // A team node stands for the whole team and has no folder to check, so the right is asked of the
  // team directly.
  if (collection.is_team_node) {
    return CheckTeamRight(export_ ? kTeamOprExport : kTeamOprImport, collection.team_id, context);
  }
  FolderOperationInfo folder_info;
  FolderIdInfoType folder;
  MakeTeamFolderIdInfo(collection.team_id,
                       collection.is_team_default_folder ? u"" : collection.team_folder_id,
                       &folder);
  // The remaining team collections go through the folder path, which repeats the login check and
  // then asks for the same import or export right. It makes no default-folder test, so the default
  // folder passes on rights alone.
  MakeFolderOperation(&folder_info, export_ ? kFolderOprExport : kFolderOprImport, folder);
  return CheckFolderOperation(folder_info, context);
}

}  // namespace

bool CheckFolderOperation(const FolderOperationInfo& info, const LimitMessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const FolderIdInfoType& folder = info.folder;
  // A kind without a case ends in the default branch and is refused, so a new kind stays blocked
  // until it gets its own check.
  switch (info.kind) {
    case kFolderOprCreateSubFolder:
      return CheckCreateSubFolder(info, context);
    case kFolderOprRename:
      return TeamFolderRight(kTeamOprModifyContent, folder, context);
    case kFolderOprMove:
      return CheckMoveFolder(info, context);
    case kFolderOprDelete:
      // Tested before the right, so the default folder is refused even to a member who may delete
      // content.
      if (IsDefaultFolder(folder)) {
        return Refuse(u"此文件夹为默认文件夹，不可删除文件夹", context);
      }
      return TeamFolderRight(kTeamOprDeleteContent, folder, context);
    case kFolderOprDisband:
      if (IsDefaultFolder(folder)) {
        return Refuse(u"此文件夹为默认文件夹，不可解散文件夹", context);
      }
      return TeamFolderRight(kTeamOprDissolveFolder, folder, context);
    case kFolderOprImport:
      // The login is checked first; when it fails, the team right is not asked and only one reason
      // is given.
      return CheckFeatureNeedsLogin(C().feature_import, context) &&
             TeamFolderRight(kTeamOprImport, folder, context);
    case kFolderOprExport:
      return CheckFeatureNeedsLogin(C().feature_export, context) &&
             TeamFolderRight(kTeamOprExport, folder, context);
    default:
      return Refuse(kInternalError, context);
  }
}

bool CanDoFolderOperation(const FolderOperationInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CheckFolderOperation(info, LimitMessageContext{});
}

bool CheckCollectionFolderOperation(const CollectionOprInfoType& info,
                                    const LimitMessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Only import and export apply to a collection; other kinds are refused.
  switch (info.kind) {
    case kCollectionOprImport:
      return CheckCollectionTransfer(info.collection, false, context);
    case kCollectionOprExport:
      return CheckCollectionTransfer(info.collection, true, context);
    default:
      return Refuse(kInternalError, context);
  }
}

bool CanDoCollectionFolderOperation(const CollectionOprInfoType& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CheckCollectionFolderOperation(info, LimitMessageContext{});
}

}  // namespace zettrapad::LimitData
