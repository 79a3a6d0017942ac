#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

const JsonTable<UserTodoItemRecord>& UserTodoItemRecord::JsonFields() {
  using R = UserTodoItemRecord;
  static const JsonTable<R> table = JsonTable<R>::Strict({
      jf::Text<&R::local_item_id>(u"local_item_id"),
      jf::Text<&R::remote_item_id>(u"remote_item_id"),
      jf::Text<&R::local_note_id>(u"local_note_id"),
      jf::Text<&R::remote_note_id>(u"remote_note_id"),
      jf::Text<&R::user_id>(u"user_id"),
      jf::Text<&R::content>(u"content"),
      jf::Text<&R::original_content>(u"original_content"),
      jf::Int<&R::original_content_save_at>(u"original_content_save_at"),
      jf::Text<&R::priority>(u"priority"),
      jf::Text<&R::done>(u"done"),
      jf::Text<&R::closed>(u"closed"),
      jf::Int<&R::done_at>(u"done_at"),
      jf::Text<&R::doer_id>(u"doer_id"),
      jf::Text<&R::doer_username>(u"doer_username"),
      jf::Text<&R::doer_nickname>(u"doer_nickname"),
      jf::Text<&R::creater_id>(u"creater_id"),
      jf::Text<&R::creater_username>(u"creater_username"),
      jf::Text<&R::creater_nickname>(u"creater_nickname"),
      jf::Text<&R::notify_sms>(u"notify_sms"),
      jf::Text<&R::notify_desktop_popup>(u"notify_desktop_popup"),
      jf::Text<&R::notify_mobile_popup>(u"notify_mobile_popup"),
      jf::Int<&R::notify_year>(u"notify_year"),
      jf::Int<&R::notify_month>(u"notify_month"),
      jf::Int<&R::notify_day>(u"notify_day"),
      jf::Int<&R::notify_hour>(u"notify_hour"),
      jf::Int<&R::notify_minute>(u"notify_minute"),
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
      jf::Int<&R::top_at>(u"top_at"),
      jf::Int<&R::sort>(u"sort"),
      jf::Int<&R::create_at>(u"create_at"),
      jf::Int<&R::update_at>(u"update_at"),
      jf::Int<&R::delete_at>(u"delete_at"),
      jf::Int<&R::next_remind_at>(u"next_remind_at"),
  });
  return table;
}

const JsonTable<UserTodoItemRow>& UserTodoItemRow::JsonFields() {
  using R = UserTodoItemRow;
  static const JsonTable<R> table = JsonTable<R>::Lenient({
      jf::Text<&R::local_item_id>(u"local_item_id"),
      jf::Text<&R::content>(u"content"),
      jf::Text<&R::priority>(u"priority"),
      jf::Text<&R::done>(u"done"),
      jf::Text<&R::closed>(u"closed"),
      jf::Int<&R::done_at>(u"done_at"),
      jf::Text<&R::doer_id>(u"doer_id"),
      jf::Text<&R::doer_username>(u"doer_username"),
      jf::Text<&R::doer_nickname>(u"doer_nickname"),
      jf::Text<&R::creater_id>(u"creater_id"),
      jf::Text<&R::creater_username>(u"creater_username"),
      jf::Text<&R::creater_nickname>(u"creater_nickname"),
      jf::Text<&R::notify_sms>(u"notify_sms"),
      jf::Text<&R::notify_desktop_popup>(u"notify_desktop_popup"),
      jf::Text<&R::notify_mobile_popup>(u"notify_mobile_popup"),
      jf::Int<&R::notify_year>(u"notify_year"),
      jf::Int<&R::notify_month>(u"notify_month"),
      jf::Int<&R::notify_day>(u"notify_day"),
      jf::Int<&R::notify_hour>(u"notify_hour"),
      jf::Int<&R::notify_minute>(u"notify_minute"),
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
      jf::Int<&R::top_at>(u"top_at"),
      jf::Int<&R::sort>(u"sort"),
      jf::Int<&R::create_at>(u"create_at"),
      jf::Int<&R::update_at>(u"update_at"),
      jf::Int<&R::next_remind_at>(u"next_remind_at"),
  });
  return table;
}

const JsonTable<TodoItemInfo>& TodoItemInfo::JsonFields() {
  using R = TodoItemInfo;
  static const JsonTable<R> table = JsonTable<R>::Lenient({
      jf::Text<&R::local_note_id>(u"local_note_id"),
      jf::Text<&R::local_item_id>(u"local_item_id"),
      jf::Text<&R::content>(u"content"),
      jf::Text<&R::priority>(u"priority"),
      jf::Text<&R::done>(u"done"),
      jf::Text<&R::closed>(u"closed"),
      jf::Int<&R::done_at>(u"done_at"),
      jf::Text<&R::doer_id>(u"doer_id"),
      jf::Text<&R::doer_username>(u"doer_username"),
      jf::Text<&R::doer_nickname>(u"doer_nickname"),
      jf::Text<&R::creater_id>(u"creater_id"),
      jf::Text<&R::creater_username>(u"creater_username"),
      jf::Text<&R::creater_nickname>(u"creater_nickname"),
      jf::Text<&R::notify_sms>(u"notify_sms"),
      jf::Text<&R::notify_desktop_popup>(u"notify_desktop_popup"),
      jf::Text<&R::notify_mobile_popup>(u"notify_mobile_popup"),
      jf::Int<&R::notify_year>(u"notify_year"),
      jf::Int<&R::notify_month>(u"notify_month"),
      jf::Int<&R::notify_day>(u"notify_day"),
      jf::Int<&R::notify_hour>(u"notify_hour"),
      jf::Int<&R::notify_minute>(u"notify_minute"),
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
      jf::Int<&R::top_at>(u"top_at"),
      jf::Int<&R::sort>(u"sort"),
      jf::Int<&R::create_at>(u"create_at"),
      jf::Int<&R::update_at>(u"update_at"),
      jf::Int<&R::delete_at>(u"delete_at"),
      jf::Int<&R::next_remind_at>(u"next_remind_at"),
  });
  return table;
}

const JsonTable<UserTodoNoteFullModifyDetails>& UserTodoNoteFullModifyDetails::JsonFields() {
  using D = UserTodoNoteFullModifyDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Object<&D::note>(u"note").Gate().SetsFlag<&D::has_note>(),
      jf::Array<&D::created_items>(u"created_items", JsonElements::kSkipBad).Gate(),
      jf::Array<&D::modified_items>(u"modified_items", JsonElements::kSkipBad).Gate(),
      jf::IdArray<&D::deleted_local_item_ids>(u"deleted_local_item_ids", u"deleted_local_item_id"),
  });
  return table;
}

template struct NoteDatasNewDetailsOf<UserTodoNoteRecord, UserTodoItemRecord>;
template struct NoteNewDetailsOf<UserTodoItemRow>;
template struct ItemsNewDetailsOf<TodoItemInfo>;
template struct NoteRecoverDetailsOf<UserTodoItemRow>;

}  // namespace zettrapad
