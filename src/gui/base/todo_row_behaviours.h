// What the to-do item rows of both windows (the note window's to-do list and
// the main window's to-do panel) do alike: the key filter of a row's editor,
// whether an edited content is stored, where a new row goes after Enter, the
// renumbering after an insertion or removal, and the choices of the item
// menus. The windows differ in where their rows live and how they focus,
// select and close menus; they say so through TodoRowHost, and reach their
// business base through TodoItemActions.
//
// Thread: UI thread only. Nothing here keeps a row or a host beyond a call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/ui/core/event.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "src/core/id_info.h"
#include "src/gui/base/controls/multi_select_tree_view.h"
#include "src/module/data/todo_item_data/todo_item_data.h"

namespace ui {
class Control;
class RichEdit;
}  // namespace ui

namespace zettrapad {

class NoteFormBusinessBase;

// Longest to-do item text, line feeds not counted.
inline constexpr uint32_t kTodoItemTextLimit = 2000;

// The operations of the business base the rows ask for. The windows use
// BusinessTodoItemActions; tests record.
class TodoItemActions {
 public:
  virtual ~TodoItemActions() = default;
  // Checks of the item operations: an edit of the item (kind 1) and adding
  // an item to |note| (the note-level check); false is refused, and the
  // check told the user why.
  virtual bool CheckItemEdit(const ItemIdInfoExType& item) = 0;
  virtual bool CheckItemCreate(const NoteIdInfoExType& note) = 0;
  // One more character of |edit| within the to-do text limit.
  virtual bool CheckTextLimit(ui::RichEdit* edit, uint32_t added) = 0;

  virtual void TopItem(const ItemIdInfoExType& item) = 0;
  virtual void TopItems(const std::vector<ItemIdInfoExType>& items) = 0;
  virtual void CompleteTodoItem(const ItemIdInfoExType& item, bool abandon) = 0;
  virtual void RunDoneItemOperation(const ItemIdInfoExType& item) = 0;
  virtual void CopyItemText(ui::RichEdit* edit, const ItemIdInfoExType& item) = 0;
  virtual void InsertImageIntoItem(ui::Control* row, const CHARRANGE& range) = 0;
  virtual void EditItemRepeat(const ItemIdInfoExType& item) = 0;
  virtual void ShowItemRemindSettingForm(const ItemIdInfoExType& item) = 0;
  virtual void ShowItemSortForm() = 0;
  virtual void RemoveItem(const ItemIdInfoExType& item, bool ask) = 0;
  virtual void RemoveItems(const std::vector<ItemIdInfoExType>& items, bool ask) = 0;
  virtual void RemoveDoneItems(const NoteIdInfoExType& note) = 0;
  virtual void SetItemPriority(const ItemIdInfoExType& item, const std::u16string& priority) = 0;
  virtual void AssignItem(const ItemIdInfoExType& item) = 0;
  virtual void MoveItems(const NoteIdInfoExType& target,
                         const std::vector<ItemIdInfoType>& items) = 0;
  virtual void OpenHotkeyHelpPage() = 0;
  virtual void ShowTodoSettingPage() = 0;

