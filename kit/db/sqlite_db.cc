#include "kit/db/sqlite_db.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "kit/db/cipher_vfs.h"
#include "kit/db/damage.h"
#include "kit/db/table_columns.h"

namespace ndb {

namespace {

bool SyncPath(const std::string& path, bool directory) {
  int fd = ::open(path.c_str(), directory ? O_RDONLY | O_DIRECTORY : O_RDWR);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// A keyed file is never left for the engine to create: two openers of a path
// that does not exist yet would each pick a salt for it, and one of them would
// then read the other's pages as damaged. The first page is written to a file
// of its own and linked into place, so every opener finds no file or a whole
// one. Returns the connection that made the file, still holding the derived
// keys for the open that follows (derivation is the slow part of an open);
// nullptr when the path exists, the file cannot be made here, or another
// opener linked its file first.
sqlite3* CreateKeyedFile(const std::string& path, const std::string& key,
                         const CipherParams& params, const char* vfs) {
  std::error_code ec;
  if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0 ||
      std::filesystem::exists(path, ec)) {
    return nullptr;
  }
  std::string temp = path + "-new-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return nullptr;
  ::close(fd);
  sqlite3* db = nullptr;
  bool made = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, vfs) == SQLITE_OK &&
              CipherKey(db, "main", key, params) == SQLITE_OK &&
              // No journal and no syncs: nobody else sees the file before it
              // is synced whole below and linked.
              sqlite3_exec(db,
                           "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; "
                           "PRAGMA user_version=1; PRAGMA user_version=0",
                           nullptr, nullptr, nullptr) == SQLITE_OK &&
              SyncPath(temp, false) && ::link(temp.c_str(), path.c_str()) == 0;
  if (made) SyncPath(std::filesystem::path(path).parent_path().string(), true);
  // The connection reads nothing more from the file; its name may go.
  std::filesystem::remove(temp, ec);
  if (made) return db;
  sqlite3_close(db);
  return nullptr;
}

}  // namespace

SQLiteDB::~SQLiteDB() {
  if (db_) {
    sqlite3_interrupt(db_);
    Close();
  }
}

bool SQLiteDB::OpenConnection(int flags) {
  if (RegisterCipherVfs() != SQLITE_OK) return false;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db, flags, vfs_.c_str());
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, busy_timeout_ms_);
  db_ = db;
  row_changes_.Attach(db_);
  return true;
}

bool SQLiteDB::Open(const std::string& path_utf8, const std::string& key, int flags,
                    const CipherParams& params, const std::string& vfs) {
  if (db_) {
    sqlite3_interrupt(db_);
    Close();
  }
  if (db_) return false;
  path_ = path_utf8;
  vfs_ = vfs.empty() ? kCipherVfsName : vfs;
  flags_ = flags;
  params_ = params;
  key_error_ = SQLITE_OK;
  sqlite3* maker = nullptr;
  if (!key.empty() && (flags & SQLITE_OPEN_CREATE) && RegisterCipherVfs() == SQLITE_OK) {
    maker = CreateKeyedFile(path_, key, params_, vfs_.c_str());
  }
  const bool opened = OpenConnection(flags);
  const bool keyed_by_maker =
      opened && maker != nullptr && CipherKeyFrom(db_, "main", maker, "main") == SQLITE_OK;
  sqlite3_close(maker);
  if (!opened) return false;
  // Only a plain file is encrypted under a refused key; an encrypted one
  // stays as it lies, for the key that opens it.
  if (!key.empty() && !keyed_by_maker && !ApplyKey(key)) {
    if (!CipherIsSealed(db_, "main")) return Rekey(key);
    return params_.raw_key && UpgradeToRawKey(key);
  }
  Configure(db_);
  KeepUnreadLog();
  return true;
}

bool SQLiteDB::KeyRefused() const {
  return db_ != nullptr && key_error_ == SQLITE_NOTADB && CipherIsSealed(db_, "main");
}

