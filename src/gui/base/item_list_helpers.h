// The small operations on the note window's item lists (the row bindings are
// in item_lists.h): finding a row by item id, capping a multi-selection,
// collecting the selected ids and choosing where a new to-do item goes.
//
// The to-do list is a tree of groups (children of the root) holding rows;
// the remind and time-axis lists are flat. A row's binding is its user data.
//
// Thread: UI thread.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/ui/controls/list_box.h"
#include "src/core/id_info.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/controls/multi_select_tree_view.h"

namespace zettrapad {

// At most this many rows are selected in the remind and time-axis lists.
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
void CollectSelectedTimeAxisItemIds(ui::MultiSelectListBox* list,
                                    std::vector<ItemIdInfoType>* out);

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
