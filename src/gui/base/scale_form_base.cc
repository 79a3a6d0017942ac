/*
 * Rescales windows when their DPI changes and gives the focus back to note windows when a popup
 * closes. The windows to focus come from a function kept in a static here, so the popup base needs
 * no knowledge of who keeps the note windows.
 */
#include "src/gui/base/scale_form_base.h"

#include "kit/backend/backend.h"
#include "kit/base/thread_checker.h"
#include "src/gui/base/window_names.h"
#include "src/tool/media/display_text_utils.h"

namespace zettrapad {
namespace {

FocusReturnWindows& FocusSource() {
  // Made on first use and empty until SetFocusReturnWindows fills it, which OnClose tests for.
  static FocusReturnWindows source;
  return source;
}

}  // namespace

std::u16string ScaleFormBase::GetWindowClassName() const { return kWindowClassName; }

UINT ScaleFormBase::GetClassStyle() const { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }

LRESULT ScaleFormBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (dpi_handler_.HandleMessage(this, uMsg, wParam, lParam)) {
    // Runs after the handler has dealt with the message, so images are picked for the new scale.
    ApplyTheme();
    return 0;
  }
  return nim_comp::WindowEx::HandleMessage(uMsg, wParam, lParam);
}

void SetFocusReturnWindows(FocusReturnWindows source) { FocusSource() = std::move(source); }

void ReturnFocusToUncoveredWindows(const std::vector<HWND>& windows) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Backend* backend = ui::Backend::Get();
  if (!backend) return;
  for (HWND hwnd : windows) {
    if (hwnd && !IsWindowCoveredByOthers(hwnd)) backend->ActivateNativeWindow(hwnd);
  }
}

LRESULT PopupFormBase::OnClose(UINT, WPARAM, LPARAM, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (FocusSource()) ReturnFocusToUncoveredWindows(FocusSource()());
  // Left unhandled so that the kit still does its own closing.
  bHandled = false;
  return 0;
}

ui::UiRect WindowRectWithoutShadow(const ui::Window* window) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::UiRect rc = window->GetPos();
  // With a shadow of 10 on each side, a window 500 wide gives a rectangle 480 wide.
  if (window->IsShadowAttached()) {
    ui::UiRect shadow = window->GetShadowCorner();
    rc.left += shadow.left;
    rc.top += shadow.top;
    rc.right -= shadow.right;
    rc.bottom -= shadow.bottom;
  }
  return rc;
}

}  // namespace zettrapad
