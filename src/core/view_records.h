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

// Reminder and repeat fields of a to-do item (the columns of the same names).
struct TodoItemScheduleData {
  std::u16string notify_sms;
  std::u16string notify_desktop_popup;
  std::u16string notify_mobile_popup;
  int64_t notify_year = 0;
  int64_t notify_month = 0;
  int64_t notify_day = 0;
  int64_t notify_hour = 0;
  int64_t notify_minute = 0;
};

struct TodoItemRepeatData {
  std::u16string notify_predefined_aheads;
  std::u16string notify_custom_aheads;
  std::u16string constant_pattern;
  int64_t constant_days_of_week = 0;
  int64_t constant_days_of_month = 0;
  int64_t constant_months_of_year = 0;
  std::u16string constant_days_of_year;
  std::u16string constant_dates;
  int64_t constant_year_from = 0;
  int64_t constant_month_from = 0;
  int64_t constant_day_from = 0;
  int64_t constant_year_to = 0;
  int64_t constant_month_to = 0;
  int64_t constant_day_to = 0;
  std::u16string constant_over_pattern;
  int64_t constant_times = 0;
  std::u16string constant_at;
};

struct TodoItemNotifyUsers {
  std::u16string notify_user_ids;  // team items only
};

// What the repeat-pattern editor takes and returns.
struct ConstantData : TodoItemScheduleData, TodoItemNotifyUsers, TodoItemRepeatData {};

namespace TodoItemData {

// The part of a to-do item that a read of its row fills.
struct TodoItemCommonData : TodoItemScheduleData, TodoItemRepeatData {
  ItemIdInfoType item;
  std::u16string body;
  std::u16string original_content;
  int64_t original_content_save_at = 0;
  std::u16string priority;
  std::u16string done;
  std::u16string closed;
  int64_t done_at = 0;
  std::u16string doer_id;
  std::u16string doer_username;
  std::u16string doer_nickname;
  std::u16string creater_id;
  std::u16string creater_username;
  std::u16string creater_nickname;
};

// A to-do item as the reminder check and the to-do lists get it.
struct ItemCommonExData : TodoItemCommonData {
  int64_t top_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;
  // Where the item lives; for a personal item the user id, the local note id
  // and the item's remote id.
  std::u16string owner_user_id;
  std::u16string owner_note_id;
  std::u16string owner_item_ref;
};

}  // namespace TodoItemData

using TodoItemCommonData = TodoItemData::TodoItemCommonData;

// Copies the reminder and repeat fields of |item|; |notify_user_ids| is the
// team item's member list, empty for a personal item.
void MakeConstantData(const TodoItemCommonData& item, const std::u16string& notify_user_ids,
                      ConstantData* out);

namespace RemindItemData {

// A remind item for the reminder check.
struct ItemCommonData {
  std::u16string remind_sms;
  std::u16string remind_desktop_popup;
  std::u16string remind_mobile_popup;
  std::u16string remind_pattern;
  int64_t remind_year = 0;
  int64_t remind_month = 0;
  int64_t remind_day = 0;
  int64_t remind_hour = 0;
  int64_t remind_minute = 0;
  int64_t remind_days_of_month = 0;  // bit set
  int64_t remind_days_of_week = 0;   // bit set
  int64_t remind_hour_from = 0;
  int64_t remind_hour_to = 0;
  int64_t remind_minute_from = 0;
  int64_t remind_minute_to = 0;
  int64_t remind_interval = 0;
  ItemIdInfoType item;
  std::u16string body;
  int64_t top_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;
};

}  // namespace RemindItemData

namespace TimeAxisItemData {

// A time-axis item for the reminder check.
struct ItemCommonData {
  std::u16string remind_sms;
  std::u16string remind_desktop_popup;
  std::u16string remind_mobile_popup;
  int64_t remind_year = 0;
  int64_t remind_month = 0;
  int64_t remind_day = 0;
  int64_t remind_hour = 0;
  int64_t remind_minute = 0;
  ItemIdInfoType item;
  std::u16string body;
  std::u16string priority;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;
  int64_t complete_at = 0;
};

}  // namespace TimeAxisItemData

}  // namespace zettrapad
