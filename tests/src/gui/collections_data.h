// What the tests of the collection trees share: collections data (folders
// named "名" + id, teams with their names, role and folders), a node by its
// path of positions, and a click at one of a node's buttons.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kit/ui/controls/tree_view.h"
#include "src/module/data/folder_data/folder_data.h"

namespace zettrapad::test {

inline FolderDataInfo Folder(const std::u16string& id, const std::u16string& parent = u"") {
  FolderDataInfo folder;
  folder.folder_id = id;
  folder.parent_id = parent;
  folder.folder_name = u"名" + id;
  return folder;
}

inline TeamCollectionData TeamData(const std::u16string& id,
                                   std::vector<FolderDataInfo> folders = {},
                                   const std::u16string& role = u"team_member") {
  TeamCollectionData team;
  team.team_id = id;
  team.team_name = u"团队" + id;
  team.my_team_role = role;
  team.default_folder_name = u"默认" + id;
  team.folders = std::move(folders);
  return team;
}

inline ui::TreeNode* Node(ui::TreeNode* root, std::initializer_list<int> path) {
  ui::TreeNode* node = root;
  for (int position : path) node = node ? node->GetChildNode(position) : nullptr;
  return node;
}

// The node's own click with the pointer on |button|'s centre: the node
// decides by the point which of its buttons was hit.
inline void ClickAt(ui::TreeNode* row, ui::Control* button) {
  ui::EventArgs args;
  args.Type = ui::kEventClick;
  args.pSender = row;
  const ui::UiRect rect = button->GetPosWithScrollOffset();
  args.ptMouse = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  row->HandleMessageTemplate(args);
}

}  // namespace zettrapad::test
