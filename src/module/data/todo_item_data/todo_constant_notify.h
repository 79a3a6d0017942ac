// The reminder-and-repeat block of a to-do item: its defaults, its copy
// between the records that carry it, and the next reminder it gives. Every
// record carries the block as the base TodoItemNotifyData, so one function
// serves every form; the assignment fields of the team forms sit outside the
// block and are never touched here.
#pragma once

#include <cstdint>

#include "src/core/todo_item_fields.h"
#include "src/core/view_records.h"

namespace zettrapad {

// The next reminder of the block, in seconds since 1970, from the wall clock
// now; 0 when none of the three switches is "on" (the clock is then not read).
int64_t ComputeTodoNotifyTime(const TodoItemNotifyData& block);
inline void ComputeTodoNotifyTime(const TodoItemNotifyData& block, int64_t* next_remind_at) {
  *next_remind_at = ComputeTodoNotifyTime(block);
}

// The block of a new item, from the account-wide defaults (numbers that do not
// read as numbers give 0).
TodoItemNotifyData DefaultTodoConstantAndNotifyInfo();
inline void ResetTodoConstantAndNotifyInfo(TodoItemNotifyData* block) {
  *block = DefaultTodoConstantAndNotifyInfo();
}

inline void CopyTodoConstantAndNotifyInfo(const TodoItemNotifyData& source,
                                          TodoItemNotifyData* destination) {
  *destination = source;
}
// The repeat editor's form carries notify_user_ids beside the block; it is
// not copied.
void CopyTodoConstantAndNotifyInfo(const ConstantData& source, TodoItemNotifyData* destination);

}  // namespace zettrapad
