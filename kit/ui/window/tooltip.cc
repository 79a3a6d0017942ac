/*
 * Builds a popup with one word-wrapping label on the first Show and reuses it afterwards, changing
 * its text, size and place. Hide leaves the native window and its controls in place for the next
 * Show. The popup is shown without taking focus, so typing stays with the owner.
 */
#include "kit/ui/window/tooltip.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/window/monitor.h"

namespace ui {

ToolTip::~ToolTip() { DestroyWindow(); }

void ToolTip::Show(HWND owner, int scale_percent, const std::u16string& text, int max_width,
                   UiPoint cursor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!GetHWND()) {
    SetNativeRole(NativeWindowRole::kTooltip);
    if (!Create(scale_percent, owner, u"", WS_POPUP,
                WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, false, UiRect(0, 0, 1, 1))) {
      return;
    }
    auto* root = new VBox;
    root->SetScalePercent(scale_percent);
    root->SetBkColor(u"#FFFFFFFF");
    root->SetBorderSize(1);
    root->SetBorderColor(u"#FFC8C9CC");
    root->GetLayout()->SetPadding(UiRect(8, 5, 8, 5));
    label_ = new Label;
    label_->SetScalePercent(scale_percent);
    label_->SetTextStyle(DT_LEFT | DT_WORDBREAK);
    label_->SetStateTextColor(kControlStateNormal, u"#FF333333");
    root->Add(label_);
    // Sized by its text: a stretching root measures as no height at all.
    root->SetFixedHeight(DUI_LENGTH_AUTO, false);
    label_->SetFixedHeight(DUI_LENGTH_AUTO, false);
    AttachDialog(root);
  }
  text_ = text;
  label_->SetText(text);
  label_->SetMaxWidth(std::max(max_width, 1), false);
  UiSize size = GetRoot()->EstimateSize(UiSize{max_width, 10000});
  // A negative width is no usable measure, so the wrap width stands in.
  if (size.cx < 0) size.cx = max_width;
  MonitorInfo monitor;
  GetMonitorInfo(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor);
  int x = cursor.x;
  int y = cursor.y + MulDiv(20, scale_percent, 100);
  if (!monitor.work.IsEmpty()) {
    // The outer max lets the left edge win for a tip wider than the work area. With a work area
    // from 0 to 1920 and a tip 300 wide, a pointer at 1800 gives x = 1620.
    x = std::max(monitor.work.left, std::min(x, monitor.work.right - size.cx));
    // With no room below, the tip goes above the pointer with a gap of 4 pixels.
    if (y + size.cy > monitor.work.bottom) y = cursor.y - size.cy - 4;
  }
  MoveWindow(x, y, size.cx, size.cy);
  ShowWindow(true, false);
}

void ToolTip::Hide() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (GetHWND() && IsWindowVisible()) ShowWindow(false, false);
}

bool ToolTip::IsShowing() const { return GetHWND() && IsWindowVisible(); }

}  // namespace ui
