// ui::TreeNodeBase: the node side of a tree over a list, shared by the kit's
// tree and the program's multi-select tree. Nodes hang below an invisible
// root node (depth -1) and enter the list right after their parent's row and
// the rows of the siblings before them; collapsing a node hides its
// descendants. A node hidden by its own SetVisible(false) stays hidden when
// its parent expands, and a node shown while an ancestor is collapsed shows
// once that ancestor expands. A child's padding is its parent's plus the view's indent
// below the first level.
//
// |Node| is the node class itself, |Element| the list element it is, and
// |View| its tree view, which offers GetIndent, GetScalePercent,
// InsertRow(Node*, size_t) and RemoveRow(Node*).
//
// Thread: UI thread. The list owns the rows; a node does not own its children.
#pragma once

#include <algorithm>
#include <vector>

#include "kit/base/thread_checker.h"
#include "kit/ui/core/rescale.h"

namespace ui {

template <class Node, class Element, class View>
class TreeNodeBase : public Element {
 public:
  View* GetTreeView() const { return tree_view_; }
  Node* GetParentNode() const { return parent_node_; }
  int GetDepth() const { return depth_; }
  int GetChildNodeCount() const { return static_cast<int>(children_.size()); }
  Node* GetChildNode(int index) const {
    return index >= 0 && index < GetChildNodeCount() ? children_[index] : nullptr;
  }
  // -1 when |node| is not a child of this node.
  int GetChildNodeIndex(Node* node) const {
    auto it = std::find(children_.begin(), children_.end(), node);
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
  }
  // Every node below this one, parents before their children.
  void GetDescendants(std::vector<Node*>* out) const {
    for (Node* child : children_) {
      out->push_back(child);
      child->GetDescendants(out);
    }
  }
  int GetDescendantNodeCount() const {
    int count = 0;
    for (Node* child : children_) count += 1 + child->GetDescendantNodeCount();
    return count;
  }

  bool AddChildNode(Node* node) { return AddChildNodeAt(node, children_.size()); }
  // Refused for a null node, a node already in a tree, an index past the end
  // or a node whose parent is in no view yet.
  bool AddChildNodeAt(Node* node, size_t index) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    if (!node || !tree_view_ || node == Self() || node->tree_view_ || node->GetParent() ||
        index > children_.size()) {
      return false;
    }
    int list_index = ListIndexForChild(index);
    node->depth_ = depth_ + 1;
    node->parent_node_ = Self();
    node->tree_view_ = tree_view_;
    // At the tree's scale before the indent, which is in the tree's pixels.
    AdoptScale(node, tree_view_->GetScalePercent());
    UiRect padding = this->GetLayout()->GetPadding();
    if (depth_ >= 0) padding.left += tree_view_->GetIndent();
    node->GetLayout()->SetPadding(padding, false);
    if (!tree_view_->InsertRow(node, static_cast<size_t>(list_index))) {
      node->parent_node_ = nullptr;
      node->tree_view_ = nullptr;
      return false;
    }
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), node);
    OnChildAdded(node);
    // A node under a collapsed or hidden branch starts hidden; a hidden tree
    // is no such branch: its rows show with it.
    bool shown = depth_ < 0 || (expand_ && this->IsVisibleFlag());
    if (!shown) node->ApplyVisibility(false);
    return true;
  }
  // The child and its descendants leave the list and are deleted.
  bool RemoveChildNodeAt(size_t index) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    if (index >= children_.size()) return false;
    Node* child = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->DetachFromView();
    return true;
  }
  bool RemoveChildNode(Node* node) {
    int index = GetChildNodeIndex(node);
    return index >= 0 && RemoveChildNodeAt(static_cast<size_t>(index));
  }
  void RemoveAllChildNode() {
    while (!children_.empty()) RemoveChildNodeAt(children_.size() - 1);
  }
  bool RemoveSelf() { return parent_node_ ? parent_node_->RemoveChildNode(Self()) : false; }

  // The node's own choice; IsVisible() is false while an ancestor is
  // collapsed.
  void SetVisible(bool visible) override {
    const bool shown = ShownByParent();
    if (own_visible_ == visible && this->IsVisibleFlag() == (visible && shown)) return;
    own_visible_ = visible;
    ApplyVisibility(shown);
  }
  bool IsOwnVisible() const { return own_visible_; }

  bool IsExpand() const { return expand_; }
  // Shows or hides the descendants; a collapsed descendant keeps its own
  // children hidden.
  void SetExpand(bool expand) {
    if (expand_ == expand) return;
    expand_ = expand;
    bool shown = depth_ < 0 || this->IsVisibleFlag();
    for (Node* child : children_) child->ApplyVisibility(shown && expand_);
    this->Arrange();
  }

 protected:
  // Makes this node the invisible root of |view|.
  void MakeRoot(View* view) {
    depth_ = -1;
    tree_view_ = view;
    this->SetVisible(false);
  }
  // The view's rows go with the list: the root only forgets them.
  void ForgetChildren() { children_.clear(); }
  // After |node| joined the children.
  virtual void OnChildAdded(Node* node) { (void)node; }

 private:
  Node* Self() { return static_cast<Node*>(this); }
  // Where this node's next child at |index| enters the list.
  int ListIndexForChild(size_t index) const {
    // Appending counts from the last child's own row, so filling a long list
    // stays linear.
    if (index > 0 && index >= children_.size() && children_.back()->GetIndex() >= 0) {
      const Node* last = children_.back();
      return last->GetIndex() + 1 + last->GetDescendantNodeCount();
    }
    int at = (depth_ < 0 ? -1 : this->GetIndex()) + 1;
    for (size_t i = 0; i < index && i < children_.size(); ++i) {
      at += 1 + children_[i]->GetDescendantNodeCount();
    }
    return at;
  }
  bool ShownByParent() const {
    return !parent_node_ || parent_node_->depth_ < 0 ||
           (parent_node_->expand_ && parent_node_->IsVisibleFlag());
  }
  void ApplyVisibility(bool shown) {
    const bool visible = shown && own_visible_;
    Element::SetVisible(visible);
    for (Node* child : children_) child->ApplyVisibility(visible && expand_);
  }
  void DetachFromView() {
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) child->DetachFromView();
    View* view = tree_view_;
    tree_view_ = nullptr;
    parent_node_ = nullptr;
    if (view) view->RemoveRow(Self());
  }

  View* tree_view_ = nullptr;
  Node* parent_node_ = nullptr;
  int depth_ = 0;
  bool expand_ = true;
  bool own_visible_ = true;
  std::vector<Node*> children_;
};

}  // namespace ui
