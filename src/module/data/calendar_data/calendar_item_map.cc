#include "src/module/data/calendar_data/calendar_item_map.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "kit/base/format.h"
#include "src/core/app_constants.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/todo_item_views.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/lunar_calendar.h"

namespace zettrapad {
namespace {

// What the three kinds gave: open entries (to-do, remind, time-axis) and
// finished to-do entries.
struct GatheredMaps {
  DateItemMap open;
  DateItemMap finished;
};

void MergeInto(DateItemMap* into, DateItemMap from) {
  for (auto& [date, items] : from) AppendDateItems(into, date, std::move(items));
}

// The three kinds' gatherers for one query type.
template <class Query, class TodoGather, class RemindGather, class TimeAxisGather>
bool Gather(const Query& query, TodoGather todo, RemindGather remind, TimeAxisGather timeaxis,
            GatheredMaps* out) {
  DateItemMap todo_open, todo_finished, reminds, timeaxis_items;
  if (!todo(query, &todo_open, &todo_finished) || !remind(query, &reminds) ||
      !timeaxis(query, &timeaxis_items)) {
    return false;
  }
  MergeInto(&out->open, std::move(todo_open));
  MergeInto(&out->finished, std::move(todo_finished));
  MergeInto(&out->open, std::move(reminds));
  MergeInto(&out->open, std::move(timeaxis_items));
  return true;
}

bool GatherByFilter(const CalendarFilterState& filter, GatheredMaps* out) {
  if (filter.is_all) {
    const CalendarItemFilter query{filter.begin_date, filter.end_date,
                                   filter.include_other_user_item, filter.include_privacy_item};
    return Gather(query, GatherAllCalendarTodoItems, CollectRemindItemsByDate,
                  CollectTimeAxisItemsByDate, out);
  }
  if (filter.is_user) {
    const UserCalendarItemFilter query{filter.begin_date, filter.end_date,
                                       filter.include_privacy_item};
    return Gather(query, GatherUserCalendarTodoItems, CollectUserRemindItemsByDate,
                  CollectUserTimeAxisItemsByDate, out);
  }
  const TeamCalendarItemFilter query{filter.begin_date, filter.end_date,     filter.team_id,
                                     filter.all_crews,  filter.not_assigned, filter.crew_user_id};
  return Gather(query, GatherTeamCalendarTodoItems, CollectTeamRemindItemsByDate,
                CollectTeamTimeAxisItemsByDate, out);
}

// Equal times keep no order of their own: the item id decides.
bool EarlierFirst(const CalendarDateItem& a, const CalendarDateItem& b) {
  if (a.time != b.time) return a.time < b.time;
  return ItemIdInfoExLess(a.item, b.item);
}
bool LaterFirst(const CalendarDateItem& a, const CalendarDateItem& b) {
  if (a.time != b.time) return a.time > b.time;
  return ItemIdInfoExLess(a.item, b.item);
}

int PriorityRank(const std::u16string& priority) {
  const AppConstants& c = *gAppConstants;
  if (priority == c.quadrant_ui) return 0;
  if (priority == c.quadrant_nui) return 1;
  if (priority == c.quadrant_uni) return 2;
  if (priority == c.quadrant_nuni) return 3;
  return -1;
}

// The four priority groups, each earliest first; other priorities drop out.
// Each entry is ranked once, not at every comparison.
std::vector<CalendarDateItem> OrderOpen(std::vector<CalendarDateItem> items) {
  std::array<std::vector<CalendarDateItem>, 4> groups;
  for (CalendarDateItem& item : items) {
    const int rank = PriorityRank(item.priority);
    if (rank >= 0) groups[rank].push_back(std::move(item));
  }
  std::vector<CalendarDateItem> ordered;
  ordered.reserve(items.size());
  for (std::vector<CalendarDateItem>& group : groups) {
    std::sort(group.begin(), group.end(), EarlierFirst);
    ordered.insert(ordered.end(), std::make_move_iterator(group.begin()),
                   std::make_move_iterator(group.end()));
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

bool BuildCalendarItemMap(const CalendarFilterState& filter, DateItemMap* out) {
  GatheredMaps gathered;
  if (!GatherByFilter(filter, &gathered)) return false;
  DateItemMap result;
  for (auto& [date, items] : gathered.open) result[date] = OrderOpen(std::move(items));
  for (auto& [date, items] : gathered.finished) {
    std::sort(items.begin(), items.end(), LaterFirst);
    AppendDateItems(&result, date, std::move(items));
  }
  *out = std::move(result);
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
