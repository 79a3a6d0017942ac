// ui::TreeView and ui::TreeNode: a list whose rows form a tree. Nodes hang
// below an invisible root node (depth -1) and enter the list right after
// their parent's row and the rows of the siblings before them; collapsing a
// node hides its descendants. Rows are indented by "indent" pixels (not
// scaled) per depth past the first level.
//
// A double click on a node toggles its expansion unless the node has that
// switched off (SetExpandOnDoubleClick). Rows come and go through the nodes;
// adding to or removing from the view directly is refused.
//
// Thread: UI thread. The view owns the root node and, through the list,
// every row; a node does not own its children.
#pragma once

#include <memory>
#include <vector>

#include "kit/ui/controls/list_box.h"
#include "kit/ui/controls/tree_node_base.h"

namespace ui {

class TreeView;
class TreeNode;

class TreeNode : public TreeNodeBase<TreeNode, ListContainerElement, TreeView> {
 public:
  TreeNode();
  std::u16string GetType() const override { return u"TreeNode"; }

  void SetExpandOnDoubleClick(bool on) { expand_on_double_click_ = on; }

  void HandleMessage(EventArgs& args) override;

 private:
  friend class TreeView;
  bool expand_on_double_click_ = true;
};

class TreeView : public ListBox {
 public:
  TreeView();
  ~TreeView() override;
  std::u16string GetType() const override { return u"TreeView"; }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  TreeNode* GetRootNode() const { return root_.get(); }
  int GetIndent() const { return indent_; }
  // |indent| at scale 100 unless |need_dpi_scale| is false.
  void SetIndent(int indent, bool need_dpi_scale = true) {
    indent_ = need_dpi_scale ? DpiScale(indent) : indent;
  }

  // Rows are added and removed through the nodes only.
  bool Add(Control* control) override;
  bool AddAt(Control* control, size_t index) override;
  bool Remove(Control* control) override;
  bool RemoveAt(size_t index) override;
  void RemoveAll() override;

  void SetWindow(Window* window, Box* parent, bool init = true) override;

 private:
  friend class TreeNodeBase<TreeNode, ListContainerElement, TreeView>;
  bool InsertRow(TreeNode* node, size_t index) { return ListBox::AddAt(node, index); }
  bool RemoveRow(TreeNode* node) {
    int index = GetItemIndex(node);
    return index >= 0 && ListBox::RemoveAt(static_cast<size_t>(index));
  }

  int indent_ = 0;
  std::unique_ptr<TreeNode> root_;
};

}  // namespace ui
