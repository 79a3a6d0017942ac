// The values the time-axis item editors show and collect, their reminder and
// axis times, and the repair of a stored date or time no combo box could show
// (years 2000-2099, days within their month, hours 0-23, minutes 0-59).
//
// Stateless; any thread. The functions without |now| read the system clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/data/note_data/item_manager_records.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/data/timeaxis_item_data/set_timeaxis_item_data.h"

namespace zettrapad {

// What an opener hands to a time-axis item editor (and, without priority and
// content, to the reminder window).
struct TimeAxisItemFormArgs {
  TimeAxisItemModifyInfo values;
  std::vector<TeamCrewData> team_members;  // none for a personal note
  std::u16string my_team_role;
};
using TimeAxisItemRemindInfo = TimeAxisItemModifyInfo;
using TimeAxisItemRemindArgs = TimeAxisItemFormArgs;

// The reminder (when a channel is "on" and the moment lies ahead, else 0) and
// the place on the axis (0 when the date is no local time), in seconds.
void ComputeTimeAxisItemInfoRemindAt(const TimeAxisItemInfoRecord& item, int64_t* next_remind_at,
                                     int64_t* complete_at);
void ComputeTimeAxisItemRemindAt(const TeamTimeAxisItemRecord& item, int64_t* next_remind_at,
                                 int64_t* complete_at);

// An impossible date (or a year outside 2000-2099) becomes today's; an
// impossible time the current hour and minute.
void RepairItemDateTime(TimeAxisItemModifyInfo* values);
void RepairItemDateTimeAt(TimeAxisItemModifyInfo* values, int64_t now);

}  // namespace zettrapad
