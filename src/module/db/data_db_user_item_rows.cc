// Rows of the three personal item tables: whole records, removal and delete
// marks. No lock: callers hold it and a transaction.
#include <string>
#include <vector>

#include "src/module/db/data_db.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad {

namespace {

template <class R>
bool InsertUserItem(DataDB& db, const ItemKind& kind, const TableLayout<R>& layout, const R& item) {
  return InsertTableRow(db, layout, item, TableMessage(kind.block_name, kInsertFailedTail),
                        item.local_item_id);
}

template <class R>
bool InsertItems(DataDB& db, const ItemKind& kind, const TableLayout<R>& layout,
                 const std::vector<R>& items) {
  return InsertTableRows(db, layout, items, TableMessage(kind.block_name, kInsertFailedTail),
                         [](const R& r) { return r.local_item_id; });
}

template <class R>
bool UpdateItems(DataDB& db, const ItemKind& kind, const TableLayout<R>& layout,
                 const std::vector<R>& items) {
  for (const R& item : items) {
    if (!UpdateTableRow(db, layout, item, TableMessage(kind.block_name, kUpdateFailedTail),
                        item.local_item_id)) {
      return false;
    }
  }
  return true;
}

bool DeleteUserItems(DataDB& db, const ItemKind& kind, const std::vector<std::u16string>& ids) {
  const std::string sql = std::string("DELETE FROM ") + kind.table + " WHERE local_item_id=?";
  for (const std::u16string& id : ids) {
    if (!db.RunWrite(sql, {id}, {TableMessage(kind.name, kUpdateFailedTail), {id}}, false)) {
      return false;
    }
  }
  return true;
}

bool SetDeleteAt(DataDB& db, const ItemKind& kind, const std::u16string& id, int64_t delete_at) {
  return db.RunWrite(std::string("UPDATE ") + kind.table + " SET delete_at=? WHERE local_item_id=?",
                     {delete_at, id}, {TableMessage(kind.name, kUpdateFailedTail), {id}}, false);
}

bool SetDeleteAts(DataDB& db, const ItemKind& kind, const std::vector<std::u16string>& ids,
                  int64_t delete_at) {
  for (const std::u16string& id : ids) {
    if (!SetDeleteAt(db, kind, id, delete_at)) return false;
  }
  return true;
}

bool SetDeleteAtOfNote(DataDB& db, const ItemKind& kind, const std::u16string& local_note_id,
                       int64_t delete_at) {
  return db.RunWrite(std::string("UPDATE ") + kind.table + " SET delete_at=? WHERE local_note_id=?",
                     {delete_at, local_note_id},
                     {TableMessage(kind.name, kNoteUpdateFailedTail), {local_note_id}}, false);
}

bool DeleteOfNote(DataDB& db, const ItemKind& kind, const std::u16string& local_note_id) {
  return db.RunWrite(std::string("DELETE FROM ") + kind.table + " WHERE local_note_id=?",
                     {local_note_id},
                     {TableMessage(kind.name, kNoteUpdateFailedTail), {local_note_id}}, false);
}

}  // namespace

bool DataDB::InsertUserTodoItem(const UserTodoItemRecord& item) {
  return InsertUserItem(*this, kUserTodoItemKind, UserTodoItemTable(), item);
}
bool DataDB::InsertUserRemindItem(const UserRemindItemRecord& item) {
  return InsertUserItem(*this, kUserRemindItemKind, UserRemindItemTable(), item);
}
bool DataDB::InsertUserTimeAxisItem(const UserTimeAxisItemRecord& item) {
  return InsertUserItem(*this, kUserTimeAxisItemKind, UserTimeAxisItemTable(), item);
}

bool DataDB::InsertUserTodoItems(const std::vector<UserTodoItemRecord>& items) {
  return InsertItems(*this, kUserTodoItemKind, UserTodoItemTable(), items);
}
bool DataDB::InsertUserRemindItems(const std::vector<UserRemindItemRecord>& items) {
  return InsertItems(*this, kUserRemindItemKind, UserRemindItemTable(), items);
}
bool DataDB::InsertUserTimeAxisItems(const std::vector<UserTimeAxisItemRecord>& items) {
  return InsertItems(*this, kUserTimeAxisItemKind, UserTimeAxisItemTable(), items);
}

