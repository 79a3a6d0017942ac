// SQLiteAutoTransaction: a transaction guard on one SQLiteDB.
//
// The outermost guard runs "BEGIN IMMEDIATE", so it waits for the write lock
// (up to the connection's busy timeout) before anything is written, and
// Commit runs "END". A guard made while a transaction is already open becomes
// a savepoint of it: Commit releases the savepoint into the enclosing
// transaction and Rollback undoes only what was done since the guard began.
// So an inner guard never commits or rolls back its outer one; a caller that
// sees an inner failure rolls back its own guard to drop its part too.
//
// A commit that fails (busy, disk full, I/O error) is rolled back, so the
// connection never stays inside a transaction that a later close would undo;
// Commit then answers false and result() holds the engine's code. A guard
// still active at the end of its scope commits the same way, unseen: writers
// call Commit to report.
//
// Guards nest in scope order on the thread that holds the connection's lock.
#pragma once

#include <string>

#include "kit/db/sqlite_db.h"

namespace ndb {

class SQLiteAutoTransaction {
 public:
  // Begins when |db| is open; the guard is active whether or not that worked.
  explicit SQLiteAutoTransaction(SQLiteDB* db);
  ~SQLiteAutoTransaction();
  SQLiteAutoTransaction(const SQLiteAutoTransaction&) = delete;
  SQLiteAutoTransaction& operator=(const SQLiteAutoTransaction&) = delete;

  // Ends this guard's part (END, or RELEASE of its savepoint) and makes the
  // guard inactive. True only when the begin and the end both succeeded; on
  // failure this guard's part is rolled back. False when already inactive.
  bool Commit();
  // Undoes this guard's part and makes the guard inactive; true on success.
  bool Rollback();
  bool is_active() const { return active_; }
  // SQLITE_OK, or the code of the failed begin or end.
  int result() const { return result_; }

 private:
  SQLiteDB* db_;
  bool active_ = true;
  int result_ = SQLITE_OK;
  std::string savepoint_;  // empty for the outermost guard
};

}  // namespace ndb
