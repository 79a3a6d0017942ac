/*
 * Works out what finishing a to-do item up to a date would change, and writes nothing itself.
 * MakeTodoItemDoPlanAt walks from the item's current occurrence to the asked date, collecting done
 * copies, and then either moves the item on or finishes it. MakeTodoItemOverdueInfoAt first looks
 * for the latest occurrence up to today and passes that date to the same walk. The variants
 * without "At" only supply the clock. Results are built in a local value and moved out at the end,
 * so a false return leaves the caller's output as it was.
 */
#include "src/module/data/todo_item_data/todo_item_plan.h"

#include "src/core/app_constants.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_occurrences.h"
#include "src/runtime/runtime.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

constexpr int64_t kMicros = 1000000;

bool IsDoneOrClosed(const TodoItemData::ItemCommonExData& item) {
  return IsSettingOn(item.done) || IsSettingOn(item.closed);
}

}  // namespace

bool CanCurrentUserDoTodoItem(const TodoItemData::ItemCommonExData& item, bool* assigned_to_me) {
  if (!item.item.is_team || item.notify_user_ids.empty()) {
    *assigned_to_me = false;
    return true;
  }
  const std::u16string me = Runtime::GetInstance().GetAccountId();
  // Both refusals return before assigned_to_me is written, so the caller has to initialise it.
  if (!IsUserInIdList(item.notify_user_ids, me) || IsUserInIdList(item.over_user_ids, me)) {
    return false;
  }
  *assigned_to_me = true;
  return true;
}

TodoItemDoPlan MakeWholeItemDoPlan(const TodoItemData::ItemCommonExData& item) {
  TodoItemDoPlan plan;
  plan.has_do_info = true;
  // constant_at is filled for information only: has_constant_at stays false, so the plan does not
  // ask for a new date.
  plan.constant_at = item.constant_at;
  return plan;
}

TodoItemDoPlan MakeLastOccurrenceDoPlan(const std::u16string& occurrence, int64_t seconds) {
  TodoItemDoPlan plan;
  plan.has_do_info = true;
  plan.has_constant_at = true;
  plan.constant_at = occurrence;
  plan.has_create_at = true;
  plan.create_at = seconds * kMicros;
  return plan;
}

bool MakeTodoItemDoPlan(const TodoItemData::ItemCommonExData& item, const DateIdInfo& date,
                        TodoItemDoPlan* plan) {
  return MakeTodoItemDoPlanAt(item, date, GetCurrentTimeMicros(), plan);
}

bool MakeTodoItemDoPlanAt(const TodoItemData::ItemCommonExData& item, const DateIdInfo& date,
                          int64_t now, TodoItemDoPlan* plan) {
  if (IsDoneOrClosed(item)) return false;
  const AppConstants& c = *gAppConstants;
  bool assigned_to_me = false;
  // Without a repeat there is nothing to walk: the item is finished whole and the asked date is
  // not looked at.
  if (item.constant_pattern.empty() || item.constant_pattern == c.constant_pattern_once) {
    if (item.item.is_team && !CanCurrentUserDoTodoItem(item, &assigned_to_me)) return false;
    TodoItemDoPlan whole = MakeWholeItemDoPlan(item);
    if (assigned_to_me) {
      // The assignee's done copy takes the item's own creation time when there is no pattern, and
      // the start of its one occurrence otherwise.
      const int64_t created = item.constant_pattern.empty()
                                  ? item.create_at
                                  : DateTextToSeconds(item.constant_at) * kMicros;
      whole.occurrences.push_back({created, now, now, item.constant_at});
    }
    *plan = std::move(whole);
    return true;
  }
  // The walk needs a starting text and a target it can land on, so both are checked before it
  // begins.
  if (item.constant_at.empty() || !IsTodoItemOccurrenceDate(item, date)) return false;

  const int64_t target = DateStartSeconds(date);
  TodoItemDoPlan made;
  std::u16string text = item.constant_at;
  // For a daily item standing at 1 March and asked for 3 March, the 1st and 2nd are copied with
  // done_at now and now + 1 and counted as overdue. The 3rd is copied with now + 2, and
  // constant_at becomes 4 March.
  for (int64_t k = 0;; ++k) {
    DateIdInfo at = kNoDateChosen;
    if (!ParseDateText(text, &at)) return false;
    const int64_t t = DateStartSeconds(at);
    // Ends the walk when the asked date lies before the current occurrence or was stepped over;
    // otherwise an endless repeat would run on.
    if (t > target) return false;
    const TodoItemDoneOccurrence occurrence{t * kMicros, now + k, now, text};
    std::u16string next;
    const bool has_next = NextTodoItemConstantAt(item, text, &next) && !next.empty();
    if (t < target) {
      if (!has_next) return false;
      made.occurrences.push_back(occurrence);
      ++made.overdue_count;
      text = std::move(next);
      continue;
    }
    if (has_next) {
      made.occurrences.push_back(occurrence);
      made.has_constant_at = true;
      made.constant_at = std::move(next);
      break;
    }
    // The repeat's last occurrence finishes the item.
    if (item.item.is_team && !CanCurrentUserDoTodoItem(item, &assigned_to_me)) return false;
    // Here the item itself stands for the last occurrence, taking its date and midnight as
    // creation time, so no copy is made of it; the earlier copies are carried over. An assignee's
    // plan below does add a copy of the last occurrence and leaves create_at alone.
    if (!assigned_to_me) {
      TodoItemDoPlan last = MakeLastOccurrenceDoPlan(text, t);
      last.occurrences = std::move(made.occurrences);
      last.overdue_count = made.overdue_count;
      made = std::move(last);
      break;
    }
    made.occurrences.push_back(occurrence);
    made.has_do_info = true;
    made.has_constant_at = true;
    made.constant_at = text;
    break;
  }
  *plan = std::move(made);
  return true;
}

bool MakeTodoItemOverdueInfo(const TodoItemData::ItemCommonExData& item,
                             TodoItemOverdueInfo* info) {
  return MakeTodoItemOverdueInfoAt(item, GetTodayDate(), GetCurrentTimeMicros(), info);
}

bool MakeTodoItemOverdueInfoAt(const TodoItemData::ItemCommonExData& item, const DateIdInfo& today,
                               int64_t now, TodoItemOverdueInfo* info) {
  if (IsDoneOrClosed(item)) return false;
  TodoItemOverdueInfo made;
  if (item.constant_pattern.empty()) {
    made.current = made.latest = today;
  } else {
    if (item.constant_at.empty()) return false;
    std::u16string latest = item.constant_at;
    std::u16string text = item.constant_at;
    for (;;) {
      DateIdInfo at = kNoDateChosen;
      // If constant_at already lies after today, the loop ends at once and latest stays on it, so
      // the plan covers that one coming occurrence. An unreadable starting text also stops here
      // and is turned into a failure by the parse after the loop.
      if (!ParseDateText(text, &at) || IsDateLater(at, today)) break;
      latest = text;
      if (IsSameDate(at, today)) break;
      std::u16string next;
      if (!NextTodoItemConstantAt(item, text, &next)) break;
      if (next.empty()) return false;
      text = std::move(next);
    }
    if (!ParseDateText(item.constant_at, &made.current) || !ParseDateText(latest, &made.latest)) {
      return false;
    }
  }
  if (!MakeTodoItemDoPlanAt(item, made.latest, now, &made.plan)) return false;
  *info = std::move(made);
  return true;
}

}  // namespace zettrapad
