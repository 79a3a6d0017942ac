// Data records that the windows and the data layer exchange: the filters of
// the calendar and quadrant views, a picked date range, the repeat and
// reminder settings of a to-do item, and the item data of the reminder checks
// and item lists. Plain values; numbers and flags start at 0 and false, dates
// at 2002-01-01 ("no date chosen"), texts empty.
//
// `TodoItemData`, `RemindItemData` and `TimeAxisItemData` are namespaces so
// that the data layer can add its own parts to them.
#pragma once

#include <cstdint>
#include <string>

#include "src/core/id_info.h"
#include "src/core/item_fields.h"
#include "src/core/todo_item_fields.h"

namespace zettrapad {

// The member filter that the calendar and quadrant views share.
struct ItemSettingMemberFilter {
  bool is_all = false;   // everything the user can see
  bool is_user = false;  // only the user's own data
  std::u16string team_id;
  std::u16string team_name;
  std::u16string my_team_role;
  int64_t crew_num = 0;
  bool all_crews = false;
  bool not_assigned = false;
  std::u16string crew_user_id;
  std::u16string crew_avatar;
  std::u16string crew_display_name;  // "全部成员" when all members are shown
};

// The calendar view's filter (the single row of the calendar_filter table).
struct ItemSettingPartA : ItemSettingMemberFilter {
  std::u16string calendar_view_type;  // "day", "3day", "week" or "month"
  bool include_other_user_item = false;
  bool include_privacy_item = false;
  DateIdInfo begin_date = kNoDateChosen;
  DateIdInfo end_date = kNoDateChosen;
};

// A date range picked in a range menu.
struct DateRangeSelection {
  DateIdInfo begin = kNoDateChosen;
  DateIdInfo end = kNoDateChosen;
  bool is_named = false;  // one of the menu's named ranges
  std::u16string label;   // caption of a named range
};

// A range picked by two dates, in either order: the earlier becomes |begin|.
void MakePickedDateRange(const DateIdInfo& first, const DateIdInfo& second,
                         DateRangeSelection* out);

// The quadrant view's filter.
struct ItemSettingPartB : ItemSettingMemberFilter {
  bool include_other_user_item = false;
  bool include_privacy_item = false;
  DateRangeSelection range;
};

struct TodoItemNotifyUsers {
  std::u16string notify_user_ids;  // team items only
};

// What the repeat-pattern editor takes and returns.
struct ConstantData : TodoItemScheduleData, TodoItemNotifyUsers, TodoItemRepeatData {
  // The cleared record (no repeat, switches "off", date 2000-01-01) from the
  // constants' defaults; notify_user_ids is left as it is.
  void Reset();
};

namespace TodoItemData {

// Everything a to-do item's row says about the item itself, whoever owns it.
struct TodoItemCommonData : TodoItemDoneData,
                            TodoItemCreaterData,
                            TodoItemNotifyData,
                            ItemOrderTimesData {
  ItemIdInfoType item;
  std::u16string content;  // rich-text JSON
  std::u16string original_content;
  int64_t original_content_save_at = 0;
  std::u16string priority;
};

// Who a team item is assigned to, who finished it, and the progress record;
// all empty for a personal item.
struct TodoItemAssignmentData {
  std::u16string notify_user_ids;  // comma-separated user ids, or "all"
  std::u16string over_user_ids;
  std::u16string assignment_extra_data;  // JSON of AssignmentExtraDataInfo
};

// A to-do item as the windows, the reminder check and the setters get it.
struct ItemCommonExData : TodoItemCommonData, TodoItemAssignmentData {};

}  // namespace TodoItemData

// A personal item as its row reads, with where it lives. A type of its own so
// that it is never handed on where an item with its assignment is expected.
struct UserTodoItemCommonExData : TodoItemData::TodoItemCommonData {
  std::u16string user_id;
  std::u16string local_note_id;
  std::u16string remote_item_id;
};

// A team item as its row reads.
struct TeamTodoItemCommonExData : TodoItemData::TodoItemCommonData,
                                  TodoItemData::TodoItemAssignmentData {
  std::u16string team_id;
  std::u16string remote_note_id;
};

using TodoItemCommonData = TodoItemData::TodoItemCommonData;

// Copies the reminder and repeat fields of |item|; |notify_user_ids| is the
// team item's member list, empty for a personal item.
void MakeConstantData(const TodoItemCommonData& item, const std::u16string& notify_user_ids,
                      ConstantData* out);

namespace RemindItemData {

// A remind item for the reminder check.
struct ItemCommonData : RemindItemRemindData, ItemOrderTimesData {
  ItemIdInfoType item;
  std::u16string body;
};

// An item as the single-item and list reads give it, with where it lives.
struct ItemFullData : ItemCommonData {
  std::u16string owner_id;         // user id, or team id of a team item
  std::u16string owner_note_id;    // local note id, or remote note id of a team item
  std::u16string remind_user_ids;  // team items only: whom the item reminds
  std::u16string remote_item_id;   // personal items only: the service's id
};

}  // namespace RemindItemData

namespace TimeAxisItemData {

// A time-axis item for the reminder check.
struct ItemCommonData : TimeAxisItemRemindData, TimeAxisItemTimesData {
  ItemIdInfoType item;
  std::u16string body;
  std::u16string priority;
};

// An item as the single-item and list reads give it, with where it lives.
struct ItemFullData : ItemCommonData {
  std::u16string owner_id;
  std::u16string owner_note_id;
  std::u16string remind_user_ids;  // team items only
  std::u16string remote_item_id;   // personal items only
};

}  // namespace TimeAxisItemData

}  // namespace zettrapad
