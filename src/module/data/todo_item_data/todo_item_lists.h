// The two groups in which a to-do list shows its items: a real note's open and
// finished items, or a virtual list's (today, overdue, coming, assigned to me,
// inbox) from the date and assignment queries; the done list day by day. UI
// thread; reads only. An empty team id names the personal lists, whose date
// lists hide the items of locked private notes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/tool/time/time_ranges.h"

namespace zettrapad {

struct TodoItemGroup {
  std::u16string label;  // empty for the first group
  TodoItemList items;
};
using TodoItemGroups = std::vector<TodoItemGroup>;

// Always two groups, the second under its heading. False, |out| untouched, for
// a list that is grouped otherwise ("done", "remind_me"), the personal
// "assign_me", a note without its id, or a failed read.
bool GroupTodoItemsByDate(const NoteIdInfoExType& list, TodoItemGroups* out);
bool CountTodoItemsOfList(const NoteIdInfoExType& list, int64_t* count);
// A list's two groups as GroupTodoItemsByDate gives them, their items' ids
// only, without reading a record (the filters of the virtual lists are in
// the reads). False, |out| untouched, where GroupTodoItemsByDate is, or a
// failed read.
struct TodoItemIdGroup {
  std::u16string label;
  std::vector<ItemIdInfoType> ids;
};
bool GroupTodoItemIdsOfNote(const NoteIdInfoExType& list, std::vector<TodoItemIdGroup>* out);
// The live items of |ids| in that order; an id whose item is gone (deleted
// since) gives none, its place in |ids| goes to |gone|.
bool ReadTodoItemsByIds(const std::vector<ItemIdInfoType>& ids, TodoItemList* out,
                        std::vector<size_t>* gone);
// The "done" list over [from, to] (seconds), a group per day of completion,
// newest first, and the range as "Y.M.D ~ Y.M.D".
bool GetDoneTodoListGroups(const NoteIdInfoExType& list, std::u16string* range_text, int64_t from,
                           int64_t to, TodoItemGroups* out);

// The readers, around the local midnight |today| (seconds).
bool GetTodayTodoItems(const std::u16string& team_id, TodoItemList* open, TodoItemList* finished,
                       int64_t today = GetTodayStartSeconds());
// Due in the seven days before today (latest first), and earlier.
bool GetExpiredTodoItems(const std::u16string& team_id, TodoItemList* recent, TodoItemList* older,
                         int64_t today = GetTodayStartSeconds());
// Due in the seven days after today (earliest first), and later.
bool GetComingTodoItems(const std::u16string& team_id, TodoItemList* near, TodoItemList* later,
                        int64_t today = GetTodayStartSeconds());
bool GetAssignedToMeTodoItems(const std::u16string& team_id, TodoItemList* open,
                              TodoItemList* finished);
bool GetTodoInboxItems(const std::u16string& team_id, TodoItemList* open, TodoItemList* finished);

}  // namespace zettrapad
