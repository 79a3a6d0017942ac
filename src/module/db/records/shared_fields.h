// Runs of fields that several record, row and payload tables share, in the
// order every one of those tables lists them. T is any struct with these
// members.
#pragma once

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

// The reminder of a remind item: channels, pattern and its date and time fields.
template <class T>
JsonField<T> RemindFields() {
  return jf::Splice<T>({
      jf::Text<&T::remind_sms>(u"remind_sms"),
      jf::Text<&T::remind_desktop_popup>(u"remind_desktop_popup"),
      jf::Text<&T::remind_mobile_popup>(u"remind_mobile_popup"),
      jf::Text<&T::remind_pattern>(u"remind_pattern"),
      jf::Int<&T::remind_year>(u"remind_year"),
      jf::Int<&T::remind_month>(u"remind_month"),
      jf::Int<&T::remind_day>(u"remind_day"),
      jf::Int<&T::remind_hour>(u"remind_hour"),
      jf::Int<&T::remind_minute>(u"remind_minute"),
      jf::Int<&T::remind_days_of_month>(u"remind_days_of_month"),
      jf::Int<&T::remind_days_of_week>(u"remind_days_of_week"),
      jf::Int<&T::remind_hour_from>(u"remind_hour_from"),
      jf::Int<&T::remind_hour_to>(u"remind_hour_to"),
      jf::Int<&T::remind_minute_from>(u"remind_minute_from"),
      jf::Int<&T::remind_minute_to>(u"remind_minute_to"),
      jf::Int<&T::remind_interval>(u"remind_interval"),
  });
}

// The reminder and repeat fields of a to-do item, up to constant_at.
template <class T>
JsonField<T> TodoNotifyFields() {
  return jf::Splice<T>({
      jf::Text<&T::notify_sms>(u"notify_sms"),
      jf::Text<&T::notify_desktop_popup>(u"notify_desktop_popup"),
      jf::Text<&T::notify_mobile_popup>(u"notify_mobile_popup"),
      jf::Int<&T::notify_year>(u"notify_year"),
      jf::Int<&T::notify_month>(u"notify_month"),
      jf::Int<&T::notify_day>(u"notify_day"),
      jf::Int<&T::notify_hour>(u"notify_hour"),
      jf::Int<&T::notify_minute>(u"notify_minute"),
      jf::Text<&T::notify_predefined_aheads>(u"notify_predefined_aheads"),
      jf::Text<&T::notify_custom_aheads>(u"notify_custom_aheads"),
      jf::Text<&T::constant_pattern>(u"constant_pattern"),
      jf::Int<&T::constant_days_of_week>(u"constant_days_of_week"),
      jf::Int<&T::constant_days_of_month>(u"constant_days_of_month"),
      jf::Int<&T::constant_months_of_year>(u"constant_months_of_year"),
      jf::Text<&T::constant_days_of_year>(u"constant_days_of_year"),
      jf::Text<&T::constant_dates>(u"constant_dates"),
      jf::Int<&T::constant_year_from>(u"constant_year_from"),
      jf::Int<&T::constant_month_from>(u"constant_month_from"),
      jf::Int<&T::constant_day_from>(u"constant_day_from"),
      jf::Int<&T::constant_year_to>(u"constant_year_to"),
      jf::Int<&T::constant_month_to>(u"constant_month_to"),
      jf::Int<&T::constant_day_to>(u"constant_day_to"),
      jf::Text<&T::constant_over_pattern>(u"constant_over_pattern"),
      jf::Int<&T::constant_times>(u"constant_times"),
      jf::Text<&T::constant_at>(u"constant_at"),
  });
}

// The finished state of a to-do item and who finished it.
template <class T>
JsonField<T> TodoDoneFields() {
  return jf::Splice<T>({
      jf::Text<&T::done>(u"done"),
      jf::Text<&T::closed>(u"closed"),
      jf::Int<&T::done_at>(u"done_at"),
      jf::Text<&T::doer_id>(u"doer_id"),
      jf::Text<&T::doer_username>(u"doer_username"),
      jf::Text<&T::doer_nickname>(u"doer_nickname"),
  });
}

// A time-axis item without the ids of its note.
template <class T>
JsonField<T> TimeAxisItemRowFields() {
  return jf::Splice<T>({
      jf::Text<&T::local_item_id>(u"local_item_id"),
      jf::Text<&T::content>(u"content"),
      jf::Text<&T::priority>(u"priority"),
      jf::Text<&T::remind_sms>(u"remind_sms"),
      jf::Text<&T::remind_desktop_popup>(u"remind_desktop_popup"),
      jf::Text<&T::remind_mobile_popup>(u"remind_mobile_popup"),
      jf::Int<&T::remind_year>(u"remind_year"),
      jf::Int<&T::remind_month>(u"remind_month"),
      jf::Int<&T::remind_day>(u"remind_day"),
      jf::Int<&T::remind_hour>(u"remind_hour"),
      jf::Int<&T::remind_minute>(u"remind_minute"),
      jf::Int<&T::create_at>(u"create_at"),
      jf::Int<&T::update_at>(u"update_at"),
      jf::Int<&T::next_remind_at>(u"next_remind_at"),
      jf::Int<&T::complete_at>(u"complete_at"),
  });
}

}  // namespace zettrapad
