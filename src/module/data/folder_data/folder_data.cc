#include "src/module/data/folder_data/folder_data.h"

#include "src/app/runtime/global_data_accessors.h"
#include "src/app/runtime/runtime.h"
#include "src/module/db/personal_record.h"

namespace zettrapad {
namespace {

DataDB& Db() { return Runtime::GetInstance().data_db(); }

}  // namespace

bool GetUserFolderData(const std::u16string& local_folder_id, FolderDataInfo* out) {
  UserFolderRecord row;
  if (!Db().GetUserFolder(local_folder_id, &row, false)) return false;
  *out = FolderDataInfo{row.folder_name,     row.folder_icon,      row.create_at,
                        row.fold_at,         row.expand_onoff,     row.local_folder_id,
                        row.remote_folder_id, row.parent_local_folder_id};
  return true;
}

bool GetTeamFolderData(const std::u16string& remote_folder_id, FolderDataInfo* out) {
  TeamFolderRecord row;
  if (!Db().GetTeamFolder(remote_folder_id, &row, false)) return false;
  *out = FolderDataInfo{row.folder_name, row.folder_icon,      row.create_at,
                        row.fold_at,     row.expand_onoff,     row.remote_folder_id,
                        row.team_id,     row.parent_remote_folder_id};
  return true;
}

bool ReadPersonalDefaultFolderName(std::u16string* name) {
  PersonalRecord personal;
  if (!Db().GetPersonal(&personal)) return false;
  *name = personal.default_folder_name;
  return true;
}

bool GetFolderName(const FolderIdInfoType& folder, std::u16string* name) {
  FolderDataInfo info;
  if (folder.is_team) {
    if (folder.remote_folder_id.empty()) return ReadTeamDefaultFolderName(folder.team_id, name);
    if (!GetTeamFolderData(folder.remote_folder_id, &info)) return false;
  } else {
    if (folder.local_folder_id.empty()) return ReadPersonalDefaultFolderName(name);
    if (!GetUserFolderData(folder.local_folder_id, &info)) return false;
  }
  *name = info.folder_name;
  return true;
}

bool GetSubFolders(const FolderIdInfoType& folder, std::vector<FolderIdInfoType>* out) {
  std::vector<FolderIdInfoType> children;
  if (folder.is_team) {
    if (!folder.remote_folder_id.empty()) {
      std::vector<TeamFolderRecord> rows;
      if (!Db().GetTeamSubFolders(folder.remote_folder_id, &rows)) return false;
      for (const TeamFolderRecord& row : rows) {
        children.emplace_back();
        MakeTeamFolderIdInfo(folder.team_id, row.remote_folder_id, &children.back());
      }
    }
  } else if (!folder.local_folder_id.empty()) {
    std::vector<UserFolderRecord> rows;
    if (!Db().GetUserSubFolders(folder.local_folder_id, &rows)) return false;
    for (const UserFolderRecord& row : rows) {
      children.emplace_back();
      MakeUserFolderIdInfo(row.local_folder_id, &children.back());
    }
  }
  *out = std::move(children);
  return true;
}

bool GetDescendantFolders(const FolderIdInfoType& folder, std::vector<FolderIdInfoType>* out) {
  std::vector<FolderIdInfoType> all;
  std::vector<FolderIdInfoType> children;
  if (!GetSubFolders(folder, &children)) return false;
  for (const FolderIdInfoType& child : children) {
    all.push_back(child);
    std::vector<FolderIdInfoType> below;
    if (!GetDescendantFolders(child, &below)) return false;
    all.insert(all.end(), below.begin(), below.end());
  }
  *out = std::move(all);
  return true;
}

}  // namespace zettrapad
