// Runs of item columns in table order that both the whole-row tables and the
// change writers name: the writers set a run from a payload holding the same
// members, so a column's place and bind order are written down once. R is any
// record or payload that holds the members (directly or through the shared
// base structs).
#pragma once

#include <string>
#include <vector>

#include "src/module/db/table_columns.h"

namespace zettrapad {

// notify_sms … notify_minute
template <class R>
TableColumns<R> TodoItemScheduleColumns() {
  using C = TableColumn<R>;
  // The list order is the order ColumnSets binds in, so a column moved here moves its value too.
  // Members that R inherits from a base struct work as well, because a pointer to a base member
  // converts to a pointer to a member of R.
  return {C::Text("notify_sms", &R::notify_sms),
          C::Text("notify_desktop_popup", &R::notify_desktop_popup),
          C::Text("notify_mobile_popup", &R::notify_mobile_popup),
          C::Integer("notify_year", &R::notify_year),
          C::Integer("notify_month", &R::notify_month),
          C::Integer("notify_day", &R::notify_day),
          C::Integer("notify_hour", &R::notify_hour),
          C::Integer("notify_minute", &R::notify_minute)};
}

// notify_predefined_aheads … constant_at
template <class R>
TableColumns<R> TodoItemRepeatColumns() {
  using C = TableColumn<R>;
  // The kind has to match the member's type: constant_days_of_week, constant_days_of_month and
  // constant_months_of_year are integers, while constant_days_of_year and constant_dates are text.
  return {C::Text("notify_predefined_aheads", &R::notify_predefined_aheads),
          C::Text("notify_custom_aheads", &R::notify_custom_aheads),
          C::Text("constant_pattern", &R::constant_pattern),
          C::Integer("constant_days_of_week", &R::constant_days_of_week),
          C::Integer("constant_days_of_month", &R::constant_days_of_month),
          C::Integer("constant_months_of_year", &R::constant_months_of_year),
          C::Text("constant_days_of_year", &R::constant_days_of_year),
          C::Text("constant_dates", &R::constant_dates),
          C::Integer("constant_year_from", &R::constant_year_from),
          C::Integer("constant_month_from", &R::constant_month_from),
          C::Integer("constant_day_from", &R::constant_day_from),
          C::Integer("constant_year_to", &R::constant_year_to),
          C::Integer("constant_month_to", &R::constant_month_to),
          C::Integer("constant_day_to", &R::constant_day_to),
          C::Text("constant_over_pattern", &R::constant_over_pattern),
          C::Integer("constant_times", &R::constant_times),
          C::Text("constant_at", &R::constant_at)};
}

// remind_sms … remind_interval
template <class R>
TableColumns<R> RemindItemRemindColumns() {
  using C = TableColumn<R>;
  // remind_pattern sits between the popup flags and the date, so the shorter time-axis run is not
  // a prefix of this one and has its own list.
  return {C::Text("remind_sms", &R::remind_sms),
          C::Text("remind_desktop_popup", &R::remind_desktop_popup),
          C::Text("remind_mobile_popup", &R::remind_mobile_popup),
          C::Text("remind_pattern", &R::remind_pattern),
          C::Integer("remind_year", &R::remind_year),
          C::Integer("remind_month", &R::remind_month),
          C::Integer("remind_day", &R::remind_day),
          C::Integer("remind_hour", &R::remind_hour),
          C::Integer("remind_minute", &R::remind_minute),
          C::Integer("remind_days_of_month", &R::remind_days_of_month),
          C::Integer("remind_days_of_week", &R::remind_days_of_week),
          C::Integer("remind_hour_from", &R::remind_hour_from),
          C::Integer("remind_hour_to", &R::remind_hour_to),
          C::Integer("remind_minute_from", &R::remind_minute_from),
          C::Integer("remind_minute_to", &R::remind_minute_to),
          C::Integer("remind_interval", &R::remind_interval)};
}

// remind_sms … remind_minute of the time-axis items
template <class R>
TableColumns<R> TimeAxisItemRemindColumns() {
  using C = TableColumn<R>;
  return {C::Text("remind_sms", &R::remind_sms),
          C::Text("remind_desktop_popup", &R::remind_desktop_popup),
          C::Text("remind_mobile_popup", &R::remind_mobile_popup),
          C::Integer("remind_year", &R::remind_year),
          C::Integer("remind_month", &R::remind_month),
          C::Integer("remind_day", &R::remind_day),
          C::Integer("remind_hour", &R::remind_hour),
          C::Integer("remind_minute", &R::remind_minute)};
}

// The SET list of an UPDATE and its binds, built run by run in bind order.
class ColumnSets {
 public:
  template <class R>
  ColumnSets& Add(const TableColumns<R>& run, const R& record) {
    for (const TableColumn<R>& column : run) {
      // The kind tells which member pointer of the column to read. There is no default branch, so
      // a kind without a case here would add neither a column nor a value.
      switch (column.kind) {
        case TableColumn<R>::Kind::kText:
          Add(column.name, record.*column.text);
          break;
        case TableColumn<R>::Kind::kInteger:
          Add(column.name, record.*column.integer);
          break;
        case TableColumn<R>::Kind::kPlainText:
          // The bound value is computed from the text member the column points at, not copied from
          // a member of its own.
          Add(column.name, PlainTextOfContent(record.*column.text));
          break;
      }
    }
    // Returning the object lets runs and single columns be chained; the order of the calls is the
    // bind order.
    return *this;
  }
  // Adds one placeholder and one value together, which keeps the n-th "?" matched to
  // values()[n-1]. Adding notify_year and then notify_month gives "notify_year=?, notify_month=?"
  // with two values. The name goes into the SQL text as it is and a repeated column is not
  // dropped, so callers pass plain column names, each once.
  ColumnSets& Add(const std::string& column, DataDB::SqlValue value) {
    sets_ += (sets_.empty() ? "" : ", ") + column + "=?";
    values_.push_back(std::move(value));
    return *this;
  }

  // Empty until something is added, and an UPDATE with an empty SET list is not valid SQL.
  // Placeholders that follow the list, as in a WHERE clause, need their values bound after
  // values().
  const std::string& sets() const { return sets_; }
  const std::vector<DataDB::SqlValue>& values() const { return values_; }

 private:
  // Grows in step with values_; changing one without the other would shift every later bind.
  std::string sets_;
  std::vector<DataDB::SqlValue> values_;
};

}  // namespace zettrapad
