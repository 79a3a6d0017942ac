// Rescaling a live window and its control tree when the DPI of its monitor
// changes. Every size the kit scaled when the window was built is multiplied
// by new/old percent with MulDiv rounding; the fixed-size markers "stretch"
// (-1) and "auto" (-2) are never touched. Children are rescaled before their
// parents, and each control ends with the new scale percent.
//
// Thread: UI thread. Nothing is owned; a missing child or layout is logged
// and skipped, the rest of the tree is still rescaled.
#pragma once

#include "kit/backend/backend.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/control.h"
#include "kit/ui/window/window.h"

namespace zettrapad {

// Rescales |window| (caption, corners, size limits, first size, root tree,
// outer rectangle) from |old_percent| to |new_percent| and stores the new
// percent as its scale. While |moving| (the user drags or sizes it) the
// window also moves so that the point under |cursor| (screen) stays over the
// same spot of it; otherwise only its size changes.
void RescaleWindowForDpi(int new_percent, ui::Window* window, int old_percent, bool moving,
                         ui::UiPoint cursor);

// Rescales every control below |box| (scroll bars of scrollable boxes
// included), then |box| itself, and gives each the new scale percent.
void RescaleControlTree(ui::Box* box, int new_percent, int old_percent);

// Rescales one box: its control sizes, its layout's padding and child margin
// and the sizes of its kind (rich edit font and text padding, tile item size
// and gaps, combo drop-down size, text padding and list items, scroll-bar
// padding and steps, label text padding). Does not
// change the box's scale percent, except a rich edit's, whose font instance
// is taken at the new percent.
void RescaleBox(int new_percent, ui::Box* box, int old_percent);

// Rescales the sizes of one control: fixed, minimum and maximum sizes,
// borders, margin, tooltip width, render offset, and the text padding of a
// label, the thumb of a slider, the line size and thumb length of a scroll
// bar. Does not change its scale percent.
void RescaleControl(int new_percent, ui::Control* control, int old_percent);

// Follows a window's move-and-size loop and rescales the window when it is
// told of a new DPI. A window base passes it every message; it owns nothing.
class DpiChangeHandler {
 public:
  // True when |msg| was WM_DPICHANGED and |window| was rescaled to the
  // scale of the DPI in the low word of |wparam|; the caller marks it
  // handled. Other messages only update the moving flag and answer false.
  bool HandleMessage(ui::Window* window, UINT msg, WPARAM wparam, LPARAM lparam);
  // Between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE.
  bool IsMoving() const { return moving_; }

 private:
  bool moving_ = false;
};

}  // namespace zettrapad
