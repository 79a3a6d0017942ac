// The calendar's items by date: for every date of the shown range the to-do,
// remind and time-axis items that fall on it, in display order (open items by
// priority "ui", "nui", "uni", "nuni", each earliest first; then finished
// to-do items, latest first; equal times by item id), and what one date box
// shows. Rebuilt from the database on every refresh, into the view's own map
// (its lists' storage is reused). UI thread.
#pragma once

#include <string>
#include <vector>

#include "src/module/data/calendar_data/calendar_filter.h"
#include "src/module/data/calendar_data/holidays.h"
#include "src/module/data/remind_item_data/remind_item_calendar.h"

namespace zettrapad {

// Replaces what |out| holds, reusing its lists' storage: a view keeps one map
// for its refreshes. False, |out| untouched, when a kind's items could not be
// read.
bool BuildCalendarItemMap(const CalendarFilterState& filter, DateItemMap* out);
// Appends to the date's list, which is made on first use.
void AppendDateItems(DateItemMap* map, const DateIdInfo& date, std::vector<CalendarDateItem> items);
// The items of the date in list order; none for a date not in the map.
void GetDateItemIds(const DateItemMap& map, const DateIdInfo& date,
                    std::vector<ItemIdInfoExType>* out);

struct CalendarDayInfo {
  std::u16string weekday_name;  // "周日" …; empty for an invalid date
  std::u16string short_date;    // "03.05"
  std::u16string lunar_day;
  HolidayInfo holiday;  // of the loaded holidays; neutral when none
};
void GetCalendarDayInfo(const DateIdInfo& date, CalendarDayInfo* out);

}  // namespace zettrapad
