#include "src/module/data/calendar_data/calendar_item_map.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "kit/base/format.h"
#include "src/core/app_constants.h"
#include "src/module/data/calendar_data/view_snapshot.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/todo_item_views.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/lunar_calendar.h"

namespace zettrapad {
namespace {

// What the three kinds gave: open items (to-do, remind, time-axis) and
// finished to-do items.
struct GatheredItems {
  CalendarItemList open;
  CalendarItemList finished;
};

void Append(CalendarItemList* into, CalendarItemList from) {
  into->insert(into->end(), std::make_move_iterator(from.begin()),
               std::make_move_iterator(from.end()));
}

// The three kinds' gatherers for one query type.
template <class Query>
bool Gather(const Query& query, bool (*todo)(const Query&, CalendarItemList*, CalendarItemList*),
            bool (*remind)(const Query&, CalendarItemList*),
            bool (*timeaxis)(const Query&, CalendarItemList*), GatheredItems* out) {
  CalendarItemList todo_open, todo_finished, reminds, timeaxis_items;
  if (!todo(query, &todo_open, &todo_finished) || !remind(query, &reminds) ||
      !timeaxis(query, &timeaxis_items)) {
    return false;
  }
  Append(&out->open, std::move(todo_open));
  Append(&out->finished, std::move(todo_finished));
  Append(&out->open, std::move(reminds));
  Append(&out->open, std::move(timeaxis_items));
  return true;
}

bool GatherByFilter(const CalendarFilterState& filter, GatheredItems* out) {
  if (filter.is_all) {
    const CalendarItemFilter query{filter.begin_date, filter.end_date,
                                   filter.include_other_user_item, filter.include_privacy_item};
    return Gather(query, &GatherAllCalendarTodoItemDays, &CollectRemindItemDays,
                  &CollectTimeAxisItemDays, out);
  }
  if (filter.is_user) {
    const UserCalendarItemFilter query{filter.begin_date, filter.end_date,
                                       filter.include_privacy_item};
    return Gather(query, &GatherUserCalendarTodoItemDays, &CollectUserRemindItemDays,
                  &CollectUserTimeAxisItemDays, out);
  }
  const TeamCalendarItemFilter query{filter.begin_date, filter.end_date,     filter.team_id,
                                     filter.all_crews,  filter.not_assigned, filter.crew_user_id};
  return Gather(query, &GatherTeamCalendarTodoItemDays, &CollectTeamRemindItemDays,
                &CollectTeamTimeAxisItemDays, out);
}

// Equal times keep no order of their own: the item id decides.
bool EarlierFirst(const CalendarItemDays& a, const CalendarItemDays& b) {
  if (a.entry.time != b.entry.time) return a.entry.time < b.entry.time;
  return ItemIdInfoExLess(a.entry.item, b.entry.item);
}
bool LaterFirst(const CalendarItemDays& a, const CalendarItemDays& b) {
  if (a.entry.time != b.entry.time) return a.entry.time > b.entry.time;
  return ItemIdInfoExLess(a.entry.item, b.entry.item);
}

int PriorityRank(const std::u16string& priority) {
  const AppConstants& c = *gAppConstants;
  if (priority == c.quadrant_ui) return 0;
  if (priority == c.quadrant_nui) return 1;
  if (priority == c.quadrant_uni) return 2;
  if (priority == c.quadrant_nuni) return 3;
  return -1;
}

// The four priority groups, each earliest first. An item of another priority
// shows on no day, though its days stay in the map: they go to |kept_days|.
CalendarItemList OrderOpen(CalendarItemList items, std::vector<DateIdInfo>* kept_days) {
  std::array<CalendarItemList, 4> groups;
  for (CalendarItemDays& item : items) {
    const int rank = PriorityRank(item.entry.priority);
    if (rank >= 0) {
      groups[rank].push_back(std::move(item));
    } else {
      kept_days->insert(kept_days->end(), item.dates.begin(), item.dates.end());
    }
  }
  CalendarItemList ordered;
  ordered.reserve(items.size());
  for (CalendarItemList& group : groups) {
    std::sort(group.begin(), group.end(), EarlierFirst);
    Append(&ordered, std::move(group));
  }
  return ordered;
}

}  // namespace

void AppendDateItems(DateItemMap* map, const DateIdInfo& date,
                     std::vector<CalendarDateItem> items) {
  std::vector<CalendarDateItem>& list = (*map)[date];
  if (list.empty()) {
    list = std::move(items);
    return;
  }
  list.insert(list.end(), std::make_move_iterator(items.begin()),
              std::make_move_iterator(items.end()));
}

// Every item is ordered once; as an item's entry is the same on each of its
// days, each day's list is then in order too.
//
// The map is rebuilt in place: a month's lists are some 12 MB, which the C
// library hands back to the system when they are freed and faults in again on
// the next refresh. Emptied lists keep their capacity; days the new range
// lacks go at the end.
bool BuildCalendarItemMap(const CalendarFilterState& filter, DateItemMap* out) {
  GatheredItems gathered;
  {
    ViewSnapshot snapshot;
    if (!GatherByFilter(filter, &gathered)) return false;
  }
  for (auto& [date, list] : *out) list.clear();
  std::vector<DateIdInfo> kept_days;
  AddToDateItemMap(out, OrderOpen(std::move(gathered.open), &kept_days));
  std::sort(gathered.finished.begin(), gathered.finished.end(), LaterFirst);
  AddToDateItemMap(out, gathered.finished);
  std::erase_if(*out, [](const auto& day) { return day.second.empty(); });
  for (const DateIdInfo& date : kept_days) out->try_emplace(date);
  return true;
}

void GetDateItemIds(const DateItemMap& map, const DateIdInfo& date,
                    std::vector<ItemIdInfoExType>* out) {
  std::vector<ItemIdInfoExType> ids;
  const auto found = map.find(date);
  if (found != map.end()) {
    ids.reserve(found->second.size());
    for (const CalendarDateItem& entry : found->second) ids.push_back(entry.item);
  }
  *out = std::move(ids);
}

void GetCalendarDayInfo(const DateIdInfo& date, CalendarDayInfo* out) {
  CalendarDayInfo info;
  int lunar_month = 0, lunar_day = 0;
  SolarDateToLunar(date.year, date.month, date.day, &lunar_month, &lunar_day);
  info.lunar_day = LunarDayNameTable{}[lunar_day];
  if (IsValidDateId(date)) info.weekday_name = GetWeekdayShortName(date.year, date.month, date.day);
  info.short_date = nbase::FormatWideString(u"%02d.%02d", date.month, date.day);
  HolidayRecord holiday;
  if (FindHoliday(date, &holiday)) MakeHolidayInfo(holiday, &info.holiday);
  *out = std::move(info);
}

}  // namespace zettrapad
