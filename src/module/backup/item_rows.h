// Item rows of this layer: from a stored item (its fields as they are) and for
// an item written anew by a restore (a new id, its reminder times computed
// from now, since the stored ones belong to the time the item was kept).
//
// Stateless; the UI thread (the callers' thread).
#pragma once

#include <type_traits>
#include <vector>

#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"

namespace zettrapad::backup_rows {

// The members a kind's row shares with a stored item or another row, by name;
// a row without an id member (backup contents) takes none.
template <class Record, class Row>
void FillRow(const Record& item, Row* row) {
  if constexpr (std::is_base_of_v<RemindItemRemindData, Row>) {
    static_cast<RemindItemRemindData&>(*row) = item;
  } else if constexpr (std::is_base_of_v<TimeAxisItemRemindData, Row>) {
    static_cast<TimeAxisItemRemindData&>(*row) = item;
  } else {
    static_cast<TodoItemDoneData&>(*row) = item;
    static_cast<TodoItemCreaterData&>(*row) = item;
    static_cast<TodoItemNotifyData&>(*row) = item;
  }
  if constexpr (requires {
                  row->local_item_id;
                  item.local_item_id;
                }) {
    row->local_item_id = item.local_item_id;
  }
  row->content = item.content;
  if constexpr (requires { row->priority; }) row->priority = item.priority;
  if constexpr (requires { row->sort; }) {
    row->top_at = item.top_at;
    row->sort = item.sort;
  }
  row->create_at = item.create_at;
  row->update_at = item.update_at;
  row->next_remind_at = item.next_remind_at;
  if constexpr (requires { row->complete_at; }) row->complete_at = item.complete_at;
  if constexpr (requires {
                  row->delete_at;
                  item.delete_at;
                })
    row->delete_at = item.delete_at;
  if constexpr (requires {
                  row->remind_user_ids;
                  item.remind_user_ids;
                }) {
    row->remind_user_ids = item.remind_user_ids;
  }
  if constexpr (requires {
                  row->notify_user_ids;
                  item.notify_user_ids;
                }) {
    row->notify_user_ids = item.notify_user_ids;
    row->over_user_ids = item.over_user_ids;
    row->assignment_extra_data = item.assignment_extra_data;
  }
}

template <class Record, class Row>
void AppendRows(const std::vector<Record>& items, std::vector<Row>* rows) {
  for (const Record& item : items) FillRow(item, &rows->emplace_back());
}

// The reminder times of a row about to be written anew.
inline void RecomputeRemindTimes(UserTodoItemRow* row) {
  row->next_remind_at = TodoRecordNextRemindAt(*row, &GetCurrentSeconds);
}
inline void RecomputeRemindTimes(UserRemindItemRow* row) {
  row->next_remind_at = RemindRecordNextRemindAt(*row, &GetCurrentSeconds);
}
inline void RecomputeRemindTimes(UserTimeAxisItemRow* row) {
  TimeAxisRecordRemindTimes(*row, &GetCurrentSeconds, &row->next_remind_at, &row->complete_at);
}

// A new personal row of |item| (a backup content or a snapshot item, personal
// or team): a new id, its fields, fresh reminder times.
template <class Row, class Item>
Row NewRow(const Item& item) {
  Row row;
  FillRow(item, &row);
  row.local_item_id = CreateUuidString();
  RecomputeRemindTimes(&row);
  return row;
}

template <class Row, class Item>
std::vector<Row> NewRows(const std::vector<Item>& items) {
  std::vector<Row> rows;
  rows.reserve(items.size());
  for (const Item& item : items) rows.push_back(NewRow<Row>(item));
  return rows;
}

}  // namespace zettrapad::backup_rows
