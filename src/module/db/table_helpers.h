// Small pieces the table methods of DataDB share.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/db/sqlite_statement.h"
#include "src/module/db/data_db.h"

namespace zettrapad {

// The read callback of a list reader: each row becomes a fresh record, filled
// by the table's row reader and appended to the caller's list.
template <typename Record>
auto AppendEachRow(std::vector<Record>* list,
                   void (*reader)(const ndb::SQLiteStatement&, Record&)) {
  return [list, reader](const ndb::SQLiteStatement& row) {
    Record record;
    reader(row, record);
    list->push_back(std::move(record));
  };
}

// |read| over |ids| in batches well below SQLite's limit of bound values,
// each with its " IN (?,...)" clause and the batch's values; false at the
// first false.
template <class Read>
bool ForEachIdBatch(const std::vector<std::u16string>& ids, const Read& read) {
  constexpr size_t kIdsPerStatement = 500;
  for (size_t first = 0; first < ids.size(); first += kIdsPerStatement) {
    const size_t count = std::min(kIdsPerStatement, ids.size() - first);
    std::string in = " IN (";
    for (size_t i = 0; i < count; ++i) in += i == 0 ? "?" : ",?";
    in += ")";
    const std::vector<DataDB::SqlValue> values(ids.begin() + first, ids.begin() + first + count);
    if (!read(in, values)) return false;
  }
  return true;
}

// |write| on each record in list order; false at the first false.
template <class R, class Write>
bool EachRecord(const std::vector<R>& records, Write write) {
  for (const R& record : records) {
    if (!write(record)) return false;
  }
  return true;
}

// Runs |write| under the lock in a transaction (a part of the caller's when
// one is open) that is undone when |write| answers false; true only when the
// transaction then committed.
inline bool WriteAllOrNothing(DataDB& db, const std::function<bool()>& write) {
  DataDB::WriteScope scope(db);
  if (write()) return scope.Commit();
  scope.Rollback();
  return false;
}

}  // namespace zettrapad
