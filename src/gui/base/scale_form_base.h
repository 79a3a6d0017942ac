// ScaleFormBase: the window base of every window of the program. It keeps the
// scale the window was created with (the kit's scale percent), knows whether
// the user is moving or sizing the window, and when the window reaches a
// monitor of another DPI it rescales the window and calls ApplyTheme, so the
// window picks its images for the new scale.
//
// PopupFormBase: the base of the main window and the dialogs. Closing one
// hands the keyboard focus back to the note windows that no other window
// covers, so the user returns to the note the dialog was opened over.
//
// Thread: UI thread only. Windows are made with new; the kit deletes them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/ui/window/window_ex.h"
#include "src/utils/rich/dpi_rescale.h"

namespace zettrapad {

class ScaleFormBase : public nim_comp::WindowEx {
 public:
  std::u16string GetWindowClassName() const override;
  // CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS.
  UINT GetClassStyle() const override;
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  // True between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE.
  bool IsInSizeMove() const { return dpi_handler_.IsMoving(); }
  // Picks the window's images and colours for its current scale.
  virtual void ApplyTheme() = 0;

 private:
  DpiChangeHandler dpi_handler_;
};

// The window's screen rectangle less its shadow, what the user sees as the
// window.
ui::UiRect WindowRectWithoutShadow(const ui::Window* window);

// The native windows that get the focus back when a popup closes, in the
// order they are tried; the note window registry fills it.
using FocusReturnWindows = std::function<std::vector<HWND>()>;
void SetFocusReturnWindows(FocusReturnWindows source);

class PopupFormBase : public ScaleFormBase {
 public:
  LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
};

// Focuses every window of |windows|, in order, that no other window covers;
// the last of them ends up with the focus.
void ReturnFocusToUncoveredWindows(const std::vector<HWND>& windows);

}  // namespace zettrapad
