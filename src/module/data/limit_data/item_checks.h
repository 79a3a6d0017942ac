// Whether an item operation may run: creating, editing, assigning, arranging,
// deleting, copying, completing, reopening and moving items of to-do, remind
// and time-axis notes. The checks combine the team rights, the lock of
// private notes, the assignment and repeat rules of to-do items and the cap
// of items per note.
//
// Thread: the UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/core/operation_records.h"
#include "src/module/data/limit_data/limit_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"

namespace zettrapad::LimitData {

bool CheckItemOperation(const ItemOperationInfoType& info, const LimitMessageContext& context);
bool CanDoItemOperation(const ItemOperationInfoType& info);
// As CanDoItemOperation for a to-do item the caller has just read: |item|
// stands for the stored one, which is not read again.
bool CanDoTodoItemOperation(const ItemOperationInfoType& info,
                            const TodoItemData::ItemCommonExData& item);
// Every entry passes silently; false for an empty list.
bool CanDoItemOperations(const std::vector<ItemOperationInfoType>& infos);

// |note| (a real note, or the to-do inbox) can take |add_count| more items:
// at most 500 in one note. A count that cannot be read refuses with
// "获取数据失败", a list of any other kind with "内部错误".
bool CheckItemCountPerNote(int64_t add_count, const NoteIdInfoExType& note,
                           const std::function<void(const std::u16string&)>& on_message);

}  // namespace zettrapad::LimitData
