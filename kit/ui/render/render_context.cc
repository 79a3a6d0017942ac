/*
 * Draws rectangles, polygons, borders, lines, images and text through one cairo context, cr_, and
 * measures text without one. Fills and text skip empty areas and fully transparent colours, then
 * set the source colour and paint at once. Drawn and measured text are built by the same layout
 * helper, so a size measured with the same font, style and scale describes what is later drawn.
 * Clips and offsets are pushed on cairo's own save stack and stay in force for later drawing until
 * popped, so pushes and pops must pair up and nest.
 */
#include "kit/ui/render/render_context.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/global_manager.h"

namespace ui {
namespace {

// Splits 0xAARRGGBB into cairo's 0 to 1 channels, not premultiplied: 0x80FF0000 gives red 1.0 at
// alpha 128/255, about half.
void SetSource(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

// The caller frees the result. The size is absolute, in pixels rather than points, so the font
// map's resolution does not scale it again: size 12 at 150 percent is 18 pixels. The lower bound
// of 1 keeps a tiny scale from giving size zero.
PangoFontDescription* MakeFontDescription(const FontInfo& font, int scale_percent) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, nbase::WideToUtf8(font.name).c_str());
  int px = MulDiv(font.size, scale_percent, 100);
  pango_font_description_set_absolute_size(desc, std::max(px, 1) * PANGO_SCALE);
  pango_font_description_set_weight(desc, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return desc;
}

// Returns a layout the caller must release with g_object_unref. A negative width leaves the text
// unbounded, so neither wrapping nor ellipsis applies; height matters only for wrapped text with
// an ellipsis.
PangoLayout* MakeLayout(cairo_t* cr, const std::u16string& text, const std::u16string& font_id,
                        uint32_t style, int width, int height, int scale_percent) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  const FontInfo font = GlobalManager::GetFont(font_id);
  PangoFontDescription* desc = MakeFontDescription(font, scale_percent);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  // The list takes over each attribute inserted and the layout keeps its own reference to the
  // list, so only the list is released here.
  if (font.underline || font.strikeout) {
    PangoAttrList* attrs = pango_attr_list_new();
    if (font.underline)
      pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.strikeout) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  std::string utf8 = nbase::WideToUtf8(text);
  // Text counts as one line unless DT_WORDBREAK is set, and DT_SINGLELINE wins when both are. The
  // replacement below works on UTF-8 bytes, where '\n' and '\r' never occur inside a longer
  // character; "\r\n" becomes two spaces.
  bool single = (style & DT_SINGLELINE) || !(style & DT_WORDBREAK);
  if (single) {
    // One line: line breaks in the text are shown as spaces.
    std::replace(utf8.begin(), utf8.end(), '\n', ' ');
    std::replace(utf8.begin(), utf8.end(), '\r', ' ');
  }
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  if (width >= 0) {
    pango_layout_set_width(layout, width * PANGO_SCALE);
    if (!single) pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (style & DT_END_ELLIPSIS) {
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      // With a height set, pango puts the ellipsis on the last line that fits instead of letting
      // the paragraph run on.
      if (!single && height > 0) pango_layout_set_height(layout, height * PANGO_SCALE);
    }
  }
  if (single) pango_layout_set_single_paragraph_mode(layout, TRUE);
  PangoAlignment align = (style & DT_CENTER)  ? PANGO_ALIGN_CENTER
                         : (style & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                              : PANGO_ALIGN_LEFT;
  pango_layout_set_alignment(layout, align);
  return layout;
}

// A 1x1 surface is enough because nothing is painted on it: pango only needs a context to lay text
// out. It is created at first use and kept for the life of the process.
cairo_t* MeasureContext() {
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  static cairo_t* cr = cairo_create(surface);
  return cr;
}

}  // namespace

// Appends to the current path and leaves filling, stroking or clipping to the caller. Corners are
// circular, with one radius limited by both axes: a round of 8x20 on a 100x10 rectangle gives
// min(4, 5) = 4. No rounding on either axis gives a plain rectangle.
void AddRoundRectPath(cairo_t* cr, const UiRect& rc, UiSize round) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  double rx = std::min(round.cx / 2.0, rc.GetWidth() / 2.0);
  double ry = std::min(round.cy / 2.0, rc.GetHeight() / 2.0);
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
    return;
  }
  double r = std::min(rx, ry);
  // Without a new sub-path, cairo would draw a line from any current point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, rc.right - r, rc.top + r, r, -G_PI / 2, 0);
  cairo_arc(cr, rc.right - r, rc.bottom - r, r, 0, G_PI / 2);
  cairo_arc(cr, rc.left + r, rc.bottom - r, r, G_PI / 2, G_PI);
  cairo_arc(cr, rc.left + r, rc.top + r, r, G_PI, 3 * G_PI / 2);
  cairo_close_path(cr);
}

