// Who of a team to-do item's assignees has done what: the assignment record
// (assignment_extra_data) read and written, each assignee's state, how many
// finished an occurrence, and which assignee's occurrence stands for the
// item. Functions of the item and the signed-in user; UI thread.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "src/core/view_records.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/db/records/todo_assignment_define.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {

// One assignee: pending until they have an entry of their own; the date of
// their occurrence (2002-01-01 when the item does not repeat).
struct AssignmentUserState {
  std::u16string user_id;
  bool pending = false;
  bool repeating = false;
  DateIdInfo date = kNoDateChosen;
};

struct AssignmentStates {
  std::map<std::u16string, AssignmentUserState> states;  // by user id
  bool repeating = false;
  DateIdInfo default_date = kNoDateChosen;
};

// A member as the item detail view names them.
struct TodoItemMemberInfo {
  std::u16string user_id;
  std::u16string display_name;
  std::u16string avatar;
};

struct AssignmentProgress {
  std::vector<std::u16string> assignees;  // in the order SplitUserIdList gives
  AssignmentStates states;
  DateIdInfo date = kNoDateChosen;  // the occurrence looked at
  std::set<std::u16string> finished_users;
  std::map<std::u16string, TodoItemMemberInfo> members;  // by user id; filled by the detail view
};

struct AssignmentProgressSummary {
  int finished_count = 0;
  int assignee_count = 0;
  bool i_am_assignee = false;
};

// False, |out| untouched, for a text that is no complete record.
bool ParseAssignmentExtraData(TodoItemData::AssignmentExtraDataInfo* out,
                              const std::u16string& text);
// A new assignment: everybody at |default_constant_at|, nobody ahead.
std::u16string MakeAssignmentExtraDataJson(const std::u16string& default_constant_at);

// False, outputs untouched, for an item assigned to "all" or nobody, a record
// that does not read, an entry without user or date, or (progress) an item
// that is not an open assigned team item.
bool BuildAssignmentStates(AssignmentStates* out, const TodoItemData::ItemCommonExData& item);
bool BuildAssignmentProgress(AssignmentProgress* out, const TodoItemData::ItemCommonExData& item,
                             const DateIdInfo& date);
bool GetAssignmentProgressSummary(AssignmentProgressSummary* out,
                                  const TodoItemData::ItemCommonExData& item,
                                  const DateIdInfo& date);

// The assignee's own occurrence: their entry, else the record's default; the
// item's constant_at when the record does not read.
std::u16string GetAssignmentConstantAtOfUser(const TodoItemData::ItemCommonExData& item,
                                             const std::u16string& user_id);
// The assignee furthest behind (a pending one on a tie); for an item that
// does not repeat the first pending one, else the first.
bool PickAssignmentUser(const TodoItemData::ItemCommonExData& item, std::u16string* user_id);
// The date the signed-in user looks at: their occurrence of a repeating item
// assigned to them, else today.
DateIdInfo GetMyAssignmentDate(const TodoItemData::ItemCommonExData& item,
                               const DateIdInfo& today = GetTodayDate());
// The same for a calendar or quadrant filter.
DateIdInfo GetViewerOccurrenceDate(const ItemSettingMemberFilter& filter,
                                   const TodoItemData::ItemCommonExData& item,
                                   const DateIdInfo& today = GetTodayDate());
bool IsTodoItemAssignedToMe(const TodoItemData::ItemCommonExData& item);

}  // namespace zettrapad
