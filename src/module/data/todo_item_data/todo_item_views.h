// The to-do items of the calendar and the quadrant view: for a calendar
// query, every date of the range an item occurs on, open items and finished
// ones in two maps; for a quadrant query, the items of one priority whose
// view time lies in the window. Items of hidden notes, of locked private
// notes (and of any private note unless asked for), of other users (unless
// asked for) and finished items (unless the view's setting shows them) stay
// out. While logged out only personal items are gathered.
//
// Each gathering reads every note at most once. A read that fails answers
// false and leaves the outputs as they were; an unusable calendar range
// answers true and changes nothing. UI thread.
#pragma once

#include <string>
#include <vector>

#include "src/core/view_records.h"
#include "src/module/data/remind_item_data/remind_item_calendar.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

bool GatherAllCalendarTodoItems(const CalendarItemFilter& query, DateItemMap* open,
                                DateItemMap* finished);
bool GatherUserCalendarTodoItems(const UserCalendarItemFilter& query, DateItemMap* open,
                                 DateItemMap* finished);
// A chosen member sees their own occurrences of the items assigned to them.
bool GatherTeamCalendarTodoItems(const TeamCalendarItemFilter& query, DateItemMap* open,
                                 DateItemMap* finished);
// The same items as lists.
bool GatherAllCalendarTodoItemDays(const CalendarItemFilter& query, CalendarItemList* open,
                                   CalendarItemList* finished);
bool GatherUserCalendarTodoItemDays(const UserCalendarItemFilter& query, CalendarItemList* open,
                                    CalendarItemList* finished);
bool GatherTeamCalendarTodoItemDays(const TeamCalendarItemFilter& query, CalendarItemList* open,
                                    CalendarItemList* finished);

// |filter| decides the time an item is placed by (GetTodoItemViewTime).
bool GatherAllQuadrantTodoItems(const ItemSettingMemberFilter& filter,
                                const QuadrantItemFilter& query, const std::u16string& priority,
                                std::vector<TodoItemData::ItemCommonExData>* out);
bool GatherUserQuadrantTodoItems(const ItemSettingMemberFilter& filter,
                                 const UserQuadrantItemFilter& query,
                                 const std::u16string& priority,
                                 std::vector<TodoItemData::ItemCommonExData>* out);
bool GatherTeamQuadrantTodoItems(const ItemSettingMemberFilter& filter,
                                 const TeamQuadrantItemFilter& query,
                                 const std::u16string& priority,
                                 std::vector<TodoItemData::ItemCommonExData>* out);

// An open assigned team item whose assignment is over for the viewer.
bool IsOverAssignedTodoItem(const TodoItemData::ItemCommonExData& item);
// Unless finished assignments are to be shown: drops the open assigned items
// whose assignment is over for the viewer; the rest keep their order.
void DropOverAssignedTeamItems(std::vector<TeamTodoItemRecord>* rows);

}  // namespace zettrapad
