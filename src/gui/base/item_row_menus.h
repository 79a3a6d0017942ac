// The menus of remind and time-axis item rows and of their lists' blank
// area: the choices each menu reports, what a choice does, and the small
// reads the menus are opened with.
//
// A choice is turned into one operation of the window's business base
// through ItemMenuActions, so that the main window's panels and the note
// window run the same table, and tests run it against a recorder.
//
// The menus themselves are other windows: they open through the
// WindowOpeners entries below; an unfilled entry opens nothing.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/backend/geometry.h"
#include "src/core/id_info.h"
#include "src/module/data/note_data/move_targets.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

class AppFormAllBusinessBase;

enum RemindItemMenuItemOpr {
  kRemindItemMenuEdit = 0,
  kRemindItemMenuTop = 1,
  kRemindItemMenuSort = 2,
  kRemindItemMenuCopy = 3,
  kRemindItemMenuDelete = 4,
  kRemindItemMenuNew = 5,
};
enum TimeAxisItemMenuItemOpr {
  kTimeAxisItemMenuPriorityUi = 0,
  kTimeAxisItemMenuPriorityNui = 1,
  kTimeAxisItemMenuPriorityUni = 2,
  kTimeAxisItemMenuPriorityNuni = 3,
  kTimeAxisItemMenuEdit = 4,
  kTimeAxisItemMenuCopy = 5,
  kTimeAxisItemMenuDelete = 6,
  kTimeAxisItemMenuRemind = 7,
  kTimeAxisItemMenuSequential = 8,
  kTimeAxisItemMenuReversed = 9,
  kTimeAxisItemMenuNew = 10,
};
enum RemindItemsMenuItemOpr { kRemindItemsMenuDelete = 0 };
enum TimeAxisItemsMenuItemOpr { kTimeAxisItemsMenuDelete = 0 };
enum RemindNoteBlankMenuItemOpr { kRemindBlankMenuNew = 0, kRemindBlankMenuSort = 1 };
enum TimeAxisNoteBlankMenuItemOpr {
  kTimeAxisBlankMenuNew = 0,
  kTimeAxisBlankMenuSequential = 1,
  kTimeAxisBlankMenuReversed = 2,
};

// The item operations a menu choice starts; the window's business base
// answers them (BusinessItemMenuActions).
class ItemMenuActions {
 public:
  virtual ~ItemMenuActions() = default;
  virtual void EditItem(const ItemIdInfoExType& item, const DateIdInfo& date) = 0;
  virtual void TopItem(const ItemIdInfoExType& item) = 0;
  virtual void ShowItemSortForm() = 0;
  virtual void CopyItemText(ui::RichEdit* edit, const ItemIdInfoExType& item) = 0;
  virtual void RemoveItem(const ItemIdInfoExType& item) = 0;
  virtual void RemoveItems(const std::vector<ItemIdInfoExType>& items) = 0;
  virtual void ShowItemCreateForm() = 0;
  virtual void SetItemPriority(const ItemIdInfoExType& item, const std::u16string& priority) = 0;
  virtual void ShowItemRemindSettings(const ItemIdInfoExType& item) = 0;
  virtual void SetTimeAxisNoteReversed(const NoteIdInfoType& note, bool reversed) = 0;
  virtual void MoveItems(const std::vector<ItemIdInfoExType>& items,
                         const NoteIdInfoType& target) = 0;
  virtual void ShowTip(const std::u16string& text) = 0;
};

// The operations over a business base; removals ask first.
class BusinessItemMenuActions : public ItemMenuActions {
 public:
  explicit BusinessItemMenuActions(AppFormAllBusinessBase* base) : base_(base) {}
  void EditItem(const ItemIdInfoExType& item, const DateIdInfo& date) override;
  void TopItem(const ItemIdInfoExType& item) override;
  void ShowItemSortForm() override;
  void CopyItemText(ui::RichEdit* edit, const ItemIdInfoExType& item) override;
  void RemoveItem(const ItemIdInfoExType& item) override;
  void RemoveItems(const std::vector<ItemIdInfoExType>& items) override;
  void ShowItemCreateForm() override;
  void SetItemPriority(const ItemIdInfoExType& item, const std::u16string& priority) override;
  void ShowItemRemindSettings(const ItemIdInfoExType& item) override;
  void SetTimeAxisNoteReversed(const NoteIdInfoType& note, bool reversed) override;
  void MoveItems(const std::vector<ItemIdInfoExType>& items,
                 const NoteIdInfoType& target) override;
  void ShowTip(const std::u16string& text) override;

