// The menus the main window's item panels open over their rows and their
// blank area, and the item moves those menus offer. The menus are windows
// of their own; their code fills the entries (`SetItemPanelMenus`). An empty
// entry logs one line and opens nothing.
//
// A single- or several-items menu answers a closer of the menu it opened
// (empty when it opened none), which the panels keep to close the menu
// before the next one opens.
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/backend/geometry.h"
#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/module/data/note_data/move_targets.h"

namespace zettrapad {

enum RemindItemMenuItemOpr {
  kRemindItemEdit = 0,
  kRemindItemTop = 1,
  kRemindItemSort = 2,
  kRemindItemCopy = 3,
  kRemindItemDelete = 4,
  kRemindItemNew = 5,
};
enum TimeAxisItemMenuItemOpr {
  kTimeAxisItemPriorityUi = 0,
  kTimeAxisItemPriorityNui = 1,
  kTimeAxisItemPriorityUni = 2,
  kTimeAxisItemPriorityNuni = 3,
  kTimeAxisItemEdit = 4,
  kTimeAxisItemCopy = 5,
  kTimeAxisItemDelete = 6,
  kTimeAxisItemRemind = 7,
  kTimeAxisItemSequential = 8,
  kTimeAxisItemReversed = 9,
  kTimeAxisItemNew = 10,
};
// Several remind or time-axis items.
enum ItemsMenuItemOpr { kItemsDelete = 0 };
using RemindItemsMenuItemOpr = ItemsMenuItemOpr;
using TimeAxisItemsMenuItemOpr = ItemsMenuItemOpr;
enum RemindNoteBlankMenuItemOpr { kRemindBlankNew = 0, kRemindBlankSort = 1 };
enum TimeAxisNoteBlankMenuItemOpr {
  kTimeAxisBlankNew = 0,
  kTimeAxisBlankSequential = 1,
  kTimeAxisBlankReversed = 2,
};

using MenuCloser = std::function<void()>;
using ItemMenuChoice = std::function<void(int choice)>;
using ItemMoveChoice = std::function<void(const NoteIdInfoExType& target)>;
// Run once the menu shows and once it closes: the note window keeps its edge
// hiding off meanwhile; the main window passes empty ones.
using MenuHook = std::function<void()>;

struct ItemPanelMenus {
  // "main/remind_note/vqx_remind_item_menu.xml" and its time-axis twin.
  std::function<MenuCloser(ui::UiPoint, int scale, const RemindItemData::ItemCommonData&,
                           const NoteIdInfoType& note, const MoveTargetNotesInfo&, ItemMenuChoice,
                           ItemMoveChoice, MenuHook on_shown, MenuHook on_closed)>
      ShowRemindItemPopupMenu;
  std::function<MenuCloser(ui::UiPoint, int scale, const TimeAxisItemData::ItemCommonData&,
                           const NoteIdInfoType& note, const MoveTargetNotesInfo&, ItemMenuChoice,
                           ItemMoveChoice, MenuHook on_shown, MenuHook on_closed)>
      ShowTimeAxisItemPopupMenu;
  // "main/remind_note/vqx_remind_items_menu.xml" and its time-axis twin.
  std::function<MenuCloser(ui::UiPoint, int scale, const std::vector<ItemIdInfoType>&,
                           const MoveTargetNotesInfo&, ItemMenuChoice, ItemMoveChoice,
                           MenuHook on_shown, MenuHook on_closed)>
      ShowRemindItemsPopupMenu;
  std::function<MenuCloser(ui::UiPoint, int scale, const std::vector<ItemIdInfoType>&,
                           const MoveTargetNotesInfo&, ItemMenuChoice, ItemMoveChoice,
                           MenuHook on_shown, MenuHook on_closed)>
      ShowTimeAxisItemsPopupMenu;
  // The blank-area menus: "me_new" and "me_sort" (|flag|: sorting offered,
  // which the menu leaves to its rights check); "me_new",
  // "me_sequential_order", "me_reversed_order" (|flag|: reversed).
  std::function<void(ui::UiPoint, int scale, const NoteIdInfoType&, bool flag, ItemMenuChoice,
                     MenuHook on_shown, MenuHook on_closed)>
      ShowRemindNoteBlankMenu;
  std::function<void(ui::UiPoint, int scale, const NoteIdInfoType&, bool flag, ItemMenuChoice,
                     MenuHook on_shown, MenuHook on_closed)>
      ShowTimeAxisNoteBlankMenu;
  // The done list's date-range menu; the range chosen in seconds.
  std::function<void(ui::UiPoint, int scale, std::function<void(int64_t start, int64_t end)>)>
      ShowDoneTodoDateOperationMenu;
  // Moves the items to |target| (a note, or a to-do inbox).
  std::function<void(const NoteIdInfoExType& target, const std::vector<ItemIdInfoExType>& items)>
      MoveItems;
};

void SetItemPanelMenus(ItemPanelMenus menus);
const ItemPanelMenus& GetItemPanelMenus();
// The names of the entries nobody has filled.
std::vector<std::string> EmptyItemPanelMenus();

#define ZP_ITEM_MENU(entry, ...) \
  ::zettrapad::CallOpener(::zettrapad::GetItemPanelMenus().entry, #entry, ##__VA_ARGS__)

}  // namespace zettrapad
