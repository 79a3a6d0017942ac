/*
 * Paints the control's background layers, border and content inside one clip, then checks whether
 * text that needed a scroll bar would now fit without it. The check remembers the layout
 * generation, size and padding it last saw, so repaints that change none of them skip the
 * measuring. While the switch is off, painting goes to the base class and the check does not run.
 */
#include "kit/ui/richedit/translucent_rich_edit.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/render/render_context.h"

namespace ui {

void TranslucentRichEdit::Paint(RenderContext& render, const UiRect& rc_paint) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsVisible() || !rc_paint.Intersects(GetPos())) return;
  if (!translucent_) return RichEdit::Paint(render, rc_paint);
  render.PushClip(GetPos());
  PaintBkColor(render);
  PaintBkImage(render);
  PaintStatusColor(render);
  PaintStatusImage(render);
  PaintBorder(render);
  // Text straight onto what is below: nothing fills the text area first.
  PaintContent(render, HasVScrollBar());
  render.PopClip();
  RearrangeWhenTextFits();
}

void TranslucentRichEdit::SetTranslucent(bool translucent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (translucent_ == translucent) return;
  translucent_ = translucent;
  Invalidate();
}

void SetTranslucent(Control* control, bool translucent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* edit = dynamic_cast<TranslucentRichEdit*>(control)) edit->SetTranslucent(translucent);
}

void TranslucentRichEdit::RearrangeWhenTextFits() {
  if (!HasVScrollBar()) return;
  const UiRect pos = GetPos();
  if (measured_ && GetRichLayout().GetGeneration() == measured_generation_ &&
      pos.GetWidth() == measured_pos_.GetWidth() && pos.GetHeight() == measured_pos_.GetHeight() &&
      GetTextPadding() == measured_padding_) {
    return;
  }
  // Measured as wide as the text and the bar together, as the bar would go.
  const bool fits = ContentFitsAt(pos.GetWidth() + GetVScrollBarWidth(), pos.GetHeight());
  measured_ = true;
  measured_generation_ = GetRichLayout().GetGeneration();
  measured_pos_ = pos;
  measured_padding_ = GetTextPadding();
  // Arrange runs just on the step from overflowing to fitting. It leads to another paint, so
  // arranging on each fitting result would repeat without end.
  if (fits && !text_fitted_) Arrange();
  text_fitted_ = fits;
}

}  // namespace ui
