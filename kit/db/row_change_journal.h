// RowChangeJournal: the rows of chosen tables that one connection inserted,
// updated or deleted, in order, so that a reader who kept what it read at a
// mark can read again only the rows changed since.
//
// The engine reports a row change through its update hook; the journal's
// authorizer keeps it from emptying a watched table without reporting rows.
// What it does not report — another connection's commits (caught by the
// mark's data version), a rollback, a watched table dropped or altered, a
// VACUUM that renumbers rows, a reopened connection — ends the journal's epoch: every older mark
// then answers "unknown" and its reader reads everything. The owner reports a VACUUM and a rollback
// to a savepoint with MarkAllChanged.
//
// Thread-safe: rows are recorded on whichever thread writes.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace ndb {

class RowChangeJournal {
 public:
  struct Mark {
    uint64_t epoch = 0;  // 0: no mark
    uint64_t sequence = 0;
    int64_t data_version = 0;
  };
  struct Change {
    int table = 0;  // its position in the watched tables
    int64_t rowid = 0;
  };
  // Older changes are dropped; a mark before them answers "unknown".
  static constexpr size_t kKeptChanges = 8192;

  // The position of |table| among the watched tables (watched once).
  int Watch(const std::string& table);
  // Starts a new epoch over |db| (null: closed), reporting its changes here.
  void Attach(sqlite3* db);
  void MarkAllChanged();

  // Now, on the attached connection; a mark with epoch 0 when closed or the
  // data version cannot be read.
  Mark Now() const;
  // The changes after |mark|, oldest first (a row may come more than once).
  // False when not all of them are known.
  bool ChangesSince(const Mark& mark, std::vector<Change>* out) const;

 private:
  static void OnUpdate(void* self, int operation, const char* database, const char* table,
                       sqlite3_int64 rowid);
  static int OnAuthorize(void* self, int action, const char* first, const char* second,
                         const char* database, const char* trigger);
  void Record(const char* table, int64_t rowid);
  void EndEpoch();  // under |mutex_|
  static int64_t ReadDataVersion(sqlite3* db);

  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::vector<std::string> tables_;
  std::deque<Change> kept_;
  uint64_t epoch_ = 1;
  uint64_t next_sequence_ = 0;  // of the next change recorded
  bool dropping_ = false;       // the last question was the DROP of a watched table
};

}  // namespace ndb
