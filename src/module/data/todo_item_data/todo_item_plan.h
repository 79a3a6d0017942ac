// What completing or abandoning a to-do item up to one occurrence changes: a
// repeating item moves to its next occurrence and each occurrence done on the
// way becomes a done copy; its last occurrence finishes it. An assigned team
// item is done only by an assignee who has not finished their part. Pure
// computation on the item, the clock and the signed-in user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/view_records.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {

// One occurrence done on the way: it becomes a done copy of the item.
struct TodoItemDoneOccurrence {
  int64_t create_at = 0;  // microseconds, the occurrence's midnight
  int64_t done_at = 0;
  int64_t update_at = 0;
  std::u16string constant_at;
};

struct TodoItemDoPlan {
  bool has_do_info = false;  // the item itself becomes done or abandoned
  bool has_constant_at = false;
  std::u16string constant_at;  // the item's new constant_at
  bool has_create_at = false;
  int64_t create_at = 0;
  std::vector<TodoItemDoneOccurrence> occurrences;  // oldest first
  size_t overdue_count = 0;                         // leading occurrences before the asked date
};

// Where a repeating item stands today, and the plan that catches it up.
struct TodoItemOverdueInfo {
  DateIdInfo current = kNoDateChosen;  // constant_at's date
  DateIdInfo latest = kNoDateChosen;   // the latest occurrence not after today
  TodoItemDoPlan plan;
};

// Personal and unassigned items: anyone. Assigned team items: an assignee who
// has not finished, and then |assigned_to_me|.
bool CanCurrentUserDoTodoItem(const TodoItemData::ItemCommonExData& item, bool* assigned_to_me);

TodoItemDoPlan MakeWholeItemDoPlan(const TodoItemData::ItemCommonExData& item);
TodoItemDoPlan MakeLastOccurrenceDoPlan(const std::u16string& occurrence, int64_t seconds);
// The done copies get done_at |now|, |now| + 1 … in order (microseconds).
// False, |plan| untouched, for a finished item, a date that is no occurrence or
// a user who may not do it.
bool MakeTodoItemDoPlan(const TodoItemData::ItemCommonExData& item, const DateIdInfo& date,
                        TodoItemDoPlan* plan);
bool MakeTodoItemDoPlanAt(const TodoItemData::ItemCommonExData& item, const DateIdInfo& date,
                          int64_t now, TodoItemDoPlan* plan);
bool MakeTodoItemOverdueInfo(const TodoItemData::ItemCommonExData& item, TodoItemOverdueInfo* info);
bool MakeTodoItemOverdueInfoAt(const TodoItemData::ItemCommonExData& item, const DateIdInfo& today,
                               int64_t now, TodoItemOverdueInfo* info);

}  // namespace zettrapad
