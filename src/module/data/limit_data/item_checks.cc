/*
 * Decides whether an operation on to-do, remind or time-axis items may run, from team rights, the
 * item's state and the item cap of a note. The public entries meet in one switch on the operation
 * kind. To-do checks work on an item the caller has already read or else load it first, so both
 * ways apply the same rules. Adding and moving end in the cap check, which other code can also
 * call directly with a count of its own. The CanDo forms use a default context in place of the
 * caller's.
 */
#include "src/module/data/limit_data/item_checks.h"

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/limit_data/limit_steps.h"
#include "src/module/data/limit_data/team_rights.h"
#include "src/module/data/note_data/item_identity.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_lists.h"
#include "src/module/data/todo_item_data/todo_item_occurrences.h"
#include "src/module/data/todo_item_data/todo_item_texts.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad::LimitData {
namespace {

using runtime_shortcuts::C;

// The type sits in a different half of the id for a virtual list and a real note, and is_virtual
// says which half to read.
std::u16string NoteKindOf(const NoteIdInfoExType& note) {
  return note.is_virtual ? note.virtual_note.note_type : note.note.note_type;
}

// A note type outside these three cannot be the target of a move.
bool IsListKind(const std::u16string& kind) {
  return kind == C().note_type_todo || kind == C().note_type_remind ||
         kind == C().note_type_timeaxis;
}

std::u16string CurrentUserId() { return Runtime::GetInstance().GetAccountId(); }

// A team item needs |operation| of its team; a personal item passes.
bool CheckItemTeamRight(int32_t operation, const ItemIdInfoExType& item,
                        const LimitMessageContext& context) {
  return !item.item.is_team || CheckTeamRight(operation, item.item.team_id, context);
}

const char16_t* FinishedWord(const TodoItemData::TodoItemCommonData& item) {
  // Meant for finished items only: whatever is not done reads as given up, so callers test
  // IsTodoItemFinished first.
  return IsSettingOn(item.done) ? u"完成" : u"放弃";
}

using TodoItem = TodoItemData::ItemCommonExData;

using TodoItemCheck = bool (*)(const ItemOperationInfoType& info,
                               const LimitMessageContext& context, const TodoItem& item);

// |check| on the to-do item of |info|: |known| when given, else the stored
// one; false after refusing.
bool OnTodoItem(const ItemOperationInfoType& info, const LimitMessageContext& context,
                const TodoItem* known, TodoItemCheck check) {
  // The type is tested even when the item is known, so a remind or time-axis id never reaches a
  // to-do check.
  if (info.item.note_type != C().note_type_todo) return Refuse(kInternalError, context);
  // The known item is used as given and nothing is read; the caller must pass the item that info
  // names.
  if (known) return check(info, context, *known);
  TodoItem item;
  if (!GetTodoItemData(info.item.item, &item)) return Refuse(kReadFailed, context);
  return check(info, context, item);
}

bool CheckCreate(const ItemOperationInfoType& info, const LimitMessageContext& context) {
  const NoteIdInfoExType& note = info.note;
  // Team notes are guarded by the create right, personal ones by their lock. A personal virtual
  // list skips the lock test, because there is no real note behind it to ask about.
  if (IsTeamNoteIdInfoEx(note)) {
    if (!CheckTeamRight(kTeamOprCreateContent, GetTeamIdOfNoteIdInfoEx(note), context)) {
      return false;
    }
  } else if (!note.is_virtual && !CheckNoteNotLocked(note.note, context)) {
    return false;
  }
  // The cap comes last, so the items are counted only once right or lock has let the user through.
  return CheckItemCountPerNote(info.item_count, note, context.on_message);
}

bool CheckAssign(const ItemOperationInfoType& info, const LimitMessageContext& context,
                 const TodoItem* known) {
  // Only a team's to-do items can be assigned; anything else is an internal error, not a matter of
  // rights.
  if (!info.item.item.is_team || info.item.note_type != C().note_type_todo) {
    return Refuse(kInternalError, context);
  }
  if (!CheckTeamRight(kTeamOprModifyContent, info.item.item.team_id, context)) return false;
  return OnTodoItem(
      info, context, known,
      [](const ItemOperationInfoType&, const LimitMessageContext& context, const TodoItem& item) {
        // Refuse is reached only for a finished item, which is what FinishedWord needs to choose
        // its word.
        return !IsTodoItemFinished(item) ||
               Refuse(nbase::FormatWideString(u"已%s的事项不能修改指派", FinishedWord(item)),
                      context);
      });
}

bool CheckComplete(const ItemOperationInfoType& info, const LimitMessageContext& context,
                   const TodoItem& item) {
  const std::u16string me = CurrentUserId();
  // An assigned team item is judged per person before its overall state. With A and B assigned and
  // A in over_user_ids, A is told it is already completed, B goes on to the tests below, and C is
  // refused as not assigned.
  if (info.item.item.is_team && IsTodoItemAssigned(item)) {
    if (!IsUserInIdList(item.notify_user_ids, me)) {
      return Refuse(u"指派事项只有被指派的人才可以完成或者放弃", context);
    }
    if (IsUserInIdList(item.over_user_ids, me)) return Refuse(u"您已经完成该事项", context);
  }
  if (IsTodoItemFinished(item)) {
    return Refuse(nbase::FormatWideString(u"已%s的事项不能完成或者放弃", FinishedWord(item)),
                  context);
  }
  // The caller either names the occurrence or lets the item supply the date it currently shows.
  const DateIdInfo date = info.use_item_date ? GetTodoItemShownDate(item) : info.date;
  // A date that is not an occurrence of the item is refused, which stops the same occurrence from
  // being completed again.
  if (!IsTodoItemOccurrenceDate(item, date)) {
    return Refuse(u"该时段待办事项已完成或已放弃，无需重复操作", context);
  }
  // Items without a repeat pattern may be completed ahead of time, and so may any item when the
  // caller sets ignore_repeat_day.
  if (info.ignore_repeat_day || item.constant_pattern.empty()) return true;
  // Only a start strictly after now is too early: an occurrence that began this morning passes,
  // while tomorrow's is refused unless the setting allows it.
  if (DateStartSeconds(date) > GetCurrentSeconds() &&
      !IsSettingOn(Runtime::GetInstance().app_config().can_select_todo_item_before_constant_day)) {
    return Refuse(u"未到重复日不可操作完成，可在设置中修改", context);
  }
  return true;
}

bool CheckUndo(const ItemOperationInfoType& info, const LimitMessageContext& context,
               const TodoItem& item) {
  // Users may undo what they finished themselves. The modify right is needed only when another
  // user is recorded as the doer; an empty doer_id asks for nothing.
  if (info.item.item.is_team && !item.doer_id.empty() && item.doer_id != CurrentUserId() &&
      !CheckTeamRight(kTeamOprModifyContent, info.item.item.team_id, context)) {
    return false;
  }
  if (!IsTodoItemFinished(item)) {
    return Refuse(u"未完成的事项不能取消放弃或者取消完成", context);
  }
  return true;
}

// The calendar and the quadrant view complete items for the user alone.
bool CheckFilterShowsUser(const ItemSettingMemberFilter& filter,
                          const LimitMessageContext& context) {
  // Any one of these is enough. A filter on a single crew member passes only when that member is
  // the current user.
  if (filter.is_all || filter.is_user || filter.all_crews || filter.not_assigned ||
      filter.crew_user_id == CurrentUserId()) {
    return true;
  }
  return Refuse(u"当前筛选成员不是自己，不可完成或者放弃该事项", context);
}

// Items of one kind and one owner moving into a note or list of their kind.
bool CheckMoveSelection(const ItemOperationInfoType& info, const std::u16string& kind) {
  // Gives false without a message; CheckMove turns it into the internal error.
  const NoteIdInfoExType& target = info.target_note;
  // The empty test protects the front() below and the one in CheckMoveRights, which relies on this
  // check having run first.
  if (!IsListKind(kind) || info.items.empty()) return false;
  if (target.is_virtual && !IsTodoInboxNote(target)) return false;
  const ItemIdInfoExType& first = info.items.front();
  for (const ItemIdInfoExType& item : info.items) {
    // Every item is compared with the first, so one right check on the first item can stand for
    // the whole selection.
    if (item.note_type != kind || item.item.is_team != first.item.is_team) return false;
    if (first.item.is_team && item.item.team_id != first.item.team_id) return false;
  }
  return true;
}

bool CheckMoveRights(const ItemOperationInfoType& info, const LimitMessageContext& context) {
  // The rights depend on both ends. Personal to personal needs none, personal to team needs create
  // in the target, and team to personal needs the right to move items out. Within one team the
  // modify right is enough.
  const ItemIdInfoType& first = info.items.front().item;
  const bool into_team = IsTeamNoteIdInfoEx(info.target_note);
  const std::u16string target_team = GetTeamIdOfNoteIdInfoEx(info.target_note);
  if (!first.is_team)
    return !into_team || CheckTeamRight(kTeamOprCreateContent, target_team, context);
  if (!into_team) return CheckTeamRight(kTeamOprMoveItemsOut, first.team_id, context);
  if (target_team == first.team_id) {
    return CheckTeamRight(kTeamOprModifyContent, first.team_id, context);
  }
  // Between two teams both sides must agree: the source lets the items go and the target lets them
  // be created.
  return CheckTeamRight(kTeamOprMoveItemsToTeam, first.team_id, context) &&
         CheckTeamRight(kTeamOprCreateContent, target_team, context);
}

bool CheckMove(const ItemOperationInfoType& info, const LimitMessageContext& context) {
  // The expected kind is taken from the target, so a remind item cannot be moved into a to-do
  // note.
  if (!CheckMoveSelection(info, NoteKindOf(info.target_note))) {
    return Refuse(kInternalError, context);
  }
  if (!CheckMoveRights(info, context)) return false;
  // Items already in the target take no new place there.
  int64_t arriving = 0;
  // Each item's present owner is looked up, and one failed read refuses the whole move. Of 5
  // selected items with 2 already in the target, 3 count as arriving.
  for (const ItemIdInfoExType& item : info.items) {
    NoteIdInfoExType owner;
    if (!GetItemNoteIdInfoEx(item, &owner)) return Refuse(kReadFailed, context);
    if (!IsSameNoteIdInfoEx(owner, info.target_note)) ++arriving;
  }
  // With nothing arriving the cap is not asked, so a move within a full note is still allowed.
  return arriving == 0 || CheckItemCountPerNote(arriving, info.target_note, context.on_message);
}

// The items of |note| now; false when they cannot be counted.
bool CountItems(const std::u16string& kind, const NoteIdInfoExType& note, int64_t* count) {
  // To-do items are counted by list, which covers the inbox as well as real notes.
  if (kind == C().note_type_todo) return CountTodoItemsOfList(note, count);
  if (kind == C().note_type_remind) {
    std::vector<RemindItemData::ItemCommonData> items;
    if (!GetRemindItemsOfNote(note.note, &items)) return false;
    *count = static_cast<int64_t>(items.size());
    return true;
  }
  // Reached for every kind that is neither to-do nor remind, so callers must have settled that the
  // kind is a known one.
  return CountTimeAxisItemsOfNote(note.note, count);
}

// |known|, when given, is the to-do item of |info| as already read.
bool CheckItemOperationOn(const ItemOperationInfoType& info, const LimitMessageContext& context,
                          const TodoItem* known) {
  // The known item matters only to the assign, complete and undo cases; the others ignore it.
  switch (info.kind) {
    case kItemOprAddItems:
      return CheckCreate(info, context);
    case kItemOprEditItem:
      return CheckItemTeamRight(kTeamOprModifyContent, info.item, context);
    case kItemOprAssignItem:
      return CheckAssign(info, context, known);
    case kItemOprSortItems:
      return CheckItemTeamRight(kTeamOprArrangeContent, info.item, context);
    case kItemOprDeleteItems:
      return CheckItemTeamRight(kTeamOprDeleteContent, info.item, context);
    case kItemOprCopyItemText:
      return true;
    case kItemOprCompleteItem:
      return OnTodoItem(info, context, known, CheckComplete);
    case kItemOprUndoCompleteItem:
      return OnTodoItem(info, context, known, CheckUndo);
    case kItemOprCompleteInCalendar:
      // The filter is tested first, so a view showing someone else is refused before the item is
      // read. After that the rules are those of a plain completion.
      return CheckFilterShowsUser(info.calendar_filter, context) &&
             OnTodoItem(info, context, known, CheckComplete);
    case kItemOprCompleteInQuadrant:
      return CheckFilterShowsUser(info.quadrant_filter, context) &&
             OnTodoItem(info, context, known, CheckComplete);
    case kItemOprMoveItems:
      return CheckMove(info, context);
    default:
      return Refuse(kInternalError, context);
  }
}

}  // namespace

