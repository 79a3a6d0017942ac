// Collections data for the tests of the collection trees: folders named
// "名" + id and teams with their names, role and folders.
#pragma once

#include <string>
#include <utility>
#include <vector>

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

}  // namespace zettrapad::test
