#include "src/module/data/timeaxis_item_data/set_timeaxis_item_data.h"

#include "src/module/data/note_data/note_records.h"
#include "src/module/data/remind_item_data/item_changes.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/timeaxis_note_data/timeaxis_note_data.h"
#include "src/tool/time/item_remind.h"

namespace zettrapad {
namespace {

using item_kind::TimeAxisKind;
using FullTimeAxisItem = TimeAxisItemData::ItemFullData;

struct RemindTimes {
  int64_t next_remind_at = 0;
  int64_t complete_at = 0;
};

RemindTimes TimesOf(const TimeAxisItemRemindData& remind) {
  RemindTimes times;
  TimeAxisRecordRemindTimes(remind, GetCurrentSeconds, &times.next_remind_at, &times.complete_at);
  return times;
}

TeamTimeAxisItemRemind TeamRemind(const TimeAxisItemRemindData& remind,
                                  const std::u16string& remind_user_ids, RemindTimes times) {
  TeamTimeAxisItemRemind values;
  static_cast<TimeAxisItemRemindData&>(values) = remind;
  values.remind_user_ids = remind_user_ids;
  values.next_remind_at = times.next_remind_at;
  values.complete_at = times.complete_at;
  return values;
}

TeamTimeAxisItemContentAndRemind TeamWhole(const TimeAxisItemRemindData& remind,
                                           const std::u16string& remind_user_ids, RemindTimes times,
                                           const std::u16string& content,
                                           const std::u16string& priority) {
  TeamTimeAxisItemContentAndRemind values;
  static_cast<TeamTimeAxisItemRemind&>(values) = TeamRemind(remind, remind_user_ids, times);
  values.content = content;
  values.priority = priority;
  return values;
}

UserTimeAxisItemModifyRemindDetails::Info UserRemind(const TimeAxisItemRemindData& remind,
                                                     RemindTimes times) {
  UserTimeAxisItemModifyRemindDetails::Info info;
  static_cast<TimeAxisItemRemindData&>(info) = remind;
  info.next_remind_at = times.next_remind_at;
  info.complete_at = times.complete_at;
  return info;
}

RemindTimes StoredTimes(const FullTimeAxisItem& item) {
  return {item.next_remind_at, item.complete_at};
}

bool IsQuadrantKey(const std::u16string& priority) {
  for (const std::u16string* key : {&gAppConstants->quadrant_ui, &gAppConstants->quadrant_nui,
                                    &gAppConstants->quadrant_uni, &gAppConstants->quadrant_nuni}) {
    if (priority == *key) return true;
  }
  return false;
}

// The personal item's row as it is stored and as |values| make it.
void ModifyUserTimeAxisItem(const ItemIdInfoType& item, const TimeAxisItemModifyInfo& values,
                            ResultCallback callback) {
  FullTimeAxisItem stored;
  UserTimeAxisNoteDataRecord note;
  if (!GetUserTimeAxisItemData(item.local_item_id, &stored) ||
      !GetUserTimeAxisNoteData(stored.owner_note_id, &note)) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return;
  }
  NoteIdInfoType note_id;
  MakeUserNoteIdInfo(TimeAxisKind::Key(), stored.owner_note_id, &note_id);
  UserTimeAxisItemModifyDetails details;
  details.update_at = GetCurrentTimeMicros();
  UserTimeAxisItemRecord& before = details.pre_modify_info;
  before.local_item_id = item.local_item_id;
  before.remote_item_id = stored.remote_item_id;
  before.local_note_id = stored.owner_note_id;
  before.remote_note_id = note.remote_note_id;
  before.user_id = stored.owner_id;
  static_cast<TimeAxisItemRemindData&>(before) = stored;
  static_cast<TimeAxisItemTimesData&>(before) = stored;
  before.content = stored.body;
  before.priority = stored.priority;
  UserTimeAxisItemRecord& after = details.modify_info;
  after = before;
  static_cast<TimeAxisItemRemindData&>(after) = values;
  after.content = values.content;
  after.priority = values.priority;
  const RemindTimes times = TimesOf(values);
  after.next_remind_at = times.next_remind_at;
  after.complete_at = times.complete_at;
  TimeAxisKind::UserManager().ModifyItem({item_kind::OnItemModified(std::move(callback), note_id)},
                                         details);
}

}  // namespace

void CreateUserTimeAxisItems(const std::vector<TimeAxisItemInfoRecord>& items,
                             ResultCallback callback) {
  item_kind::CreateUserItems<TimeAxisKind>(items, std::move(callback));
}

void CreateTeamTimeAxisItem(const TeamTimeAxisItemInfoRecord& item, ResultCallback callback) {
  item_kind::CreateTeamItem<TimeAxisKind>(item, std::move(callback));
}

