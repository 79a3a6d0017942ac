// What the note window does with a choice of the remind and time-axis item
// menus and of their lists' blank-area menus, and the small reads the menus
// are opened with. The menus and their choices are the item panels' menus
// (item_panel_menus.h); the done list's range menu opens through the entry
// below. An unfilled entry opens nothing.
//
// A choice is turned into one operation of the window's business base
// through ItemMenuActions, so that tests run the tables against a recorder.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/backend/geometry.h"
#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/gui/base/item_panel_menus.h"
#include "src/module/data/note_data/move_targets.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

class AppFormAllBusinessBase;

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
  void MoveItems(const std::vector<ItemIdInfoExType>& items, const NoteIdInfoType& target) override;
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
// The item, the note that holds it and the notes its items may move to.
bool GetRemindItemMenuData(const ItemIdInfoType& item, RemindItemData::ItemCommonData* record,
                           NoteIdInfoType* note, MoveTargetNotesInfo* targets);
bool GetTimeAxisItemMenuData(const ItemIdInfoType& item, TimeAxisItemData::ItemCommonData* record,
                             NoteIdInfoType* note, MoveTargetNotesInfo* targets);
bool GetRemindItemsMenuData(MoveTargetNotesInfo* targets);
bool GetTimeAxisItemsMenuData(MoveTargetNotesInfo* targets);

// The range menu of the done list at a screen point and a scale; the range
// comes in seconds since 1970. |on_shown| and |on_closed| run around it.
using DoneTodoDateMenuOpener =
    std::function<void(ui::UiPoint, int scale, std::function<void(int64_t begin, int64_t end)>,
                       std::function<void()> on_shown, std::function<void()> on_closed)>;
void SetDoneTodoDateMenuOpener(DoneTodoDateMenuOpener opener);
const DoneTodoDateMenuOpener& GetDoneTodoDateMenuOpener();

}  // namespace zettrapad
