// A kit window whose control tree the test builds in code, laid out and
// painted at once.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "kit/ui/core/box.h"
#include "kit/ui/window/window.h"

namespace ui::testing {

class CodeWindow : public Window {
 public:
  // A popup at |rc| (screen) holding |root|.
  HWND CreateWith(Box* root, const UiRect& rc) {
    HWND hwnd = Create(100, nullptr, u"t", WS_POPUP, 0, false, rc);
    AttachDialog(root);
    PaintNow();
    return hwnd;
  }
  HWND CreateWith(Box* root, int w, int h) { return CreateWith(root, UiRect(0, 0, w, h)); }

  // The painted pixel at (x, y), ARGB.
  uint32_t PixelAt(int x, int y) {
    PaintNow();
    cairo_surface_t* s = GetSurface();
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<uint32_t*>(row)[x];
  }
};

}  // namespace ui::testing
