#include "kit/ui/richedit/translucent_rich_edit.h"

#include "kit/ui/render/render_context.h"

namespace ui {

void TranslucentRichEdit::Paint(RenderContext& render, const UiRect& rc_paint) {
  if (!IsVisible() || !rc_paint.Intersects(GetPos())) return;
  if (!translucent_) return RichEdit::Paint(render, rc_paint);
  render.PushClip(GetPos());
  PaintBkColor(render);
  PaintBkImage(render);
  PaintStatusColor(render);
  PaintStatusImage(render);
  PaintBorder(render);
  // Text straight onto what is below: nothing fills the text area first,
  // and no scroll bar.
  PaintContent(render, false);
  render.PopClip();
  RearrangeWhenTextFits();
}

void TranslucentRichEdit::RearrangeWhenTextFits() {
  if (!HasVScrollBar()) return;
  // Measured as wide as the text and the bar together, as the bar would go.
  const UiRect pos = GetPos();
  const bool fits = GetNaturalSize(pos.GetWidth() + GetVScrollBarWidth(), 0).cy <= pos.GetHeight();
  if (fits && !text_fitted_) Arrange();
  text_fitted_ = fits;
}

}  // namespace ui
