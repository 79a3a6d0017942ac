// What the main window's three item panels (remind, time-axis, to-do) share:
// finding the note area and a panel's controls, walking, finding and
// selecting the rows of a panel's item tree, the tail bar of a shown note,
// the row menu buttons under the mouse, bringing a row into view, and the
// coordinates of menus.
//
// An item tree holds group nodes under its root and the rows under the
// groups; a row carries its item binding as the kit's user data. A walk over
// a group stops at the first child without the binding of the panel's rows.
//
// Every operation finds what it needs by name and does nothing when a part
// is missing. Thread: UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/ui/core/box.h"
#include "src/core/id_info.h"
#include "src/gui/base/item_lists.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

class MainForm;

// The note area and the parts of it that surround a kind panel.
struct ItemPanelArea {
  ui::Box* note_area = nullptr;  // "vbox_note"
  ui::Box* panel = nullptr;
  ui::Control* mask = nullptr;  // "box_private_mask"
  ui::Box* header = nullptr;    // "box_note_header"
  ui::Box* tail = nullptr;      // "hbox_note_tail"
};
bool FindItemPanelArea(MainForm* form, const char16_t* panel_name, ItemPanelArea* out);
ui::Box* FindItemPanel(MainForm* form, const char16_t* panel_name);
ItemsTreeView* FindItemsTreeIn(ui::Box* panel);
ItemsTreeView* FindItemsTreeOf(MainForm* form, const char16_t* panel_name);

// The main window's shown note or list when one is shown; false for none.
bool GetShownNote(MainForm* form, NoteIdInfoExType* out);

// Visits the rows of the groups from |first_group| on; |visit|(row, binding)
// answers false to end the whole walk.
template <class Binding, class Visit>
void ForEachBoundRow(ui::MultiSelectTreeView* tree, int first_group, Visit visit) {
  if (!tree) return;
  ui::MultiSelectTreeNode* root = tree->GetRootNode();
  for (int g = first_group; g < root->GetChildNodeCount(); ++g) {
    ui::MultiSelectTreeNode* group = root->GetChildNode(g);
    if (!group) continue;
    for (int r = 0; r < group->GetChildNodeCount(); ++r) {
      ui::MultiSelectTreeNode* row = group->GetChildNode(r);
      auto* binding = row ? dynamic_cast<Binding*>(row->GetUserDataBase()) : nullptr;
      if (!binding) break;
      if (!visit(row, binding)) return;
    }
  }
}

template <class Binding>
ui::MultiSelectTreeNode* FindBoundRow(ui::MultiSelectTreeView* tree, int first_group,
                                      const ItemIdInfoType& item) {
  ui::MultiSelectTreeNode* found = nullptr;
  ForEachBoundRow<Binding>(tree, first_group, [&](ui::MultiSelectTreeNode* row, Binding* b) {
    if (IsSameItemId(b->item_id, item)) found = row;
    return !found;
  });
  return found;
}

// The items of the selected rows, in list order.
template <class Binding>
void CollectSelectedBoundItems(ui::MultiSelectTreeView* tree, int first_group,
                               std::vector<ItemIdInfoType>* out) {
  out->clear();
  ForEachBoundRow<Binding>(tree, first_group, [out](ui::MultiSelectTreeNode* row, Binding* b) {
    if (row->IsSelected()) out->push_back(b->item_id);
    return true;
  });
}

void ClearItemRowSelection(ui::MultiSelectListBox* list);
void SelectOnlyItemRow(ui::MultiSelectListBox* list, ui::Control* row);
// Toggles |row| in the multi-selection; a row about to be selected first
// unselects the topmost selected rows (|selected|, list order) until fewer
// than |limit| stay.
void ToggleItemRowCapped(ui::MultiSelectListBox* list, ui::Control* row, int limit,
                         std::vector<ItemIdInfoType> selected,
                         const std::function<ui::Control*(const ItemIdInfoType&)>& find);

template <class Binding>
void AddBoundRowToSelection(ui::MultiSelectTreeView* tree, int first_group,
                            const ItemIdInfoType& item, int limit) {
  ui::Control* row = FindBoundRow<Binding>(tree, first_group, item);
  if (!row) return;
  std::vector<ItemIdInfoType> selected;
  CollectSelectedBoundItems<Binding>(tree, first_group, &selected);
  ToggleItemRowCapped(tree, row, limit, std::move(selected), [tree, first_group](const auto& id) {
    return FindBoundRow<Binding>(tree, first_group, id);
  });
}

// The tail of a shown real note: tips hidden, the product mark, the note's
// functions and "more" shown, the pin and privacy pairs by the note, and the
// create-item area with |kind|'s tip. False when a part is missing.
bool ShowRealNoteTail(ui::Box* tail, int64_t top_at, const std::u16string& privacy,
                      const std::u16string& kind);
// The tooltip of the box's "bb_create_item" for a note kind.
void SetCreateItemTip(ui::Box* box, const std::u16string& kind);

// Shows each visible row's "btn_menu" exactly while |point| (client) lies on
// the row; rows are the nodes |is_row| accepts.
void UpdateRowMenuButtonsIn(ui::MultiSelectTreeView* tree, ui::UiPoint point,
                            const std::function<bool(ui::Control*)>& is_row);

// Runs |step| on the UI thread now and, while it answers true (the row has
// no size yet), again 50 ms later, at most 10 times more.
void PostRevealStep(std::function<bool()> step);
inline constexpr int kRevealRetries = 10;
inline constexpr int64_t kRevealRetryMs = 50;

ui::UiPoint ScreenToClientOf(MainForm* form, ui::UiPoint screen);
bool IsPointInRow(ui::Control* row, ui::UiPoint client);

// The note font and picture folder of the account, for item contents.
void LoadItemContent(MainForm* form, ui::RichEdit* edit, const std::u16string& json);

}  // namespace zettrapad
