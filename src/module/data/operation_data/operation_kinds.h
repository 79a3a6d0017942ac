// What differs between the personal note kinds when their log rows are
// rebuilt, beyond their entry of the kind table: the order their items are
// read in and the item records of a log row, one struct each.
// Internal to the operation data unit.
#pragma once

#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/data/operation_data/operation_record_builders.h"
#include "src/module/db/data_db.h"
#include "src/module/db/note_kind_rows.h"

namespace zettrapad {

inline const std::u16string& RemoteIdOf(const UserFolderRecord& row) {
  return row.remote_folder_id;
}
inline const std::u16string& RemoteIdOf(const UserNoteIdsData& row) { return row.remote_note_id; }
inline const std::u16string& RemoteIdOf(const UserItemIdsData& row) { return row.remote_item_id; }

// A kind's rows, payloads and operation names are its entry of the kind table.
struct NormalOperationKind : NoteKindRows<NoteKindId::kNormal> {};

struct TodoOperationKind : NoteKindRows<NoteKindId::kTodo> {
  static bool ReadItems(DataDB& db, const std::u16string& note_id, std::vector<UserItem>* items) {
    return (db.*kGetUserItemsOfNote)(note_id, items, true);
  }
  static TodoItemInfo ToInfo(const UserItem& item) {
    TodoItemInfo info;
    TodoItemInfoFromRecord(item, &info);
    info.local_note_id = item.local_note_id;
    info.local_item_id = item.local_item_id;
    info.create_at = item.create_at;
    info.update_at = item.update_at;
    info.delete_at = item.delete_at;
    info.next_remind_at = item.next_remind_at;
    return info;
  }
};

struct RemindOperationKind : NoteKindRows<NoteKindId::kRemind> {
  static bool ReadItems(DataDB& db, const std::u16string& note_id, std::vector<UserItem>* items) {
    return (db.*kGetUserItemsOfNote)(note_id, items, true);
  }
  static RemindItemInfoRecord ToInfo(const UserItem& item) {
    RemindItemInfoRecord info;
    static_cast<RemindItemRemindData&>(info) = item;
    info.local_note_id = item.local_note_id;
    info.local_item_id = item.local_item_id;
    info.content = item.content;
    info.top_at = item.top_at;
    info.sort = item.sort;
    info.create_at = item.create_at;
    info.update_at = item.update_at;
    info.next_remind_at = item.next_remind_at;
    return info;
  }
};

struct TimeAxisOperationKind : NoteKindRows<NoteKindId::kTimeAxis> {
  // Latest completion first, then latest creation.
  static bool ReadItems(DataDB& db, const std::u16string& note_id, std::vector<UserItem>* items) {
    return (db.*kGetUserItemsOfNote)(note_id, true, items, true);
  }
  static TimeAxisItemInfoRecord ToInfo(const UserItem& item) {
    TimeAxisItemInfoRecord info;
    static_cast<TimeAxisItemRemindData&>(info) = item;
    info.local_note_id = item.local_note_id;
    info.local_item_id = item.local_item_id;
    info.content = item.content;
    info.priority = item.priority;
    info.create_at = item.create_at;
    info.update_at = item.update_at;
    info.next_remind_at = item.next_remind_at;
    info.complete_at = item.complete_at;
    return info;
  }
};

// |run| with the kind of |note_type|, compared whole in the order normal,
// to-do, remind, time-axis; false for any other key. WithItemKind leaves the
// normal kind out.
template <class Run>
bool WithItemKind(const std::u16string& note_type, Run&& run) {
  if (note_type == TodoOperationKind::Key()) return run(TodoOperationKind{});
  if (note_type == RemindOperationKind::Key()) return run(RemindOperationKind{});
  if (note_type == TimeAxisOperationKind::Key()) return run(TimeAxisOperationKind{});
  return false;
}

template <class Run>
bool WithNoteKind(const std::u16string& note_type, Run&& run) {
  if (note_type == NormalOperationKind::Key()) return run(NormalOperationKind{});
  return WithItemKind(note_type, run);
}

}  // namespace zettrapad
