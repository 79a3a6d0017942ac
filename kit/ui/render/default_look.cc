/*
 * Draws parts of controls straight from theme colours and a scale percent, keeping no state
 * between calls. Most functions build a cairo path and paint it between cairo_save and
 * cairo_restore, with SetSource dimming disabled controls; the focus ring goes through
 * RenderContext's DrawRoundBorder instead. A stroke straddles its path, so outlined shapes are
 * inset by half a line to keep their outer edge within the intended bounds.
 */
#include "kit/ui/render/default_look.h"

#include <algorithm>
#include <cmath>

#include "kit/base/thread_checker.h"

namespace ui {
namespace {

// Without a backend a default-constructed ThemeColors stands in, so the drawing functions need no
// null check.
ThemeColors Colors() {
  Backend* b = Backend::Get();
  return b ? b->GetThemeColors() : ThemeColors();
}

// Splits 0xAARRGGBB into cairo's 0 to 1 channels. A disabled control keeps its hue and loses
// opacity: alpha 0xFF becomes 0.45, 0x80 about 0.23.
void SetSource(cairo_t* cr, uint32_t argb, bool enabled) {
  double alpha = ((argb >> 24) & 0xFF) / 255.0 * (enabled ? 1.0 : 0.45);
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, alpha);
}

double Scaled(double v, int percent) { return v * percent / 100.0; }

}  // namespace

