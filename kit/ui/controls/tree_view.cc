#include "kit/ui/controls/tree_view.h"

#include <algorithm>

#include "kit/ui/core/rescale.h"
#include "kit/ui/window/window.h"

namespace ui {

TreeNode::TreeNode() = default;

TreeNode* TreeNode::GetChildNode(int index) const {
  return index >= 0 && index < GetChildNodeCount() ? children_[index] : nullptr;
}

int TreeNode::GetChildNodeIndex(TreeNode* node) const {
  auto it = std::find(children_.begin(), children_.end(), node);
  return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

void TreeNode::GetDescendants(std::vector<TreeNode*>* out) const {
  for (TreeNode* child : children_) {
    out->push_back(child);
    child->GetDescendants(out);
  }
}

int TreeNode::GetDescendantNodeCount() const {
  int count = 0;
  for (TreeNode* child : children_) count += 1 + child->GetDescendantNodeCount();
  return count;
}

int TreeNode::ListIndexForChild(size_t index) const {
  int at = (depth_ < 0 ? -1 : GetIndex()) + 1;
  for (size_t i = 0; i < index && i < children_.size(); ++i) {
    at += 1 + children_[i]->GetDescendantNodeCount();
  }
  return at;
}

bool TreeNode::AddChildNodeAt(TreeNode* node, size_t index) {
  if (!node || !tree_view_ || node == this || node->tree_view_ || node->GetParent() ||
      index > children_.size()) {
    return false;
  }
  int list_index = ListIndexForChild(index);
  node->depth_ = depth_ + 1;
  node->parent_node_ = this;
  node->tree_view_ = tree_view_;
  // At the tree's scale before the indent, which is in the tree's pixels.
  AdoptScale(node, tree_view_->GetScalePercent());
  UiRect padding = GetLayout()->GetPadding();
  if (depth_ >= 0) padding.left += tree_view_->GetIndent();
  node->GetLayout()->SetPadding(padding, false);
  if (!tree_view_->InsertRow(node, static_cast<size_t>(list_index))) {
    node->parent_node_ = nullptr;
    node->tree_view_ = nullptr;
    return false;
  }
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), node);
  // A node under a collapsed or hidden branch starts hidden.
  bool shown = depth_ < 0 || (expand_ && IsVisible());
  if (!shown) node->ApplyVisibility(false);
  return true;
}

void TreeNode::DetachFromView() {
  std::vector<TreeNode*> children;
  children.swap(children_);
  for (TreeNode* child : children) child->DetachFromView();
  TreeView* view = tree_view_;
  tree_view_ = nullptr;
  parent_node_ = nullptr;
  if (view) view->RemoveRow(this);
}

bool TreeNode::RemoveChildNodeAt(size_t index) {
  if (index >= children_.size()) return false;
  TreeNode* child = children_[index];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  child->DetachFromView();
  return true;
}

bool TreeNode::RemoveChildNode(TreeNode* node) {
  int index = GetChildNodeIndex(node);
  return index >= 0 && RemoveChildNodeAt(static_cast<size_t>(index));
}

void TreeNode::RemoveAllChildNode() {
  while (!children_.empty()) RemoveChildNodeAt(children_.size() - 1);
}

bool TreeNode::RemoveSelf() { return parent_node_ ? parent_node_->RemoveChildNode(this) : false; }

void TreeNode::ApplyVisibility(bool shown) {
  SetVisible(shown);
  for (TreeNode* child : children_) child->ApplyVisibility(shown && expand_);
}

void TreeNode::SetExpand(bool expand) {
  if (expand_ == expand) return;
  expand_ = expand;
  bool shown = depth_ < 0 || IsVisible();
  for (TreeNode* child : children_) child->ApplyVisibility(shown && expand_);
  Arrange();
}

void TreeNode::HandleMessage(EventArgs& args) {
  if (args.Type == kEventInternalDoubleClick && IsActivatable()) {
    nbase::WeakFlag alive = GetWeakFlag();
    ListContainerElement::HandleMessage(args);
    if (!alive.expired() && expand_on_double_click_) SetExpand(!expand_);
    return;
  }
  ListContainerElement::HandleMessage(args);
}

TreeView::TreeView() : root_(std::make_unique<TreeNode>()) {
  root_->depth_ = -1;
  root_->tree_view_ = this;
  root_->SetVisible(false);
}

TreeView::~TreeView() {
  // The rows go with the list; the root only forgets them.
  root_->children_.clear();
}

void TreeView::SetAttribute(const std::u16string& name, const std::u16string& value) {
  if (name == u"indent") {
    SetIndent(ParseInt(value));
  } else {
    ListBox::SetAttribute(name, value);
  }
}

bool TreeView::Add(Control*) { return false; }
bool TreeView::AddAt(Control*, size_t) { return false; }
bool TreeView::Remove(Control*) { return false; }
bool TreeView::RemoveAt(size_t) { return false; }
void TreeView::RemoveAll() { root_->RemoveAllChildNode(); }

void TreeView::SetWindow(Window* window, Box* parent, bool init) {
  ListBox::SetWindow(window, parent, init);
  root_->SetWindow(window, nullptr, init);
}

}  // namespace ui
