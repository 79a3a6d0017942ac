// Completing and abandoning to-do items: the completion plan of the item up
// to an occurrence turned into the change of the item and its done copies.
#include "kit/base/thread_checker.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_constant_notify.h"
#include "src/module/data/todo_item_data/todo_item_results.h"
#include "src/module/data/todo_item_data/todo_item_rows.h"
#include "src/module/db/records/record_remind_times.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

// What every done copy takes, personal or team: the item's block, content and
// priority; the occurrence's dates; the doer as doer and creator.
template <class Row>
Row MakeDoneCopy(const TodoItemData::TodoItemCommonData& item,
                 const TodoItemDoneOccurrence& occurrence, bool abandon,
                 const CurrentUserIdentity& me, int64_t sort) {
  // Everything not assigned here keeps the row type's default. Owner, note, ids and reminder time
  // depend on personal or team storage, so DoTodoItem sets those it needs afterwards.
  Row copy;
  // The block carries constant_at, so it has to be copied before the occurrence's own date is
  // written below; the other way round, each copy would end up with the item's date.
  CopyTodoConstantAndNotifyInfo(item, &copy);
  copy.content = item.content;
  copy.priority = item.priority;
  // Exactly one of the two states is on: abandon = false gives done on and closed off, abandon =
  // true the reverse.
  copy.done = OnOff(!abandon);
  copy.closed = OnOff(abandon);
  copy.done_at = occurrence.done_at;
  copy.doer_id = copy.creater_id = me.user_id;
  copy.doer_username = copy.creater_username = me.user_name;
  copy.doer_nickname = copy.creater_nickname = me.nickname;
  copy.constant_at = occurrence.constant_at;
  copy.create_at = occurrence.create_at;
  copy.update_at = occurrence.update_at;
  copy.sort = sort;
  return copy;
}

// The item's side of the change: before, and after as the plan says.
void FillDoChange(const TodoItemData::ItemCommonExData& item, const TodoItemDoPlan& plan,
                  bool abandon, const CurrentUserIdentity& me, int64_t now,
                  UserTodoItemDoDetails::PreInfo* pre, UserTodoItemDoDetails::Info* info) {
  *pre = {item.done,        item.closed,        item.done_at,
          item.doer_id,     item.doer_nickname, item.doer_username,
          item.constant_at, item.create_at,     item.next_remind_at};
  // Without do info the item itself stays open and only its dates move on, while the done copies
  // hold the completion. The flag has to be read before the fields, since they are then left at
  // their defaults.
  info->has_do_info = plan.has_do_info;
  if (plan.has_do_info) {
    info->done = OnOff(!abandon);
    info->closed = OnOff(abandon);
    info->done_at = now;
    info->doer_id = me.user_id;
    info->doer_nickname = me.nickname;
    info->doer_username = me.user_name;
  }
  info->has_create_at = plan.has_create_at;
  info->create_at = plan.has_create_at ? plan.create_at : 0;
  info->has_constant_at = plan.has_constant_at;
  info->constant_at = plan.has_constant_at ? plan.constant_at : u"";
  // The reminder changes only with the date. It is computed on a copy of the block, so the
  // caller's item still shows the state from before the change.
  info->next_remind_at = item.next_remind_at;
  if (plan.has_constant_at) {
    TodoItemNotifyData moved = item;
    moved.constant_at = plan.constant_at;
    info->next_remind_at = ComputeTodoNotifyTime(moved);
  }
}

}  // namespace

