// A to-do item that repeats every day from |day| on, without end, standing at
// |day|: the repeat the team runs assign and complete.
#pragma once

#include "src/tool/time/calendar.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad::test {

template <class Item>
void RepeatEveryDayFrom(const DateIdInfo& day, Item* item) {
  item->constant_pattern = u"every_day";
  item->constant_over_pattern = u"never";
  item->constant_year_from = day.year;
  item->constant_month_from = day.month;
  item->constant_day_from = day.day;
  item->constant_at = FormatDateText(day.year, day.month, day.day);
}

}  // namespace zettrapad::test
