/*
 * Turns a requested change to a personal or team to-do item into a record of values before and
 * after, and hands it to the manager of that side. A typical setter reads the stored row first,
 * because the row supplies the team id and the old values the record needs, then takes one clock
 * reading and sends everything in one call. A failed local check posts straight to the caller's
 * callback; otherwise the callback travels to the manager, mostly wrapped by a Finish helper.
 * Saving a refused text is the exception: it writes the database directly and answers with a bool.
 */
#include "src/module/data/todo_item_data/set_todo_item_data.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/todo_item_data/todo_constant_notify.h"
#include "src/module/data/todo_item_data/todo_item_results.h"
#include "src/module/data/todo_item_data/todo_item_rows.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

// The note comes from the stored row, not from the caller's id, so an item id that lacks its team
// or note still leads to the right note.
NoteIdInfoType NoteOfRow(const ItemIdInfoType& item, const TodoItemRow& row) {
  return item.is_team ? TeamTodoNoteId(row.team.team_id, row.team.remote_note_id)
                      : UserTodoNoteId(row.user.local_note_id);
}

// The content before the item's oldest change still waiting for (or refused
// at) its upload; false when there is none.
bool OldestPendingItemContent(const std::u16string& local_item_id, std::u16string* content) {
  // A failed read of the operations counts as no pending change, so the caller falls back to the
  // item's body.
  std::vector<OperationRecord> operations;
  if (!TodoDb().GetPendingOperations(Runtime::GetInstance().GetAccountId(), -1, &operations)) {
    return false;
  }
  for (const OperationRecord& operation : operations) {  // id order: the oldest first
    // Two kinds of operation can replace a personal item's content: a change of the content alone
    // and a change of the whole item. Both must be examined, or an older whole-item change would
    // be passed over.
    if (operation.operation == gAppConstants->opr_user_todo_item_modify_content) {
      UserTodoItemModifyContentDetails details;
      // Details that do not parse are treated like those of another item: the search goes on with
      // the next operation.
      if (!details.FromJson(operation.operation_details) ||
          details.local_item_id != local_item_id) {
        continue;
      }
      *content = details.pre_modify_info.content;
      // The first match ends the search. With A changed to B and then B to C, both waiting, the
      // first operation holds A as its earlier content, so A is returned and not B.
      return true;
    }
    if (operation.operation == gAppConstants->opr_user_todo_item_modify_all) {
      UserTodoItemModifyAllDetails details;
      if (!details.FromJson(operation.operation_details) ||
          details.modify_info.local_item_id != local_item_id) {
        continue;
      }
      *content = details.pre_modify_info.content;
      return true;
    }
  }
  return false;
}

// One text field of an item, before and after, to the manager of its side.
template <class Details>
void SendTextChange(const ResultCallbackList& list, const ItemIdInfoType& item,
                    const TodoItemRow& row, std::u16string TodoItemCommonData::*field,
                    std::u16string Details::Info::*info_field, const std::u16string& value,
                    void (DecisionManagerForUserTodoNotePort::*user_change)(
                        const ResultCallbackList&, const Details&),
                    void (DecisionManagerForTeamTodoNotePort::*team_change)(
                        const ResultCallbackList&, const TeamItemValueChange<std::u16string>&)) {
  const int64_t now = GetCurrentTimeMicros();
  if (item.is_team) {
    (TeamTodoNoteManager().*team_change)(
        list, {row.team.team_id, item.remote_item_id, now, row.team.*field, value});
    return;
  }
  // The personal record carries its values in two Info parts of the same type, so the same member
  // pointer fills the old and the new one.
  Details details;
  details.local_item_id = item.local_item_id;
  details.update_at = now;
  details.pre_modify_info.*info_field = row.user.*field;
  details.modify_info.*info_field = value;
  (UserTodoNoteManager().*user_change)(list, details);
}

// A team item's block with its assignment and next reminder, as it stands.
TeamTodoItemConstantAndNotifyInfo TeamBlockOf(const TeamTodoItemCommonExData& item) {
  // Serves as the old value of a change, so it must be taken from the row before anything in it is
  // altered. The fields after the copy are set one by one because the shared copy also serves
  // personal items, which have no assignment.
  TeamTodoItemConstantAndNotifyInfo block;
  CopyTodoConstantAndNotifyInfo(item, &block);
  block.notify_user_ids = item.notify_user_ids;
  block.over_user_ids = item.over_user_ids;
  block.assignment_extra_data = item.assignment_extra_data;
  block.next_remind_at = item.next_remind_at;
  return block;
}

