// Open's steps over data of earlier versions: the legacy-upgrade driver and
// the to-do pop-up time recalculation.
#include <sqlite3.h>

#include <mutex>
#include <string>
#include <vector>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_layouts.h"
#include "src/module/db/upgrade_data/backup/upgrade_backup_data.h"
#include "src/module/db/upgrade_data/item/upgrade_item_data.h"
#include "src/module/db/upgrade_data/legacy_table_reader.h"
#include "src/module/db/upgrade_data/note/upgrade_combined_data.h"
#include "src/module/db/upgrade_data/notice/upgrade_notice_data.h"
#include "src/module/db/upgrade_data/operation/upgrade_operation_data.h"
#include "src/module/db/upgrade_data/recycle/upgrade_recycle_data.h"
#include "src/module/db/upgrade_data/sync_at/upgrade_sync_at_data.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/time_format.h"

namespace zettrapad {

namespace {

// Reading the old rows is the first half of a run, storing the new ones the
// second; a call only when the whole percentage moves.
class UpgradeProgress {
 public:
  UpgradeProgress(std::function<void(int64_t, int64_t)> report, int64_t rows)
      : report_(std::move(report)), total_(2 * rows) {}

  void Read(size_t rows) { Report(static_cast<int64_t>(rows)); }
  void Stored(size_t done, size_t of) {
    Report(total_ / 2 +
           (of == 0 ? total_ / 2
                    : static_cast<int64_t>(done) * (total_ / 2) / static_cast<int64_t>(of)));
  }

 private:
  void Report(int64_t done) {
    if (!report_ || total_ == 0) return;
    if (done > total_) done = total_;
    const int64_t percent = done * 100 / total_;
    if (percent <= last_percent_) return;
    last_percent_ = percent;
    report_(done, total_);
  }

