#include "kit/db/sqlite_auto_transaction.h"

namespace ndb {

SQLiteAutoTransaction::SQLiteAutoTransaction(SQLiteDB* db) : db_(db) {
  if (!db_ || !db_->IsOpen()) return;
  if (sqlite3_get_autocommit(db_->handle())) {
    db_->Exec("BEGIN");
  } else {
    savepoint_ = db_->NextSavepointName();
    db_->Exec("SAVEPOINT " + savepoint_);
  }
}

SQLiteAutoTransaction::~SQLiteAutoTransaction() {
  if (!active_ || !db_) return;
  db_->Exec(savepoint_.empty() ? std::string("END") : "RELEASE " + savepoint_);
}

bool SQLiteAutoTransaction::Rollback() {
  active_ = false;
  if (!db_) return false;
  if (savepoint_.empty()) return db_->Exec("ROLLBACK") == SQLITE_OK;
  bool ok = db_->Exec("ROLLBACK TO " + savepoint_) == SQLITE_OK;
  return db_->Exec("RELEASE " + savepoint_) == SQLITE_OK && ok;
}

}  // namespace ndb
