/*
 * Fills the reminder-and-repeat block with its defaults, copies it from the repeat editor's form
 * and computes its next reminder. The defaults come from the global constants, which must be set
 * before they are asked for; numbers held there as text pass through one small parser. No state is
 * kept between calls.
 */
#include "src/module/data/todo_item_data/todo_constant_notify.h"

#include "src/core/app_constants.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

// Reads plain decimal digits from left to right: "15" gives 1, then 1 * 10 + 5 = 15. One other
// character, such as a sign or a space, makes the whole result 0, and so does empty text.
int64_t Number(const std::u16string& text) {
  int64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return 0;
    value = value * 10 + (c - u'0');
  }
  return value;
}

}  // namespace

int64_t ComputeTodoNotifyTime(const TodoItemNotifyData& block) {
  return TodoRecordNextRemindAt(block, [] { return GetCurrentSeconds(); });
}

TodoItemNotifyData DefaultTodoConstantAndNotifyInfo() {
  const AppConstants& c = *gAppConstants;
  TodoItemNotifyData block;
  block.notify_sms = c.todo_default_notify_sms;
  block.notify_desktop_popup = c.todo_default_notify_desktop_popup;
  block.notify_mobile_popup = c.todo_default_notify_mobile_popup;
  // Only the numeric fields go through Number; switches, patterns, lists and dates are text in the
  // block too and are taken as they stand.
  block.notify_year = Number(c.todo_default_notify_year);
  block.notify_month = Number(c.todo_default_notify_month);
  block.notify_day = Number(c.todo_default_notify_day);
  block.notify_hour = Number(c.todo_default_notify_hour);
  block.notify_minute = Number(c.todo_default_notify_minute);
  block.notify_predefined_aheads = c.todo_default_notify_predefined_aheads;
  block.notify_custom_aheads = c.todo_default_notify_custom_aheads;
  block.constant_pattern = c.todo_default_constant_pattern;
  block.constant_days_of_week = Number(c.todo_default_constant_days_of_week);
  block.constant_days_of_month = Number(c.todo_default_constant_days_of_month);
  block.constant_months_of_year = Number(c.todo_default_constant_months_of_year);
  block.constant_days_of_year = c.todo_default_constant_days_of_year;
  block.constant_dates = c.todo_default_constant_dates;
  block.constant_year_from = Number(c.todo_default_constant_year_from);
  block.constant_month_from = Number(c.todo_default_constant_month_from);
  block.constant_day_from = Number(c.todo_default_constant_day_from);
  block.constant_year_to = Number(c.todo_default_constant_year_to);
  block.constant_month_to = Number(c.todo_default_constant_month_to);
  block.constant_day_to = Number(c.todo_default_constant_day_to);
  block.constant_over_pattern = c.todo_default_constant_over_pattern;
  block.constant_times = Number(c.todo_default_constant_times);
  block.constant_at = c.todo_default_constant_at;
  return block;
}

void CopyTodoConstantAndNotifyInfo(const ConstantData& source, TodoItemNotifyData* destination) {
  // The form shares these two bases with the block but is not a block itself, so each is assigned
  // on its own. Fields of the destination outside them keep their values.
  static_cast<TodoItemScheduleData&>(*destination) = source;
  static_cast<TodoItemRepeatData&>(*destination) = source;
}

}  // namespace zettrapad
