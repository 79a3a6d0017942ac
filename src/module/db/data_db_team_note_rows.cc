// Rows of the four team note tables and of the team item tables: whole
// records, removal and the manual order. Team rows are written only after the
// service accepted a change, or by a download, so nothing here writes an
// operation-log row. No lock: callers hold it and a transaction.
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
  return InsertTableRow(db, layout, note, TableMessage(kind.name, kInsertFailedTail),
                        note.remote_note_id);
}

template <class R>
bool UpdateNote(DataDB& db, const NoteKindFacts& kind, const TableLayout<R>& layout,
                const R& note) {
  return UpdateTableRow(db, layout, note, TableMessage(kind.name, kUpdateFailedTail),
                        note.remote_note_id);
}

bool DeleteNote(DataDB& db, const NoteKindFacts& kind, const std::u16string& remote_note_id) {
  return db.RunWrite(std::string("DELETE FROM ") + kind.table + " WHERE remote_note_id=?",
                     {remote_note_id},
                     {TableMessage(kind.name, kUpdateFailedTail), {remote_note_id}}, false);
}

bool SetLocalSort(DataDB& db, const NoteKindFacts& kind, const std::u16string& remote_note_id,
                  int64_t local_sort) {
  return db.RunWrite(
      std::string("UPDATE ") + kind.table + " SET local_sort=? WHERE remote_note_id=?",
      {local_sort, remote_note_id}, {TableMessage(kind.name, kUpdateFailedTail), {remote_note_id}},
      false);
}

bool Shift(DataDB& db, const NoteKindFacts& kind, const std::u16string& team_id, int64_t local_sort,
           bool shift_up) {
  const std::string sql =
      std::string("UPDATE ") + kind.table +
      (shift_up ? " SET local_sort=local_sort+1 WHERE team_id=? AND local_sort>=? AND delete_at=0"
                : " SET local_sort=local_sort-1 WHERE team_id=? AND local_sort<=? AND delete_at=0");
  return db.RunWrite(sql, {team_id, local_sort}, {TableMessage(kind.name, kUpdateFailedNoIdTail)},
                     false);
}

template <class R>
bool InsertItem(DataDB& db, const NoteKindFacts& kind, const TableLayout<R>& layout,
                const R& item) {
  return InsertTableRow(db, layout, item, TableMessage(kind.block_name, kInsertFailedTail),
                        item.remote_item_id);
}

template <class R>
bool UpdateItem(DataDB& db, const NoteKindFacts& kind, const TableLayout<R>& layout,
                const R& item) {
  return UpdateTableRow(db, layout, item, TableMessage(kind.block_name, kUpdateFailedTail),
                        item.remote_item_id);
}

// One statement per id, in order, stopping at the first failure.
bool DeleteItems(DataDB& db, const NoteKindFacts& kind, const std::vector<std::u16string>& ids) {
  const std::u16string failure = TableMessage(kind.item_name, kUpdateFailedTail);
  const std::string sql = std::string("DELETE FROM ") + kind.item_table + " WHERE remote_item_id=?";
  for (const std::u16string& id : ids) {
    if (!db.RunWrite(sql, {id}, {failure, {id}}, false)) return false;
  }
  return true;
}

}  // namespace

bool DataDB::InsertTeamNormalNote(const TeamNormalNoteRecord& note) {
  return InsertNote(*this, kTeamNormalNoteKind, TeamNormalNoteTable(), note);
}
bool DataDB::InsertTeamTodoNote(const TeamTodoNoteRecord& note) {
  return InsertNote(*this, kTeamTodoNoteKind, TeamTodoNoteTable(), note);
}
bool DataDB::InsertTeamRemindNote(const TeamRemindNoteRecord& note) {
  return InsertNote(*this, kTeamRemindNoteKind, TeamRemindNoteTable(), note);
}
bool DataDB::InsertTeamTimeAxisNote(const TeamTimeAxisNoteRecord& note) {
  return InsertNote(*this, kTeamTimeAxisNoteKind, TeamTimeAxisNoteTable(), note);
}

bool DataDB::UpdateTeamNormalNote(const TeamNormalNoteRecord& note) {
  return UpdateNote(*this, kTeamNormalNoteKind, TeamNormalNoteTable(), note);
}
bool DataDB::UpdateTeamTodoNote(const TeamTodoNoteRecord& note) {
  return UpdateNote(*this, kTeamTodoNoteKind, TeamTodoNoteTable(), note);
}
bool DataDB::UpdateTeamRemindNote(const TeamRemindNoteRecord& note) {
  return UpdateNote(*this, kTeamRemindNoteKind, TeamRemindNoteTable(), note);
}
bool DataDB::UpdateTeamTimeAxisNote(const TeamTimeAxisNoteRecord& note) {
  return UpdateNote(*this, kTeamTimeAxisNoteKind, TeamTimeAxisNoteTable(), note);
}

bool DataDB::DeleteTeamNormalNote(const TeamNormalNoteRecord& note) {
  return DeleteNote(*this, kTeamNormalNoteKind, note.remote_note_id);
}
bool DataDB::DeleteTeamTodoNote(const TeamTodoNoteRecord& note) {
  return DeleteNote(*this, kTeamTodoNoteKind, note.remote_note_id);
}
bool DataDB::DeleteTeamRemindNote(const TeamRemindNoteRecord& note) {
  return DeleteNote(*this, kTeamRemindNoteKind, note.remote_note_id);
}
bool DataDB::DeleteTeamTimeAxisNote(const TeamTimeAxisNoteRecord& note) {
  return DeleteNote(*this, kTeamTimeAxisNoteKind, note.remote_note_id);
}

