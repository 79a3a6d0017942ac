// ui::ButtonTemplate<T>: a label that clicks: a press and release inside it
// raises kEventClick, and so do Enter and Space while it has the focus.
//
// Thread: UI thread.
#pragma once

#include "kit/ui/controls/label.h"

namespace ui {

template <typename T>
class ButtonTemplate : public LabelTemplate<T> {
 public:
  ButtonTemplate() {
    this->text_style_ = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    this->SetCursorType(CursorType::kHand);
  }

  std::u16string GetType() const override { return u"Button"; }

  void HandleMessage(EventArgs& args) override {
    if (args.Type == kEventKeyDown && (args.chKey == VK_RETURN || args.chKey == VK_SPACE)) {
      this->Activate();
      return;
    }
    LabelTemplate<T>::HandleMessage(args);
  }
};

class Button : public ButtonTemplate<Control> {};

class ButtonBox : public ButtonTemplate<Box> {
 public:
  std::u16string GetType() const override { return u"ButtonBox"; }
};

}  // namespace ui
