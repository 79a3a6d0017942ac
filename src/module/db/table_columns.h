// The column tables of the note, item, folder, team, crew and personal tables:
// for each table its columns in CREATE TABLE order, each tied to the record
// member it holds (or, for `text`, derived from the record's content). The
// row readers, the whole-row inserts and updates and their statements all
// come from these tables, so a column's place is written down once.
//
// Tables are built on first use and only read afterwards (any thread).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/log.h"
#include "kit/db/sqlite_statement.h"
#include "src/module/db/data_db.h"

namespace zettrapad {

template <class R>
struct TableColumn {
  enum class Kind {
    kText,
    kInteger,
    // The plain text of the rich content in |text| (GetContentText); written,
    // never read back into the record.
    kPlainText,
  };

  static TableColumn Text(std::string name, std::u16string R::*member) {
    return {std::move(name), Kind::kText, member, nullptr};
  }
  static TableColumn Integer(std::string name, int64_t R::*member) {
    return {std::move(name), Kind::kInteger, nullptr, member};
  }
  static TableColumn PlainTextOf(std::string name, std::u16string R::*content) {
    return {std::move(name), Kind::kPlainText, content, nullptr};
  }

  // The SQL type the schema gives the column.
  const char* sql_type() const { return kind == Kind::kInteger ? "BIGINT" : "TEXT"; }

  std::string name;
  Kind kind;
  std::u16string R::*text;
  int64_t R::*integer;
};

template <class R>
using TableColumns = std::vector<TableColumn<R>>;

// Several runs of columns in order, as one list.
template <class R>
TableColumns<R> JoinColumns(std::initializer_list<TableColumns<R>> runs) {
  TableColumns<R> all;
  for (const TableColumns<R>& run : runs) all.insert(all.end(), run.begin(), run.end());
  return all;
}

std::u16string PlainTextOfContent(const std::u16string& content);

template <class R>
class TableLayout {
 public:
  // |keys|: the columns an update matches on, in bind order; the update sets
  // every other column in table order.
  TableLayout(const char* table, TableColumns<R> columns, std::vector<std::string> keys)
      : table_(table), columns_(std::move(columns)) {
    for (const std::string& key : keys) {
      for (size_t i = 0; i < columns_.size(); ++i) {
        if (key == columns_[i].name) key_indexes_.push_back(i);
      }
    }
    std::string names;
    std::string marks;
    std::string sets;
    for (size_t i = 0; i < columns_.size(); ++i) {
      names += (i ? ", " : "") + columns_[i].name;
      marks += i ? ", ?" : "?";
      if (IsKey(i)) continue;
      sets += (sets.empty() ? "" : ", ") + columns_[i].name + "=?";
    }
    std::string where;
    for (size_t key : key_indexes_) {
      where += (where.empty() ? "" : " AND ") + columns_[key].name + "=?";
    }
    insert_sql_ = "INSERT INTO " + table_ + " (" + names + ") VALUES (" + marks + ")";
    update_sql_ = "UPDATE " + table_ + " SET " + sets + " WHERE " + where;
    const std::string staged = "temp.zp_staged_" + table_;
    std::string declared;
    for (const TableColumn<R>& column : columns_) {
      declared += (declared.empty() ? "" : ", ") + column.name + " " + column.sql_type();
    }
    stage_create_sql_ =
        "CREATE TEMP TABLE IF NOT EXISTS zp_staged_" + table_ + " (" + declared + ")";
    stage_sql_ = "INSERT INTO " + staged + " (" + names + ") VALUES (" + marks + ")";
    unstage_sql_ = "INSERT INTO " + table_ + " (" + names + ") SELECT " + names + " FROM " +
                   staged + " ORDER BY rowid";
    stage_clear_sql_ = "DELETE FROM " + staged;
  }

  const std::string& table() const { return table_; }
  const TableColumns<R>& columns() const { return columns_; }
  // The key columns' indexes, in bind order.
  const std::vector<size_t>& key_indexes() const { return key_indexes_; }
  const std::string& insert_sql() const { return insert_sql_; }
  const std::string& update_sql() const { return update_sql_; }
  // A temporary table of the same columns, the insert of a row into it, the
  // insert of all its rows (in their order) into the table, and its emptying.
  const std::string& stage_create_sql() const { return stage_create_sql_; }
  const std::string& stage_sql() const { return stage_sql_; }
  const std::string& unstage_sql() const { return unstage_sql_; }
  const std::string& stage_clear_sql() const { return stage_clear_sql_; }

