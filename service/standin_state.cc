/*
 * Keeps the service's records in SQLite and decides from them whether a session, nonce or login
 * attempt is accepted. Open creates the tables and then runs the statements AddSchema has queued;
 * the record methods go through Exec or Select, which prepare a statement, bind its parameters and
 * step it to the end. mutex_ is not recursive, so code holding Lock() can call Exec, Select,
 * Changes and TakeLoginTurn, but not the methods that lock for themselves.
 */
#include "service/standin_state.h"

#include <sqlite3.h>

namespace zettrapad::standin {
namespace {

// IF NOT EXISTS lets Open run these on a file that already has the tables, but it also leaves an
// existing table as it is, so a column changed here reaches new databases only.
constexpr const char* kCoreSchema[] = {
    "CREATE TABLE IF NOT EXISTS users(user_id TEXT PRIMARY KEY, username TEXT UNIQUE, "
    "password TEXT, nickname TEXT, avatar TEXT DEFAULT '')",
    "CREATE TABLE IF NOT EXISTS sessions(session_id TEXT PRIMARY KEY, user_id TEXT, "
    "device_id TEXT, state TEXT, created_at INTEGER)",
    "CREATE TABLE IF NOT EXISTS devices(user_id TEXT, device_id TEXT, device_name TEXT, "
    "os TEXT, last_at INTEGER, PRIMARY KEY(user_id, device_id))",
    "CREATE TABLE IF NOT EXISTS nonces(nonce TEXT PRIMARY KEY, seen_at INTEGER)",
    "CREATE TABLE IF NOT EXISTS objects(object_key TEXT PRIMARY KEY, file TEXT, "
    "content_type TEXT, content_md5 TEXT, acl TEXT, size INTEGER, updated_at INTEGER)",
};

const char* StateText(SessionState state) {
  switch (state) {
    case SessionState::kOpen:
      return "open";
    case SessionState::kExpired:
      return "expired";
    case SessionState::kKickedOut:
      return "kicked";
    case SessionState::kMissing:
      break;
  }
  return "";
}

// SQLite numbers parameters from 1, and |params| has to follow the order of the question marks in
// the SQL.
bool Bind(ndb::SQLiteStatement& statement, std::initializer_list<SqlValue> params) {
  int index = 1;
  for (const SqlValue& value : params) {
    int rc = std::holds_alternative<int64_t>(value)
                 ? statement.BindInt64(index, std::get<int64_t>(value))
                 : statement.BindText(index, std::get<std::string>(value));
    if (rc != SQLITE_OK) return false;
    ++index;
  }
  return true;
}

}  // namespace

bool StandInState::Open(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!db_.Open(path)) return false;
  for (const char* sql : kCoreSchema) {
    if (db_.Exec(sql) != SQLITE_OK) return false;
  }
  for (const std::string& sql : schemas_) {
    if (db_.Exec(sql) != SQLITE_OK) return false;
  }
  open_ = true;
  return true;
}

bool StandInState::AddSchema(const std::string& sql) {
  std::lock_guard<std::mutex> lock(mutex_);
  schemas_.push_back(sql);
  return !open_ || db_.Exec(sql) == SQLITE_OK;
}

bool StandInState::Exec(std::string_view sql, std::initializer_list<SqlValue> params) {
  ndb::SQLiteStatement statement;
  if (db_.Query(statement, std::string(sql)) != SQLITE_OK || !Bind(statement, params)) return false;
  int rc;
  while ((rc = statement.NextRow()) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE;
}

// After a failure partway, |rows| keeps the rows read before it, so the result has to be checked
// first.
bool StandInState::Select(std::string_view sql, std::initializer_list<SqlValue> params,
                          std::vector<SqlRow>* rows) {
  ndb::SQLiteStatement statement;
  if (db_.Query(statement, std::string(sql)) != SQLITE_OK || !Bind(statement, params)) return false;
  int rc;
  while ((rc = statement.NextRow()) == SQLITE_ROW) {
    SqlRow row;
    for (int column = 0; column < statement.GetColumnCount(); ++column) {
      row.push_back(statement.GetTextField(column));
    }
    rows->push_back(std::move(row));
  }
  return rc == SQLITE_DONE;
}

int64_t StandInState::Changes() { return sqlite3_changes64(db_.handle()); }

bool StandInState::AddUser(const std::string& user_id, const std::string& username,
                           const std::string& password, const std::string& nickname) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Exec("INSERT INTO users(user_id, username, password, nickname) VALUES(?, ?, ?, ?)",
              {user_id, username, password, nickname});
}

bool StandInState::AddSession(const std::string& session_id, const std::string& user_id,
                              const std::string& device_id, int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Exec(
      "INSERT INTO sessions(session_id, user_id, device_id, state, created_at) "
      "VALUES(?, ?, ?, 'open', ?)",
      {session_id, user_id, device_id, now});
}

SessionState StandInState::GetSession(const std::string& session_id, std::string* user_id) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<SqlRow> rows;
  // A failed query and an unknown id both answer kMissing and leave |user_id| untouched. A found
  // session fills it in whatever its state, expired and kicked ones included.
  if (!Select("SELECT user_id, state FROM sessions WHERE session_id=?", {session_id}, &rows) ||
      rows.empty()) {
    return SessionState::kMissing;
  }
  if (user_id != nullptr) *user_id = rows[0][0];
  const std::string& state = rows[0][1];
  if (state == "open") return SessionState::kOpen;
  if (state == "kicked") return SessionState::kKickedOut;
  return SessionState::kExpired;
}

bool StandInState::SetSessionState(const std::string& session_id, SessionState state) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An update that matches no row still runs to its end, so the row count is what reveals an
  // unknown session. Setting the state a session already has counts as 1.
  return Exec("UPDATE sessions SET state=? WHERE session_id=?",
              {std::string(StateText(state)), session_id}) &&
         Changes() > 0;
}

bool StandInState::TakeNonce(const std::string& nonce, int64_t now, int64_t window) {
  std::lock_guard<std::mutex> lock(mutex_);
  // With |now| 1000 and |window| 300, rows seen before 700 go and one seen at exactly 700 stays.
  // The insert below then changes no row if the nonce is still stored.
  Exec("DELETE FROM nonces WHERE seen_at<?", {now - window});
  return Exec("INSERT OR IGNORE INTO nonces(nonce, seen_at) VALUES(?, ?)", {nonce, now}) &&
         Changes() == 1;
}

bool StandInState::TakeLoginTurn(const std::string& user_id, const std::string& device_id,
                                 uint64_t arrival) {
  // A device without an entry starts at 0, so its first login passes. After arrival 7, arrival 5
  // is refused, while 7 again would pass.
  uint64_t& latest = login_arrivals_[user_id + "\n" + device_id];
  if (latest > arrival) return false;
  latest = arrival;
  return true;
}

}  // namespace zettrapad::standin
