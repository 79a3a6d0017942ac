// Remind items on the days of a calendar range: which days an item's repeat
// pattern falls on, and the collectors that fill the calendar views' map for
// all visible items, personal items or one team's. UI thread; reads only.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {

struct CalendarDateItem {
  ItemIdInfoExType item;
  int64_t time = 0;  // seconds since 1970
  std::u16string priority;
};

struct DateIdInfoLess {
  bool operator()(const DateIdInfo& a, const DateIdInfo& b) const {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
  }
};
using DateItemMap = std::map<DateIdInfo, std::vector<CalendarDateItem>, DateIdInfoLess>;

void AddToDateItemMap(DateItemMap* map, const DateIdInfo& date, const CalendarDateItem& item);

// One item of a calendar gathering with the days it falls on, ascending: the
// collectors' own form. An item's entry is the same on each of its days, so
// the calendar orders the items once instead of each day's list.
struct CalendarItemDays {
  CalendarDateItem entry;
  std::vector<DateIdInfo> dates;
};
using CalendarItemList = std::vector<CalendarItemDays>;

// Each item's entry on each of its days, in list order after what the map
// holds.
void AddToDateItemMap(DateItemMap* map, const CalendarItemList& items);
// Both dates real and end not before start.
bool IsValidDateRange(const DateIdInfo& start, const DateIdInfo& end);
bool IsDateInRange(const DateIdInfo& date, const DateIdInfo& start, const DateIdInfo& end);

struct CalendarItemFilter {
  DateIdInfo start_date = kNoDateChosen;
  DateIdInfo end_date = kNoDateChosen;  // included
  bool include_other_user_item = false;
  bool include_privacy_item = false;
};
struct UserCalendarItemFilter {
  DateIdInfo start_date = kNoDateChosen;
  DateIdInfo end_date = kNoDateChosen;
  bool include_privacy_item = false;
};
struct TeamCalendarItemFilter {
  DateIdInfo start_date = kNoDateChosen;
  DateIdInfo end_date = kNoDateChosen;
  std::u16string team_id;
  bool all_members = false;
  bool unassigned_only = false;
  std::u16string member_user_id;
};

// Team items (signed in only) before personal ones on each day. An unusable
// range leaves |out| as it was; all three always return true.
bool CollectRemindItemsByDate(const CalendarItemFilter& filter, DateItemMap* out);
bool CollectUserRemindItemsByDate(const UserCalendarItemFilter& filter, DateItemMap* out);
bool CollectTeamRemindItemsByDate(const TeamCalendarItemFilter& filter, DateItemMap* out);
// The same items as a list (team items first; items on no day of the range
// left out).
bool CollectRemindItemDays(const CalendarItemFilter& filter, CalendarItemList* out);
bool CollectUserRemindItemDays(const UserCalendarItemFilter& filter, CalendarItemList* out);
bool CollectTeamRemindItemDays(const TeamCalendarItemFilter& filter, CalendarItemList* out);

// The map form of a list collector: |out| is replaced when the range is
// usable and the collector answers true.
template <class Filter>
bool CollectAsDateItemMap(bool (*collect)(const Filter&, CalendarItemList*), const Filter& filter,
                          DateItemMap* out) {
  if (!IsValidDateRange(filter.start_date, filter.end_date)) return true;
  CalendarItemList items;
  if (!collect(filter, &items)) return false;
  DateItemMap map;
  AddToDateItemMap(&map, items);
  *out = std::move(map);
  return true;
}

// The days of the range the item reminds on, ascending; repeating patterns
// only from today on. False (|out| untouched) for an unusable range or an
// unknown pattern; a pattern whose fields name no time gives no day.
bool GetRemindItemDatesInRange(std::vector<DateIdInfo>* out,
                               const RemindItemData::ItemCommonData& item, const DateIdInfo& start,
                               const DateIdInfo& end);
// The same as of |today| (a local date), for a fixed point in tests.
bool GetRemindItemDatesInRangeAsOf(std::vector<DateIdInfo>* out,
                                   const RemindItemData::ItemCommonData& item,
                                   const DateIdInfo& start, const DateIdInfo& end,
                                   const DateIdInfo& today);

// Weekday numbers of DayOfWeek (0 = Sunday) of a "loop" or "every_week" item.
bool GetWeekdaysOfItem(std::set<int>* out, const RemindItemData::ItemCommonData& item);
// Days of the month (1 to 31) of an "every_month" item.
bool GetMonthDaysOfItem(std::set<int>* out, const RemindItemData::ItemCommonData& item);

}  // namespace zettrapad