// An exact comparison with the four quadrant keys; a text differing in case or spacing is refused.
bool IsPriorityKey(const std::u16string& priority) {
  const AppConstants& c = *gAppConstants;
  for (const std::u16string* key :
       {&c.quadrant_ui, &c.quadrant_nui, &c.quadrant_uni, &c.quadrant_nuni}) {
    if (priority == *key) return true;
  }
  return false;
}

// Reads a selection for pinning or ordering; reports and answers false when
// it mixes owners or nothing of it is left.
bool ReadRankedSelection(const std::vector<ItemIdInfoType>& items, const ResultCallback& callback,
                         TodoItemSelectionGroups* groups) {
  // The callback has already been posted when this answers false, so callers just return;
  // reporting again would run it twice.
  if (!GroupTodoItems(items, groups)) {
    PostResultToUi(callback, false, kMsgInternalError);
    return false;
  }
  // Grouping succeeds even when it leaves out items that cannot be read, so an empty result needs
  // this check of its own.
  if (groups->team_items.empty() && groups->user_items.empty()) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return false;
  }
  return true;
}

// Shaped as a result callback so that it can be passed to ModifyTodoItem where no caller waits for
// an answer. A success stays silent.
void ShowFailureBalloon(bool ok, const std::u16string& message) {
  if (!ok) GetDataWindowHooks().ShowTrayBalloon(message);
}

}  // namespace

// The note is read just to prove that it exists; an empty id means the inbox and skips the lookup.
// The item's local id comes from |params|, so the caller has to choose it beforehand.
void CreateUserTodoItem(const std::u16string& local_note_id, const NewTodoItemParams& params,
                        const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserTodoNoteRecord note;
  if (!local_note_id.empty() && !TodoDb().GetUserTodoNote(local_note_id, &note, false)) {
    PostResultToUi(callback, false, kMsgNoteGone);
    return;
  }
  const int64_t now = GetCurrentTimeMicros();
  UserTodoNoteManager().CreateItem(
      {FinishUserNoteChange(callback, local_note_id)},
      {local_note_id, params.local_item_id, params.content, params.top_at, params.sort, now, now});
}

// Unlike the personal version no item id is passed in; the new remote id comes back as the
// callback's text, which is empty when a check here fails.
void CreateTeamTodoItem(const std::u16string& team_id, const std::u16string& remote_note_id,
                        const NewTodoItemParams& params, const ResultTextCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!remote_note_id.empty()) {
    TeamTodoNoteRecord note;
    if (!TodoDb().GetTeamTodoNote(remote_note_id, &note, false)) {
      PostResultTextToUi(callback, false, kMsgNoteGone, u"");
      return;
    }
    // A note id that exists but belongs to another team is refused, because the request below
    // names both ids and they have to agree.
    if (note.team_id != team_id) {
      PostResultTextToUi(callback, false, kMsgInternalError, u"");
      return;
    }
  }
  const int64_t now = GetCurrentTimeMicros();
  TeamTodoNoteManager().CreateItem(
      {FinishTeamNoteChangeEx(callback, team_id, remote_note_id)},
      {team_id, remote_note_id, params.content, params.top_at, params.sort, now, now});
}

// The list of notes to finish has one entry per item, so two items of the same note give its id
// twice.
void CreateUserTodoItems(const std::vector<TodoItemInfo>& items, const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<std::u16string> note_ids;
  for (const TodoItemInfo& item : items) note_ids.push_back(item.local_note_id);
  UserTodoNoteManager().AddItems({FinishUserNotesChange(callback, note_ids)}, items);
}

// No lookup of the note or comparison of teams happens here; the ids inside |item| are used as
// given.
void CreateTeamTodoItemFromInfo(const TeamTodoItemInfo& item, const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamTodoNoteManager().ChunkCreate(
      {FinishTeamNoteChange(callback, item.team_id, item.remote_note_id)}, item);
}