// Runs in two stages: all reads and checks come first and each refusal posts a failure to the
// callback, then a single manager call gets the item's change together with its done copies. That
// call's result comes back through FinishNoteExChange.
void DoTodoItem(const ResultCallback& callback, const ItemIdInfoType& item, bool abandon,
                const DateIdInfo& date, bool skip_overdue) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto fail = [&](const std::u16string& message) { PostResultToUi(callback, false, message); };
  TodoItemData::ItemCommonExData data;
  if (!GetTodoItemData(item, &data)) return fail(kMsgDataReadFailed);
  const std::u16string me_id = Runtime::GetInstance().GetAccountId();
  // A team item with no assignees skips these checks. With A and B assigned and A in the finished
  // list, C is refused as not assigned, A as already finished, and B goes on.
  if (item.is_team && !data.notify_user_ids.empty()) {
    if (!IsUserInIdList(data.notify_user_ids, me_id)) {
      return fail(u"不能完成或者放弃未指派给自己的事项");
    }
    if (IsUserInIdList(data.over_user_ids, me_id)) return fail(u"你已完成该指派事项");
  }
  if (IsSettingOn(data.done) || IsSettingOn(data.closed)) {
    return fail(u"已完成的数据块不能进行该操作");
  }
  TodoItemDoPlan plan;
  if (!MakeTodoItemDoPlan(data, date, &plan)) return fail(u"操作失败");
  // The erase below takes its end from overdue_count, so a count beyond the list would run past
  // its last element.
  if (plan.overdue_count > plan.occurrences.size()) return fail(kMsgInternalError);
  // The overdue occurrences stand at the front. With three occurrences and an overdue count of
  // two, the first two go and one done copy is made; the item's own change stays as planned.
  if (skip_overdue) {
    plan.occurrences.erase(plan.occurrences.begin(),
                           plan.occurrences.begin() + static_cast<ptrdiff_t>(plan.overdue_count));
  }
  const int64_t now = GetCurrentTimeMicros();
  NoteIdInfoExType note;
  int64_t first_sort = 0;
  // The sort is read once and each copy adds its index, so a first sort of 40 gives three copies
  // 40, 41 and 42 in plan order.
  if (!GetTodoItemNoteIdEx(item, &note) || !GetTodoNoteNextSort(note, &first_sort)) {
    return fail(kMsgDataReadFailed);
  }
  // The common form in data has no note or owner fields, so the stored row is read as well for the
  // copies.
  TodoItemRow row;
  if (!ReadTodoItemRow(item, &row)) return fail(kMsgDataReadFailed);
  const CurrentUserIdentity me = GetCurrentUserIdentity();
  const ResultCallbackList list{FinishNoteExChange(callback, note)};
  if (item.is_team) {
    const TeamTodoItemCommonExData& r = row.team;
    TeamTodoItemDoContent content{r.team_id, item.remote_item_id, now};
    FillDoChange(data, plan, abandon, me, now, &content.pre_modify_info, &content.modify_info);
    for (size_t k = 0; k < plan.occurrences.size(); ++k) {
      TeamTodoItemRecord copy = MakeDoneCopy<TeamTodoItemRecord>(
          r, plan.occurrences[k], abandon, me, first_sort + static_cast<int64_t>(k));
      copy.team_id = r.team_id;
      copy.remote_note_id = r.remote_note_id;
      copy.notify_user_ids = r.notify_user_ids;
      copy.over_user_ids = r.over_user_ids;
      copy.assignment_extra_data = r.assignment_extra_data;
      // Computed only now because it depends on constant_at, which MakeDoneCopy has set to the
      // occurrence's date.
      copy.next_remind_at = ComputeTodoNotifyTime(copy);
      content.done_items.push_back(std::move(copy));
    }
    TeamTodoNoteManager().ChunkDo(list, content);
    return;
  }
  const UserTodoItemCommonExData& r = row.user;
  UserTodoItemDoDetails details;
  details.local_item_id = item.local_item_id;
  details.update_at = now;
  FillDoChange(data, plan, abandon, me, now, &details.pre_modify_info, &details.modify_info);
  for (size_t k = 0; k < plan.occurrences.size(); ++k) {
    UserTodoItemRecord copy = MakeDoneCopy<UserTodoItemRecord>(
        r, plan.occurrences[k], abandon, me, first_sort + static_cast<int64_t>(k));
    // A personal copy needs a local id of its own, or it would share the original's; the team
    // branch sets no id for its copies.
    copy.local_item_id = CreateUuidString();
    copy.local_note_id = r.local_note_id;
    copy.user_id = r.user_id;
    CalcUserTodoItemNextRemindAt(copy, &copy.next_remind_at);
    details.done_item_infos.push_back(std::move(copy));
  }
  UserTodoNoteManager().DoItem(list, details);
}

// Picks the date on which DoTodoItem acts. The item is read here only to work out the overdue
// state; DoTodoItem reads it again and makes its own plan from the chosen date.
void DoTodoItemFromRemind(const ItemIdInfoType& item, bool abandon, const ResultCallback& callback,
                          bool catch_up) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemData::ItemCommonExData data;
  if (!GetTodoItemData(item, &data)) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return;
  }
  TodoItemOverdueInfo info;
  if (!MakeTodoItemOverdueInfo(data, &info)) {
    PostResultToUi(callback, false, u"操作失败");
    return;
  }
  // Catching up acts on the latest date and drops the overdue occurrences, so they leave no done
  // copies. With nothing overdue, or without catch_up, the current date is used and every planned
  // occurrence gets its copy.
  if (info.plan.overdue_count > 0 && catch_up) {
    DoTodoItem(callback, item, abandon, info.latest, true);
  } else {
    DoTodoItem(callback, item, abandon, info.current, false);
  }
}

}  // namespace zettrapad
