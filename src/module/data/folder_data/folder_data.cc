#include "src/module/data/folder_data/folder_data.h"

#include <set>
#include <utility>

#include "src/core/app_constants.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/db/personal_record.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad {
namespace {

using runtime_shortcuts::Db;

FolderDataInfo ToFolderData(const UserFolderRecord& row) {
  return FolderDataInfo{row.folder_name,      row.folder_icon,           row.create_at,
                        row.fold_at,          row.expand_onoff,          row.local_folder_id,
                        row.remote_folder_id, row.parent_local_folder_id};
}

FolderDataInfo ToFolderData(const TeamFolderRecord& row) {
  return FolderDataInfo{
      row.folder_name,  row.folder_icon,      row.create_at, row.fold_at,
      row.expand_onoff, row.remote_folder_id, row.team_id,   row.parent_remote_folder_id};
}

template <class Row>
bool ConvertRows(bool read, const std::vector<Row>& rows, std::vector<FolderDataInfo>* out) {
  if (!read) return false;
  std::vector<FolderDataInfo> folders;
  folders.reserve(rows.size());
  for (const Row& row : rows) folders.push_back(ToFolderData(row));
  *out = std::move(folders);
  return true;
}

// The top-level entries of |folders| as ids of the space.
std::vector<FolderIdInfoType> TopFolderIds(const std::vector<FolderDataInfo>& folders,
                                           const std::u16string* team_id) {
  std::vector<FolderIdInfoType> ids;
  for (const FolderDataInfo& folder : folders) {
    if (!folder.parent_id.empty()) continue;
    ids.emplace_back();
    if (team_id != nullptr) {
      MakeTeamFolderIdInfo(*team_id, folder.folder_id, &ids.back());
    } else {
      MakeUserFolderIdInfo(folder.folder_id, &ids.back());
    }
  }
  return ids;
}

bool ReadFolder(const FolderIdInfoType& folder, FolderDataInfo* out) {
  return folder.is_team ? GetTeamFolderData(folder.remote_folder_id, out)
                        : GetUserFolderData(folder.local_folder_id, out);
}

const std::u16string& OwnFolderId(const FolderIdInfoType& folder) {
  return folder.is_team ? folder.remote_folder_id : folder.local_folder_id;
}

// |roots| followed by the sub-folders of every entry that is not a default
// folder, in the order of their parents.
bool AppendSubFolders(std::vector<FolderIdInfoType> roots, std::vector<FolderIdInfoType>* out) {
  std::vector<FolderIdInfoType> all = roots;
  for (const FolderIdInfoType& root : roots) {
    if (OwnFolderId(root).empty()) continue;
    std::vector<FolderIdInfoType> children;
    if (!GetSubFolderIds(root, &children)) return false;
    all.insert(all.end(), children.begin(), children.end());
  }
  *out = std::move(all);
  return true;
}

}  // namespace

bool GetUserFolderData(const std::u16string& local_folder_id, FolderDataInfo* out) {
  UserFolderRecord row;
  if (!Db().GetUserFolder(local_folder_id, &row, false)) return false;
  *out = ToFolderData(row);
  return true;
}

bool GetTeamFolderData(const std::u16string& remote_folder_id, FolderDataInfo* out) {
  TeamFolderRecord row;
  if (!Db().GetTeamFolder(remote_folder_id, &row, false)) return false;
  *out = ToFolderData(row);
  return true;
}

bool ReadPersonalDefaultFolderName(std::u16string* name) {
  PersonalRecord personal;
  if (!Db().GetPersonal(&personal)) return false;
  *name = personal.default_folder_name;
  return true;
}

