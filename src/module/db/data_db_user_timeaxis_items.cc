// The personal time-axis items: their change writers (each with its
// operation-log row), the reminder setter, the whole-list writers of the sync,
// recovery and purge, and the reads.
#include <string>
#include <vector>

#include "src/module/db/data_db.h"
#include "src/module/db/record_builders.h"
#include "src/module/db/user_item_tables.h"

namespace zettrapad {

namespace {

using namespace user_items;
using C = AppConstants;
using R = UserTimeAxisItemRecord;

// The last five entries are DataDB members, called by the shared code on the instance it is given.
// A new kind-specific writer has to be entered here before the shared code can use it.
const UserItemKind<R> kTimeAxisItems = {
    &kUserTimeAxisNoteKind,
    &ReadUserTimeAxisItemRow,
    &DataDB::InsertUserTimeAxisItems,
    &DataDB::UpdateUserTimeAxisItem,
    &DataDB::DeleteUserTimeAxisItem,
    &DataDB::SetUserTimeAxisItemDeleteAt,
    &DataDB::SetUserTimeAxisItemsDeleteAt,
};

}  // namespace

// The members every item kind has the same way, each a forward to the shared
// code over the kind's table.
bool DataDB::UserTimeAxisItemsNew(const UserTimeAxisItemsNewDetails& details,
                                  const std::u16string& operater) {
  // The maker function turns the entries of the details into time-axis records. Recovery below
  // passes the Build function instead, so a change to how new items are made does not by itself
  // reach recovered ones.
  return user_items::NewItems(*this, kTimeAxisItems, details, &MakeUserTimeAxisItemRecord,
                              operater);
}
bool DataDB::UserTimeAxisItemsDelete(const UserItemsDeleteDetails& details,
                                     const std::u16string& operater) {
  return user_items::DeleteItems(*this, kTimeAxisItems, details, operater);
}
bool DataDB::SetUserTimeAxisItemNextRemindAt(const ItemNextRemindAtChange& change) {
  return user_items::SetNextRemindAt(*this, kTimeAxisItems, change);
}
bool DataDB::UpdateUserTimeAxisItems(const std::vector<UserTimeAxisItemRecord>& items) {
  // The inner call already takes the full list; the wrapper makes its writes stand or fall
  // together. The lambda's result decides which.
  return WriteAllOrNothing(*this, [&] { return UpdateUserTimeAxisItem(items); });
}
bool DataDB::DeleteUserTimeAxisItems(const std::vector<std::u16string>& local_item_ids) {
  return WriteAllOrNothing(*this, [&] { return DeleteUserTimeAxisItem(local_item_ids); });
}
bool DataDB::SaveUserTimeAxisItemsFromServer(const std::vector<UserTimeAxisItemRecord>& inserts,
                                             const std::vector<UserTimeAxisItemRecord>& updates,
                                             const std::vector<UserTimeAxisItemRecord>& deletes) {
  // Inserts, updates and deletes are separate arguments of the same type, so the compiler will not
  // notice if two of them are swapped.
  return user_items::SaveFromServer(*this, kTimeAxisItems, inserts, updates, deletes);
}
bool DataDB::MoveUserTimeAxisItemsToTeam(const UserItemsMoveToTeamInfo& info,
                                         const std::vector<TeamTimeAxisItemRecord>& team_items) {
  // The caller supplies finished team records. This forward adds just the function that stores
  // them, and the shared code handles them together with the personal items named by info.
  return user_items::MoveToTeam(*this, kTimeAxisItems, info, team_items,
                                &DataDB::InsertTeamTimeAxisItem);
}
bool DataDB::UserTimeAxisNoteRecover(const UserTimeAxisNoteRecoverDetails& details,
                                     const std::vector<std::u16string>& local_item_ids,
                                     const std::u16string& operater) {
  return user_items::Recover(*this, kTimeAxisItems, details, local_item_ids,
                             &BuildUserTimeAxisItemRecord, operater);
}
bool DataDB::UpdateUserTimeAxisItemsAndPurgeDeleted(
    const std::vector<UserTimeAxisItemRecord>& items, const std::u16string& local_note_id) {
  // The updates and the purge of the note's deleted items share one call, so they need not be
  // ordered by the caller.
  return user_items::UpdateAndPurgeDeleted(*this, kTimeAxisItems, items, local_note_id);
}
bool DataDB::PurgeUserTimeAxisNote(const std::u16string& local_note_id) {
  return user_items::PurgeNote(*this, kTimeAxisItems, local_note_id);
}
bool DataDB::GetUserTimeAxisItem(const std::u16string& local_item_id, UserTimeAxisItemRecord* item,
                                 bool include_deleted) {
  // Passing include_deleted on leaves it to the caller whether a soft-deleted item counts as
  // found.
  return user_items::GetItem(*this, kTimeAxisItems, "local_item_id", local_item_id, item,
                             include_deleted);
}
bool DataDB::GetUserTimeAxisItemByRemoteId(const std::u16string& remote_item_id,
                                           UserTimeAxisItemRecord* item) {
  // Soft-deleted items are included here, so an item known by its remote id is found even after it
  // was deleted locally.
  return user_items::GetItem(*this, kTimeAxisItems, "remote_item_id", remote_item_id, item, true);
}
bool DataDB::GetUserTimeAxisItems(std::vector<UserTimeAxisItemRecord>* items) {
  // Reads the live items of every note in no set order. Use the per-note read below where the
  // order matters.
  return user_items::ReadItems(*this, kTimeAxisItems, "delete_at=0", {}, items);
}
bool DataDB::GetUserTimeAxisItemIdsOfNote(const std::u16string& local_note_id,
                                          std::vector<std::u16string>* ids) {
  return user_items::GetItemIdsOfNote(*this, kTimeAxisItems, local_note_id, ids);
}
bool DataDB::GetUserTimeAxisItemsByDesktopPopup(std::vector<UserTimeAxisItemRecord>* items) {
  return user_items::GetByDesktopPopup(*this, kTimeAxisItems, items);
}

// The payload carries a full record, so the item is found by the record's own local_item_id, while
// the two setters below work from ids in their details. Of the record, only the columns named here
// are written; the whole payload goes along for the log.
bool DataDB::UserTimeAxisItemModify(const UserTimeAxisItemModifyDetails& d,
                                    const std::u16string& operater) {
  // R is the row type itself, which is why the remind column set is taken for R here and for the
  // smaller Info type in the reminder change.
  const R& m = d.modify_info;
  // The ids, the owner, create_at and delete_at stay as they are.
  return ModifyItem(*this, kTimeAxisItems, &C::opr_user_timeaxis_item_modify,
                    ColumnSets()
                        .Add("body", m.content)
                        .Add("priority", m.priority)
                        .Add(TimeAxisItemRemindColumns<R>(), m)
                        .Add("next_remind_at", m.next_remind_at)
                        .Add("complete_at", m.complete_at)
                        .Add("text", PlainTextOfContent(m.content))
                        .Add("update_at", d.update_at),
                    m.local_item_id, d, operater);
}

// Changes when an item is due and reminded without touching its body, text or priority.
// complete_at belongs to this change because the note's list is ordered by it, so the item may
// move in the list.
bool DataDB::UserTimeAxisItemModifyRemind(const UserTimeAxisItemModifyRemindDetails& d,
                                          const std::u16string& operater) {
  using Info = UserTimeAxisItemModifyRemindDetails::Info;
  const Info& m = d.modify_info;
  // next_remind_at is taken from the caller as it is and is not worked out again from the remind
  // columns. The two have to agree before this call.
  return ModifyItem(*this, kTimeAxisItems, &C::opr_user_timeaxis_item_modify_remind,
                    ColumnSets()
                        .Add(TimeAxisItemRemindColumns<Info>(), m)
                        .Add("next_remind_at", m.next_remind_at)
                        .Add("complete_at", m.complete_at)
                        .Add("update_at", d.update_at),
                    d.local_item_id, d, operater);
}

bool DataDB::UserTimeAxisItemModifyPriority(const UserItemModifyPriorityDetails& details,
                                            const std::u16string& operater) {
  // The details type is shared with the to-do items; the kind and the operation name decide which
  // table and which log operation the change belongs to.
  return ModifyPriority(*this, kTimeAxisItems, &C::opr_user_timeaxis_item_modify_priority, details,
                        operater);
}

// Reads.

bool DataDB::GetUserTimeAxisItemsByPriority(const std::u16string& priority,
                                            std::vector<UserTimeAxisItemRecord>* items) {
  // The priority is passed twice. In the braces it binds the one placeholder; the last argument is
  // separate from the statement's values.
  return user_items::ReadItems(*this, kTimeAxisItems, "priority=? AND delete_at=0", {priority},
                               items, priority);
}

// Both keys turn with the direction, so the two orders are exact mirrors wherever no two items
// share both times. With (complete_at, create_at) of (100, 1), (100, 2) and (200, 3), ascending
// gives 1, 2, 3 by create_at and descending gives 3, 2, 1.
bool DataDB::GetUserTimeAxisItemsOfNote(const std::u16string& local_note_id, bool descending,
                                        std::vector<UserTimeAxisItemRecord>* items,
                                        bool include_deleted) {
  // Items of one date-time follow their creation order, in the list's direction.
  const char* order = descending ? " ORDER BY complete_at DESC, create_at DESC"
                                 : " ORDER BY complete_at ASC, create_at ASC";
  // The live filter has to stand before the order text, since SQL takes no further condition after
  // ORDER BY. One statement reads the entire list, so unlike the remind items there are no halves
  // to keep consistent.
  return user_items::ReadItems(*this, kTimeAxisItems,
                               std::string("local_note_id=?") + LiveOnly(include_deleted) + order,
                               {local_note_id}, items, local_note_id);
}

}  // namespace zettrapad
