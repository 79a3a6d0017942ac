// ui::TabBox: shows one child at a time ("selectedid"); every child gets the
// whole content rectangle. Selecting raises kEventSelect with the new index in
// wParam and the old one in lParam.
#pragma once

#include "kit/ui/core/box.h"

namespace ui {

class TabBox : public Box {
 public:
  TabBox() : Box(new Layout) {}
  std::u16string GetType() const override { return u"TabBox"; }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  int GetCurSel() const { return cur_sel_; }
  // False for an index out of range.
  bool SelectItem(int index);
  bool SelectItem(Control* control) { return SelectItem(GetItemIndex(control)); }
  bool SelectItem(const std::u16string& name);

  bool AddAt(Control* control, size_t index) override;
  bool RemoveAt(size_t index) override;

 private:
  void ShowSelected();
  int cur_sel_ = -1;
  int initial_sel_ = 0;
};

}  // namespace ui
