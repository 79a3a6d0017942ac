#include "src/module/data/remind_item_data/remind_item_values.h"

#include "src/core/app_constants.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"

namespace zettrapad {
namespace {

using runtime_shortcuts::C;

void ClearNumbers(RemindItemRemindData* v) {
  const std::u16string keep[] = {v->remind_sms, v->remind_desktop_popup, v->remind_mobile_popup,
                                 v->remind_pattern};
  *v = RemindItemRemindData{};
  v->remind_sms = keep[0];
  v->remind_desktop_popup = keep[1];
  v->remind_mobile_popup = keep[2];
  v->remind_pattern = keep[3];
}

LocalDateTime LocalOf(int64_t now) {
  LocalDateTime t;
  SplitUnixSecondsToLocal(now, &t);
  return t;
}

// Monday is bit 0, Sunday bit 6.
int64_t WeekdayBit(const LocalDateTime& t) { return int64_t{1} << ((t.weekday + 6) % 7); }

bool IsShownTime(int64_t hour, int64_t minute) {
  return static_cast<uint32_t>(hour) <= 23 && static_cast<uint32_t>(minute) <= 59;
}

void RepairTime(RemindItemRemindData* v, const LocalDateTime& t) {
  if (IsShownTime(v->remind_hour, v->remind_minute)) return;
  v->remind_hour = t.hour;
  v->remind_minute = t.minute;
}

// The longest the month ever is: February counts 29.
int LongestMonthDays(int64_t month) { return DaysInMonth(2000, static_cast<int>(month)); }

void SetTodayLunar(RemindItemRemindData* v, int64_t now) {
  int year = 0;
  int month = 0;
  int day = 0;
  bool leap = false;
  SolarToLunar(now, &year, &month, &day, &leap);
  v->remind_month = month;
  v->remind_day = day;
}

}  // namespace

void ComputeRemindItemInfoNextRemindAt(const RemindItemInfoRecord& item, int64_t* next_remind_at) {
  *next_remind_at = RemindRecordNextRemindAt(item, GetCurrentSeconds);
}

void ComputeRemindItemInfoNextRemindAt(const TeamRemindItemRecord& item, int64_t* next_remind_at) {
  *next_remind_at = RemindRecordNextRemindAt(item, GetCurrentSeconds);
}

void ResetRemindPatternDefaults(RemindItemModifyInfo* values) {
  ResetRemindPatternDefaultsAt(values, GetCurrentSeconds());
}

void ResetRemindPatternDefaultsAt(RemindItemModifyInfo* values, int64_t now) {
  ClearNumbers(values);
  const LocalDateTime t = LocalOf(now);
  const std::u16string& p = values->remind_pattern;
  if (p == C().remind_pattern_loop) {
    values->remind_days_of_week = 31;
    values->remind_hour_to = 23;
    values->remind_minute_to = 59;
    values->remind_interval = C().default_remind_interval_minutes;
    return;
  }
  values->remind_hour = t.hour;
  values->remind_minute = t.minute;
  if (p == C().remind_pattern_once) {
    values->remind_year = t.year;
    values->remind_month = t.month;
    values->remind_day = t.day;
  } else if (p == C().remind_pattern_every_week) {
    values->remind_days_of_week = WeekdayBit(t);
  } else if (p == C().remind_pattern_every_month) {
    values->remind_days_of_month = int64_t{1} << (t.day - 1);
  } else if (p == C().remind_pattern_every_solar_year) {
    values->remind_month = t.month;
    values->remind_day = t.day;
  } else if (p == C().remind_pattern_every_lunar_year) {
    SetTodayLunar(values, now);
  }
}

void RepairRemindItemValues(RemindItemModifyInfo* values) {
  RepairRemindItemValuesAt(values, GetCurrentSeconds());
}

void RepairRemindItemValuesAt(RemindItemModifyInfo* v, int64_t now) {
  const LocalDateTime t = LocalOf(now);
  const std::u16string& p = v->remind_pattern;
  if (p == C().remind_pattern_once) {
    // The year list holds 2000-2099 only.
    const bool shown_year =
        v->remind_year >= kItemEditorFirstYear && v->remind_year <= kItemEditorLastYear;
    if (!shown_year || !IsValidDate(v->remind_year, v->remind_month, v->remind_day)) {
      v->remind_year = t.year;
      v->remind_month = t.month;
      v->remind_day = t.day;
    }
    RepairTime(v, t);
  } else if (p == C().remind_pattern_loop) {
    if (v->remind_days_of_week <= 0) v->remind_days_of_week = 31;
    if (v->remind_hour_from < 0 || v->remind_hour_from > 23) v->remind_hour_from = 0;
    if (v->remind_minute_from < 0 || v->remind_minute_from > 59) v->remind_minute_from = 0;
    if (v->remind_hour_to < 0 || v->remind_hour_to > 23) v->remind_hour_to = 23;
    if (v->remind_minute_to < 0 || v->remind_minute_to > 59) v->remind_minute_to = 59;
    // The interval lists reach 23 hours 59 minutes.
    if (v->remind_interval <= 0 || v->remind_interval > 23 * 60 + 59) {
      v->remind_interval = C().default_remind_interval_minutes;
    }
  } else if (p == C().remind_pattern_every_day) {
    RepairTime(v, t);
  } else if (p == C().remind_pattern_every_week) {
    if (v->remind_days_of_week <= 0) v->remind_days_of_week = WeekdayBit(t);
    RepairTime(v, t);
  } else if (p == C().remind_pattern_every_month) {
    if (v->remind_days_of_month <= 0) v->remind_days_of_month = int64_t{1} << (t.day - 1);
    RepairTime(v, t);
  } else if (p == C().remind_pattern_every_solar_year) {
    if (v->remind_month < 1 || v->remind_month > 12) v->remind_month = t.month;
    const int days = LongestMonthDays(v->remind_month);
    if (v->remind_day < 1 || v->remind_day > days) v->remind_day = t.day < days ? t.day : days;
    RepairTime(v, t);
  } else if (p == C().remind_pattern_every_lunar_year) {
    if (v->remind_month < 1 || v->remind_month > 12 || v->remind_day < 1 || v->remind_day > 30) {
      SetTodayLunar(v, now);
    }
    RepairTime(v, t);
  }
}

RemindItemModifyInfo MakeNewRemindItemValues(int64_t now) {
  RemindItemModifyInfo v;
  v.remind_sms = C().setting_off;
  v.remind_desktop_popup = C().setting_on;
  v.remind_mobile_popup = C().setting_off;
  v.remind_pattern = C().remind_pattern_once;
  ResetRemindPatternDefaultsAt(&v, now);
  return v;
}

}  // namespace zettrapad
