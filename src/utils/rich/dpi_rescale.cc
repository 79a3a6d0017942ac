#include "src/utils/rich/dpi_rescale.h"

#include "kit/base/log.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/slider.h"
#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/core/tile_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"

namespace zettrapad {
namespace {

// One rescale from the old to the new percent.
struct Ratio {
  int num;
  int den;
  int operator()(int v) const { return ui::MulDiv(v, num, den); }
  ui::UiSize operator()(ui::UiSize s) const { return ui::UiSize{(*this)(s.cx), (*this)(s.cy)}; }
  ui::UiPoint operator()(ui::UiPoint p) const { return ui::UiPoint{(*this)(p.x), (*this)(p.y)}; }
  ui::UiRect operator()(const ui::UiRect& r) const {
    return ui::UiRect((*this)(r.left), (*this)(r.top), (*this)(r.right), (*this)(r.bottom));
  }
};

bool IsStorableLength(int v) {
  return v >= 0 || v == ui::DUI_LENGTH_STRETCH || v == ui::DUI_LENGTH_AUTO;
}

void RescaleFixedSize(const Ratio& r, ui::Control* c) {
  if (int w = c->GetFixedWidth(); w >= 0) {
    int scaled = r(w);
    if (IsStorableLength(scaled) && scaled != w) c->SetFixedWidth(scaled, true, false);
  }
  if (int h = c->GetFixedHeight(); h >= 0) {
    int scaled = r(h);
    if (IsStorableLength(scaled) && scaled != h) c->SetFixedHeight(scaled, false);
  }
}

void RescaleMinMax(const Ratio& r, ui::Control* c) {
  if (int v = r(c->GetMinWidth()); v != c->GetMinWidth() && v >= 0) c->SetMinWidth(v, false);
  if (int v = r(c->GetMaxWidth()); v != c->GetMaxWidth()) c->SetMaxWidth(v, false);
  if (int v = r(c->GetMinHeight()); v != c->GetMinHeight() && v >= 0) c->SetMinHeight(v, false);
  if (int v = r(c->GetMaxHeight()); v != c->GetMaxHeight()) c->SetMaxHeight(v, false);
}

// The kit keeps one border rectangle, so "bordersize" and the four side
// sizes are rescaled once together.
void RescaleLooks(const Ratio& r, ui::Control* c) {
  if (ui::UiRect b = r(c->GetBorderSize()); b != c->GetBorderSize()) c->SetBorderSize(b, false);
  c->SetBorderRound(r(c->GetBorderRound()), false);
  c->SetMargin(r(c->GetMargin()), false);
  c->SetToolTipWidth(r(c->GetToolTipWidth()), false);
  c->SetRenderOffset(r(c->GetRenderOffset()), false);
}

void RescaleScrollBar(const Ratio& r, ui::ScrollBar* bar, int new_percent) {
  RescaleControl(r.num, bar, r.den);
  bar->SetScalePercent(new_percent);
}

void LogInternalError() { ZLOG_ERR("内部错误"); }

// Children first: a child box with its whole tree.
void RescaleChildren(ui::Box* box, int new_percent, int old_percent) {
  for (int i = 0; i < box->GetCount(); ++i) {
    ui::Control* child = box->GetItemAt(static_cast<size_t>(i));
    if (!child) {
      LogInternalError();
      continue;
    }
    if (auto* child_box = dynamic_cast<ui::Box*>(child)) {
      RescaleControlTree(child_box, new_percent, old_percent);
    } else {
      RescaleControl(new_percent, child, old_percent);
      child->SetScalePercent(new_percent);
    }
  }
}

}  // namespace

void RescaleControl(int new_percent, ui::Control* control, int old_percent) {
  if (!control) return;
  Ratio r{new_percent, old_percent};
  RescaleFixedSize(r, control);
  RescaleMinMax(r, control);
  RescaleLooks(r, control);
  // Setting the padding lays out the ancestors of an auto-sized label and
  // repaints any other.
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(control)) {
    label->SetTextPadding(r(label->GetTextPadding()), false);
  }
  if (auto* slider = dynamic_cast<ui::Slider*>(control)) {
    slider->SetThumbSize(r(slider->GetThumbSize()), false);
  }
  if (auto* bar = dynamic_cast<ui::ScrollBar*>(control)) {
    bar->SetLineSize(r(bar->GetLineSize()), false);
    bar->SetThumbMinLength(r(bar->GetThumbMinLength()), false);
  }
}

