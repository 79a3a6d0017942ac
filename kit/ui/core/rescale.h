// Rescaling controls from one scale percent to another. Every size the kit
// scaled when a control was built is multiplied by new/old percent with
// MulDiv rounding; the fixed-size markers "stretch" (-1) and "auto" (-2) are
// never touched. Children are rescaled before their parents, and each
// control ends with the new scale percent.
//
// Controls made in code start at 100 %; a box gives them the scale of its
// window when they join it (AdoptScale), so they look as the layout-built
// controls beside them.
//
// Thread: UI thread. Nothing is owned; a missing child or layout is logged
// and skipped, the rest of the tree is still rescaled.
#pragma once

#include "kit/ui/core/box.h"
#include "kit/ui/core/control.h"

namespace ui {

// One rescale from the old (den) to the new (num) percent.
struct ScaleRatio {
  int num;
  int den;
  int operator()(int v) const { return MulDiv(v, num, den); }
  UiSize operator()(UiSize s) const { return UiSize{(*this)(s.cx), (*this)(s.cy)}; }
  UiPoint operator()(UiPoint p) const { return UiPoint{(*this)(p.x), (*this)(p.y)}; }
  UiRect operator()(const UiRect& r) const {
    return UiRect((*this)(r.left), (*this)(r.top), (*this)(r.right), (*this)(r.bottom));
  }
};

// Rescales every control below |box| (scroll bars of scrollable boxes
// included), then |box| itself, and gives each the new scale percent.
void RescaleControlTree(Box* box, int new_percent, int old_percent);

// Rescales one box: its control sizes, its layout's padding and child margin
// and the sizes of its kind (tile item size and gaps, tree indent, combo drop-down size,
// text padding and list items, scroll-bar padding and steps, label text
// padding; other kinds through Control::RescaleOwnSizes). Does not change the
// box's scale percent, except where the kind's own rescale does.
void RescaleBox(int new_percent, Box* box, int old_percent);

// Rescales the sizes of one control: fixed, minimum and maximum sizes,
// borders, margin, tooltip width, render offset, and the text padding of a
// label, the thumb of a slider, the line size and thumb length of a scroll
// bar. Does not change its scale percent.
void RescaleControl(int new_percent, Control* control, int old_percent);

// Brings |control| and everything below it from its own scale to |percent|.
void AdoptScale(Control* control, int percent);
// The same to the scale of the window |control| is in; nothing outside one.
void AdoptWindowScale(Control* control);

}  // namespace ui
