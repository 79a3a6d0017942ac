/*
 * Moves statements between the kept list and their holders: Take removes the entry it hands out,
 * so no two holders share a statement, and Give appends it again at the newest end. The same text
 * can be kept more than once when several holders return theirs.
 */
#include "kit/db/statement_cache.h"

#include <iterator>

namespace ndb {

sqlite3_stmt* StatementCache::Take(std::string_view sql) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
    if (it->sql == sql) {
      sqlite3_stmt* stmt = it->stmt;
      // A reverse iterator's base() lies one element further on, so it is advanced first to erase
      // the entry just matched.
      kept_.erase(std::next(it).base());
      return stmt;
    }
  }
  return nullptr;
}

int StatementCache::Give(sqlite3_stmt* stmt) {
  const int rc = sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  const char* text = sqlite3_sql(stmt);
  if (!text || capacity_ == 0) {
    sqlite3_finalize(stmt);
    return rc;
  }
  sqlite3_stmt* evicted = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The text view points into the statement, so an entry must leave the list before its
    // statement is finalised.
    kept_.push_back({stmt, text});
    if (kept_.size() > capacity_) {
      evicted = kept_.front().stmt;
      kept_.erase(kept_.begin());
    }
  }
  if (evicted) sqlite3_finalize(evicted);
  return rc;
}

void StatementCache::Clear() {
  std::vector<Entry> kept;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    kept.swap(kept_);
  }
  for (const Entry& entry : kept) sqlite3_finalize(entry.stmt);
}

}  // namespace ndb
