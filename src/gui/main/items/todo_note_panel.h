// The to-do panel of the main window's note area: a real to-do note or one of
// the virtual to-do lists (today, overdue, coming, assigned to me, done, the
// inbox) in the item tree "tv_items": a hidden header node (index 0; the done
// list's date range and export), the open items (1) and the finished ones (2),
// or one group per day in the done list. Rows are reused by position, carry a
// `TodoItemBindData` and are edited in place: a click edits, the check box
// completes, a new item is an unsaved row created when it loses the focus,
// Enter chains the next one. The rows behave as the note window's (the
// shared behaviours of todo_row_behaviours.h, through TodoPanelRowHost). An
// edit of a saved item goes to the item edit journal while it is typed and
// is stored when the editor loses the focus; a journal left by a killed
// program is stored when the row is next filled.
//
// Every operation finds the main window itself and returns quietly when it is
// not open or a control is missing. Thread: UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/theme/note_color_schemes.h"
#include "src/gui/base/todo_row_behaviours.h"
#include "src/gui/base/todo_row_edit_session.h"
#include "src/gui/base/todo_row_window.h"
#include "src/gui/main/items/item_note_panels.h"
#include "src/module/data/todo_item_data/todo_item_data.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

class MainForm;
// A group of the data layer's to-do lists and a group's ids alone
// (todo_item_lists.h).
struct TodoItemGroup;
struct TodoItemIdGroup;

// What a to-do row's look is drawn from, as the row's last fill found it.
struct TodoRowLookData {
  bool filled = false;
  std::u16string priority;
  bool enabled = false;  // the check box can be clicked
  bool done = false;
  bool abandoned = false;
};

// The row theme a row wears: the theme's number (0: none known) and the
// scale. Such a row is themed again only for its text, which a fill puts in
// anew; the fill sets the check box's look from the item.
struct TodoRowThemed {
  uint64_t theme = 0;
  int scale = 0;
  bool operator==(const TodoRowThemed&) const = default;
};

// The row data of a to-do row: the item lists' shared to-do binding and the
// row's look data, so a theme reads no item again.
struct TodoItemBindData : TodoItemNodeBindData {
  TodoRowLookData look;
  TodoRowThemed themed;  // kept from the row's binding before a fill
};

// A row's to-do binding; null for a null row or a row without one.
inline TodoItemBindData* BindingOfRow(ui::Control* row) {
  return row ? dynamic_cast<TodoItemBindData*>(row->GetUserDataBase()) : nullptr;
}

// Where a new item goes in its group, and the order it takes.
struct NewItemPlacement {
  int position = 0;
  int64_t sort = 0;
};

// What a new row's commit hands on.
struct NewTodoItemCommit {
  NoteIdInfoExType note;
  ItemIdInfoType item;
  std::u16string content;
  int64_t top_at = 0;
  int64_t reserved = 0;
  int64_t sort = 0;
  bool continue_after = false;  // Enter started the commit
  bool retry = false;           // a row whose create was refused, asked for again
};

struct TodoNotePanel {
  static ItemsTreeView* FindItemsTree();
  static void BindEvents();
  static void Show(const NoteIdInfoExType& selection);
  static void ShowNote(const NoteIdInfoExType& selection);
  static void ShowVirtualList(const NoteIdInfoExType& selection);
  static void ApplyTheme(const NoteIdInfoExType& selection, const NoteThemeInfo& theme);
  static bool Layout();
  static int GetPanelWidth();
  static bool CaptureListState(ItemListState* state);
  static void RestoreListState(const ItemListState& state);
  // True while a row of the panel is edited or a new row's item is asked
  // for: the main window then holds its reloads back.
  static bool IsEditing();
  // Only |item|'s text changed (its place and group kept): its row takes the
  // stored item alone. True when taken, or when the panel shows another
  // note or list without a row of it; false when the list is to be loaded
  // anew (the row is edited, being made, or not made).
  static bool TakeItemContent(const NoteIdInfoExType& note, const ItemIdInfoType& item);

