#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"

#include <memory>

#include "kit/base/format.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/remind_item_data/item_kinds.h"
#include "src/module/data/remind_item_data/item_reads.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_seconds_memo.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

using item_kind::Db;
using item_kind::TimeAxisKind;
using TimeAxisFull = TimeAxisItemData::ItemFullData;

int64_t ItemTime(const TimeAxisItemData::ItemCommonData& item) {
  return MakeSecondsFromLocalTime(
      static_cast<int>(item.remind_year), static_cast<int>(item.remind_month),
      static_cast<int>(item.remind_day), static_cast<int>(item.remind_hour),
      static_cast<int>(item.remind_minute), 0);
}

bool IsOtherUsersItem(const std::u16string& remind_user_ids) {
  return !remind_user_ids.empty() &&
         !IsUserInIdList(remind_user_ids, Runtime::GetInstance().GetAccountId());
}

// An item on its one day, when that day lies in the range.
std::function<void(const TimeAxisFull&)> AddToDay(const DateIdInfo& start, const DateIdInfo& end,
                                                  CalendarItemList* list) {
  return [start, end, list](const TimeAxisFull& item) {
    const DateIdInfo day{static_cast<int32_t>(item.remind_year),
                         static_cast<int32_t>(item.remind_month),
                         static_cast<int32_t>(item.remind_day)};
    if (item.remind_year <= 0 || item.remind_year > 100000 || !IsDateInRange(day, start, end))
      return;
    CalendarItemDays& added = list->emplace_back();
    added.entry.item.note_type = gAppConstants->note_type_timeaxis;
    added.entry.item.item = item.item;
    added.entry.time = ItemTime(item);
    added.entry.priority = item.priority;
    added.dates.push_back(day);
  };
}

void AddUserDays(const DateIdInfo& start, const DateIdInfo& end, bool include_privacy,
                 CalendarItemList* list) {
  std::vector<UserTimeAxisItemRecord> rows;
  if (!Db().GetUserTimeAxisItems(&rows)) return;
  item_kind::ForEachShownItem<TimeAxisKind, UserTimeAxisItemRecord>(rows, include_privacy, nullptr,
                                                                    AddToDay(start, end, list));
}

std::function<void(const TimeAxisFull&)> AppendWithin(
    int64_t start_at, int64_t end_at, std::vector<TimeAxisItemData::ItemCommonData>* out) {
  auto times = std::make_shared<LocalSecondsMemo>();
  return [start_at, end_at, out, times](const TimeAxisFull& item) {
    const int64_t t =
        times->Seconds(static_cast<int>(item.remind_year), static_cast<int>(item.remind_month),
                       static_cast<int>(item.remind_day), static_cast<int>(item.remind_hour),
                       static_cast<int>(item.remind_minute), 0);
    if (start_at <= t && t <= end_at) out->push_back(item);
  };
}

void AddUserPriority(int64_t start_at, int64_t end_at, bool include_privacy,
                     const std::u16string& priority,
                     std::vector<TimeAxisItemData::ItemCommonData>* out) {
  std::vector<UserTimeAxisItemRecord> rows;
  if (!Db().GetUserTimeAxisItemsByPriority(priority, &rows)) return;
  item_kind::ForEachShownItem<TimeAxisKind, UserTimeAxisItemRecord>(
      rows, include_privacy, nullptr, AppendWithin(start_at, end_at, out));
}

}  // namespace

bool GetUserTimeAxisItemData(const std::u16string& local_item_id,
                             TimeAxisItemData::ItemFullData* out) {
  return item_kind::GetUserItem<TimeAxisKind>(local_item_id, out);
}

bool GetTeamTimeAxisItemData(const std::u16string& remote_item_id,
                             TimeAxisItemData::ItemFullData* out) {
  return item_kind::GetTeamItem<TimeAxisKind>(remote_item_id, out);
}

bool GetUserTimeAxisItemsOfNote(const std::u16string& local_note_id, bool descending,
                                std::vector<TimeAxisItemData::ItemFullData>* out) {
  return item_kind::ReadList<TimeAxisKind, UserTimeAxisItemRecord>(
      [&](auto* rows) {
        return Db().GetUserTimeAxisItemsOfNote(local_note_id, descending, rows, false);
      },
      out);
}

bool GetTeamTimeAxisItemsOfNote(const std::u16string& remote_note_id, bool descending,
                                std::vector<TimeAxisItemData::ItemFullData>* out) {
  return item_kind::ReadList<TimeAxisKind, TeamTimeAxisItemRecord>(
      [&](auto* rows) { return Db().GetTeamTimeAxisItemsOfNote(remote_note_id, descending, rows); },
      out);
}

bool GetUserTimeAxisItemsWithDesktopPopup(std::vector<TimeAxisItemData::ItemFullData>* out) {
  return item_kind::ReadList<TimeAxisKind, UserTimeAxisItemRecord>(
      [](auto* rows) { return Db().GetUserTimeAxisItemsByDesktopPopup(rows); }, out);
}

