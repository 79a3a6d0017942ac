// SQLiteStatement: holder of one prepared statement.
//
// Finalises the statement when destroyed, so every exit path releases it; a
// statement of a connection's cache goes back to it instead, reset.
// Bound texts are copied by SQLite, so the caller's string may go away before
// the statement is stepped. Used on the thread that prepared it, under the
// lock of whoever owns the connection.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kit/db/statement_cache.h"

namespace ndb {

class SQLiteStatement {
 public:
  SQLiteStatement() = default;
  ~SQLiteStatement();
  SQLiteStatement(const SQLiteStatement&) = delete;
  SQLiteStatement& operator=(const SQLiteStatement&) = delete;

  bool IsValid() const { return stmt_ != nullptr; }
  // True once NextRow returned SQLITE_DONE or the statement was finalised.
  bool IsDone() const { return done_; }

  // SQLITE_ROW while rows come, SQLITE_DONE at the end, else an error code;
  // SQLITE_MISUSE without a statement.
  int NextRow();

  // 1-based positions; SQLITE_MISUSE without a statement.
  int BindInt64(int index, int64_t value);
  int BindText(int index, std::string_view utf8);
  int BindText16(int index, std::u16string_view text);

  // 0-based columns of the current row; empty text or 0 for NULL.
  std::u16string GetTextField16(int column) const;
  std::string GetTextField(int column) const;
  // The UTF-8 text of a column without a copy, valid until the next step.
  std::string_view GetTextView(int column) const;
  int64_t GetInt64Field(int column) const;
  // The bytes of a blob column, valid until the next step; empty for NULL.
  std::string_view GetBlobField(int column) const;
  int GetColumnCount() const;

  // Releases the statement (back to its cache, if it came with one); the
  // code of its last failing step, else SQLITE_OK.
  int Finalize();
  // Ready to be stepped again from its first row; the bound values stay.
  int Rewind();

 private:
  friend class SQLiteDB;
  void Reset(sqlite3_stmt* stmt, std::weak_ptr<StatementCache> cache);

  sqlite3_stmt* stmt_ = nullptr;
  std::weak_ptr<StatementCache> cache_;
  bool done_ = false;
};

}  // namespace ndb