bool DataDB::UpdateUserTodoItem(const std::vector<UserTodoItemRecord>& items) {
  return UpdateItems(*this, kUserTodoItemKind, UserTodoItemTable(), items);
}
bool DataDB::UpdateUserRemindItem(const std::vector<UserRemindItemRecord>& items) {
  return UpdateItems(*this, kUserRemindItemKind, UserRemindItemTable(), items);
}
bool DataDB::UpdateUserTimeAxisItem(const std::vector<UserTimeAxisItemRecord>& items) {
  return UpdateItems(*this, kUserTimeAxisItemKind, UserTimeAxisItemTable(), items);
}

bool DataDB::DeleteUserTodoItem(const std::vector<std::u16string>& local_item_ids) {
  return DeleteUserItems(*this, kUserTodoItemKind, local_item_ids);
}
bool DataDB::DeleteUserRemindItem(const std::vector<std::u16string>& local_item_ids) {
  return DeleteUserItems(*this, kUserRemindItemKind, local_item_ids);
}
bool DataDB::DeleteUserTimeAxisItem(const std::vector<std::u16string>& local_item_ids) {
  return DeleteUserItems(*this, kUserTimeAxisItemKind, local_item_ids);
}

bool DataDB::SetUserTodoItemDeleteAt(const std::u16string& local_item_id, int64_t delete_at) {
  return SetDeleteAt(*this, kUserTodoItemKind, local_item_id, delete_at);
}
bool DataDB::SetUserRemindItemDeleteAt(const std::u16string& local_item_id, int64_t delete_at) {
  return SetDeleteAt(*this, kUserRemindItemKind, local_item_id, delete_at);
}
bool DataDB::SetUserTimeAxisItemDeleteAt(const std::u16string& local_item_id, int64_t delete_at) {
  return SetDeleteAt(*this, kUserTimeAxisItemKind, local_item_id, delete_at);
}

bool DataDB::SetUserTodoItemsDeleteAt(const std::vector<std::u16string>& local_item_ids,
                                      int64_t delete_at) {
  return SetDeleteAts(*this, kUserTodoItemKind, local_item_ids, delete_at);
}
bool DataDB::SetUserRemindItemsDeleteAt(const std::vector<std::u16string>& local_item_ids,
                                        int64_t delete_at) {
  return SetDeleteAts(*this, kUserRemindItemKind, local_item_ids, delete_at);
}
bool DataDB::SetUserTimeAxisItemsDeleteAt(const std::vector<std::u16string>& local_item_ids,
                                          int64_t delete_at) {
  return SetDeleteAts(*this, kUserTimeAxisItemKind, local_item_ids, delete_at);
}

bool DataDB::SetUserTodoItemsDeleteAtOfNote(const std::u16string& local_note_id,
                                            int64_t delete_at) {
  return SetDeleteAtOfNote(*this, kUserTodoItemKind, local_note_id, delete_at);
}
bool DataDB::SetUserRemindItemsDeleteAtOfNote(const std::u16string& local_note_id,
                                              int64_t delete_at) {
  return SetDeleteAtOfNote(*this, kUserRemindItemKind, local_note_id, delete_at);
}
bool DataDB::SetUserTimeAxisItemsDeleteAtOfNote(const std::u16string& local_note_id,
                                                int64_t delete_at) {
  return SetDeleteAtOfNote(*this, kUserTimeAxisItemKind, local_note_id, delete_at);
}

bool DataDB::DeleteUserTodoItemsOfNote(const std::u16string& local_note_id) {
  return DeleteOfNote(*this, kUserTodoItemKind, local_note_id);
}
bool DataDB::DeleteUserRemindItemsOfNote(const std::u16string& local_note_id) {
  return DeleteOfNote(*this, kUserRemindItemKind, local_note_id);
}
bool DataDB::DeleteUserTimeAxisItemsOfNote(const std::u16string& local_note_id) {
  return DeleteOfNote(*this, kUserTimeAxisItemKind, local_note_id);
}

}  // namespace zettrapad
