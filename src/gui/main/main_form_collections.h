// The collection tree of the main window ("tv_collections"): the personal
// node with the private node, the personal default folder and the folders,
// then one node per team with its default folder and folders. Rows are reused
// by position and retired, never removed; a node's identity rides on its
// bind data. Only top-level folders and their direct sub-folders are shown.
//
// Thread: UI thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/user_data.h"
#include "src/core/id_info.h"
#include "src/gui/base/collection_note_rows.h"
#include "src/module/data/folder_data/folder_data.h"

namespace zettrapad {

class MainForm;

class MainFormCollectionNodeBindData : public ui::UserDataBase {
 public:
  explicit MainFormCollectionNodeBindData(const CollectionIdInfoType& id) : collection(id) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  ~MainFormCollectionNodeBindData() override = default;
  CollectionIdInfoType collection;
};

// The collection of a node; nullptr for a retired row.
const CollectionIdInfoType* GetCollectionOfNode(ui::Control* node);

// Root position 0 and below; false when the personal node, the private node
// or the personal default folder cannot be made.
bool BuildPersonalCollectionBranch(ui::TreeNode* root, int scale, const CollectionsData& data,
                                   const CollectionIdInfoType& current);
// Root positions 1 on.
void BuildTeamCollectionNodes(ui::TreeNode* root, int scale, const CollectionsData& data,
                              const CollectionIdInfoType& current);
void SetCollectionNodeSelectedLook(ui::TreeNode* node, bool selected);
// The node of |collection| in |tree|, or nullptr.
ui::TreeNode* FindCollectionNode(ui::TreeView* tree, const CollectionIdInfoType& collection);
// Opens the node's ancestors (not stored) and scrolls it into view; while the
// tree is not laid out it retries a bounded number of times.
void EnsureCollectionNodeVisible(const CollectionIdInfoType& collection);
// The main window's tip bar with |text|.
void ShowMainFormTip(const std::u16string& text);
// The column header's buttons.
void InitCollectionColumn(MainForm* form);

}  // namespace zettrapad
