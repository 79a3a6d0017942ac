/*
 * Assembles folder trees for display from local database rows. GetFolderTrees takes the personal
 * tree first, then, for a signed-in user, one BuildTeamFolderTree result per team. Each level
 * fills a local value and moves it out at the end, so a failed read leaves the caller's output
 * alone.
 */
#include "src/module/data/folder_data/folder_trees.h"

#include <map>
#include <utility>

#include "src/core/id_info.h"
#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

bool BuildTeamFolderTree(const TeamDataRecord& team, std::vector<FolderTreeNode>* out) {
  std::vector<TeamFolderRecord> folders;
  if (!Runtime::GetInstance().data_db().GetTeamFoldersOfTeam(team.team_id, &folders)) return false;
  std::vector<FolderTreeNode> tree(1);
  tree[0].name = team.default_folder_name;
  MakeTeamFolderIdInfo(team.team_id, u"", &tree[0].folder);
  std::vector<const TeamFolderRecord*> top;
  std::map<std::u16string, std::vector<TeamFolderRecord>> children;
  for (const TeamFolderRecord& folder : folders) {
    if (folder.parent_remote_folder_id.empty()) {
      top.push_back(&folder);
    } else {
      // Groups under a parent that is not itself top-level are never looked up below. With A, B
      // under A and C under B, the group of A holds B, while C sits in the group of B and is
      // dropped.
      children[folder.parent_remote_folder_id].push_back(folder);
    }
  }
  for (const TeamFolderRecord* folder : top) {
    // A folder without children gets an empty group here.
    BuildTeamFolderTreeNode(*folder, children[folder->remote_folder_id], &tree.emplace_back());
  }
  *out = std::move(tree);
  return true;
}

bool GetFolderTrees(FolderTrees* out) {
  FolderTrees trees;
  if (!BuildPersonalFolderTree(&trees.personal_folders) || trees.personal_folders.empty()) {
    return false;
  }
  if (!Runtime::GetInstance().IsGuest()) {
    std::vector<TeamDataRecord> teams;
    if (!Runtime::GetInstance().data_db().GetTeams(&teams)) return false;
    for (const TeamDataRecord& team : teams) {
      TeamFolderTree& tree = trees.team_trees.emplace_back();
      tree.team_id = team.team_id;
      tree.team_name = team.team_name;
      tree.my_team_role = team.my_team_role;
      if (!BuildTeamFolderTree(team, &tree.folders) || tree.folders.empty()) return false;
    }
  }
  trees.personal_name = u"个人";
  *out = std::move(trees);
  return true;
}

}  // namespace zettrapad
