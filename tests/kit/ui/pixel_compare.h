// Comparing painted pictures with a tolerance, for reference-picture tests.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdlib>

namespace ui::testing {

// The share of pixels whose channels differ by more than |tolerance|; 1 when
// the sizes differ.
inline double MismatchRatio(cairo_surface_t* a, cairo_surface_t* b, int tolerance) {
  int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return 1.0;
  if (w == 0 || h == 0) return 0.0;
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  int bad = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* ra = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
    const uint8_t* rb = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
    for (int x = 0; x < w * 4; x += 4) {
      for (int c = 0; c < 4; ++c) {
        if (std::abs(ra[x + c] - rb[x + c]) > tolerance) {
          ++bad;
          break;
        }
      }
    }
  }
  return static_cast<double>(bad) / (static_cast<double>(w) * h);
}

}  // namespace ui::testing