  std::function<void(int64_t, int64_t)> report_;
  int64_t total_;
  int64_t last_percent_ = 0;
};

// The open to-do items whose desktop pop-up is on. A failed read leaves fewer
// rows, without a line: the open goes on with them.
template <class Record>
std::vector<Record> OpenPopupItems(DataDB& db, const char* table,
                                   void (*reader)(const ndb::SQLiteStatement&, Record&)) {
  std::vector<Record> items;
  db.ReadRows(std::string("SELECT * FROM ") + table +
                  " WHERE done_at=0 AND notify_desktop_popup=? AND delete_at=0",
              {gAppConstants->setting_on}, AppendEachRow(&items, reader), {});
  return items;
}

// The pop-up time an open stores. A stored time that has passed was missed
// while the program was closed (a given pop-up stores its next time, or 0):
// it stays, so that the reminder check gives that one pop-up and counts the
// next time from it.
template <class Record>
int64_t PopupTimeAtOpen(const Record& item, int64_t now) {
  if (item.next_remind_at > 0 && item.next_remind_at <= now) return item.next_remind_at;
  return TodoRecordNextRemindAt(item, [now] { return now; });
}

}  // namespace

bool DataDB::UpgradeLegacyData() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const int64_t legacy_rows = CountLegacyRows(db_);
  // A current file's old tables are empty: the readers would find nothing at
  // every open, and reading a dozen tables by their columns cost more than
  // the rest of the open's steps together. Only the window transfer, which
  // reads current tables under its own flag, is left to run.
  if (legacy_rows == 0 && !HasLegacySyncCounterRows(db_)) {
    UpgradeLegacyCombinedWindows(db_);
    return true;
  }
  UpgradeProgress progress(options_.legacy_upgrade_progress, legacy_rows);
  const LegacyClock now = options_.reminder_clock
                              ? options_.reminder_clock
                              : LegacyClock([] { return GetCurrentTimeMicros() / 1000000; });
  LegacyRowsRead read;
  read.set_on_add([&](size_t count) { progress.Read(count); });
  {
    // One transaction for the run; the writers inside open no savepoints.
    WholeWriteScope scope(*this);
    UpgradeLegacyCombinedWindows(db_);
    LegacyFolderUpgradeSet folders;
    LegacyNoteUpgradeSet notes;
    LegacyItemUpgradeSet items;
    std::vector<BackupV1Record> backups;
    std::vector<NoticeV1Record> notices;
    std::vector<RecycleV1Record> recycles;
    LegacySyncCounters counters;
    std::vector<OperationRecord> entries;
    // The recycle bin and the offline operations of the older version convert
    // around the notices: the bin before them, the operations after.
    const bool converted =
        UpgradeLegacyFolders(db_, &folders, &read) &&
        UpgradeLegacyNotes(db_, folders, &notes, &read) &&
        UpgradeLegacyItems(db_, notes, &items, &read) &&
        UpgradeLegacyBackups(db_, notes, now, &backups, &read) &&
        UpgradeLegacyRecycles(db_, now, &recycles, &read) &&
        UpgradeLegacyNotices(db_, notes, &notices, &read) &&
        UpgradeLegacyOperations(db_, {folders, notes, items, now}, &entries, &read) &&
        ReadLegacySyncCounters(db_, &counters);
    if (!converted) {
      ZLOG_ERR(u"{0}") << nbase::FormatWideString(u"转化新版本数据失败，%d",
                                                  db_.GetLastErrorCode());
      scope.Rollback();
      return false;
    }

    const size_t to_store = folders.new_folders.size() + notes.new_normal_notes.size() +
                            notes.new_todo_notes.size() + notes.new_remind_notes.size() +
                            notes.new_timeaxis_notes.size() + items.new_todo_items.size() +
                            items.new_remind_items.size() + items.new_timeaxis_items.size() +
                            backups.size() + notices.size() + recycles.size() + entries.size();
    size_t stored = 0;
    // A record whose id the current table holds already is left out: the
    // current row wins.
    auto store = [&](const auto& list, const char* exists_sql, auto id_of, auto insert) {
      for (const auto& record : list) {
        progress.Stored(++stored, to_store);
        if (ReadRow(
                exists_sql, {id_of(record)}, [](const ndb::SQLiteStatement&) {}, {}, false)) {
          continue;
        }
        if (!(this->*insert)(record)) return false;
      }
      return true;
    };
    auto note_id = [](const auto& r) { return r.local_note_id; };
    auto item_id = [](const auto& r) { return r.local_item_id; };
    bool saved =
        store(
            folders.new_folders, "SELECT 1 FROM user_folders WHERE local_folder_id=?",
            [](const UserFolderRecord& r) { return r.local_folder_id; },
            &DataDB::InsertUserFolder) &&
        store(notes.new_normal_notes, "SELECT 1 FROM user_normal_notes WHERE local_note_id=?",
              note_id, &DataDB::InsertUserNormalNote) &&
        store(notes.new_todo_notes, "SELECT 1 FROM user_todo_notes WHERE local_note_id=?", note_id,
              &DataDB::InsertUserTodoNote) &&
        store(notes.new_remind_notes, "SELECT 1 FROM user_remind_notes WHERE local_note_id=?",
              note_id, &DataDB::InsertUserRemindNote) &&
        store(notes.new_timeaxis_notes, "SELECT 1 FROM user_timeaxis_notes WHERE local_note_id=?",
              note_id, &DataDB::InsertUserTimeAxisNote) &&
        store(items.new_todo_items, "SELECT 1 FROM user_todo_items WHERE local_item_id=?", item_id,
              &DataDB::InsertUserTodoItem) &&
        store(items.new_remind_items, "SELECT 1 FROM user_remind_items WHERE local_item_id=?",
              item_id, &DataDB::InsertUserRemindItem) &&
        store(items.new_timeaxis_items, "SELECT 1 FROM user_timeaxis_items WHERE local_item_id=?",
              item_id, &DataDB::InsertUserTimeAxisItem);
    if (saved) {
      std::vector<BackupV1Record> fresh;
      for (BackupV1Record& r : backups) {
        progress.Stored(++stored, to_store);
        if (!ReadRow(
                "SELECT 1 FROM backups_v1 WHERE backup_id=?", {r.backup_id},
                [](const ndb::SQLiteStatement&) {}, {}, false)) {
          fresh.push_back(std::move(r));
        }
      }
      saved = InsertBackupRecords(fresh);
    }
    // The recycle-bin records go before the notices, the operation-log
    // entries after them.
    if (saved) {
      std::vector<RecycleV1Record> fresh;
      for (RecycleV1Record& r : recycles) {
        progress.Stored(++stored, to_store);
        if (!ReadRow(
                "SELECT 1 FROM recycles_v1 WHERE recycle_id=?", {r.recycle_id},
                [](const ndb::SQLiteStatement&) {}, {}, false)) {
          fresh.push_back(std::move(r));
        }
      }
      saved = InsertRecycleRecords(fresh);
    }
    if (saved) {
      saved = InsertNotices(notices);
      stored += notices.size();
      progress.Stored(stored, to_store);
    }
    // The offline changes in their old order, each numbered anew.
    for (const OperationRecord& entry : entries) {
      saved = saved && InsertOperation(entry);
      if (saved) progress.Stored(++stored, to_store);
    }
    for (const LegacySyncCounter& c : counters.notes) {
      saved = saved && SetUserNoteSyncAt(c.note_type, c.lastest_update_at);
    }
    for (const LegacySyncCounter& c : counters.items) {
      saved = saved && SetUserItemSyncAt(c.note_type, c.lastest_update_at);
    }
    if (!saved) {
      ZLOG_ERR(u"{0}") << nbase::FormatWideString(u"保存产生的新版本数据失败，%d",
                                                  db_.GetLastErrorCode());
      scope.Rollback();
      return false;
    }

    // The old recycle bin is cleared before the notices, the operations after
    // them, the counter tables last.
    if (!ClearLegacyFolderTables(db_, read) || !ClearLegacyNoteTables(db_, read) ||
        !ClearLegacyItemTables(db_, read) || !ClearLegacyBackups(db_, read) ||
        !ClearLegacyRecycles(db_, read) || !ClearLegacyNotices(db_, read) ||
        !ClearLegacyOperations(db_, read) || !ClearLegacySyncCounterTables(db_)) {
      ZLOG_ERR(u"{0}") << nbase::FormatWideString(u"清除旧数据失败，%d", db_.GetLastErrorCode());
      scope.Rollback();
      return false;
    }
    if (!scope.Commit()) return false;
  }
  // The space of the old rows goes back to the file once, after the commit.
  if (read.count() > 0) db_.Exec("VACUUM;");
  progress.Stored(1, 1);
  return true;
}

