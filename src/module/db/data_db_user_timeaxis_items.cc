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

const UserItemKind<R> kTimeAxisItems = {
    &kUserTimeAxisItemKind,
    &C::note_type_timeaxis,
    u"个人时间轴便签数据块",
    &ReadUserTimeAxisItemRow,
    &C::opr_user_timeaxis_items_new,
    &C::opr_user_timeaxis_items_delete,
    &C::opr_user_timeaxis_note_recover,
    &DataDB::InsertUserTimeAxisItems,
    &DataDB::UpdateUserTimeAxisItem,
    &DataDB::DeleteUserTimeAxisItem,
    &DataDB::SetUserTimeAxisItemDeleteAt,
    &DataDB::SetUserTimeAxisItemsDeleteAt,
    &DataDB::DeleteUserTimeAxisItemsOfNote,
    &DataDB::DeleteUserTimeAxisNote,
};

}  // namespace

ZP_USER_ITEM_MEMBERS(TimeAxis, kTimeAxisItems, "remind_desktop_popup")

bool DataDB::UserTimeAxisItemModify(const UserTimeAxisItemModifyDetails& d,
                                    const std::u16string& operater) {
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

bool DataDB::UserTimeAxisItemModifyRemind(const UserTimeAxisItemModifyRemindDetails& d,
                                          const std::u16string& operater) {
  using Info = UserTimeAxisItemModifyRemindDetails::Info;
  const Info& m = d.modify_info;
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
  return ModifyPriority(*this, kTimeAxisItems, &C::opr_user_timeaxis_item_modify_priority, details,
                        operater);
}

// Reads.

bool DataDB::GetUserTimeAxisItemsByPriority(const std::u16string& priority,
                                            std::vector<UserTimeAxisItemRecord>* items) {
  return ReadItems(*this, kTimeAxisItems, "priority=? AND delete_at=0", {priority}, items,
                   priority);
}

bool DataDB::GetUserTimeAxisItemsOfNote(const std::u16string& local_note_id, bool descending,
                                        std::vector<UserTimeAxisItemRecord>* items,
                                        bool include_deleted) {
  // Items of one date-time follow their creation order, in the list's direction.
  const char* order = descending ? " ORDER BY complete_at DESC, create_at DESC"
                                 : " ORDER BY complete_at ASC, create_at ASC";
  return ReadItems(*this, kTimeAxisItems,
                   std::string("local_note_id=?") + LiveOnly(include_deleted) + order,
                   {local_note_id}, items, local_note_id);
}

}  // namespace zettrapad
