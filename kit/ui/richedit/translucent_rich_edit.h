// ui::TranslucentRichEdit: a rich edit that, while its translucent switch is
// on (the default), lays its text over whatever the control's background
// shows (the note's coloured or pictured background): it paints background
// and border, then its text and scroll bar, with no background of its own
// under the text. Off, it paints as any rich edit. With "vscrollbar" on, text
// that overflowed and fits again has the layout redone, so an auto-sized edit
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
  void SetTranslucent(bool translucent);
  void Paint(RenderContext& render, const UiRect& rc_paint) override;

 private:
  // Only when overflowing text comes to fit: laying out on every paint would
  // ask for the next paint at once.
  void RearrangeWhenTextFits();

  bool translucent_ = true;
  bool text_fitted_ = true;
  // What the last measure saw: the layout's generation after it, the size
  // and the padding. A paint that changes none of them keeps the answer.
  uint64_t measured_generation_ = 0;
  UiRect measured_pos_;
  UiRect measured_padding_;
  bool measured_ = false;
};

// Sets |control|'s translucent switch when it is a TranslucentRichEdit.
void SetTranslucent(Control* control, bool translucent);

}  // namespace ui
