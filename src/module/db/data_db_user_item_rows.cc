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
bool InsertUserItem(DataDB& db, const NoteKindFacts& kind, const TableLayout<R>& layout,
                    const R& item) {
  // The record's own id goes along for the failure message. Layout and kind are passed separately,
  // so each caller must take both from the same item kind: the layout governs what is written, the
  // kind supplies the name in the message.
  return InsertTableRow(db, layout, item, TableMessage(kind.block_name, kInsertFailedTail),
                        item.local_item_id);
}

template <class R>
bool InsertItems(DataDB& db, const NoteKindFacts& kind, const TableLayout<R>& layout,
                 const std::vector<R>& items) {
  // The lambda tells the shared insert which member identifies a record, as the helper works for
  // notes and items alike.
  return InsertTableRows(db, layout, items, TableMessage(kind.block_name, kInsertFailedTail),
                         [](const R& r) { return r.local_item_id; });
}

// Stops at the first row that fails. The rows before it are already changed, so it is the caller's
// transaction that has to take them back. An empty list succeeds without touching the table.
template <class R>
bool UpdateItems(DataDB& db, const NoteKindFacts& kind, const TableLayout<R>& layout,
                 const std::vector<R>& items) {
  for (const R& item : items) {
    if (!UpdateTableRow(db, layout, item, TableMessage(kind.block_name, kUpdateFailedTail),
                        item.local_item_id)) {
      return false;
    }
  }
  return true;
}

bool DeleteUserItems(DataDB& db, const NoteKindFacts& kind,
                     const std::vector<std::u16string>& ids) {
  // The statement is the same for each id, so its text is put together once. The table name comes
  // from the kind table and the id is bound as a value.
  const std::string sql = std::string("DELETE FROM ") + kind.item_table + " WHERE local_item_id=?";
  // Removes the rows for good, in contrast to the delete marks below. An id that is not in the
  // table is no failure, because the DELETE simply matches nothing.
  for (const std::u16string& id : ids) {
    if (!db.RunWrite(sql, {id}, {TableMessage(kind.item_name, kUpdateFailedTail), {id}}, false)) {
      return false;
    }
  }
  return true;
}

// The mark is a timestamp, and writing 0 takes it away again. The values are bound in the order of
// the question marks, so delete_at comes before the id.
bool SetDeleteAt(DataDB& db, const NoteKindFacts& kind, const std::u16string& id,
                 int64_t delete_at) {
  return db.RunWrite(
      std::string("UPDATE ") + kind.item_table + " SET delete_at=? WHERE local_item_id=?",
      {delete_at, id}, {TableMessage(kind.item_name, kUpdateFailedTail), {id}}, false);
}

// Gives the same mark to several items, one UPDATE each. It ends at the first failure and leaves
// the earlier marks to the caller's transaction.
bool SetDeleteAts(DataDB& db, const NoteKindFacts& kind, const std::vector<std::u16string>& ids,
                  int64_t delete_at) {
  for (const std::u16string& id : ids) {
    if (!SetDeleteAt(db, kind, id, delete_at)) return false;
  }
  return true;
}

// Reaches the items through their note in one statement. Items that were marked earlier are
// included: one marked at 100 carries 200 after its note is deleted at 200. A note without items
// is no failure.
bool SetDeleteAtOfNote(DataDB& db, const NoteKindFacts& kind, const std::u16string& local_note_id,
                       int64_t delete_at) {
  return db.RunWrite(
      std::string("UPDATE ") + kind.item_table + " SET delete_at=? WHERE local_note_id=?",
      {delete_at, local_note_id},
      {TableMessage(kind.item_name, kNoteUpdateFailedTail), {local_note_id}}, false);
}

// The counterpart for real removal, used when the note's own row is removed. It takes marked and
// live items alike.
bool DeleteOfNote(DataDB& db, const NoteKindFacts& kind, const std::u16string& local_note_id) {
  return db.RunWrite(std::string("DELETE FROM ") + kind.item_table + " WHERE local_note_id=?",
                     {local_note_id},
                     {TableMessage(kind.item_name, kNoteUpdateFailedTail), {local_note_id}}, false);
}

}  // namespace

// This and the inserts below pair a kind with its table layout. InsertUserTodoItem and its two
// siblings are also what the creation of a note calls through member pointers, once per item.
bool DataDB::InsertUserTodoItem(const UserTodoItemRecord& item) {
  return InsertUserItem(*this, kUserTodoNoteKind, UserTodoItemTable(), item);
}
bool DataDB::InsertUserRemindItem(const UserRemindItemRecord& item) {
  return InsertUserItem(*this, kUserRemindNoteKind, UserRemindItemTable(), item);
}
bool DataDB::InsertUserTimeAxisItem(const UserTimeAxisItemRecord& item) {
  return InsertUserItem(*this, kUserTimeAxisNoteKind, UserTimeAxisItemTable(), item);
}

