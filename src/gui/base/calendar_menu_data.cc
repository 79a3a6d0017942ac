/*
 * Gathers what the calendar and quadrant menus show: one item, the scopes to choose from and the
 * members of a team. The loaders do all their reads first and write to the caller's objects only
 * when these succeed, so a false result leaves earlier data intact. IsSameUserAndTeamSelector
 * decides which scope row counts as the current one.
 */
#include "src/gui/base/calendar_menu_data.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

bool LoadCalendarOrQuadrantItem(const ItemIdInfoExType& item, bool from_calendar,
                                const ItemSettingPartA& calendar_state, const DateIdInfo& date,
                                const ItemSettingPartB& quadrant_state,
                                CalendarOrQuadrantItemInfo* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& k = *gAppConstants;
  CalendarOrQuadrantItemInfo info;
  info.item = item;
  // Stays false for a note type that matches none of the three, which then fails like an
  // unreadable item.
  bool read = false;
  if (item.note_type == k.note_type_todo) {
    read = GetTodoItemData(item.item, &info.todo);
  } else if (item.note_type == k.note_type_remind) {
    read = GetRemindItemData(item.item, &info.remind);
  } else if (item.note_type == k.note_type_timeaxis) {
    read = GetTimeAxisItemData(item.item, &info.timeaxis);
  }
  if (!read) return false;
  // Both views' states are stored whichever view asked; from_calendar tells the reader which one
  // applies.
  info.from_calendar = from_calendar;
  info.calendar_state = calendar_state;
  info.date = date;
  info.quadrant_state = quadrant_state;
  *out = std::move(info);
  return true;
}

bool LoadCalendarOrQuadrantItemForCalendar(const ItemIdInfoExType& item,
                                           const ItemSettingPartA& calendar_state,
                                           const DateIdInfo& date,
                                           CalendarOrQuadrantItemInfo* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The quadrant state is a default value, as from_calendar is true here.
  return LoadCalendarOrQuadrantItem(item, true, calendar_state, date, ItemSettingPartB{}, out);
}

// Sets only what the comparison below looks at; name, role and member count keep their previous
// values.
void MakeTeamSelector(const std::u16string& team_id, CalendarUserAndTeamSelectorEx* selector) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  selector->is_all = false;
  selector->is_user = false;
  selector->team_id = team_id;
}

bool IsSameUserAndTeamSelector(const CalendarUserAndTeamSelectorEx& row,
                               const CalendarUserAndTeamSelectorEx& scope) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // If either side is all, both must be. Testing this first, then personal, keeps team ids out of
  // the comparison unless both sides are teams.
  if (row.is_all || scope.is_all) return row.is_all && scope.is_all;
  if (row.is_user || scope.is_user) return row.is_user && scope.is_user;
  return row.team_id == scope.team_id;
}

// |current| must not be |effective| or an element of |rows|, because both are reset before
// |current| is compared.
bool BuildUserAndTeamSelectorEntries(const CalendarUserAndTeamSelectorEx& current,
                                     std::vector<CalendarUserAndTeamSelectorEx>* rows,
                                     CalendarUserAndTeamSelectorEx* effective) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool signed_in = !Runtime::GetInstance().IsGuest();
  std::vector<TeamDataRecord> teams;
  if (signed_in && !GetAllTeams(&teams)) return false;
  rows->clear();
  // The all row needs at least one team. With two teams the order is all, personal, team, team;
  // with none it is the personal row alone.
  if (signed_in && !teams.empty()) rows->push_back({true, false, u"", u"", u"", 0});
  rows->push_back({false, true, u"", u"", u"", 0});
  for (const TeamDataRecord& team : teams) {
    rows->push_back({false, false, team.team_id, team.team_name, team.my_team_role, team.crew_num});
  }
  *effective = CalendarUserAndTeamSelectorEx{};
  effective->is_all = true;
  for (const CalendarUserAndTeamSelectorEx& row : *rows) {
    // Copies |current| and not the row, so its name, role and count stay as the caller had them.
    if (IsSameUserAndTeamSelector(row, current)) {
      *effective = current;
      break;
    }
  }
  return true;
}

bool BuildCalendarCrewSelectorList(const std::u16string& team_id,
                                   std::vector<CalendarCrewSelectorInfo>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<TeamCrewData> crews;
  std::u16string role;
  if (!GetTeamCrews(team_id, &crews) || !GetMyTeamRole(team_id, &role)) return false;
  // Two fixed rows come first, so index 2 below always exists as an insertion point.
  std::vector<CalendarCrewSelectorInfo> rows(2);
  rows[0].is_all = true;
  rows[0].name = u"全部成员";
  rows[1].is_not_assigned = true;
  rows[1].name = u"未指派成员";
  for (const TeamCrewData& crew : crews) {
    CalendarCrewSelectorInfo row;
    row.crew_id = crew.crew_id;
    row.user_id = crew.user_id;
    row.avatar = crew.avatar;
    row.name = GetMemberDisplayName(crew, role);
    row.is_self = IsCurrentUser(crew.user_id);
    // The user's own row goes right after the fixed ones and the others keep their order: members
    // A, me, B become all, not assigned, me, A, B.
    if (row.is_self) {
      rows.insert(rows.begin() + 2, std::move(row));
    } else {
      rows.push_back(std::move(row));
    }
  }
  *out = std::move(rows);
  return true;
}

}  // namespace zettrapad