bool GetTeamTimeAxisItemsWithDesktopPopup(std::vector<TimeAxisItemData::ItemFullData>* out) {
  return item_kind::ReadList<TimeAxisKind, TeamTimeAxisItemRecord>(
      [](auto* rows) { return Db().GetTeamTimeAxisItemsByDesktopPopup(rows); }, out);
}

bool GetTimeAxisItemData(const ItemIdInfoType& item, TimeAxisItemData::ItemCommonData* out) {
  return item_kind::GetItemCommon<TimeAxisKind>(item, out, nullptr);
}

bool GetTimeAxisItemData(const ItemIdInfoType& item, TimeAxisItemData::ItemCommonData* out,
                         NoteIdInfoType* note) {
  return item_kind::GetItemCommon<TimeAxisKind>(item, out, note);
}

bool GetTimeAxisItemNoteId(const ItemIdInfoType& item, NoteIdInfoType* note) {
  return item_kind::GetItemNoteId<TimeAxisKind>(item, note);
}

bool IsTimeAxisItemAvailable(const ItemIdInfoType& item) {
  NoteIdInfoType note;
  NoteDataRecord record;
  TimeAxisItemData::ItemCommonData data;
  return GetTimeAxisItemNoteId(item, &note) && GetNoteData(note, &record) &&
         GetTimeAxisItemData(item, &data);
}

bool GetTimeAxisItemsOfNote(const NoteIdInfoType& note, bool descending,
                            std::vector<TimeAxisItemData::ItemCommonData>* out) {
  if (note.is_team) {
    return item_kind::ReadList<TimeAxisKind, TeamTimeAxisItemRecord>(
        [&](auto* rows) {
          return Db().GetTeamTimeAxisItemsOfNote(note.remote_note_id, descending, rows);
        },
        out);
  }
  return item_kind::ReadList<TimeAxisKind, UserTimeAxisItemRecord>(
      [&](auto* rows) {
        return Db().GetUserTimeAxisItemsOfNote(note.local_note_id, descending, rows, false);
      },
      out);
}

bool CountTimeAxisItemsOfNote(const NoteIdInfoType& note, int64_t* count) {
  std::vector<TimeAxisItemData::ItemCommonData> items;
  if (!GetTimeAxisItemsOfNote(note, true, &items)) return false;
  *count = static_cast<int64_t>(items.size());
  return true;
}

bool SplitTimeAxisItemsByOwner(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                               std::vector<TimeAxisItemData::ItemFullData>* team_items,
                               std::vector<TimeAxisItemData::ItemFullData>* user_items) {
  return item_kind::SplitItemsByOwner<TimeAxisKind>(items, team_id, team_items, user_items);
}

bool CollectTimeAxisItemRecords(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                                std::vector<TimeAxisItemData::ItemFullData>* team_items,
                                std::vector<TimeAxisItemData::ItemFullData>* user_items,
                                std::set<std::u16string>* team_note_ids,
                                std::set<std::u16string>* user_note_ids) {
  return item_kind::CollectItemRecords<TimeAxisKind>(items, team_id, team_items, user_items,
                                                     team_note_ids, user_note_ids);
}

bool CollectTimeAxisItemIds(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                            std::vector<std::u16string>* team_item_ids,
                            std::vector<std::u16string>* user_item_ids,
                            std::set<std::u16string>* team_note_ids,
                            std::set<std::u16string>* user_note_ids) {
  return item_kind::CollectItemIds<TimeAxisKind>(items, team_id, team_item_ids, user_item_ids,
                                                 team_note_ids, user_note_ids);
}

bool CollectTimeAxisItemsForReminder(std::vector<TimeAxisItemData::ItemCommonData>* out) {
  return item_kind::CollectForReminder<TimeAxisKind>(out);
}

bool CollectTimeAxisItemDays(const CalendarItemFilter& filter, CalendarItemList* out) {
  if (!IsValidDateRange(filter.start_date, filter.end_date)) return true;
  CalendarItemList list;
  std::vector<TeamTimeAxisItemRecord> rows;
  if (!Runtime::GetInstance().IsGuest() && Db().GetTeamTimeAxisItems(&rows)) {
    item_kind::ForEachShownItem<TimeAxisKind, TeamTimeAxisItemRecord>(
        rows, true,
        [&](const TeamTimeAxisItemRecord& row) {
          return filter.include_other_user_item || !IsOtherUsersItem(row.remind_user_ids);
        },
        AddToDay(filter.start_date, filter.end_date, &list));
  }
  AddUserDays(filter.start_date, filter.end_date, filter.include_privacy_item, &list);
  *out = std::move(list);
  return true;
}

bool CollectUserTimeAxisItemDays(const UserCalendarItemFilter& filter, CalendarItemList* out) {
  if (!IsValidDateRange(filter.start_date, filter.end_date)) return true;
  CalendarItemList list;
  AddUserDays(filter.start_date, filter.end_date, filter.include_privacy_item, &list);
  *out = std::move(list);
  return true;
}

