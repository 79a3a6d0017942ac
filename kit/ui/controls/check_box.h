// ui::CheckBoxTemplate<T>: a selectable button that toggles on every click
// (kEventSelect / kEventUnSelect follow the click). Selected() without
// |trigger_event| changes the flag silently, for code that mirrors a stored
// state.
//
// Thread: UI thread.
#pragma once

#include "kit/ui/controls/option.h"

namespace ui {

template <typename T>
class CheckBoxTemplate : public SelectableTemplate<T> {
 public:
  std::u16string GetType() const override { return u"CheckBox"; }

  bool IsChecked() const { return this->IsSelected(); }
  void SetCheck(bool check, bool trigger_event = false) { this->Selected(check, trigger_event); }

  bool Activate() override {
    nbase::WeakFlag alive = this->GetWeakFlag();
    if (!ButtonTemplate<T>::Activate()) return false;
    if (!alive.expired()) this->Selected(!this->IsSelected(), true);
    return true;
  }

 protected:
  // One that takes no pointer is the caption of a row that shows the state
  // with its own pictures.
  IndicatorKind GetDefaultIndicator() const override {
    return this->IsMouseEnabled() ? IndicatorKind::kCheck : IndicatorKind::kNone;
  }
};

class CheckBox : public CheckBoxTemplate<Control> {};

// A row whose content (a tick, its caption) shows the state: no mark of its own.
class CheckBoxBox : public CheckBoxTemplate<Box> {
 public:
  std::u16string GetType() const override { return u"CheckBoxBox"; }

 protected:
  IndicatorKind GetDefaultIndicator() const override { return IndicatorKind::kNone; }
};

}  // namespace ui
