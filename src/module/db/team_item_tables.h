// What the team to-do and time-axis table methods share: list reads that
// answer false when their statement fails, single-statement setters in a
// transaction of their own, and the all-or-nothing walk over a list of rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"

namespace zettrapad {

// Appends every row of |sql| to |list|; on failure one line (|failure| with
// the result code and |id|) and false, keeping the rows read before it. No lock
// of its own beyond the re-entrant one ReadRows takes.
template <class R>
bool ReadTeamList(DataDB& db, const std::string& sql, const std::vector<DataDB::SqlValue>& values,
                  void (*reader)(const ndb::SQLiteStatement&, R&), std::vector<R>* list,
                  std::u16string_view failure, const std::u16string& id) {
  return db.ReadRows(sql, values, AppendEachRow(list, reader), {failure, {id}});
}

// Reads the one row |sql| selects; no row is false without a line.
template <class R>
bool ReadTeamRow(DataDB& db, const std::string& sql, const std::u16string& id,
                 void (*reader)(const ndb::SQLiteStatement&, R&), R* record,
                 std::u16string_view failure) {
  return db.ReadRow(sql, {id}, [&](const ndb::SQLiteStatement& row) { reader(row, *record); },
                    {failure, {id}});
}

// One statement in a transaction of its own, logged with |id| on failure.
inline bool SetTeamColumns(DataDB& db, const std::string& sql,
                           const std::vector<DataDB::SqlValue>& values, std::u16string_view failure,
                           const std::u16string& id) {
  return WriteAllOrNothing(db, [&] { return db.RunWrite(sql, values, {failure, {id}}, false); });
}

// |write| for each row in order, stopping at the first false.
template <class R, class Write>
bool EachRow(const std::vector<R>& rows, const Write& write) {
  for (const R& row : rows) {
    if (!write(row)) return false;
  }
  return true;
}

// The remote item ids of |items|, in order.
template <class R>
std::vector<std::u16string> RemoteItemIds(const std::vector<R>& items) {
  std::vector<std::u16string> ids;
  ids.reserve(items.size());
  for (const R& item : items) ids.push_back(item.remote_item_id);
  return ids;
}

}  // namespace zettrapad
