// The choices of the collection tree's node menus (personal node, team node,
// folders), run on the business base of the window whose tree opened the
// menu, so the main window and the note manager share one table. Unknown
// choices do nothing.
//
// Thread: UI thread only.
#pragma once

#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/gui/base/business_bases.h"
#include "src/module/data/note_data/collection_content.h"

namespace zettrapad {

// The personal collection's menu: add folder, export, import.
void RunPersonalNodeMenuChoice(AppFormAllBusinessBase* base, int choice);
void RunTeamNodeMenuChoice(AppFormAllBusinessBase* base, int choice, const std::u16string& team_id);
void RunFolderNodeMenuChoice(AppFormAllBusinessBase* base, int choice,
                             const FolderIdInfoType& folder);

}  // namespace zettrapad