// Fills the struct in memory and stores nothing; the ids are left alone for the caller. A session
// must exist, since the creator is read from it without a null check.
void InitNewTodoItemData(TodoItemData::ItemCommonExData* item, int64_t sort) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  ResetTodoConstantAndNotifyInfo(item);
  // The reset covers the shared reminder and repeat block, so the team-side fields are set
  // separately here.
  item->notify_user_ids = c.todo_default_notify_user_ids;
  item->over_user_ids.clear();
  item->assignment_extra_data.clear();
  item->content = MakeItemContentJson(u"");
  item->original_content.clear();
  item->original_content_save_at = 0;
  item->priority = c.default_item_quadrant;
  // The cast limits the assignment to the done-state base, leaving the other fields of the item
  // untouched.
  static_cast<TodoItemDoneData&>(*item) = {OnOff(false), OnOff(false), 0, u"", u"", u""};
  const auto session = Runtime::GetInstance().GetSession();
  *static_cast<TodoItemCreaterData*>(item) = {session->account_id, session->account_name,
                                              session->nickname};
  item->top_at = 0;
  item->sort = sort;
  // One clock reading serves both fields, so a new item starts with equal creation and update
  // times.
  item->create_at = item->update_at = GetCurrentTimeMicros();
  item->delete_at = 0;
  item->next_remind_at = 0;
}

// The stored row is read for more than the existence check: it becomes the earlier state in the
// details. OldestPendingItemContent looks in the same place, |pre_modify_info|, for the content to
// fall back to, so the caller's record must not be used there.
void ModifyUserTodoItemAll(const UserTodoItemRecord& item, const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserTodoItemRecord stored;
  if (!TodoDb().GetUserTodoItem(item.local_item_id, &stored, false)) {
    PostResultToUi(callback, false, kMsgItemGone);
    return;
  }
  UserTodoItemModifyAllDetails details;
  details.update_at = GetCurrentTimeMicros();
  details.pre_modify_info = stored;
  details.modify_info = item;
  // The note to finish is taken from the caller's record, so its note id has to be filled in.
  UserTodoNoteManager().ModifyItemAll(
      {FinishNoteChange(callback, UserTodoNoteId(item.local_note_id), true)}, details);
}

// Same steps as the personal version, but the old and new rows travel in one team request that
// names the team and the remote item id.
void ModifyTeamTodoItemAll(const TeamTodoItemRecord& item, const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamTodoItemRecord stored;
  if (!TodoDb().GetTeamTodoItem(item.remote_item_id, &stored, false)) {
    PostResultToUi(callback, false, kMsgItemGone);
    return;
  }
  TeamTodoNoteManager().ChunkModify(
      {FinishNoteChange(callback, TeamTodoNoteId(item.team_id, item.remote_note_id), true)},
      {item.team_id, item.remote_item_id, GetCurrentTimeMicros(), stored, item});
}

void ModifyTodoItem(const ResultCallback& callback, const ItemIdInfoType& item,
                    const std::u16string& content, bool backup) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // An item without text still has content, as InitNewTodoItemData stores the JSON made from an
  // empty text. An empty string here is therefore refused before the row is read.
  if (content.empty()) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  TodoItemRow row;
  if (!ReadTodoItemRowOrReport(item, &row, callback)) return;
  // Its text alone: the windows may refill its row rather than the list. The
  // rows know a team item by its team, which the row gives.
  ItemIdInfoType told = item;
  if (item.is_team) told.team_id = row.team.team_id;
  // Built after the read, unlike in most setters here, because the finisher needs the row's note
  // and team id.
  const ResultCallbackList list{
      FinishItemContentChange(callback, NoteOfRow(item, row), told, backup)};
  SendTextChange(list, item, row, &TodoItemCommonData::content,
                 &UserTodoItemModifyContentDetails::Info::content, content,
                 &DecisionManagerForUserTodoNotePort::ModifyItemContent,
                 &DecisionManagerForTeamTodoNotePort::ChunkModifyContent);
}

// Goes to the database without a manager, so the result is known on return and there is no
// callback. The change notice is sent only after a successful write.
bool SaveTodoItemOriginalContent(const ItemIdInfoType& item, const std::u16string& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemRow row;
  if (!ReadTodoItemRow(item, &row)) return false;
  const int64_t now = GetCurrentTimeMicros();
  bool stored = false;
  if (item.is_team) {
    const TeamTodoItemCommonExData& r = row.team;
    // Content kept earlier wins over the body. If B is refused while the body is A, A is kept and
    // B becomes the body; if C is refused next, A is still kept, where taking the body would have
    // kept the refused B.
    stored = TodoDb().SaveTeamTodoItemOriginalContent(
        {r.team_id, item.remote_item_id, content,
         r.original_content.empty() ? r.content : r.original_content, now});
  } else {
    // A personal save empties the kept content at once, before the service
    // has seen it, so the body may already be the refused text: the content
    // before the oldest change still waiting is what the service last had.
    const UserTodoItemCommonExData& r = row.user;
    std::u16string keep = r.original_content;
    // The pending operations are searched only when nothing is kept. Say A was saved as B and the
    // service refuses B: the body is already B, but the oldest waiting change began from A, so A
    // is kept. Without a waiting change the body is used.
    if (keep.empty() && !OldestPendingItemContent(item.local_item_id, &keep)) keep = r.content;
    // The first group holds the row's present content, kept content and save time; the second
    // holds the values replacing them.
    stored = TodoDb().SaveUserTodoItemOriginalContent(
        {item.local_item_id,
         now,
         {r.content, r.original_content, r.original_content_save_at},
         {content, keep, now}});
  }
  if (stored) NotifyTodoItemChanged(item);
  return stored;
}

