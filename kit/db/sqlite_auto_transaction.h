// SQLiteAutoTransaction: a transaction guard on one SQLiteDB.
//
// The outermost guard runs "BEGIN" and, at the end of its scope, "END".
// A guard made while a transaction is already open becomes a savepoint of
// it: its end releases the savepoint into the enclosing transaction and its
// Rollback undoes only what was done since the guard began. So an inner guard
// never commits or rolls back its outer one; a caller that sees an inner
// failure rolls back its own guard to drop its part too.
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

  // Undoes this guard's part and makes the guard inactive; true on success.
  bool Rollback();
  bool is_active() const { return active_; }
  bool is_outermost() const { return savepoint_.empty(); }

 private:
  SQLiteDB* db_;
  bool active_ = true;
  std::string savepoint_;  // empty for the outermost guard
};

}  // namespace ndb
