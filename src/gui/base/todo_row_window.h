// TodoRowWindow: the rows of a long to-do group, in either window (the note
// window's to-do list and the main window's to-do panel). A group of more
// than kWholeGroupRows items keeps their ids only, and rows are made (their
// records read) for a window of kWindowRows of them around what the list
// shows, moved as it scrolls; a list just shown starts with two screens of
// rows, the rest made at its first scroll. A margin above the first row made
// and one below the last stand for the rows before and after, at an
// estimated height each, so the scroll range is the whole list's and the
// memory is the window's, whatever the number of items.
//
// The window owns where its rows are and which items they show; the host
// fills the rows (its look, bindings and handlers) and says when its rows
// are edited, as such a row is not refilled under the editor.
//
// Thread: UI thread. Owned by its host; holds no row beyond a call.
#pragma once

#include <cstddef>
#include <vector>

#include "src/core/id_info.h"
#include "src/gui/base/controls/multi_select_tree_view.h"
#include "src/module/data/todo_item_data/todo_item_data.h"

namespace zettrapad {

class TodoRowWindow {
 public:
  static constexpr size_t kWholeGroupRows = 300;
  static constexpr int kWindowRows = 90;

  class Host {
   public:
    virtual ~Host() = default;
    // The tree the groups are children of the root of; null when gone.
    virtual ui::MultiSelectTreeView* WindowTree() = 0;
    // Rows for |items|, |group|'s rows from its first on, numbered from
    // |first| + 1; the rows past them retired.
    virtual void FillWindowRows(ui::MultiSelectTreeNode* group, const TodoItemList& items,
                                int first, bool numbers) = 0;
    // The rows of a move are made: their widths fitted.
    virtual void WindowRowsMade() {}
    // A row of the list has an editor with the focus, or asks for its item.
    virtual bool EditingRows() = 0;
    virtual void ClearRowSelection() = 0;
    // The height of the list's view before it was laid out: 0 if unknown.
    virtual int WindowViewHeight() = 0;
    virtual int WindowScalePercent() = 0;
  };

  explicit TodoRowWindow(Host* host) : host_(host) {}
  TodoRowWindow(const TodoRowWindow&) = delete;
  TodoRowWindow& operator=(const TodoRowWindow&) = delete;

  // Another list's groups start at their top.
  void Reset() { groups_.clear(); }

  // The rows of |items| in |group|: a long group gets a window of them, its
  // records taken from |items|.
  void FillItems(ui::MultiSelectTreeNode* group, const TodoItemList& items, bool numbers);
  // The same for the items of |ids|, whose records are read for the rows
  // made only. False when they could not be read.
  bool FillIds(ui::MultiSelectTreeNode* group, std::vector<ItemIdInfoType> ids, bool numbers);

  // The items before |group|'s first row (0 but in a long group): row k of
  // the group shows item first + k.
  int FirstOf(ui::MultiSelectTreeNode* group);
  // Whether |group| is a long group.
  bool IsLong(ui::MultiSelectTreeNode* group) { return Of(group) != nullptr; }
  // Moves the window of the group holding |item| so that it has a row;
  // false when no long group holds it or it has a row already.
  bool MakeRowFor(const ItemIdInfoType& item);
  // A row was added to |group| or taken from it (a new row): the margins
  // stay around the rows shown.
  void RowsChanged(ui::MultiSelectTreeNode* group);
  // |group|'s window at its start or its end, and the list showing it, where
  // a new item goes.
  void ShowEdge(ui::MultiSelectTreeNode* group, bool start);
  // The windows follow the list's scroll: the host calls it on the tree's
  // scroll change.
  void OnScrolled();

 private:
  struct Group {
    int place = 0;                    // its place among the root's children
    std::vector<ItemIdInfoType> ids;  // all its items, in order
    TodoItemList shown;               // the records of those with a row
    bool numbers = false;
    int first = 0;           // the first item with a row
    int count = 0;           // the rows made
    int rows = kWindowRows;  // the rows wanted
    int row_height = 0;
  };
  void FillLong(ui::MultiSelectTreeNode* group, std::vector<ItemIdInfoType> ids,
                const TodoItemList* all, bool numbers);
  // |group| no long group, its rows without a window's margins.
  void Drop(ui::MultiSelectTreeNode* group);
  // The records of the window's items into |g|'s shown, its count and first
  // fitted to its ids; false when they could not be read.
  bool ReadItems(Group* g, const TodoItemList* all);
  Group* Of(ui::MultiSelectTreeNode* group);
  void PlaceMargins(ui::MultiSelectTreeNode* group, const Group& g);
  // Moves |g|'s window to start at |first|; the list keeps showing what it
  // showed where those rows are made.
  void Move(ui::MultiSelectTreeNode* group, Group* g, int first);

  Host* host_;
  std::vector<Group> groups_;
  bool moving_ = false;
};

}  // namespace zettrapad
