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
}

}  // namespace ui
