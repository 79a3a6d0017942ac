#include "kit/ui/core/place_holder.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/ui/core/box.h"
#include "kit/ui/window/window.h"

namespace ui {

namespace {

std::atomic<uint64_t> g_tree_generation{0};

}  // namespace

PlaceHolder::PlaceHolder() = default;
PlaceHolder::~PlaceHolder() { OnTreeChanged(); }

uint64_t PlaceHolder::GetTreeGeneration() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return g_tree_generation.load(std::memory_order_relaxed);
}

void PlaceHolder::OnTreeChanged() { g_tree_generation.fetch_add(1, std::memory_order_relaxed); }

void PlaceHolder::SetName(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == name_) return;
  std::u16string old_name = std::exchange(name_, name);
  OnTreeChanged();
  OnNameChanged(old_name);
}

void PlaceHolder::SetWindow(Window* window, Box* parent, bool) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OnTreeChanged();
  window_ = window;
  parent_ = parent;
}

void PlaceHolder::SetPos(UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  if (rc == rc_item_) return;
  // Moved or resized: painted again where it was and where it goes.
  Invalidate();
  rc_item_ = rc;
  Invalidate();
}

UiPoint PlaceHolder::GetScrollOffset() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiPoint offset;
  for (Box* p = parent_; p; p = p->GetParent()) {
    UiSize pos = p->GetScrollPos();
    offset.x += pos.cx;
    offset.y += pos.cy;
  }
  return offset;
}

UiRect PlaceHolder::GetPosWithScrollOffset() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiRect rc = rc_item_;
  UiPoint offset = GetScrollOffset();
  rc.Offset(-offset.x, -offset.y);
  return rc;
}

int PlaceHolder::DpiScale(int value) const { return MulDiv(value, scale_percent_, 100); }

UiRect PlaceHolder::DpiScale(const UiRect& rc) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return UiRect(DpiScale(rc.left), DpiScale(rc.top), DpiScale(rc.right), DpiScale(rc.bottom));
}

void PlaceHolder::SetFixedWidth(int cx, bool arrange, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (cx < 0 && cx != DUI_LENGTH_AUTO && cx != DUI_LENGTH_STRETCH) return;
  if (cx >= 0 && need_dpi_scale) cx = DpiScale(cx);
  if (cx_fixed_ == cx) return;
  cx_fixed_ = cx;
  if (arrange) ArrangeAncestor();
}

void PlaceHolder::SetFixedHeight(int cy, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (cy < 0 && cy != DUI_LENGTH_AUTO && cy != DUI_LENGTH_STRETCH) return;
  if (cy >= 0 && need_dpi_scale) cy = DpiScale(cy);
  if (cy_fixed_ == cy) return;
  cy_fixed_ = cy;
  ArrangeAncestor();
}

void PlaceHolder::SetMinWidth(int cx, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (cx < 0) return;
  if (need_dpi_scale) cx = DpiScale(cx);
  if (cx_min_ == cx) return;
  cx_min_ = cx;
  float_ ? Arrange() : ArrangeAncestor();
}

void PlaceHolder::SetMaxWidth(int cx, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (need_dpi_scale && cx >= 0) cx = DpiScale(cx);
  if (cx_max_ == cx) return;
  cx_max_ = cx;
  float_ ? Arrange() : ArrangeAncestor();
}

void PlaceHolder::SetMinHeight(int cy, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (cy < 0) return;
  if (need_dpi_scale) cy = DpiScale(cy);
  if (cy_min_ == cy) return;
  cy_min_ = cy;
  float_ ? Arrange() : ArrangeAncestor();
}

void PlaceHolder::SetMaxHeight(int cy, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (need_dpi_scale && cy >= 0) cy = DpiScale(cy);
  if (cy_max_ == cy) return;
  cy_max_ = cy;
  float_ ? Arrange() : ArrangeAncestor();
}

void PlaceHolder::SetMargin(const UiRect& rc, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiRect m = need_dpi_scale ? DpiScale(rc) : rc;
  if (m == rc_margin_) return;
  rc_margin_ = m;
  ArrangeAncestor();
}

void PlaceHolder::SetHorAlignType(HorAlignType t) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  hor_align_ = t;
  ArrangeAncestor();
}

void PlaceHolder::SetVerAlignType(VerAlignType t) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ver_align_ = t;
  ArrangeAncestor();
}

void PlaceHolder::SetFloat(bool f) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (float_ == f) return;
  float_ = f;
  ArrangeAncestor();
}

void PlaceHolder::SetVisible(bool visible) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (visible_ == visible) return;
  bool was = IsVisible();
  visible_ = visible;
  if (was != IsVisible()) ArrangeAncestor();
}

void PlaceHolder::SetInternVisible(bool visible) { intern_visible_ = visible; }

int PlaceHolder::ClampWidth(int cx) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  cx = std::min(cx, cx_max_);
  return std::max(cx, cx_min_);
}

int PlaceHolder::ClampHeight(int cy) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  cy = std::min(cy, cy_max_);
  return std::max(cy, cy_min_);
}

UiSize PlaceHolder::EstimateContentSize(UiSize) { return UiSize(); }

UiSize PlaceHolder::EstimateSize(UiSize available) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiSize sz{cx_fixed_, cy_fixed_};
  if (cx_fixed_ == DUI_LENGTH_AUTO || cy_fixed_ == DUI_LENGTH_AUTO) {
    UiSize avail = available;
    if (cx_fixed_ >= 0) avail.cx = cx_fixed_;
    UiSize content = EstimateContentSize(avail);
    if (cx_fixed_ == DUI_LENGTH_AUTO) sz.cx = content.cx;
    if (cy_fixed_ == DUI_LENGTH_AUTO) sz.cy = content.cy;
  }
  if (sz.cx != DUI_LENGTH_STRETCH) sz.cx = ClampWidth(sz.cx);
  if (sz.cy != DUI_LENGTH_STRETCH) sz.cy = ClampHeight(sz.cy);
  return sz;
}

// The one asking may look different at the same place: it is painted again,
// and what the layout then moves paints itself.
void PlaceHolder::Arrange() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!window_) return;
  Invalidate();
  window_->NeedArrange();
}

void PlaceHolder::ArrangeAncestor() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!window_) return;
  Invalidate();
  window_->NeedArrange();
}

void PlaceHolder::Invalidate() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (window_) window_->Invalidate(GetPosWithScrollOffset());
}

}  // namespace ui