void ModifyTimeAxisItem(const ItemIdInfoType& item, const TimeAxisItemModifyInfo& values,
                        ResultCallback callback) {
  if (!item.is_team) {
    ModifyUserTimeAxisItem(item, values, std::move(callback));
    return;
  }
  FullTimeAxisItem stored;
  if (!item_kind::ReadStoredItem<TimeAxisKind>(item, callback, &stored)) return;
  NoteIdInfoType note;
  item_kind::MakeOwnerNoteId<TimeAxisKind>(stored, &note);
  TeamTimeAxisChunkModifyParams params;
  params.team_id = stored.owner_id;
  params.remote_item_id = item.remote_item_id;
  params.update_at = GetCurrentTimeMicros();
  params.old_value =
      TeamWhole(stored, stored.remind_user_ids, StoredTimes(stored), stored.body, stored.priority);
  params.new_value =
      TeamWhole(values, values.remind_user_ids, TimesOf(values), values.content, values.priority);
  TimeAxisKind::TeamManager().ChunkModify({item_kind::OnItemModified(std::move(callback), note)},
                                          params);
}

void ModifyTimeAxisItemRemind(const ItemIdInfoType& item, const TimeAxisItemModifyInfo& values,
                              ResultCallback callback) {
  const RemindTimes times = TimesOf(values);
  FullTimeAxisItem stored;
  if (!item_kind::ReadStoredItem<TimeAxisKind>(item, callback, &stored)) return;
  ResultCallbackList list{item_kind::OnItemsChanged<TimeAxisKind>(std::move(callback), {item})};
  const int64_t now = GetCurrentTimeMicros();
  if (item.is_team) {
    TeamTimeAxisChunkModifyRemindParams params;
    params.team_id = stored.owner_id;
    params.remote_item_id = item.remote_item_id;
    params.update_at = now;
    params.old_value = TeamRemind(stored, stored.remind_user_ids, StoredTimes(stored));
    params.new_value = TeamRemind(values, values.remind_user_ids, times);
    TimeAxisKind::TeamManager().ChunkModifyRemind(list, params);
  } else {
    UserTimeAxisItemModifyRemindDetails details;
    details.local_item_id = item.local_item_id;
    details.update_at = now;
    details.pre_modify_info = UserRemind(stored, StoredTimes(stored));
    details.modify_info = UserRemind(values, times);
    TimeAxisKind::UserManager().ModifyItemRemind(list, details);
  }
}

void SetTimeAxisItemNextRemindAt(const ItemIdInfoType& item, ResultCallback callback,
                                 int64_t next_remind_at) {
  item_kind::SetItemNextRemindAt<TimeAxisKind>(item, std::move(callback), next_remind_at);
}

void SetTimeAxisItemPriority(const ItemIdInfoType& item, const std::u16string& priority,
                             ResultCallback callback) {
  if (!IsQuadrantKey(priority)) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  FullTimeAxisItem stored;
  if (!item_kind::ReadStoredItem<TimeAxisKind>(item, callback, &stored)) return;
  ResultCallbackList list{item_kind::OnItemsChanged<TimeAxisKind>(std::move(callback), {item})};
  const int64_t now = GetCurrentTimeMicros();
  if (item.is_team) {
    TimeAxisKind::TeamManager().ChunkModifyPriority(
        list, {stored.owner_id, item.remote_item_id, now, stored.priority, priority});
  } else {
    UserItemModifyPriorityDetails details;
    details.local_item_id = item.local_item_id;
    details.update_at = now;
    details.pre_modify_info.priority = stored.priority;
    details.modify_info.priority = priority;
    TimeAxisKind::UserManager().ModifyItemPriority(list, details);
  }
}

void SortTimeAxisItems(const std::vector<ItemIdInfoType>& items, const NoteIdInfoType& note,
                       ResultCallback callback) {
  if (note.note_type != TimeAxisKind::Key()) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  for (const ItemIdInfoType& item : items) {
    NoteIdInfoType owner;
    if (!GetTimeAxisItemNoteId(item, &owner)) {
      PostResultToUi(callback, false, kMsgDataReadFailed);
      return;
    }
    if (!IsSameNoteId(owner, note)) {
      PostResultToUi(callback, false, kMsgInternalError);
      return;
    }
  }
  item_kind::OnItemsChanged<TimeAxisKind>(std::move(callback), items)(true, kMsgSuccess);
}

void MoveTimeAxisItemsToNote(ResultCallback callback, const std::vector<ItemIdInfoType>& items,
                             const NoteIdInfoType& target) {
  item_kind::MoveItemsToNote<TimeAxisKind>(std::move(callback), items, target);
}

void DeleteTimeAxisItems(ResultCallback callback, const std::vector<ItemIdInfoType>& items) {
  item_kind::DeleteItems<TimeAxisKind>(std::move(callback), items);
}

}  // namespace zettrapad
