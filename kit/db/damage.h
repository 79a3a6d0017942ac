// Damage met in a database file, found in one place: every result the
// wrapper (SQLiteDB, SQLiteStatement) hands back passes NoteResult, and the
// opens look at a write-ahead log the engine could not take whole.
//
// A file found damaged is reported once to the listener (any thread), its
// connection stops writing (query_only), so nothing is saved over what could
// not be read, and a marker beside the file (DamageMarkerPath) remembers it
// for the opens after this process.
//
// Thread: any.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

namespace ndb {

struct DamageReport {
  std::string path;  // the database file
  int code = SQLITE_CORRUPT;
  // Commits of the write-ahead log past a frame that could not be read: the
  // engine takes the log up to that frame only.
  bool unread_log = false;
  std::string kept_copy;  // where the log was kept as it lay, for unread_log
};

// SQLite's damaged-file codes: corrupt or not a database. The full-text
// index's own mismatch (SQLITE_CORRUPT_VTAB, which its check answers and a
// rebuild mends) is not damage of the file; NoteResult tells it by the
// connection's extended code.
bool IsDamageCode(int rc);

using DamageListener = std::function<void(const DamageReport&)>;
// Replaces the listener; an empty one tells nobody.
void SetDamageListener(DamageListener listener);

// |rc| of a call on |db|, handed back as it came; a damage code reports the
// connection's main file.
int NoteResult(sqlite3* db, int rc);
// Reports |report| for the file of |db| (nullptr: no connection to stop).
void ReportDamage(sqlite3* db, DamageReport report);

// Whether two paths name one file (as far as their folders resolve).
bool IsSameFile(const std::string& a, const std::string& b);

// The reports of this process, in the order they came.
std::vector<DamageReport> DamageSeen();
void ForgetDamageForTesting();
// The reports of the file at |db_path| once it was set aside: a new file
// there is not the damaged one.
void ForgetDamageOf(const std::string& db_path);

// Beside the database file: its content is the code as text.
std::string DamageMarkerPath(const std::string& db_path);
bool HasDamageMarker(const std::string& db_path);
void RemoveDamageMarker(const std::string& db_path);

// The write-ahead log of |db| (open on |db_path|) holds commits past the
// frames the engine took: its header is damaged while frames follow, or a
// commit frame of the log's current salts lies past the last frame the
// engine read. Reads the log and its index as the files lie; no lock.
bool LogHasUnreadCommits(sqlite3* db, const std::string& db_path);
// True for the first caller of this process on |db_path|: the one that keeps
// the log (every connection opened meanwhile finds it unread too).
bool ClaimUnreadLog(const std::string& db_path);

}  // namespace ndb
