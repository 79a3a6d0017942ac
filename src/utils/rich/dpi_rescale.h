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
#include "kit/ui/core/rescale.h"
#include "kit/ui/window/window.h"

namespace zettrapad {

// Rescales |window| (caption, corners, size limits, first size, root tree,
// outer rectangle) from |old_percent| to |new_percent| and stores the new
// percent as its scale. While |moving| (the user drags or sizes it) the
// window also moves so that the point under |cursor| (screen) stays over the
// same spot of it; otherwise only its size changes.
void RescaleWindowForDpi(int new_percent, ui::Window* window, int old_percent, bool moving,
                         ui::UiPoint cursor);

// The control-tree rescales live in the kit, which also uses them for
// controls that join a window of another scale.
using ui::RescaleBox;
using ui::RescaleControl;
using ui::RescaleControlTree;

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
