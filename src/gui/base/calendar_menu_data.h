// What the calendar's and the quadrant's menus show, read before they open:
// an item of the item menu, the rows of the scope selector and of a team's
// member menu. The windows that ask for those menus read them first too, to
// show a tip instead of a menu when they do not read.
//
// Thread: UI thread.
#pragma once

#include <string>
#include <vector>

#include "src/gui/base/window_openers.h"

namespace zettrapad {

// Reads the item of |item|'s kind into |out|; false, |out| untouched, for
// another kind or an item that cannot be read.
bool LoadCalendarOrQuadrantItem(const ItemIdInfoExType& item, bool from_calendar,
                                const ItemSettingPartA& calendar_state, const DateIdInfo& date,
                                const ItemSettingPartB& quadrant_state,
                                CalendarOrQuadrantItemInfo* out);
bool LoadCalendarOrQuadrantItemForCalendar(const ItemIdInfoExType& item,
                                           const ItemSettingPartA& calendar_state,
                                           const DateIdInfo& date, CalendarOrQuadrantItemInfo* out);
// A team scope of |team_id|.
void MakeTeamSelector(const std::u16string& team_id, CalendarUserAndTeamSelectorEx* selector);
// Both all, both personal, or both the same team (exact id); the team id
// counts only for teams.
bool IsSameUserAndTeamSelector(const CalendarUserAndTeamSelectorEx& row,
                               const CalendarUserAndTeamSelectorEx& scope);
// The rows to offer and the scope to mark (|current| when a row matches it,
// else all). Signed out: the personal row alone. False when the teams cannot
// be read.
bool BuildUserAndTeamSelectorEntries(const CalendarUserAndTeamSelectorEx& current,
                                     std::vector<CalendarUserAndTeamSelectorEx>* rows,
                                     CalendarUserAndTeamSelectorEx* effective);

// The rows of |team_id|'s member menu; false, |out| untouched, when its
// members or the user's role in it cannot be read.
bool BuildCalendarCrewSelectorList(const std::u16string& team_id,
                                   std::vector<CalendarCrewSelectorInfo>* out);

}  // namespace zettrapad
