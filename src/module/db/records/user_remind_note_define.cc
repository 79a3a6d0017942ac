#include "src/module/db/records/user_remind_note_define.h"

#include "src/module/db/records/modify_payload.h"

namespace zettrapad {

template <class N>
const JsonTable<N>& ListNoteJsonFields() {
  static const JsonTable<N> table = JsonTable<N>::Strict({
      jf::Text<&N::local_note_id>(u"local_note_id"),
      jf::Text<&N::remote_note_id>(u"remote_note_id"),
      jf::Text<&N::local_folder_id>(u"local_folder_id"),
      jf::Text<&N::remote_folder_id>(u"remote_folder_id"),
      jf::Text<&N::user_id>(u"user_id"),
      jf::Text<&N::title>(u"title"),
      jf::Text<&N::theme>(u"theme"),
      jf::Text<&N::custom_theme>(u"custom_theme"),
      jf::Int<&N::custom_bg_color>(u"custom_bg_color"),
      jf::Text<&N::custom_style>(u"custom_style"),
      jf::Text<&N::display>(u"display"),
      jf::Text<&N::visibility>(u"visibility"),
      jf::Text<&N::privacy>(u"privacy"),
      jf::Int<&N::top_at>(u"top_at"),
      jf::Int<&N::create_at>(u"create_at"),
      jf::Int<&N::update_at>(u"update_at"),
      jf::Int<&N::fold_at>(u"fold_at"),
      jf::Int<&N::delete_at>(u"delete_at"),
      jf::Int<&N::pos_left>(u"pos_left"),
      jf::Int<&N::pos_top>(u"pos_top"),
      jf::Int<&N::pos_width>(u"pos_width"),
      jf::Int<&N::pos_height>(u"pos_height"),
      jf::Text<&N::edge_hide>(u"edge_hide"),
      jf::Text<&N::fixed>(u"fixed"),
      jf::Text<&N::single_show>(u"single_show"),
      jf::Int<&N::local_sort>(u"local_sort"),
  });
  return table;
}

const JsonTable<UserRemindNoteRecord>& UserRemindNoteRecord::JsonFields() {
  return ListNoteJsonFields<UserRemindNoteRecord>();
}

const JsonTable<UserRemindItemRecord>& UserRemindItemRecord::JsonFields() {
  using R = UserRemindItemRecord;
  static const JsonTable<R> table = JsonTable<R>::Strict({
      jf::Text<&R::local_item_id>(u"local_item_id"),
      jf::Text<&R::remote_item_id>(u"remote_item_id"),
      jf::Text<&R::local_note_id>(u"local_note_id"),
      jf::Text<&R::remote_note_id>(u"remote_note_id"),
      jf::Text<&R::user_id>(u"user_id"),
      jf::Text<&R::content>(u"content"),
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
      jf::Int<&R::top_at>(u"top_at"),
      jf::Int<&R::sort>(u"sort"),
      jf::Int<&R::create_at>(u"create_at"),
      jf::Int<&R::update_at>(u"update_at"),
      jf::Int<&R::delete_at>(u"delete_at"),
      jf::Int<&R::next_remind_at>(u"next_remind_at"),
  });
  return table;
}

const JsonTable<UserRemindItemRow>& UserRemindItemRow::JsonFields() {
  using R = UserRemindItemRow;
  static const JsonTable<R> table = JsonTable<R>::Lenient({
      jf::Text<&R::local_item_id>(u"local_item_id"),
      jf::Text<&R::content>(u"content"),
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
      jf::Int<&R::top_at>(u"top_at"),
      jf::Int<&R::sort>(u"sort"),
      jf::Int<&R::create_at>(u"create_at"),
      jf::Int<&R::update_at>(u"update_at"),
      jf::Int<&R::next_remind_at>(u"next_remind_at"),
  });
  return table;
}

const JsonTable<RemindItemInfoRecord>& RemindItemInfoRecord::JsonFields() {
  using R = RemindItemInfoRecord;
  static const JsonTable<R> table = JsonTable<R>::Lenient({
      jf::Text<&R::local_note_id>(u"local_note_id"),
      jf::Text<&R::local_item_id>(u"local_item_id"),
      jf::Text<&R::content>(u"content"),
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
      jf::Int<&R::top_at>(u"top_at"),
      jf::Int<&R::sort>(u"sort"),
      jf::Int<&R::create_at>(u"create_at"),
      jf::Int<&R::update_at>(u"update_at"),
      jf::Int<&R::next_remind_at>(u"next_remind_at"),
  });
  return table;
}

const JsonTable<UserRemindItemModifyContentAndRemindDetails::Info>&
UserRemindItemModifyContentAndRemindDetails::Info::JsonFields() {
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Text<&Info::content>(u"content"),
      jf::Text<&Info::remind_sms>(u"remind_sms"),
      jf::Text<&Info::remind_desktop_popup>(u"remind_desktop_popup"),
      jf::Text<&Info::remind_mobile_popup>(u"remind_mobile_popup"),
      jf::Text<&Info::remind_pattern>(u"remind_pattern"),
      jf::Int<&Info::remind_year>(u"remind_year"),
      jf::Int<&Info::remind_month>(u"remind_month"),
      jf::Int<&Info::remind_day>(u"remind_day"),
      jf::Int<&Info::remind_hour>(u"remind_hour"),
      jf::Int<&Info::remind_minute>(u"remind_minute"),
      jf::Int<&Info::remind_days_of_month>(u"remind_days_of_month"),
      jf::Int<&Info::remind_days_of_week>(u"remind_days_of_week"),
      jf::Int<&Info::remind_hour_from>(u"remind_hour_from"),
      jf::Int<&Info::remind_hour_to>(u"remind_hour_to"),
      jf::Int<&Info::remind_minute_from>(u"remind_minute_from"),
      jf::Int<&Info::remind_minute_to>(u"remind_minute_to"),
      jf::Int<&Info::remind_interval>(u"remind_interval"),
      jf::Int<&Info::next_remind_at>(u"next_remind_at"),
  });
  return table;
}

