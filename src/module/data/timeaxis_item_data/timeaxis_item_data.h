// Time-axis items: reads into the windows' item records and the two texts of
// an item's time. Reads run on the UI thread.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/module/data/remind_item_data/remind_item_calendar.h"

namespace zettrapad {

// Live rows only; false (outputs untouched) when the row or list cannot be read.
bool GetUserTimeAxisItemData(const std::u16string& local_item_id,
                             TimeAxisItemData::ItemFullData* out);
bool GetTeamTimeAxisItemData(const std::u16string& remote_item_id,
                             TimeAxisItemData::ItemFullData* out);
// By axis time, ties by creation, latest first with |descending|.
bool GetUserTimeAxisItemsOfNote(const std::u16string& local_note_id, bool descending,
                                std::vector<TimeAxisItemData::ItemFullData>* out);
bool GetTeamTimeAxisItemsOfNote(const std::u16string& remote_note_id, bool descending,
                                std::vector<TimeAxisItemData::ItemFullData>* out);
bool GetUserTimeAxisItemsWithDesktopPopup(std::vector<TimeAxisItemData::ItemFullData>* out);
bool GetTeamTimeAxisItemsWithDesktopPopup(std::vector<TimeAxisItemData::ItemFullData>* out);
bool GetTimeAxisItemData(const ItemIdInfoType& item, TimeAxisItemData::ItemCommonData* out);
bool GetTimeAxisItemData(const ItemIdInfoType& item, TimeAxisItemData::ItemCommonData* out,
                         NoteIdInfoType* note);
bool GetTimeAxisItemNoteId(const ItemIdInfoType& item, NoteIdInfoType* note);
bool IsTimeAxisItemAvailable(const ItemIdInfoType& item);
bool GetTimeAxisItemsOfNote(const NoteIdInfoType& note, bool descending,
                            std::vector<TimeAxisItemData::ItemCommonData>* out);
bool CountTimeAxisItemsOfNote(const NoteIdInfoType& note, int64_t* count);

// As SplitRemindItemsByOwner.
bool SplitTimeAxisItemsByOwner(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                               std::vector<TimeAxisItemData::ItemFullData>* team_items,
                               std::vector<TimeAxisItemData::ItemFullData>* user_items);

// The resolvers of the batch changes: a selection split as above, with the
// ids of the items' notes (ascending, each once). Outputs are replaced; false
// leaves them as they were.
bool CollectTimeAxisItemRecords(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                                std::vector<TimeAxisItemData::ItemFullData>* team_items,
                                std::vector<TimeAxisItemData::ItemFullData>* user_items,
                                std::set<std::u16string>* team_note_ids,
                                std::set<std::u16string>* user_note_ids);
bool CollectTimeAxisItemIds(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                            std::vector<std::u16string>* team_item_ids,
                            std::vector<std::u16string>* user_item_ids,
                            std::set<std::u16string>* team_note_ids,
                            std::set<std::u16string>* user_note_ids);

// The reminder's snapshot: items whose desktop pop-up is on, personal first.
bool CollectTimeAxisItemsForReminder(std::vector<TimeAxisItemData::ItemCommonData>* out);

// Each item on its own day, past days too; the rest as the remind collectors,
// except that a team member's calendar leaves out items that name nobody.
bool CollectTimeAxisItemsByDate(const CalendarItemFilter& filter, DateItemMap* out);
bool CollectUserTimeAxisItemsByDate(const UserCalendarItemFilter& filter, DateItemMap* out);
bool CollectTeamTimeAxisItemsByDate(const TeamCalendarItemFilter& filter, DateItemMap* out);
// The same items as a list.
bool CollectTimeAxisItemDays(const CalendarItemFilter& filter, CalendarItemList* out);
bool CollectUserTimeAxisItemDays(const UserCalendarItemFilter& filter, CalendarItemList* out);
bool CollectTeamTimeAxisItemDays(const TeamCalendarItemFilter& filter, CalendarItemList* out);

// Quadrant filters; the bounds are seconds since 1970, both included.
struct QuadrantItemFilter {
  int64_t start_at = 0;
  int64_t end_at = 0;
  bool include_other_user_item = false;
  bool include_privacy_item = false;
};
struct UserQuadrantItemFilter {
  int64_t start_at = 0;
  int64_t end_at = 0;
  bool include_privacy_item = false;
};
struct TeamQuadrantItemFilter {
  int64_t start_at = 0;
  int64_t end_at = 0;
  std::u16string team_id;
  bool all_members = false;
  bool unassigned_only = false;
  std::u16string member_user_id;
};

// The items of one priority whose time lies within the bounds: team items
// (signed in only) before personal ones. Always true.
bool CollectTimeAxisItemsByPriority(const QuadrantItemFilter& filter,
                                    const std::u16string& priority,
                                    std::vector<TimeAxisItemData::ItemCommonData>* out);
bool CollectUserTimeAxisItemsByPriority(const UserQuadrantItemFilter& filter,
                                        const std::u16string& priority,
                                        std::vector<TimeAxisItemData::ItemCommonData>* out);
bool CollectTeamTimeAxisItemsByPriority(const TeamQuadrantItemFilter& filter,
                                        const std::u16string& priority,
                                        std::vector<TimeAxisItemData::ItemCommonData>* out);

// "2024-03-05 周二 14:30"; the weekday stays empty for an invalid date.
std::u16string GetTimeAxisItemTimeText(const TimeAxisItemData::ItemCommonData& item);
// "阳历  03月05日  14:30" of |now| (seconds since 1970).
std::u16string GetNowSolarTimeText();
std::u16string GetSolarTimeTextAt(int64_t now);

}  // namespace zettrapad
