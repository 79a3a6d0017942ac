/*
 * Works out on which calendar days remind items fall and collects them for the calendar, for all
 * items, the personal ones or one team's. The collectors read rows from the database, let
 * ForEachShownItem drop those that the filter or a hidden note excludes, and ask
 * GetRemindItemDatesInRangeAsOf for the days of each remaining item. That function turns the
 * item's pattern into a test for a single day and walks the range with it. Results are built in a
 * local list and replace the output at the end; the by-date variants regroup them into a map keyed
 * by day.
 */
#include "src/module/data/remind_item_data/remind_item_calendar.h"

#include <functional>

#include "src/core/app_constants.h"
#include "src/module/data/remind_item_data/item_kinds.h"
#include "src/module/data/remind_item_data/item_reads.h"
#include "src/module/data/remind_note_data/remind_note_data.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"

namespace zettrapad {

namespace {

using item_kind::Db;
using item_kind::RemindKind;

bool Before(const DateIdInfo& a, const DateIdInfo& b) { return DateIdInfoLess()(a, b); }

// Hours run from 0 to 23 and minutes from 0 to 59, so 24:00 is refused. An item that fails this
// has no usable reminder time and gets no days.
bool IsTimeOfDay(int64_t hour, int64_t minute) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

// Calls |keep| for every day of the range from |from| on, stepping calendar
// days so that a daylight-saving day is one day like the others (and
// without asking the time zone for each of them).
std::vector<DateIdInfo> WalkRange(const DateIdInfo& start, const DateIdInfo& end,
                                  const DateIdInfo& from,
                                  const std::function<bool(const DateIdInfo&)>& keep) {
  // Both ends count, and the walk starts at the later of |start| and |from|. With a range of 1 to
  // 12 March and |from| on 10 March, the 10th, 11th and 12th are tested. If |from| lies after
  // |end|, the result is empty.
  std::vector<DateIdInfo> days;
  DateIdInfo day = Before(start, from) ? from : start;
  while (!Before(end, day)) {
    if (keep(day)) days.push_back(day);
    day = AddDaysToDate(day, 1);
  }
  return days;
}

DateIdInfo Today() {
  DateIdInfo today;
  UnixTimeToDate(&today, GetCurrentSeconds());
  return today;
}

// |today| is read once for a whole collection.
void AddItem(const RemindItemData::ItemFullData& item, const DateIdInfo& start,
             const DateIdInfo& end, const DateIdInfo& today, CalendarItemList* list) {
  // An item with an unknown pattern or without a day in the range adds no entry, so every entry in
  // |list| has at least one date.
  std::vector<DateIdInfo> dates;
  if (!GetRemindItemDatesInRangeAsOf(&dates, item, start, end, today) || dates.empty()) return;
  CalendarItemDays& added = list->emplace_back();
  added.entry.item.note_type = gAppConstants->note_type_remind;
  added.entry.item.item = item.item;
  // Microseconds to whole seconds: 1700000000000000 becomes 1700000000.
  added.entry.time = item.create_at / 1000000;
  added.entry.priority = gAppConstants->quadrant_nuni;
  added.dates = std::move(dates);
}

// Passes true for include_privacy, so team rows are narrowed by |keep| and not by the privacy
// setting. The lambda may hold references to locals because ForEachShownItem calls it before
// returning.
void AddTeamRows(const std::vector<TeamRemindItemRecord>& rows, const DateIdInfo& start,
                 const DateIdInfo& end,
                 const std::function<bool(const TeamRemindItemRecord&)>& keep,
                 CalendarItemList* list) {
  const DateIdInfo today = Today();
  item_kind::ForEachShownItem<RemindKind, TeamRemindItemRecord>(
      rows, true, keep,
      [&](const RemindItemData::ItemFullData& item) { AddItem(item, start, end, today, list); });
}

void AddUserItems(const DateIdInfo& start, const DateIdInfo& end, bool include_privacy,
                  CalendarItemList* list) {
  std::vector<UserRemindItemRecord> rows;
  // A failed read adds nothing; the caller still returns what it has collected so far.
  if (!Db().GetUserRemindItems(&rows)) return;
  const DateIdInfo today = Today();
  item_kind::ForEachShownItem<RemindKind, UserRemindItemRecord>(
      rows, include_privacy, nullptr,
      [&](const RemindItemData::ItemFullData& item) { AddItem(item, start, end, today, list); });
}

}  // namespace

void AddToDateItemMap(DateItemMap* map, const DateIdInfo& date, const CalendarDateItem& item) {
  (*map)[date].push_back(item);
}

void AddToDateItemMap(DateItemMap* map, const CalendarItemList& items) {
  // Each day's list is made its full size first: a month holds a hundred
  // thousand entries, and growing the lists one entry at a time moved them
  // again and again.
  std::map<DateIdInfo, size_t, DateIdInfoLess> added;
  for (const CalendarItemDays& item : items) {
    for (const DateIdInfo& date : item.dates) ++added[date];
  }
  // Adds the count to the present size, since the map may already hold entries for that day from
  // an earlier call.
  for (const auto& [date, count] : added) {
    std::vector<CalendarDateItem>& list = (*map)[date];
    list.reserve(list.size() + count);
  }
  // Entries are added in the order of |items|, so within a day the team items that
  // CollectRemindItemDays lists first stay ahead of the personal ones.
  for (const CalendarItemDays& item : items) {
    for (const DateIdInfo& date : item.dates) (*map)[date].push_back(item.entry);
  }
}

bool IsValidDateRange(const DateIdInfo& start, const DateIdInfo& end) {
  return IsValidDateRange(DateIdRange{start, end});
}

bool IsDateInRange(const DateIdInfo& date, const DateIdInfo& start, const DateIdInfo& end) {
  return IsValidDateId(date) && IsDateInRange(date, DateIdRange{start, end});
}

// Adds to |out| without clearing it, and returns false with |out| untouched for a pattern that has
// no weekdays.
bool GetWeekdaysOfItem(std::set<int>* out, const RemindItemData::ItemCommonData& item) {
  const AppConstants& c = *gAppConstants;
  if (item.remind_pattern != c.remind_pattern_loop &&
      item.remind_pattern != c.remind_pattern_every_week) {
    return false;
  }
  for (int bit = 0; bit < 7; ++bit) {
    // Turns bit numbers into the numbering compared with DayOfWeek: bit 0 becomes 1, bit 5 becomes
    // 6 and bit 6 wraps to 0. A mask of 65, bits 0 and 6, gives the set 0 and 1.
    if (item.remind_days_of_week & (int64_t{1} << bit)) out->insert((bit + 1) % 7);
  }
  return true;
}

bool GetMonthDaysOfItem(std::set<int>* out, const RemindItemData::ItemCommonData& item) {
  if (item.remind_pattern != gAppConstants->remind_pattern_every_month) return false;
  // Bit 0 stands for day 1, so a mask of 5 gives days 1 and 3. As with the weekdays, |out| is
  // added to, not cleared.
  for (int bit = 0; bit < 31; ++bit) {
    if (item.remind_days_of_month & (int64_t{1} << bit)) out->insert(bit + 1);
  }
  return true;
}

bool GetRemindItemDatesInRange(std::vector<DateIdInfo>* out,
                               const RemindItemData::ItemCommonData& item, const DateIdInfo& start,
                               const DateIdInfo& end) {
  return GetRemindItemDatesInRangeAsOf(out, item, start, end, Today());
}

// False means an invalid range or an unknown pattern, and leaves |out| as it was. A known pattern
// gives true and replaces |out|, with an empty list if the reminder time is unusable or no day
// matches.
bool GetRemindItemDatesInRangeAsOf(std::vector<DateIdInfo>* out,
                                   const RemindItemData::ItemCommonData& item,
                                   const DateIdInfo& start, const DateIdInfo& end,
                                   const DateIdInfo& today) {
  if (!IsValidDateRange(start, end)) return false;
  const AppConstants& c = *gAppConstants;
  const std::u16string& p = item.remind_pattern;
  const bool loop = p == c.remind_pattern_loop;
  // A loop item has a span from one time to another and needs both ends valid; the other patterns
  // have a single time.
  const bool timed = loop ? IsTimeOfDay(item.remind_hour_from, item.remind_minute_from) &&
                                IsTimeOfDay(item.remind_hour_to, item.remind_minute_to)
                          : IsTimeOfDay(item.remind_hour, item.remind_minute);
  std::function<bool(const DateIdInfo&)> keep;
  // Repeating items are listed from today on. The one-time branch below ignores this, so a past
  // date inside the range still shows.
  DateIdInfo from = today;
  if (p == c.remind_pattern_once) {
    const DateIdInfo date{static_cast<int32_t>(item.remind_year),
                          static_cast<int32_t>(item.remind_month),
                          static_cast<int32_t>(item.remind_day)};
    out->clear();
    if (timed && item.remind_year > 0 && item.remind_year < 100000 &&
        IsDateInRange(date, start, end)) {
      out->push_back(date);
    }
    return true;
  } else if (loop || p == c.remind_pattern_every_week) {
    std::set<int> weekdays;
    GetWeekdaysOfItem(&weekdays, item);
    // The set is captured by value because it ends with this branch while |keep| is used after it.
    // The yearly tests below can hold |item| by reference, as it outlives the call.
    keep = [weekdays](const DateIdInfo& d) {
      return weekdays.contains(DayOfWeek(d.year, d.month, d.day));
    };
  } else if (p == c.remind_pattern_every_day) {
    keep = [](const DateIdInfo&) { return true; };
  } else if (p == c.remind_pattern_every_month) {
    std::set<int> days;
    GetMonthDaysOfItem(&days, item);
    // A day that a month lacks never comes up in the walk: an item for day 31 has no date in
    // April.
    keep = [days](const DateIdInfo& d) { return days.contains(d.day); };
  } else if (p == c.remind_pattern_every_solar_year) {
    // Compares with real calendar days only, so an item for 29 February gets a date just in leap
    // years.
    keep = [&item](const DateIdInfo& d) {
      return d.month == item.remind_month && d.day == item.remind_day;
    };
  } else if (p == c.remind_pattern_every_lunar_year) {
    keep = [&item](const DateIdInfo& d) {
      int month = 0, day = 0;
      SolarDateToLunar(d.year, d.month, d.day, &month, &day);
      // A month of 0 means the conversion gave no lunar date, so the day never matches, not even
      // for an item whose stored month is 0.
      return month != 0 && month == item.remind_month && day == item.remind_day;
    };
  } else {
    return false;
  }
  *out = timed ? WalkRange(start, end, from, keep) : std::vector<DateIdInfo>();
  return true;
}

bool CollectRemindItemDays(const CalendarItemFilter& filter, CalendarItemList* out) {
  // An invalid range is not an error: it returns true and leaves |out| untouched, so the caller
  // must pass in a list it can accept unchanged.
  if (!IsValidDateRange(filter.start_date, filter.end_date)) return true;
  CalendarItemList list;
  // A guest gets personal items only. For others the team items go first, and if reading them
  // fails the personal ones are still collected.
  if (!Runtime::GetInstance().IsGuest()) {
    std::vector<TeamRemindItemRecord> rows;
    if (Db().GetTeamRemindItems(&rows)) {
      const std::u16string me = Runtime::GetInstance().GetAccountId();
      AddTeamRows(
          rows, filter.start_date, filter.end_date,
          [&](const TeamRemindItemRecord& row) {
            // Without include_other_user_item, a team item counts when it names nobody or names
            // the current account.
            return filter.include_other_user_item || row.remind_user_ids.empty() ||
                   IsUserInIdList(row.remind_user_ids, me);
          },
          &list);
    }
  }
  AddUserItems(filter.start_date, filter.end_date, filter.include_privacy_item, &list);
  *out = std::move(list);
  return true;
}

bool CollectUserRemindItemDays(const UserCalendarItemFilter& filter, CalendarItemList* out) {
  if (!IsValidDateRange(filter.start_date, filter.end_date)) return true;
  CalendarItemList list;
  AddUserItems(filter.start_date, filter.end_date, filter.include_privacy_item, &list);
  *out = std::move(list);
  return true;
}

bool CollectTeamRemindItemDays(const TeamCalendarItemFilter& filter, CalendarItemList* out) {
  if (!IsValidDateRange(filter.start_date, filter.end_date)) return true;
  CalendarItemList list;
  std::vector<TeamRemindItemRecord> rows;
  if (Db().GetTeamRemindItemsOfTeam(filter.team_id, &rows)) {
    AddTeamRows(
        rows, filter.start_date, filter.end_date,
        [&](const TeamRemindItemRecord& row) {
          // The final true makes items that name nobody count for the chosen member as well. With
          // all_members set, the other member settings are not looked at.
          return item_kind::PassesMemberFilter(row.remind_user_ids, filter.all_members,
                                               filter.unassigned_only, filter.member_user_id, true);
        },
        &list);
  }
  *out = std::move(list);
  return true;
}

bool CollectRemindItemsByDate(const CalendarItemFilter& filter, DateItemMap* out) {
  return CollectAsDateItemMap(&CollectRemindItemDays, filter, out);
}

bool CollectUserRemindItemsByDate(const UserCalendarItemFilter& filter, DateItemMap* out) {
  return CollectAsDateItemMap(&CollectUserRemindItemDays, filter, out);
}

bool CollectTeamRemindItemsByDate(const TeamCalendarItemFilter& filter, DateItemMap* out) {
  return CollectAsDateItemMap(&CollectTeamRemindItemDays, filter, out);
}

}  // namespace zettrapad
