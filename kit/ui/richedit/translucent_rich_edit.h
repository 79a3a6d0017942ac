// ui::TranslucentRichEdit: a rich edit whose text lies over whatever the
// control's background shows (the note's coloured or pictured background):
// it paints background and border, then only its text, with no background of
// its own under the text and no scroll bar. With "vscrollbar" on, text that
// overflowed and fits again has the layout redone, so an auto-sized edit
// takes its natural size back.
//
// Thread: UI thread. Ownership as any control.
#pragma once

#include "kit/ui/richedit/rich_edit.h"

namespace ui {

class TranslucentRichEdit : public RichEdit {
 public:
  TranslucentRichEdit() = default;
  std::u16string GetType() const override { return u"TRichEdit"; }
  bool IsTranslucent() const { return translucent_; }
  void Paint(RenderContext& render, const UiRect& rc_paint) override;

 private:
  // Only when overflowing text comes to fit: laying out on every paint would
  // ask for the next paint at once.
  void RearrangeWhenTextFits();

  const bool translucent_ = true;
  bool text_fitted_ = true;
  // What the last measure saw: the layout's generation after it, the size
  // and the padding. A paint that changes none of them keeps the answer.
  uint64_t measured_generation_ = 0;
  UiRect measured_pos_;
  UiRect measured_padding_;
  bool measured_ = false;
};

}  // namespace ui
