// Folders as the windows see them, personal and team alike (the folder id
// says which table is read): one folder, its name, existence and path, the
// folders of a space or of a collection, the move targets of a sub-folder and
// everything the collection tree shows. Default folders have no row: an empty
// folder id names its space's default folder.
//
// Synchronous reads of the account database; UI thread. Nothing is cached.
// Every read answers false when the database read fails or the row is missing
// or deleted, and then leaves its output as it was; an empty list is a
// success.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"

namespace zettrapad {

struct FolderDataInfo {
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  std::u16string expand_onoff;
  // Personal: local_folder_id, remote_folder_id, parent_local_folder_id.
  // Team: remote_folder_id, team_id, parent_remote_folder_id.
  std::u16string folder_id;
  std::u16string second_id;
  std::u16string parent_id;
};

// The part of a folder a default folder has too.
struct FolderBriefInfo {
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  std::u16string expand_onoff;
};

// One entry of a folder move-target list.
struct TargetFolderInfo {
  FolderIdInfoType folder;
  std::u16string folder_name;
};

struct TeamCollectionData {
  std::u16string team_id;
  std::u16string team_name;
  std::u16string my_team_role;
  std::u16string default_folder_name;
  std::vector<FolderDataInfo> folders;
};

// What the collection tree shows at once; lists newest fold_at first.
struct CollectionsData {
  std::u16string default_folder_name;
  std::vector<FolderDataInfo> folders;
  std::vector<TeamCollectionData> teams;
};

// A live folder; false, |out| untouched, when missing or deleted.
bool GetUserFolderData(const std::u16string& local_folder_id, FolderDataInfo* out);
bool GetTeamFolderData(const std::u16string& remote_folder_id, FolderDataInfo* out);
// The folder's name; for an empty folder id the name of the space's default
// folder (the personal settings' or the team's).
bool GetFolderName(const FolderIdInfoType& folder, std::u16string* name);
// A default folder takes its name and icon from the personal settings or the
// team row, times 0 and expanded "on".
bool GetFolderBrief(const FolderIdInfoType& folder, FolderBriefInfo* out);
// The personal default folder always; a team's while the team is known; any
// other folder while its live row exists.
bool FolderExists(const FolderIdInfoType& folder);
// False for a default folder (no row) and a missing one.
bool IsTopFolder(const FolderIdInfoType& folder, bool* is_top);
// A folder that cannot be read counts as expanded.
bool IsFolderExpanded(const FolderIdInfoType& folder);
// Notes of any kind in the folder or any folder below it.
bool FolderHasNotes(const FolderIdInfoType& folder, bool* has_notes);
// "个人" or the team's name, then "-" and the parent's name when there is a
// parent, then "-" and the folder's name.
bool GetFolderPathText(const FolderIdInfoType& folder, std::u16string* text);

// Live folders, newest fold_at first.
bool GetUserFolderDatas(std::vector<FolderDataInfo>* out);
bool GetUserSubFolderDatas(const std::u16string& parent_local_folder_id,
                           std::vector<FolderDataInfo>* out);
bool GetTeamFolderDatas(const std::u16string& team_id, std::vector<FolderDataInfo>* out);
bool GetTeamSubFolderDatas(const std::u16string& parent_remote_folder_id,
                           std::vector<FolderDataInfo>* out);
bool GetUserTopFolderIds(std::vector<FolderIdInfoType>* out);
bool GetTeamTopFolderIds(const std::u16string& team_id, std::vector<FolderIdInfoType>* out);
// The folders whose notes a collection shows: for a node its default folder,
// its top-level folders, then all their sub-folders; for a folder itself and
// its sub-folders; nothing for the private node.
bool GetCollectionFolderIds(const CollectionIdInfoType& collection,
                            std::vector<FolderIdInfoType>* out);
// The top-level folders of the same space a sub-folder may move to: all but
// its current parent. False for a top-level folder.
bool GetSubFolderMoveTargets(const FolderIdInfoType& folder, std::vector<TargetFolderInfo>* out);
// The teams (none while logged out) in the order of GetAllTeams.
bool LoadCollectionsData(CollectionsData* out);

// The live direct sub-folders, newest fold_at first; none below a root.
bool GetSubFolders(const FolderIdInfoType& folder, std::vector<FolderIdInfoType>* out);
inline bool GetSubFolderIds(const FolderIdInfoType& folder, std::vector<FolderIdInfoType>* out) {
  return GetSubFolders(folder, out);
}
// Every folder below |folder|, each followed by its own descendants.
bool GetDescendantFolders(const FolderIdInfoType& folder, std::vector<FolderIdInfoType>* out);
// The personal root folder's name from the personal settings row.
bool ReadPersonalDefaultFolderName(std::u16string* name);

}  // namespace zettrapad
