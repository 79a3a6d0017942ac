#include "kit/ui/controls/virtual_column.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/window/window.h"

namespace ui {
namespace {

constexpr int kStale = -2;  // bound to the data before the last SetRowCount

}  // namespace

VirtualColumnLayout* VirtualColumnLayout::Install(ScrollableBox* box, VirtualColumnSource* source) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* layout = new VirtualColumnLayout(box, source);
  if (Layout* old = box->GetLayout()) {
    layout->padding_ = old->GetPadding();
    layout->child_margin_ = old->GetChildMargin();
  }
  box->ReSetLayout(layout);
  // Scrolling brings other rows into view: bind and place them at once.
  box->AttachScrollChange([box](EventArgs*) {
    box->SetPos(box->GetPos());
    box->Invalidate();
    return true;
  });
  return layout;
}

void VirtualColumnLayout::SetRowCount(int count) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  count_ = std::max(0, count);
  std::replace_if(
      bound_.begin(), bound_.end(), [](int i) { return i >= 0; }, kStale);
  // Bound now, so that a hidden column has its rows too; placed again by
  // the next layout.
  if (box_->GetPos().IsEmpty()) {
    ArrangeChild(box_->items(), content_);
  } else {
    box_->SetPos(box_->GetPos());
  }
  box_->Arrange();
}

Control* VirtualColumnLayout::GetRow(int index) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (index < 0) return nullptr;
  for (size_t i = 0; i < bound_.size(); ++i) {
    if (bound_[i] == index) return box_->GetItemAt(i);
  }
  return nullptr;
}

int VirtualColumnLayout::GetRowIndex(const Control* row) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (size_t i = 0; i < bound_.size(); ++i) {
    if (box_->GetItemAt(i) == row) return std::max(-1, bound_[i]);
  }
  return -1;
}

UiRect VirtualColumnLayout::GetRowRect(int index) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (content_.IsEmpty() || index < 0 || index >= count_) return UiRect();
  if (Control* row = GetRow(index)) return row->GetPos();
  auto* self = const_cast<VirtualColumnLayout*>(this);
  const int top = content_.top + index * self->Step();
  return UiRect(content_.left, top, content_.right, top + self->RowHeight());
}

int VirtualColumnLayout::RowHeight() {
  if (box_->GetCount() == 0) {
    if (count_ == 0) return 1;
    Control* row = source_->CreateRow();
    if (!row) return 1;
    row->SetVisible(false);
    if (!box_->AddAt(row, 0)) {
      delete row;
      return 1;
    }
    bound_.assign(1, -1);
  }
  Control* row = box_->GetItemAt(0);
  int height = row->GetFixedHeight();
  if (height <= 0) height = row->EstimateSize(UiSize{content_.GetWidth(), 0}).cy;
  return std::max(1, height);
}

UiSize VirtualColumnLayout::ContentSize(int width) {
  if (count_ == 0) return UiSize{width, 0};
  return UiSize{width, count_ * RowHeight() + (count_ - 1) * child_margin_};
}

void VirtualColumnLayout::Bind(size_t slot, int index) {
  Control* row = box_->GetItemAt(slot);
  bound_[slot] = index;
  source_->BindRow(row, index);
  row->SetVisible(true);
}

void VirtualColumnLayout::Unbind(size_t slot) {
  Control* row = box_->GetItemAt(slot);
  bound_[slot] = -1;
  source_->UnbindRow(row);
  row->SetVisible(false);
}

void VirtualColumnLayout::PlaceRow(Control* row, int index, const UiRect& rc) {
  const UiRect& m = row->GetMargin();
  const int height = RowHeight();
  const int available = std::max(0, rc.GetWidth() - m.left - m.right);
  const UiSize estimate = row->EstimateSize(UiSize{available, height});
  const int width =
      estimate.cx == DUI_LENGTH_STRETCH ? row->ClampWidth(available) : std::max(0, estimate.cx);
  int x = rc.left + m.left;
  if (row->GetHorAlignType() == kHorAlignCenter) {
    x += (available - width) / 2;
  } else if (row->GetHorAlignType() == kHorAlignRight) {
    x = rc.right - m.right - width;
  }
  const int top = rc.top + index * Step();
  row->SetPos(UiRect(x, top, x + width, top + height));
}

UiSize VirtualColumnLayout::ArrangeChild(const std::vector<Control*>&, UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  content_ = rc;
  int first = 0;
  int last = -1;
  if (count_ > 0) {
    const UiRect view = box_->GetPos();
    // A box not laid out yet (hidden) shows the first rows its window has
    // room for.
    const int top = view.IsEmpty() ? rc.top : view.top + box_->GetScrollPos().cy;
    int bottom = view.IsEmpty() ? top : top + view.GetHeight();
    // A box as tall as all its rows shows no more than its window does.
    if (Window* window = box_->GetWindow()) {
      const int room = window->GetClientRect().GetHeight();
      bottom = view.IsEmpty() ? top + room : std::min(bottom, top + room);
    }
    const int step = Step();
    first = std::clamp((top - rc.top) / step, 0, count_ - 1);
    last = std::clamp((bottom - rc.top) / step, first, count_ - 1);
  }
  const size_t wanted = static_cast<size_t>(last - first + 1);
  while (bound_.size() < wanted) {
    Control* row = source_->CreateRow();
    if (!row) break;
    row->SetVisible(false);
    if (!box_->AddAt(row, bound_.size())) {
      delete row;
      break;
    }
    bound_.push_back(-1);
  }
  // Rows still in view keep their index; the others take the ones that came
  // into it, in order.
  std::vector<char> held(wanted, 0);
  for (int index : bound_) {
    if (index >= first && index <= last) held[static_cast<size_t>(index - first)] = 1;
  }
  int next = first;
  for (size_t slot = 0; slot < bound_.size(); ++slot) {
    if (bound_[slot] >= first && bound_[slot] <= last) continue;
    while (next <= last && held[static_cast<size_t>(next - first)]) ++next;
    if (next <= last) {
      held[static_cast<size_t>(next - first)] = 1;
      Bind(slot, next++);
    } else if (bound_[slot] != -1) {
      Unbind(slot);
    }
  }
  UiSize needed{0, ContentSize(0).cy};
  for (size_t slot = 0; slot < bound_.size(); ++slot) {
    if (bound_[slot] < 0) continue;
    Control* row = box_->GetItemAt(slot);
    PlaceRow(row, bound_[slot], rc);
    needed.cx = std::max(needed.cx, row->GetPos().GetWidth());
  }
  return needed;
}

UiSize VirtualColumnLayout::AjustSizeByChild(const std::vector<Control*>& items, UiSize available) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int width = 0;
  for (Control* row : items) {
    if (!row->IsVisibleFlag()) continue;
    const UiSize estimate = row->EstimateSize(available);
    width = std::max(width, std::max(estimate.cx, 0));
  }
  const UiSize content = ContentSize(width);
  return UiSize{content.cx + padding_.left + padding_.right,
                content.cy + padding_.top + padding_.bottom};
}

}  // namespace ui
