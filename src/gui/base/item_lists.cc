#include "src/gui/base/item_lists.h"

#include <algorithm>

#include "kit/ui/window/window.h"

namespace zettrapad {

void SetUpItemListScrollBars(ui::ScrollableBox* list) {
  list->SetContextMenuUsed(true);
  list->EnableScrollBar(true, false);
  list->SetAttribute(u"vscrollbarstyle", u"width=\"16\"");
}

bool RaiseListDoubleClick(ui::Control* list, const ui::EventArgs& args) {
  if (args.Type != ui::kEventInternalDoubleClick) return false;
  ui::Window* window = list->GetWindow();
  if (!window) return true;
  ui::EventArgs dbl;
  dbl.Type = ui::kEventMouseDoubleClick;
  dbl.pSender = list;
  dbl.dwTimestamp = ui::GetTickCountMs();
  dbl.ptMouse = window->GetLastMousePos();
  list->SendEvent(dbl);
  return true;
}

const ItemIdInfoType* RowItemId(ui::Control* row) {
  auto* data = row ? dynamic_cast<ItemNodeBindData*>(row->GetUserDataBase()) : nullptr;
  return data ? &data->item_id : nullptr;
}

std::vector<ItemIdInfoType> CollectSelectedItemIds(ui::MultiSelectListBox* list, bool list_order) {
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
  for (int i = 0; i < list->GetCount(); ++i) {
    const ItemIdInfoType* id = RowItemId(list->GetItemAt(static_cast<size_t>(i)));
    if (id && IsSameItemId(*id, item)) return i;
  }
  return -1;
}

void SelectRowCapped(ui::MultiSelectListBox* list, int index, size_t cap) {
  std::vector<int> selected;
  list->GetSelectedItems(selected);
  if (std::find(selected.begin(), selected.end(), index) != selected.end()) return;
  // The earliest selected rows make room first.
  for (size_t i = 0; i < selected.size() && selected.size() - i >= cap; ++i) {
    list->ToggleSelection(selected[i], false);
  }
  list->AddToSelection(index, false);
}

}  // namespace zettrapad