void RenderContext::FillRect(const UiRect& rc, uint32_t argb) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (rc.IsEmpty() || (argb >> 24) == 0) return;
  SetSource(cr_, argb);
  cairo_rectangle(cr_, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
  cairo_fill(cr_);
}

void RenderContext::FillPolygon(const std::vector<UiPoint>& points, uint32_t argb) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (points.size() < 3 || (argb >> 24) == 0) return;
  SetSource(cr_, argb);
  cairo_move_to(cr_, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
  cairo_close_path(cr_);
  cairo_fill(cr_);
}

void RenderContext::FillRoundRect(const UiRect& rc, UiSize round, uint32_t argb) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (rc.IsEmpty() || (argb >> 24) == 0) return;
  SetSource(cr_, argb);
  AddRoundRectPath(cr_, rc, round);
  cairo_fill(cr_);
}

// |w| holds four edge widths, not a position. The side strips stop short of the top and bottom
// ones, so a translucent colour is not blended twice in the corners.
void RenderContext::DrawBorder(const UiRect& rc, const UiRect& w, uint32_t argb) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  FillRect(UiRect(rc.left, rc.top, rc.right, rc.top + w.top), argb);
  FillRect(UiRect(rc.left, rc.bottom - w.bottom, rc.right, rc.bottom), argb);
  FillRect(UiRect(rc.left, rc.top + w.top, rc.left + w.left, rc.bottom - w.bottom), argb);
  FillRect(UiRect(rc.right - w.right, rc.top + w.top, rc.right, rc.bottom - w.bottom), argb);
}

void RenderContext::DrawRoundBorder(const UiRect& rc, UiSize round, int width, uint32_t argb) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (width <= 0 || (argb >> 24) == 0) return;
  SetSource(cr_, argb);
  cairo_set_line_width(cr_, width);
  // A stroke lies half on each side of its path. Moving the path in by half the width keeps the
  // border inside |rc|: for 0 to 100 and width 2 the path runs from 1 to 99. The half goes into
  // the translation because the rectangle's coordinates are whole numbers.
  double inset = width / 2.0;
  UiRect inner = rc;
  cairo_save(cr_);
  cairo_translate(cr_, inset, inset);
  inner.right -= width;
  inner.bottom -= width;
  AddRoundRectPath(cr_, inner, round);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void RenderContext::DrawLine(UiPoint from, UiPoint to, int width, uint32_t argb) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetSource(cr_, argb);
  cairo_set_line_width(cr_, width);
  // The half pixel centres a line of width 1 on a pixel row or column; on whole coordinates it
  // would smear over two.
  cairo_move_to(cr_, from.x + 0.5, from.y + 0.5);
  cairo_line_to(cr_, to.x + 0.5, to.y + 0.5);
  cairo_stroke(cr_);
}