  // The tree.
  static void FillTree(MainForm* form, const NoteIdInfoExType& note,
                       const std::vector<TodoItemGroup>& groups);
  static void FillDoneTree(MainForm* form, const NoteIdInfoExType& note,
                           const std::u16string& header, const std::vector<TodoItemGroup>& groups);
  // A real note's two groups by their items' ids, the records read for the
  // rows made (a long group's window, todo_row_window.h).
  static void FillTreeIds(MainForm* form, const NoteIdInfoExType& note,
                          std::vector<TodoItemIdGroup> groups);
  // |group|'s title and rows, in the fill the row host started.
  static void FillGroup(MainForm* form, ui::MultiSelectTreeNode* group, const TodoItemGroup& items,
                        bool line_numbers);
  // Rows for |items|, the group's rows from its first on, numbered from
  // |first| + 1; the rows past them retired. |keep_new|: the tree shows the
  // same note, whose new rows not stored yet stay as they are.
  static void FillGroupRange(MainForm* form, ui::MultiSelectTreeNode* group,
                             const TodoItemList& items, int first, const NoteIdInfoExType& note,
                             bool line_numbers, bool keep_new);
  static void FillRow(MainForm* form, ui::Box* row, const TodoItemData::ItemCommonExData& item,
                      const NoteIdInfoExType& note, bool line_numbers, int line_number);
  static bool OnGroupNodeClick(ui::EventArgs* args);
  static void RenumberRows(ui::MultiSelectTreeNode* group, int first_index, int first_number);
  // |row| shows |item| again under |number|, in the shown theme.
  static void RefillRow(MainForm* form, ui::MultiSelectTreeNode* row,
                        const TodoItemData::ItemCommonExData& item, const NoteIdInfoExType& shown,
                        const TodoItemRowTheme& theme, int number);

  // Rows, selection and view.
  static ui::MultiSelectTreeNode* FindItemRow(ui::MultiSelectTreeView* tree,
                                              const ItemIdInfoType& item);
  static void CollectSelectedItems(ui::MultiSelectTreeView* tree, std::vector<ItemIdInfoType>* out);
  static void AddRowToSelection(ui::MultiSelectTreeView* tree, const ItemIdInfoType& item,
                                int limit);
  static void RevealItem(bool select, const NoteIdInfoExType& note, const ItemIdInfoType& item);
  static void UpdateBodyVisibility();
  static void UpdateRowMenuButtons(ui::UiPoint point);

  // Edit mode and the text counter.
  static void BindRowEvents(ui::Box* row);
  static void EnterRowEdit(ui::Box* row, bool at_point, ui::UiPoint point);
  static void LeaveRowEdit(ui::Box* row);
  static void SetThemeButtonVisible(bool visible);
  static void ShowTextCount(int count, int limit);
  static void ShowTextCountBox(bool visible);
  static bool HasRowContent(ui::RichEdit* edit);

  // Saved rows.
  static bool OnRowClick(ui::EventArgs* args);
  // A release on the mask at |point| (client): the check box, the menu
  // button or edit mode, wherever the press was.
  static void OnMaskButtonUp(ui::Box* row, ui::UiPoint point);
  static bool OnCheckChanged(ui::Box* row, bool checked);
  static void OnContentKillFocus(ui::Box* row);
  static void OnContentTextChanged(ui::Box* row);
  static bool FilterContentKeys(ui::Box* row, const ui::EventArgs& args);
  static void OnContentReturn(ui::Box* row);
  static void OnContentDoubleClick(ui::Box* row, ui::UiPoint point);
  // The viewer stored a turned copy of a picture of |item|.
  static void OnImageRotationStored(const ItemIdInfoType& item, const std::u16string& old_file,
                                    int occurrence, const std::u16string& new_file);
  static void OnDraftButtonClick(ui::Box* row);
  static void RemoveEmptyRow(const ItemIdInfoType& item);
  // The journal of the edited row of |item| (a new row's with its note).
  static void WriteEditJournal(const ItemIdInfoType& item);
  static void WriteNewRowJournal(const NoteIdInfoExType& note, const ItemIdInfoType& item);

  // Item menus; at most one is open (the pending menu closer).
  static void ShowRowItemMenu(ui::Box* row, const CHARRANGE& range, ui::UiPoint screen,
                              bool from_button);
  static void ShowItemMenu(ui::Box* row, ui::UiPoint screen, const CHARRANGE& range);
  static void ShowItemsMenu(ui::UiPoint screen, const std::vector<ItemIdInfoType>& items);
  static void ShowBlankMenu();
  static void OnMenuButtonClick(ui::Box* row);
  // A new row's menu waits until its item is saved.
  static void RequestNewRowMenu(ui::Box* row, const NoteIdInfoExType& note, ui::UiPoint screen);
  static void OnDeferredRowMenu(const NoteIdInfoExType& note, const CHARRANGE& range,
                                ui::UiPoint screen, const ItemIdInfoType& item);
  static void EnterRowEditWithSelection(ui::Box* row, const CHARRANGE& range);