// The bulk inserts take an empty list as well as a filled one. The records must already hold their
// local item ids, since none are assigned here.
bool DataDB::InsertUserTodoItems(const std::vector<UserTodoItemRecord>& items) {
  return InsertItems(*this, kUserTodoNoteKind, UserTodoItemTable(), items);
}
bool DataDB::InsertUserRemindItems(const std::vector<UserRemindItemRecord>& items) {
  return InsertItems(*this, kUserRemindNoteKind, UserRemindItemTable(), items);
}
bool DataDB::InsertUserTimeAxisItems(const std::vector<UserTimeAxisItemRecord>& items) {
  return InsertItems(*this, kUserTimeAxisNoteKind, UserTimeAxisItemTable(), items);
}

// Despite the singular name, these take a list. They write whole records, so a caller has to start
// from the stored item, or it overwrites fields it did not mean to change.
bool DataDB::UpdateUserTodoItem(const std::vector<UserTodoItemRecord>& items) {
  return UpdateItems(*this, kUserTodoNoteKind, UserTodoItemTable(), items);
}
bool DataDB::UpdateUserRemindItem(const std::vector<UserRemindItemRecord>& items) {
  return UpdateItems(*this, kUserRemindNoteKind, UserRemindItemTable(), items);
}
bool DataDB::UpdateUserTimeAxisItem(const std::vector<UserTimeAxisItemRecord>& items) {
  return UpdateItems(*this, kUserTimeAxisNoteKind, UserTimeAxisItemTable(), items);
}

// Takes item ids, whereas the functions ending in OfNote take the id of the note that owns the
// items. Both are plain strings, so the compiler does not notice a mix-up.
bool DataDB::DeleteUserTodoItem(const std::vector<std::u16string>& local_item_ids) {
  return DeleteUserItems(*this, kUserTodoNoteKind, local_item_ids);
}
bool DataDB::DeleteUserRemindItem(const std::vector<std::u16string>& local_item_ids) {
  return DeleteUserItems(*this, kUserRemindNoteKind, local_item_ids);
}
bool DataDB::DeleteUserTimeAxisItem(const std::vector<std::u16string>& local_item_ids) {
  return DeleteUserItems(*this, kUserTimeAxisNoteKind, local_item_ids);
}

// Marks one item and does not check whether it exists; a caller that must know has to look at the
// changed row count right afterwards.
bool DataDB::SetUserTodoItemDeleteAt(const std::u16string& local_item_id, int64_t delete_at) {
  return SetDeleteAt(*this, kUserTodoNoteKind, local_item_id, delete_at);
}
bool DataDB::SetUserRemindItemDeleteAt(const std::u16string& local_item_id, int64_t delete_at) {
  return SetDeleteAt(*this, kUserRemindNoteKind, local_item_id, delete_at);
}
bool DataDB::SetUserTimeAxisItemDeleteAt(const std::u16string& local_item_id, int64_t delete_at) {
  return SetDeleteAt(*this, kUserTimeAxisNoteKind, local_item_id, delete_at);
}

// The list form of the setter above, with one timestamp for the whole list.
bool DataDB::SetUserTodoItemsDeleteAt(const std::vector<std::u16string>& local_item_ids,
                                      int64_t delete_at) {
  return SetDeleteAts(*this, kUserTodoNoteKind, local_item_ids, delete_at);
}
bool DataDB::SetUserRemindItemsDeleteAt(const std::vector<std::u16string>& local_item_ids,
                                        int64_t delete_at) {
  return SetDeleteAts(*this, kUserRemindNoteKind, local_item_ids, delete_at);
}
bool DataDB::SetUserTimeAxisItemsDeleteAt(const std::vector<std::u16string>& local_item_ids,
                                          int64_t delete_at) {
  return SetDeleteAts(*this, kUserTimeAxisNoteKind, local_item_ids, delete_at);
}

// Called beside the mark on the note itself, in the deletion of a folder and, through the kind
// table, of a single note. Without it the items would stay live under a deleted note.
bool DataDB::SetUserTodoItemsDeleteAtOfNote(const std::u16string& local_note_id,
                                            int64_t delete_at) {
  return SetDeleteAtOfNote(*this, kUserTodoNoteKind, local_note_id, delete_at);
}
bool DataDB::SetUserRemindItemsDeleteAtOfNote(const std::u16string& local_note_id,
                                              int64_t delete_at) {
  return SetDeleteAtOfNote(*this, kUserRemindNoteKind, local_note_id, delete_at);
}
bool DataDB::SetUserTimeAxisItemsDeleteAtOfNote(const std::u16string& local_note_id,
                                                int64_t delete_at) {
  return SetDeleteAtOfNote(*this, kUserTimeAxisNoteKind, local_note_id, delete_at);
}

// These three stand in the kind table's role of delete_items_of_note, which the saving of
// downloads calls after it has removed the note's row.
bool DataDB::DeleteUserTodoItemsOfNote(const std::u16string& local_note_id) {
  return DeleteOfNote(*this, kUserTodoNoteKind, local_note_id);
}
bool DataDB::DeleteUserRemindItemsOfNote(const std::u16string& local_note_id) {
  return DeleteOfNote(*this, kUserRemindNoteKind, local_note_id);
}
bool DataDB::DeleteUserTimeAxisItemsOfNote(const std::u16string& local_note_id) {
  return DeleteOfNote(*this, kUserTimeAxisNoteKind, local_note_id);
}

}  // namespace zettrapad
