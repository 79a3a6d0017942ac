#include "src/module/sync/sync_team_item_note_kinds.h"

#include "src/tool/time/item_remind.h"

namespace zettrapad {
namespace {

// The ids, text and times every team item row takes from its wire record.
template <class Record, class Wire>
Record TeamItemRowFromApi(const Wire& item, int64_t delete_at) {
  Record row;
  row.remote_item_id = item.chunk_id;
  row.remote_note_id = item.note_id;
  row.team_id = item.team_id;
  row.content = item.content;
  row.create_at = item.create_at;
  row.update_at = item.update_at;
  row.delete_at = delete_at;
  if constexpr (requires { row.sort; }) {
    row.top_at = item.top_at;
    row.sort = item.sort;
  }
  if constexpr (requires { row.priority; }) row.priority = item.priority;
  return row;
}

}  // namespace

TeamRemindItemTraits::Record TeamRemindItemTraits::FromApi(const AllWire& item, int64_t delete_at) {
  Record row = TeamItemRowFromApi<Record>(item, delete_at);
  static_cast<RemindItemRemindData&>(row) = item;
  row.remind_user_ids = item.remind_user_ids;
  row.next_remind_at = RemindRecordNextRemindAt(row, GetCurrentSeconds);
  return row;
}

TeamTimeAxisItemTraits::Record TeamTimeAxisItemTraits::FromApi(const AllWire& item,
                                                               int64_t delete_at) {
  Record row = TeamItemRowFromApi<Record>(item, delete_at);
  static_cast<TimeAxisItemRemindData&>(row) = item;
  row.remind_user_ids = item.remind_user_ids;
  TimeAxisRecordRemindTimes(row, GetCurrentSeconds, &row.next_remind_at, &row.complete_at);
  return row;
}

TeamTodoItemTraits::Record TeamTodoItemTraits::FromApi(const AllWire& item, int64_t delete_at) {
  Record row = TeamItemRowFromApi<Record>(item, delete_at);
  static_cast<TodoItemNotifyData&>(row) = item;
  static_cast<TodoItemCreaterData&>(row) = item;
  static_cast<TodoItemDoneData&>(row) = item;
  row.notify_user_ids = item.notify_user_ids;
  row.over_user_ids = item.over_user_ids;
  row.assignment_extra_data = item.assignment_extra_data;
  row.next_remind_at = TodoRecordNextRemindAt(row, GetCurrentSeconds);
  return row;
}

}  // namespace zettrapad