void SQLiteDB::KeepUnreadLog() {
  if ((flags_ & SQLITE_OPEN_READWRITE) == 0 || !LogHasUnreadCommits(db_, path_) ||
      !ClaimUnreadLog(path_)) {
    return;
  }
  // Kept before anything writes here: the log starts over from its first
  // frame at the next commit.
  DamageReport report;
  report.path = path_;
  report.code = SQLITE_CORRUPT;
  report.unread_log = true;
  report.kept_copy = path_ + "-wal." + std::to_string(::time(nullptr)) + ".unread";
  std::error_code ec;
  if (std::filesystem::copy_file(path_ + "-wal", report.kept_copy,
                                 std::filesystem::copy_options::overwrite_existing, ec)) {
    std::filesystem::permissions(
        report.kept_copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        ec);
    SyncPath(report.kept_copy, false);
  } else {
    report.kept_copy.clear();
  }
  ReportDamage(db_, std::move(report));
}

bool SQLiteDB::UpgradeToRawKey(const std::string& key) {
  CipherParams stretched = params_;
  stretched.raw_key = false;
  if (CipherKey(db_, "main", key, stretched) != SQLITE_OK) return false;
  key_error_ = SQLITE_OK;
  if (Rekey(key)) return true;
  // Not rewritten now (another connection holds the file): it stays keyed as
  // it was and is rewritten at a later open.
  if (!db_ && !OpenConnection(flags_)) return false;
  if (!CipherIsKeyed(db_, "main")) {
    key_error_ = CipherKey(db_, "main", key, stretched);
    if (key_error_ != SQLITE_OK) return false;
  }
  key_error_ = SQLITE_OK;
  Configure(db_);
  return true;
}

bool SQLiteDB::ApplyKey(const std::string& key) {
  key_error_ = CipherKey(db_, "main", key, params_);
  return key_error_ == SQLITE_OK;
}

bool SQLiteDB::Rekey(const std::string& new_key) {
  if (!db_) return false;
  const std::string temp = path_ + "-rekey";
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  int rc = CipherExport(db_, "main", temp, new_key, params_);
  if (rc != SQLITE_OK) {
    std::filesystem::remove(temp, ec);
    if (key_error_ == SQLITE_OK) key_error_ = rc;
    return false;
  }
  if (!SyncPath(temp, false) || !Close()) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  // The last connection's close takes the WAL into the file and removes it;
  // a WAL left means another connection, whose log would then be laid over
  // the new file.
  if (std::filesystem::exists(path_ + "-wal", ec) ||
      std::rename(temp.c_str(), path_.c_str()) != 0) {
    std::filesystem::remove(temp, ec);
    OpenConnection(flags_);
    return false;
  }
  SyncPath(std::filesystem::path(path_).parent_path().string(), true);
  if (!OpenConnection(flags_)) return false;
  key_error_ = SQLITE_OK;
  if (!new_key.empty() && !ApplyKey(new_key)) return false;
  Configure(db_);
  return true;
}

bool SQLiteDB::Close() {
  if (!db_) return true;
  // An interrupt stays pending until the next statement starts, and the close
  // would meet it in its checkpoint; a statement of its own clears it.
  sqlite3_exec(db_, "SELECT 1", nullptr, nullptr, nullptr);
  statements_->Clear();
  if (sqlite3_close(db_) != SQLITE_OK) return false;
  db_ = nullptr;
  row_changes_.Attach(nullptr);
  return true;
}

bool SQLiteDB::UseWriteAheadLog() {
  if (!db_) return false;
  SQLiteStatement mode;
  if (Query(mode, "PRAGMA journal_mode=WAL") != SQLITE_OK || mode.NextRow() != SQLITE_ROW ||
      mode.GetTextField(0) != "wal") {
    return false;
  }
  mode.Finalize();
  // A large transaction (a first download) would otherwise leave a log of its
  // size on disk until the last connection closes.
  return Exec("PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" +
              std::to_string(kWalSizeLimitBytes)) == SQLITE_OK;
}

