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

#include <cstdint>
#include <functional>
#include <vector>

#include "kit/ui/controls/list_box.h"
#include "src/core/id_info.h"
#include "src/gui/base/controls/multi_select_tree_view.h"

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

// The user data of a row that shows one item; the row owns it and a refill
// gives it a new one.
class ItemNodeBindData : public ui::UserDataBase {
 public:
  ItemIdInfoType item_id;
};

// A to-do row of a note window's to-do list.
class TodoItemNodeBindData : public ItemNodeBindData {
 public:
  TodoItemNodeBindData() = default;
  int32_t row_number = 0;  // 1-based within its group
  bool is_new = false;     // an item not saved yet
  bool creating = false;   // a new row's item asked for, not answered yet
  // What a new row is created with.
  int64_t new_top_at = 0;
  int64_t new_reserved = 0;
  int64_t new_sort = 0;
  // Asked for on an unsaved row; runs with the item's id once it is saved.
  std::function<void(const ItemIdInfoType&)> deferred_menu_action;
  // From the stored item.
  int64_t top_at = 0;
  int64_t sort = 0;
  // Set while the row's editor holds an edit not saved yet.
  bool editing = false;
};

// A row of a note window's remind or time-axis list.
class RemindItemNodeBindData : public ItemNodeBindData {
 public:
  // Set when the row was drawn as a past item.
  bool due = false;
};

class TimeAxisItemNodeBindData : public ItemNodeBindData {
 public:
  bool due = false;
};

// The most rows of an item list selected at once.
inline constexpr size_t kMaxSelectedItemRows = 10;

// The item of |row| when it carries an item binding; null otherwise.
const ItemIdInfoType* RowItemId(ui::Control* row);

// The items of the selected rows: in list order with |list_order|, else in
// the order they were selected.
std::vector<ItemIdInfoType> CollectSelectedItemIds(ui::MultiSelectListBox* list, bool list_order);
// The index of the row showing |item|; -1 for none.
int FindItemRow(ui::MultiSelectListBox* list, const ItemIdInfoType& item);
// Adds the row at |index| to the selection; with |cap| rows selected already
// the earliest selected go first.
void SelectRowCapped(ui::MultiSelectListBox* list, int index, size_t cap);

// Per kind: the to-do list is a tree of groups (children of the root) holding
// rows; the remind and time-axis lists are flat. A search by kind stops at the
// first row that carries no binding of that kind.
// The limit as the per-kind helpers take it.
inline constexpr int kItemSelectionLimit = static_cast<int>(kMaxSelectedItemRows);

template <class Binding>
Binding* BindingOf(const ui::Control* row) {
  return row ? dynamic_cast<Binding*>(row->GetUserDataBase()) : nullptr;
}

ui::MultiSelectTreeNode* FindTodoItemRowIn(ui::MultiSelectTreeView* list,
                                           const ItemIdInfoType& item);
ui::Control* FindRemindItemRowIn(ui::ListBox* list, const ItemIdInfoType& item);
ui::Control* FindTimeAxisItemRowIn(ui::ListBox* list, const ItemIdInfoType& item);

// Group by group, in row order.
void CollectSelectedTodoItemIds(ui::MultiSelectTreeView* list, std::vector<ItemIdInfoType>* out);
void CollectSelectedRemindItemIds(ui::MultiSelectListBox* list, std::vector<ItemIdInfoType>* out);
void CollectSelectedTimeAxisItemIds(ui::MultiSelectListBox* list, std::vector<ItemIdInfoType>* out);

// Selects |row| in the multi-selection; when |limit| rows are selected
// already, the topmost ones are unselected first.
void SelectTodoRowCapped(ui::MultiSelectTreeView* list, ui::MultiSelectTreeNode* row, int limit);
void SelectRemindRowCapped(ui::MultiSelectListBox* list, ui::Control* row);
void SelectTimeAxisRowCapped(ui::MultiSelectListBox* list, ui::Control* row);

// Whether the first row of |group| carries a to-do binding.
bool HasTodoItemRows(ui::MultiSelectTreeNode* group);

// Where a new to-do item goes in a group and the order it takes.
struct NewTodoItemSlot {
  int index = 0;
  int reserved = 0;
  int64_t order = 0;
};
// |in_front|: at the top below the pinned rows, else at the end. False when
// the row it goes after cannot be found again.
bool FindNewTodoItemSlot(ui::MultiSelectTreeNode* group, bool in_front, int64_t default_order,
                         NewTodoItemSlot* out);

}  // namespace zettrapad
