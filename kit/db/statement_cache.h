// StatementCache: prepared statements of one connection kept for reuse.
//
// Preparing a statement costs as much as running a small insert, and the
// writers prepare the same few texts over and over; a statement handed back
// is reset, unbound and kept under its text. The least recently kept ones
// are finalised beyond the capacity. Locked: a statement may be handed back
// on whichever thread the owner of the connection lets use it.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

namespace ndb {

class StatementCache {
 public:
  static constexpr size_t kDefaultCapacity = 64;

  explicit StatementCache(size_t capacity = kDefaultCapacity) : capacity_(capacity) {}
  ~StatementCache() { Clear(); }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // A kept statement prepared from exactly |sql|, now the caller's; null
  // when none is kept.
  sqlite3_stmt* Take(std::string_view sql);
  // Resets |stmt| and keeps it. Answers the reset's code: the error of its
  // last step, as finalising would have answered.
  int Give(sqlite3_stmt* stmt);
  // Finalises every kept statement; before the connection closes.
  void Clear();

 private:
  struct Entry {
    sqlite3_stmt* stmt;
    std::string_view sql;  // the statement's own text, owned by SQLite
  };

  const size_t capacity_;
  std::mutex mutex_;
  std::vector<Entry> kept_;  // least recently kept first
};

}  // namespace ndb
