#include "kit/db/row_change_journal.h"

#include <cstring>

namespace ndb {

int RowChangeJournal::Watch(const std::string& table) {
  std::lock_guard<std::mutex> hold(mutex_);
  for (size_t i = 0; i < tables_.size(); ++i) {
    if (tables_[i] == table) return static_cast<int>(i);
  }
  tables_.push_back(table);
  return static_cast<int>(tables_.size() - 1);
}

void RowChangeJournal::Attach(sqlite3* db) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    db_ = db;
  }
  if (db) {
    sqlite3_update_hook(db, &RowChangeJournal::OnUpdate, this);
    sqlite3_set_authorizer(db, &RowChangeJournal::OnAuthorize, this);
  }
  MarkAllChanged();
}

int RowChangeJournal::OnAuthorize(void* self, int action, const char* table, const char*,
                                  const char* database, const char*) {
  // Ignoring a DELETE of a watched table still deletes, but row by row, each
  // row reported: the engine's shortcut for a DELETE without WHERE reports none.
  if (action != SQLITE_DELETE || !table || (database && std::strcmp(database, "main") != 0)) {
    return SQLITE_OK;
  }
  auto* journal = static_cast<RowChangeJournal*>(self);
  std::lock_guard<std::mutex> hold(journal->mutex_);
  for (const std::string& watched : journal->tables_) {
    if (watched == table) return SQLITE_IGNORE;
  }
  return SQLITE_OK;
}

void RowChangeJournal::MarkAllChanged() {
  std::lock_guard<std::mutex> hold(mutex_);
  ++epoch_;
  kept_.clear();
}

void RowChangeJournal::OnUpdate(void* self, int, const char* database, const char* table,
                                sqlite3_int64 rowid) {
  // Rows of attached databases are not the connection's own tables.
  if (std::strcmp(database, "main") != 0) return;
  static_cast<RowChangeJournal*>(self)->Record(table, rowid);
}

void RowChangeJournal::Record(const char* table, int64_t rowid) {
  std::lock_guard<std::mutex> hold(mutex_);
  for (size_t i = 0; i < tables_.size(); ++i) {
    if (tables_[i] != table) continue;
    kept_.push_back({static_cast<int>(i), rowid});
    ++next_sequence_;
    if (kept_.size() > kKeptChanges) kept_.pop_front();
    return;
  }
}

int64_t RowChangeJournal::ReadDataVersion(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return -1;
  }
  const int64_t version =
      sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
  sqlite3_finalize(statement);
  return version;
}

// The engine is never called under |mutex_|: a writer inside the engine
// waits for |mutex_| in the hook.
RowChangeJournal::Mark RowChangeJournal::Now() const {
  Mark mark;
  sqlite3* db = nullptr;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    db = db_;
    mark.epoch = epoch_;
    mark.sequence = next_sequence_;
  }
  if (!db || (mark.data_version = ReadDataVersion(db)) < 0) return {};
  return mark;
}

bool RowChangeJournal::ChangesSince(const Mark& mark, std::vector<Change>* out) const {
  sqlite3* db = nullptr;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    db = db_;
  }
  if (mark.epoch == 0 || !db || ReadDataVersion(db) != mark.data_version) return false;
  std::lock_guard<std::mutex> hold(mutex_);
  if (mark.epoch != epoch_ || mark.sequence > next_sequence_) return false;
  const uint64_t first_kept = next_sequence_ - kept_.size();
  if (mark.sequence < first_kept) return false;
  out->assign(kept_.begin() + static_cast<std::ptrdiff_t>(mark.sequence - first_kept),
              kept_.end());
  return true;
}

}  // namespace ndb
