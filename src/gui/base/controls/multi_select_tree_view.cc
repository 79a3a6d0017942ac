/*
 * Shows a tree as the rows of a flat list. Nodes add and remove their rows through InsertRow and
 * RemoveRow, which call the list's own AddAt and RemoveAt by qualified name, because the view's
 * overrides of those refuse. The root is held apart from the rows, so the view creates it, empties
 * it and passes it the window by itself.
 */
#include "src/gui/base/controls/multi_select_tree_view.h"

#include "kit/base/thread_checker.h"

namespace ui {

// The handler is bound to the parent, so OnClickItem takes the clicked node from the event's
// sender and not from |this|.
void MultiSelectTreeNode::OnChildAdded(MultiSelectTreeNode* node) {
  node->AttachClick([this](EventArgs* args) { return OnClickItem(args); });
}

bool MultiSelectTreeNode::OnClickItem(EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* node = dynamic_cast<MultiSelectTreeNode*>(args ? args->pSender : nullptr)) {
    node->SetExpand(!node->IsExpand());
  }
  return true;
}

MultiSelectTreeView::MultiSelectTreeView() : root_(std::make_unique<MultiSelectTreeNode>()) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  root_->MakeRoot(this);
}

MultiSelectTreeView::~MultiSelectTreeView() {
  // The rows go with the list; the root only forgets them.
  root_->ForgetChildren();
}

void MultiSelectTreeView::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"indent") {
    SetIndent(ParseInt(value));
  } else if (name == u"scrollselect") {
    SetScrollSelect(ParseBool(value));
  } else {
    MultiSelectListBox::SetAttribute(name, value);
  }
}

bool MultiSelectTreeView::Add(Control*) { return false; }
bool MultiSelectTreeView::AddAt(Control*, size_t) { return false; }
bool MultiSelectTreeView::Remove(Control*) { return false; }
bool MultiSelectTreeView::RemoveAt(size_t) { return false; }

void MultiSelectTreeView::RemoveAll() { root_->RemoveAllChildNode(); }

// A node without a row has a negative index and gives false.
bool MultiSelectTreeView::RemoveRow(MultiSelectTreeNode* node) {
  int index = GetItemIndex(node);
  return index >= 0 && MultiSelectListBox::RemoveAt(static_cast<size_t>(index));
}

void MultiSelectTreeView::SetWindow(Window* window, Box* parent, bool init) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MultiSelectListBox::SetWindow(window, parent, init);
  root_->SetWindow(window, nullptr, init);
}

}  // namespace ui
