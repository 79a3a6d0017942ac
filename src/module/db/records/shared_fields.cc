#include "src/module/db/records/shared_fields.h"

namespace zettrapad {

JsonField<RemindItemRemindData> RemindItemRemindRun() {
  using R = RemindItemRemindData;
  return jf::Splice<R>({
      jf::Text<&R::remind_sms>(u"remind_sms"),
      jf::Text<&R::remind_desktop_popup>(u"remind_desktop_popup"),
      jf::Text<&R::remind_mobile_popup>(u"remind_mobile_popup"),
      jf::Text<&R::remind_pattern>(u"remind_pattern"),
      jf::Int<&R::remind_year>(u"remind_year"),
      jf::Int<&R::remind_month>(u"remind_month"),
      jf::Int<&R::remind_day>(u"remind_day"),
      jf::Int<&R::remind_hour>(u"remind_hour"),
      jf::Int<&R::remind_minute>(u"remind_minute"),
      jf::Int<&R::remind_days_of_month>(u"remind_days_of_month"),
      jf::Int<&R::remind_days_of_week>(u"remind_days_of_week"),
      jf::Int<&R::remind_hour_from>(u"remind_hour_from"),
      jf::Int<&R::remind_hour_to>(u"remind_hour_to"),
      jf::Int<&R::remind_minute_from>(u"remind_minute_from"),
      jf::Int<&R::remind_minute_to>(u"remind_minute_to"),
      jf::Int<&R::remind_interval>(u"remind_interval"),
  });
}

JsonField<TimeAxisItemRemindData> TimeAxisItemRemindRun() {
  using R = TimeAxisItemRemindData;
  return jf::Splice<R>({
      jf::Text<&R::remind_sms>(u"remind_sms"),
      jf::Text<&R::remind_desktop_popup>(u"remind_desktop_popup"),
      jf::Text<&R::remind_mobile_popup>(u"remind_mobile_popup"),
      jf::Int<&R::remind_year>(u"remind_year"),
      jf::Int<&R::remind_month>(u"remind_month"),
      jf::Int<&R::remind_day>(u"remind_day"),
      jf::Int<&R::remind_hour>(u"remind_hour"),
      jf::Int<&R::remind_minute>(u"remind_minute"),
  });
}

JsonField<TodoItemScheduleData> TodoItemScheduleRun() {
  using S = TodoItemScheduleData;
  return jf::Splice<S>({
      jf::Text<&S::notify_sms>(u"notify_sms"),
      jf::Text<&S::notify_desktop_popup>(u"notify_desktop_popup"),
      jf::Text<&S::notify_mobile_popup>(u"notify_mobile_popup"),
      jf::Int<&S::notify_year>(u"notify_year"),
      jf::Int<&S::notify_month>(u"notify_month"),
      jf::Int<&S::notify_day>(u"notify_day"),
      jf::Int<&S::notify_hour>(u"notify_hour"),
      jf::Int<&S::notify_minute>(u"notify_minute"),
  });
}

JsonField<TodoItemRepeatData> TodoItemRepeatRun() {
  using R = TodoItemRepeatData;
  return jf::Splice<R>({
      jf::Text<&R::notify_predefined_aheads>(u"notify_predefined_aheads"),
      jf::Text<&R::notify_custom_aheads>(u"notify_custom_aheads"),
      jf::Text<&R::constant_pattern>(u"constant_pattern"),
      jf::Int<&R::constant_days_of_week>(u"constant_days_of_week"),
      jf::Int<&R::constant_days_of_month>(u"constant_days_of_month"),
      jf::Int<&R::constant_months_of_year>(u"constant_months_of_year"),
      jf::Text<&R::constant_days_of_year>(u"constant_days_of_year"),
      jf::Text<&R::constant_dates>(u"constant_dates"),
      jf::Int<&R::constant_year_from>(u"constant_year_from"),
      jf::Int<&R::constant_month_from>(u"constant_month_from"),
      jf::Int<&R::constant_day_from>(u"constant_day_from"),
      jf::Int<&R::constant_year_to>(u"constant_year_to"),
      jf::Int<&R::constant_month_to>(u"constant_month_to"),
      jf::Int<&R::constant_day_to>(u"constant_day_to"),
      jf::Text<&R::constant_over_pattern>(u"constant_over_pattern"),
      jf::Int<&R::constant_times>(u"constant_times"),
      jf::Text<&R::constant_at>(u"constant_at"),
  });
}

JsonField<TodoItemNotifyData> TodoItemNotifyRun() {
  using N = TodoItemNotifyData;
  return jf::Splice<N>({
      jf::BaseFields<N, TodoItemScheduleData>(TodoItemScheduleRun()),
      jf::BaseFields<N, TodoItemRepeatData>(TodoItemRepeatRun()),
  });
}

JsonField<TodoItemDoneData> TodoItemDoneRun() {
  using D = TodoItemDoneData;
  return jf::Splice<D>({
      jf::Text<&D::done>(u"done"),
      jf::Text<&D::closed>(u"closed"),
      jf::Int<&D::done_at>(u"done_at"),
      jf::Text<&D::doer_id>(u"doer_id"),
      jf::Text<&D::doer_username>(u"doer_username"),
      jf::Text<&D::doer_nickname>(u"doer_nickname"),
  });
}

JsonField<TodoItemCreaterData> TodoItemCreaterRun() {
  using C = TodoItemCreaterData;
  return jf::Splice<C>({
      jf::Text<&C::creater_id>(u"creater_id"),
      jf::Text<&C::creater_username>(u"creater_username"),
      jf::Text<&C::creater_nickname>(u"creater_nickname"),
  });
}

JsonField<ItemOrderTimesData> ItemOrderTimesRun() {
  using I = ItemOrderTimesData;
  return jf::Splice<I>({
      jf::Int<&I::top_at>(u"top_at"),
      jf::Int<&I::sort>(u"sort"),
      jf::Int<&I::create_at>(u"create_at"),
      jf::Int<&I::update_at>(u"update_at"),
      jf::Int<&I::delete_at>(u"delete_at"),
      jf::Int<&I::next_remind_at>(u"next_remind_at"),
  });
}

JsonField<TimeAxisItemTimesData> TimeAxisItemTimesRun() {
  using I = TimeAxisItemTimesData;
  return jf::Splice<I>({
      jf::Int<&I::create_at>(u"create_at"),
      jf::Int<&I::update_at>(u"update_at"),
      jf::Int<&I::delete_at>(u"delete_at"),
      jf::Int<&I::next_remind_at>(u"next_remind_at"),
      jf::Int<&I::complete_at>(u"complete_at"),
  });
}

}  // namespace zettrapad
