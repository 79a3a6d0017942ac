// The single-statement pattern: lock, prepare, bind, step, finalise, log;
// the commit of a write scope; who may use the connection.
#include <pthread.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "src/module/db/data_db.h"

namespace zettrapad {

namespace {

#ifndef NDEBUG
// The kernel thread id of the thread holding |lock|, 0 when free. glibc keeps
// it in the mutex; nothing else can tell a re-entrant lock's holder.
int HolderOf(std::recursive_mutex& lock) { return lock.native_handle()->__data.__owner; }
#endif

// Gives the caller a lock that lasts as long as its local variable, or nullopt when |take| is
// false. In that case the statement relies on a lock the caller already holds, or on the free-lock
// exemption in CheckConnectionAccess.
std::optional<std::unique_lock<std::recursive_mutex>> MaybeLock(std::recursive_mutex& lock,
                                                                bool take) {
  if (!take) return std::nullopt;
  return std::unique_lock<std::recursive_mutex>(lock);
}

}  // namespace

// Debug builds abort when the calling thread may not use the connection; with NDEBUG the body is
// empty and nothing is checked. Step calls this before it prepares, so it covers every statement
// run through RunWrite, ReadRow and ReadRows.
void DataDB::CheckConnectionAccess() {
#ifndef NDEBUG
  const int me = static_cast<int>(gettid());
  const int holder = HolderOf(lock_);
  if (holder == me) return;
  // With the lock free, only the home thread and the database thread may go on without it. Say
  // thread 120 is the home thread: holder 0 lets it pass, but holder 131 aborts it, because
  // another thread is then using the connection.
  if (holder == 0 && (home_thread_.load() == me ||
                      nbase::ThreadManager::QueryThreadId() == kDatabaseThreadNumber)) {
    return;
  }
  std::fprintf(stderr,
               "DataDB: connection used on thread %d without the lock (held by thread %d)\n", me,
               holder);
  std::abort();
#endif
}

bool DataDB::IsOpen() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return db_.IsOpen();
}

// The answer latches: once the file is found gone, later calls return true without asking SQLite
// again, even if a file reappears at the same path.
bool DataDB::IsFileGone() {
  if (file_gone_) return true;
  int moved = 0;
  // A closed database or a failed file control counts as "not gone", so the write goes ahead and
  // its own result code reports the trouble.
  if (!db_.IsOpen() ||
      sqlite3_file_control(db_.handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
      moved == 0) {
    return false;
  }
  // Set before the log line, so the message is written once and not for each refused write.
  file_gone_ = true;
  ZLOG_APP(u"数据库文件已被删除或替换，不再写入: {0}") << nbase::Utf8ToWide(db_.path());
  return true;
}

// An empty result means writes are accepted; otherwise it is the refusal text with the database
// path.
std::u16string DataDB::WriteRefusal() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (!IsFileGone()) return std::u16string();
  return u"写入权限限制，无法写入数据：" + nbase::Utf8ToWide(db_.path());
}

// A scope without a transaction has nothing to commit and reports success. Otherwise the file is
// checked first, since RunWrite skips that check inside a transaction.
bool DataDB::WriteScope::Commit(std::source_location where) {
  if (!transaction_) return true;
  // What was written went to a file no longer there: undone, and refused.
  if (db_.IsFileGone()) {
    transaction_->Rollback();
    return false;
  }
  if (transaction_->Commit()) return true;
  // Logged under the file and line in |where|, with the transaction's result code as {0}.
  nbase::LogLine line(where.file_name(), static_cast<int>(where.line()), nbase::LV_APP,
                      u"数据库：提交事务出现错误，错误码为{0}");
  line << transaction_->result();
  return false;
}

// Prepares, binds and takes the first step. The result is the prepare error, SQLITE_ROW,
// SQLITE_DONE or a step error. |stmt| belongs to the caller, who reads the row or steps on from
// it.
int DataDB::Step(ndb::SQLiteStatement& stmt, const std::string& sql,
                 const std::vector<SqlValue>& values) {
  CheckConnectionAccess();
  int rc = db_.Query(stmt, sql);
  if (rc != SQLITE_OK) return rc;
  // Bind results surface as the step's result.
  for (size_t i = 0; i < values.size(); ++i) {
    // SQLite numbers parameters from 1, so values[0] goes to the first "?".
    const int position = static_cast<int>(i) + 1;
    if (const auto* number = std::get_if<int64_t>(&values[i])) {
      stmt.BindInt64(position, *number);
    } else if (const auto* wide = std::get_if<std::u16string>(&values[i])) {
      stmt.BindText16(position, *wide);
    } else {
      // std::get throws when the variant holds another type, so a type added to SqlValue needs its
      // own branch here.
      stmt.BindText(position, std::get<std::string>(values[i]));
    }
  }
  return stmt.NextRow();
}

// The code is streamed first and the args after it, so {0} is the code and {1} the first of
// log_args. An empty message turns the logging off.
void DataDB::LogFailure(const FailureLog& failure, int rc, const std::source_location& where) {
  if (failure.message.empty()) return;
  nbase::LogLine line(where.file_name(), static_cast<int>(where.line()), nbase::LV_APP,
                      failure.message);
  line << rc;
  for (const std::u16string& arg : failure.log_args) line << arg;
}

// Only SQLITE_DONE is success, so a statement that yields a row counts as failed. An UPDATE or
// DELETE that matches no row still ends in SQLITE_DONE and returns true. A non-zero autocommit
// means no transaction is open; only then is the missing file checked here.
bool DataDB::RunWrite(const std::string& sql, const std::vector<SqlValue>& values,
                      const FailureLog& failure, bool take_lock, std::source_location where) {
  auto hold = MaybeLock(lock_, take_lock);
  // Inside a transaction the commit refuses it.
  if (db_.IsOpen() && sqlite3_get_autocommit(db_.handle()) != 0 && IsFileGone()) return false;
  // Declared after |hold|, so it is destroyed first, while the lock is still held.
  ndb::SQLiteStatement stmt;
  const int rc = Step(stmt, sql, values);
  if (rc == SQLITE_DONE) return true;
  LogFailure(failure, rc, where);
  return false;
}

// Hands the first row to |read| and ignores the rest. False means either no row or a failure; only
// the failure is logged, so a caller that must tell them apart needs ReadRows or Step.
bool DataDB::ReadRow(const std::string& sql, const std::vector<SqlValue>& values,
                     const std::function<void(const ndb::SQLiteStatement&)>& read,
                     const FailureLog& failure, bool take_lock, std::source_location where) {
  auto hold = MaybeLock(lock_, take_lock);
  ndb::SQLiteStatement stmt;
  const int rc = Step(stmt, sql, values);
  if (rc == SQLITE_ROW) {
    read(stmt);
    return true;
  }
  if (rc != SQLITE_DONE) LogFailure(failure, rc, where);
  return false;
}

// No rows is a success. If a later step fails the result is false, but the rows before it have
// already gone to |read|, so the caller may hold a partial list.
bool DataDB::ReadRows(const std::string& sql, const std::vector<SqlValue>& values,
                      const std::function<void(const ndb::SQLiteStatement&)>& read,
                      const FailureLog& failure, bool take_lock, std::source_location where) {
  auto hold = MaybeLock(lock_, take_lock);
  ndb::SQLiteStatement stmt;
  int rc = Step(stmt, sql, values);
  for (; rc == SQLITE_ROW; rc = stmt.NextRow()) read(stmt);
  if (rc == SQLITE_DONE) return true;
  LogFailure(failure, rc, where);
  return false;
}

}  // namespace zettrapad
