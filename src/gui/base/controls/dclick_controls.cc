/*
 * Turns the kit's internal double-click into a public event and paints tab backgrounds as
 * polygons. Both double-click classes try RaiseDoubleClick first and pass on to their kit base
 * what it declines. The two tab classes inherit that behaviour and replace only the background
 * painting, taking the outline from the control's current position at each paint.
 */
#include "src/gui/base/controls/dclick_controls.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/render/render_context.h"

namespace ui {
namespace {

// True when |args| was the double-click and has been answered.
bool RaiseDoubleClick(Control* control, const EventArgs& args) {
  if (!control->IsMouseEnabled() || args.Type != kEventInternalDoubleClick) return false;
  // A control that cannot be activated still swallows the double-click: no event is raised and the
  // kit base does not see the message.
  if (control->IsActivatable()) {
    control->SendEvent(kEventMouseDoubleClick, args.wParam, args.lParam);
  }
  return true;
}

}  // namespace

void DClickLabel::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!RaiseDoubleClick(this, args)) LabelTemplate<Control>::HandleMessage(args);
}

void DClickOptionBox::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!RaiseDoubleClick(this, args)) OptionTemplate<Box>::HandleMessage(args);
}

}  // namespace ui

namespace zettrapad {
namespace {

void PaintTab(ui::Control* control, ui::RenderContext& render,
              const std::vector<ui::UiPoint>& polygon) {
  const std::u16string& name = control->GetBkColor();
  if (name.empty()) return;
  uint32_t color = control->ResolveColor(name);
  if (color == 0) return;
  // Alpha is forced to full, so 0x80112233 is painted as 0xFF112233. Only an empty name or a
  // colour of exactly 0 leaves the background unpainted.
  render.FillPolygon(polygon, color | 0xFF000000u);
}

}  // namespace

// The 16 is measured down from the top edge, so |rc| should be at least that high. For a control
// at 0,0 with a height of 32, the cut runs from (0, 16) to (9, 32).
std::vector<ui::UiPoint> LeftSideTabPolygon(const ui::UiRect& rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return {{rc.left, rc.top},
          {rc.right, rc.top},
          {rc.right, rc.bottom},
          {rc.left + 9, rc.bottom},
          {rc.left, rc.top + 16}};
}

// The mirror image: with a width of 100 and a height of 32, the cut runs from (100, 16) to (91,
// 32).
std::vector<ui::UiPoint> RightSideTabPolygon(const ui::UiRect& rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return {{rc.left, rc.top},
          {rc.right, rc.top},
          {rc.right, rc.top + 16},
          {rc.right - 9, rc.bottom},
          {rc.left, rc.bottom}};
}

void LeftSideDClickOptionBox::PaintBkColor(ui::RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PaintTab(this, render, LeftSideTabPolygon(GetPos()));
}

void RightSideDClickOptionBox::PaintBkColor(ui::RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PaintTab(this, render, RightSideTabPolygon(GetPos()));
}

}  // namespace zettrapad
