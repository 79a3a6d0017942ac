/*
 * Turns each remind item change into a request for the personal or the team decision manager,
 * chosen by the item id or by the owner of the selection. Edits, pins and sorts first read the
 * stored rows, because their requests carry the old values beside the new ones. A selection that
 * cannot be read, or that mixes personal and team items, is reported through the callback and no
 * request is made. Creating, moving, deleting and storing a fired reminder's next time go straight
 * to the item_kind templates.
 */
#include "src/module/data/remind_item_data/set_remind_item_data.h"

#include "src/module/data/remind_item_data/item_changes.h"
#include "src/tool/time/item_remind.h"

namespace zettrapad {
namespace {

using item_kind::RemindKind;
using Full = RemindItemData::ItemFullData;

// The selection of a pin or order, all personal or all of one team; false
// after reporting why not.
bool ResolveSelection(const std::vector<ItemIdInfoType>& items, const ResultCallback& callback,
                      std::u16string* team_id, std::vector<Full>* resolved) {
  std::vector<Full> team_items;
  std::vector<Full> user_items;
  if (!SplitRemindItemsByOwner(items, team_id, &team_items, &user_items)) {
    PostResultToUi(callback, false, kMsgInternalError);
    return false;
  }
  // No row on either side counts as a failed read, which also keeps a request without entries from
  // reaching a manager.
  if (team_items.empty() && user_items.empty()) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return false;
  }
  // One request goes to one manager, so a selection with rows of both sides has no single
  // destination; it is refused whole rather than changed in part.
  if (!team_items.empty() && !user_items.empty()) {
    PostResultToUi(callback, false, kMsgInternalError);
    return false;
  }
  *resolved = team_items.empty() ? std::move(user_items) : std::move(team_items);
  return true;
}

// The id a request names the row by. It comes from the resolved row, so the pin and sort code need
// not look at the side again when filling entries.
const std::u16string& ItemKey(const Full& item) {
  return item.item.is_team ? item.item.remote_item_id : item.item.local_item_id;
}

// The cast to a base reference makes the assignment copy just the RemindItemRemindData part, so a
// field added to that struct travels along without a change here. Content and next reminder are
// passed apart because a stored row calls its text |body| and an edit calls it |content|.
UserRemindItemModifyContentAndRemindDetails::Info UserValues(const RemindItemRemindData& remind,
                                                             const std::u16string& content,
                                                             int64_t next_remind_at) {
  UserRemindItemModifyContentAndRemindDetails::Info info;
  static_cast<RemindItemRemindData&>(info) = remind;
  info.content = content;
  info.next_remind_at = next_remind_at;
  return info;
}

// Same base-part copy as UserValues, plus the user ids to remind, which the personal request does
// not take.
TeamRemindItemContentAndRemind TeamValues(const RemindItemRemindData& remind,
                                          const std::u16string& content,
                                          const std::u16string& remind_user_ids,
                                          int64_t next_remind_at) {
  TeamRemindItemContentAndRemind values;
  static_cast<RemindItemRemindData&>(values) = remind;
  values.content = content;
  values.remind_user_ids = remind_user_ids;
  values.next_remind_at = next_remind_at;
  return values;
}

}  // namespace

void CreateUserRemindItems(const std::vector<RemindItemInfoRecord>& items,
                           ResultCallback callback) {
  item_kind::CreateUserItems<RemindKind>(items, std::move(callback));
}

void CreateTeamRemindItem(const TeamRemindItemInfoRecord& item, ResultCallback callback) {
  item_kind::CreateTeamItem<RemindKind>(item, std::move(callback));
}

void ModifyRemindItem(const ItemIdInfoType& item, const RemindItemModifyInfo& values,
                      ResultCallback callback) {
  // Follows from the new values alone, so it needs no stored row; the stored next reminder is sent
  // only as part of the old values.
  const int64_t next = RemindRecordNextRemindAt(values, GetCurrentSeconds);
  Full stored;
  if (!item_kind::ReadStoredItem<RemindKind>(item, callback, &stored)) return;
  NoteIdInfoType note;
  item_kind::MakeOwnerNoteId<RemindKind>(stored, &note);
  // Takes the callback over by move, so this must stay below ReadStoredItem, which is still given
  // the callback for its failure case. After this line |callback| is spent.
  ResultCallbackList list{item_kind::OnItemModified(std::move(callback), note)};
  const int64_t now = GetCurrentTimeMicros();
  if (item.is_team) {
    TeamRemindChunkModifyParams params;
    params.team_id = stored.owner_id;
    params.remote_item_id = item.remote_item_id;
    params.update_at = now;
    params.old_value =
        TeamValues(stored, stored.body, stored.remind_user_ids, stored.next_remind_at);
    params.new_value = TeamValues(values, values.content, values.remind_user_ids, next);
    RemindKind::TeamManager().ChunkModify(list, params);
  } else {
    UserRemindItemModifyContentAndRemindDetails details;
    details.local_item_id = item.local_item_id;
    details.update_at = now;
    details.pre_modify_info = UserValues(stored, stored.body, stored.next_remind_at);
    details.modify_info = UserValues(values, values.content, next);
    RemindKind::UserManager().ModifyItemContentAndRemind(list, details);
  }
}