void RescaleBox(int new_percent, ui::Box* box, int old_percent) {
  if (!box) return;
  Ratio r{new_percent, old_percent};
  RescaleControl(new_percent, box, old_percent);
  if (ui::Layout* layout = box->GetLayout()) {
    layout->SetPadding(r(layout->GetPadding()), false);
    layout->SetChildMargin(r(layout->GetChildMargin()), false);
  } else {
    LogInternalError();
  }
  if (auto* edit = dynamic_cast<ui::RichEdit*>(box)) {
    // The edit takes its font at its own scale. Without a font id it keeps
    // its document's default format, as when it was built.
    edit->SetScalePercent(new_percent);
    if (!edit->GetFont().empty()) edit->SetFont(edit->GetFont());
    edit->SetTextPadding(r(edit->GetTextPadding()), false);
  }
  if (auto* tile = dynamic_cast<ui::TileBox*>(box)) {
    ui::TileLayout* tiles = tile->GetTileLayout();
    if (ui::UiSize item = r(tiles->GetItemSize()); item != tiles->GetItemSize()) {
      tiles->SetItemSize(item, false);
      tile->Arrange();
    }
    // -1 follows the child margin and stays.
    if (int x = tiles->GetChildMarginX(); x >= 0) tiles->SetChildMarginX(r(x), false);
    if (int y = tiles->GetChildMarginY(); y >= 0) tiles->SetChildMarginY(r(y), false);
  }
  if (auto* combo = dynamic_cast<ui::Combo*>(box)) {
    combo->SetDropBoxSize(r(combo->GetDropBoxSize()), false);
    combo->SetTextPadding(r(combo->GetTextPadding()), false);
    // The items live in the drop-down list, not among the combo's children.
    RescaleChildren(combo->GetListBox(), new_percent, old_percent);
  }
  if (auto* scrollable = dynamic_cast<ui::ScrollableBox*>(box)) {
    scrollable->SetScrollBarPadding(r(scrollable->GetScrollBarPadding()), false);
    scrollable->SetVerScrollUnitPixels(r(scrollable->GetVerScrollUnitPixels()), false);
    scrollable->SetHorScrollUnitPixels(r(scrollable->GetHorScrollUnitPixels()), false);
  }
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Box>*>(box)) {
    label->SetTextPadding(r(label->GetTextPadding()), false);
  }
}

void RescaleControlTree(ui::Box* box, int new_percent, int old_percent) {
  if (!box) return;
  Ratio r{new_percent, old_percent};
  RescaleChildren(box, new_percent, old_percent);
  // The bars are not children: they go with their box, here, so that a root
  // or top-level scrollable box gets them too.
  if (auto* scrollable = dynamic_cast<ui::ScrollableBox*>(box)) {
    if (ui::ScrollBar* bar = scrollable->GetVScrollBar()) RescaleScrollBar(r, bar, new_percent);
    if (ui::ScrollBar* bar = scrollable->GetHScrollBar()) RescaleScrollBar(r, bar, new_percent);
  }
  RescaleBox(new_percent, box, old_percent);
  box->SetScalePercent(new_percent);
}

void RescaleWindowForDpi(int new_percent, ui::Window* window, int old_percent, bool moving,
                         ui::UiPoint cursor) {
  if (!window || new_percent <= 0 || old_percent <= 0) return;
  Ratio r{new_percent, old_percent};
  // Taken before the first size may resize the window, so that a window
  // without a root yet is not rescaled twice.
  const ui::UiRect rc = window->GetPos();

  // Window attributes. The size box stays in unscaled units.
  window->SetCaptionRect(r(window->GetCaptionRect()), false);
  ui::UiSize round = r(window->GetRoundCorner());
  window->SetRoundCorner(round.cx, round.cy, false);
  window->SetMaximizeInfo(r(window->GetMaximizeInfo()), false);
  window->SetAlphaFixCorner(r(window->GetAlphaFixCorner()), false);
  ui::UiSize min_info = r(window->GetMinInfo());
  window->SetMinInfo(min_info.cx, min_info.cy, false);
  ui::UiSize max_info = r(window->GetMaxInfo());
  window->SetMaxInfo(max_info.cx, max_info.cy, false);

  // The shadow is drawn at the window's scale, so the padding taken off is
  // the old one and the padding added back the new one. The kit keeps the
  // first size and the root box without the shadow.
  ui::UiRect old_pad = window->GetShadowCorner(old_percent);
  ui::UiRect new_pad = window->GetShadowCorner(new_percent);
  ui::UiSize init = r(window->GetInitSize(false));
  window->SetInitSize(init.cx, init.cy, false, false);
  if (window->GetHWND() && !window->GetRoot()) {
    ui::UiSize size = window->GetInitSize(false);
    if (size.cx > 0) size.cx += new_pad.left + new_pad.right;
    if (size.cy > 0) size.cy += new_pad.top + new_pad.bottom;
    window->SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                         SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
  }

  window->DestroyToolTipWindow();

  if (ui::Box* root = window->GetRoot()) {
    RescaleControlTree(root, new_percent, old_percent);
    root->Arrange();
  }

  if (window->GetHWND()) {
    int width = r(rc.GetWidth() - old_pad.left - old_pad.right) + new_pad.left + new_pad.right;
    int height = r(rc.GetHeight() - old_pad.top - old_pad.bottom) + new_pad.top + new_pad.bottom;
    // The content point under the cursor stays under it.
    int x = cursor.x - r(cursor.x - old_pad.left - rc.left) - new_pad.left;
    int y = cursor.y - r(cursor.y - old_pad.top - rc.top) - new_pad.top;
    if (moving) {
      window->MoveWindow(x, y, width, height, true);
    } else {
      window->SetWindowPos(nullptr, 0, 0, width, height,
                           SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
    }
  }

  window->SetScalePercent(new_percent);
}

bool DpiChangeHandler::HandleMessage(ui::Window* window, UINT msg, WPARAM wparam, LPARAM) {
  if (msg == WM_ENTERSIZEMOVE) {
    moving_ = true;
  } else if (msg == WM_EXITSIZEMOVE) {
    moving_ = false;
  } else if (msg == WM_DPICHANGED && window) {
    RescaleWindowForDpi(ui::DpiToScalePercent(LOWORD(wparam)), window, window->GetScalePercent(),
                        moving_, ui::GetCursorPos());
    return true;
  }
  return false;
}

}  // namespace zettrapad
