// The yardstick of the table benchmarks: rows inserted with one prepared
// statement, values bound by position, nothing else.
#pragma once

#include <sqlite3.h>

#include <string>
#include <variant>
#include <vector>

#include "src/module/db/data_db.h"

namespace zettrapad::bench {

// Inserts |rows| with |insert_sql| on |db| (in the caller's transaction);
// false when a row did not go in.
inline bool BareInsert(sqlite3* db, const std::string& insert_sql,
                       const std::vector<std::vector<DataDB::SqlValue>>& rows) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, insert_sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
  bool ok = true;
  for (const auto& values : rows) {
    for (size_t i = 0; i < values.size(); ++i) {
      const int at = static_cast<int>(i) + 1;
      if (const auto* number = std::get_if<int64_t>(&values[i])) {
        sqlite3_bind_int64(stmt, at, *number);
      } else if (const auto* wide = std::get_if<std::u16string>(&values[i])) {
        sqlite3_bind_text16(stmt, at, wide->data(), static_cast<int>(wide->size() * 2),
                            SQLITE_STATIC);
      } else {
        const std::string& text = std::get<std::string>(values[i]);
        sqlite3_bind_text(stmt, at, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE && ok;
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  return ok;
}

}  // namespace zettrapad::bench