bool SQLiteDB::CopyTo(const std::string& target) {
  if (!db_) return false;
  const std::string temp = target + "-copying";
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  // Made empty beforehand, so the copy is never readable by more people than
  // the database; the engine would make it with the umask's mode.
  struct stat source {};
  const mode_t mode = ::stat(path_.c_str(), &source) == 0 ? (source.st_mode & 0777) : 0600;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const bool made = ::fchmod(fd, mode) == 0;
  ::close(fd);
  bool copied = made && CipherCopy(db_, "main", temp) == SQLITE_OK && SyncPath(temp, false);
  if (copied) {
    // A log left beside an older file of that name would be laid over the copy.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
      if (!std::filesystem::remove(target + companion, ec) && ec) copied = false;
    }
    copied = copied && std::rename(temp.c_str(), target.c_str()) == 0;
  }
  if (!copied) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  SyncPath(std::filesystem::path(target).parent_path().string(), true);
  return true;
}

void SQLiteDB::SetBusyTimeout(int milliseconds) {
  busy_timeout_ms_ = milliseconds;
  if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

void SQLiteDB::Interrupt() {
  if (db_) sqlite3_interrupt(db_);
}

int SQLiteDB::GetLastErrorCode() const {
  if (!db_) return 0;
  int rc = sqlite3_errcode(db_);
  return rc != SQLITE_OK ? rc : key_error_;
}

int SQLiteDB::GetLastSystemError() const { return db_ ? sqlite3_system_errno(db_) : 0; }

int SQLiteDB::FindTable(const std::string& table, bool* exists) {
  *exists = false;
  SQLiteStatement stmt;
  if (const int rc = Query(stmt, "SELECT name FROM sqlite_master WHERE type=? AND name=?");
      rc != SQLITE_OK) {
    return rc;
  }
  stmt.BindText(1, "table");
  stmt.BindText(2, table);
  const int rc = stmt.NextRow();
  *exists = rc == SQLITE_ROW;
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SQLiteDB::DoesTableExist(const std::string& table) {
  bool exists = false;
  return FindTable(table, &exists) == SQLITE_OK && exists;
}

std::vector<std::string> TableColumns(SQLiteDB& db, const std::string& table) {
  std::vector<std::string> columns;
  SQLiteStatement stmt;
  if (db.Query(stmt, "SELECT name FROM pragma_table_info(?)") != SQLITE_OK) return columns;
  stmt.BindText(1, table);
  while (stmt.NextRow() == SQLITE_ROW) columns.push_back(stmt.GetTextField(0));
  return columns;
}

bool SQLiteDB::DoesColumnExist(const std::string& table, const std::string& column) {
  const std::vector<std::string> columns = TableColumns(*this, table);
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

int SQLiteDB::Query(SQLiteStatement& statement, const std::string& sql) {
  statement.Finalize();
  if (!db_ || sql.empty()) return SQLITE_MISUSE;
  if (sqlite3_stmt* kept = statements_->Take(sql)) {
    statement.Reset(kept, statements_);
    return SQLITE_OK;
  }
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return NoteResult(db_, rc);
  }
  statement.Reset(stmt, statements_);
  return SQLITE_OK;
}

int SQLiteDB::Exec(const std::string& sql) {
  if (!db_ || sql.empty()) return SQLITE_MISUSE;
  return NoteResult(db_, sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr));
}

int SQLiteDB::Configure(sqlite3* db) {
  // A page of the SQLCipher forms costs its HMAC at every read from the file,
  // so their page cache holds a note database of ordinary size whole (64 MiB;
  // SQLite allocates it only as pages are read). GCM pages decrypt about as
  // fast as the file gives them, and a large cache costs a first scan fresh
  // memory for every page it keeps: those files, and plain ones, keep SQLite's
  // default cache.
  if (!CipherPagesCarryHmac(db, "main")) return SQLITE_OK;
  return sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
}

std::string SQLiteDB::NextSavepointName() {
  return "zp_savepoint_" + std::to_string(++savepoint_serial_);
}

}  // namespace ndb