void RestoreTodoItemOriginalContent(const ItemIdInfoType& item, const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ResultCallbackList list{FinishItemChange(callback, item)};
  TodoItemRow row;
  // The row is needed for its team id and to report a vanished item; the content to restore is not
  // passed on, just the ids.
  if (!ReadTodoItemRowOrReport(item, &row, callback)) return;
  if (item.is_team) {
    TeamTodoNoteManager().ChunkRestoreOriginalContent(
        list, {row.team.team_id, item.remote_item_id, GetCurrentTimeMicros()});
    return;
  }
  UserTodoNoteManager().RestoreItemOriginalContent(list, item.local_item_id);
}

// |setting| supplies the new reminder, repeat and, for a team item, the users to notify. What
// assignees have already finished is not part of it and has to come from the row.
void ModifyTodoItemConstantAndNotify(const ItemIdInfoType& item, const ConstantData& setting,
                                     const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ResultCallbackList list{FinishItemChange(callback, item)};
  TodoItemRow row;
  if (!ReadTodoItemRowOrReport(item, &row, callback)) return;
  const int64_t now = GetCurrentTimeMicros();
  if (item.is_team) {
    const TeamTodoItemCommonExData& r = row.team;
    TeamTodoItemModifyConstantAndNotifyContent content{r.team_id, item.remote_item_id, now};
    content.old_value = TeamBlockOf(r);
    CopyTodoConstantAndNotifyInfo(setting, &content.new_value);
    content.new_value.notify_user_ids = setting.notify_user_ids;
    // Carried over from the row; left out, the new block would hold empty values and the
    // assignees' progress would be lost.
    content.new_value.over_user_ids = r.over_user_ids;
    content.new_value.assignment_extra_data = r.assignment_extra_data;
    // Must come last, because the time is computed from the block as filled above.
    content.new_value.next_remind_at = ComputeTodoNotifyTime(content.new_value);
    TeamTodoNoteManager().ChunkModifyConstantAndNotify(list, content);
    return;
  }
  UserTodoItemModifyConstantAndNotifyDetails details;
  details.local_item_id = item.local_item_id;
  details.update_at = now;
  CopyTodoConstantAndNotifyInfo(row.user, &details.pre_modify_info);
  details.pre_modify_info.next_remind_at = row.user.next_remind_at;
  CopyTodoConstantAndNotifyInfo(setting, &details.modify_info);
  // Computed from the new block as on the team side; the old reminder time was copied from the
  // row, so both halves of the record are complete.
  details.modify_info.next_remind_at = ComputeTodoNotifyTime(details.modify_info);
  UserTodoNoteManager().ModifyItemConstantAndNotify(list, details);
}

// The given time is stored as it is, not computed from the reminder block. The old time goes along
// with it, and the plain callback in the list means no Finish helper runs.
void SetTodoItemNextRemindAt(const ItemIdInfoType& item, const ResultCallback& callback,
                             int64_t next_remind_at) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemRow row;
  if (!ReadTodoItemRowOrReport(item, &row, callback)) return;
  const int64_t now = GetCurrentTimeMicros();
  if (item.is_team) {
    TeamTodoNoteManager().ChunkModifyNextRemindAt(
        {callback},
        {row.team.team_id, item.remote_item_id, now, row.team.next_remind_at, next_remind_at});
    return;
  }
  UserTodoNoteManager().SetItemNextRemindAt(
      {callback}, {item.local_item_id, now, row.user.next_remind_at, next_remind_at});
}

void ModifyTeamTodoItemNotifyUsers(const ItemIdInfoType& item,
                                   const std::u16string& notify_user_ids,
                                   const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ResultCallbackList list{FinishItemChange(callback, item)};
  // A personal item has no list of users to notify, so the request is refused before any read.
  if (!item.is_team) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  TodoItemRow row;
  if (!ReadTodoItemRowOrReport(item, &row, callback)) return;
  TeamTodoNoteManager().ChunkModifyNotifyUsers(
      list, {row.team.team_id, item.remote_item_id, GetCurrentTimeMicros(),
             row.team.notify_user_ids, notify_user_ids});
}

