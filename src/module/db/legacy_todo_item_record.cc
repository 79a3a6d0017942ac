#include "src/module/db/legacy_todo_item_record.h"

#include <array>

namespace zettrapad {

namespace {

constexpr int kFirstIntColumn = 17;
constexpr int kTextColumn = 24;

using TextField = std::u16string LegacyTodoItemRecord::*;
using IntField = int64_t LegacyTodoItemRecord::*;

// Text fields in column order, the text column left out.
constexpr std::array<TextField, 49> kTextFields = {
    &LegacyTodoItemRecord::data_version,
    &LegacyTodoItemRecord::owner_id,
    &LegacyTodoItemRecord::local_container_id,
    &LegacyTodoItemRecord::remote_container_id,
    &LegacyTodoItemRecord::local_item_id,
    &LegacyTodoItemRecord::remote_item_id,
    &LegacyTodoItemRecord::body,
    &LegacyTodoItemRecord::top,
    &LegacyTodoItemRecord::done,
    &LegacyTodoItemRecord::remind_year,
    &LegacyTodoItemRecord::remind_month,
    &LegacyTodoItemRecord::remind_day,
    &LegacyTodoItemRecord::remind_hour,
    &LegacyTodoItemRecord::remind_minute,
    &LegacyTodoItemRecord::remind_sms,
    &LegacyTodoItemRecord::remind_popup,
    &LegacyTodoItemRecord::remind_user_ids,
    &LegacyTodoItemRecord::notify_sms,
    &LegacyTodoItemRecord::notify_popup,
    &LegacyTodoItemRecord::notify_year,
    &LegacyTodoItemRecord::notify_month,
    &LegacyTodoItemRecord::notify_day,
    &LegacyTodoItemRecord::notify_hour,
    &LegacyTodoItemRecord::notify_minute,
    &LegacyTodoItemRecord::notify_user_ids,
    &LegacyTodoItemRecord::notify_predefined_aheads,
    &LegacyTodoItemRecord::notify_custom_aheads,
    &LegacyTodoItemRecord::constant_pattern,
    &LegacyTodoItemRecord::constant_days_of_week,
    &LegacyTodoItemRecord::constant_days_of_month,
    &LegacyTodoItemRecord::constant_months_of_year,
    &LegacyTodoItemRecord::constant_days_of_year,
    &LegacyTodoItemRecord::constant_dates,
    &LegacyTodoItemRecord::constant_year_from,
    &LegacyTodoItemRecord::constant_month_from,
    &LegacyTodoItemRecord::constant_day_from,
    &LegacyTodoItemRecord::constant_year_to,
    &LegacyTodoItemRecord::constant_month_to,
    &LegacyTodoItemRecord::constant_day_to,
    &LegacyTodoItemRecord::constant_over_pattern,
    &LegacyTodoItemRecord::constant_times,
    &LegacyTodoItemRecord::constant_at,
    &LegacyTodoItemRecord::doer_id,
    &LegacyTodoItemRecord::doer_username,
    &LegacyTodoItemRecord::doer_nickname,
    &LegacyTodoItemRecord::closed,
    &LegacyTodoItemRecord::creater_id,
    &LegacyTodoItemRecord::creater_username,
    &LegacyTodoItemRecord::creater_nickname,
};

constexpr std::array<IntField, 7> kIntFields = {
    &LegacyTodoItemRecord::create_at,      &LegacyTodoItemRecord::update_at,
    &LegacyTodoItemRecord::delete_at,      &LegacyTodoItemRecord::top_at,
    &LegacyTodoItemRecord::done_at,        &LegacyTodoItemRecord::sort,
    &LegacyTodoItemRecord::next_remind_at,
};

}  // namespace

LegacyTodoItemRecord::LegacyTodoItemRecord() { SetDefaults(); }

void LegacyTodoItemRecord::SetDefaults() {
  data_version = u"101";
  top = done = remind_sms = remind_popup = u"off";
  create_at = update_at = delete_at = top_at = done_at = sort = next_remind_at = 0;
  notify_sms = notify_popup = closed = u"off";
  notify_year = u"2000";
  notify_month = notify_day = u"1";
  notify_hour = notify_minute = u"0";
  for (TextField field :
       {&LegacyTodoItemRecord::constant_days_of_week, &LegacyTodoItemRecord::constant_days_of_month,
        &LegacyTodoItemRecord::constant_months_of_year, &LegacyTodoItemRecord::constant_year_from,
        &LegacyTodoItemRecord::constant_month_from, &LegacyTodoItemRecord::constant_day_from,
        &LegacyTodoItemRecord::constant_year_to, &LegacyTodoItemRecord::constant_month_to,
        &LegacyTodoItemRecord::constant_day_to, &LegacyTodoItemRecord::constant_times}) {
    this->*field = u"0";
  }
}

void ReadLegacyTodoItemRow(const ndb::SQLiteStatement& stmt, LegacyTodoItemRecord* record) {
  for (int i = 0; i < static_cast<int>(kIntFields.size()); ++i) {
    record->*kIntFields[i] = stmt.GetInt64Field(kFirstIntColumn + i);
  }
  for (int i = 0; i < static_cast<int>(kTextFields.size()); ++i) {
    // Columns 0-16 hold the first 17 texts; the rest follow the text column.
    const int column = i < kFirstIntColumn ? i : i + kIntFields.size() + 1;
    record->*kTextFields[i] = stmt.GetTextField16(column);
  }
  static_assert(kFirstIntColumn + 7 == kTextColumn);
}

}  // namespace zettrapad
