// What a to-do item's row says beside its content: finished or not, the
// complete button's words, the repeat label, the occurrence date in words and
// colour, creator and doer by name, whom it is assigned to, and the times of
// the export. Functions of the item, the clock, the signed-in user and the
// member table; UI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/view_records.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {

class LocalSecondsMemo;

struct TodoItemDateTime {
  DateIdInfo date = kNoDateChosen;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
};

// The date line of a quadrant or calendar row.
struct TodoItemDescription {
  bool show_date = false;
  std::u16string date_text;
  std::u16string color_key;  // a theme colour name
  bool show_time = false;
  std::u16string time_text;  // "HH:MM"
};

// The badges of a list row.
struct TodoItemSummary {
  bool has_repeat = false;
  std::u16string repeat_label;
  bool has_date = false;
  std::u16string date_text;
  bool is_past = false;
  bool is_near = false;
  bool has_time = false;
  std::u16string time_text;
  bool reminder_off = false;
  bool reminder_on = false;
  bool is_assigned = false;
  std::u16string assignee_text;  // "全部人" or "N人"
  bool assigned_to_me = false;
};

bool IsTodoItemFinished(const TodoItemData::TodoItemCommonData& item);
bool IsTodoItemNotifyOn(const TodoItemData::TodoItemCommonData& item);
void GetTodoItemRepeatLabel(const TodoItemData::TodoItemCommonData& item, bool* has_repeat,
                            std::u16string* label);
bool IsTodoItemAssigned(const TodoItemData::ItemCommonExData& item);
// Nothing more is asked of the viewer: their own part is finished, or, for
// someone not assigned, every assignee's.
bool IsTodoItemAssignmentOver(const TodoItemData::ItemCommonExData& item);

std::u16string GetTodoItemDoActionText(const TodoItemData::TodoItemCommonData& item);
// "前天" … "后天", the lunar day of a lunar-yearly item, else the date.
std::u16string GetTodoItemDateLabel(const TodoItemData::TodoItemCommonData& item,
                                    const DateIdInfo& today = GetTodayDate());
std::u16string GetTodoItemCreatorName(const TodoItemData::TodoItemCommonData& item);
// Empty for an open item.
std::u16string GetTodoItemDoerName(const TodoItemData::TodoItemCommonData& item);
void GetTodoItemSummary(const TodoItemData::ItemCommonExData& item, TodoItemSummary* out);
// The time (seconds) by which the quadrant places an item: finished, made,
// the viewed member's occurrence, or its own. |times| (when given) remembers
// the local times of a pass over many items.
int64_t GetTodoItemViewTime(const ItemSettingMemberFilter& filter,
                            const TodoItemData::ItemCommonExData& item,
                            LocalSecondsMemo* times = nullptr);
TodoItemDescription GetTodoItemDescription(const ItemSettingMemberFilter& filter,
                                           const TodoItemData::ItemCommonExData& item,
                                           const DateIdInfo& today = GetTodayDate());

// Local hour, minute and second; 0 is the null time of 1601.
void UnixTimeToTimeOfDay(int64_t seconds, int32_t* hour, int32_t* minute, int32_t* second);
TodoItemDateTime GetTodoItemCreateDateTime(const TodoItemData::TodoItemCommonData& item);
// An open item converts 0.
TodoItemDateTime GetTodoItemDoneDateTime(const TodoItemData::TodoItemCommonData& item);
// A done_at past the latest time the program schedules is out of range and
// has no text.
void GetTodoItemExportTimes(const TodoItemData::TodoItemCommonData& item,
                            std::u16string* create_text, bool* done_out_of_range,
                            std::u16string* done_text);

// Whether to ask before completing a repeating item ahead of its day. False
// only when the stored choice cannot be read.
bool NeedsEarlyDoConfirmation(bool* ask, const TodoItemData::TodoItemCommonData& item);

// How the item detail view describes the repeat ("每周重复" and its lines)
// and the reminder (time, lead times, ways).
struct TodoRepeatDescription {
  std::u16string title;
  std::vector<std::u16string> lines;
};
struct TodoNotifyDescription {
  std::u16string time;  // "HH:MM", after the item's date (as its label) but today
  std::vector<std::u16string> aheads;
  std::u16string ways;
};
// |has| false for a finished item or one without repeat. False (nothing
// written) for an unknown pattern or end, or a single date that does not read.
bool BuildTodoRepeatDescription(bool* has, TodoRepeatDescription* out,
                                const TodoItemData::TodoItemCommonData& item);
// |has| false for a finished item or one with every way off.
void BuildTodoNotifyDescription(bool* has, TodoNotifyDescription* out,
                                const TodoItemData::TodoItemCommonData& item,
                                const DateIdInfo& today = GetTodayDate());

}  // namespace zettrapad
