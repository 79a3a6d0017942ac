/*
 * Reads old tables through SQL built from the columns a table really has, and deletes the rows
 * afterwards by the rowids collected on the way. SelectByName serves the typed reader template in
 * the header, which turns each step into a record. A LegacyRowsRead gathers rowids per table while
 * the conversion runs, and Remove uses them once the results are stored, so rows that were not
 * recorded stay.
 */
#include "src/module/db/upgrade_data/legacy_table_reader.h"

#include <sqlite3.h>

#include <algorithm>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/db/sqlite_statement.h"
#include "kit/db/table_columns.h"

namespace zettrapad {

namespace legacy_internal {

bool SelectByName(
    ndb::SQLiteDB& db, const std::string& table, const std::vector<const char*>& names,
    const std::string& where, const std::vector<std::u16string>& where_values,
    const std::function<void(const ndb::SQLiteStatement&, const std::vector<int>&)>& row) {
  const std::vector<std::string> present = ndb::TableColumns(db, table);
  // No columns means no such table, which counts as a complete reading without rows.
  if (present.empty()) return true;
  // Only names of the record, matched against the table's own, reach the SQL.
  std::string sql = "SELECT rowid";
  std::vector<int> at(names.size(), -1);
  int next = 1;
  for (size_t i = 0; i < names.size(); ++i) {
    // An absent column must be left out: SQLite can take an unknown double-quoted name for a
    // string literal, which would then read as a value.
    if (std::find(present.begin(), present.end(), names[i]) == present.end()) continue;
    const std::string quoted = std::string("\"") + names[i] + "\"";
    // Each present column takes two result places after rowid. For names a, b, c with b absent, at
    // becomes 1, -1, 3: the NULL test at 1, the value of a at 2.
    sql += ", " + quoted + " IS NULL, " + quoted;
    at[i] = next;
    next += 2;
  }
  sql += " FROM \"" + table + "\"";
  if (!where.empty()) sql += " WHERE " + where;
  sql += " ORDER BY rowid";
  ndb::SQLiteStatement stmt;
  if (db.Query(stmt, sql) != SQLITE_OK) return false;
  for (size_t i = 0; i < where_values.size(); ++i) {
    stmt.BindText16(static_cast<int>(i) + 1, where_values[i]);
  }
  int rc = stmt.NextRow();
  for (; rc == SQLITE_ROW; rc = stmt.NextRow()) row(stmt, at);
  // An error also ends the loop, and the rows before it have already been handed on by then.
  return rc == SQLITE_DONE;
}

}  // namespace legacy_internal

int64_t CountLegacyRows(ndb::SQLiteDB& db) {
  static constexpr const char* kTables[] = {
      "folders",        "folder_note_infos", "container_normal",
      "container_todo", "container_remind",  "container_timeaxis",
      "todo_items",     "remind_items",      "timeaxis_items",
      "backups",        "notices",           "recycles",
      "operations"};
  int64_t rows = 0;
  for (const char* table : kTables) {
    if (!db.DoesTableExist(table)) continue;
    ndb::SQLiteStatement count;
    // A table whose count fails adds nothing, so the sum can be too low.
    if (db.Query(count, std::string("SELECT count(*) FROM ") + table) == SQLITE_OK &&
        count.NextRow() == SQLITE_ROW) {
      rows += count.GetInt64Field(0);
    }
  }
  return rows;
}

int64_t ParseLegacyNumber(std::u16string_view text) {
  int64_t value = 0;
  // The explicit 0 discards whatever a failed parse left in value.
  return nbase::StringToInt64(text, &value) ? value : 0;
}

void LogLegacyRowKept(const std::string& table, std::u16string_view value) {
  ZLOG_APP(u"旧版本数据{0}：未知的值“{1}”，该行保留") << table << std::u16string(value);
}

// Finds or appends, so the first row of a table creates its entry.
size_t LegacyRowsRead::IndexOf(const std::string& table) {
  for (size_t i = 0; i < tables_.size(); ++i) {
    if (tables_[i].name == table) return i;
  }
  tables_.push_back({table, {}});
  return tables_.size() - 1;
}

bool LegacyRowsRead::Remove(ndb::SQLiteDB& db, const std::string& table,
                            std::u16string_view label) const {
  const std::vector<int64_t>* rowids = nullptr;
  for (const Table& t : tables_) {
    if (t.name == table) rowids = &t.rowids;
  }
  if (rowids == nullptr || rowids->empty()) return true;
  auto fail = [&](int rc) {
    ZLOG_APP(u"{0}：清空数据出现错误，错误码为{1}") << std::u16string(label) << rc;
    return false;
  };
  // If the count yields no row, -1 equals no list size and the row-by-row path is taken.
  int64_t total = -1;
  {
    ndb::SQLiteStatement count;
    if (db.Query(count, "SELECT count(*) FROM \"" + table + "\"") != SQLITE_OK) {
      return fail(SQLITE_MISUSE);
    }
    if (count.NextRow() == SQLITE_ROW) total = count.GetInt64Field(0);
  }
  ndb::SQLiteStatement stmt;
  // Equal counts mean the recorded rows are the whole table, provided each was added once, so one
  // statement clears it.
  if (total == static_cast<int64_t>(rowids->size())) {
    if (db.Query(stmt, "DELETE FROM \"" + table + "\"") != SQLITE_OK) return fail(SQLITE_MISUSE);
    const int rc = stmt.NextRow();
    return rc == SQLITE_DONE || fail(rc);
  }
  if (db.Query(stmt, "DELETE FROM \"" + table + "\" WHERE rowid=?") != SQLITE_OK) {
    return fail(SQLITE_MISUSE);
  }
  for (int64_t rowid : *rowids) {
    stmt.BindInt64(1, rowid);
    const int rc = stmt.NextRow();
    // Rows deleted before a failure come back only if the caller's transaction is rolled back.
    if (rc != SQLITE_DONE) return fail(rc);
    // SQLite refuses a new binding on a stepped statement until it is reset.
    stmt.Rewind();
  }
  return true;
}

}  // namespace zettrapad