  // The row editor's own keys.
  virtual void PasteItemContent(ui::RichEdit* edit, const ItemIdInfoType& item) = 0;
  virtual void CopyItemContent(ui::RichEdit* edit) = 0;
  virtual void CutItemContent(ui::RichEdit* edit, const ItemIdInfoType& item) = 0;
  virtual void SelectAllItemContent(ui::RichEdit* edit) = 0;
  virtual void UndoItemContent(ui::RichEdit* edit, const ItemIdInfoType& item) = 0;
  virtual void RedoItemContent(ui::RichEdit* edit, const ItemIdInfoType& item) = 0;
};

// The actions of a window's business base. MoveItems and AssignItem are its
// own: a move through the data layer (failure in the tip) and the assign
// menu of the window openers.
class BusinessTodoItemActions : public TodoItemActions {
 public:
  explicit BusinessTodoItemActions(NoteFormBusinessBase* business) : business_(business) {}
  bool CheckItemEdit(const ItemIdInfoExType& item) override;
  bool CheckItemCreate(const NoteIdInfoExType& note) override;
  bool CheckTextLimit(ui::RichEdit* edit, uint32_t added) override;
  void TopItem(const ItemIdInfoExType& item) override;
  void TopItems(const std::vector<ItemIdInfoExType>& items) override;
  void CompleteTodoItem(const ItemIdInfoExType& item, bool abandon) override;
  void RunDoneItemOperation(const ItemIdInfoExType& item) override;
  void CopyItemText(ui::RichEdit* edit, const ItemIdInfoExType& item) override;
  void InsertImageIntoItem(ui::Control* row, const CHARRANGE& range) override;
  void EditItemRepeat(const ItemIdInfoExType& item) override;
  void ShowItemRemindSettingForm(const ItemIdInfoExType& item) override;
  void ShowItemSortForm() override;
  void RemoveItem(const ItemIdInfoExType& item, bool ask) override;
  void RemoveItems(const std::vector<ItemIdInfoExType>& items, bool ask) override;
  void RemoveDoneItems(const NoteIdInfoExType& note) override;
  void SetItemPriority(const ItemIdInfoExType& item, const std::u16string& priority) override;
  void AssignItem(const ItemIdInfoExType& item) override;
  void MoveItems(const NoteIdInfoExType& target, const std::vector<ItemIdInfoType>& items) override;
  void OpenHotkeyHelpPage() override;
  void ShowTodoSettingPage() override;
  void PasteItemContent(ui::RichEdit* edit, const ItemIdInfoType& item) override;
  void CopyItemContent(ui::RichEdit* edit) override;
  void CutItemContent(ui::RichEdit* edit, const ItemIdInfoType& item) override;
  void SelectAllItemContent(ui::RichEdit* edit) override;
  void UndoItemContent(ui::RichEdit* edit, const ItemIdInfoType& item) override;
  void RedoItemContent(ui::RichEdit* edit, const ItemIdInfoType& item) override;

 private:
  NoteFormBusinessBase* business_;
};

// What a window gives the shared row behaviours.
class TodoRowHost {
 public:
  virtual ~TodoRowHost() = default;
  virtual TodoItemActions& Actions() = 0;
  virtual void ShowItemTip(const std::u16string& text) = 0;
  // Runs and clears the closer of the window's open item menu.
  virtual void CloseOpenItemMenu() = 0;
  // Whether the window still shows |note| (a menu's choice or a posted task
  // made for another note does nothing).
  virtual bool IsShowingTodoNote(const NoteIdInfoExType& note) = 0;
  virtual ui::Control* FindTodoRow(const ItemIdInfoType& item) = 0;
  virtual void FocusTodoList() = 0;
  // The window's new-item command.
  virtual void CreateTodoItem() = 0;
  // Posts the removal of the empty row of |item| (Backspace in it).
  virtual void PostRemoveEmptyTodoRow(const ItemIdInfoType& item) = 0;
};

// True when |content_json| holds text or a picture element; a picture not
// downloaded yet counts. Content that does not read holds nothing.
bool HasTodoItemContent(const std::u16string& content_json);
// Whether an edit is stored: |edited| differs from |stored| after both are
// read and written again. Stored content that does not read was shown
// empty, so only an edit that is not empty changes it.
bool IsTodoContentChanged(const std::u16string& stored, const std::u16string& edited);

// A picture the viewer turned and stored, for the item |item|: swapped into
// |edit|, the editor of its shown row (text typed and not yet saved kept), or
// without one (null) into the item's stored text. True when |edit| took it
// and the row is to be saved; false otherwise, with |error| set when |edit|
// could not take it.
bool ReplaceTurnedTodoPicture(ui::RichEdit* edit, const ItemIdInfoType& item,
                              const std::u16string& old_file, int occurrence,
                              const std::u16string& new_file, std::u16string* error);

// The event filter of a row's editor ("re_content", every event): key down
// and character events while |edit| has the focus. Answers false to swallow
// the event. |item| is the row's item (new rows included).
bool FilterTodoContentKey(TodoRowHost& host, ui::RichEdit* edit, const ItemIdInfoType& item,
                          const ui::EventArgs& args);

// A release on a row's mask acts as a click while the cursor stayed within
// x0 - 2 <= x < x0 + 2, y0 - 2 <= y < y0 + 2 of the press; more is a drag.
bool IsTodoMaskClick(ui::UiPoint press, ui::UiPoint release);

// The three values a new row is created with.
struct NewTodoRowValues {
  int64_t top_at = 0;
  int64_t reserved = 0;
  int64_t sort = 0;
};
// A new row right after an item with |top_at| and |sort|: the same pin, and
// the next sort unless new items go in front (no overflow at the end).
NewTodoRowValues NewTodoRowAfter(int64_t top_at, int64_t sort, bool in_front);
// How long the keys typed after Enter wait for the next row (a team's create
// waits for the service's answer) before they go where the focus is.
inline constexpr int kNextTodoRowKeysMs = 5000;

// Renumbers the rows of |group| from |from_index| on, counting from
// |first_number|; |renumber| answers false for a row that is not an item
// row, which ends the pass. Answers how many rows took a number.
int RenumberTodoRows(ui::MultiSelectTreeNode* group, int from_index, int first_number,
                     const std::function<bool(ui::MultiSelectTreeNode* row, int number)>& renumber);

// A refill of a to-do group's rows with the items of its list, in order,
// around its new rows whose items are not among them (typed and not stored
// yet, or stored and not answered yet): those keep their place, text, caret
// and edit, so no reload of the list fills over what was typed. The other
// rows take the items in order. With |keep_new| false (the group shows
// another note now) no row is kept.
class TodoGroupRefill {
 public:
  TodoGroupRefill(ui::MultiSelectTreeNode* group, const TodoItemList& items, bool keep_new)
      : group_(group), items_(items), keep_new_(keep_new) {}
  // The next row to fill, past the kept ones; null when the group has no
  // more, and the caller adds one at Place().
  ui::MultiSelectTreeNode* Next();
  int Place() const { return child_; }
  // A row was added at Place().
  void Added() { ++child_; }
  // The rows past the filled ones, but the kept ones, go to |retire|.
  void RetireRest(const std::function<void(ui::MultiSelectTreeNode*)>& retire);
  // Whether a refill keeps |row|.
  bool Keeps(ui::Control* row) const;

