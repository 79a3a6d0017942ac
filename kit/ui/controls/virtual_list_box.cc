#include "kit/ui/controls/virtual_list_box.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/window/window.h"

namespace ui {

// Places the pooled rows at the rows they show; the content is as tall as
// every row together.
class VirtualLayout : public Layout {
 public:
  explicit VirtualLayout(VirtualListBox* box) : box_(box) {}
  UiSize ArrangeChild(const std::vector<Control*>&, UiRect rc) override {
    return box_->ArrangeRows(rc);
  }
  UiSize AjustSizeByChild(const std::vector<Control*>&, UiSize available) override {
    return UiSize{available.cx, box_->count_ * box_->element_height_};
  }

 private:
  VirtualListBox* box_;
};

VirtualListBox::VirtualListBox() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ReSetLayout(new VirtualLayout(this));
  EnableScrollBar(true, false);
  // Scrolling shows other rows: move and refill the pool.
  AttachScrollChange([this](EventArgs*) {
    ArrangeRows(GetContentRect());
    Invalidate();
    return true;
  });
}

void VirtualListBox::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"elementheight") {
    SetElementHeight(ParseInt(value));
  } else {
    ScrollableBox::SetAttribute(name, value);
  }
}

void VirtualListBox::SetDataProvider(VirtualListInterface* provider) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  provider_ = provider;
  RemoveAll();
  bound_.clear();
  Refresh();
}

void VirtualListBox::SetElementHeight(int height, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  element_height_ = std::max(1, need_dpi_scale ? DpiScale(height) : height);
  Arrange();
}

void VirtualListBox::Refresh() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  count_ = provider_ ? std::max(0, provider_->GetElementCount()) : 0;
  cur_sel_ = -1;
  std::fill(bound_.begin(), bound_.end(), -1);
  for (Control* c : items_) {
    if (auto* e = dynamic_cast<ListContainerElement*>(c)) e->SetSelectedFlag(false, false);
  }
  Arrange();
}

Control* VirtualListBox::GetElementOf(int index) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (index < 0) return nullptr;
  for (size_t i = 0; i < bound_.size(); ++i) {
    if (bound_[i] == index) return items_[i];
  }
  return nullptr;
}

bool VirtualListBox::SelectItem(int index, bool take_focus, bool trigger) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (index == cur_sel_) return true;
  const int old = cur_sel_;
  nbase::WeakFlag alive = GetWeakFlag();
  cur_sel_ = -1;
  // Each row filled again once its selection changed, so that its look can
  // follow GetCurSel().
  if (auto* e = dynamic_cast<ListContainerElement*>(GetElementOf(old))) {
    e->SetSelectedFlag(false, trigger);
    if (alive.expired()) return false;
    if (provider_ && GetElementOf(old) == e) provider_->FillElement(e, old);
  }
  if (index < 0 || index >= count_) return false;
  // Scrolled first: the rows refilled on the way take no selection.
  EnsureVisible(index);
  cur_sel_ = index;
  auto* element = dynamic_cast<ListContainerElement*>(GetElementOf(index));
  if (element) {
    element->SetSelectedFlag(true, trigger);
    if (alive.expired()) return false;
    if (provider_ && GetElementOf(index) == element) provider_->FillElement(element, index);
    if (take_focus) element->SetFocus();
  }
  if (trigger) SendEvent(kEventSelect, static_cast<WPARAM>(index), static_cast<LPARAM>(old));
  return true;
}

void VirtualListBox::EnsureVisible(const UiRect& rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int top = rc.top - GetContentRect().top;
  EnsureVisible((top + rc.GetHeight() - 1) / element_height_);
  EnsureVisible(top / element_height_);
}

void VirtualListBox::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsMouseEnabled() && args.Type > kEventMouseBegin && args.Type < kEventMouseEnd) {
    ScrollableBox::HandleMessage(args);
    return;
  }
  if (args.Type == kEventMouseButtonDown) {
    SetFocus();
    Invalidate();
    return;
  }
  if (args.Type == kEventKeyDown && count_ > 0) {
    int target = -2;
    switch (args.chKey) {
      case VK_UP:
        target = std::max(0, cur_sel_ - 1);
        break;
      case VK_DOWN:
        target = std::min(count_ - 1, cur_sel_ + 1);
        break;
      case VK_HOME:
        target = 0;
        break;
      case VK_END:
        target = count_ - 1;
        break;
      default:
        break;
    }
    if (target != -2) {
      SelectItem(target, true, true);
      return;
    }
  }
  ScrollableBox::HandleMessage(args);
}

int VirtualListBox::GetElementIndex(Control* element) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int i = GetItemIndex(element);
  return i >= 0 && i < static_cast<int>(bound_.size()) ? bound_[i] : -1;
}

int VirtualListBox::GetTopIndex() const { return GetScrollPos().cy / element_height_; }

void VirtualListBox::EnsureVisible(int index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (index < 0 || index >= count_) return;
  UiRect area = GetContentRect();
  int top = index * element_height_;
  int y = GetScrollPos().cy;
  if (top < y) {
    y = top;
  } else if (top + element_height_ > y + area.GetHeight()) {
    y = top + element_height_ - area.GetHeight();
  }
  SetScrollPosY(y);
}

void VirtualListBox::EnsurePool(int height) {
  if (!provider_) return;
  size_t wanted = static_cast<size_t>(std::max(0, height) / element_height_ + 2);
  wanted = std::min(wanted, static_cast<size_t>(count_));
  while (static_cast<size_t>(GetCount()) < wanted) {
    Control* c = provider_->CreateElement();
    if (!c || !Box::AddAt(c, items_.size())) {
      delete c;
      break;
    }
    if (auto* e = dynamic_cast<ListContainerElement*>(c)) {
      e->SetOwner(this);
      e->SetIndex(-1);
    }
    bound_.push_back(-1);
  }
  while (static_cast<size_t>(GetCount()) > wanted) {
    Box::RemoveAt(items_.size() - 1);
    bound_.pop_back();
  }
}

void VirtualListBox::SetPos(UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EnsurePool(rc.GetHeight());
  ScrollableBox::SetPos(rc);
}

UiSize VirtualListBox::ArrangeRows(UiRect rc) {
  int first = GetScrollPos().cy / element_height_;
  for (size_t i = 0; i < items_.size(); ++i) {
    int index = first + static_cast<int>(i);
    Control* c = items_[i];
    bool shown = index < count_;
    auto* element = dynamic_cast<ListContainerElement*>(c);
    if (shown && bound_[i] != index) {
      bound_[i] = index;
      provider_->FillElement(c, index);
      if (element) {
        element->SetIndex(index);
        element->SetSelectedFlag(index == cur_sel_, false);
      }
    }
    if (!shown) {
      bound_[i] = -1;
      if (element) {
        // Hidden unselected, so that hiding it leaves the box's selection.
        element->SetSelectedFlag(false, false);
        element->SetIndex(-1);
      }
    }
    c->SetVisible(shown);
    int top = rc.top + index * element_height_;
    c->SetPos(UiRect(rc.left, top, rc.right, top + element_height_));
  }
  return UiSize{rc.GetWidth(), count_ * element_height_};
}

}  // namespace ui
