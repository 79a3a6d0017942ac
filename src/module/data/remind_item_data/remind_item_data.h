// Remind items: reads into the windows' item records, the texts that describe
// a reminder, the sort value of a new item and the content of a plain text.
// Reads run on the UI thread; the texts touch no shared state.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/core/view_records.h"

namespace zettrapad {

// Live rows only; false (outputs untouched) when the row or list cannot be read.
bool GetUserRemindItemData(const std::u16string& local_item_id, RemindItemData::ItemFullData* out);
bool GetTeamRemindItemData(const std::u16string& remote_item_id, RemindItemData::ItemFullData* out);
bool GetUserRemindItemsOfNote(const std::u16string& local_note_id,
                              std::vector<RemindItemData::ItemFullData>* out);
bool GetTeamRemindItemsOfNote(const std::u16string& team_id, const std::u16string& remote_note_id,
                              std::vector<RemindItemData::ItemFullData>* out);
bool GetUserRemindItemsWithDesktopPopup(std::vector<RemindItemData::ItemFullData>* out);
bool GetTeamRemindItemsWithDesktopPopup(std::vector<RemindItemData::ItemFullData>* out);
bool GetRemindItemData(const ItemIdInfoType& item, RemindItemData::ItemCommonData* out);
bool GetRemindItemData(const ItemIdInfoType& item, RemindItemData::ItemCommonData* out,
                       NoteIdInfoType* note);
bool GetRemindItemNoteId(const ItemIdInfoType& item, NoteIdInfoType* note);
// The item and its note can both be read.
bool IsRemindItemAvailable(const ItemIdInfoType& item);
bool GetRemindItemsOfNote(const NoteIdInfoType& note,
                          std::vector<RemindItemData::ItemCommonData>* out);

// A selection in its order: personal items, or the items of one team. False
// (outputs untouched) on a mixed or two-team selection; unreadable ids drop out.
bool SplitRemindItemsByOwner(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                             std::vector<RemindItemData::ItemFullData>* team_items,
                             std::vector<RemindItemData::ItemFullData>* user_items);

// The resolvers of the batch changes: a selection split as above, with the
// ids of the items' notes (ascending, each once). Outputs are replaced; false
// leaves them as they were.
bool CollectRemindItemRecords(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                              std::vector<RemindItemData::ItemFullData>* team_items,
                              std::vector<RemindItemData::ItemFullData>* user_items,
                              std::set<std::u16string>* team_note_ids,
                              std::set<std::u16string>* user_note_ids);
bool CollectRemindItemIds(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                          std::vector<std::u16string>* team_item_ids,
                          std::vector<std::u16string>* user_item_ids,
                          std::set<std::u16string>* team_note_ids,
                          std::set<std::u16string>* user_note_ids);

// The reminder's snapshot: items whose desktop pop-up is on, personal first.
bool CollectRemindItemsForReminder(std::vector<RemindItemData::ItemCommonData>* out);

// One more than the note's largest sort, deleted items included; 1 otherwise.
bool GetNextRemindItemSort(const NoteIdInfoType& note, int64_t* sort);

// The channels that are on, "弹窗+短信+通知" at most. Works for time-axis items too.
std::u16string GetRemindWayText(const std::u16string& remind_sms,
                                const std::u16string& remind_desktop_popup,
                                const std::u16string& remind_mobile_popup);
template <class Item>
std::u16string GetRemindWayText(const Item& item) {
  return GetRemindWayText(item.remind_sms, item.remind_desktop_popup, item.remind_mobile_popup);
}

// The label and up to three lines that describe the item's repeat pattern; an
// unknown pattern leaves label and text untouched.
void GetRepeatPatternTexts(const RemindItemData::ItemCommonData& item, std::u16string* label,
                           std::u16string* text, bool* has_second, std::u16string* second,
                           bool* has_third, std::u16string* third);

// A "once" item whose time is not later than |now| (seconds since 1970).
bool IsOnceRemindExpired(const RemindItemData::ItemCommonData& item, int64_t now);

// "HH:MM" of the item's reminder on |date|.
std::u16string GetRemindTimeTextOfDate(const RemindItemData::ItemCommonData& item,
                                       const DateIdInfo& date);
// The first slot of a "loop" item on |date| still to come; "00:00" when none.
std::u16string GetLoopRemindTimeText(const RemindItemData::ItemCommonData& item,
                                     const DateIdInfo& date);
std::u16string GetLoopRemindTimeTextAt(const RemindItemData::ItemCommonData& item,
                                       const DateIdInfo& date, int64_t now);

// The item content document of a plain text.
std::u16string MakeItemContentJson(const std::u16string& text);

}  // namespace zettrapad
