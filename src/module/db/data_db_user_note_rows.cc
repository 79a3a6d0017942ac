// Rows of the four personal note tables: whole records, removal, delete marks
// and the manual order. No lock: callers hold it and a transaction.
#include <string>
#include <vector>

#include "src/module/db/data_db.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad {

namespace {

template <class R>
bool InsertNote(DataDB& db, const NoteKindFacts& kind, const TableLayout<R>& layout,
                const R& note) {
  // Stores the record as it is: ids, owner and times have to be filled in by the caller. The local
  // note id is passed once more for the failure message.
  return InsertTableRow(db, layout, note, TableMessage(kind.name, kInsertFailedTail),
                        note.local_note_id);
}

template <class R>
bool InsertNotes(DataDB& db, const NoteKindFacts& kind, const TableLayout<R>& layout,
                 const std::vector<R>& notes) {
  // Stores the list through the shared row insert. The lambda names the id of the record that a
  // failure is reported for.
  return InsertTableRows(db, layout, notes, TableMessage(kind.name, kInsertFailedTail),
                         [](const R& r) { return r.local_note_id; });
}

template <class R>
bool UpdateNote(DataDB& db, const NoteKindFacts& kind, const TableLayout<R>& layout,
                const R& note) {
  // Replaces the stored row with the whole record, found by its local id. A record that was read
  // some time ago therefore also brings back its old values, so a change of single columns goes
  // through its own UPDATE instead.
  return UpdateTableRow(db, layout, note, TableMessage(kind.name, kUpdateFailedTail),
                        note.local_note_id);
}

// Removes the row for good and leaves the note's items alone. A caller removing a note of a kind
// with items has to delete those too, in the same transaction.
bool DeleteNote(DataDB& db, const NoteKindFacts& kind, const std::u16string& local_note_id) {
  return db.RunWrite(std::string("DELETE FROM ") + kind.table + " WHERE local_note_id=?",
                     {local_note_id},
                     {TableMessage(kind.name, kEntryUpdateFailedTail), {local_note_id}}, false);
}

// Sets the mark, or clears it with 0. A note that does not exist gives no error here, so the
// deletion of a note checks the changed row count right after this call.
bool SetDeleteAt(DataDB& db, const NoteKindFacts& kind, const std::u16string& local_note_id,
                 int64_t delete_at) {
  return db.RunWrite(std::string("UPDATE ") + kind.table + " SET delete_at=? WHERE local_note_id=?",
                     {delete_at, local_note_id},
                     {TableMessage(kind.name, kEntryUpdateFailedTail), {local_note_id}}, false);
}

// Assigns the position without making room for it. Two notes can end up on the same number unless
// the sorts were shifted first.
bool SetLocalSort(DataDB& db, const NoteKindFacts& kind, const std::u16string& local_note_id,
                  int64_t local_sort) {
  return db.RunWrite(
      std::string("UPDATE ") + kind.table + " SET local_sort=? WHERE local_note_id=?",
      {local_sort, local_note_id}, {TableMessage(kind.name, kUpdateFailedTail), {local_note_id}},
      false);
}

// Opens a gap at the position, which is itself included in the move. For position 5 and notes at
// 4, 5 and 6, increasing gives 4, 6 and 7, while decreasing gives 3, 4 and 6; in both cases 5 is
// free. Deleted notes keep their numbers. Numbers may fall below zero, as no lower bound applies.
bool Shift(DataDB& db, const NoteKindFacts& kind, int64_t position, bool increase) {
  const std::string sql =
      std::string("UPDATE ") + kind.table +
      (increase ? " SET local_sort=local_sort+1 WHERE local_sort>=? AND delete_at=0"
                : " SET local_sort=local_sort-1 WHERE local_sort<=? AND delete_at=0");
  // The statement concerns many rows, so the message is the one without an id.
  return db.RunWrite(sql, {position}, {TableMessage(kind.name, kUpdateFailedNoIdTail)}, false);
}

}  // namespace

// The inserts of single notes are handed to the shared creation code as member pointers, so their
// signatures have to stay alike across the four kinds.
bool DataDB::InsertUserNormalNote(const UserNormalNoteRecord& note) {
  return InsertNote(*this, kUserNormalNoteKind, UserNormalNoteTable(), note);
}
bool DataDB::InsertUserTodoNote(const UserTodoNoteRecord& note) {
  return InsertNote(*this, kUserTodoNoteKind, UserTodoNoteTable(), note);
}
bool DataDB::InsertUserRemindNote(const UserRemindNoteRecord& note) {
  return InsertNote(*this, kUserRemindNoteKind, UserRemindNoteTable(), note);
}
bool DataDB::InsertUserTimeAxisNote(const UserTimeAxisNoteRecord& note) {
  return InsertNote(*this, kUserTimeAxisNoteKind, UserTimeAxisNoteTable(), note);
}

