// Reading the tables an older version wrote, by column name: a table that
// lacks a column leaves the field at the record's default, a NULL does too,
// and columns the record does not know are not read. Rows come in rowid
// order, each with its rowid, so that only the rows read are removed later.
// Runs under the database lock, inside the caller's transaction.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/db/sqlite_db.h"

namespace zettrapad {

// One column of an old table and the field of R it fills.
template <class R>
struct LegacyColumn {
  const char* name;
  std::u16string R::*text = nullptr;
  int64_t R::*int64 = nullptr;
  int32_t R::*int32 = nullptr;
};

template <class R>
LegacyColumn<R> TextColumn(const char* name, std::u16string R::*field) {
  return {name, field, nullptr, nullptr};
}
template <class R>
LegacyColumn<R> Int64Column(const char* name, int64_t R::*field) {
  return {name, nullptr, field, nullptr};
}
template <class R>
LegacyColumn<R> Int32Column(const char* name, int32_t R::*field) {
  return {name, nullptr, nullptr, field};
}

namespace legacy_internal {

// Steps "SELECT rowid, <present columns, each with its NULL test> FROM table
// [where] ORDER BY rowid" and hands each row to |row| with the indexes of
// the columns asked for (-1: absent). False when a step fails.
bool SelectByName(
    ndb::SQLiteDB& db, const std::string& table, const std::vector<const char*>& names,
    const std::string& where, const std::vector<std::u16string>& where_values,
    const std::function<void(const ndb::SQLiteStatement&, const std::vector<int>&)>& row);

}  // namespace legacy_internal

// Reads every row of |table| (optionally filtered by |where| with text
// parameters) into a fresh R and hands it on with its rowid. A missing table
// gives no rows; a step error ends the reading with false.
template <class R>
bool ReadLegacyTable(ndb::SQLiteDB& db, const std::string& table,
                     const std::vector<LegacyColumn<R>>& columns,
                     const std::function<void(int64_t rowid, R&& record)>& take,
                     const std::string& where = {},
                     const std::vector<std::u16string>& where_values = {}) {
  std::vector<const char*> names;
  names.reserve(columns.size());
  for (const LegacyColumn<R>& c : columns) names.push_back(c.name);
  return legacy_internal::SelectByName(
      db, table, names, where, where_values,
      [&](const ndb::SQLiteStatement& stmt, const std::vector<int>& at) {
        R record;
        for (size_t i = 0; i < columns.size(); ++i) {
          const int index = at[i];
          if (index < 0 || stmt.GetInt64Field(index) != 0) continue;  // absent or NULL
          const LegacyColumn<R>& c = columns[i];
          if (c.text) record.*c.text = stmt.GetTextField16(index + 1);
          if (c.int64) record.*c.int64 = stmt.GetInt64Field(index + 1);
          if (c.int32) record.*c.int32 = static_cast<int32_t>(stmt.GetInt64Field(index + 1));
        }
        take(stmt.GetInt64Field(0), std::move(record));
      });
}

// The rows of the old tables a conversion reads (the size of its run): 0
// for a file with nothing to convert. The old tables are plain ones, so the
// count needs no tokenizer.
int64_t CountLegacyRows(ndb::SQLiteDB& db);

// One LV_APP line for an old row a run leaves in |table| because it does not
// know |value|: the account still opens, and a later version may convert it.
void LogLegacyRowKept(const std::string& table, std::u16string_view value);

// An old decimal text: an optional sign and digits only, within int64; 0
// for anything else.
int64_t ParseLegacyNumber(std::u16string_view text);

// The old rows a run read, by table, and their removal once the run's
// results are stored. Rows a run leaves behind (values it does not know)
// are never named here.
class LegacyRowsRead {
 public:
  void Add(const std::string& table, int64_t rowid) {
    tables_[IndexOf(table)].rowids.push_back(rowid);
    ++count_;
    if (on_add_) on_add_(count_);
  }
  size_t count() const { return count_; }
  // Told the number of rows read after each one.
  void set_on_add(std::function<void(size_t)> on_add) { on_add_ = std::move(on_add); }
  // Deletes the rows read of |table|; false with one LV_APP line made of
  // |label| and the result code when a delete fails.
  bool Remove(ndb::SQLiteDB& db, const std::string& table, std::u16string_view label) const;

 private:
  struct Table {
    std::string name;
    std::vector<int64_t> rowids;
  };
  size_t IndexOf(const std::string& table);
  std::vector<Table> tables_;
  size_t count_ = 0;
  std::function<void(size_t)> on_add_;
};

}  // namespace zettrapad
