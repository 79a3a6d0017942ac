// ui::ListBox: a scrollable list that selects one element at a time, and
// ui::ListContainerElement, its element (an option box that knows its list
// and its index).
//
// Selecting (SelectItem, a click on an element, Up/Down/Home/End, the wheel
// with "scrollselect") unselects the element selected before, selects the
// new one, scrolls it into view and, when asked to trigger, raises
// kEventSelect on the element and then on the list (wParam: the new index,
// lParam: the old one). Scrolling raises kEventScrollChange on the list.
//
// Elements raise kEventMouseDoubleClick on a double click, kEventMouseMenu on
// a right-button release and kEventReturn on Enter.
//
// Thread: UI thread. The list owns its elements like any box.
#pragma once

#include <string>

#include "kit/ui/controls/option.h"
#include "kit/ui/core/scrollable_box.h"

namespace ui {

// What an element asks of the list that holds it.
class IListOwner {
 public:
  virtual ~IListOwner() = default;
  virtual int GetCurSel() const = 0;
  // False when |index| names no element that can be selected.
  virtual bool SelectItem(int index, bool take_focus = false, bool trigger = true) = 0;
  // An element's event handed to the list's own handling.
  virtual void HandleMessageTemplate(EventArgs& args) = 0;
  // Scrolls so that |rc| (client coordinates before scrolling) shows.
  virtual void EnsureVisible(const UiRect& rc) = 0;
  // Stops a running scroll animation (the kit scrolls at once).
  virtual void StopScroll() {}
};

class ListContainerElement : public OptionTemplate<Box> {
 public:
  ListContainerElement();
  std::u16string GetType() const override { return u"ListContainerElement"; }
  // The list it belongs to is the stop; the arrows give the focus to the
  // element, which shows the mark.
  bool IsTabStop() const override { return false; }
  Control* GetFocusMarkTarget() override { return this; }

  IListOwner* GetOwner() const { return owner_; }
  void SetOwner(IListOwner* owner) { owner_ = owner; }
  int GetIndex() const { return index_; }
  void SetIndex(int index) { index_ = index; }

  // Selecting goes through the owner, which unselects the element before.
  void Selected(bool selected, bool trigger_event = false) override;
  // The option's own selection, for the owner.
  void SetSelectedFlag(bool selected, bool trigger_event) {
    OptionTemplate<Box>::Selected(selected, trigger_event);
  }
  void SetVisible(bool visible) override;
  void HandleMessage(EventArgs& args) override;

 protected:
  // The context-menu press on an enabled element, before kEventMouseMenu: a
  // list that selects on a right-click does it here. The element may be gone
  // afterwards.
  virtual void OnMenuPress() {}
  // Mouse input the element does not take, and keys it does not use: the
  // owner's own handling.
  virtual void ForwardToList(EventArgs& args);

 private:
  IListOwner* owner_ = nullptr;
  int index_ = -1;
};

class ListBox : public ScrollableBox, public IListOwner {
 public:
  explicit ListBox(Layout* layout = new VLayout);
  std::u16string GetType() const override { return u"ListBox"; }
  bool IsTabStop() const override { return true; }
  // The selected element shows the mark while the list has the focus.
  Control* GetFocusMarkTarget() override;
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  int GetCurSel() const override { return cur_sel_; }
  bool SelectItem(int index, bool take_focus = false, bool trigger = true) override;
  void HandleMessageTemplate(EventArgs& args) override {
    ScrollableBox::HandleMessageTemplate(args);
  }
  void EnsureVisible(const UiRect& rc) override;
  // The index of the first element shown, -1 for an empty list.
  int GetTopItem() const;

  bool GetScrollSelect() const { return scroll_select_; }
  void SetScrollSelect(bool on) { scroll_select_ = on; }
  // After the selected element is removed, select the one in its place.
  void SetSelectNextWhenActiveRemoved(bool on) { select_next_on_removal_ = on; }

  // The first selectable element (visible, enabled) at or after |index|
  // (forward) or at or before it; -1 when there is none.
  virtual int FindSelectable(int index, bool forward) const;

  bool Add(Control* control) override;
  bool AddAt(Control* control, size_t index) override;
  bool Remove(Control* control) override;
  bool RemoveAt(size_t index) override;
  void RemoveAll() override;
  bool SetItemIndex(Control* control, size_t index);

  void HandleMessage(EventArgs& args) override;

 protected:
  // A press on the list itself: the kit only takes the focus.
  virtual void ButtonDown(EventArgs& args);
  void Renumber(size_t from);

 private:
  int cur_sel_ = -1;
  bool scroll_select_ = false;
  bool select_next_on_removal_ = false;
};

}  // namespace ui