// |corner_src| and |corner_dest| hold margins, not positions. With source width 30, dest width 100
// and margins of 10, the columns 10, 10, 10 become 10, 80, 10, so the middle is scaled by 8. With
// zero margins only the middle part remains and the whole image is stretched.
void RenderContext::DrawImage(cairo_surface_t* image, const UiRect& source_in,
                              const UiRect& corner_src, const UiRect& dest,
                              const UiRect& corner_dest, int alpha) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!image || dest.IsEmpty() || alpha <= 0) return;
  UiRect source = source_in;
  if (source.IsEmpty()) {
    source =
        UiRect(0, 0, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image));
  }
  // Nine parts: corners keep their size, edges stretch one way, the middle both.
  const int sx[4] = {source.left, source.left + corner_src.left, source.right - corner_src.right,
                     source.right};
  const int sy[4] = {source.top, source.top + corner_src.top, source.bottom - corner_src.bottom,
                     source.bottom};
  const int dx[4] = {dest.left, dest.left + corner_dest.left, dest.right - corner_dest.right,
                     dest.right};
  const int dy[4] = {dest.top, dest.top + corner_dest.top, dest.bottom - corner_dest.bottom,
                     dest.bottom};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      int sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
      int dw = dx[col + 1] - dx[col], dh = dy[row + 1] - dy[row];
      if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
      // Each part samples only its own pixels, so stretched edges do not
      // blur into their neighbours.
      cairo_surface_t* part = cairo_surface_create_for_rectangle(image, sx[col], sy[row], sw, sh);
      cairo_save(cr_);
      // The clip is set in target coordinates, so it must come before the translation and scaling.
      cairo_rectangle(cr_, dx[col], dy[row], dw, dh);
      cairo_clip(cr_);
      cairo_translate(cr_, dx[col], dy[row]);
      cairo_scale(cr_, static_cast<double>(dw) / sw, static_cast<double>(dh) / sh);
      cairo_set_source_surface(cr_, part, 0, 0);
      // Applies to the source just set, so it has to follow it. Padding repeats the edge pixels;
      // otherwise scaling would blend the part's borders with transparency.
      cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
      if (alpha >= 255) {
        cairo_paint(cr_);
      } else {
        cairo_paint_with_alpha(cr_, alpha / 255.0);
      }
      cairo_restore(cr_);
      cairo_surface_destroy(part);
    }
  }
}

void RenderContext::DrawText(const std::u16string& text, const UiRect& rc, uint32_t argb,
                             const std::u16string& font_id, uint32_t style, int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (text.empty() || rc.IsEmpty() || (argb >> 24) == 0) return;
  PangoLayout* layout =
      MakeLayout(cr_, text, font_id, style, rc.GetWidth(), rc.GetHeight(), scale_percent);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  int y = rc.top;
  if (style & DT_VCENTER) {
    // Text taller than the rectangle starts above it and loses both ends to the clip: top 10,
    // height 40 and text height 60 give y = 0. Horizontal alignment comes from the layout's width,
    // so drawing starts at rc.left.
    y = rc.top + (rc.GetHeight() - h) / 2;
  } else if (style & DT_BOTTOM) {
    y = rc.bottom - h;
  }
  cairo_save(cr_);
  cairo_rectangle(cr_, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
  cairo_clip(cr_);
  SetSource(cr_, argb);
  cairo_move_to(cr_, rc.left, y);
  pango_cairo_show_layout(cr_, layout);
  cairo_restore(cr_);
  g_object_unref(layout);
}

// Intersects with the clip already in force, so nested clips can only shrink. The matching PopClip
// also undoes colour, line width and offset changes made in between.
void RenderContext::PushClip(const UiRect& rc, UiSize round) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  cairo_save(cr_);
  AddRoundRectPath(cr_, rc, round);
  cairo_clip(cr_);
}

void RenderContext::PopClip() { cairo_restore(cr_); }

void RenderContext::PushOffset(int dx, int dy) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  cairo_save(cr_);
  cairo_translate(cr_, dx, dy);
}

// The same restore as PopClip: it undoes the latest push of either kind, so pops must run in
// reverse order of pushes.
void RenderContext::PopOffset() { cairo_restore(cr_); }

UiSize MeasureText(const std::u16string& text, const std::u16string& font_id, uint32_t style,
                   int width_limit, int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (text.empty()) return UiSize();
  // The ellipsis is dropped and no height passed, so the answer is the full size of the text
  // rather than a shortened one. A negative |width_limit| measures it unwrapped.
  PangoLayout* layout = MakeLayout(MeasureContext(), text, font_id, style & ~DT_END_ELLIPSIS,
                                   width_limit, -1, scale_percent);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  return UiSize{w, h};
}

}  // namespace ui