 private:
  ui::MultiSelectTreeNode* group_;
  const TodoItemList& items_;
  bool keep_new_;
  int child_ = 0;
};

// Choices of the item menus.
enum DoneTodoItemMenuItemOpr {
  kDoneItemCancelDone = 0,
  kDoneItemCancelAbandon = 1,
  kDoneItemCopy = 2,
  kDoneItemInsertImage = 3,
  kDoneItemDelete = 4,
  kDoneItemDeleteDoneItems = 5,
  kDoneItemHotkeys = 6,
  kDoneItemSettings = 7,
};
enum UndoneTodoItemMenuItemOpr {
  kUndoneItemTop = 0,
  kUndoneItemDone = 1,
  kUndoneItemAbandon = 2,
  kUndoneItemCopy = 3,
  kUndoneItemRepeat = 4,
  kUndoneItemRemind = 5,
  kUndoneItemSort = 6,
  kUndoneItemDelete = 7,
  kUndoneItemPriorityUi = 8,
  kUndoneItemPriorityNui = 9,
  kUndoneItemPriorityUni = 10,
  kUndoneItemPriorityNuni = 11,
  kUndoneItemNew = 12,
  kUndoneItemAssign = 13,
  kUndoneItemInsertImage = 14,
  kUndoneItemDeleteDoneItems = 15,
  kUndoneItemHotkeys = 16,
  kUndoneItemSettings = 17,
};
enum TodoItemsMenuItemOpr { kTodoItemsTop = 0, kTodoItemsDelete = 1 };
enum TodoNoteBlankMenuItemOpr {
  kTodoBlankNew = 0,
  kTodoBlankSort = 1,
  kTodoBlankDeleteDoneItems = 2,
  kTodoBlankHotkeys = 3,
  kTodoBlankSettings = 4,
};

// What a single-item menu was opened for.
struct TodoItemMenuTarget {
  NoteIdInfoExType note;  // the note or list shown when it opened
  ItemIdInfoType item;
  CHARRANGE selection{-1, -1};
};

// The choice handlers. Each does nothing unless the host still shows the
// note; a single-item choice closes the open menu, finds the item's row
// (nothing when it is gone) and focuses it, except to insert a picture.
// Unknown values do nothing.
void OnDoneTodoItemMenuChoice(TodoRowHost& host, int choice, const TodoItemMenuTarget& target);
void OnUndoneTodoItemMenuChoice(TodoRowHost& host, int choice, const TodoItemMenuTarget& target);
void OnTodoItemsMenuChoice(TodoRowHost& host, int choice, const NoteIdInfoExType& note,
                           const std::vector<ItemIdInfoType>& items);
// The menus' move to |target|: the list takes the focus while |note| shows.
void OnTodoItemsMoveChoice(TodoRowHost& host, const NoteIdInfoExType& note,
                           const NoteIdInfoExType& target,
                           const std::vector<ItemIdInfoType>& items);
void OnTodoNoteBlankMenuChoice(TodoRowHost& host, int choice, const NoteIdInfoExType& note);

}  // namespace zettrapad