bool CollectTeamTimeAxisItemDays(const TeamCalendarItemFilter& filter, CalendarItemList* out) {
  if (!IsValidDateRange(filter.start_date, filter.end_date)) return true;
  CalendarItemList list;
  std::vector<TeamTimeAxisItemRecord> rows;
  if (Db().GetTeamTimeAxisItemsOfTeam(filter.team_id, &rows)) {
    item_kind::ForEachShownItem<TimeAxisKind, TeamTimeAxisItemRecord>(
        rows, true,
        [&](const TeamTimeAxisItemRecord& row) {
          return item_kind::PassesMemberFilter(row.remind_user_ids, filter.all_members,
                                               filter.unassigned_only, filter.member_user_id,
                                               false);
        },
        AddToDay(filter.start_date, filter.end_date, &list));
  }
  *out = std::move(list);
  return true;
}

bool CollectTimeAxisItemsByDate(const CalendarItemFilter& filter, DateItemMap* out) {
  return CollectAsDateItemMap(&CollectTimeAxisItemDays, filter, out);
}

bool CollectUserTimeAxisItemsByDate(const UserCalendarItemFilter& filter, DateItemMap* out) {
  return CollectAsDateItemMap(&CollectUserTimeAxisItemDays, filter, out);
}

bool CollectTeamTimeAxisItemsByDate(const TeamCalendarItemFilter& filter, DateItemMap* out) {
  return CollectAsDateItemMap(&CollectTeamTimeAxisItemDays, filter, out);
}

bool CollectTimeAxisItemsByPriority(const QuadrantItemFilter& filter,
                                    const std::u16string& priority,
                                    std::vector<TimeAxisItemData::ItemCommonData>* out) {
  std::vector<TimeAxisItemData::ItemCommonData> items;
  std::vector<TeamTimeAxisItemRecord> rows;
  if (!Runtime::GetInstance().IsGuest() && Db().GetTeamTimeAxisItemsByPriority(priority, &rows)) {
    item_kind::ForEachShownItem<TimeAxisKind, TeamTimeAxisItemRecord>(
        rows, true,
        [&](const TeamTimeAxisItemRecord& row) {
          return filter.include_other_user_item || !IsOtherUsersItem(row.remind_user_ids);
        },
        AppendWithin(filter.start_at, filter.end_at, &items));
  }
  AddUserPriority(filter.start_at, filter.end_at, filter.include_privacy_item, priority, &items);
  *out = std::move(items);
  return true;
}

bool CollectUserTimeAxisItemsByPriority(const UserQuadrantItemFilter& filter,
                                        const std::u16string& priority,
                                        std::vector<TimeAxisItemData::ItemCommonData>* out) {
  std::vector<TimeAxisItemData::ItemCommonData> items;
  AddUserPriority(filter.start_at, filter.end_at, filter.include_privacy_item, priority, &items);
  *out = std::move(items);
  return true;
}

bool CollectTeamTimeAxisItemsByPriority(const TeamQuadrantItemFilter& filter,
                                        const std::u16string& priority,
                                        std::vector<TimeAxisItemData::ItemCommonData>* out) {
  std::vector<TimeAxisItemData::ItemCommonData> items;
  std::vector<TeamTimeAxisItemRecord> rows;
  if (Db().GetTeamTimeAxisItemsOfTeamByPriority(filter.team_id, priority, &rows)) {
    item_kind::ForEachShownItem<TimeAxisKind, TeamTimeAxisItemRecord>(
        rows, true,
        [&](const TeamTimeAxisItemRecord& row) {
          return item_kind::PassesMemberFilter(row.remind_user_ids, filter.all_members,
                                               filter.unassigned_only, filter.member_user_id,
                                               false);
        },
        AppendWithin(filter.start_at, filter.end_at, &items));
  }
  *out = std::move(items);
  return true;
}

std::u16string GetTimeAxisItemTimeText(const TimeAxisItemData::ItemCommonData& item) {
  std::u16string weekday;
  if (IsValidDate(item.remind_year, item.remind_month, item.remind_day)) {
    int index = DayOfWeek(static_cast<int>(item.remind_year), static_cast<int>(item.remind_month),
                          static_cast<int>(item.remind_day));
    if (index >= 0 && index < 7) weekday = gAppConstants->weekday_short_names[index];
  }
  return nbase::FormatWideString(u"%04lld-%02lld-%02lld %s %02lld:%02lld", item.remind_year,
                                 item.remind_month, item.remind_day, weekday, item.remind_hour,
                                 item.remind_minute);
}

std::u16string GetNowSolarTimeText() { return GetSolarTimeTextAt(GetCurrentSeconds()); }

std::u16string GetSolarTimeTextAt(int64_t now) {
  LocalDateTime local;
  SplitSecondsToLocal(now, &local);
  return nbase::FormatWideString(u"阳历  %02d月%02d日  %02d:%02d", local.month, local.day,
                                 local.hour, local.minute);
}

}  // namespace zettrapad
