// What the kit draws for controls whose skin gives no picture, in the desktop
// theme's colours: the box of a check box, the circle of an option, a
// slider's thumb and a combo's arrow. Sizes are at scale 100 and scaled by the
// caller's percent.
//
// Thread: UI thread.
#pragma once

#include "kit/backend/backend.h"
#include "kit/ui/render/render_context.h"

namespace ui {

// The indicator's side and the gap before the text, at scale 100.
inline constexpr int kDefaultIndicatorSize = 16;
inline constexpr int kDefaultIndicatorGap = 6;
// The width kept for a combo's arrow at its right, at scale 100.
inline constexpr int kDefaultComboArrowWidth = 24;

enum class IndicatorKind { kNone, kCheck, kRadio };

struct LookState {
  bool checked = false;
  bool hot = false;  // under the pointer or pressed
  bool enabled = true;
  int scale_percent = 100;
};

// The indicator at the left of |rc|, centred vertically.
void DrawDefaultIndicator(RenderContext& render, const UiRect& rc, IndicatorKind kind,
                          const LookState& state);
// A slider's groove along the middle of |rc|, the part up to |filled| in the
// accent colour.
void DrawDefaultSliderTrack(RenderContext& render, const UiRect& rc, const UiRect& filled,
                            bool horizontal, const LookState& state);
// A round thumb filling |thumb|.
void DrawDefaultSliderThumb(RenderContext& render, const UiRect& thumb, const LookState& state);
// A downward chevron in the arrow band at the right of |rc|, and a frame
// around |rc| when |frame|.
void DrawDefaultComboArrow(RenderContext& render, const UiRect& rc, bool frame,
                           const LookState& state);

// The keyboard focus's ring along the inside of |rc|'s edge in the accent colour, following
// the control's round corners |round| (already scaled).
void DrawDefaultFocusRing(RenderContext& render, const UiRect& rc, UiSize round, int scale_percent);

}  // namespace ui
