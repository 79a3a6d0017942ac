/*
 * Computes reminder and axis times for two item record types through one shared helper, and
 * replaces dates or times that cannot be shown with those of a given moment.
 */
#include "src/module/data/timeaxis_item_data/timeaxis_item_values.h"

#include "src/module/data/remind_item_data/remind_item_values.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

void ComputeTimeAxisItemInfoRemindAt(const TimeAxisItemInfoRecord& item, int64_t* next_remind_at,
                                     int64_t* complete_at) {
  TimeAxisRecordRemindTimes(item, GetCurrentSeconds, next_remind_at, complete_at);
}

void ComputeTimeAxisItemRemindAt(const TeamTimeAxisItemRecord& item, int64_t* next_remind_at,
                                 int64_t* complete_at) {
  TimeAxisRecordRemindTimes(item, GetCurrentSeconds, next_remind_at, complete_at);
}

void RepairItemDateTime(TimeAxisItemModifyInfo* values) {
  RepairItemDateTimeAt(values, GetCurrentSeconds());
}

void RepairItemDateTimeAt(TimeAxisItemModifyInfo* v, int64_t now) {
  LocalDateTime t;
  SplitUnixSecondsToLocal(now, &t);
  const bool shown_year =
      v->remind_year >= kItemEditorFirstYear && v->remind_year <= kItemEditorLastYear;
  // Date and time are checked apart, so 2024-02-30 14:30 keeps its 14:30 and gets only a new date.
  if (!shown_year || !IsValidDate(v->remind_year, v->remind_month, v->remind_day)) {
    v->remind_year = t.year;
    v->remind_month = t.month;
    v->remind_day = t.day;
  }
  // The cast turns a negative value into a huge one, so one comparison rejects both -1 and 24.
  if (static_cast<uint64_t>(v->remind_hour) > 23 || static_cast<uint64_t>(v->remind_minute) > 59) {
    v->remind_hour = t.hour;
    v->remind_minute = t.minute;
  }
}

}  // namespace zettrapad
