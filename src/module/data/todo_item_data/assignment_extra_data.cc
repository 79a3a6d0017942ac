#include "src/module/data/todo_item_data/assignment_extra_data.h"

#include "src/core/app_constants.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad {

namespace {

bool IsFinished(const TodoItemData::ItemCommonExData& item) {
  return IsSettingOn(item.done) || IsSettingOn(item.closed);
}

using runtime_shortcuts::Me;

// The assignees, unless the item names "all" or nobody.
bool Assignees(const TodoItemData::ItemCommonExData& item, std::vector<std::u16string>* ids) {
  bool all = false;
  SplitUserIdList(item.notify_user_ids, &all, ids);
  return !all && !ids->empty();
}

}  // namespace

bool ParseAssignmentExtraData(TodoItemData::AssignmentExtraDataInfo* out,
                              const std::u16string& text) {
  TodoItemData::AssignmentExtraDataInfo info;
  if (!ReadJsonText(text, info)) return false;
  *out = std::move(info);
  return true;
}

std::u16string MakeAssignmentExtraDataJson(const std::u16string& default_constant_at) {
  TodoItemData::AssignmentExtraDataInfo info;
  info.default_constant_at = default_constant_at;
  return WriteJsonText(info);
}

bool BuildAssignmentStates(AssignmentStates* out, const TodoItemData::ItemCommonExData& item) {
  std::vector<std::u16string> assignees;
  TodoItemData::AssignmentExtraDataInfo info;
  if (!Assignees(item, &assignees) ||
      !ParseAssignmentExtraData(&info, item.assignment_extra_data)) {
    return false;
  }
  AssignmentStates made;
  made.repeating = HasTodoItemRepeat(item);
  // Dates are parsed only for repeating items, so a one-off item may carry empty date texts; for a
  // repeating one a single unreadable date rejects the whole result.
  if (made.repeating && !ParseDateText(info.default_constant_at, &made.default_date)) return false;
  for (const auto& entry : info.progress) {
    AssignmentUserState state{entry.user_id, false, made.repeating, kNoDateChosen};
    if (entry.user_id.empty() ||
        (made.repeating && !ParseDateText(entry.constant_at, &state.date))) {
      return false;
    }
    made.states.emplace(entry.user_id, state);  // the first entry of a user stays
  }
  for (const std::u16string& id : assignees) {
    // emplace leaves an existing key alone, so only assignees without a progress entry are added
    // as pending. With assignees A and B and an entry for A, A stays not pending and B is added as
    // pending on the default date.
    made.states.emplace(id, AssignmentUserState{id, true, made.repeating, made.default_date});
  }
  *out = std::move(made);
  return true;
}

bool BuildAssignmentProgress(AssignmentProgress* out, const TodoItemData::ItemCommonExData& item,
                             const DateIdInfo& date) {
  AssignmentProgress made;
  if (!item.item.is_team || IsFinished(item) || !Assignees(item, &made.assignees) ||
      !BuildAssignmentStates(&made.states, item) || made.states.states.empty()) {
    return false;
  }
  made.date = date;
  bool over_all = false;
  std::set<std::u16string> over;
  if (made.states.repeating) {
    ParseUserIdList(item.over_user_ids, &over_all, &over);
    if (over_all) return false;
  }
  for (const auto& [id, state] : made.states.states) {
    if (state.pending) continue;
    if (!made.states.repeating || over.contains(id) || IsSameDate(state.date, date)) {
      made.finished_users.insert(id);
    }
  }
  *out = std::move(made);
  return true;
}

bool GetAssignmentProgressSummary(AssignmentProgressSummary* out,
                                  const TodoItemData::ItemCommonExData& item,
                                  const DateIdInfo& date) {
  AssignmentProgress progress;
  if (!BuildAssignmentProgress(&progress, item, date)) return false;
  out->finished_count = static_cast<int>(progress.finished_users.size());
  out->assignee_count = static_cast<int>(progress.assignees.size());
  out->i_am_assignee = IsUserInIdList(item.notify_user_ids, Me());
  return true;
}

// Falls back in steps: the item's own date when the JSON cannot be read, else the user's first
// entry, else the default. The text is returned unparsed, so callers must cope with an empty or
// malformed one.
std::u16string GetAssignmentConstantAtOfUser(const TodoItemData::ItemCommonExData& item,
                                             const std::u16string& user_id) {
  TodoItemData::AssignmentExtraDataInfo info;
  if (!ParseAssignmentExtraData(&info, item.assignment_extra_data)) return item.constant_at;
  for (const auto& entry : info.progress) {
    if (entry.user_id == user_id) return entry.constant_at;
  }
  return info.default_constant_at;
}

// For a repeating item the earliest date wins and, on equal dates, a pending user beats one who is
// not. With A not pending on 5 March, B pending on 5 March and C pending on 6 March, the result is
// B. For a one-off item it is the first pending user, or the first state when nobody is pending.
bool PickAssignmentUser(const TodoItemData::ItemCommonExData& item, std::u16string* user_id) {
  AssignmentStates states;
  if (!BuildAssignmentStates(&states, item) || states.states.empty()) return false;
  const AssignmentUserState* pick = &states.states.begin()->second;
  // Bound by reference, so pick points into the states map itself and stays valid until the id is
  // copied out.
  for (const auto& [id, state] : states.states) {
    if (states.repeating) {
      if (!IsSameDate(state.date, pick->date)) {
        if (IsDateEarlier(state.date, pick->date)) pick = &state;
      } else if (state.pending && !pick->pending) {
        pick = &state;
      }
    } else if (state.pending) {
      pick = &state;
      break;
    }
  }
  *user_id = pick->user_id;
  return true;
}

bool IsTodoItemAssignedToMe(const TodoItemData::ItemCommonExData& item) {
  return item.item.is_team && IsUserInIdList(item.notify_user_ids, Me());
}

DateIdInfo GetMyAssignmentDate(const TodoItemData::ItemCommonExData& item,
                               const DateIdInfo& today) {
  if (item.item.is_team && HasTodoItemRepeat(item) && IsTodoItemAssignedToMe(item)) {
    return GetTodoItemConstantDate(item);
  }
  return today;
}

// A view of everybody follows the viewer's own occurrence and a view of one crew member follows
// that member's. The is_user and not_assigned views stay on today, as does a member's date text
// that is empty or unreadable.
DateIdInfo GetViewerOccurrenceDate(const ItemSettingMemberFilter& filter,
                                   const TodoItemData::ItemCommonExData& item,
                                   const DateIdInfo& today) {
  if (!HasTodoItemRepeat(item)) return today;
  if (filter.is_all || filter.all_crews) {
    return IsTodoItemAssignedToMe(item) ? GetTodoItemConstantDate(item) : today;
  }
  if (filter.is_user || filter.not_assigned) return today;
  const std::u16string text = GetAssignmentConstantAtOfUser(item, filter.crew_user_id);
  DateIdInfo date = kNoDateChosen;
  return !text.empty() && ParseDateText(text, &date) ? date : today;
}

}  // namespace zettrapad
