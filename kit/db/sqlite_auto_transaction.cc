#include "kit/db/sqlite_auto_transaction.h"

namespace ndb {

SQLiteAutoTransaction::SQLiteAutoTransaction(SQLiteDB* db) : db_(db) {
  if (!db_ || !db_->IsOpen()) {
    result_ = SQLITE_MISUSE;
    return;
  }
  if (sqlite3_get_autocommit(db_->handle())) {
    result_ = db_->Exec("BEGIN IMMEDIATE");
  } else {
    savepoint_ = db_->NextSavepointName();
    result_ = db_->Exec("SAVEPOINT " + savepoint_);
  }
}

SQLiteAutoTransaction::~SQLiteAutoTransaction() {
  if (active_) Commit();
}

bool SQLiteAutoTransaction::Commit() {
  if (!active_) return false;
  if (result_ != SQLITE_OK) {
    // Nothing was begun, or it may not be ours to end: undo whatever is ours.
    const int begin_result = result_;
    Rollback();
    result_ = begin_result;
    return false;
  }
  active_ = false;
  if (!db_ || !db_->IsOpen()) {
    result_ = SQLITE_MISUSE;
    return false;
  }
  const int rc = db_->Exec(savepoint_.empty() ? std::string("END") : "RELEASE " + savepoint_);
  if (rc == SQLITE_OK) return true;
  // A busy commit leaves the transaction open; a failed write may have ended it.
  if (savepoint_.empty()) {
    if (!sqlite3_get_autocommit(db_->handle())) db_->Exec("ROLLBACK");
  } else {
    db_->Exec("ROLLBACK TO " + savepoint_);
    db_->row_changes().MarkAllChanged();
    db_->Exec("RELEASE " + savepoint_);
  }
  result_ = rc;
  return false;
}

bool SQLiteAutoTransaction::Rollback() {
  active_ = false;
  if (!db_ || !db_->IsOpen()) return false;
  if (savepoint_.empty()) {
    // Without an open transaction (a failed begin, or one the engine already
    // ended) there is nothing of ours to undo.
    if (result_ != SQLITE_OK && sqlite3_get_autocommit(db_->handle())) return false;
    return db_->Exec("ROLLBACK") == SQLITE_OK;
  }
  if (result_ != SQLITE_OK) return false;  // the savepoint was never made
  bool ok = db_->Exec("ROLLBACK TO " + savepoint_) == SQLITE_OK;
  db_->row_changes().MarkAllChanged();
  return db_->Exec("RELEASE " + savepoint_) == SQLITE_OK && ok;
}

}  // namespace ndb