// The downloads use these list forms, where an empty list is common and must succeed.
bool DataDB::InsertUserNormalNotes(const std::vector<UserNormalNoteRecord>& notes) {
  return InsertNotes(*this, kUserNormalNoteKind, UserNormalNoteTable(), notes);
}
bool DataDB::InsertUserTodoNotes(const std::vector<UserTodoNoteRecord>& notes) {
  return InsertNotes(*this, kUserTodoNoteKind, UserTodoNoteTable(), notes);
}
bool DataDB::InsertUserRemindNotes(const std::vector<UserRemindNoteRecord>& notes) {
  return InsertNotes(*this, kUserRemindNoteKind, UserRemindNoteTable(), notes);
}
bool DataDB::InsertUserTimeAxisNotes(const std::vector<UserTimeAxisNoteRecord>& notes) {
  return InsertNotes(*this, kUserTimeAxisNoteKind, UserTimeAxisNoteTable(), notes);
}

// Used for records that were prepared elsewhere: downloaded notes, and notes whose folder was
// disbanded.
bool DataDB::UpdateUserNormalNote(const UserNormalNoteRecord& note) {
  return UpdateNote(*this, kUserNormalNoteKind, UserNormalNoteTable(), note);
}
bool DataDB::UpdateUserTodoNote(const UserTodoNoteRecord& note) {
  return UpdateNote(*this, kUserTodoNoteKind, UserTodoNoteTable(), note);
}
bool DataDB::UpdateUserRemindNote(const UserRemindNoteRecord& note) {
  return UpdateNote(*this, kUserRemindNoteKind, UserRemindNoteTable(), note);
}
bool DataDB::UpdateUserTimeAxisNote(const UserTimeAxisNoteRecord& note) {
  return UpdateNote(*this, kUserTimeAxisNoteKind, UserTimeAxisNoteTable(), note);
}

// Reached through the kind table when a download removes a note. A deletion by the user only marks
// the row.
bool DataDB::DeleteUserNormalNote(const std::u16string& local_note_id) {
  return DeleteNote(*this, kUserNormalNoteKind, local_note_id);
}
bool DataDB::DeleteUserTodoNote(const std::u16string& local_note_id) {
  return DeleteNote(*this, kUserTodoNoteKind, local_note_id);
}
bool DataDB::DeleteUserRemindNote(const std::u16string& local_note_id) {
  return DeleteNote(*this, kUserRemindNoteKind, local_note_id);
}
bool DataDB::DeleteUserTimeAxisNote(const std::u16string& local_note_id) {
  return DeleteNote(*this, kUserTimeAxisNoteKind, local_note_id);
}

// Called directly for the contents of a deleted folder, and through the kind table for a single
// note. In both cases the items need their own call.
bool DataDB::SetUserNormalNoteDeleteAt(const std::u16string& local_note_id, int64_t delete_at) {
  return SetDeleteAt(*this, kUserNormalNoteKind, local_note_id, delete_at);
}
bool DataDB::SetUserTodoNoteDeleteAt(const std::u16string& local_note_id, int64_t delete_at) {
  return SetDeleteAt(*this, kUserTodoNoteKind, local_note_id, delete_at);
}
bool DataDB::SetUserRemindNoteDeleteAt(const std::u16string& local_note_id, int64_t delete_at) {
  return SetDeleteAt(*this, kUserRemindNoteKind, local_note_id, delete_at);
}
bool DataDB::SetUserTimeAxisNoteDeleteAt(const std::u16string& local_note_id, int64_t delete_at) {
  return SetDeleteAt(*this, kUserTimeAxisNoteKind, local_note_id, delete_at);
}

// The last step of placing a note in the manual order, after the other notes have moved aside.
bool DataDB::SetUserNormalNoteLocalSort(const std::u16string& local_note_id, int64_t local_sort) {
  return SetLocalSort(*this, kUserNormalNoteKind, local_note_id, local_sort);
}
bool DataDB::SetUserTodoNoteLocalSort(const std::u16string& local_note_id, int64_t local_sort) {
  return SetLocalSort(*this, kUserTodoNoteKind, local_note_id, local_sort);
}
bool DataDB::SetUserRemindNoteLocalSort(const std::u16string& local_note_id, int64_t local_sort) {
  return SetLocalSort(*this, kUserRemindNoteKind, local_note_id, local_sort);
}
bool DataDB::SetUserTimeAxisNoteLocalSort(const std::u16string& local_note_id, int64_t local_sort) {
  return SetLocalSort(*this, kUserTimeAxisNoteKind, local_note_id, local_sort);
}

// Each call moves the notes of one kind. The manual order runs across the four kinds, so a
// placement calls all four with the same position.
bool DataDB::ShiftUserNormalNoteLocalSorts(int64_t position, bool increase) {
  return Shift(*this, kUserNormalNoteKind, position, increase);
}
bool DataDB::ShiftUserTodoNoteLocalSorts(int64_t position, bool increase) {
  return Shift(*this, kUserTodoNoteKind, position, increase);
}
bool DataDB::ShiftUserRemindNoteLocalSorts(int64_t position, bool increase) {
  return Shift(*this, kUserRemindNoteKind, position, increase);
}
bool DataDB::ShiftUserTimeAxisNoteLocalSorts(int64_t position, bool increase) {
  return Shift(*this, kUserTimeAxisNoteKind, position, increase);
}

}  // namespace zettrapad
