// The team to-do item table: the download save, completions, the setters, the
// item lists of a note and the today, coming, expired, assigned and done views.
#include <mutex>
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"
#include "src/module/db/team_item_tables.h"
#include "src/module/db/todo_due_lists.h"

namespace zettrapad {

namespace {

std::u16string EntryFailed() {
  return TableMessage(kTeamTodoNoteKind.item_name, kEntryUpdateFailedTail);
}
std::u16string ListFailed() { return TableMessage(kTeamTodoNoteKind.block_name, kReadFailedTail); }

// The fragment goes straight after WHERE and may carry its own ORDER BY. Callers must add
// delete_at=0 themselves where deleted items are unwanted.
bool ReadItems(DataDB& db, const std::string& where, const std::vector<DataDB::SqlValue>& values,
               std::vector<TeamTodoItemRecord>* items, const std::u16string& id) {
  return ReadTeamList(db, "SELECT * FROM team_todo_items WHERE " + where, values,
                      &ReadTeamTodoItemRow, items, ListFailed(), id);
}

// Adds the id as the last value, since its placeholder comes after those in sets. The fragment
// must therefore hold exactly as many placeholders as the values passed in.
bool SetItem(DataDB& db, const char* sets, std::vector<DataDB::SqlValue> values,
             const std::u16string& id) {
  values.push_back(id);
  return SetTeamColumns(
      db, std::string("UPDATE team_todo_items SET ") + sets + " WHERE remote_item_id=?", values,
      EntryFailed(), id);
}

// One statement per entry, all in one transaction that stops at the first failure.
template <class Entry, class Values>
bool SetEachItem(DataDB& db, const char* sets, const std::vector<Entry>& entries,
                 const Values& values_of) {
  // The statement text and failure message are the same for all entries, so they are built once,
  // before the transaction.
  const std::string sql =
      std::string("UPDATE team_todo_items SET ") + sets + " WHERE remote_item_id=?";
  const std::u16string failure = EntryFailed();
  return WriteAllOrNothing(db, [&] {
    return EachRow(entries, [&](const Entry& e) {
      // values_of returns the values in the order of sets, without the id, which is added here.
      // Entry needs a remote_item_id member for this.
      std::vector<DataDB::SqlValue> values = values_of(e);
      values.push_back(e.remote_item_id);
      return db.RunWrite(sql, values, {failure, {e.remote_item_id}}, false);
    });
  });
}

// The rows of one list within |scope| (bound from |scope_values|).
TodoListRead<TeamTodoItemRecord> TeamListRead(DataDB& db, std::string scope,
                                              std::vector<DataDB::SqlValue> scope_values,
                                              const std::u16string& log_id) {
  // The lambda is kept inside the returned reader and runs after this function has returned. It
  // therefore copies log_id, but holds db by reference, so the reader must not outlive the
  // database object.
  return ScopedListRead<TeamTodoItemRecord>(
      [&db, log_id](const std::string& where, const std::vector<DataDB::SqlValue>& values,
                    std::vector<TeamTodoItemRecord>* out) {
        return ReadItems(db, where, values, out, log_id);
      },
      std::move(scope), std::move(scope_values));
}

// The remote ids of one list of the team's items within |scope|.
TodoListRead<std::u16string> TeamIdListRead(DataDB& db, std::string scope,
                                            std::vector<DataDB::SqlValue> scope_values,
                                            const std::u16string& log_id) {
  return ScopedListRead<std::u16string>(
      [&db, log_id](const std::string& where, const std::vector<DataDB::SqlValue>& values,
                    std::vector<std::u16string>* out) {
        // Selects the id column alone, so field 0 is the id. The conditions may still test and
        // sort by columns that aren't selected, which lets one list definition serve both ids and
        // records.
        return db.ReadRows(
            "SELECT remote_item_id FROM team_todo_items WHERE " + where, values,
            [out](const ndb::SQLiteStatement& row) { out->push_back(row.GetTextField16(0)); },
            {ListFailed(), {log_id}});
      },
      std::move(scope), std::move(scope_values));
}

// The remote ids of one note's list.
TodoListRead<std::u16string> TeamNoteIdListRead(DataDB& db, const std::u16string& team_id,
                                                const std::u16string& remote_note_id) {
  // Uses the same scope as the record read in GetTeamTodoItemsOfNoteSplit. Change both together,
  // or the ids and the records of a note will differ.
  return TeamIdListRead(db, "team_id=? AND remote_note_id=? AND delete_at=0",
                        {team_id, remote_note_id}, remote_note_id);
}

// The scope names just the team, not delete_at, so the conditions of each list have to deal with
// deleted items, as ReadAssigned does.
TodoListRead<TeamTodoItemRecord> TeamDueRead(DataDB& db, const std::u16string& team_id) {
  return TeamListRead(db, "team_id=?", {team_id}, team_id);
}

// The assigned items of a team, open ones newest first, done ones latest done
// first, each list's order ended by the rowid (see the dated lists).
template <class R>
bool ReadAssigned(const TodoListRead<R>& read, std::vector<R>* open, std::vector<R>* done) {
  // An item is open while done_at is 0. If the open read fails, the done read isn't run and its
  // list is left as it was. Callers hold the lock, so an item completed between the two reads
  // can't show up in both lists or in neither.
  return read("notify_user_ids!='' AND delete_at=0 AND done_at=0 ORDER BY create_at DESC, rowid",
              {}, open) &&
         read("notify_user_ids!='' AND delete_at=0 AND done_at!=0 ORDER BY done_at DESC, rowid", {},
              done);
}

}  // namespace

bool DataDB::SaveTeamTodoItemsFromServer(const std::vector<TeamTodoItemRecord>& inserts,
                                         const std::vector<TeamTodoItemRecord>& updates,
                                         const std::vector<TeamTodoItemRecord>& deletes) {
  // Inserts, updates and deletes run in that order, and the first failure undoes them all. The
  // deletes are sent as one id list; with none there is no call and the step counts as done.
  return WriteAllOrNothing(*this, [&] {
    return EachRow(inserts, [this](const auto& i) { return InsertTeamTodoItem(i); }) &&
           EachRow(updates, [this](const auto& i) { return UpdateTeamTodoItem(i); }) &&
           (deletes.empty() || DeleteTeamTodoItem(RemoteItemIds(deletes)));
  });
}

// Takes one record despite the plural name, and runs its update as a transaction of its own.
bool DataDB::UpdateTeamTodoItems(const TeamTodoItemRecord& item) {
  return WriteAllOrNothing(*this, [&] { return UpdateTeamTodoItem(item); });
}

bool DataDB::SaveTeamTodoItems(const TeamTodoItemRecord& item,
                               const std::vector<TeamTodoItemRecord>& new_items) {
  // The new items and the change to the existing one stand or fall together: if the final update
  // fails, the inserted rows are undone as well.
  return WriteAllOrNothing(*this, [&] {
    return EachRow(new_items, [this](const auto& i) { return InsertTeamTodoItem(i); }) &&
           UpdateTeamTodoItem(item);
  });
}

// Each entry has its own top_at, but all share the update_at of the change. Entries a and b with
// top_at 5 and 0 and update_at 90 run two updates, bound as {5, 90, a} and {0, 90, b}.
bool DataDB::SetTeamTodoItemTopAt(const TeamItemsModifyTopInfo& change) {
  return SetEachItem(*this, "top_at=?, update_at=?", change.entries, [&](const auto& e) {
    return std::vector<SqlValue>{e.top_at, change.update_at};
  });
}

// Sets both columns in one statement per item, so an item never has its new top_at with its old
// sort.
bool DataDB::SetTeamTodoItemTopAtAndSort(const TeamItemsModifyTsortInfo& change) {
  return SetEachItem(*this, "top_at=?, sort=?, update_at=?", change.entries, [&](const auto& e) {
    return std::vector<SqlValue>{e.top_at, e.sort, change.update_at};
  });
}

// Changes the sort value alone; top_at keeps its value.
bool DataDB::SetTeamTodoItemSort(const TeamItemsModifySortInfo& change) {
  return SetEachItem(*this, "sort=?, update_at=?", change.entries, [&](const auto& e) {
    return std::vector<SqlValue>{e.sort, change.update_at};
  });
}

// Final content replaces any pending edit: original_content is emptied and its save time set to 0,
// so a later restore finds nothing to put back. The text column is rebuilt from the same content
// as body.
bool DataDB::SetTeamTodoItemContent(const TeamItemContentChange& c) {
  return SetItem(
      *this, "body=?, original_content=?, original_content_save_at=?, text=?, update_at=?",
      {c.content, std::u16string(), int64_t{0}, PlainTextOfContent(c.content), c.update_at},
      c.remote_item_id);
}

// Stores an edit in body while keeping the earlier content beside it. Neither text nor update_at
// is set, so both still describe the item before the edit. A second call overwrites the kept
// original, so the caller must pass the original again, not the previous edit.
bool DataDB::SaveTeamTodoItemOriginalContent(const TeamItemPendingEdit& e) {
  return SetItem(*this, "body=?, original_content=?, original_content_save_at=?",
                 {e.edited_content, e.original_content, e.save_at}, e.remote_item_id);
}

// Undoes SaveTeamTodoItemOriginalContent. SQLite evaluates the right-hand sides against the old
// row, so body receives the kept content even though the same statement clears it. Text and
// update_at need no change, as the pending edit didn't touch them.
bool DataDB::RestoreTeamTodoItemOriginalContent(const std::u16string& remote_item_id) {
  // Only an item with a kept original: otherwise the body would become empty.
  const std::string sql =
      "UPDATE team_todo_items SET body=original_content, original_content=?, "
      "original_content_save_at=? WHERE remote_item_id=? AND original_content!=''";
  // SetItem doesn't fit here because the WHERE has a second condition, so the id is placed last in
  // the list by hand.
  return SetTeamColumns(*this, sql, {std::u16string(), int64_t{0}, remote_item_id}, EntryFailed(),
                        remote_item_id);
}

bool DataDB::SetTeamTodoItemPriority(const TeamItemPriorityChange& c) {
  return SetItem(*this, "priority=?, update_at=?", {c.priority, c.update_at}, c.remote_item_id);
}

// Changes the next reminder time and update_at; the other reminder columns stay as they are.
bool DataDB::SetTeamTodoItemNextRemindAt(const TeamItemNextRemindAtChange& c) {
  return SetItem(*this, "next_remind_at=?, \t\t\tupdate_at=?", {c.next_remind_at, c.update_at},
                 c.remote_item_id);
}

bool DataDB::GetTeamTodoItem(const std::u16string& remote_item_id, TeamTodoItemRecord* item,
                             bool include_deleted) {
  // With include_deleted a row marked as deleted is returned too; otherwise delete_at must be 0.
  const std::string sql =
      include_deleted ? "SELECT * FROM team_todo_items WHERE remote_item_id=?"
                      : "SELECT * FROM team_todo_items WHERE remote_item_id=? AND delete_at=0";
  return ReadTeamRow(*this, sql, remote_item_id, &ReadTeamTodoItemRow, item,
                     TableMessage(kTeamTodoNoteKind.item_read_name, kReadFailedTail));
}

// Not limited to a team; the variant below adds that condition.
bool DataDB::GetTeamTodoItemsByPriority(const std::u16string& priority,
                                        std::vector<TeamTodoItemRecord>* items) {
  return ReadItems(*this, "priority=? AND delete_at=0", {priority}, items, priority);
}

bool DataDB::GetTeamTodoItemsOfTeamByPriority(const std::u16string& team_id,
                                              const std::u16string& priority,
                                              std::vector<TeamTodoItemRecord>* items) {
  return ReadItems(*this, "team_id=? AND priority=? AND delete_at=0", {team_id, priority}, items,
                   team_id);
}

bool DataDB::GetTeamTodoItemsByDesktopPopup(std::vector<TeamTodoItemRecord>* items) {
  // The column name comes from the kind's constants and is joined into the text, as a placeholder
  // can stand for a value but not for a column.
  return ReadItems(*this, std::string(kTeamTodoNoteKind.popup_column) + "=? AND delete_at=0",
                   {gAppConstants->setting_on}, items, u"");
}

bool DataDB::GetTeamTodoItemsOfTeam(const std::u16string& team_id,
                                    std::vector<TeamTodoItemRecord>* items) {
  return ReadItems(*this, "team_id=? AND delete_at=0", {team_id}, items, team_id);
}

// The bound is inclusive: from 10, items with top_at 10 and 11 are returned and 9 is not. Done
// items count too. There is no ORDER BY, so callers can't rely on the row order.
bool DataDB::GetTeamTodoItemsFromTopAt(const std::u16string& team_id,
                                       const std::u16string& remote_note_id, int64_t top_at,
                                       std::vector<TeamTodoItemRecord>* items) {
  return ReadItems(*this, "team_id=? AND remote_note_id=? AND delete_at=0 AND top_at>=?",
                   {team_id, remote_note_id, top_at}, items, remote_note_id);
}

// Same as the top_at variant, but bounded by sort, again inclusive and in no fixed order.
bool DataDB::GetTeamTodoItemsFromSort(const std::u16string& team_id,
                                      const std::u16string& remote_note_id, int64_t sort,
                                      std::vector<TeamTodoItemRecord>* items) {
  return ReadItems(*this, "team_id=? AND remote_note_id=? AND delete_at=0 AND sort>=?",
                   {team_id, remote_note_id, sort}, items, remote_note_id);
}

bool DataDB::GetDoneTeamTodoItemIdsOfNote(const std::u16string& team_id,
                                          const std::u16string& remote_note_id,
                                          std::vector<std::u16string>* ids) {
  // Rows are gathered in a local list, so *ids is replaced rather than appended to. It is replaced
  // on failure as well, with whatever was read until then, so check the result before using it.
  std::vector<std::u16string> read;
  const bool ok = ReadRows(
      "SELECT remote_item_id FROM team_todo_items WHERE team_id=? AND remote_note_id=? AND "
      "done_at>0 AND delete_at=0",
      {team_id, remote_note_id},
      [&](const ndb::SQLiteStatement& row) { read.push_back(row.GetTextField16(0)); },
      {ListFailed(), {remote_note_id}});
  *ids = std::move(read);
  return ok;
}

bool DataDB::GetTeamTodoItemsOfNoteSplit(const std::u16string& team_id,
                                         const std::u16string& remote_note_id, bool split,
                                         bool sort_descending,
                                         std::vector<TeamTodoItemRecord>* open,
                                         std::vector<TeamTodoItemRecord>* done) {
  // Held over the whole read, because the open and done lists may take more than one query. The
  // mutex is recursive, so code further down may take it again on the same thread.
  std::lock_guard<std::recursive_mutex> hold(lock());
  const TodoListRead<TeamTodoItemRecord> read =
      TeamListRead(*this, "team_id=? AND remote_note_id=? AND delete_at=0",
                   {team_id, remote_note_id}, remote_note_id);
  return ReadInDisplayOrder(read, split, sort_descending, open, done);
}

bool DataDB::GetTeamTodoItemIdsOfNoteSplit(const std::u16string& team_id,
                                           const std::u16string& remote_note_id, bool split,
                                           bool sort_descending, std::vector<std::u16string>* ids,
                                           std::vector<std::u16string>* done) {
  // The lock serves the same purpose as in the record variant: both id lists come from one state
  // of the table.
  std::lock_guard<std::recursive_mutex> hold(lock());
  return ReadInDisplayOrder(TeamNoteIdListRead(*this, team_id, remote_note_id), split,
                            sort_descending, ids, done);
}

// Ids that belong to another team or to a deleted item are left out without an error. The query
// sets no order, so callers must match the records to their ids themselves.
bool DataDB::GetTeamTodoItemsByIds(const std::u16string& team_id,
                                   const std::vector<std::u16string>& remote_item_ids,
                                   std::vector<TeamTodoItemRecord>* items) {
  // The ids are read in batches; holding the lock keeps a write from another thread that uses it
  // from falling between two of them.
  std::lock_guard<std::recursive_mutex> hold(lock());
  return ForEachIdBatch(
      remote_item_ids, [&](const std::string& in, const std::vector<DataDB::SqlValue>& values) {
        // The team id comes first because its placeholder stands before the id list. For ids a and
        // b the values are {team_id, a, b}. The unary plus in the query keeps SQLite from using an
        // index on team_id or delete_at, which leaves the lookup to remote_item_id.
        std::vector<DataDB::SqlValue> all = {team_id};
        all.insert(all.end(), values.begin(), values.end());
        // By the asked ids alone: see GetUserTodoItemsByIds.
        return ReadItems(*this, "+team_id=? AND remote_item_id" + in + " AND +delete_at=0", all,
                         items, team_id);
      });
}

bool DataDB::GetTeamTodoItemsOfNoteGrouped(const std::u16string& team_id,
                                           const std::u16string& remote_note_id,
                                           std::vector<TeamTodoItemRecord>* open,
                                           std::vector<TeamTodoItemRecord>* done) {
  // Fixed to split lists in ascending sort.
  return GetTeamTodoItemsOfNoteSplit(team_id, remote_note_id, true, false, open, done);
}

bool DataDB::GetTeamTodoItemsOfNote(const std::u16string& team_id,
                                    const std::u16string& remote_note_id,
                                    std::vector<TeamTodoItemRecord>* items) {
  std::vector<TeamTodoItemRecord> open;
  std::vector<TeamTodoItemRecord> done;
  // Reads the two lists apart and joins them, open items first: open {a, b} and done {c} give {a,
  // b, c}. *items is replaced even when the read fails, so the result must be checked.
  const bool ok = GetTeamTodoItemsOfNoteSplit(team_id, remote_note_id, true, false, &open, &done);
  open.insert(open.end(), std::make_move_iterator(done.begin()),
              std::make_move_iterator(done.end()));
  *items = std::move(open);
  return ok;
}

bool DataDB::GetTeamTodoItemsOfToday(const std::u16string& team_id, int64_t day_start,
                                     std::vector<TeamTodoItemRecord>* items) {
  std::lock_guard<std::recursive_mutex> hold(lock());
  // Both output arguments are the same vector, so the two parts of the view reach the caller as
  // one list.
  return ReadToday(TeamDueRead(*this, team_id), day_start, items, items);
}

bool DataDB::GetComingTeamTodoItems(const std::u16string& team_id, int64_t start,
                                    std::vector<TeamTodoItemRecord>* near,
                                    std::vector<TeamTodoItemRecord>* later) {
  // Near and later items are read under one lock, so an item whose date is moved meanwhile can't
  // be missed or listed twice.
  std::lock_guard<std::recursive_mutex> hold(lock());
  return ReadComing(TeamDueRead(*this, team_id), start, near, later);
}

bool DataDB::GetExpiredTeamTodoItems(const std::u16string& team_id, int64_t end,
                                     std::vector<TeamTodoItemRecord>* recent,
                                     std::vector<TeamTodoItemRecord>* older) {
  // The lock covers both the recent and the older list, for the same reason as with the coming
  // items.
  std::lock_guard<std::recursive_mutex> hold(lock());
  return ReadExpired(TeamDueRead(*this, team_id), end, recent, older);
}

bool DataDB::GetTeamDueTodoItemIds(const std::u16string& team_id, TodoDueList list, int64_t day,
                                   std::vector<std::u16string>* first,
                                   std::vector<std::u16string>* second) {
  std::lock_guard<std::recursive_mutex> hold(lock());
  // The id counterpart of the dated views: list selects the view, and first and second receive its
  // two parts. The scope is the team alone, as in TeamDueRead.
  return ReadDueList(TeamIdListRead(*this, "team_id=?", {team_id}, team_id), list, day, first,
                     second);
}

// Lists items assigned to anyone in the team, unlike the id variant below, which is narrowed to
// one user.
bool DataDB::GetAssignedTeamTodoItems(const std::u16string& team_id,
                                      std::vector<TeamTodoItemRecord>* open,
                                      std::vector<TeamTodoItemRecord>* done) {
  std::lock_guard<std::recursive_mutex> hold(lock());
  return ReadAssigned(TeamDueRead(*this, team_id), open, done);
}

bool DataDB::GetAssignedTeamTodoItemIds(const std::u16string& team_id, const std::u16string& me,
                                        std::vector<std::u16string>* open,
                                        std::vector<std::u16string>* done) {
  // Wrapping both the list and the id in commas makes instr match whole ids. For "12,345" the id
  // 34 isn't found, as ",12,345," doesn't contain ",34,", while 12 is. The parentheses keep the OR
  // inside the team condition. The id is bound twice, first for the test that it isn't empty; an
  // empty one matches just the items assigned to "all".
  std::lock_guard<std::recursive_mutex> hold(lock());
  // The assignees are "all" or a comma list of ids, none empty.
  return ReadAssigned(
      TeamIdListRead(*this,
                     "team_id=? AND (notify_user_ids='all' OR (?!='' AND instr(',' || "
                     "notify_user_ids || ',', ',' || ? || ',')>0))",
                     {team_id, me, me}, team_id),
      open, done);
}

bool DataDB::GetDoneTeamTodoItemsInRange(const std::u16string& team_id, int64_t from, int64_t to,
                                         std::vector<TeamTodoItemRecord>* items) {
  // Uses the team-wide scope, so done items from all notes of the team are candidates.
  return ReadDoneInRange(TeamDueRead(*this, team_id), from, to, items);
}

}  // namespace zettrapad
