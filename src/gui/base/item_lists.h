// zettrapad::ItemsTreeView and zettrapad::ItemsVListBox: the item lists of
// the main window and the note windows, created in code and named by their
// callers.
//
// They are the multi-select lists with three differences:
// - a double click on the list's own blank space raises kEventMouseDoubleClick
//   (22) on the list, with the window's last mouse position and the current
//   tick, so that owners can tell it from a click;
// - a click or a key never changes the selection by itself: the list's
//   SelectItem and SelectItemAdditive answer true and do nothing; rows and
//   their owners select through the base, e.g.
//   `list->ui::MultiSelectListBox::SelectItem(i, false, true)`;
// - selecting never scrolls: EnsureVisible does nothing.
// The vertical scroll bar is on (16 pixels wide), the horizontal one off;
// a right click raises kEventMouseMenu (23). Unattached, a double click is
// dropped.
//
// Thread: UI thread. Owned by the box they are added to.
#pragma once

#include "src/gui/controls/multi_select_tree_view.h"

namespace zettrapad {

void SetUpItemListScrollBars(ui::ScrollableBox* list);
// True when |args| was the list's own internal double click: raised as event
// 22 on the list when it is in a window, else dropped.
bool RaiseListDoubleClick(ui::Control* list, const ui::EventArgs& args);

// The behaviour both lists share, over their multi-select base.
template <typename Base>
class ItemList : public Base {
 public:
  ItemList() { SetUpItemListScrollBars(this); }

  void HandleMessage(ui::EventArgs& args) override {
    if (!RaiseListDoubleClick(this, args)) Base::HandleMessage(args);
  }
  bool SelectItem(int, bool = false, bool = true) override { return true; }
  bool SelectItemAdditive(int, bool, bool) override { return true; }
  void EnsureVisible(const ui::UiRect&) override {}
};

class ItemsTreeView : public ItemList<ui::MultiSelectTreeView> {
 public:
  std::u16string GetType() const override { return u"ItemsTreeView"; }
};

class ItemsVListBox : public ItemList<ui::MultiSelectListBox> {
 public:
  std::u16string GetType() const override { return u"ItemsVListBox"; }
};

}  // namespace zettrapad
