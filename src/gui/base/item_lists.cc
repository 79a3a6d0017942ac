/*
 * Finds, collects and selects item rows, and works out where a new to-do row goes. Rows are
 * recognised by the binding in their user data, so lookups go through RowItemId or BindingOf. The
 * per-kind selectors pass their own find and collect functions to SelectCapped, which makes room
 * before it selects. The to-do tree is walked group by group through ForEachTodoRow, the flat
 * lists by index.
 */
#include "src/gui/base/item_lists.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/window/window.h"

namespace zettrapad {

void SetUpItemListScrollBars(ui::ScrollableBox* list) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  list->SetContextMenuUsed(true);
  list->EnableScrollBar(true, false);
  list->SetAttribute(u"vscrollbarstyle", u"width=\"16\"");
}

// The raised event has a different type from the one tested for, so it goes on to the base class
// if it comes back through ItemList::HandleMessage.
bool RaiseListDoubleClick(ui::Control* list, const ui::EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (args.Type != ui::kEventInternalDoubleClick) return false;
  ui::Window* window = list->GetWindow();
  // True even without a window, since on false ItemList would pass the event to its base.
  if (!window) return true;
  ui::EventArgs dbl;
  dbl.Type = ui::kEventMouseDoubleClick;
  dbl.pSender = list;
  dbl.dwTimestamp = ui::GetTickCountMs();
  dbl.ptMouse = window->GetLastMousePos();
  list->SendEvent(dbl);
  return true;
}

// The cast also matches the to-do, remind and time-axis bindings, which derive from
// ItemNodeBindData. The pointer leads into the row's own binding, so copy the id before a refill
// replaces it.
const ItemIdInfoType* RowItemId(ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* data = row ? dynamic_cast<ItemNodeBindData*>(row->GetUserDataBase()) : nullptr;
  return data ? &data->item_id : nullptr;
}

std::vector<ItemIdInfoType> CollectSelectedItemIds(ui::MultiSelectListBox* list, bool list_order) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<int> selected;
  list->GetSelectedItems(selected);
  if (list_order) std::sort(selected.begin(), selected.end());
  std::vector<ItemIdInfoType> ids;
  for (int index : selected) {
    if (const ItemIdInfoType* id = RowItemId(list->GetItemAt(static_cast<size_t>(index)))) {
      ids.push_back(*id);
    }
  }
  return ids;
}

int FindItemRow(ui::MultiSelectListBox* list, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A row without a binding is passed over here, while FindFlatRow gives up at one.
  for (int i = 0; i < list->GetCount(); ++i) {
    const ItemIdInfoType* id = RowItemId(list->GetItemAt(static_cast<size_t>(i)));
    if (id && IsSameItemId(*id, item)) return i;
  }
  return -1;
}

// A row already selected stays so and nothing is dropped. With cap 10 and 10 rows selected, the
// first pass removes selected[0], the second sees 10 - 1 = 9 and stops, and the new row makes 10
// again. A cap of 0 clears the others but still selects the row.
void SelectRowCapped(ui::MultiSelectListBox* list, int index, size_t cap) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<int> selected;
  list->GetSelectedItems(selected);
  if (std::find(selected.begin(), selected.end(), index) != selected.end()) return;
  // The earliest selected rows make room first.
  for (size_t i = 0; i < selected.size() && selected.size() - i >= cap; ++i) {
    list->ToggleSelection(selected[i], false);
  }
  list->AddToSelection(index, false);
}

namespace {

template <class Binding>
ui::Control* FindFlatRow(ui::ListBox* list, const ItemIdInfoType& item) {
  if (!list) return nullptr;
  for (int i = 0; i < list->GetCount(); ++i) {
    ui::Control* row = list->GetItemAt(static_cast<size_t>(i));
    Binding* b = BindingOf<Binding>(row);
    if (!b) return nullptr;
    if (IsSameItemId(b->item_id, item)) return row;
  }
  return nullptr;
}

// Both records have to change: the to-do collection reads each row's IsSelected, the flat lists'
// collection reads the list's GetSelectedItems.
void Unselect(ui::MultiSelectListBox* list, ui::ListContainerElement* row) {
  row->SetSelectedFlag(false, false);
  list->DropFromSelection(row->GetIndex());
  row->Invalidate();
}

// The capped selection over any of the three lists: |find| gives the row of
// an id, |collect| the selected ids from the top.
template <class Find, class Collect>
void SelectCapped(ui::MultiSelectListBox* list, ui::ListContainerElement* row, int limit, Find find,
                  Collect collect) {
  if (!list || !row) return;
  if (!row->IsSelected()) {
    std::vector<ItemIdInfoType> ids;
    collect(&ids);
    // The front id is erased even when its row is not found, so the loop always ends. With limit
    // 10 and 10 rows selected, one goes and the new row makes 10 again. A row that is selected
    // already needs no room and skips this.
    while (!ids.empty() && static_cast<int>(ids.size()) >= limit) {
      if (auto* top = dynamic_cast<ui::ListContainerElement*>(find(ids.front()))) {
        Unselect(list, top);
      }
      ids.erase(ids.begin());
    }
  }
  // The base is named because ItemList overrides SelectItemAdditive to do nothing; a plain virtual
  // call on such a list would select no row.
  list->ui::MultiSelectListBox::SelectItemAdditive(row->GetIndex(), false, true);
}

// Visits the rows group by group; |visit| (row, binding or null) answers
// false to leave the group.
template <class Visit>
void ForEachTodoRow(ui::MultiSelectTreeView* list, Visit visit) {
  if (!list) return;
  ui::MultiSelectTreeNode* root = list->GetRootNode();
  for (int g = 0; g < root->GetChildNodeCount(); ++g) {
    ui::MultiSelectTreeNode* group = root->GetChildNode(g);
    for (int r = 0; r < group->GetChildNodeCount(); ++r) {
      ui::MultiSelectTreeNode* row = group->GetChildNode(r);
      if (!visit(row, BindingOf<TodoItemNodeBindData>(row))) break;
    }
  }
}

}  // namespace

