// What differs between the personal note kinds when their log rows are
// rebuilt: rows, payloads, operation names (those of the kind table read
// from it) and readers, one struct each.
// Internal to the operation data unit.
#pragma once

#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/data/operation_data/operation_record_builders.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_kinds.h"

namespace zettrapad {

inline const std::u16string& RemoteIdOf(const UserFolderRecord& row) {
  return row.remote_folder_id;
}
inline const std::u16string& RemoteIdOf(const UserNoteIdsData& row) { return row.remote_note_id; }
inline const std::u16string& RemoteIdOf(const UserItemIdsData& row) { return row.remote_item_id; }

using OperationName = std::u16string AppConstants::*;

struct NormalOperationKind {
  static const std::u16string& Key() { return gAppConstants->note_type_normal; }
  using Note = UserNormalNoteRecord;
  using DatasNew = UserNormalDatasNewDetails;
  using FullModify = UserNormalNoteFullModifyDetails;
  static constexpr bool kHasItems = false;
  static constexpr auto kGetNote = &DataDB::GetUserNormalNote;
  static constexpr OperationName kDatasNewName = kUserNormalNoteKind.opr_datas_new;
  static constexpr OperationName kFullModifyName = &AppConstants::opr_user_normal_note_full_modify;
  static constexpr OperationName kNoteDeleteName = kUserNormalNoteKind.opr_delete;
};

struct TodoOperationKind {
  static const std::u16string& Key() { return gAppConstants->note_type_todo; }
  using Note = UserTodoNoteRecord;
  using Item = UserTodoItemRecord;
  using DatasNew = UserTodoDatasNewDetails;
  using FullModify = UserTodoNoteFullModifyDetails;
  using ItemsNew = UserTodoItemsNewDetails;
  using ItemModify = UserTodoItemModifyAllDetails;
  static constexpr bool kHasItems = true;
  static constexpr bool kItemsWithoutNote = true;
  static constexpr auto kGetNote = &DataDB::GetUserTodoNote;
  static constexpr auto kGetItem = &DataDB::GetUserTodoItem;
  static bool ReadItems(DataDB& db, const std::u16string& note_id, std::vector<Item>* items) {
    return db.GetUserTodoItemsOfNote(note_id, items, true);
  }
  static TodoItemInfo ToInfo(const Item& item) {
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
  static constexpr OperationName kDatasNewName = kUserTodoNoteKind.opr_datas_new;
  static constexpr OperationName kFullModifyName = &AppConstants::opr_user_todo_note_full_modify;
  static constexpr OperationName kNoteDeleteName = kUserTodoNoteKind.opr_delete;
  static constexpr OperationName kItemsNewName = kUserTodoNoteKind.opr_items_new;
  static constexpr OperationName kItemModifyName = &AppConstants::opr_user_todo_item_modify_all;
  static constexpr OperationName kItemsDeleteName = kUserTodoNoteKind.opr_items_delete;
};

struct RemindOperationKind {
  static const std::u16string& Key() { return gAppConstants->note_type_remind; }
  using Note = UserRemindNoteRecord;
  using Item = UserRemindItemRecord;
  using DatasNew = UserRemindDatasNewDetails;
  using FullModify = UserRemindNoteFullModifyDetails;
  using ItemsNew = UserRemindItemsNewDetails;
  using ItemModify = UserRemindItemModifyAllDetails;
  static constexpr bool kHasItems = true;
  static constexpr bool kItemsWithoutNote = false;
  static constexpr auto kGetNote = &DataDB::GetUserRemindNote;
  static constexpr auto kGetItem = &DataDB::GetUserRemindItem;
  static bool ReadItems(DataDB& db, const std::u16string& note_id, std::vector<Item>* items) {
    return db.GetUserRemindItemsOfNote(note_id, items, true);
  }
  static RemindItemInfoRecord ToInfo(const Item& item) {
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
  static constexpr OperationName kDatasNewName = kUserRemindNoteKind.opr_datas_new;
  static constexpr OperationName kFullModifyName = &AppConstants::opr_user_remind_note_full_modify;
  static constexpr OperationName kNoteDeleteName = kUserRemindNoteKind.opr_delete;
  static constexpr OperationName kItemsNewName = kUserRemindNoteKind.opr_items_new;
  static constexpr OperationName kItemModifyName = &AppConstants::opr_user_remind_item_modify_all;
  static constexpr OperationName kItemsDeleteName = kUserRemindNoteKind.opr_items_delete;
};

struct TimeAxisOperationKind {
  static const std::u16string& Key() { return gAppConstants->note_type_timeaxis; }
  using Note = UserTimeAxisNoteRecord;
  using Item = UserTimeAxisItemRecord;
  using DatasNew = UserTimeAxisDatasNewDetails;
  using FullModify = UserTimeAxisNoteFullModifyDetails;
  using ItemsNew = UserTimeAxisItemsNewDetails;
  using ItemModify = UserTimeAxisItemModifyDetails;
  static constexpr bool kHasItems = true;
  static constexpr bool kItemsWithoutNote = false;
  static constexpr auto kGetNote = &DataDB::GetUserTimeAxisNote;
  static constexpr auto kGetItem = &DataDB::GetUserTimeAxisItem;
  // Latest completion first, then latest creation.
  static bool ReadItems(DataDB& db, const std::u16string& note_id, std::vector<Item>* items) {
    return db.GetUserTimeAxisItemsOfNote(note_id, true, items, true);
  }
  static TimeAxisItemInfoRecord ToInfo(const Item& item) {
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
  static constexpr OperationName kDatasNewName = kUserTimeAxisNoteKind.opr_datas_new;
  static constexpr OperationName kFullModifyName =
      &AppConstants::opr_user_timeaxis_note_full_modify;
  static constexpr OperationName kNoteDeleteName = kUserTimeAxisNoteKind.opr_delete;
  static constexpr OperationName kItemsNewName = kUserTimeAxisNoteKind.opr_items_new;
  static constexpr OperationName kItemModifyName = &AppConstants::opr_user_timeaxis_item_modify;
  static constexpr OperationName kItemsDeleteName = kUserTimeAxisNoteKind.opr_items_delete;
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
