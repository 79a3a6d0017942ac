// Item rows of the three item kinds from their wire records, team and
// personal: the reminder columns as sent, the reminder times computed afresh
// from them and the clock.
//
// Thread: any; plain values.
#pragma once

#include <cstdint>
#include <type_traits>

#include "src/core/item_fields.h"
#include "src/core/todo_item_fields.h"
#include "src/module/sync/sync_team_rows.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

template <class Record, class Wire>
Record RemindItemRowFromApi(const Wire& item, int64_t delete_at) {
  Record row = ItemRowFromApi<Record>(item, delete_at);
  static_cast<RemindItemRemindData&>(row) = item;
  if constexpr (requires { row.remind_user_ids; }) row.remind_user_ids = item.remind_user_ids;
  row.next_remind_at = RemindRecordNextRemindAt(row, GetCurrentSeconds);
  return row;
}

template <class Record, class Wire>
Record TimeAxisItemRowFromApi(const Wire& item, int64_t delete_at) {
  Record row = ItemRowFromApi<Record>(item, delete_at);
  static_cast<TimeAxisItemRemindData&>(row) = item;
  if constexpr (requires { row.remind_user_ids; }) row.remind_user_ids = item.remind_user_ids;
  TimeAxisRecordRemindTimes(row, GetCurrentSeconds, &row.next_remind_at, &row.complete_at);
  return row;
}

template <class Record, class Wire>
Record TodoItemRowFromApi(const Wire& item, int64_t delete_at) {
  Record row = ItemRowFromApi<Record>(item, delete_at);
  static_cast<TodoItemNotifyData&>(row) = item;
  static_cast<TodoItemCreaterData&>(row) = item;
  static_cast<TodoItemDoneData&>(row) = item;
  if constexpr (requires { row.notify_user_ids; }) {
    row.notify_user_ids = item.notify_user_ids;
    row.over_user_ids = item.over_user_ids;
    row.assignment_extra_data = item.assignment_extra_data;
  }
  row.next_remind_at = TodoRecordNextRemindAt(row, GetCurrentSeconds);
  return row;
}

// A downloaded item whose reminder is the one stored keeps the stored next
// time when that is none (given) or still to come: computed again from the
// clock, a reminder given in the minute under way would be due once more. A
// stored time that has passed (missed) or a reminder with none left now
// takes the computed one.
template <class Record>
void KeepStoredReminderTime(const Record& stored, Record* record) {
  bool same = false;
  if constexpr (std::is_base_of_v<TodoItemNotifyData, Record>) {
    same = static_cast<const TodoItemNotifyData&>(stored) ==
           static_cast<const TodoItemNotifyData&>(*record);
  } else if constexpr (std::is_base_of_v<RemindItemRemindData, Record>) {
    same = static_cast<const RemindItemRemindData&>(stored) ==
           static_cast<const RemindItemRemindData&>(*record);
  } else if constexpr (std::is_base_of_v<TimeAxisItemRemindData, Record>) {
    same = static_cast<const TimeAxisItemRemindData&>(stored) ==
           static_cast<const TimeAxisItemRemindData&>(*record);
  }
  if (!same || record->next_remind_at == 0) return;
  if (stored.next_remind_at == 0 || stored.next_remind_at > GetCurrentSeconds()) {
    record->next_remind_at = stored.next_remind_at;
  }
}

// Every field of the wire record |to| that |from| has under the same name.
template <class From, class To>
void CopySameFields(const From& from, To* to) {
  const auto base = [&]<class Base>(const Base*) {
    if constexpr (std::is_base_of_v<Base, From> && std::is_base_of_v<Base, To>) {
      static_cast<Base&>(*to) = static_cast<const Base&>(from);
    }
  };
  base(static_cast<const NoteLookData*>(nullptr));
  base(static_cast<const RemindItemRemindData*>(nullptr));
  base(static_cast<const TimeAxisItemRemindData*>(nullptr));
  base(static_cast<const TodoItemNotifyData*>(nullptr));
  base(static_cast<const TodoItemCreaterData*>(nullptr));
  base(static_cast<const TodoItemDoneData*>(nullptr));
#define ZP_SAME_FIELD(name) \
  if constexpr (requires { to->name = from.name; }) to->name = from.name;
  ZP_SAME_FIELD(content)
  ZP_SAME_FIELD(local_at)
  ZP_SAME_FIELD(priority)
  ZP_SAME_FIELD(remind_user_ids)
  ZP_SAME_FIELD(notify_user_ids)
  ZP_SAME_FIELD(over_user_ids)
  ZP_SAME_FIELD(assignment_extra_data)
  ZP_SAME_FIELD(top_at)
  ZP_SAME_FIELD(sort)
  ZP_SAME_FIELD(create_at)
  ZP_SAME_FIELD(fold_at)
#undef ZP_SAME_FIELD
}

}  // namespace zettrapad
