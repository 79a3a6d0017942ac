#include "src/utils/rich/dpi_rescale.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/window/monitor.h"

namespace zettrapad {

using Ratio = ui::ScaleRatio;

void RescaleWindowForDpi(int new_percent, ui::Window* window, int old_percent, bool moving,
                         ui::UiPoint cursor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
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
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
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