bool CheckItemOperation(const ItemOperationInfoType& info, const LimitMessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CheckItemOperationOn(info, context, nullptr);
}

bool CanDoItemOperation(const ItemOperationInfoType& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CheckItemOperation(info, LimitMessageContext{});
}

bool CanDoTodoItemOperation(const ItemOperationInfoType& info, const TodoItem& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Spares the read of the stored item. The answer is as current as the item passed in.
  return CheckItemOperationOn(info, LimitMessageContext{}, &item);
}

bool CanDoItemOperations(const std::vector<ItemOperationInfoType>& infos) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // An empty selection offers nothing to do, so the answer is false where the loop alone would
  // give true.
  if (infos.empty()) return false;
  for (const ItemOperationInfoType& info : infos) {
    // Each operation is judged on its own against the present data, and the first refusal ends the
    // loop.
    if (!CanDoItemOperation(info)) return false;
  }
  return true;
}

bool CheckItemCountPerNote(int64_t add_count, const NoteIdInfoExType& note,
                           const std::function<void(const std::u16string&)>& on_message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LimitMessageContext context;
  // Callers hand over only the message function, so a context is built around it for Refuse.
  context.on_message = on_message;
  const std::u16string kind = NoteKindOf(note);
  const struct {
    const std::u16string& kind;
    int64_t limit;
  } kinds[] = {
      {C().note_type_todo, C().max_todo_items_per_note},
      {C().note_type_remind, C().max_remind_items_per_note},
      {C().note_type_timeaxis, C().max_timeaxis_items_per_note},
  };
  for (const auto& k : kinds) {
    // The table pairs each kind with its own cap, and the first match decides; every path past
    // this line returns.
    if (k.kind != kind) continue;
    // Of the lists, only the to-do inbox holds items of its own.
    if (note.is_virtual && !IsTodoInboxNote(note)) return Refuse(kInternalError, context);
    int64_t count = 0;
    if (!CountItems(kind, note, &count)) return Refuse(kReadFailed, context);
    // The cap itself may be reached: with a limit of 200 and 199 items present, adding 1 passes
    // and adding 2 is refused.
    if (count + add_count <= k.limit) return true;
    return Refuse(nbase::FormatWideString(u"单张便签的事项不能超过%d条", k.limit), context);
  }
  // The note's kind matched no row, so there is no cap to apply and the addition is refused.
  return Refuse(kInternalError, context);
}

}  // namespace zettrapad::LimitData