void ModifyTodoItemPriority(const ItemIdInfoType& item, const std::u16string& priority,
                            const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Checked ahead of the row, so an unknown key gives the internal error even when the item is
  // gone as well.
  if (!IsPriorityKey(priority)) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  const ResultCallbackList list{FinishItemChange(callback, item)};
  TodoItemRow row;
  if (!ReadTodoItemRowOrReport(item, &row, callback)) return;
  SendTextChange(list, item, row, &TodoItemCommonData::priority,
                 &UserItemModifyPriorityDetails::Info::priority, priority,
                 &DecisionManagerForUserTodoNotePort::ModifyItemPriority,
                 &DecisionManagerForTeamTodoNotePort::ChunkModifyPriority);
}

void ModifyTodoItemsTop(const std::vector<ItemIdInfoType>& items, bool top,
                        const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ResultCallbackList list{FinishItemsChange(callback, items)};
  TodoItemSelectionGroups groups;
  if (!ReadRankedSelection(items, callback, &groups)) return;
  const int64_t now = GetCurrentTimeMicros();
  // The first of the selection gets the latest pin time; all are after now.
  const int64_t count = static_cast<int64_t>(groups.team_items.size() + groups.user_items.size());
  // With three items and now = 1000 the pin times are 1003, 1002 and 1001, so no two are equal and
  // the order of the selection survives. Unpinning gives 0 to each. The index runs over the rows
  // that were found, so a vanished item leaves no gap.
  auto top_at = [&](size_t i) { return top ? now + count - static_cast<int64_t>(i) : 0; };
  // One of the two groups is empty after the grouping, so the team branch can return without
  // looking at personal items.
  if (!groups.team_items.empty()) {
    TeamTodoItemsModifyTopContent content{groups.team_id, now};
    for (size_t i = 0; i < groups.team_items.size(); ++i) {
      const TeamTodoItemCommonExData& r = groups.team_items[i];
      content.entries.push_back({r.item.remote_item_id, r.top_at, top_at(i)});
    }
    TeamTodoNoteManager().ChunksModifyTop(list, content);
    return;
  }
  UserItemsModifyTopDetails details;
  details.update_at = now;
  for (size_t i = 0; i < groups.user_items.size(); ++i) {
    const UserTodoItemCommonExData& r = groups.user_items[i];
    auto& entry = details.item_modify_infos.emplace_back();
    entry.local_item_id = r.item.local_item_id;
    entry.pre_modify_info.top_at = r.top_at;
    entry.modify_info.top_at = top_at(i);
  }
  UserTodoNoteManager().ModifyItemsTop(list, details);
}

void ModifyTodoItemsSort(const std::vector<TodoItemSortEntry>& entries,
                         const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<ItemIdInfoType> items;
  for (const TodoItemSortEntry& entry : entries) items.push_back(entry.item);
  const ResultCallbackList list{FinishItemsChange(callback, items)};
  TodoItemSelectionGroups groups;
  if (!ReadRankedSelection(items, callback, &groups)) return;
  // Rows and entries are paired by position below, so a missing row would shift the rest: with A,
  // B, C requested and B gone, C would receive B's sort value. Nothing is changed in that case.
  if (groups.team_items.size() + groups.user_items.size() != entries.size()) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  const int64_t now = GetCurrentTimeMicros();
  if (!groups.team_items.empty()) {
    TeamTodoItemsModifyTSortContent content{groups.team_id, now};
    for (size_t i = 0; i < entries.size(); ++i) {
      const TeamTodoItemCommonExData& r = groups.team_items[i];
      // Old pin time and sort, then the new pair; the 0 is what unpins the item.
      content.entries.push_back({r.item.remote_item_id, r.top_at, r.sort, 0, entries[i].sort});
    }
    TeamTodoNoteManager().ChunksModifyTSort(list, content);
    return;
  }
  UserItemsModifyTsortDetails details;
  details.update_at = now;
  for (size_t i = 0; i < entries.size(); ++i) {
    const UserTodoItemCommonExData& r = groups.user_items[i];
    auto& entry = details.item_modify_infos.emplace_back();
    entry.local_item_id = r.item.local_item_id;
    entry.pre_modify_info = {r.top_at, r.sort};
    // The same pair as on the team side: pin time 0, then the requested sort value.
    entry.modify_info = {0, entries[i].sort};
  }
  UserTodoNoteManager().ModifyItemsTsort(list, details);
}