  // Fills every member the table holds from a row of "SELECT *" (by position).
  void Read(const ndb::SQLiteStatement& row, R& record) const {
    for (size_t i = 0; i < columns_.size(); ++i) {
      const TableColumn<R>& column = columns_[i];
      const int position = static_cast<int>(i);
      if (column.kind == TableColumn<R>::Kind::kText) {
        record.*column.text = row.GetTextField16(position);
      } else if (column.kind == TableColumn<R>::Kind::kInteger) {
        record.*column.integer = row.GetInt64Field(position);
      }
    }
  }

  // Every column's value, in table order (the binds of insert_sql).
  std::vector<DataDB::SqlValue> InsertValues(const R& record) const {
    std::vector<DataDB::SqlValue> values;
    values.reserve(columns_.size());
    for (const TableColumn<R>& column : columns_) values.push_back(Value(column, record));
    return values;
  }

  // The other columns in table order, then the keys (the binds of update_sql).
  std::vector<DataDB::SqlValue> UpdateValues(const R& record) const {
    std::vector<DataDB::SqlValue> values;
    values.reserve(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (!IsKey(i)) values.push_back(Value(columns_[i], record));
    }
    for (size_t key : key_indexes_) values.push_back(Value(columns_[key], record));
    return values;
  }

 private:
  bool IsKey(size_t index) const {
    for (size_t key : key_indexes_) {
      if (key == index) return true;
    }
    return false;
  }
  static DataDB::SqlValue Value(const TableColumn<R>& column, const R& record) {
    switch (column.kind) {
      case TableColumn<R>::Kind::kText:
        return record.*column.text;
      case TableColumn<R>::Kind::kInteger:
        return record.*column.integer;
      case TableColumn<R>::Kind::kPlainText:
        break;
    }
    return PlainTextOfContent(record.*column.text);
  }

  std::string table_;
  TableColumns<R> columns_;
  std::vector<size_t> key_indexes_;
  std::string insert_sql_;
  std::string update_sql_;
  std::string stage_create_sql_;
  std::string stage_sql_;
  std::string unstage_sql_;
  std::string stage_clear_sql_;
};

// Inserts the whole record; no lock (the caller holds it and a transaction).
// |failure| is logged with the result code and |id|.
template <class R>
bool InsertTableRow(DataDB& db, const TableLayout<R>& layout, const R& record,
                    std::u16string_view failure, const std::u16string& id) {
  return db.RunWrite(layout.insert_sql(), layout.InsertValues(record), {failure, {id}}, false);
}

// Inserts the whole records in their order; no lock (the caller holds it and
// a transaction). Through a temporary table and one statement into the table:
// every statement that fires the full-text triggers opens a savepoint, at which
// the full-text tables write out and merge what they gathered, so a statement
// a row costs more than the rows. When that statement fails, the rows go in one
// by one, and the first that fails logs |failure| with its id (|id_of|).
template <class R, class IdOf>
bool InsertTableRows(DataDB& db, const TableLayout<R>& layout, const std::vector<R>& records,
                     std::u16string_view failure, IdOf id_of) {
  auto one_by_one = [&] {
    for (const R& record : records) {
      if (!InsertTableRow(db, layout, record, failure, id_of(record))) return false;
    }
    return true;
  };
  if (records.size() < 2) return one_by_one();
  const DataDB::FailureLog quiet{};
  bool staged = db.RunWrite(layout.stage_create_sql(), {}, quiet, false) &&
                db.RunWrite(layout.stage_clear_sql(), {}, quiet, false);
  for (size_t i = 0; staged && i < records.size(); ++i) {
    staged = db.RunWrite(layout.stage_sql(), layout.InsertValues(records[i]), quiet, false);
  }
  const bool moved = staged && db.RunWrite(layout.unstage_sql(), {}, quiet, false);
  sqlite3* handle = db.db().handle();
  const int result = sqlite3_extended_errcode(handle);
  db.RunWrite(layout.stage_clear_sql(), {}, quiet, false);
  if (moved) return true;
  // Once SQLite has ended the transaction on the error, each row would be
  // kept on its own.
  if (sqlite3_get_autocommit(handle) == 0) return one_by_one();
  nbase::LogLine(__FILE__, __LINE__, nbase::LV_APP, failure) << result << std::u16string();
  return false;
}

// Overwrites every column but the keys of the row the keys select; a key with
// no row is success. No lock.
template <class R>
bool UpdateTableRow(DataDB& db, const TableLayout<R>& layout, const R& record,
                    std::u16string_view failure, const std::u16string& id) {
  return db.RunWrite(layout.update_sql(), layout.UpdateValues(record), {failure, {id}}, false);
}

}  // namespace zettrapad
