// Runs of fields that several record, row and payload tables share, in the
// order every one of those tables lists them. Each run is the table entry of a
// struct the records inherit; T is any struct that inherits it, and the fields
// follow the rules of T's table.
#pragma once

#include "src/core/item_fields.h"
#include "src/core/todo_item_fields.h"
#include "src/module/db/records/json_fields.h"

namespace zettrapad {

// The members of each shared struct, listed once (shared_fields.cc).
JsonField<RemindItemRemindData> RemindItemRemindRun();
JsonField<TimeAxisItemRemindData> TimeAxisItemRemindRun();
JsonField<TodoItemNotifyData> TodoItemNotifyRun();
// Its two halves: the reminder date and channels, then lead times and repeat.
JsonField<TodoItemScheduleData> TodoItemScheduleRun();
JsonField<TodoItemRepeatData> TodoItemRepeatRun();
JsonField<TodoItemDoneData> TodoItemDoneRun();
JsonField<TodoItemCreaterData> TodoItemCreaterRun();
JsonField<ItemOrderTimesData> ItemOrderTimesRun();
JsonField<TimeAxisItemTimesData> TimeAxisItemTimesRun();

// The reminder of a remind item: channels, pattern and its date and time fields.
template <class T>
JsonField<T> RemindFields() {
  return jf::BaseFields<T, RemindItemRemindData>(RemindItemRemindRun());
}

// The reminder of a time-axis item: channels, date and time.
template <class T>
JsonField<T> TimeAxisRemindFields() {
  return jf::BaseFields<T, TimeAxisItemRemindData>(TimeAxisItemRemindRun());
}

// The reminder and repeat fields of a to-do item, up to constant_at.
template <class T>
JsonField<T> TodoItemNotifyFields() {
  return jf::BaseFields<T, TodoItemNotifyData>(TodoItemNotifyRun());
}

// The finished state of a to-do item and who finished it.
template <class T>
JsonField<T> TodoDoneFields() {
  return jf::BaseFields<T, TodoItemDoneData>(TodoItemDoneRun());
}

// Who made a to-do item.
template <class T>
JsonField<T> TodoCreaterFields() {
  return jf::BaseFields<T, TodoItemCreaterData>(TodoItemCreaterRun());
}

// A remind or to-do item's place in its list and its times.
template <class T>
JsonField<T> ItemOrderTimesFields() {
  return jf::BaseFields<T, ItemOrderTimesData>(ItemOrderTimesRun());
}

// The times of a time-axis item.
template <class T>
JsonField<T> TimeAxisTimesFields() {
  return jf::BaseFields<T, TimeAxisItemTimesData>(TimeAxisItemTimesRun());
}

}  // namespace zettrapad