// The time is passed on as the caller gives it; unlike ModifyRemindItem, nothing here works it out
// from the pattern.
void SetRemindItemNextRemindAt(const ItemIdInfoType& item, ResultCallback callback,
                               int64_t next_remind_at) {
  item_kind::SetItemNextRemindAt<RemindKind>(item, std::move(callback), next_remind_at);
}

void SetRemindItemsTop(const std::vector<ItemIdInfoType>& items, bool top,
                       ResultCallback callback) {
  std::u16string team_id;
  std::vector<Full> resolved;
  if (!ResolveSelection(items, callback, &team_id, &resolved)) return;
  // Built only once the selection is resolved: ResolveSelection reports its failures through the
  // same callback, which is moved away here.
  ResultCallbackList list{item_kind::OnItemsChanged<RemindKind>(std::move(callback), items)};
  const int64_t now = GetCurrentTimeMicros();
  // Each above the current time, the first of the selection highest.
  int64_t next_top = now + static_cast<int64_t>(resolved.size());
  // With now = 1000 and three items the counter starts at 1003 and the entries get 1003, 1002 and
  // 1001. Unpinning writes 0 for each and leaves the counter alone. Each entry also carries the
  // old pin value.
  if (!team_id.empty()) {
    TeamItemsModifyTopParams params{team_id, now, {}};
    for (const Full& item : resolved) {
      params.entries.push_back({ItemKey(item), item.top_at, top ? next_top-- : 0});
    }
    RemindKind::TeamManager().ChunksModifyTop(list, params);
  } else {
    UserItemsModifyTopDetails details;
    details.update_at = now;
    for (const Full& item : resolved) {
      details.item_modify_infos.push_back({ItemKey(item), {item.top_at}, {top ? next_top-- : 0}});
    }
    RemindKind::UserManager().ModifyItemsTop(list, details);
  }
}

void SetRemindItemsSort(const std::vector<RemindItemSortEntry>& entries, ResultCallback callback) {
  std::vector<ItemIdInfoType> items;
  for (const RemindItemSortEntry& entry : entries) items.push_back(entry.item);
  std::u16string team_id;
  std::vector<Full> resolved;
  if (!ResolveSelection(items, callback, &team_id, &resolved)) return;
  // The loops below pair rows and wanted sorts by index, so the counts must match: with A, B and C
  // asked for and B gone, C would get B's sort. The pairing also needs the rows in the order of
  // |entries|.
  if (resolved.size() != entries.size()) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  ResultCallbackList list{item_kind::OnItemsChanged<RemindKind>(std::move(callback), items)};
  const int64_t now = GetCurrentTimeMicros();
  if (!team_id.empty()) {
    TeamItemsModifyTsortParams params{team_id, now, {}};
    for (size_t i = 0; i < resolved.size(); ++i) {
      const Full& item = resolved[i];
      // The old pin and sort come first, then the new ones; the 0 is the new pin value, so a
      // manual order is not overruled by earlier pins.
      params.entries.push_back({ItemKey(item), item.top_at, item.sort, 0, entries[i].sort});
    }
    RemindKind::TeamManager().ChunksModifyTSort(list, params);
  } else {
    UserItemsModifyTsortDetails details;
    details.update_at = now;
    for (size_t i = 0; i < resolved.size(); ++i) {
      const Full& item = resolved[i];
      details.item_modify_infos.push_back(
          {ItemKey(item), {item.top_at, item.sort}, {0, entries[i].sort}});
    }
    RemindKind::UserManager().ModifyItemsTsort(list, details);
  }
}

void MoveRemindItemsToNote(ResultCallback callback, const std::vector<ItemIdInfoType>& items,
                           const NoteIdInfoType& target) {
  item_kind::MoveItemsToNote<RemindKind>(std::move(callback), items, target);
}

void DeleteRemindItems(ResultCallback callback, const std::vector<ItemIdInfoType>& items) {
  item_kind::DeleteItems<RemindKind>(std::move(callback), items);
}

}  // namespace zettrapad
