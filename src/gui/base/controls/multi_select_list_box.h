// ui::MultiSelectListBox and ui::MultiSelectListContainerElement: a list that
// keeps a set of selected elements instead of one.
//
// A click or a key selects one element and drops the others; with Ctrl held
// a click toggles its element in or out of the set. A right-click selects
// its element the same way, except that with Ctrl it only ever adds. The set
// keeps the order in which elements were selected and follows the elements
// when others are added, moved or removed.
//
// Events: kEventSelect (42) and kEventUnSelect (43) on the element, then on
// the list with the element's index in wParam and -1 in lParam (a selection
// that replaces the set clears the old elements without list events);
// kEventMouseDoubleClick (22), kEventMouseMenu (23) and kEventReturn (45) on
// the elements.
//
// Thread: UI thread. The list owns its elements like any box.
#pragma once

#include <vector>

#include "kit/ui/controls/list_box.h"

namespace ui {

// What an element asks of the multi-select list that holds it.
class IMultiSelectListOwner {
 public:
  virtual ~IMultiSelectListOwner() = default;
  // The selected indexes in selection order; returns their number.
  virtual int GetSelectedItems(std::vector<int>& out) = 0;
  // A click or key: with Ctrl toggles |index|, else it replaces the set.
  virtual bool SelectItem(int index, bool take_focus, bool trigger) = 0;
  // A context menu: with Ctrl adds |index| (never removes), else replaces.
  virtual bool SelectItemAdditive(int index, bool take_focus, bool trigger) = 0;
  virtual void HandleMessageTemplate(EventArgs& args) = 0;
  virtual void EnsureVisible(const UiRect& rc) = 0;
  virtual void StopScroll() = 0;
};

class MultiSelectListContainerElement : public ListContainerElement {
 public:
  MultiSelectListContainerElement() = default;
  std::u16string GetType() const override { return u"MultiSelectListContainerElement"; }

  void SetMultiOwner(IMultiSelectListOwner* owner) { multi_owner_ = owner; }

  // Selecting goes through the owner; unselecting by this call does nothing.
  void Selected(bool selected, bool trigger_event = false) override;
  // Hiding a selected element drops it (and, without Ctrl, the whole set).
  void SetVisible(bool visible) override;

 protected:
  // A right-click selects through the owner before the menu event.
  void OnMenuPress() override;
  // Mouse input goes through the owner's dispatch, keys to the list.
  void ForwardToList(EventArgs& args) override;

 private:
  IMultiSelectListOwner* multi_owner_ = nullptr;
};

class MultiSelectListBox : public ListBox, public IMultiSelectListOwner {
 public:
  explicit MultiSelectListBox(Layout* layout = new VLayout);
  std::u16string GetType() const override { return u"MultiSelectListBox"; }

  int GetSelectedItems(std::vector<int>& out) override;
  bool SelectItem(int index, bool take_focus = false, bool trigger = true) override;
  bool SelectItemAdditive(int index, bool take_focus, bool trigger) override;
  void HandleMessageTemplate(EventArgs& args) override { ListBox::HandleMessageTemplate(args); }
  void EnsureVisible(const UiRect& rc) override { ListBox::EnsureVisible(rc); }
  void StopScroll() override { ListBox::StopScroll(); }
  // The controls of the selected indexes, skipping empty slots.
  int GetSelectedControls(std::vector<Control*>& out);

  // When the element that takes a removed element's place is selected, it
  // is selected again on its own (default on).
  void SetSelectNextOnRemoval(bool on) { select_next_on_removal_ = on; }

  // Add and Remove go through these two.
  bool AddAt(Control* control, size_t index) override;
  bool RemoveAt(size_t index) override;
  void RemoveAll() override;
  bool SetItemIndex(Control* control, size_t index);

  void HandleMessage(EventArgs& args) override;
  // Takes |index| out of the set without touching other elements (an
  // element that is hidden while Ctrl is held).
  void DropFromSelection(int index);
  // Adds |index| to the set, or takes it out, whatever the keys say.
  bool AddToSelection(int index, bool trigger) { return Select(index, false, trigger, Mode::kAdd); }
  bool ToggleSelection(int index, bool trigger) {
    return Select(index, false, trigger, Mode::kToggle);
  }

 private:
  enum class Mode { kReplace, kToggle, kAdd };
  bool Select(int index, bool take_focus, bool trigger, Mode mode);
  MultiSelectListContainerElement* ElementAt(int index) const;
  void ClearSelection();
  // The selected elements, to find again by their new indexes after the
  // list changed.
  std::vector<MultiSelectListContainerElement*> RememberSelection(int skip = -1) const;
  void RebuildSelection(const std::vector<MultiSelectListContainerElement*>& elements);
  void Adopt(Control* control, int index);
  void RenumberFrom(size_t from);

  std::vector<int> selection_;
  bool select_next_on_removal_ = true;
};

}  // namespace ui
