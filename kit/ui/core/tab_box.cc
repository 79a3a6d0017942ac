/*
 * Keeps one child visible by holding its index in cur_sel_ and resetting the children's visibility
 * when that index or the child list changes. Only SelectItem raises kEventSelect; adding or
 * removing children adjusts the index silently.
 */
#include "kit/ui/core/tab_box.h"

#include <algorithm>

#include "kit/ui/window/window.h"

namespace ui {

void TabBox::SetAttribute(const std::u16string& name, const std::u16string& value) {
  if (name == u"selectedid") {
    initial_sel_ = ParseInt(value);
    // With too few children so far, the index waits in initial_sel_ until AddAt has enough.
    if (GetCount() > initial_sel_) SelectItem(initial_sel_);
  } else {
    Box::SetAttribute(name, value);
  }
}

bool TabBox::SelectItem(int index) {
  if (index < 0 || index >= GetCount()) return false;
  if (index == cur_sel_) return true;
  int old = cur_sel_;
  cur_sel_ = index;
  ShowSelected();
  Arrange();
  SendEvent(kEventSelect, static_cast<WPARAM>(cur_sel_), static_cast<LPARAM>(old));
  return true;
}

bool TabBox::SelectItem(const std::u16string& name) {
  for (int i = 0; i < GetCount(); ++i) {
    if (GetItemAt(i)->GetName() == name) return SelectItem(i);
  }
  return false;
}

void TabBox::ShowSelected() {
  for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == cur_sel_);
}

bool TabBox::AddAt(Control* control, size_t index) {
  if (!Box::AddAt(control, index)) return false;
  int at = static_cast<int>(index);
  // With 1 selected, an insert at 0 makes it 2, so the same child stays shown.
  if (cur_sel_ >= at && cur_sel_ >= 0) ++cur_sel_;
  if (cur_sel_ < 0 && initial_sel_ < GetCount()) cur_sel_ = initial_sel_;
  ShowSelected();
  return true;
}

bool TabBox::RemoveAt(size_t index) {
  if (!Box::RemoveAt(index)) return false;
  int at = static_cast<int>(index);
  if (at < cur_sel_) {
    --cur_sel_;
  } else if (at == cur_sel_) {
    // The child that slides into the index is selected, else the new last one: removing index 2 of
    // three gives min(2, 1) = 1.
    cur_sel_ = GetCount() > 0 ? std::min(cur_sel_, GetCount() - 1) : -1;
  }
  ShowSelected();
  return true;
}

}  // namespace ui
