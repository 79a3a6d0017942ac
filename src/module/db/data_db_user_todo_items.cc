// The personal to-do items: their change writers (each with its operation-log
// row), the kept edit of an item's text, completion and reopening, the
// whole-list writers of the sync, recovery and purge, and the reads: a note's
// items in display order and the views by date that gather every note's items.
#include <mutex>
#include <string>
#include <vector>

#include "src/module/db/data_db.h"
#include "src/module/db/record_builders.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/todo_due_lists.h"
#include "src/module/db/user_item_tables.h"

namespace zettrapad {

namespace {

using namespace user_items;
using C = AppConstants;
using TodoRow = UserTodoItemRecord;

// Besides serving the shared code, this table gives the helpers below the names for their failure
// messages through its facts. Several helpers also write user_todo_items straight into their SQL,
// so a change of table has to be made in both places.
const UserItemKind<TodoRow> kTodoItems = {
    &kUserTodoNoteKind,
    &ReadUserTodoItemRow,
    &DataDB::InsertUserTodoItems,
    &DataDB::UpdateUserTodoItem,
    &DataDB::DeleteUserTodoItem,
    &DataDB::SetUserTodoItemDeleteAt,
    &DataDB::SetUserTodoItemsDeleteAt,
};

// A plain setter of one item: no log row, update_at untouched.
bool SetItemColumns(DataDB& db, const std::string& set_and_where, const SqlValues& values,
                    const std::u16string& local_item_id) {
  // local_item_id is used for the failure report only and does not limit the update. The WHERE
  // clause must come in set_and_where, and without one every row of the table would be changed.
  const std::u16string failure = EntryFailure(kTodoItems);
  return WriteAllOrNothing(db, [&] {
    // The text holds the SET list and the condition together, so the values must follow the
    // placeholders from left to right across both.
    return db.RunWrite("UPDATE user_todo_items SET " + set_and_where, values,
                       {failure, {local_item_id}}, false);
  });
}

// The reminder and repeat columns of |info| with its next_remind_at.
template <class Info>
ColumnSets NotifyColumns(const Info& info) {
  // Returned by value so that callers can chain further columns onto it. Schedule, repeat and
  // next_remind_at are kept together because a reminder time left over from an old schedule would
  // fire at the wrong moment.
  return ColumnSets()
      .Add(TodoItemScheduleColumns<Info>(), info)
      .Add(TodoItemRepeatColumns<Info>(), info)
      .Add("next_remind_at", info.next_remind_at);
}

// The rows of one list within the note's live (or all) items.
TodoListRead<TodoRow> NoteListRead(DataDB& db, const std::u16string& local_note_id,
                                   bool include_deleted) {
  // The returned reader runs after this function has ended, so the note id is captured by value.
  // The database is captured by reference and has to outlive the reader.
  return ScopedListRead<TodoRow>(
      [&db, local_note_id](const std::string& where, const SqlValues& values,
                           std::vector<TodoRow>* out) {
        return ReadItems(db, kTodoItems, where, values, out, local_note_id);
      },
      std::string("local_note_id=?") + LiveOnly(include_deleted), {local_note_id});
}

// The ids of one list within the note's live items.
TodoListRead<std::u16string> NoteIdListRead(DataDB& db, const std::u16string& local_note_id) {
  // The same scoping as for the rows, but only the id column is fetched, so a long list can be
  // laid out without loading each item's content.
  return ScopedListRead<std::u16string>(
      [&db, local_note_id](const std::string& where, const SqlValues& values,
                           std::vector<std::u16string>* out) {
        // Column 0 is the only column selected. Ids are appended to the output and nothing is
        // cleared, so several lists can be gathered into one vector.
        return db.ReadRows(
            "SELECT local_item_id FROM user_todo_items WHERE " + where, values,
            [out](const ndb::SQLiteStatement& row) { out->push_back(row.GetTextField16(0)); },
            {TableMessage(kTodoItems.facts->item_read_name, kReadFailedTail), {local_note_id}});
      },
      "local_note_id=? AND delete_at=0", {local_note_id});
}

// The rows of one view over every note.
TodoListRead<TodoRow> AllNotesRead(DataDB& db) {
  // No scope is added, so the list's own condition is the whole filter and items of private notes
  // are read too.
  return [&db](const std::string& where, const SqlValues& values, std::vector<TodoRow>* out) {
    return ReadItems(db, kTodoItems, where, values, out);
  };
}

// The ids of one view over the notes |shown| lets through: an item of no
// note, or of a live note that is not private or is unlocked.
TodoListRead<std::u16string> ShownNotesIdRead(DataDB& db, const UserTodoListShown& shown) {
  // The subquery names the notes whose items may show. Deleted notes are left out even when
  // everything is unlocked, so that flag lifts the privacy test only.
  std::string notes = "SELECT local_note_id FROM user_todo_notes WHERE delete_at=0";
  SqlValues values;
  // Placeholders and values are added in step, because the values bind by position. With two
  // unlocked notes a and b the text gains " AND (privacy!=? OR local_note_id IN (?,?))" and the
  // values are setting_on, a, b.
  if (!shown.all_unlocked) {
    notes += " AND (privacy!=?";
    values.emplace_back(gAppConstants->setting_on);
    // With no unlocked note the IN part is left out and only the privacy test remains.
    if (!shown.unlocked.empty()) {
      notes += " OR local_note_id IN (?";
      // Starts at 1 because the first placeholder is already in the text: three notes give "?" and
      // then ",?" twice.
      for (size_t i = 1; i < shown.unlocked.size(); ++i) notes += ",?";
      notes += ")";
      values.insert(values.end(), shown.unlocked.begin(), shown.unlocked.end());
    }
    // Closes the bracket opened before privacy. The brackets keep the OR from reaching past the
    // delete_at test, which would otherwise let an unlocked but deleted note through.
    notes += ")";
  }
  // The outer brackets do the same for the scope as a whole, since the list's own condition is
  // combined with it. An empty local_note_id is tested separately, because an item without a note
  // has no row in the subquery.
  return ScopedListRead<std::u16string>(
      [&db](const std::string& where, const SqlValues& values, std::vector<std::u16string>* out) {
        return db.ReadRows(
            "SELECT local_item_id FROM user_todo_items WHERE " + where, values,
            [out](const ndb::SQLiteStatement& row) { out->push_back(row.GetTextField16(0)); },
            {TableMessage(kTodoItems.facts->item_read_name, kReadFailedTail)});
      },
      "(local_note_id='' OR local_note_id IN (" + notes + "))", std::move(values));
}

}  // namespace

// The members every item kind has the same way, each a forward to the shared
// code over the kind's table.
bool DataDB::UserTodoItemsNew(const UserTodoItemsNewDetails& details,
                              const std::u16string& operater) {
  // Items made here go through the Make function with the shared code. Completed copies of an item
  // do not come this way; UserTodoItemDo inserts them itself so that they share its log entry.
  return user_items::NewItems(*this, kTodoItems, details, &MakeUserTodoItemRecord, operater);
}
bool DataDB::UserTodoItemsDelete(const UserItemsDeleteDetails& details,
                                 const std::u16string& operater) {
  return user_items::DeleteItems(*this, kTodoItems, details, operater);
}
bool DataDB::SetUserTodoItemNextRemindAt(const ItemNextRemindAtChange& change) {
  return user_items::SetNextRemindAt(*this, kTodoItems, change);
}
bool DataDB::UpdateUserTodoItems(const std::vector<UserTodoItemRecord>& items) {
  // One failing item makes the lambda return false, and the wrapper is what keeps the rest of the
  // list from being stored without it.
  return WriteAllOrNothing(*this, [&] { return UpdateUserTodoItem(items); });
}
bool DataDB::DeleteUserTodoItems(const std::vector<std::u16string>& local_item_ids) {
  return WriteAllOrNothing(*this, [&] { return DeleteUserTodoItem(local_item_ids); });
}
bool DataDB::SaveUserTodoItemsFromServer(const std::vector<UserTodoItemRecord>& inserts,
                                         const std::vector<UserTodoItemRecord>& updates,
                                         const std::vector<UserTodoItemRecord>& deletes) {
  // All three lists belong to one answer of the server and are passed on together, with no
  // operation name for a log entry.
  return user_items::SaveFromServer(*this, kTodoItems, inserts, updates, deletes);
}
bool DataDB::MoveUserTodoItemsToTeam(const UserItemsMoveToTeamInfo& info,
                                     const std::vector<TeamTodoItemRecord>& team_items) {
  // The team records come ready from the caller, and the pointer tells the shared code how to
  // store them.
  return user_items::MoveToTeam(*this, kTodoItems, info, team_items, &DataDB::InsertTeamTodoItem);
}
bool DataDB::UserTodoNoteRecover(const UserTodoNoteRecoverDetails& details,
                                 const std::vector<std::u16string>& local_item_ids,
                                 const std::u16string& operater) {
  // The ids name the items concerned, while the records are built from the details by the Build
  // function.
  return user_items::Recover(*this, kTodoItems, details, local_item_ids, &BuildUserTodoItemRecord,
                             operater);
}
bool DataDB::UpdateUserTodoItemsAndPurgeDeleted(const std::vector<UserTodoItemRecord>& items,
                                                const std::u16string& local_note_id) {
  return user_items::UpdateAndPurgeDeleted(*this, kTodoItems, items, local_note_id);
}
bool DataDB::PurgeUserTodoNote(const std::u16string& local_note_id) {
  return user_items::PurgeNote(*this, kTodoItems, local_note_id);
}
bool DataDB::GetUserTodoItem(const std::u16string& local_item_id, UserTodoItemRecord* item,
                             bool include_deleted) {
  return user_items::GetItem(*this, kTodoItems, "local_item_id", local_item_id, item,
                             include_deleted);
}
bool DataDB::GetUserTodoItemByRemoteId(const std::u16string& remote_item_id,
                                       UserTodoItemRecord* item) {
  // Finds deleted items as well, so a found item is not necessarily a live one.
  return user_items::GetItem(*this, kTodoItems, "remote_item_id", remote_item_id, item, true);
}
bool DataDB::GetUserTodoItems(std::vector<UserTodoItemRecord>* items) {
  // Returns the live items of all notes without an order. The display order comes only from the
  // split reads further down.
  return user_items::ReadItems(*this, kTodoItems, "delete_at=0", {}, items);
}
bool DataDB::GetUserTodoItemIdsOfNote(const std::u16string& local_note_id,
                                      std::vector<std::u16string>* ids) {
  return user_items::GetItemIdsOfNote(*this, kTodoItems, local_note_id, ids);
}
bool DataDB::GetUserTodoItemsByDesktopPopup(std::vector<UserTodoItemRecord>* items) {
  return user_items::GetByDesktopPopup(*this, kTodoItems, items);
}

bool DataDB::UserTodoItemsModifyTop(const UserItemsModifyTopDetails& details,
                                    const std::u16string& operater) {
  return ModifyTop(*this, kTodoItems, &C::opr_user_todo_items_modify_top, details, operater);
}

bool DataDB::UserTodoItemsModifyTsort(const UserItemsModifyTsortDetails& details,
                                      const std::u16string& operater) {
  return ModifyTsort(*this, kTodoItems, &C::opr_user_todo_items_modify_tsort, details, operater);
}

bool DataDB::UserTodoItemsModifySort(const UserTodoItemsModifySortDetails& d,
                                     const std::u16string& operater) {
  using Entry = UserTodoItemSortModifyInfo;
  // Every entry carries its own sort value, but all of them get the single update_at of the
  // details. The lambda is asked for the columns of each entry, and the whole batch goes under one
  // operation name.
  return ModifyEachItem<TodoRow, UserTodoItemsModifySortDetails, Entry>(
      *this, kTodoItems, &C::opr_user_todo_items_modify_sort, d, d.item_modify_infos,
      [&](const Entry& e) {
        return ColumnSets().Add("sort", e.modify_info.sort).Add("update_at", d.update_at);
      },
      operater);
}

// Body and text are both derived from the one content and have to be written together. Setting
// original_content_save_at to 0 is what ends the kept edit: RestoreUserTodoItemOriginalContent
// skips rows with 0, so a later restore cannot bring back the content replaced here.
bool DataDB::UserTodoItemModifyContent(const UserTodoItemModifyContentDetails& d,
                                       const std::u16string& operater) {
  const std::u16string& content = d.modify_info.content;
  // A logged content change ends any kept edit.
  return ModifyItem(*this, kTodoItems, &C::opr_user_todo_item_modify_content,
                    ColumnSets()
                        .Add("body", content)
                        .Add("original_content", std::u16string())
                        .Add("original_content_save_at", int64_t{0})
                        .Add("text", PlainTextOfContent(content))
                        .Add("update_at", d.update_at),
                    d.local_item_id, d, operater);
}

bool DataDB::UserTodoItemModifyPriority(const UserItemModifyPriorityDetails& details,
                                        const std::u16string& operater) {
  return ModifyPriority(*this, kTodoItems, &C::opr_user_todo_item_modify_priority, details,
                        operater);
}

bool DataDB::UserTodoItemModifyConstantAndNotify(
    const UserTodoItemModifyConstantAndNotifyDetails& d, const std::u16string& operater) {
  using Info = UserTodoItemConstantAndNotifyInfo;
  const Info& m = d.modify_info;
  // The shared reminder columns are completed with update_at, so this change leaves content, order
  // and completion alone.
  return ModifyItem(*this, kTodoItems, &C::opr_user_todo_item_modify_constant_and_notify,
                    NotifyColumns(m).Add("update_at", d.update_at), d.local_item_id, d, operater);
}

// Stores the complete record instead of single columns, so every field the update covers must be
// filled in by the caller. A field left at its default would overwrite the stored value.
bool DataDB::UserTodoItemModifyAll(const UserTodoItemModifyAllDetails& d,
                                   const std::u16string& operater) {
  const TodoRow& item = d.modify_info;
  const std::u16string failure = EntryFailure(kTodoItems);
  // The record's own update_at is stored; the payload's goes only into the log.
  return WriteChange(
      *this,
      [&] {
        // An update that matches no row is not an error in SQL. The check turns that case into a
        // failure, and it has to follow the update directly because it is about the row that
        // update changed.
        return UpdateUserTodoItem({item}) &&
               RequireChangedRow(*this, {failure, {item.local_item_id}});
      },
      [&] {
        // The log gets the payload as JSON and names the one item as modified.
        return ItemLog(kTodoItems, &C::opr_user_todo_item_modify_all, d.ToJson(),
                       {{{item.local_item_id}, kOprModify}});
      },
      operater);
}

// Completing an item can do up to four things at once: insert finished copies, set the completion
// columns, move create_at and move the schedule on. For a repeating item the copies can record the
// finished round while the item itself goes on to its next constant_at.
bool DataDB::UserTodoItemDo(const UserTodoItemDoDetails& d, const std::u16string& operater) {
  const UserTodoItemDoDetails::Info& m = d.modify_info;
  // A completion that sets nothing and adds nothing is no change to upload.
  if (!m.has_do_info && !m.has_create_at && !m.has_constant_at && d.done_item_infos.empty()) {
    // This false means that nothing was written or logged, not that the database failed. The
    // caller cannot tell the two apart from the result.
    return false;
  }
  // The copies are built before the write starts, and each stays in the note its payload entry
  // names. They are kept in a vector because the log step needs their ids after the insert.
  std::vector<TodoRow> done_items;
  done_items.reserve(d.done_item_infos.size());
  for (const TodoRow& item : d.done_item_infos) {
    done_items.push_back(MakeUserTodoItemRecordFromRecord(item, operater, item.local_note_id));
  }
  const std::u16string& id = d.local_item_id;
  return WriteChange(
      *this,
      [&] {
        // Each part has the form "not asked for, or written", so a part that is absent counts as
        // done and the chain goes on. With only has_constant_at set, the copies are inserted, two
        // parts are passed over, and constant_at, next_remind_at and update_at are written. The
        // first real failure ends the chain.
        return InsertUserTodoItems(done_items) &&
               (!m.has_do_info || UpdateItemColumns(*this, kTodoItems,
                                                    ColumnSets()
                                                        .Add("done", m.done)
                                                        .Add("closed", m.closed)
                                                        .Add("done_at", m.done_at)
                                                        .Add("doer_id", m.doer_id)
                                                        .Add("doer_username", m.doer_username)
                                                        .Add("doer_nickname", m.doer_nickname)
                                                        .Add("update_at", d.update_at),
                                                    id)) &&
               (!m.has_create_at ||
                UpdateItemColumns(*this, kTodoItems, ColumnSets().Add("create_at", m.create_at),
                                  id)) &&
               (!m.has_constant_at || UpdateItemColumns(*this, kTodoItems,
                                                        ColumnSets()
                                                            .Add("constant_at", m.constant_at)
                                                            .Add("next_remind_at", m.next_remind_at)
                                                            .Add("update_at", d.update_at),
                                                        id));
      },
      [&] {
        // One log entry covers both effects: the item as modified and the copies as created. The
        // ids are read from the built records, so they are those of the rows inserted. Without
        // copies the second id list is empty.
        return ItemLog(kTodoItems, &C::opr_user_todo_item_do, d.ToJson(),
                       {{{id}, kOprModify}, {LocalItemIds(done_items), kOprCreate}});
      },
      operater);
}

// Reopening resets more than the completion columns. The reminder columns are written again
// because a finished item's reminder may no longer apply, and top_at and sort give the item its
// place among the open ones. All values, the cleared ones included, come from the caller.
bool DataDB::UserTodoItemModifyUndone(const UserTodoItemModifyUndoneDetails& d,
                                      const std::u16string& operater) {
  using Info = UserTodoItemUndoneInfo;
  const Info& m = d.modify_info;
  return ModifyItem(*this, kTodoItems, &C::opr_user_todo_item_modify_undone,
                    NotifyColumns(m)
                        .Add("done", m.done)
                        .Add("closed", m.closed)
                        .Add("done_at", m.done_at)
                        .Add("doer_id", m.doer_id)
                        .Add("doer_username", m.doer_username)
                        .Add("doer_nickname", m.doer_nickname)
                        .Add("top_at", m.top_at)
                        .Add("sort", m.sort)
                        .Add("update_at", d.update_at),
                    d.local_item_id, d, operater);
}

// Keeps the earlier content beside the edited body. original_content_save_at must not be 0, since
// 0 means that nothing is kept and the restore would pass the row over.
bool DataDB::SaveUserTodoItemOriginalContent(const UserTodoItemOriginalContentChange& change) {
  const NoteOriginalContent& n = change.new_value;
  // The fourth value binds the WHERE clause; the last argument repeats the id for the failure
  // report. The text column is not in the list, so it keeps the value from the last writer that
  // set it.
  return SetItemColumns(
      *this, "body=?, original_content=?, original_content_save_at=? WHERE local_item_id=?",
      {n.body, n.original_content, n.original_content_save_at, change.local_item_id},
      change.local_item_id);
}

// SQL works out every right-hand side from the row as it was before the update, so body receives
// the kept content although the same statement empties original_content.
bool DataDB::RestoreUserTodoItemOriginalContent(const std::u16string& local_item_id) {
  // With nothing kept there is nothing to restore; copying would empty the body.
  return SetItemColumns(*this,
                        "body=original_content, original_content=?, original_content_save_at=? "
                        "WHERE local_item_id=? AND original_content_save_at<>0",
                        {std::u16string(), int64_t{0}, local_item_id}, local_item_id);
}

// Reads.

bool DataDB::GetUserTodoItemsByPriority(const std::u16string& priority,
                                        std::vector<UserTodoItemRecord>* items) {
  return user_items::ReadItems(*this, kTodoItems, "priority=? AND delete_at=0", {priority}, items,
                               priority);
}

bool DataDB::GetUserTodoItemsOfNoteSplit(const std::u16string& local_note_id, bool separate_done,
                                         bool sort_descending,
                                         std::vector<UserTodoItemRecord>* items,
                                         std::vector<UserTodoItemRecord>* done,
                                         bool include_deleted) {
  // The display order is put together from several reads, and the lock keeps other writers that
  // take it from moving an item from one list to another in between.
  std::lock_guard<std::recursive_mutex> hold(lock());
  return ReadInDisplayOrder(NoteListRead(*this, local_note_id, include_deleted), separate_done,
                            sort_descending, items, done);
}

bool DataDB::GetUserTodoItemIdsOfNoteSplit(const std::u16string& local_note_id, bool separate_done,
                                           bool sort_descending, std::vector<std::u16string>* ids,
                                           std::vector<std::u16string>* done) {
  std::lock_guard<std::recursive_mutex> hold(lock());
  // Uses the same ordering code as the row read above, with the same flags, so ids and rows of a
  // note line up as long as the row read leaves out deleted items.
  return ReadInDisplayOrder(NoteIdListRead(*this, local_note_id), separate_done, sort_descending,
                            ids, done);
}

// The result can be shorter than the id list, because deleted or unknown ids are simply absent.
// Rows come in no set order, so a caller that needs the order of its ids has to match them up by
// local_item_id.
bool DataDB::GetUserTodoItemsByIds(const std::vector<std::u16string>& local_item_ids,
                                   std::vector<UserTodoItemRecord>* items) {
  std::lock_guard<std::recursive_mutex> hold(lock());
  // "+": without statistics the planner would take the delete_at order index
  // and walk every live item of every note for a page of rows.
  return ForEachIdBatch(local_item_ids, [&](const std::string& in, const SqlValues& values) {
    // The unary plus changes no value; it only stops SQLite from using an index on delete_at,
    // which leaves the lookup by id as the way in.
    return ReadItems(*this, kTodoItems, "local_item_id" + in + " AND +delete_at=0", values, items);
  });
}

bool DataDB::GetUserTodoItemsOfNoteGrouped(const std::u16string& local_note_id,
                                           std::vector<UserTodoItemRecord>* open,
                                           std::vector<UserTodoItemRecord>* done) {
  // The constants stand for separate_done, sort_descending and include_deleted, in that order.
  return GetUserTodoItemsOfNoteSplit(local_note_id, true, false, open, done, false);
}

// Gives one list with all open items before all done ones, each part in its display order. Open
// items A and B with done item C come out as A, B, C.
bool DataDB::GetUserTodoItemsOfNote(const std::u16string& local_note_id,
                                    std::vector<UserTodoItemRecord>* items, bool include_deleted) {
  std::vector<TodoRow> open;
  std::vector<TodoRow> done;
  const bool ok =
      GetUserTodoItemsOfNoteSplit(local_note_id, true, false, &open, &done, include_deleted);
  // Move iterators take the records over instead of copying their strings. The done vector is not
  // used afterwards.
  open.insert(open.end(), std::make_move_iterator(done.begin()),
              std::make_move_iterator(done.end()));
  *items = std::move(open);
  // The caller's vector is replaced even when a read failed, so its content counts only if this is
  // true.
  return ok;
}

bool DataDB::GetDoneUserTodoItemIdsOfNote(const std::u16string& local_note_id,
                                          std::vector<std::u16string>* ids) {
  // The extra condition is added to the shared query as text and so has to begin with a space and
  // AND. An item counts as done here once done_at is above 0; the done column is not looked at.
  return user_items::GetItemIdsOfNote(*this, kTodoItems, local_note_id, ids, " AND done_at>0");
}

bool DataDB::GetUserTodoItemsFromTopAt(const std::u16string& local_note_id, int64_t top_at,
                                       std::vector<UserTodoItemRecord>* items) {
  // The bound is inclusive: with top_at 5, items at 5 and 8 are returned and one at 3 is not. The
  // rows come without an order.
  return user_items::ReadItems(*this, kTodoItems, "local_note_id=? AND delete_at=0 AND top_at>=?",
                               {local_note_id, top_at}, items, local_note_id);
}

bool DataDB::GetUserTodoItemsFromSort(const std::u16string& local_note_id, int64_t sort,
                                      std::vector<UserTodoItemRecord>* items) {
  // Inclusive like the read by top_at, so the item that holds the given sort value is part of the
  // result.
  return user_items::ReadItems(*this, kTodoItems, "local_note_id=? AND delete_at=0 AND sort>=?",
                               {local_note_id, sort}, items, local_note_id);
}

bool DataDB::GetUserTodoItemsOfToday(int64_t day_start, std::vector<UserTodoItemRecord>* items) {
  std::lock_guard<std::recursive_mutex> hold(lock());
  // The same vector is passed for both outputs, so the two parts of today's view end up in one
  // list.
  return ReadToday(AllNotesRead(*this), day_start, items, items);
}

bool DataDB::GetExpiredUserTodoItems(int64_t to, std::vector<UserTodoItemRecord>* last_week,
                                     std::vector<UserTodoItemRecord>* older) {
  // The two outputs come from separate reads, so the lock is held until both are filled and an
  // item cannot slip from one range to the other unseen.
  std::lock_guard<std::recursive_mutex> hold(lock());
  return ReadExpired(AllNotesRead(*this), to, last_week, older);
}

bool DataDB::GetComingUserTodoItems(int64_t from, std::vector<UserTodoItemRecord>* next_week,
                                    std::vector<UserTodoItemRecord>* later) {
  std::lock_guard<std::recursive_mutex> hold(lock());
  // AllNotesRead adds no condition of its own, so the two ranges cover the items of every note,
  // private ones included.
  return ReadComing(AllNotesRead(*this), from, next_week, later);
}

// The id counterpart of the date views, with the privacy filter that the row reads do not apply.
// Which ranges first and second stand for depends on list.
bool DataDB::GetUserDueTodoItemIds(TodoDueList list, int64_t day, const UserTodoListShown& shown,
                                   std::vector<std::u16string>* first,
                                   std::vector<std::u16string>* second) {
  std::lock_guard<std::recursive_mutex> hold(lock());
  // The filter is built once from shown and then applied to every read of the list, so both
  // outputs follow the same set of unlocked notes.
  return ReadDueList(ShownNotesIdRead(*this, shown), list, day, first, second);
}

bool DataDB::GetDoneUserTodoItemsInRange(int64_t from, int64_t to,
                                         std::vector<UserTodoItemRecord>* items) {
  // Both ends of the range go on unchanged, and the items of all notes are searched without a
  // privacy filter.
  return ReadDoneInRange(AllNotesRead(*this), from, to, items);
}

}  // namespace zettrapad
