/*
 * Wraps the SQLite calls on one prepared statement and guards each against an empty holder. Reset,
 * called by SQLiteDB, installs a statement, the caller binds and steps it, and the column getters
 * read the current row. Finalize, also run by the destructor and by the next Reset, ends the cycle
 * by handing the statement to its cache or to SQLite. Binding again after a step needs a Rewind
 * first, as SQLite refuses to bind to a running statement.
 */
#include "kit/db/sqlite_statement.h"

#include "kit/db/damage.h"

namespace ndb {

SQLiteStatement::~SQLiteStatement() { Finalize(); }

void SQLiteStatement::Reset(sqlite3_stmt* stmt, std::weak_ptr<StatementCache> cache) {
  // The old statement has to go while cache_ still names the cache it came from. Finalize also
  // sets done_, so done_ is cleared after it.
  Finalize();
  stmt_ = stmt;
  cache_ = std::move(cache);
  done_ = false;
}

int SQLiteStatement::NextRow() {
  if (!stmt_) return SQLITE_MISUSE;
  int rc = sqlite3_step(stmt_);
  // An error leaves done_ false, so a loop that tests only IsDone would not stop on one; the
  // returned code has to be checked.
  if (rc == SQLITE_DONE) done_ = true;
  return NoteResult(sqlite3_db_handle(stmt_), rc);
}

int SQLiteStatement::BindInt64(int index, int64_t value) {
  if (!stmt_) return SQLITE_MISUSE;
  return sqlite3_bind_int64(stmt_, index, value);
}

int SQLiteStatement::BindText(int index, std::string_view utf8) {
  if (!stmt_) return SQLITE_MISUSE;
  // A view with a null data() binds SQL NULL, while an empty view of a real string binds empty
  // text.
  return sqlite3_bind_text64(stmt_, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SQLiteStatement::BindText16(int index, std::u16string_view text) {
  if (!stmt_) return SQLITE_MISUSE;
  // SQLite takes the length in bytes here: 5 code units are passed as 10.
  return sqlite3_bind_text16(stmt_, index, text.data(),
                             static_cast<int>(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

std::u16string SQLiteStatement::GetTextField16(int column) const {
  if (!stmt_) return {};
  const void* text = sqlite3_column_text16(stmt_, column);
  if (!text) return {};
  // The size is asked for after the text, because the text call may convert the value to UTF-16
  // and the size must be that of the converted form. 10 bytes give 5 code units, embedded zeros
  // included.
  const int bytes = sqlite3_column_bytes16(stmt_, column);
  return std::u16string(static_cast<const char16_t*>(text), bytes / sizeof(char16_t));
}

std::string SQLiteStatement::GetTextField(int column) const {
  if (!stmt_) return {};
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column));
}

std::string_view SQLiteStatement::GetTextView(int column) const {
  if (!stmt_) return {};
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  if (!text) return {};
  // The view points into SQLite's own buffer. Rewind, Finalize, or reading the same column as
  // UTF-16 can also end its life.
  return std::string_view(reinterpret_cast<const char*>(text),
                          static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

int64_t SQLiteStatement::GetInt64Field(int column) const {
  return stmt_ ? sqlite3_column_int64(stmt_, column) : 0;
}

std::string_view SQLiteStatement::GetBlobField(int column) const {
  if (!stmt_) return {};
  const void* data = sqlite3_column_blob(stmt_, column);
  // SQLite answers null for a zero-length blob too, so that and NULL look the same to the caller.
  if (!data) return {};
  return std::string_view(static_cast<const char*>(data),
                          static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

int SQLiteStatement::GetColumnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

int SQLiteStatement::Rewind() {
  if (!stmt_) return SQLITE_MISUSE;
  done_ = false;
  // The code repeats the failure of the last step, if there was one; the statement is reset all
  // the same.
  return sqlite3_reset(stmt_);
}

int SQLiteStatement::Finalize() {
  int rc = SQLITE_OK;
  if (stmt_) {
    // The locked pointer keeps the cache alive through Give. When the cache is already gone the
    // statement is finalised directly.
    const std::shared_ptr<StatementCache> cache = cache_.lock();
    rc = cache ? cache->Give(stmt_) : sqlite3_finalize(stmt_);
  }
  // Clearing the fields makes a second call, such as the destructor's, a no-op that answers
  // SQLITE_OK.
  stmt_ = nullptr;
  cache_.reset();
  done_ = true;
  return rc;
}

}  // namespace ndb