bool DataDB::SetTeamNormalNoteLocalSort(const std::u16string& remote_note_id, int64_t local_sort) {
  return SetLocalSort(*this, kTeamNormalNoteKind, remote_note_id, local_sort);
}
bool DataDB::SetTeamTodoNoteLocalSort(const std::u16string& remote_note_id, int64_t local_sort) {
  return SetLocalSort(*this, kTeamTodoNoteKind, remote_note_id, local_sort);
}
bool DataDB::SetTeamRemindNoteLocalSort(const std::u16string& remote_note_id, int64_t local_sort) {
  return SetLocalSort(*this, kTeamRemindNoteKind, remote_note_id, local_sort);
}
bool DataDB::SetTeamTimeAxisNoteLocalSort(const std::u16string& remote_note_id,
                                          int64_t local_sort) {
  return SetLocalSort(*this, kTeamTimeAxisNoteKind, remote_note_id, local_sort);
}

bool DataDB::ShiftTeamNormalNoteLocalSorts(const std::u16string& team_id, int64_t local_sort,
                                           bool shift_up) {
  return Shift(*this, kTeamNormalNoteKind, team_id, local_sort, shift_up);
}
bool DataDB::ShiftTeamTodoNoteLocalSorts(const std::u16string& team_id, int64_t local_sort,
                                         bool shift_up) {
  return Shift(*this, kTeamTodoNoteKind, team_id, local_sort, shift_up);
}
bool DataDB::ShiftTeamRemindNoteLocalSorts(const std::u16string& team_id, int64_t local_sort,
                                           bool shift_up) {
  return Shift(*this, kTeamRemindNoteKind, team_id, local_sort, shift_up);
}
bool DataDB::ShiftTeamTimeAxisNoteLocalSorts(const std::u16string& team_id, int64_t local_sort,
                                             bool shift_up) {
  return Shift(*this, kTeamTimeAxisNoteKind, team_id, local_sort, shift_up);
}

bool DataDB::InsertTeamTodoItem(const TeamTodoItemRecord& item) {
  return InsertItem(*this, kTeamTodoNoteKind, TeamTodoItemTable(), item);
}
bool DataDB::InsertTeamRemindItem(const TeamRemindItemRecord& item) {
  return InsertItem(*this, kTeamRemindNoteKind, TeamRemindItemTable(), item);
}
bool DataDB::InsertTeamTimeAxisItem(const TeamTimeAxisItemRecord& item) {
  return InsertItem(*this, kTeamTimeAxisNoteKind, TeamTimeAxisItemTable(), item);
}

bool DataDB::UpdateTeamTodoItem(const TeamTodoItemRecord& item) {
  return UpdateItem(*this, kTeamTodoNoteKind, TeamTodoItemTable(), item);
}
bool DataDB::UpdateTeamRemindItem(const TeamRemindItemRecord& item) {
  return UpdateItem(*this, kTeamRemindNoteKind, TeamRemindItemTable(), item);
}
// Its log line names the item table as its deletes do.
bool DataDB::UpdateTeamTimeAxisItem(const TeamTimeAxisItemRecord& item) {
  return UpdateTableRow(*this, TeamTimeAxisItemTable(), item,
                        TableMessage(kTeamTimeAxisNoteKind.item_name, kUpdateFailedTail),
                        item.remote_item_id);
}

bool DataDB::DeleteTeamTodoItem(const std::vector<std::u16string>& remote_item_ids) {
  return DeleteItems(*this, kTeamTodoNoteKind, remote_item_ids);
}
bool DataDB::DeleteTeamRemindItem(const std::vector<std::u16string>& remote_item_ids) {
  return DeleteItems(*this, kTeamRemindNoteKind, remote_item_ids);
}
bool DataDB::DeleteTeamTimeAxisItem(const std::vector<std::u16string>& remote_item_ids) {
  return DeleteItems(*this, kTeamTimeAxisNoteKind, remote_item_ids);
}

bool DataDB::DeleteTeamTodoItemsOfNote(const std::u16string& team_id,
                                       const std::u16string& remote_note_id) {
  return RunWrite(
      "DELETE FROM team_todo_items WHERE team_id=? AND remote_note_id=?", {team_id, remote_note_id},
      {TableMessage(kTeamTodoNoteKind.item_name, kNoteUpdateFailedTail), {remote_note_id}}, false);
}

bool DataDB::DeleteTeamRemindItemsOfNote(const std::u16string& remote_note_id) {
  return RunWrite(
      "DELETE FROM team_remind_items WHERE remote_note_id=?", {remote_note_id},
      {TableMessage(kTeamRemindNoteKind.item_name, kNoteUpdateFailedTail), {remote_note_id}},
      false);
}

bool DataDB::DeleteTeamTimeAxisItemsOfNote(const TeamTimeAxisNoteRecord& note) {
  return RunWrite(
      "DELETE FROM team_timeaxis_items WHERE remote_note_id=?", {note.remote_note_id},
      {TableMessage(kTeamTimeAxisNoteKind.item_name, kNoteUpdateFailedTail), {note.remote_note_id}},
      false);
}

}  // namespace zettrapad
