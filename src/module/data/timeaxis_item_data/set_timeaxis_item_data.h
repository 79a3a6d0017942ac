// Time-axis item changes: create, edit, reminder and priority, the stored next
// reminder, and the batch move and delete; reporting as the remind-item
// changes (set_remind_item_data.h). UI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/item_manager_records.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// New values of one time-axis item; remind_user_ids counts for team items only.
struct TimeAxisItemModifyInfo : TimeAxisItemRemindData {
  std::u16string remind_user_ids;
  std::u16string priority;
  std::u16string content;
};

void CreateUserTimeAxisItems(const std::vector<TimeAxisItemInfoRecord>& items,
                             ResultCallback callback);
void CreateTeamTimeAxisItem(const TeamTimeAxisItemInfoRecord& item, ResultCallback callback);
// The whole item; the note is backed up.
void ModifyTimeAxisItem(const ItemIdInfoType& item, const TimeAxisItemModifyInfo& values,
                        ResultCallback callback);
// Date, time and channels only; no backup.
void ModifyTimeAxisItemRemind(const ItemIdInfoType& item, const TimeAxisItemModifyInfo& values,
                              ResultCallback callback);
void SetTimeAxisItemNextRemindAt(const ItemIdInfoType& item, ResultCallback callback,
                                 int64_t next_remind_at);
// One of "ui", "nui", "uni", "nuni"; anything else is refused before a read.
void SetTimeAxisItemPriority(const ItemIdInfoType& item, const std::u16string& priority,
                             ResultCallback callback);

// Time-axis items are ordered by their own time and keep no manual order, so
// nothing is stored: every item must still be in |note| ("获取数据失败" for one
// gone, "内部错误" for one of another note), and then the windows are told, so
// that a list a drag reordered goes back to the order by time.
void SortTimeAxisItems(const std::vector<ItemIdInfoType>& items, const NoteIdInfoType& note,
                       ResultCallback callback);

void MoveTimeAxisItemsToNote(ResultCallback callback, const std::vector<ItemIdInfoType>& items,
                             const NoteIdInfoType& target);
void DeleteTimeAxisItems(ResultCallback callback, const std::vector<ItemIdInfoType>& items);

}  // namespace zettrapad
