/*
 * Carries the old sync counters out of seven tables and empties those tables. All three entry
 * points walk the same static list and skip a table that does not exist, so a database holding
 * only some of them works. Reading has to come before clearing, because the counters are gone
 * afterwards.
 */
#include "src/module/db/upgrade_data/sync_at/upgrade_sync_at_data.h"

#include <sqlite3.h>

#include "kit/base/log.h"
#include "kit/db/sqlite_statement.h"
#include "src/core/app_constants.h"

namespace zettrapad {

namespace {

// The item flag decides whether a counter joins the items or the notes list; note_type alone
// cannot, as the to-do, remind and time-axis types occur in both. The label is used only in the
// log line of a failed clearing.
struct CounterTable {
  bool item;
  std::u16string note_type;
  const char* table;
  const char16_t* label;
};

const std::vector<CounterTable>& CounterTables() {
  // Built on the first call, since it copies texts from gAppConstants, which must be set by then.
  static const std::vector<CounterTable> tables = [] {
    const AppConstants& c = *gAppConstants;
    return std::vector<CounterTable>{
        {false, c.note_type_normal, "normal_container_syncs", u"旧版本普通便签同步计数"},
        {false, c.note_type_todo, "todo_container_syncs", u"旧版本待办便签同步计数"},
        {false, c.note_type_remind, "remind_container_syncs", u"旧版本提醒便签同步计数"},
        {false, c.note_type_timeaxis, "timeaxis_container_syncs", u"旧版本时间轴便签同步计数"},
        {true, c.note_type_todo, "todo_item_syncs", u"旧版本待办事项同步计数"},
        {true, c.note_type_remind, "remind_item_syncs", u"旧版本提醒事项同步计数"},
        {true, c.note_type_timeaxis, "timeaxis_item_syncs", u"旧版本时间轴事项同步计数"},
    };
  }();
  return tables;
}

}  // namespace

bool ReadLegacySyncCounters(ndb::SQLiteDB& db, LegacySyncCounters* out) {
  LegacySyncCounters read;
  for (const CounterTable& t : CounterTables()) {
    if (!db.DoesTableExist(t.table)) continue;
    ndb::SQLiteStatement stmt;
    if (db.Query(stmt, std::string("SELECT * FROM \"") + t.table + "\"") != SQLITE_OK) {
      return false;
    }
    const int rc = stmt.NextRow();
    if (rc == SQLITE_DONE) continue;
    if (rc != SQLITE_ROW) return false;
    // A table too narrow to hold the counter is no counter at all.
    if (stmt.GetColumnCount() < 3) continue;
    (t.item ? read.items : read.notes).push_back({t.note_type, stmt.GetInt64Field(2)});
  }
  *out = std::move(read);
  return true;
}

bool HasLegacySyncCounterRows(ndb::SQLiteDB& db) {
  for (const CounterTable& t : CounterTables()) {
    if (!db.DoesTableExist(t.table)) continue;
    ndb::SQLiteStatement stmt;
    // A read that fails counts as rows: the run then meets the error itself.
    if (db.Query(stmt, std::string("SELECT 1 FROM \"") + t.table + "\" LIMIT 1") != SQLITE_OK ||
        stmt.NextRow() != SQLITE_DONE) {
      return true;
    }
  }
  return false;
}

bool ClearLegacySyncCounterTables(ndb::SQLiteDB& db) {
  for (const CounterTable& t : CounterTables()) {
    if (!db.DoesTableExist(t.table)) continue;
    ndb::SQLiteStatement stmt;
    // A DELETE yields no rows, so one step should end in SQLITE_DONE. A statement that fails in
    // Query gets SQLITE_MISUSE, which brings both kinds of failure to the one check below.
    const int rc = db.Query(stmt, std::string("DELETE FROM \"") + t.table + "\"") == SQLITE_OK
                       ? stmt.NextRow()
                       : SQLITE_MISUSE;
    if (rc != SQLITE_DONE) {
      ZLOG_APP(u"{0}：清空数据出现错误，错误码为{1}") << std::u16string(t.label) << rc;
      return false;
    }
  }
  return true;
}

}  // namespace zettrapad
