// SQLiteDB: one SQLite connection, opened through the cipher VFS.
//
// Holds the connection handle, empty while closed. Not thread-affine, but not
// locked either: the owner serialises calls (the connection itself is opened
// in serialised mode). Errors are SQLite result codes; nothing of a key is
// logged or kept beyond the page cipher of the open file.
//
// Every connection waits up to busy_timeout_ms() for a lock another
// connection holds before a call answers SQLITE_BUSY.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>

#include "kit/db/cipher_params.h"
#include "kit/db/cipher_vfs.h"
#include "kit/db/row_change_journal.h"
#include "kit/db/sqlite_statement.h"

namespace ndb {

class SQLiteDB {
 public:
  // Read-write, create, serialised threading mode.
  static constexpr int kDefaultOpenFlags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;

  SQLiteDB() = default;
  // Closes an open connection, interrupting a running statement first.
  ~SQLiteDB();
  SQLiteDB(const SQLiteDB&) = delete;
  SQLiteDB& operator=(const SQLiteDB&) = delete;

  // Closes any held connection, then opens |path_utf8|. A non-empty |key| is
  // applied as the file's key and, when refused, as a new key that encrypts a
  // plain file (Rekey); an encrypted file it does not open is left as it lies,
  // its journal and WAL too. With |params|.raw_key, a file the key opens only
  // through its derivation (keyed before raw keys) is opened so and rewritten
  // once under the raw key. False when the engine cannot open the file (no
  // connection is left) or when the key is refused (the connection stays).
  // |vfs| names a cipher VFS made by RegisterCipherVfs; empty: the default one.
  bool Open(const std::string& path_utf8, const std::string& key = std::string(),
            int flags = kDefaultOpenFlags, const CipherParams& params = CipherParams::Version4(),
            const std::string& vfs = std::string());
  // After an Open that failed: the key was refused, the file left as it lies
  // (no page of it authenticates with the key; not damage of the file).
  bool KeyRefused() const;
  // Closes the connection; the last one on a file in WAL mode checkpoints it
  // and removes the WAL. A pending interrupt is cleared first, so it cannot
  // stop that checkpoint. The handle is cleared only when the close succeeds.
  bool Close();
  // Re-encrypts the open file with |new_key| (empty: plain) by writing a copy
  // beside it and renaming it over the file, then reopening it; the file is
  // either wholly old or wholly new. The connection must be the only one.
  bool Rekey(const std::string& new_key);

  // Switches the file to write-ahead logging with synchronous=NORMAL: a
  // commit is one append to the WAL, synced at checkpoints, not at every
  // commit. A commit outlives a kill of the process; a power cut may take
  // the last commits back, never leaving the file damaged. False when the
  // file stays in its rollback journal (the engine refused; nothing lost).
  // The WAL and its index (-wal, -shm) belong with the file from then on:
  // copy it with CopyTo, never as a file. The WAL is cut back to
  // kWalSizeLimitBytes when it starts over after a checkpoint.
  bool UseWriteAheadLog();
  static constexpr int64_t kWalSizeLimitBytes = 4 << 20;
  // Writes a copy of the open database to |target| (replacing a file there)
  // from one read transaction, commits waiting in the WAL included, under the
  // database's own keys, so what opens the database opens the copy. Synced to
  // disk; on failure no file is left at |target| and false is returned.
  bool CopyTo(const std::string& target);

  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }
  const std::string& path() const { return path_; }
  void Interrupt();

  static constexpr int kDefaultBusyTimeoutMs = 5000;
  // Applies to the open connection and to the ones opened later.
  void SetBusyTimeout(int milliseconds);
  int busy_timeout_ms() const { return busy_timeout_ms_; }

  // The engine's code of the connection's most recent failing call; 0 closed.
  int GetLastErrorCode() const;
  // The system's errno behind the connection's most recent I/O failure; 0 when none.
  int GetLastSystemError() const;
  // Whether |table| is there, in |exists|: SQLITE_OK, or the code of a look
  // that failed (which DoesTableExist answers as "no").
  int FindTable(const std::string& table, bool* exists);
  bool DoesTableExist(const std::string& table);
  bool DoesColumnExist(const std::string& table, const std::string& column);

  // Prepares |sql| into |statement|, finalising what it held; SQLITE_MISUSE
  // when closed or |sql| is empty. Statements are kept for reuse once their
  // holder lets them go (a cache per connection, emptied when it closes).
  int Query(SQLiteStatement& statement, const std::string& sql);
  // Runs statements that return no rows; SQLITE_MISUSE when closed or empty.
  int Exec(const std::string& sql);

  // Savepoint names of nested transaction guards.
  std::string NextSavepointName();

  // Settings every connection gets once it is keyed: a page cache that holds
  // an ordinary note database whole. Open and Rekey apply them (a failure
  // leaves SQLite's defaults).
  static int Configure(sqlite3* db);

  // The rows this connection changed in the tables its owner watches; a new
  // epoch with every connection opened.
  RowChangeJournal& row_changes() { return row_changes_; }

 private:
  bool OpenConnection(int flags);
  bool ApplyKey(const std::string& key);
  bool UpgradeToRawKey(const std::string& key);
  // A log with commits past a frame the engine could not read is copied
  // beside the file as it lies, and reported (damage.h).
  void KeepUnreadLog();

  sqlite3* db_ = nullptr;
  std::string path_;
  std::string vfs_ = kCipherVfsName;
  int flags_ = kDefaultOpenFlags;
  CipherParams params_;
  int key_error_ = SQLITE_OK;
  uint64_t savepoint_serial_ = 0;
  int busy_timeout_ms_ = kDefaultBusyTimeoutMs;
  std::shared_ptr<StatementCache> statements_ = std::make_shared<StatementCache>();
  RowChangeJournal row_changes_;
};

}  // namespace ndb
