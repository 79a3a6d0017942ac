// The folder reads the note operations need: one live folder as the windows
// see it, its name, its direct sub-folders and everything below it.
// Synchronous reads of the account database; UI thread.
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

// A live folder; false, |out| untouched, when missing or deleted.
bool GetUserFolderData(const std::u16string& local_folder_id, FolderDataInfo* out);
bool GetTeamFolderData(const std::u16string& remote_folder_id, FolderDataInfo* out);
// The folder's name; for an empty folder id the name of the space's default
// folder (the personal settings' or the team's).
bool GetFolderName(const FolderIdInfoType& folder, std::u16string* name);
// The live direct sub-folders, newest fold_at first; none below a root.
bool GetSubFolders(const FolderIdInfoType& folder, std::vector<FolderIdInfoType>* out);
// Every folder below |folder|, each followed by its own descendants.
bool GetDescendantFolders(const FolderIdInfoType& folder, std::vector<FolderIdInfoType>* out);
// The personal root folder's name from the personal settings row.
bool ReadPersonalDefaultFolderName(std::u16string* name);

}  // namespace zettrapad
