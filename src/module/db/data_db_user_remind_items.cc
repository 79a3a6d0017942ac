// The personal remind items: their change writers (each with its
// operation-log row), the reminder setter, the whole-list writers of the sync,
// recovery and purge, and the reads.
#include <mutex>
#include <string>
#include <vector>

#include "src/module/db/data_db.h"
#include "src/module/db/record_builders.h"
#include "src/module/db/user_item_tables.h"

namespace zettrapad {

namespace {

using namespace user_items;
using C = AppConstants;
using RemindRow = UserRemindItemRecord;

// The shared user_items code reaches this kind's reader and writers only through these pointers.
// The entries are positional, so their order has to follow the fields of UserItemKind.
const UserItemKind<RemindRow> kRemindItems = {
    &kUserRemindNoteKind,
    &ReadUserRemindItemRow,
    &DataDB::InsertUserRemindItems,
    &DataDB::UpdateUserRemindItem,
    &DataDB::DeleteUserRemindItem,
    &DataDB::SetUserRemindItemDeleteAt,
    &DataDB::SetUserRemindItemsDeleteAt,
};

}  // namespace

// The members every item kind has the same way, each a forward to the shared
// code over the kind's table.
bool DataDB::UserRemindItemsNew(const UserRemindItemsNewDetails& details,
                                const std::u16string& operater) {
  // The record maker is passed as a function, which lets the shared code build rows of this kind
  // without knowing the fields of a remind item.
  return user_items::NewItems(*this, kRemindItems, details, &MakeUserRemindItemRecord, operater);
}
bool DataDB::UserRemindItemsDelete(const UserItemsDeleteDetails& details,
                                   const std::u16string& operater) {
  return user_items::DeleteItems(*this, kRemindItems, details, operater);
}
bool DataDB::SetUserRemindItemNextRemindAt(const ItemNextRemindAtChange& change) {
  return user_items::SetNextRemindAt(*this, kRemindItems, change);
}
bool DataDB::UpdateUserRemindItems(const std::vector<UserRemindItemRecord>& items) {
  // UpdateUserRemindItem gets the whole list in one call. The wrapper around it is there so that a
  // failure part way through does not leave some items new and others old.
  return WriteAllOrNothing(*this, [&] { return UpdateUserRemindItem(items); });
}
bool DataDB::DeleteUserRemindItems(const std::vector<std::u16string>& local_item_ids) {
  return WriteAllOrNothing(*this, [&] { return DeleteUserRemindItem(local_item_ids); });
}
bool DataDB::SaveUserRemindItemsFromServer(const std::vector<UserRemindItemRecord>& inserts,
                                           const std::vector<UserRemindItemRecord>& updates,
                                           const std::vector<UserRemindItemRecord>& deletes) {
  // The three lists go over in one call, so one sync result is handled as a unit. No operater and
  // no operation name are passed, unlike in the writers of local changes.
  return user_items::SaveFromServer(*this, kRemindItems, inserts, updates, deletes);
}
bool DataDB::MoveUserRemindItemsToTeam(const UserItemsMoveToTeamInfo& info,
                                       const std::vector<TeamRemindItemRecord>& team_items) {
  // The insert of the team rows is handed in as a member pointer, so the same shared call deals
  // with both sides of the move: the personal items and their team counterparts.
  return user_items::MoveToTeam(*this, kRemindItems, info, team_items,
                                &DataDB::InsertTeamRemindItem);
}
bool DataDB::UserRemindNoteRecover(const UserRemindNoteRecoverDetails& details,
                                   const std::vector<std::u16string>& local_item_ids,
                                   const std::u16string& operater) {
  return user_items::Recover(*this, kRemindItems, details, local_item_ids,
                             &BuildUserRemindItemRecord, operater);
}
bool DataDB::UpdateUserRemindItemsAndPurgeDeleted(const std::vector<UserRemindItemRecord>& items,
                                                  const std::u16string& local_note_id) {
  return user_items::UpdateAndPurgeDeleted(*this, kRemindItems, items, local_note_id);
}
bool DataDB::PurgeUserRemindNote(const std::u16string& local_note_id) {
  return user_items::PurgeNote(*this, kRemindItems, local_note_id);
}
bool DataDB::GetUserRemindItem(const std::u16string& local_item_id, UserRemindItemRecord* item,
                               bool include_deleted) {
  // The key column is given by name and its value separately, so one shared reader serves both the
  // local and the remote id.
  return user_items::GetItem(*this, kRemindItems, "local_item_id", local_item_id, item,
                             include_deleted);
}
bool DataDB::GetUserRemindItemByRemoteId(const std::u16string& remote_item_id,
                                         UserRemindItemRecord* item) {
  // The fixed true also lets soft-deleted items be found. A caller that wants live items only has
  // to look at delete_at itself.
  return user_items::GetItem(*this, kRemindItems, "remote_item_id", remote_item_id, item, true);
}
bool DataDB::GetUserRemindItems(std::vector<UserRemindItemRecord>* items) {
  // A delete_at of 0 marks a live item. The value list is empty because the condition has no
  // placeholder, and with no ORDER BY the callers must not rely on the order of the rows.
  return user_items::ReadItems(*this, kRemindItems, "delete_at=0", {}, items);
}
bool DataDB::GetUserRemindItemIdsOfNote(const std::u16string& local_note_id,
                                        std::vector<std::u16string>* ids) {
  return user_items::GetItemIdsOfNote(*this, kRemindItems, local_note_id, ids);
}
bool DataDB::GetUserRemindItemsByDesktopPopup(std::vector<UserRemindItemRecord>* items) {
  return user_items::GetByDesktopPopup(*this, kRemindItems, items);
}

// The body, the remind columns and next_remind_at change in one update, so an item never has the
// new pattern with the old reminder time. The text column is derived from the same content as the
// body, and writing one without the other would leave them out of step.
bool DataDB::UserRemindItemModifyContentAndRemind(
    const UserRemindItemModifyContentAndRemindDetails& d, const std::u16string& operater) {
  using Info = UserRemindItemModifyContentAndRemindDetails::Info;
  const Info& m = d.modify_info;
  // next_remind_at is the caller's, computed with the new pattern.
  return ModifyItem(*this, kRemindItems, &C::opr_user_remind_item_modify_content_and_remind,
                    ColumnSets()
                        .Add("body", m.content)
                        .Add(RemindItemRemindColumns<Info>(), m)
                        .Add("next_remind_at", m.next_remind_at)
                        .Add("text", PlainTextOfContent(m.content))
                        .Add("update_at", d.update_at),
                    d.local_item_id, d, operater);
}

bool DataDB::UserRemindItemsModifyTop(const UserItemsModifyTopDetails& details,
                                      const std::u16string& operater) {
  // The operation name is passed as a pointer to a member of AppConstants. It is what tells this
  // change from the other kinds' top changes in the log.
  return ModifyTop(*this, kRemindItems, &C::opr_user_remind_items_modify_top, details, operater);
}

bool DataDB::UserRemindItemsModifyTsort(const UserItemsModifyTsortDetails& details,
                                        const std::u16string& operater) {
  return ModifyTsort(*this, kRemindItems, &C::opr_user_remind_items_modify_tsort, details,
                     operater);
}

// Reads.

bool DataDB::GetUserRemindItemsOfNote(const std::u16string& local_note_id,
                                      std::vector<UserRemindItemRecord>* items,
                                      bool include_deleted) {
  // Held over both reads. Without it, another thread using this lock could pin an item between
  // them, and the item would then be in neither half or in both. The mutex is recursive, so the
  // calls below may take it again on this thread.
  std::lock_guard<std::recursive_mutex> hold(lock());
  // LiveOnly is joined on with no space or AND in between, so whatever it returns has to bring its
  // own.
  const std::string note = std::string("local_note_id=?") + LiveOnly(include_deleted);
  std::vector<RemindRow> read;
  // Pinned items come first, latest pin on top, then the others by sort; create_at settles ties in
  // both halves. With top_at values 0, 5 and 9 the order is 9, 5, 0. If the first read fails, the
  // second is skipped.
  const bool ok =
      ReadItems(*this, kRemindItems, note + " AND top_at>0 ORDER BY top_at DESC, create_at DESC",
                {local_note_id}, &read, local_note_id) &&
      ReadItems(*this, kRemindItems, note + " AND top_at=0 ORDER BY sort DESC, create_at DESC",
                {local_note_id}, &read, local_note_id);
  *items = std::move(read);
  // On failure the caller's vector has still been replaced, possibly by only part of the rows, so
  // the result must be checked before the items are used.
  return ok;
}

}  // namespace zettrapad
