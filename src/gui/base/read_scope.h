// The reads of one window pass (a change dispatch, the start windows) in one
// read transaction of the account database: one file lock for all of them
// instead of one per statement, and one view of the data. Writers inside it
// become savepoints of it (ndb::SQLiteAutoTransaction). Nothing when a
// transaction is open already or no database is.
//
// Thread: UI thread; the database's lock is held for the scope.
#pragma once

#include <sqlite3.h>

#include <mutex>

#include "kit/base/thread_checker.h"
#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

class WindowReadScope {
 public:
  WindowReadScope() : db_(Runtime::GetInstance().data_db()), hold_(db_.lock()) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    began_ = db_.IsOpen() && sqlite3_get_autocommit(db_.db().handle()) &&
             db_.db().Exec("BEGIN") == SQLITE_OK;
  }
  ~WindowReadScope() {
    if (!began_ || sqlite3_get_autocommit(db_.db().handle())) return;
    // Never left open: a later write would join it and a close undo it.
    if (db_.db().Exec("END") != SQLITE_OK) db_.db().Exec("ROLLBACK");
  }
  WindowReadScope(const WindowReadScope&) = delete;
  WindowReadScope& operator=(const WindowReadScope&) = delete;

 private:
  DataDB& db_;
  std::lock_guard<std::recursive_mutex> hold_;
  bool began_ = false;
};

}  // namespace zettrapad
