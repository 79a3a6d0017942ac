#include "kit/ui/controls/virtual_list_box.h"

#include <algorithm>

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
  if (name == u"elementheight") {
    SetElementHeight(ParseInt(value));
  } else {
    ScrollableBox::SetAttribute(name, value);
  }
}

void VirtualListBox::SetDataProvider(VirtualListInterface* provider) {
  provider_ = provider;
  RemoveAll();
  bound_.clear();
  Refresh();
}

void VirtualListBox::SetElementHeight(int height, bool need_dpi_scale) {
  element_height_ = std::max(1, need_dpi_scale ? DpiScale(height) : height);
  Arrange();
}

void VirtualListBox::Refresh() {
  count_ = provider_ ? std::max(0, provider_->GetElementCount()) : 0;
  std::fill(bound_.begin(), bound_.end(), -1);
  Arrange();
}

int VirtualListBox::GetElementIndex(Control* element) const {
  int i = GetItemIndex(element);
  return i >= 0 && i < static_cast<int>(bound_.size()) ? bound_[i] : -1;
}

int VirtualListBox::GetTopIndex() const { return GetScrollPos().cy / element_height_; }

void VirtualListBox::EnsureVisible(int index) {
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
    bound_.push_back(-1);
  }
  while (static_cast<size_t>(GetCount()) > wanted) {
    Box::RemoveAt(items_.size() - 1);
    bound_.pop_back();
  }
}

void VirtualListBox::SetPos(UiRect rc) {
  EnsurePool(rc.GetHeight());
  ScrollableBox::SetPos(rc);
}

UiSize VirtualListBox::ArrangeRows(UiRect rc) {
  int first = GetScrollPos().cy / element_height_;
  for (size_t i = 0; i < items_.size(); ++i) {
    int index = first + static_cast<int>(i);
    Control* c = items_[i];
    bool shown = index < count_;
    if (shown && bound_[i] != index) {
      bound_[i] = index;
      provider_->FillElement(c, index);
    }
    if (!shown) bound_[i] = -1;
    c->SetVisible(shown);
    int top = rc.top + index * element_height_;
    c->SetPos(UiRect(rc.left, top, rc.right, top + element_height_));
  }
  return UiSize{rc.GetWidth(), count_ * element_height_};
}

}  // namespace ui
