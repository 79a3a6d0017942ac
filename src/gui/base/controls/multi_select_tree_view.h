// ui::MultiSelectTreeView and ui::MultiSelectTreeNode: the tree form of the
// multi-select list. Nodes hang below an invisible root node (depth -1) and
// enter the list right after their parent's row and the rows of the
// siblings before them; a click on a node toggles its expansion. Rows are
// indented by "indent" pixels (not scaled) per depth past the first level.
//
// Rows come and go through the nodes; adding to or removing from the view
// directly is refused.
//
// Thread: UI thread. The view owns the root node and, through the list,
// every row; a node does not own its children.
#pragma once

#include <memory>
#include <vector>

#include "kit/ui/controls/tree_node_base.h"
#include "src/gui/base/controls/multi_select_list_box.h"

namespace ui {

class MultiSelectTreeView;

class MultiSelectTreeNode
    : public TreeNodeBase<MultiSelectTreeNode, MultiSelectListContainerElement,
                          MultiSelectTreeView> {
 public:
  MultiSelectTreeNode() = default;
  std::u16string GetType() const override { return u"MultiSelectTreeNode"; }

  // Toggles the expansion of the node that was clicked.
  bool OnClickItem(EventArgs* args);

 protected:
  // A click on a child toggles that child.
  void OnChildAdded(MultiSelectTreeNode* node) override;

 private:
  friend class MultiSelectTreeView;
};

class MultiSelectTreeView : public MultiSelectListBox {
 public:
  MultiSelectTreeView();
  ~MultiSelectTreeView() override;
  std::u16string GetType() const override { return u"MultiSelectTreeView"; }
  // "indent" (pixels, taken as written) and "scrollselect".
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  MultiSelectTreeNode* GetRootNode() const { return root_.get(); }
  int GetIndent() const { return indent_; }
  void SetIndent(int indent) { indent_ = indent; }

  bool Add(Control* control) override;
  bool AddAt(Control* control, size_t index) override;
  bool Remove(Control* control) override;
  bool RemoveAt(size_t index) override;
  // Removes every node through the root.
  void RemoveAll() override;

  void SetWindow(Window* window, Box* parent, bool init = true) override;

 private:
  friend class TreeNodeBase<MultiSelectTreeNode, MultiSelectListContainerElement,
                            MultiSelectTreeView>;
  bool InsertRow(MultiSelectTreeNode* node, size_t index) {
    return MultiSelectListBox::AddAt(node, index);
  }
  bool RemoveRow(MultiSelectTreeNode* node);

  int indent_ = 0;
  std::unique_ptr<MultiSelectTreeNode> root_;
};

}  // namespace ui
