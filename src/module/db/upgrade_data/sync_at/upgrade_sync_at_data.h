// The older version kept the personal sync counters in a table per note
// kind and item kind; they carry over so that the sync goes on from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/db/sqlite_db.h"

namespace zettrapad {

struct LegacySyncCounter {
  std::u16string note_type;
  int64_t lastest_update_at = 0;
};

struct LegacySyncCounters {
  std::vector<LegacySyncCounter> notes;
  std::vector<LegacySyncCounter> items;
};

// Of each old table that exists, the third column of its first row; a table
// that is empty or has fewer than three columns gives nothing. False on a
// read error, |out| then unchanged.
bool ReadLegacySyncCounters(ndb::SQLiteDB& db, LegacySyncCounters* out);

// Whether any old counter table that exists holds a row (one the run reads or
// empties).
bool HasLegacySyncCounterRows(ndb::SQLiteDB& db);

// Empties every old counter table that exists; false at the first failure,
// after one LV_APP line, the later tables untouched.
bool ClearLegacySyncCounterTables(ndb::SQLiteDB& db);

}  // namespace zettrapad
