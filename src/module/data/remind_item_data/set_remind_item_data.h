// Remind-item changes: create, edit, the stored next reminder, pin and order,
// and the batch move and delete. Each operation hands its change to the
// decision manager of the items' side and reports once through |callback| on
// thread 0, after the backup and the window notices its success calls for.
// UI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/item_manager_records.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// New values of one remind item; remind_user_ids counts for team items only.
struct RemindItemModifyInfo : RemindItemRemindData {
  std::u16string remind_user_ids;
  std::u16string content;
};

struct RemindItemSortEntry {
  ItemIdInfoType item;
  int64_t sort = 0;
};

// Items as the editor made them (ids, note, sort and times set); all are
// handed on, also those whose note cannot be read.
void CreateUserRemindItems(const std::vector<RemindItemInfoRecord>& items, ResultCallback callback);
void CreateTeamRemindItem(const TeamRemindItemInfoRecord& item, ResultCallback callback);
void ModifyRemindItem(const ItemIdInfoType& item, const RemindItemModifyInfo& values,
                      ResultCallback callback);
// After a reminder fired: no backup, no notice.
void SetRemindItemNextRemindAt(const ItemIdInfoType& item, ResultCallback callback,
                               int64_t next_remind_at);
// Pins in selection order (the first on top) or unpins.
void SetRemindItemsTop(const std::vector<ItemIdInfoType>& items, bool top, ResultCallback callback);
// A new manual order; it unpins the items it names. Every item must still exist.
void SetRemindItemsSort(const std::vector<RemindItemSortEntry>& entries, ResultCallback callback);

// Into another remind note, personal or team; items already there stay.
void MoveRemindItemsToNote(ResultCallback callback, const std::vector<ItemIdInfoType>& items,
                           const NoteIdInfoType& target);
// Into the recycle bin.
void DeleteRemindItems(ResultCallback callback, const std::vector<ItemIdInfoType>& items);

}  // namespace zettrapad
