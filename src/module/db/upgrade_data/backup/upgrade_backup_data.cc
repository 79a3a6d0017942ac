/*
 * Turns the rows of the old "backups" table into BackupV1Record values. UpgradeLegacyBackups reads
 * the table, sorts the rows by kind, leaves out those whose note is not in the upgrade set, keeps
 * the newest few for each note and converts just these. A converter parses the row's JSON into the
 * old layout, maps its content or items to the current backup types and writes them out as JSON
 * again. The rowids gathered on the way are what ClearLegacyBackups later works from, so it needs
 * the same |read| object and has to come after the upgrade.
 */
#include "src/module/db/upgrade_data/backup/upgrade_backup_data.h"

#include <algorithm>
#include <map>

#include "kit/base/format.h"
#include "src/core/app_constants.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/module/db/upgrade_data/backup/backup_note_define.h"
#include "src/module/db/upgrade_data/legacy_operation_names.h"
#include "src/module/db/upgrade_data/legacy_reminders.h"
#include "src/tool/time/item_remind.h"

namespace zettrapad {

namespace {

// Pairs the old table's column names with the members they fill. The data_version column is read,
// but BackupRecordOf does not carry it over.
const std::vector<LegacyColumn<LegacyBackupRecord>>& BackupColumns() {
  using R = LegacyBackupRecord;
  static const std::vector<LegacyColumn<R>> columns = {
      TextColumn("data_version", &R::data_version),
      TextColumn("operation", &R::operation),
      TextColumn("belong_local_container_id", &R::belong_local_container_id),
      TextColumn("object_details", &R::object_details),
      TextColumn("backup_id", &R::backup_id),
      TextColumn("operater", &R::operater),
      Int64Column("backup_at", &R::backup_at),
  };
  return columns;
}

// |operation| is passed in rather than copied because the row holds the old name of the kind.
// |backup_at| keeps the unit it has in the row.
BackupV1Record BackupRecordOf(const LegacyBackupRecord& row, const std::u16string& operation,
                              std::u16string details) {
  BackupV1Record record;
  record.operation = operation;
  record.belong_note_id = row.belong_local_container_id;
  record.object_details = std::move(details);
  record.backup_id = row.backup_id;
  record.operater = row.operater;
  record.backup_at = row.backup_at;
  return record;
}

// Fills what both to-do layouts store alike. The reminder is left to the callers, because the
// layouts keep it under different keys. Old items have no priority, so they get the default
// quadrant.
template <class Item>
void FillTodoCommon(const Item& old, UserTodoItemBackupContent& item) {
  item.content = old.content;
  item.priority = gAppConstants->default_item_quadrant;
  CopyLegacyTodoPeople(old, item, item);
  item.top_at = old.top_at;
  item.sort = old.sort;
  item.create_at = old.create_at;
  item.update_at = old.update_at;
}

}  // namespace

UserTodoItemBackupContent LegacyTodoItemContent(const LegacyBackupTodoItem& old,
                                                const LegacyClock& now) {
  const AppConstants& c = *gAppConstants;
  UserTodoItemBackupContent item;
  FillTodoCommon(old, item);
  item.notify_sms = old.remind_sms;
  // The old layout has a single popup switch, so it sets both the desktop and the mobile one.
  item.notify_desktop_popup = item.notify_mobile_popup = old.remind_popup;
  item.notify_year = ParseLegacyNumber(old.remind_year);
  item.notify_month = ParseLegacyNumber(old.remind_month);
  item.notify_day = ParseLegacyNumber(old.remind_day);
  item.notify_hour = ParseLegacyNumber(old.remind_hour);
  item.notify_minute = ParseLegacyNumber(old.remind_minute);
  // The date fields above are copied in any case, but the aheads, the pattern and |constant_at|
  // are set only if at least one way of notifying is on; otherwise they keep the new item's
  // defaults.
  if (AnyWayOn(item.notify_sms, item.notify_desktop_popup, item.notify_mobile_popup)) {
    item.notify_predefined_aheads = c.ahead_right;
    item.constant_pattern = c.constant_pattern_once;
    // Zero-padded local date and time: 2024, 3, 5, 9 and 7 give "2024-03-05 09:07:00". The old
    // layout has no seconds, hence the constant 0. The casts make the arguments match %lld.
    item.constant_at = nbase::FormatWideString(
        u"%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(item.notify_year),
        static_cast<long long>(item.notify_month), static_cast<long long>(item.notify_day),
        static_cast<long long>(item.notify_hour), static_cast<long long>(item.notify_minute), 0LL);
  }
  // Worked out last, since it depends on the reminder fields filled above.
  item.next_remind_at = TodoRecordNextRemindAt(item, now);
  return item;
}

// The extended layout has its reminder in notify_ and constant_ keys, which ParseLegacyTodoNotify
// moves over; that has to happen before the next reminder time is computed.
UserTodoItemBackupContent LegacyTodoExItemContent(const LegacyBackupTodoItemEx& old,
                                                  const LegacyClock& now) {
  UserTodoItemBackupContent item;
  FillTodoCommon(old, item);
  ParseLegacyTodoNotify(old, item);
  item.next_remind_at = TodoRecordNextRemindAt(item, now);
  return item;
}

UserRemindItemBackupContent LegacyRemindItemContent(const LegacyBackupRemindItem& old,
                                                    const LegacyClock& now) {
  UserRemindItemBackupContent item;
  item.content = old.content;
  // Has to precede RemindRecordNextRemindAt, which works from the parsed reminder.
  ParseLegacyRemindReminder(old, item);
  item.top_at = old.top_at;
  item.sort = old.sort;
  item.create_at = old.create_at;
  item.update_at = old.update_at;
  item.next_remind_at = RemindRecordNextRemindAt(item, now);
  return item;
}

// Has no top or sort to copy, as the old layout lacks both. One call yields two times, the next
// reminder and the completion, from the reminder parsed before it.
UserTimeAxisItemBackupContent LegacyTimeAxisItemContent(const LegacyBackupTimeAxisItem& old,
                                                        const LegacyClock& now) {
  UserTimeAxisItemBackupContent item;
  item.content = old.content;
  item.priority = gAppConstants->default_item_quadrant;
  ParseLegacyTimeAxisReminder(old, item);
  item.create_at = old.create_at;
  item.update_at = old.update_at;
  TimeAxisRecordRemindTimes(item, now, &item.next_remind_at, &item.complete_at);
  return item;
}

namespace {

// Parses the row as |Note|, converts the items one by one in their order and returns the new list
// as JSON text. Only the items go into the result: the header, with the |theme| it was given, is
// read but not written.
template <class Note, class Convert>
std::u16string ItemsText(const LegacyBackupRecord& row, const std::u16string& theme,
                         Convert convert) {
  Note note;
  note.FromJson(row.object_details, theme);
  using Backup = ItemListTextOf<decltype(convert(note.items.front()))>;
  // The list type follows from what |convert| returns. The front() in the alias above is inside
  // decltype and never runs, so a note without items is fine.
  Backup backup;
  backup.items.reserve(note.items.size());
  for (const auto& old : note.items) backup.items.push_back(convert(old));
  return backup.ToJson();
}

}  // namespace

BackupV1Record ConvertLegacyNormalBackup(const LegacyBackupRecord& row) {
  LegacyBackupNormalNote note;
  note.FromJson(row.object_details);
  // The content takes the backup time in microseconds: 1700000000 in the row becomes
  // 1700000000000000. The record made below keeps the row's own value.
  NormalNoteBackupContent content{note.header.content, row.backup_at * 1000000};
  return BackupRecordOf(row, gAppConstants->backup_user_normal_note, content.ToJson());
}

BackupV1Record ConvertLegacyTodoBackup(const LegacyBackupRecord& row, const LegacyClock& now) {
  const AppConstants& c = *gAppConstants;
  return BackupRecordOf(row, c.backup_user_todo_note,
                        ItemsText<LegacyBackupTodoNote>(row, c.default_theme_todo_note,
                                                        [&](const LegacyBackupTodoItem& old) {
                                                          return LegacyTodoItemContent(old, now);
                                                        }));
}

// Both to-do layouts end up under the same operation name and item type, so the difference between
// them stops here.
BackupV1Record ConvertLegacyTodoExBackup(const LegacyBackupRecord& row, const LegacyClock& now) {
  const AppConstants& c = *gAppConstants;
  return BackupRecordOf(row, c.backup_user_todo_note,
                        ItemsText<LegacyBackupTodoNoteEx>(
                            row, c.default_theme_todo_note, [&](const LegacyBackupTodoItemEx& old) {
                              return LegacyTodoExItemContent(old, now);
                            }));
}

BackupV1Record ConvertLegacyRemindBackup(const LegacyBackupRecord& row, const LegacyClock& now) {
  const AppConstants& c = *gAppConstants;
  return BackupRecordOf(
      row, c.backup_user_remind_note,
      ItemsText<LegacyBackupRemindNote>(
          row, c.default_theme_remind_note,
          [&](const LegacyBackupRemindItem& old) { return LegacyRemindItemContent(old, now); }));
}

BackupV1Record ConvertLegacyTimeAxisBackup(const LegacyBackupRecord& row, const LegacyClock& now) {
  const AppConstants& c = *gAppConstants;
  return BackupRecordOf(
      row, c.backup_user_timeaxis_note,
      ItemsText<LegacyBackupTimeAxisNote>(row, c.default_theme_timeaxis_note,
                                          [&](const LegacyBackupTimeAxisItem& old) {
                                            return LegacyTimeAxisItemContent(old, now);
                                          }));
}

// Returns false when the table cannot be read; |out| is then untouched, though |read| may already
// hold some rowids.
bool UpgradeLegacyBackups(ndb::SQLiteDB& db, const LegacyNoteUpgradeSet& notes,
                          const LegacyClock& now, std::vector<BackupV1Record>* out,
                          LegacyRowsRead* read) {
  using Names = LegacyOperationTypeNames;
  enum Kind { kNormal, kTodo, kTodoEx, kRemind, kTimeAxis };
  // The rowid is kept beside the row because it decides between backups of the same time.
  struct Kept {
    int64_t rowid;
    Kind kind;
    LegacyBackupRecord row;
  };
  auto has = [](const auto& map, const std::u16string& id) { return map.count(id) != 0; };
  std::map<std::u16string, std::vector<Kept>> by_note;
  const bool ok = ReadLegacyTable<LegacyBackupRecord>(
      db, "backups", BackupColumns(), [&](int64_t rowid, LegacyBackupRecord&& row) {
        const std::u16string& op = row.operation;
        const std::u16string& id = row.belong_local_container_id;
        Kind kind;
        bool known = true;
        if (op == Names::kBackupNormalNote) {
          kind = kNormal;
          known = has(notes.old_normal_containers, id);
        } else if (op == Names::kBackupTodoNote || op == Names::kBackupTodoNoteEx) {
          kind = op == Names::kBackupTodoNote ? kTodo : kTodoEx;
          known = has(notes.old_todo_containers, id);
        } else if (op == Names::kBackupRemindNote) {
          kind = kRemind;
          known = has(notes.old_remind_containers, id);
        } else if (op == Names::kBackupTimeaxisNote) {
          kind = kTimeAxis;
          known = has(notes.old_timeaxis_containers, id);
        } else {
          // Returning before |read| gets the rowid leaves a row of an unknown kind out of the
          // later clearing.
          LogLegacyRowKept("backups", op);
          return;
        }
        // Added before |known| is looked at, so a row whose note is not in the upgrade set counts
        // as read although it is not converted.
        read->Add("backups", rowid);
        // |op| and |id| refer into |row|, so neither may be used after the move. The map lookup by
        // |id| is still fine, as it is evaluated before the argument of push_back.
        if (known) by_note[id].push_back({rowid, kind, std::move(row)});
      });
  if (!ok) return false;
  // A negative setting becomes 0, which keeps no backups; cast directly to size_t it would turn
  // into a huge limit.
  const size_t limit = static_cast<size_t>(std::max(0, gAppConstants->backups_per_note));
  // Newest first, and for equal times the higher rowid first. Rowids differ within a table, so the
  // order is fully determined even though std::sort is not stable. With times 100, 100 and 90 at
  // rowids 4, 7 and 9 the order is 7, 4, 9, and a limit of 2 drops 9.
  auto newer = [](const Kept& a, const Kept& b) {
    return a.row.backup_at != b.row.backup_at ? a.row.backup_at > b.row.backup_at
                                              : a.rowid > b.rowid;
  };
  std::vector<Kept> kept;
  for (auto& [id, rows] : by_note) {
    std::sort(rows.begin(), rows.end(), newer);
    if (rows.size() > limit) rows.resize(limit);
    for (Kept& k : rows) kept.push_back(std::move(k));
  }
  // The rows stand grouped by note id at this point; sorting again merges the groups into one
  // newest-first list.
  std::sort(kept.begin(), kept.end(), newer);
  std::vector<BackupV1Record> result;
  result.reserve(kept.size());
  // Converting only after the cut means the JSON of dropped backups is never parsed.
  for (const Kept& k : kept) {
    switch (k.kind) {
      case kNormal:
        result.push_back(ConvertLegacyNormalBackup(k.row));
        break;
      case kTodo:
        result.push_back(ConvertLegacyTodoBackup(k.row, now));
        break;
      case kTodoEx:
        result.push_back(ConvertLegacyTodoExBackup(k.row, now));
        break;
      case kRemind:
        result.push_back(ConvertLegacyRemindBackup(k.row, now));
        break;
      case kTimeAxis:
        result.push_back(ConvertLegacyTimeAxisBackup(k.row, now));
        break;
    }
  }
  *out = std::move(result);
  return true;
}

// Goes by the rowids in |read|, not by the whole table, so rows that the upgrade did not record
// are not part of the request.
bool ClearLegacyBackups(ndb::SQLiteDB& db, const LegacyRowsRead& read) {
  return read.Remove(db, "backups", u"旧版本备份记录");
}

}  // namespace zettrapad