void DrawDefaultIndicator(RenderContext& render, const UiRect& rc, IndicatorKind kind,
                          const LookState& state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (kind == IndicatorKind::kNone) return;
  const ThemeColors colors = Colors();
  cairo_t* cr = render.cr();
  const int s = state.scale_percent;
  const double size = std::min<double>(Scaled(kDefaultIndicatorSize, s), rc.GetHeight());
  const double line = std::max(1.0, std::round(Scaled(1, s)));
  const double x = rc.left + line / 2;
  const double y = rc.top + (rc.GetHeight() - size) / 2 + line / 2;
  const double d = size - line;
  cairo_save(cr);
  // cairo_save doesn't cover the current path, so one left by earlier drawing has to be dropped
  // here.
  cairo_new_path(cr);
  if (kind == IndicatorKind::kRadio) {
    cairo_arc(cr, x + d / 2, y + d / 2, d / 2, 0, 2 * M_PI);
  } else {
    double r = Scaled(3, s);
    cairo_new_sub_path(cr);
    // cairo_arc joins each arc to the previous point with a straight line, which gives the right,
    // bottom and left sides; closing the path adds the top.
    cairo_arc(cr, x + d - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + d - r, y + d - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + d - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
  }
  SetSource(cr, state.checked ? colors.accent : colors.base, state.enabled);
  // Keeps the path for the border, which is stroked second so the fill can't cover its inner half.
  cairo_fill_preserve(cr);
  SetSource(cr, state.checked || state.hot ? colors.accent : colors.border, state.enabled);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  if (state.checked) {
    SetSource(cr, colors.accent_text, state.enabled);
    if (kind == IndicatorKind::kRadio) {
      cairo_arc(cr, x + d / 2, y + d / 2, d * 0.2, 0, 2 * M_PI);
      cairo_fill(cr);
    } else {
      cairo_set_line_width(cr, std::max(1.5, Scaled(2, s)));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      // The tick's points are fractions of d, so the mark shrinks with a box limited by its row.
      cairo_move_to(cr, x + d * 0.24, y + d * 0.52);
      cairo_line_to(cr, x + d * 0.43, y + d * 0.71);
      cairo_line_to(cr, x + d * 0.77, y + d * 0.31);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

void DrawDefaultSliderTrack(RenderContext& render, const UiRect& rc, const UiRect& filled,
                            bool horizontal, const LookState& state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ThemeColors colors = Colors();
  cairo_t* cr = render.cr();
  const double t = std::max(2.0, std::round(Scaled(4, state.scale_percent)));
  // Takes only the extent along the slider from |r|; the thickness is centred in |rc|, so the
  // filled part lines up with the groove whatever |filled| measures across.
  auto groove = [&](const UiRect& r) {
    if (horizontal) {
      cairo_rectangle(cr, r.left, (rc.top + rc.bottom - t) / 2, r.GetWidth(), t);
    } else {
      cairo_rectangle(cr, (rc.left + rc.right - t) / 2, r.top, t, r.GetHeight());
    }
  };
  cairo_save(cr);
  cairo_new_path(cr);
  groove(rc);
  SetSource(cr, colors.border, state.enabled);
  cairo_fill(cr);
  if (!filled.IsEmpty()) {
    groove(filled);
    SetSource(cr, colors.accent, state.enabled);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawDefaultSliderThumb(RenderContext& render, const UiRect& thumb, const LookState& state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (thumb.IsEmpty()) return;
  const ThemeColors colors = Colors();
  cairo_t* cr = render.cr();
  const double line = std::max(1.0, std::round(Scaled(1, state.scale_percent)));
  // A 16 by 20 thumb at scale 100 gives a path 15 across, and a circle of 16 with its stroke.
  const double d = std::min(thumb.GetWidth(), thumb.GetHeight()) - line;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, (thumb.left + thumb.right) / 2.0, (thumb.top + thumb.bottom) / 2.0, d / 2, 0,
            2 * M_PI);
  SetSource(cr, colors.base, state.enabled);
  cairo_fill_preserve(cr);
  SetSource(cr, state.hot ? colors.accent : colors.border, state.enabled);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawDefaultComboArrow(RenderContext& render, const UiRect& rc, bool frame,
                           const LookState& state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ThemeColors colors = Colors();
  cairo_t* cr = render.cr();
  const int s = state.scale_percent;
  cairo_save(cr);
  cairo_new_path(cr);
  if (frame) {
    const double line = std::max(1.0, std::round(Scaled(1, s)));
    cairo_rectangle(cr, rc.left + line / 2, rc.top + line / 2, rc.GetWidth() - line,
                    rc.GetHeight() - line);
    SetSource(cr, state.hot ? colors.accent : colors.border, state.enabled);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
  }
  const double band = std::min<double>(Scaled(kDefaultComboArrowWidth, s), rc.GetWidth());
  const double cx = rc.right - band / 2;
  const double cy = (rc.top + rc.bottom) / 2.0;
  // Half extents: at scale 100 the chevron's points span 8 by 5.
  const double w = Scaled(4, s), h = Scaled(2.5, s);
  cairo_move_to(cr, cx - w, cy - h);
  cairo_line_to(cr, cx, cy + h);
  cairo_line_to(cr, cx + w, cy - h);
  SetSource(cr, colors.text, state.enabled);
  cairo_set_line_width(cr, std::max(1.5, Scaled(2, s)));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawDefaultFocusRing(RenderContext& render, const UiRect& rc, UiSize round,
                          int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int width = std::max(1, static_cast<int>(std::lround(Scaled(2, scale_percent))));
  // Two opposite sides need space between them: at scale 100, a control 4 or less wide or high
  // gets no ring.
  if (rc.GetWidth() <= 2 * width || rc.GetHeight() <= 2 * width) return;
  if (round.cx <= 0 || round.cy <= 0) {
    const int r = static_cast<int>(std::lround(Scaled(4, scale_percent)));
    round = UiSize{r, r};
  }
  // Along the inside of its edge: a sibling or the window's edge never hides
  // it. A thin line of the base colour inside sets it apart from a control
  // filled with the accent (a primary button).
  const ThemeColors colors = Colors();
  render.DrawRoundBorder(rc, round, width, colors.accent);
  UiRect inner = rc;
  inner.Deflate(UiRect(width, width, width, width));
  const int line = std::max(1, width / 2);
  if (inner.GetWidth() > 2 * line && inner.GetHeight() > 2 * line) {
    // The radii shrink by twice the ring's width, floored at 0: the default 4 at scale 100 leaves
    // 0. The base colour's own alpha is replaced by 0xB0, about 69 percent.
    render.DrawRoundBorder(
        inner, UiSize{std::max(0, round.cx - 2 * width), std::max(0, round.cy - 2 * width)}, line,
        (colors.base & 0xFFFFFF) | 0xB0000000);
  }
}

}  // namespace ui
