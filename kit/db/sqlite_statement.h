// SQLiteStatement: holder of one prepared statement.
//
// Finalises the statement when destroyed, so every exit path releases it.
// Bound texts are copied by SQLite, so the caller's string may go away before
// the statement is stepped. Used on the thread that prepared it, under the
// lock of whoever owns the connection.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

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
  int64_t GetInt64Field(int column) const;
  int GetColumnCount() const;

  int Finalize();
  // Ready to be stepped again from its first row; the bound values stay.
  int Rewind();

 private:
  friend class SQLiteDB;
  void Reset(sqlite3_stmt* stmt);

  sqlite3_stmt* stmt_ = nullptr;
  bool done_ = false;
};

}  // namespace ndb
