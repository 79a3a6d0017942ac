// What the calendar item window works on: the prepared copy of a to-do item
// (new on a date, new with a priority, or stored), and the state of its four
// setting buttons computed from that copy.
//
// Thread: UI thread; the preparers read the account database.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/module/data/team_data/team_members.h"

namespace zettrapad {

struct CalendarItemDetailData {
  std::u16string team_name;  // empty for a personal item
  std::vector<TeamCrewData> team_members;
  TodoItemData::ItemCommonExData item;
  int64_t create_time = 0;          // a new item: seconds since 1970
  DateIdInfo date = kNoDateChosen;  // a stored item: the occurrence shown
};

// A new item of |target| (a to-do note or an inbox) on |date|: it repeats
// once on that date; made now when the date is today, else at its local
// midnight. False when the target's order or team cannot be read.
bool PrepareNewTodoItemOnDate(const NoteIdInfoExType& target, const DateIdInfo& date,
                              CalendarItemDetailData* out);
bool PrepareNewTodoItemWithPriority(const NoteIdInfoExType& target, const std::u16string& priority,
                                    CalendarItemDetailData* out);
// A stored item as the window shows it. A finished item comes without its
// reminder, repeat and assignees: the window cannot change those of a
// finished item and its save keeps the stored ones.
bool PrepareTodoItemDetail(const ItemIdInfoType& item, const DateIdInfo& date,
                           CalendarItemDetailData* out);

// The reminder and repeat block back to the defaults.
void ResetTodoItemNotify(TodoItemData::ItemCommonExData* item);
// A finished item open again, without its doer.
void ReopenTodoItemCopy(TodoItemData::ItemCommonExData* item);
// Neither done nor abandoned.
bool IsTodoItemOpen(const TodoItemData::TodoItemCommonData& item);

struct ItemSettingButtonsInfo {
  std::u16string constant_text;
  std::u16string constant_color;
  bool constant_enabled = false;
  bool constant_calendar_icon = false;
  bool constant_repeat_icon = false;
  std::u16string remind_text;
  std::u16string remind_color;
  bool remind_enabled = false;
  bool assign_visible = false;
  std::u16string assign_text;
  std::u16string assign_color;
  bool assign_enabled = false;
  std::u16string priority;
};

// |team_item|: the item belongs to a team (the target's team for a new one).
ItemSettingButtonsInfo ComputeItemSettingButtons(const TodoItemData::ItemCommonExData& item,
                                                 bool team_item);

}  // namespace zettrapad
