#include "src/core/view_records.h"

#include <tuple>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"

namespace zettrapad {

void MakePickedDateRange(const DateIdInfo& first, const DateIdInfo& second,
                         DateRangeSelection* out) {
  bool second_is_earlier = std::tie(second.year, second.month, second.day) <
                           std::tie(first.year, first.month, first.day);
  *out = DateRangeSelection{};
  out->begin = second_is_earlier ? second : first;
  out->end = second_is_earlier ? first : second;
}

void MakeConstantData(const TodoItemCommonData& item, const std::u16string& notify_user_ids,
                      ConstantData* out) {
  static_cast<TodoItemScheduleData&>(*out) = item;
  static_cast<TodoItemRepeatData&>(*out) = item;
  out->notify_user_ids = notify_user_ids;
}

namespace {

int64_t DefaultNumber(const std::u16string& text) {
  int64_t value = 0;
  return nbase::StringToInt64(text, &value) ? value : 0;
}

}  // namespace

void ConstantData::Reset() {
  const AppConstants& c = GetAppConstants();
  notify_sms = c.todo_default_notify_sms;
  notify_desktop_popup = c.todo_default_notify_desktop_popup;
  notify_mobile_popup = c.todo_default_notify_mobile_popup;
  notify_year = DefaultNumber(c.todo_default_notify_year);
  notify_month = DefaultNumber(c.todo_default_notify_month);
  notify_day = DefaultNumber(c.todo_default_notify_day);
  notify_hour = DefaultNumber(c.todo_default_notify_hour);
  notify_minute = DefaultNumber(c.todo_default_notify_minute);
  notify_predefined_aheads = c.todo_default_notify_predefined_aheads;
  notify_custom_aheads = c.todo_default_notify_custom_aheads;
  constant_pattern = c.todo_default_constant_pattern;
  constant_days_of_week = DefaultNumber(c.todo_default_constant_days_of_week);
  constant_days_of_month = DefaultNumber(c.todo_default_constant_days_of_month);
  constant_months_of_year = DefaultNumber(c.todo_default_constant_months_of_year);
  constant_days_of_year = c.todo_default_constant_days_of_year;
  constant_dates = c.todo_default_constant_dates;
  constant_year_from = DefaultNumber(c.todo_default_constant_year_from);
  constant_month_from = DefaultNumber(c.todo_default_constant_month_from);
  constant_day_from = DefaultNumber(c.todo_default_constant_day_from);
  constant_year_to = DefaultNumber(c.todo_default_constant_year_to);
  constant_month_to = DefaultNumber(c.todo_default_constant_month_to);
  constant_day_to = DefaultNumber(c.todo_default_constant_day_to);
  constant_over_pattern = c.todo_default_constant_over_pattern;
  constant_times = DefaultNumber(c.todo_default_constant_times);
  constant_at = c.todo_default_constant_at;
}

}  // namespace zettrapad
