#include "kit/ui/controls/tree_view.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/core/rescale.h"
#include "kit/ui/window/window.h"

namespace ui {

TreeNode::TreeNode() = default;

void TreeNode::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (args.Type == kEventInternalDoubleClick && IsActivatable()) {
    nbase::WeakFlag alive = GetWeakFlag();
    ListContainerElement::HandleMessage(args);
    if (!alive.expired() && expand_on_double_click_) SetExpand(!IsExpand());
    return;
  }
  ListContainerElement::HandleMessage(args);
}

TreeView::TreeView() : root_(std::make_unique<TreeNode>()) { root_->MakeRoot(this); }

TreeView::~TreeView() {
  // The rows go with the list; the root only forgets them.
  root_->ForgetChildren();
}

void TreeView::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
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
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ListBox::SetWindow(window, parent, init);
  root_->SetWindow(window, nullptr, init);
}

}  // namespace ui