void ReplaceTodoItemImage(const std::u16string& old_image_path, int index,
                          const std::u16string& new_image_path, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string old_name;
  std::u16string new_name;
  std::u16string content;
  std::u16string message;
  TodoItemRow row;
  // The steps run in order and the first failure sets the message; later ones are not tried.
  // Replacing the path writes its own message when it fails.
  if (!ExtractFileName(old_image_path, &old_name)) {
    message = u"获取原图像名称失败";
  } else if (!ExtractFileName(new_image_path, &new_name)) {
    message = u"获取新图像名称失败";
  } else if (!ReadTodoItemRow(item, &row)) {
    message = kMsgDataReadFailed;
  } else if (ReplaceContentImagePath(item.is_team ? row.team.content : row.user.content, old_name,
                                     index, new_name, &content, &message)) {
    // The lambda copies the id and the new content because the locals and the caller's references
    // may be gone when the task runs. ModifyTodoItem then reads the row again for its old value.
    nbase::PostTaskToThread(kUiThreadNumber, [item, content] {
      ModifyTodoItem(ShowFailureBalloon, item, content, true);
    });
    return;
  }
  // Reached on failure alone, since the successful branch returns above.
  GetDataWindowHooks().ShowTrayBalloon(message);
}

void ModifyTodoItemUndone(const ResultCallback& callback, const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ResultCallbackList list{FinishItemChange(callback, item)};
  TodoItemRow row;
  // Passes its own message for a row that cannot be read, in place of the helper's default.
  if (!ReadTodoItemRowOrReport(item, &row, callback, kMsgDataReadFailed)) return;
  // The two rows have different types; the cast gives both branches their common done-state base,
  // and |state| refers into |row| without a copy.
  const TodoItemDoneData& state =
      item.is_team ? static_cast<const TodoItemDoneData&>(row.team) : row.user;
  // Either mark is enough to reopen an item: done or closed. An item with both off is already
  // open.
  if (IsSettingOff(state.done) && IsSettingOff(state.closed)) {
    PostResultToUi(callback, false, u"未完成的数据块不能进行该操作");
    return;
  }
  // Asked for before the change is sent, so the value is based on the note's order as it stands
  // now.
  const int64_t sort = TodoNoteNextSort(NoteOfRow(item, row));
  const int64_t now = GetCurrentTimeMicros();
  // Reopened: no doer, the default block (so no reminder), unpinned, last.
  auto reopen = [sort](auto* info) {
    static_cast<TodoItemDoneData&>(*info) = {OnOff(false), OnOff(false), 0, u"", u"", u""};
    ResetTodoConstantAndNotifyInfo(info);
    // Has to follow the reset, or the time would be computed from a block not yet filled.
    info->next_remind_at = ComputeTodoNotifyTime(*info);
    info->top_at = 0;
    info->sort = sort;
  };
  if (item.is_team) {
    const TeamTodoItemCommonExData& r = row.team;
    TeamTodoItemUnDoneContent content{r.team_id, item.remote_item_id, now};
    static_cast<TodoItemDoneData&>(content.old_value) = r;
    static_cast<TeamTodoItemConstantAndNotifyInfo&>(content.old_value) = TeamBlockOf(r);
    content.old_value.top_at = r.top_at;
    content.old_value.sort = r.sort;
    // The new value is filled by |reopen| alone, which does not copy the old users or assignment
    // record, so these keep their initial values.
    reopen(&content.new_value);
    TeamTodoNoteManager().ChunkModifyUnDone(list, content);
    return;
  }
  const UserTodoItemCommonExData& r = row.user;
  UserTodoItemModifyUndoneDetails details;
  details.local_item_id = item.local_item_id;
  details.update_at = now;
  // The old state is gathered field by field from the row, matching the five things |reopen| sets:
  // done state, block, next reminder, pin time and sort. A field added to one side needs its
  // counterpart on the other.
  static_cast<TodoItemDoneData&>(details.pre_modify_info) = r;
  CopyTodoConstantAndNotifyInfo(r, &details.pre_modify_info);
  details.pre_modify_info.next_remind_at = r.next_remind_at;
  details.pre_modify_info.top_at = r.top_at;
  details.pre_modify_info.sort = r.sort;
  reopen(&details.modify_info);
  UserTodoNoteManager().ModifyItemUndone(list, details);
}

}  // namespace zettrapad