bool GetFolderName(const FolderIdInfoType& folder, std::u16string* name) {
  FolderBriefInfo brief;
  if (!GetFolderBrief(folder, &brief)) return false;
  *name = std::move(brief.folder_name);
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

bool GetFolderBrief(const FolderIdInfoType& folder, FolderBriefInfo* out) {
  if (OwnFolderId(folder).empty()) {
    FolderBriefInfo brief;
    if (folder.is_team) {
      TeamDataRecord team;
      if (!GetTeamRecord(folder.team_id, &team)) return false;
      brief.folder_name = team.default_folder_name;
      brief.folder_icon = team.default_folder_icon;
    } else {
      PersonalRecord personal;
      if (!Db().GetPersonal(&personal)) return false;
      brief.folder_name = personal.default_folder_name;
      brief.folder_icon = personal.default_folder_icon;
    }
    brief.expand_onoff = gAppConstants->setting_on;
    *out = std::move(brief);
    return true;
  }
  FolderDataInfo info;
  if (!ReadFolder(folder, &info)) return false;
  *out = FolderBriefInfo{info.folder_name, info.folder_icon, info.create_at, info.fold_at,
                         info.expand_onoff};
  return true;
}

bool FolderExists(const FolderIdInfoType& folder) {
  if (OwnFolderId(folder).empty()) return !folder.is_team || TeamExists(folder.team_id);
  FolderDataInfo info;
  return ReadFolder(folder, &info);
}

bool IsTopFolder(const FolderIdInfoType& folder, bool* is_top) {
  FolderDataInfo info;
  if (OwnFolderId(folder).empty() || !ReadFolder(folder, &info)) return false;
  *is_top = info.parent_id.empty();
  return true;
}

bool IsFolderExpanded(const FolderIdInfoType& folder) {
  FolderBriefInfo brief;
  if (!GetFolderBrief(folder, &brief)) return true;
  return brief.expand_onoff == gAppConstants->setting_on;
}

bool FolderHasNotes(const FolderIdInfoType& folder, bool* has_notes) {
  // Every folder below, however deep: a synced or imported tree may hold its
  // only notes several levels down. A parent loop ends the walk.
  std::vector<FolderIdInfoType> tree = {folder};
  std::set<std::u16string> seen = {OwnFolderId(folder)};
  for (size_t at = 0; at < tree.size(); ++at) {
    std::vector<FolderIdInfoType> children;
    if (!GetSubFolders(tree[at], &children)) return false;
    for (FolderIdInfoType& child : children) {
      if (seen.insert(OwnFolderId(child)).second) tree.push_back(std::move(child));
    }
  }
  std::vector<NoteListEntry> entries;
  if (!BuildFoldersNoteListEntries({tree, gAppConstants->kind_filter_all, false}, &entries)) {
    return false;
  }
  *has_notes = !entries.empty();
  return true;
}

bool GetFolderPathText(const FolderIdInfoType& folder, std::u16string* text) {
  std::u16string path;
  if (folder.is_team) {
    if (!ReadTeamName(folder.team_id, &path)) return false;
  } else {
    path = u"个人";
  }
  if (OwnFolderId(folder).empty()) {
    std::u16string name;
    if (!GetFolderName(folder, &name)) return false;
    *text = path + u"-" + name;
    return true;
  }
  FolderDataInfo info;
  if (!ReadFolder(folder, &info)) return false;
  if (!info.parent_id.empty()) {
    FolderIdInfoType parent = folder;
    (folder.is_team ? parent.remote_folder_id : parent.local_folder_id) = info.parent_id;
    FolderDataInfo parent_info;
    if (!ReadFolder(parent, &parent_info)) return false;
    path += u"-" + parent_info.folder_name;
  }
  *text = path + u"-" + info.folder_name;
  return true;
}

bool GetUserFolderDatas(std::vector<FolderDataInfo>* out) {
  std::vector<UserFolderRecord> rows;
  return ConvertRows(Db().GetUserFolders(&rows, false), rows, out);
}

bool GetUserSubFolderDatas(const std::u16string& parent_local_folder_id,
                           std::vector<FolderDataInfo>* out) {
  std::vector<UserFolderRecord> rows;
  return ConvertRows(Db().GetUserSubFolders(parent_local_folder_id, &rows), rows, out);
}

bool GetTeamFolderDatas(const std::u16string& team_id, std::vector<FolderDataInfo>* out) {
  std::vector<TeamFolderRecord> rows;
  return ConvertRows(Db().GetTeamFoldersOfTeam(team_id, &rows), rows, out);
}

bool GetTeamSubFolderDatas(const std::u16string& parent_remote_folder_id,
                           std::vector<FolderDataInfo>* out) {
  std::vector<TeamFolderRecord> rows;
  return ConvertRows(Db().GetTeamSubFolders(parent_remote_folder_id, &rows), rows, out);
}

bool GetUserTopFolderIds(std::vector<FolderIdInfoType>* out) {
  std::vector<FolderDataInfo> folders;
  if (!GetUserFolderDatas(&folders)) return false;
  *out = TopFolderIds(folders, nullptr);
  return true;
}

bool GetTeamTopFolderIds(const std::u16string& team_id, std::vector<FolderIdInfoType>* out) {
  std::vector<FolderDataInfo> folders;
  if (!GetTeamFolderDatas(team_id, &folders)) return false;
  *out = TopFolderIds(folders, &team_id);
  return true;
}

bool GetCollectionFolderIds(const CollectionIdInfoType& collection,
                            std::vector<FolderIdInfoType>* out) {
  std::vector<FolderIdInfoType> roots(1);
  std::vector<FolderIdInfoType> tops;
  if (collection.is_team && collection.is_team_node) {
    MakeTeamFolderIdInfo(collection.team_id, u"", &roots[0]);
    if (!GetTeamTopFolderIds(collection.team_id, &tops)) return false;
  } else if (!collection.is_team && collection.is_personal_node) {
    MakeUserFolderIdInfo(u"", &roots[0]);
    if (!GetUserTopFolderIds(&tops)) return false;
  } else if (!collection.is_team && collection.is_private_node) {
    out->clear();
    return true;
  } else if (!CollectionIdToFolderId(collection, &roots[0])) {
    return false;
  }
  roots.insert(roots.end(), tops.begin(), tops.end());
  return AppendSubFolders(std::move(roots), out);
}

bool GetSubFolderMoveTargets(const FolderIdInfoType& folder, std::vector<TargetFolderInfo>* out) {
  FolderDataInfo info;
  if (OwnFolderId(folder).empty() || !ReadFolder(folder, &info)) return false;
  if (info.parent_id.empty()) return false;
  std::vector<FolderDataInfo> folders;
  if (!(folder.is_team ? GetTeamFolderDatas(folder.team_id, &folders)
                       : GetUserFolderDatas(&folders))) {
    return false;
  }
  std::vector<TargetFolderInfo> targets;
  for (const FolderDataInfo& candidate : folders) {
    if (!candidate.parent_id.empty() || candidate.folder_id == info.parent_id) continue;
    TargetFolderInfo target;
    if (folder.is_team) {
      MakeTeamFolderIdInfo(folder.team_id, candidate.folder_id, &target.folder);
    } else {
      MakeUserFolderIdInfo(candidate.folder_id, &target.folder);
    }
    target.folder_name = candidate.folder_name;
    targets.push_back(std::move(target));
  }
  *out = std::move(targets);
  return true;
}

bool LoadCollectionsData(CollectionsData* out) {
  PersonalRecord personal;
  if (!Db().GetPersonal(&personal)) return false;
  std::vector<TeamDataRecord> teams;
  if (!Runtime::GetInstance().IsGuest() && !GetAllTeams(&teams)) return false;
  CollectionsData data;
  data.default_folder_name = personal.default_folder_name;
  if (!GetUserFolderDatas(&data.folders)) return false;
  for (const TeamDataRecord& team : teams) {
    TeamCollectionData entry{
        team.team_id, team.team_name, team.my_team_role, team.default_folder_name, {}};
    if (!GetTeamFolderDatas(team.team_id, &entry.folders)) return false;
    data.teams.push_back(std::move(entry));
  }
  *out = std::move(data);
  return true;
}

}  // namespace zettrapad
