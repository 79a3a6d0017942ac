#include "src/module/db/upgrade_data/item/upgrade_item_data.h"

#include "src/core/app_constants.h"
#include "src/module/db/upgrade_data/legacy_reminders.h"

namespace zettrapad {

namespace {

#define ZP_TEXT(name) TextColumn(#name, &R::name)
#define ZP_INT(name) Int64Column(#name, &R::name)

const std::vector<LegacyColumn<LegacyTodoItemRecord>>& TodoItemColumns() {
  using R = LegacyTodoItemRecord;
  static const std::vector<LegacyColumn<R>> columns = {
      ZP_TEXT(data_version),
      ZP_TEXT(owner_id),
      ZP_TEXT(local_container_id),
      ZP_TEXT(remote_container_id),
      ZP_TEXT(local_item_id),
      ZP_TEXT(remote_item_id),
      ZP_TEXT(body),
      ZP_TEXT(top),
      ZP_TEXT(done),
      ZP_TEXT(remind_year),
      ZP_TEXT(remind_month),
      ZP_TEXT(remind_day),
      ZP_TEXT(remind_hour),
      ZP_TEXT(remind_minute),
      ZP_TEXT(remind_sms),
      ZP_TEXT(remind_popup),
      ZP_TEXT(remind_user_ids),
      ZP_INT(create_at),
      ZP_INT(update_at),
      ZP_INT(delete_at),
      ZP_INT(top_at),
      ZP_INT(done_at),
      ZP_INT(sort),
      ZP_INT(next_remind_at),
      ZP_TEXT(notify_sms),
      ZP_TEXT(notify_popup),
      ZP_TEXT(notify_year),
      ZP_TEXT(notify_month),
      ZP_TEXT(notify_day),
      ZP_TEXT(notify_hour),
      ZP_TEXT(notify_minute),
      ZP_TEXT(notify_user_ids),
      ZP_TEXT(notify_predefined_aheads),
      ZP_TEXT(notify_custom_aheads),
      ZP_TEXT(constant_pattern),
      ZP_TEXT(constant_days_of_week),
      ZP_TEXT(constant_days_of_month),
      ZP_TEXT(constant_months_of_year),
      ZP_TEXT(constant_days_of_year),
      ZP_TEXT(constant_dates),
      ZP_TEXT(constant_year_from),
      ZP_TEXT(constant_month_from),
      ZP_TEXT(constant_day_from),
      ZP_TEXT(constant_year_to),
      ZP_TEXT(constant_month_to),
      ZP_TEXT(constant_day_to),
      ZP_TEXT(constant_over_pattern),
      ZP_TEXT(constant_times),
      ZP_TEXT(constant_at),
      ZP_TEXT(doer_id),
      ZP_TEXT(doer_username),
      ZP_TEXT(doer_nickname),
      ZP_TEXT(closed),
      ZP_TEXT(creater_id),
      ZP_TEXT(creater_username),
      ZP_TEXT(creater_nickname),
  };
  return columns;
}

const std::vector<LegacyColumn<LegacyRemindItemRecord>>& RemindItemColumns() {
  using R = LegacyRemindItemRecord;
  static const std::vector<LegacyColumn<R>> columns = {
      ZP_TEXT(data_version),
      ZP_TEXT(owner_id),
      ZP_TEXT(local_container_id),
      ZP_TEXT(remote_container_id),
      ZP_TEXT(local_item_id),
      ZP_TEXT(remote_item_id),
      ZP_TEXT(body),
      ZP_TEXT(top),
      ZP_INT(sort),
      ZP_TEXT(remind_pattern),
      ZP_TEXT(remind_year),
      ZP_TEXT(remind_month),
      ZP_TEXT(remind_day),
      ZP_TEXT(remind_hour),
      ZP_TEXT(remind_minute),
      ZP_TEXT(remind_sms),
      ZP_TEXT(remind_popup),
      ZP_TEXT(remind_days_of_month),
      ZP_TEXT(remind_days_of_week),
      ZP_TEXT(remind_hour_from),
      ZP_TEXT(remind_hour_to),
      ZP_TEXT(remind_minute_from),
      ZP_TEXT(remind_minute_to),
      ZP_TEXT(remind_interval),
      ZP_TEXT(remind_user_ids),
      ZP_INT(create_at),
      ZP_INT(update_at),
      ZP_INT(delete_at),
      ZP_INT(top_at),
      ZP_INT(next_remind_at),
  };
  return columns;
}

const std::vector<LegacyColumn<LegacyTimeAxisItemRecord>>& ItemTimeAxisColumns() {
  using R = LegacyTimeAxisItemRecord;
  static const std::vector<LegacyColumn<R>> columns = {
      ZP_TEXT(data_version),
      ZP_TEXT(owner_id),
      ZP_TEXT(local_container_id),
      ZP_TEXT(remote_container_id),
      ZP_TEXT(local_item_id),
      ZP_TEXT(remote_item_id),
      ZP_TEXT(body),
      ZP_TEXT(remind_year),
      ZP_TEXT(remind_month),
      ZP_TEXT(remind_day),
      ZP_TEXT(remind_hour),
      ZP_TEXT(remind_minute),
      ZP_TEXT(remind_sms),
      ZP_TEXT(remind_popup),
      ZP_TEXT(remind_user_ids),
      ZP_INT(create_at),
      ZP_INT(update_at),
      ZP_INT(delete_at),
      ZP_INT(complete_at),
      ZP_INT(next_remind_at),
  };
  return columns;
}

#undef ZP_TEXT
#undef ZP_INT

// Items of notes that were converted go to |keep|; every row read is named.
template <class R, class Notes, class Keep>
bool ReadOldItems(ndb::SQLiteDB& db, const std::string& table,
                  const std::vector<LegacyColumn<R>>& columns, const Notes& notes,
                  LegacyRowsRead* read, Keep keep) {
  return ReadLegacyTable<R>(db, table, columns, [&](int64_t rowid, R&& row) {
    read->Add(table, rowid);
    if (notes.count(row.local_container_id) != 0) keep(std::move(row));
  });
}

template <class Item, class Old>
void FillIds(const Old& old, Item& item) {
  item.local_item_id = old.local_item_id;
  item.remote_item_id = old.remote_item_id;
  item.local_note_id = old.local_container_id;
  item.remote_note_id = old.remote_container_id;
  item.user_id = old.owner_id;
  item.content = old.body;
  item.create_at = old.create_at;
  item.update_at = old.update_at;
  item.delete_at = old.delete_at;
  item.next_remind_at = old.next_remind_at;
}

}  // namespace

UserTodoItemRecord ConvertLegacyTodoItem(const LegacyTodoItemRecord& old) {
  UserTodoItemRecord item;
  FillIds(old, item);
  item.original_content.clear();
  item.original_content_save_at = 0;
  item.priority = gAppConstants->default_item_quadrant;
  CopyLegacyTodoPeople(old, item, item);
  ParseLegacyTodoNotify(old, item);
  item.top_at = old.top_at;
  item.sort = old.sort;
  return item;
}

UserRemindItemRecord ConvertLegacyRemindItem(const LegacyRemindItemRecord& old) {
  UserRemindItemRecord item;
  FillIds(old, item);
  ParseLegacyRemindReminder(old, item);
  item.top_at = old.top_at;
  item.sort = old.sort;
  return item;
}

UserTimeAxisItemRecord ConvertLegacyTimeAxisItem(const LegacyTimeAxisItemRecord& old) {
  UserTimeAxisItemRecord item;
  FillIds(old, item);
  item.priority = gAppConstants->default_item_quadrant;
  ParseLegacyTimeAxisReminder(old, item);
  item.complete_at = old.complete_at;
  return item;
}

bool UpgradeLegacyItems(ndb::SQLiteDB& db, const LegacyNoteUpgradeSet& notes,
                        LegacyItemUpgradeSet* items, LegacyRowsRead* read) {
  LegacyItemUpgradeSet result;
  const bool ok = ReadOldItems<LegacyTodoItemRecord>(
                      db, "todo_items", TodoItemColumns(), notes.old_todo_containers, read,
                      [&](LegacyTodoItemRecord&& row) {
                        result.new_todo_items.push_back(ConvertLegacyTodoItem(row));
                        result.old_todo_items.emplace(row.local_item_id, std::move(row));
                      }) &&
                  ReadOldItems<LegacyRemindItemRecord>(
                      db, "remind_items", RemindItemColumns(), notes.old_remind_containers, read,
                      [&](LegacyRemindItemRecord&& row) {
                        result.new_remind_items.push_back(ConvertLegacyRemindItem(row));
                        result.old_remind_items.emplace(row.local_item_id, std::move(row));
                      }) &&
                  ReadOldItems<LegacyTimeAxisItemRecord>(
                      db, "timeaxis_items", ItemTimeAxisColumns(), notes.old_timeaxis_containers,
                      read, [&](LegacyTimeAxisItemRecord&& row) {
                        result.new_timeaxis_items.push_back(ConvertLegacyTimeAxisItem(row));
                        result.old_timeaxis_items.emplace(row.local_item_id, std::move(row));
                      });
  if (!ok) return false;
  *items = std::move(result);
  return true;
}

bool ClearLegacyItemTables(ndb::SQLiteDB& db, const LegacyRowsRead& read) {
  return read.Remove(db, "todo_items", u"旧版本待办事项") &&
         read.Remove(db, "remind_items", u"旧版本提醒事项") &&
         read.Remove(db, "timeaxis_items", u"旧版本时间轴事项");
}

}  // namespace zettrapad
