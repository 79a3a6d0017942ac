// Painting on a cairo context: rectangles, borders, round corners, images with
// nine-grid corners and alpha, and text through pango with the skin's fonts.
//
// Thread: UI thread. Does not own the cairo context.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/backend/geometry.h"
#include "kit/ui/render/image.h"

namespace ui {

// Text layout flags, combinable.
enum TextStyle : uint32_t {
  DT_LEFT = 0x0000,
  DT_CENTER = 0x0001,
  DT_RIGHT = 0x0002,
  DT_VCENTER = 0x0004,
  DT_BOTTOM = 0x0008,
  DT_WORDBREAK = 0x0010,
  DT_SINGLELINE = 0x0020,
  DT_END_ELLIPSIS = 0x8000,
};

class RenderContext {
 public:
  explicit RenderContext(cairo_t* cr) : cr_(cr) {}
  cairo_t* cr() const { return cr_; }

  // Colours are ARGB.
  void FillRect(const UiRect& rc, uint32_t argb);
  void FillRoundRect(const UiRect& rc, UiSize round, uint32_t argb);
  // The closed polygon through |points|; nothing for fewer than three.
  void FillPolygon(const std::vector<UiPoint>& points, uint32_t argb);
  // Borders are drawn inside |rc|.
  void DrawBorder(const UiRect& rc, const UiRect& widths, uint32_t argb);
  void DrawRoundBorder(const UiRect& rc, UiSize round, int width, uint32_t argb);
  void DrawLine(UiPoint from, UiPoint to, int width, uint32_t argb);
  // |source| part of |image| into |dest|; |corner_src| and |corner_dest| are
  // the nine-grid insets in picture and destination pixels.
  void DrawImage(cairo_surface_t* image, const UiRect& source, const UiRect& corner_src,
                 const UiRect& dest, const UiRect& corner_dest, int alpha);
  // |font_id| names a font of the global font table at |scale_percent|; an
  // unknown id uses the default font.
  void DrawText(const std::u16string& text, const UiRect& rc, uint32_t argb,
                const std::u16string& font_id, uint32_t style, int scale_percent);

  void PushClip(const UiRect& rc, UiSize round = UiSize());
  void PopClip();
  void PushOffset(int dx, int dy);
  void PopOffset();

 private:
  cairo_t* cr_;
};

// Size of |text| laid out with |font_id| and |style|; |width_limit| < 0 means
// no limit (a word-breaking text then stays on its lines).
UiSize MeasureText(const std::u16string& text, const std::u16string& font_id, uint32_t style,
                   int width_limit, int scale_percent);

void AddRoundRectPath(cairo_t* cr, const UiRect& rc, UiSize round);

}  // namespace ui