const JsonTable<UserRemindItemModifyContentAndRemindDetails>&
UserRemindItemModifyContentAndRemindDetails::JsonFields() {
  using D = UserRemindItemModifyContentAndRemindDetails;
  return ModifyPayloadTable<D, &D::local_item_id>(u"local_item_id");
}

const JsonTable<ItemTopInfo>& ItemTopInfo::JsonFields() {
  static const JsonTable<ItemTopInfo> table = JsonTable<ItemTopInfo>::Lenient({
      jf::Int<&ItemTopInfo::top_at>(u"top_at"),
  });
  return table;
}

const JsonTable<ItemTopSortInfo>& ItemTopSortInfo::JsonFields() {
  static const JsonTable<ItemTopSortInfo> table = JsonTable<ItemTopSortInfo>::Lenient({
      jf::Int<&ItemTopSortInfo::top_at>(u"top_at"),
      jf::Int<&ItemTopSortInfo::sort>(u"sort"),
  });
  return table;
}

const JsonTable<UserItemsDeleteDetails>& UserItemsDeleteDetails::JsonFields() {
  using D = UserItemsDeleteDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Int<&D::delete_at>(u"delete_at"),
      jf::IdArray<&D::local_item_ids>(u"local_item_ids", u"local_item_id"),
  });
  return table;
}

template struct NoteDatasNewDetailsOf<UserRemindNoteRecord, UserRemindItemRecord>;
template struct NoteFullModifyDetailsOf<UserRemindNoteRecord, UserRemindItemRecord>;
template struct NoteNewDetailsOf<UserRemindItemRow>;
template struct NoteRecoverDetailsOf<UserRemindItemRow>;
template struct ItemsNewDetailsOf<RemindItemInfoRecord>;
template struct ItemModifyAllDetailsOf<UserRemindItemRecord>;
template struct ItemsReorderDetailsOf<ItemTopInfo>;
template struct ItemsReorderDetailsOf<ItemTopSortInfo>;

}  // namespace zettrapad