  // New items.
  static ui::Box* StartNewItem();
  static NewItemPlacement PlaceNewItemInFront(ui::MultiSelectTreeNode* group, int64_t max_sort);
  static bool PlaceNewItemAtEnd(ui::MultiSelectTreeNode* group, int64_t max_sort,
                                NewItemPlacement* out);
  static ui::Box* InsertNewRow(ui::MultiSelectTreeNode* group, int index,
                               const NoteIdInfoExType& note, int64_t top_at, int64_t sort);
  static void BindNewRowEvents(ui::Box* row, const NoteIdInfoExType& note);
  static void UnbindNewRowEvents(ui::Box* row);
  static void OnNewRowKillFocus(const NoteIdInfoExType& note, ui::Box* row, bool continue_after);
  static void OnNewRowReturn(const NoteIdInfoExType& note, ui::Box* row);
  static void CommitRow(const NoteIdInfoExType& note, ui::Box* row, bool continue_after,
                        bool retry);
  static void CommitNewRow(const NewTodoItemCommit& commit);
  // |item| is the stored item's id (a team's from the service).
  static void OnNewItemCreated(const NewTodoItemCommit& commit, bool ok,
                               const std::u16string& message, const ItemIdInfoType& item);
  // A new row after |row|, placed after an item of |top_at| and |sort|.
  static bool InsertRowAfter(ui::MultiSelectTreeNode* row, const NoteIdInfoExType& note,
                             int64_t top_at, int64_t sort);
  static void MakeRowSaved(ui::Box* row, const TodoItemData::ItemCommonExData& item,
                           const NoteIdInfoExType& note);

  // The done list's date range and export.
  static bool OnDateHeaderClick(ui::EventArgs* args);
  static void OnDoneDateRangeChosen(int64_t start, int64_t end);
  static bool OnExportButtonClick(ui::EventArgs* args);
  static void OnExportFolderChosen(bool ok, const std::u16string& path);
};

// The main window's side of the to-do rows' shared behaviours and of the
// long groups' row windows: one for the program, finding the main window on
// every call.
class TodoPanelRowHost : public TodoRowHost, public TodoRowWindow::Host {
 public:
  static TodoPanelRowHost& Get();
  // Tests put a recorder in; nullptr puts the main window's business base back.
  void SetActionsForTesting(TodoItemActions* actions) { test_actions_ = actions; }

  TodoItemActions& Actions() override;
  void ShowItemTip(const std::u16string& text) override;
  void CloseOpenItemMenu() override;
  bool IsShowingTodoNote(const NoteIdInfoExType& note) override;
  ui::Control* FindTodoRow(const ItemIdInfoType& item) override;
  void FocusTodoList() override;
  void CreateTodoItem() override;
  void PostRemoveEmptyTodoRow(const ItemIdInfoType& item) override;
  // The edit of the row being edited in the main window's list.
  TodoRowEditSession& RowSession() { return row_session_; }

  // The row windows of the tree's groups; a fill of another note's list or
  // into another tree starts them anew.
  TodoRowWindow& Window() { return window_; }
  void StartFill(ItemsTreeView* tree, const NoteIdInfoExType& note, bool keep_new);
  void EndFill() { filling_ = false; }

  // TodoRowWindow::Host.
  ui::MultiSelectTreeView* WindowTree() override;
  void FillWindowRows(ui::MultiSelectTreeNode* group, const TodoItemList& items, int first,
                      bool numbers) override;
  bool EditingRows() override;
  void ClearRowSelection() override;
  int WindowViewHeight() override;
  int WindowScalePercent() override;

 private:
  TodoRowEditSession row_session_;
  TodoRowWindow window_{this};
  const ItemsTreeView* filled_tree_ = nullptr;  // compared only
  NoteIdInfoExType filled_note_;
  bool keep_new_ = true;
  bool filling_ = false;  // a fill of the whole tree, not a window's move
  BusinessTodoItemActions business_{nullptr};
  TodoItemActions* test_actions_ = nullptr;
};

// Without "show_over_assign_todo_item_onoff" on: drops the open assigned team
// items whose assignment is over for the viewer; the rest keep their order.
void FilterOverAssignedTodoItems(TodoItemList* items);

// The main window's looks of to-do rows, their header and group nodes, and
// the panel's text counter. The check box's refresh keeps the look data in
// the row's binding; the row theme draws from it.
void RefreshTodoCheckBox(ui::Box* row, int dpi_percent, const TodoItemData::ItemCommonExData& item);
void ApplyTodoRowTheme(ui::Box* row, const std::u16string& priority, bool enabled, bool done,
                       bool abandoned, const TodoItemRowTheme& theme);
void RefreshTodoRowTheme(ui::Box* row, const TodoItemRowTheme& theme);
void ApplyTodoHeaderNodeTheme(ui::Box* node, int dpi_percent, const TodoItemRowTheme& theme);
void ApplyTodoGroupNodeTheme(ui::MultiSelectTreeNode* node, int dpi_percent,
                             const TodoItemRowTheme& theme);
void ApplyTodoItemTreeTheme(ui::MultiSelectTreeView* tree, int dpi_percent,
                            const TodoItemRowTheme& theme);
void ApplyTextCounterColours(ui::Box* box, const NoteThemeInfo& note_theme);

// The main window's done-list range: at most this many days past the start.
inline constexpr int64_t kDoneRangeDays = 32;

}  // namespace zettrapad
