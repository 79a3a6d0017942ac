// NoteTodoList: the to-do list of a note window. It reads a to-do note's (or
// a virtual to-do list's) items and builds the window's tree: the header row
// (the done list's date range), then two group rows, open items in the
// first and finished ones in the second; rows are reused by position, extra
// ones hidden. It owns what the rows do: selection, the check box, editing
// and its commit, new rows and their creation, Backspace and Enter, and the
// item menus (the shared behaviours of todo_row_behaviours.h).
//
// An edit of a saved item is written to the item edit journal while it is
// typed and stored when the editor loses the focus; a journal left by a
// killed program is stored when the row is next filled.
//
// Thread: UI thread. Owned by its NoteForm; every closure it posts or hands
// out is bound weakly to it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "kit/base/callback.h"
#include "src/gui/base/todo_row_behaviours.h"
#include "src/gui/base/todo_row_edit_session.h"
#include "src/gui/base/todo_row_window.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/tool/time/date_ids.h"

namespace ui {
class Box;
class RichEdit;
}  // namespace ui

namespace zettrapad {

class NoteForm;
class ItemsTreeView;
struct TodoItemGroup;
using TodoItemGroups = std::vector<TodoItemGroup>;
class TodoItemNodeBindData;

class NoteTodoList : public TodoRowHost,
                     public TodoRowWindow::Host,
                     public virtual nbase::SupportWeakCallback {
 public:
  explicit NoteTodoList(NoteForm* form);
  ~NoteTodoList() override;

  // Tests put a recorder in; nullptr puts the window's business base back.
  void SetActionsForTesting(TodoItemActions* actions) { test_actions_ = actions; }

  // Reading and building (the shown note).
  void Load();
  void FillGroups(const std::vector<TodoItemGroup>& groups);
  void FillDoneList(const std::u16string& header, const std::vector<TodoItemGroup>& groups);
  // The rows of |items| in |group|; a long group gets rows for a window of
  // them around what the list shows (todo_row_window.h).
  void FillGroupRows(ui::MultiSelectTreeNode* group, const TodoItemList& items, bool numbers);
  // The same for the items of |ids|, whose records are read for the rows
  // made only.
  void FillGroupIds(ui::MultiSelectTreeNode* group, std::vector<ItemIdInfoType> ids, bool numbers);
  void UpdateEmptyState();
  // The done list's range, local dates.
  void SetDoneRange(const DateIdInfo& from, const DateIdInfo& to);

  // Rows.
  void FillRow(ui::Box* row, const TodoItemData::ItemCommonExData& item, bool numbers, int number);
  void ApplyRowTheme(ui::Box* row, const std::u16string& priority, bool enabled, bool done,
                     bool abandoned);
  // A new row at |index| of |group| in edit mode; null when it cannot be made.
  ui::MultiSelectTreeNode* InsertNewRow(ui::MultiSelectTreeNode* group, int index,
                                        const NewTodoRowValues& values);
  void EnterEdit(ui::Box* row, bool at_point, ui::UiPoint point);
  void EnterEditWithSelection(ui::Box* row, const CHARRANGE& range);
  void LeaveEdit(ui::Box* row);
  void UpdateHover(ui::UiPoint p);
  // Menus of a saved row.
  void ShowItemMenuAt(ui::Box* row, const CHARRANGE& range, ui::UiPoint point, bool from_button);
  void ShowBlankMenu(ui::UiPoint point);
  bool IsEditing() const;
  // What came down put in place while the caret rests in a row: the rows
  // around it, added, gone or moved between the groups, and the row itself
  // with nothing typed, the caret left where it is; a row whose save is not
  // stored yet keeps its own, and while there is one the rows stay in place.
  void TakeStoredRows();
  // What a row's editor does when it loses the focus, as the rows bind it;
  // the business base binds it again after a dialog took the focus.
  ui::EventCallback NewRowFocusLostHandler(ui::Box* row, const NoteIdInfoExType& note, bool next);
  ui::EventCallback SavedRowFocusLostHandler(ui::Box* row);

  // TodoRowHost.
  TodoItemActions& Actions() override;
  void ShowItemTip(const std::u16string& text) override;
  void CloseOpenItemMenu() override;
  bool IsShowingTodoNote(const NoteIdInfoExType& note) override;
  ui::Control* FindTodoRow(const ItemIdInfoType& item) override;
  void FocusTodoList() override;
  void CreateTodoItem() override;
  void PostRemoveEmptyTodoRow(const ItemIdInfoType& item) override;

  // TodoRowWindow::Host.
  ui::MultiSelectTreeView* WindowTree() override;
  void FillWindowRows(ui::MultiSelectTreeNode* group, const TodoItemList& items, int first,
                      bool numbers) override;
  void WindowRowsMade() override;
  bool EditingRows() override;
  void ClearRowSelection() override;
  int WindowViewHeight() override;
  int WindowScalePercent() override;

  // The first group's row (open items); null before the tree has one.
  ui::MultiSelectTreeNode* OpenGroup();

 private:
  struct CommitRecord {
    NoteIdInfoExType note;
    ItemIdInfoType item;
    std::u16string content;
    NewTodoRowValues values;
    bool next = false;   // started by Enter: a new row follows
    bool retry = false;  // a row whose create was refused, asked for again
  };

  void LoadRows();
  // The two groups of a list read whole, as a list not long is read.
  bool ReadGroups(TodoItemGroups* groups);
  // The row whose editor has the focus; null when none has.
  ui::MultiSelectTreeNode* HeldRow();
  bool MayRefillAround(ui::MultiSelectTreeNode* held,
                       const std::vector<ui::MultiSelectTreeNode*>& rows,
                       const std::unordered_set<std::u16string>& journals);
  bool HoldsInPlace(ui::MultiSelectTreeNode* held, const TodoItemGroups& groups);
  void PlaceHeldRow(ui::MultiSelectTreeNode* group, const TodoItemList& items);
  void TakeHeldRow(ui::MultiSelectTreeNode* row,
                   const std::unordered_set<std::u16string>& journals);
  // The header hidden and the two groups under |labels|, each group's rows
  // by |fill|.
  using GroupFiller = std::function<void(int index, ui::MultiSelectTreeNode* group, bool numbers)>;
  void FillTwoGroups(const std::array<std::u16string, 2>& labels, bool both_empty,
                     const GroupFiller& fill);
  // Rows for |items|, the group's rows from its first on, numbered from
  // |first| + 1; the rows past them retired.
  void FillGroupRange(ui::MultiSelectTreeNode* group, const TodoItemList& items, int first,
                      bool numbers);
  ItemsTreeView* Tree();
  ui::MultiSelectTreeNode* GroupRow(int index);
  ui::MultiSelectTreeNode* AddGroupRow();
  void SetGroupTitle(ui::MultiSelectTreeNode* group, const std::u16string& title);
  bool DoneGroupExpanded();
  void HideGroupsFrom(int first);
  void RetireMultiSelectChildRows(ui::MultiSelectTreeNode* group, int first);
  void RetireRow(ui::MultiSelectTreeNode* row);
  void RefreshRowThemeOf(ui::Box* row, const TodoItemData::ItemCommonExData& item);
  void ClearSelection();
  void ShowEditTail(ui::Box* row, bool editing);
  void RowMenu(ui::Box* row);
  // Scrolls the list to |row| once it has a size: at most kScrollRetries
  // tries, kScrollRetryMs apart.
  void ScrollRowIntoView(ui::Control* row, int retries = 0);
  static constexpr int kScrollRetries = 10;
  static constexpr int kScrollRetryMs = 50;
  ui::MultiSelectTreeNode* CreateItemRow();
  void BindSavedRow(ui::Box* row);
  void BindNewRow(ui::Box* row, const NoteIdInfoExType& note, bool next);
  void UnbindRow(ui::Box* row);
  bool LineNumbersOn() const;
  void RenumberFrom(ui::MultiSelectTreeNode* group, int index, int first);
  void SelectAlone(ui::Control* row);
  void ToggleSelection(ui::Control* row, bool capped);
  void UpdateTextCount(ui::RichEdit* edit);

  // Saved rows.
  void OnRowClick(ui::Box* row);
  void OnMaskButtonUp(ui::Box* row, const ui::EventArgs& args);
  void OnCheck(ui::Box* row, bool selected);
  bool OnContentKillFocus(ui::Box* row);
  void SaveRowContent(ui::Box* row);
  void OnContentDoubleClick(ui::Box* row, ui::UiPoint point);
  void OnImageRotationStored(const ItemIdInfoType& item, const std::u16string& old_file,
                             int occurrence, const std::u16string& new_file);
  void OnContentReturn(ui::Box* row);
  void OnContentTextChanged(ui::Box* row);
  void WriteJournal(const ItemIdInfoType& item);
  void RemoveEmptyRow(const ItemIdInfoType& item);

  // New rows.
  bool OnNewContentKillFocus(ui::Box* row, const NoteIdInfoExType& note, bool next);
  void OnNewContentReturn(ui::Box* row, const NoteIdInfoExType& note);
  void CommitRow(ui::Box* row, const NoteIdInfoExType& note, bool next, bool retry);
  void RequestNewRowMenu(ui::Box* row, const NoteIdInfoExType& note, ui::UiPoint point);
  // Asks for the new row's item at once: whatever takes the window's content
  // or closes it next comes after the request.
  void Commit(const CommitRecord& record);
  // The row's editor let go of once its loss of focus is over.
  void UnbindCommittedRow(const CommitRecord& record);
  void OnCreated(const CommitRecord& record, bool ok, const std::u16string& message,
                 const std::u16string& remote_id);
  void TurnIntoSaved(ui::Box* row, const TodoItemData::ItemCommonExData& item);
  // A new row after |row|, placed after an item of |top_at| and |sort|.
  bool InsertRowAfter(ui::MultiSelectTreeNode* row, int64_t top_at, int64_t sort);

  // Menus.
  void KeepMenu(std::function<void()> closer);
  bool OpenMenu(TodoItemMenuRequest request);
  ui::UiPoint CursorPoint();

  NoteForm* form_;
  BusinessTodoItemActions actions_;
  TodoItemActions* test_actions_ = nullptr;
  std::function<void()> menu_closer_;
  ui::UiPoint press_point_;
  DateIdInfo done_from_;
  DateIdInfo done_to_;
  TodoRowEditSession row_session_;
  // While a whole list is filled: the items that have a journal, read once.
  std::optional<std::unordered_set<std::u16string>> list_journals_;
  // While a download is taken in with the caret in a row: the rows that show
  // their stored items already are left alone, and |held_row_| (the caret's)
  // keeps its place and item.
  bool taking_ = false;
  ui::MultiSelectTreeNode* held_row_ = nullptr;
  TodoRowWindow window_{this};
  NoteIdInfoExType window_note_;  // the note its groups are of
  // A refill keeps the new rows not stored yet; not when another note's
  // list replaces them.
  bool keep_new_rows_ = true;
  bool scroll_watched_ = false;
};

}  // namespace zettrapad