 private:
  AppFormAllBusinessBase* base_;
};

// The row a single-item menu was opened on: its item and the row's rich
// edit (null when the row is gone; copying then fails with a tip).
struct ItemMenuRow {
  ItemIdInfoType item;
  NoteIdInfoType note;
  ui::RichEdit* content = nullptr;
  DateIdInfo today;
};

// Each runs the operation of |choice|; values the menu does not know do
// nothing.
void RunRemindItemMenuChoice(int choice, const ItemMenuRow& row, ItemMenuActions* actions);
void RunTimeAxisItemMenuChoice(int choice, const ItemMenuRow& row, ItemMenuActions* actions);
// |kind| is the note kind key of the items.
void RunItemsMenuChoice(int choice, const std::u16string& kind,
                        const std::vector<ItemIdInfoType>& items, ItemMenuActions* actions);
void RunItemsMoveChoice(const std::u16string& kind, const std::vector<ItemIdInfoType>& items,
                        const NoteIdInfoType& target, ItemMenuActions* actions);
void RunRemindNoteBlankMenuChoice(int choice, ItemMenuActions* actions);
void RunTimeAxisNoteBlankMenuChoice(int choice, const NoteIdInfoType& note,
                                    ItemMenuActions* actions);

// Reads the menus are opened with; false when they cannot be read.
// Whether the remind note has two live items or more (sorting is offered).
bool CanSortRemindNote(const NoteIdInfoType& note, bool* can_sort);
// Whether the time-axis note lists its items latest first.
bool IsTimeAxisNoteReversed(const NoteIdInfoType& note, bool* reversed);
// The note that holds the item and the notes its items may move to.
bool GetRemindItemMenuData(const ItemIdInfoType& item, NoteIdInfoType* note,
                           MoveTargetNotesInfo* targets);
bool GetTimeAxisItemMenuData(const ItemIdInfoType& item, NoteIdInfoType* note,
                             MoveTargetNotesInfo* targets);
bool GetRemindItemsMenuData(MoveTargetNotesInfo* targets);
bool GetTimeAxisItemsMenuData(MoveTargetNotesInfo* targets);

// What an item menu reports and the hooks around it. |on_created| gets the
// menu's closer, which the window runs to close the menu early.
struct ItemMenuCallbacks {
  std::function<void(int choice)> on_choice;
  std::function<void(const NoteIdInfoType& target)> on_move;
  std::function<void()> on_shown;
  std::function<void()> on_closed;
  std::function<void(std::function<void()> close)> on_created;
};

// The item menus as other windows provide them: a screen point and a scale,
// then what each menu shows.
struct ItemMenuOpeners {
  std::function<void(ui::UiPoint, int scale, const ItemIdInfoType& item, const NoteIdInfoType& note,
                     const MoveTargetNotesInfo& targets, const ItemMenuCallbacks&)>
      ShowRemindItemMenu;
  std::function<void(ui::UiPoint, int scale, const std::vector<ItemIdInfoType>& items,
                     const MoveTargetNotesInfo& targets, const ItemMenuCallbacks&)>
      ShowRemindItemsMenu;
  std::function<void(ui::UiPoint, int scale, const ItemIdInfoType& item, const NoteIdInfoType& note,
                     const MoveTargetNotesInfo& targets, const ItemMenuCallbacks&)>
      ShowTimeAxisItemMenu;
  std::function<void(ui::UiPoint, int scale, const std::vector<ItemIdInfoType>& items,
                     const MoveTargetNotesInfo& targets, const ItemMenuCallbacks&)>
      ShowTimeAxisItemsMenu;
  std::function<void(ui::UiPoint, int scale, const NoteIdInfoType& note, bool can_sort,
                     const ItemMenuCallbacks&)>
      ShowRemindNoteBlankMenu;
  std::function<void(ui::UiPoint, int scale, const NoteIdInfoType& note, bool reversed,
                     const ItemMenuCallbacks&)>
      ShowTimeAxisNoteBlankMenu;
  // The range menu of the done list; the range comes in seconds since 1970.
  std::function<void(ui::UiPoint, int scale,
                     std::function<void(int64_t begin, int64_t end)> on_range,
                     const ItemMenuCallbacks&)>
      ShowDoneTodoDateOperationMenu;
};

// Replaces every entry.
void SetItemMenuOpeners(ItemMenuOpeners openers);
const ItemMenuOpeners& GetItemMenuOpeners();

}  // namespace zettrapad
