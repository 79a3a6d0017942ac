// The database lock and one read transaction (a savepoint inside a caller's
// transaction) around the build of a calendar or quadrant view: its few
// hundred statements see one state of the file, which is locked and checked
// once instead of once per statement. When the savepoint is refused each
// statement reads alone, as without it. UI thread.
#pragma once

#include <mutex>

#include "kit/base/thread_checker.h"
#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

class ViewSnapshot {
 public:
  ViewSnapshot()
      : hold_(Runtime::GetInstance().data_db().lock()),
        db_(Runtime::GetInstance().data_db().db()),
        open_(db_.Exec("SAVEPOINT view_snapshot") == SQLITE_OK) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  ~ViewSnapshot() {
    if (open_) db_.Exec("RELEASE view_snapshot");
  }
  ViewSnapshot(const ViewSnapshot&) = delete;
  ViewSnapshot& operator=(const ViewSnapshot&) = delete;

 private:
  std::lock_guard<std::recursive_mutex> hold_;
  ndb::SQLiteDB& db_;
  bool open_;
};

}  // namespace zettrapad
