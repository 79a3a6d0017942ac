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

const UserItemKind<RemindRow> kRemindItems = {
    &kUserRemindItemKind,
    &C::note_type_remind,
    u"个人提醒便签数据块",
    &ReadUserRemindItemRow,
    &C::opr_user_remind_items_new,
    &C::opr_user_remind_items_delete,
    &C::opr_user_remind_note_recover,
    &DataDB::InsertUserRemindItems,
    &DataDB::UpdateUserRemindItem,
    &DataDB::DeleteUserRemindItem,
    &DataDB::SetUserRemindItemDeleteAt,
    &DataDB::SetUserRemindItemsDeleteAt,
    &DataDB::DeleteUserRemindItemsOfNote,
    &DataDB::DeleteUserRemindNote,
};

}  // namespace

ZP_USER_ITEM_MEMBERS(Remind, kRemindItems, "remind_desktop_popup")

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
  std::lock_guard<std::recursive_mutex> hold(lock());
  const std::string note = std::string("local_note_id=?") + LiveOnly(include_deleted);
  std::vector<RemindRow> read;
  const bool ok =
      ReadItems(*this, kRemindItems, note + " AND top_at>0 ORDER BY top_at DESC, create_at DESC",
                {local_note_id}, &read, local_note_id) &&
      ReadItems(*this, kRemindItems, note + " AND top_at=0 ORDER BY sort DESC, create_at DESC",
                {local_note_id}, &read, local_note_id);
  *items = std::move(read);
  return ok;
}

}  // namespace zettrapad
