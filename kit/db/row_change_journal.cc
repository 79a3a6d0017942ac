#include "kit/db/row_change_journal.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "kit/db/row_change_listener.h"

namespace ndb {

namespace {

struct Listener {
  std::vector<std::string> tables;
  std::shared_ptr<const std::function<void()>> on_change;
};

std::mutex& ListenersLock() {
  static std::mutex lock;
  return lock;
}

std::map<const RowChangeJournal*, Listener>& Listeners() {
  static auto* listeners = new std::map<const RowChangeJournal*, Listener>();
  return *listeners;
}

// The listener of |journal| when it hears |table| (any table when null).
std::shared_ptr<const std::function<void()>> ListenerOf(const RowChangeJournal* journal,
                                                        const char* table) {
  std::lock_guard<std::mutex> hold(ListenersLock());
  const auto found = Listeners().find(journal);
  if (found == Listeners().end()) return nullptr;
  const std::vector<std::string>& tables = found->second.tables;
  if (table && std::find(tables.begin(), tables.end(), table) == tables.end()) return nullptr;
  return found->second.on_change;
}

}  // namespace

void SetRowChangeListener(const RowChangeJournal* journal, std::vector<std::string> tables,
                          std::function<void()> on_change) {
  std::lock_guard<std::mutex> hold(ListenersLock());
  if (!on_change) {
    Listeners().erase(journal);
    return;
  }
  Listeners()[journal] = {std::move(tables),
                          std::make_shared<const std::function<void()>>(std::move(on_change))};
}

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
    // Undone rows are not reported, and a reader inside the transaction saw them.
    sqlite3_rollback_hook(
        db,
        [](void* self) {
          auto* journal = static_cast<RowChangeJournal*>(self);
          journal->MarkAllChanged();
          if (auto listener = ListenerOf(journal, nullptr)) (*listener)();
        },
        this);
  }
  MarkAllChanged();
}

int RowChangeJournal::OnAuthorize(void* self, int action, const char* first, const char* second,
                                  const char* database, const char*) {
  // An ALTER names the database first and the table second.
  const char* table = action == SQLITE_ALTER_TABLE ? second : first;
  auto* journal = static_cast<RowChangeJournal*>(self);
  std::lock_guard<std::mutex> hold(journal->mutex_);
  const bool watched =
      table && (!database || std::strcmp(database, "main") == 0) &&
      std::find(journal->tables_.begin(), journal->tables_.end(), table) != journal->tables_.end();
  const bool dropped = journal->dropping_;
  journal->dropping_ = false;
  // A temporary table of a watched one's name hides it, or stops hiding it:
  // the name reads other rows from then on.
  if ((action == SQLITE_CREATE_TEMP_TABLE || action == SQLITE_DROP_TEMP_TABLE) && table &&
      std::find(journal->tables_.begin(), journal->tables_.end(), table) !=
          journal->tables_.end()) {
    journal->EndEpoch();
    return SQLITE_OK;
  }
  if (!watched) return SQLITE_OK;
  switch (action) {
    case SQLITE_DROP_TABLE:
    case SQLITE_ALTER_TABLE:
      // Its rows go or move unreported; a DROP asks next for the DELETE of
      // the table itself, which must be allowed for the DROP to happen.
      journal->dropping_ = action == SQLITE_DROP_TABLE;
      journal->EndEpoch();
      return SQLITE_OK;
    case SQLITE_DELETE:
      // Ignoring a DELETE still deletes, but row by row, each row reported:
      // the engine's shortcut for a DELETE without WHERE reports none.
      return dropped ? SQLITE_OK : SQLITE_IGNORE;
    default:
      return SQLITE_OK;
  }
}

void RowChangeJournal::MarkAllChanged() {
  std::lock_guard<std::mutex> hold(mutex_);
  EndEpoch();
}

void RowChangeJournal::EndEpoch() {
  // Taken from one count for every journal, so that a mark of another
  // connection (an earlier account's) never passes for one of this.
  static std::atomic<uint64_t> epochs{1};
  epoch_ = ++epochs;
  kept_.clear();
}

void RowChangeJournal::OnUpdate(void* self, int, const char* database, const char* table,
                                sqlite3_int64 rowid) {
  // Rows of attached databases are not the connection's own tables.
  if (std::strcmp(database, "main") != 0) return;
  static_cast<RowChangeJournal*>(self)->Record(table, rowid);
}

void RowChangeJournal::Record(const char* table, int64_t rowid) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    for (size_t i = 0; i < tables_.size(); ++i) {
      if (tables_[i] != table) continue;
      kept_.push_back({static_cast<int>(i), rowid});
      ++next_sequence_;
      if (kept_.size() > kKeptChanges) kept_.pop_front();
      break;
    }
  }
  if (auto listener = ListenerOf(this, table)) (*listener)();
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
  out->assign(kept_.begin() + static_cast<std::ptrdiff_t>(mark.sequence - first_kept), kept_.end());
  return true;
}

}  // namespace ndb
