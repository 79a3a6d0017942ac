// Every place a note can be moved or copied to, for the move menus and the
// folder pickers: the personal tree and one tree per team, each its default
// folder first, then its top-level folders with their direct sub-folders.
// UI thread; reads only.
#pragma once

#include <string>
#include <vector>

#include "src/module/data/note_data/collection_content.h"
#include "src/module/db/team_record.h"

namespace zettrapad {

struct TeamFolderTree {
  std::u16string team_id;
  std::u16string team_name;
  std::u16string my_team_role;
  std::vector<FolderTreeNode> folders;
};

struct FolderTrees {
  std::u16string personal_name;  // "个人"
  std::vector<FolderTreeNode> personal_folders;
  std::vector<TeamFolderTree> team_trees;
};

// False, |out| untouched, when a part could not be read. Logged out: the
// personal tree alone.
bool GetFolderTrees(FolderTrees* out);
// The team's default folder, then its live top-level folders (newest fold_at
// first) with their children; deeper folders and those under a folder not
// shown are left out.
bool BuildTeamFolderTree(const TeamDataRecord& team, std::vector<FolderTreeNode>* out);

}  // namespace zettrapad
