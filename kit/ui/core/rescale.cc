#include "kit/ui/core/rescale.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/slider.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/core/tile_box.h"
#include "kit/ui/window/window.h"

namespace ui {
namespace {

using Ratio = ScaleRatio;

bool IsStorableLength(int v) { return v >= 0 || v == DUI_LENGTH_STRETCH || v == DUI_LENGTH_AUTO; }

void RescaleFixedSize(const Ratio& r, Control* c) {
  if (int w = c->GetFixedWidth(); w >= 0) {
    int scaled = r(w);
    if (IsStorableLength(scaled) && scaled != w) c->SetFixedWidth(scaled, true, false);
  }
  if (int h = c->GetFixedHeight(); h >= 0) {
    int scaled = r(h);
    if (IsStorableLength(scaled) && scaled != h) c->SetFixedHeight(scaled, false);
  }
}

void RescaleMinMax(const Ratio& r, Control* c) {
  if (int v = r(c->GetMinWidth()); v != c->GetMinWidth() && v >= 0) c->SetMinWidth(v, false);
  if (int v = r(c->GetMaxWidth()); v != c->GetMaxWidth()) c->SetMaxWidth(v, false);
  if (int v = r(c->GetMinHeight()); v != c->GetMinHeight() && v >= 0) c->SetMinHeight(v, false);
  if (int v = r(c->GetMaxHeight()); v != c->GetMaxHeight()) c->SetMaxHeight(v, false);
}

// The kit keeps one border rectangle, so "bordersize" and the four side
// sizes are rescaled once together.
void RescaleLooks(const Ratio& r, Control* c) {
  if (UiRect b = r(c->GetBorderSize()); b != c->GetBorderSize()) c->SetBorderSize(b, false);
  c->SetBorderRound(r(c->GetBorderRound()), false);
  c->SetMargin(r(c->GetMargin()), false);
  c->SetToolTipWidth(r(c->GetToolTipWidth()), false);
  c->SetRenderOffset(r(c->GetRenderOffset()), false);
}

void RescaleScrollBar(const Ratio& r, ScrollBar* bar, int new_percent) {
  RescaleControl(r.num, bar, r.den);
  bar->SetScalePercent(new_percent);
}

void LogInternalError() { ZLOG_ERR("内部错误"); }

// Children first: a child box with its whole tree.
void RescaleChildren(Box* box, int new_percent, int old_percent) {
  for (int i = 0; i < box->GetCount(); ++i) {
    Control* child = box->GetItemAt(static_cast<size_t>(i));
    if (!child) {
      LogInternalError();
      continue;
    }
    if (auto* child_box = dynamic_cast<Box*>(child)) {
      RescaleControlTree(child_box, new_percent, old_percent);
    } else {
      RescaleControl(new_percent, child, old_percent);
      child->SetScalePercent(new_percent);
    }
  }
}

}  // namespace

void RescaleControl(int new_percent, Control* control, int old_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!control) return;
  Ratio r{new_percent, old_percent};
  RescaleFixedSize(r, control);
  RescaleMinMax(r, control);
  RescaleLooks(r, control);
  // Setting the padding lays out the ancestors of an auto-sized label and
  // repaints any other.
  if (auto* label = dynamic_cast<LabelTemplate<Control>*>(control)) {
    label->SetTextPadding(r(label->GetTextPadding()), false);
  }
  if (auto* slider = dynamic_cast<Slider*>(control)) {
    slider->SetThumbSize(r(slider->GetThumbSize()), false);
  }
  if (auto* bar = dynamic_cast<ScrollBar*>(control)) {
    bar->SetLineSize(r(bar->GetLineSize()), false);
    bar->SetThumbMinLength(r(bar->GetThumbMinLength()), false);
  }
}

void RescaleBox(int new_percent, Box* box, int old_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!box) return;
  Ratio r{new_percent, old_percent};
  RescaleControl(new_percent, box, old_percent);
  if (Layout* layout = box->GetLayout()) {
    layout->SetPadding(r(layout->GetPadding()), false);
    layout->SetChildMargin(r(layout->GetChildMargin()), false);
    layout->ChangeDpiScale(new_percent, old_percent);
  } else {
    LogInternalError();
  }
  // Kinds outside the core (the rich edit) rescale their own sizes.
  box->RescaleOwnSizes(new_percent, old_percent);
  if (auto* tile = dynamic_cast<TileBox*>(box)) {
    TileLayout* tiles = tile->GetTileLayout();
    if (UiSize item = r(tiles->GetItemSize()); item != tiles->GetItemSize()) {
      tiles->SetItemSize(item, false);
      tile->Arrange();
    }
    // -1 follows the child margin and stays.
    if (int x = tiles->GetChildMarginX(); x >= 0) tiles->SetChildMarginX(r(x), false);
    if (int y = tiles->GetChildMarginY(); y >= 0) tiles->SetChildMarginY(r(y), false);
  }
  if (auto* combo = dynamic_cast<Combo*>(box)) {
    combo->SetDropBoxSize(r(combo->GetDropBoxSize()), false);
    combo->SetTextPadding(r(combo->GetTextPadding()), false);
    // The items live in the drop-down list, not among the combo's children.
    RescaleChildren(combo->GetListBox(), new_percent, old_percent);
  }
  if (auto* tree = dynamic_cast<TreeView*>(box)) tree->SetIndent(r(tree->GetIndent()), false);
  if (auto* scrollable = dynamic_cast<ScrollableBox*>(box)) {
    scrollable->SetScrollBarPadding(r(scrollable->GetScrollBarPadding()), false);
    scrollable->SetVerScrollUnitPixels(r(scrollable->GetVerScrollUnitPixels()), false);
    scrollable->SetHorScrollUnitPixels(r(scrollable->GetHorScrollUnitPixels()), false);
  }
  if (auto* label = dynamic_cast<LabelTemplate<Box>*>(box)) {
    label->SetTextPadding(r(label->GetTextPadding()), false);
  }
}

void RescaleControlTree(Box* box, int new_percent, int old_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!box) return;
  Ratio r{new_percent, old_percent};
  RescaleChildren(box, new_percent, old_percent);
  // The bars are not children: they go with their box, here, so that a root
  // or top-level scrollable box gets them too.
  if (auto* scrollable = dynamic_cast<ScrollableBox*>(box)) {
    if (ScrollBar* bar = scrollable->GetVScrollBar()) RescaleScrollBar(r, bar, new_percent);
    if (ScrollBar* bar = scrollable->GetHScrollBar()) RescaleScrollBar(r, bar, new_percent);
  }
  RescaleBox(new_percent, box, old_percent);
  box->SetScalePercent(new_percent);
}

void AdoptScale(Control* control, int percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!control || percent <= 0) return;
  int old_percent = control->GetScalePercent();
  if (old_percent <= 0 || old_percent == percent) return;
  if (auto* box = dynamic_cast<Box*>(control)) {
    RescaleControlTree(box, percent, old_percent);
  } else {
    RescaleControl(percent, control, old_percent);
    control->SetScalePercent(percent);
  }
}

void AdoptWindowScale(Control* control) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (control && control->GetWindow()) AdoptScale(control, control->GetWindow()->GetScalePercent());
}

}  // namespace ui
