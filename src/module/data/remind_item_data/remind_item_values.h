// The values the remind item editors show and collect, and the reminder rules
// over them: the next reminder of a new item, the numbers a freshly chosen
// repeat pattern starts with, and the repair of stored numbers that no combo
// box could show.
//
// Every number the repairs leave is one the editors can show: hours 0-23,
// minutes 0-59, years 2000-2099, days within their month.
//
// Stateless; any thread. The functions without |now| read the system clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/data/note_data/item_manager_records.h"
#include "src/module/data/remind_item_data/set_remind_item_data.h"
#include "src/module/data/team_data/team_members.h"

namespace zettrapad {

// What an opener hands to a remind item editor.
struct RemindItemFormArgs {
  RemindItemModifyInfo values;
  std::vector<TeamCrewData> team_members;  // none for a personal note
  std::u16string my_team_role;
};

// The first and last years the editors' year lists offer.
inline constexpr int kItemEditorFirstYear = 2000;
inline constexpr int kItemEditorLastYear = 2099;

// The next reminder in seconds of a new item; 0 when no channel is "on".
void ComputeRemindItemInfoNextRemindAt(const RemindItemInfoRecord& item, int64_t* next_remind_at);
void ComputeRemindItemInfoNextRemindAt(const TeamRemindItemRecord& item, int64_t* next_remind_at);

// Replaces the twelve numbers by those |values->remind_pattern| starts with.
void ResetRemindPatternDefaults(RemindItemModifyInfo* values);
void ResetRemindPatternDefaultsAt(RemindItemModifyInfo* values, int64_t now);
// Replaces the numbers the pattern uses that its page cannot show.
void RepairRemindItemValues(RemindItemModifyInfo* values);
void RepairRemindItemValuesAt(RemindItemModifyInfo* values, int64_t now);

// The reminder of a new item in the create window: desktop pop-up on, "once"
// at |now|'s minute; the content is the caller's.
RemindItemModifyInfo MakeNewRemindItemValues(int64_t now);

}  // namespace zettrapad
