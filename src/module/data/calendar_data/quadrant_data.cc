#include "src/module/data/calendar_data/quadrant_data.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/module/data/calendar_data/view_snapshot.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/todo_item_texts.h"
#include "src/module/data/todo_item_data/todo_item_views.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/local_seconds_memo.h"
#include "src/tool/time/time_format.h"
#include "src/tool/time/time_ranges.h"

namespace zettrapad {
namespace {

using TodoItems = std::vector<TodoItemData::ItemCommonExData>;
using TimeAxisItems = std::vector<TimeAxisItemData::ItemCommonData>;

using runtime_shortcuts::IsLoggedOut;

// The to-do and time-axis items of one priority under the filter's scope;
// assignments that are over are dropped in the all and team scopes.
bool CollectItems(const QuadrantFilter& filter, int64_t start, int64_t end,
                  const std::u16string& priority, TodoItems* todo, TimeAxisItems* timeaxis) {
  if (filter.is_user) {
    const UserQuadrantItemFilter query{start, end, filter.include_privacy_item};
    return GatherUserQuadrantTodoItems(filter, query, priority, todo) &&
           CollectUserTimeAxisItemsByPriority(query, priority, timeaxis);
  }
  bool read = false;
  if (filter.is_all) {
    const QuadrantItemFilter query{start, end, filter.include_other_user_item,
                                   filter.include_privacy_item};
    read = GatherAllQuadrantTodoItems(filter, query, priority, todo) &&
           CollectTimeAxisItemsByPriority(query, priority, timeaxis);
  } else {
    const TeamQuadrantItemFilter query{
        start, end, filter.team_id, filter.all_crews, filter.not_assigned, filter.crew_user_id};
    read = GatherTeamQuadrantTodoItems(filter, query, priority, todo) &&
           CollectTeamTimeAxisItemsByPriority(query, priority, timeaxis);
  }
  if (read && !IsSettingOn(GlobalConfig::GetInstance().show_over_assign_todo_item_onoff)) {
    std::erase_if(*todo, IsOverAssignedTodoItem);
  }
  return read;
}

// Equal times go by the item: team items first, then kind, team and ids.
bool IdLess(const QuadrantItemEntry& a, const QuadrantItemEntry& b) {
  if (a.item.is_team != b.item.is_team) return a.item.is_team;
  return std::tie(a.note_type, a.item.team_id, a.item.remote_item_id, a.item.local_item_id) <
         std::tie(b.note_type, b.item.team_id, b.item.remote_item_id, b.item.local_item_id);
}
bool EarlierEntryFirst(const QuadrantItemEntry& a, const QuadrantItemEntry& b) {
  return a.time != b.time ? a.time < b.time : IdLess(a, b);
}
bool LaterEntryFirst(const QuadrantItemEntry& a, const QuadrantItemEntry& b) {
  return a.time != b.time ? a.time > b.time : IdLess(a, b);
}

bool BuildList(const QuadrantFilter& filter, int64_t start, int64_t end,
               const std::u16string& priority, std::vector<QuadrantItemEntry>* out) {
  TodoItems todo;
  TimeAxisItems timeaxis;
  if (!CollectItems(filter, start, end, priority, &todo, &timeaxis)) return false;
  const AppConstants& c = *gAppConstants;
  LocalSecondsMemo times;
  std::vector<QuadrantItemEntry> open, finished;
  for (const TodoItemData::ItemCommonExData& item : todo) {
    QuadrantItemEntry entry{c.note_type_todo, item.item, GetTodoItemViewTime(filter, item, &times)};
    (IsTodoItemFinished(item) ? finished : open).push_back(std::move(entry));
  }
  for (const TimeAxisItemData::ItemCommonData& item : timeaxis) {
    open.push_back(
        {c.note_type_timeaxis, item.item,
         times.Seconds(static_cast<int>(item.remind_year), static_cast<int>(item.remind_month),
                       static_cast<int>(item.remind_day), static_cast<int>(item.remind_hour),
                       static_cast<int>(item.remind_minute), 0)});
  }
  std::sort(open.begin(), open.end(), EarlierEntryFirst);
  std::sort(finished.begin(), finished.end(), LaterEntryFirst);
  open.insert(open.end(), std::make_move_iterator(finished.begin()),
              std::make_move_iterator(finished.end()));
  *out = std::move(open);
  return true;
}

}  // namespace

void ResetQuadrantFilter(QuadrantFilter* filter, const DateIdInfo& today) {
  QuadrantFilter reset;
  reset.is_all = !IsLoggedOut() && HasAnyTeam();
  reset.is_user = !reset.is_all;
  reset.all_crews = true;
  reset.not_assigned = false;
  reset.crew_display_name = u"全部成员";
  reset.include_other_user_item = true;
  reset.include_privacy_item = false;
  reset.range = MakeThisMonthSelection(today);
  *filter = std::move(reset);
}

bool IsQuadrantFilterValid(const QuadrantFilter& filter) {
  if (filter.is_all) return !IsLoggedOut() && HasAnyTeam();
  if (filter.is_user || filter.not_assigned) return true;
  if (!TeamExists(filter.team_id)) return false;
  return filter.all_crews || HasTeamCrew(filter.team_id, filter.crew_user_id);
}

bool GetQuadrantData(const QuadrantFilter& filter, QuadrantData* out) {
  const DateIdInfo& first = filter.range.begin;
  const DateIdInfo& last = filter.range.end;
  const int64_t start = MakeSecondsFromLocalTime(first.year, first.month, first.day, 0, 0, 0);
  const int64_t end = MakeSecondsFromLocalTime(last.year, last.month, last.day, 23, 59, 59);
  const AppConstants& c = *gAppConstants;
  const std::u16string* priorities[] = {&c.quadrant_ui, &c.quadrant_nui, &c.quadrant_uni,
                                        &c.quadrant_nuni};
  QuadrantData data;
  ViewSnapshot snapshot;
  for (size_t i = 0; i < data.lists.size(); ++i) {
    if (!BuildList(filter, start, end, *priorities[i], &data.lists[i])) return false;
  }
  *out = std::move(data);
  return true;
}

std::u16string GetRelativeDayLabel(const DateIdInfo& date, const DateIdInfo& today) {
  return FormatRelativeDateAt(date.year, date.month, date.day, true, DateStartSeconds(today)).label;
}

}  // namespace zettrapad