void DataDB::RecalculateTodoPopupTimes() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const int64_t update_at =
      options_.reminder_clock ? options_.reminder_clock() * 1000000 : GetCurrentTimeMicros();
  const int64_t now = update_at / 1000000;
  // A failed write is logged and the item keeps its time; the open goes on.
  for (const UserTodoItemRecord& item :
       OpenPopupItems(*this, "user_todo_items", &ReadUserTodoItemRow)) {
    const int64_t next = PopupTimeAtOpen(item, now);
    if (next == item.next_remind_at) continue;
    if (!SetUserTodoItemNextRemindAt({item.local_item_id, update_at, item.next_remind_at, next})) {
      ZLOG_ERR(u"******************个人待办弹窗时间计算失败：ID：{0}，时间：{1}")
          << item.local_item_id << FormatSecondsAsDateTime(next);
    }
  }
  for (const TeamTodoItemRecord& item :
       OpenPopupItems(*this, "team_todo_items", &ReadTeamTodoItemRow)) {
    const int64_t next = PopupTimeAtOpen(item, now);
    if (next == item.next_remind_at) continue;
    if (!SetTeamTodoItemNextRemindAt(
            {item.team_id, item.remote_item_id, update_at, item.next_remind_at, next})) {
      ZLOG_ERR(u"******************团队待办弹窗时间计算失败：ID：{0}，时间：{1}")
          << item.remote_item_id << FormatSecondsAsDateTime(next);
    }
  }
}

}  // namespace zettrapad
