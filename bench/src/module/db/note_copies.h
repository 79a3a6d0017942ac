// Many notes quickly: copies of one note row made the program's way, each
// with a local id of its own.
#pragma once

#include <string>

#include "kit/db/sqlite_db.h"

namespace zettrapad::bench {

// Adds copies of the personal normal note "<prefix>0" as "<prefix>1" up to
// "<prefix><count - 1>" in one transaction; false when the commit failed.
inline bool CopyNormalNote(ndb::SQLiteDB& db, const std::string& prefix, int count) {
  db.Exec("CREATE TEMP TABLE one AS SELECT * FROM user_normal_notes WHERE local_note_id='" +
          prefix + "0'");
  db.Exec("BEGIN");
  for (int i = 1; i < count; ++i) {
    db.Exec("UPDATE one SET local_note_id='" + prefix + std::to_string(i) + "'");
    db.Exec("INSERT INTO user_normal_notes SELECT * FROM one");
  }
  const bool committed = db.Exec("COMMIT") == SQLITE_OK;
  db.Exec("DROP TABLE one");
  return committed;
}

}  // namespace zettrapad::bench
