// The rows that the main window's lists and the note manager's both show:
// the collection nodes' looks and the folders grouped under their parents,
// and the selection of a note row.
//
// Thread: UI thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/tree_view.h"
#include "src/core/id_info.h"
#include "src/module/data/folder_data/folder_data.h"

namespace zettrapad {

// What a collection node shows: its icon (+ "_default", "_hover",
// "_select") and which of the buttons and role icons it has.
struct CollectionNodeLook {
  const char16_t* icon;
  bool expand_buttons;
  bool menu_button;
  bool role_icons;
};
// Background, icon, buttons and role icons from "main/collection/".
void ApplyCollectionNodeImages(ui::TreeNode* node, const CollectionNodeLook& look, int scale);

struct FolderEntry {
  FolderDataInfo data;
  FolderIdInfoType id;
};
struct GroupedFolders {
  std::vector<FolderEntry> top;
  std::map<std::u16string, std::vector<FolderEntry>> children;  // by parent id

  const std::vector<FolderEntry>& ChildrenOf(const FolderEntry& folder) const {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    static const std::vector<FolderEntry> kNone;
    auto it = children.find(folder.data.folder_id);
    return it == children.end() ? kNone : it->second;
  }
};
// Top-level folders, and the others by their parent's id in input order;
// an empty |team| is the personal space.
GroupedFolders GroupFolders(const std::vector<FolderDataInfo>& folders, const std::u16string& team);

void SetCollectionNodeSelectedLook(ui::TreeNode* node, bool selected);

// The row's selected or plain icon and title; nothing when one is missing.
void ShowNoteRowSelectionLook(ui::TreeNode* row, bool selected);
// Selects or clears the row in its tree (the row alone when it has none),
// then shows the look of it once the row's controls are made.
void SetNoteRowSelected(ui::TreeNode* row, bool selected);

}  // namespace zettrapad