ui::MultiSelectTreeNode* FindTodoItemRowIn(ui::MultiSelectTreeView* list,
                                           const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::MultiSelectTreeNode* found = nullptr;
  ForEachTodoRow(list, [&](ui::MultiSelectTreeNode* row, TodoItemNodeBindData* b) {
    // The walk still enters later groups after a match, so found is tested first: each of them
    // then ends at its first row and cannot replace the match.
    if (found || !b) return false;
    if (IsSameItemId(b->item_id, item)) found = row;
    return !found;
  });
  return found;
}

ui::Control* FindRemindItemRowIn(ui::ListBox* list, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return FindFlatRow<RemindItemNodeBindData>(list, item);
}

ui::Control* FindTimeAxisItemRowIn(ui::ListBox* list, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return FindFlatRow<TimeAxisItemNodeBindData>(list, item);
}

void CollectSelectedTodoItemIds(ui::MultiSelectTreeView* list, std::vector<ItemIdInfoType>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  out->clear();
  ForEachTodoRow(list, [out](ui::MultiSelectTreeNode* row, TodoItemNodeBindData* b) {
    if (b && row->IsSelected()) out->push_back(b->item_id);
    // True for unbound rows too, so they are skipped and the rest of the group is still read.
    return true;
  });
}

// A flat list holds rows of its own kind only: the generic collection.
void CollectSelectedRemindItemIds(ui::MultiSelectListBox* list, std::vector<ItemIdInfoType>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  *out = list ? CollectSelectedItemIds(list, true) : std::vector<ItemIdInfoType>();
}

void CollectSelectedTimeAxisItemIds(ui::MultiSelectListBox* list,
                                    std::vector<ItemIdInfoType>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  *out = list ? CollectSelectedItemIds(list, true) : std::vector<ItemIdInfoType>();
}

void SelectTodoRowCapped(ui::MultiSelectTreeView* list, ui::MultiSelectTreeNode* row, int limit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SelectCapped(
      list, row, limit, [list](const ItemIdInfoType& id) { return FindTodoItemRowIn(list, id); },
      [list](std::vector<ItemIdInfoType>* ids) { CollectSelectedTodoItemIds(list, ids); });
}

void SelectRemindRowCapped(ui::MultiSelectListBox* list, ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SelectCapped(
      list, dynamic_cast<ui::ListContainerElement*>(row), kItemSelectionLimit,
      [list](const ItemIdInfoType& id) { return FindRemindItemRowIn(list, id); },
      [list](std::vector<ItemIdInfoType>* ids) { CollectSelectedRemindItemIds(list, ids); });
}

void SelectTimeAxisRowCapped(ui::MultiSelectListBox* list, ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SelectCapped(
      list, dynamic_cast<ui::ListContainerElement*>(row), kItemSelectionLimit,
      [list](const ItemIdInfoType& id) { return FindTimeAxisItemRowIn(list, id); },
      [list](std::vector<ItemIdInfoType>* ids) { CollectSelectedTimeAxisItemIds(list, ids); });
}

bool HasTodoItemRows(ui::MultiSelectTreeNode* group) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return group && BindingOf<TodoItemNodeBindData>(group->GetChildNode(0)) != nullptr;
}

// Starts from index 0 and default_order, which is the answer for a null or empty group. The order
// changes only when a neighbouring row supplies one.
bool FindNewTodoItemSlot(ui::MultiSelectTreeNode* group, bool in_front, int64_t default_order,
                         NewTodoItemSlot* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  *out = NewTodoItemSlot{0, 0, default_order};
  if (!group) return true;
  const int count = group->GetChildNodeCount();
  if (in_front) {
    int last_pinned = -1;
    for (int i = 0; i < count; ++i) {
      auto* b = BindingOf<TodoItemNodeBindData>(group->GetChildNode(i));
      if (!b) break;
      // Saved rows with top_at set are stepped over. After two of them, an unsaved row with
      // new_sort 7 gives index 2 and order 8, while a saved unpinned row gives index 2 and
      // default_order.
      if (!b->is_new && b->top_at != 0) {
        last_pinned = i;
        continue;
      }
      out->index = i;
      if (b->is_new) out->order = b->new_sort + 1;
      return true;
    }
    out->index = last_pinned + 1;
    return true;
  }
  ui::MultiSelectTreeNode* last = nullptr;
  for (int i = 0; i < count; ++i) {
    ui::MultiSelectTreeNode* row = group->GetChildNode(i);
    // Unbound rows at the end of the group do not count, so the new row lands before them.
    if (BindingOf<TodoItemNodeBindData>(row)) last = row;
  }
  if (!last) return true;
  const int index = group->GetChildNodeIndex(last);
  if (index < 0) return false;
  const auto* b = BindingOf<TodoItemNodeBindData>(last);
  out->index = index + 1;
  // A saved, unpinned last row at index 4 with sort 40 gives index 5 and order 41. A pinned last
  // row leaves default_order.
  if (b->is_new) {
    out->order = b->new_sort + 1;
  } else if (b->top_at == 0) {
    out->order = b->sort + 1;
  }
  return true;
}

}  // namespace zettrapad
