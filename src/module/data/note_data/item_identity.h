// Item ids across the three item kinds: lists of ids, the owning note or
// list of an item, whether it can still be opened, and its name in the log.
// The kind comes from the id's note_type ("todo_note", "remind_note",
// "timeline_note"); any other kind has no items. UI thread.
#pragma once

#include <string>
#include <vector>

#include "src/core/id_info.h"

namespace zettrapad {

bool IsItemAvailable(const ItemIdInfoExType& item);
// A to-do item of no note gives its inbox list; |out| untouched on false.
bool GetItemNoteIdInfoEx(const ItemIdInfoExType& item, NoteIdInfoExType* out);

void MakeUserItemIdList(const std::vector<std::u16string>& local_item_ids,
                        std::vector<ItemIdInfoType>* out);
void MakeTeamItemIdList(const std::u16string& team_id,
                        const std::vector<std::u16string>& remote_item_ids,
                        std::vector<ItemIdInfoType>* out);
void MakeItemIdInfoExList(const std::u16string& note_type, const std::vector<ItemIdInfoType>& items,
                          std::vector<ItemIdInfoExType>* out);

// "个人提醒事项-<local id>", "团队待办事项-<remote id>"...; empty for another kind.
std::u16string DescribeItemIdForLog(const ItemIdInfoExType& item);

}  // namespace zettrapad
