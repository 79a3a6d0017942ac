// The stand-in service's state: one SQLite database (kit/db) with the users,
// sessions, devices, nonces and stored objects, and the tables later endpoints
// add with AddSchema. Every use holds the lock: endpoints run on the server's
// worker threads.
//
// Thread: any, through Lock().
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/db/sqlite_db.h"

namespace zettrapad::standin {

// One bound parameter of a statement.
using SqlValue = std::variant<int64_t, std::string>;
// A row read back: every column as text (integers in decimal).
using SqlRow = std::vector<std::string>;

enum class SessionState { kMissing, kOpen, kExpired, kKickedOut };

class StandInState {
 public:
  StandInState() = default;
  StandInState(const StandInState&) = delete;
  StandInState& operator=(const StandInState&) = delete;

  // Opens |path| (":memory:" for none on disk) and creates the core tables.
  bool Open(const std::string& path);
  // Runs |sql| (CREATE TABLE IF NOT EXISTS ...) at Open, or now when open
  // already; endpoints call it when they are registered (before Open).
  bool AddSchema(const std::string& sql);

  std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mutex_); }

  // Statements with bound parameters; the caller holds Lock(). Exec answers
  // whether the statement ran to its end; Select appends every row.
  bool Exec(std::string_view sql, std::initializer_list<SqlValue> params = {});
  bool Select(std::string_view sql, std::initializer_list<SqlValue> params,
              std::vector<SqlRow>* rows);
  int64_t Changes();

  ndb::SQLiteDB& db() { return db_; }

  // The records of one list page: |limit| when the client asks (at most
  // 10,000), else the default page size (100 unless set).
  int64_t PageSize(int64_t limit) const {
    return limit > 0 ? std::min<int64_t>(limit, 10000) : default_page_size_.load();
  }
  void SetDefaultPageSize(int64_t size) { default_page_size_ = size; }

  // Core records; each takes the lock itself.
  bool AddUser(const std::string& user_id, const std::string& username, const std::string& password,
               const std::string& nickname);
  bool AddSession(const std::string& session_id, const std::string& user_id,
                  const std::string& device_id, int64_t now);
  SessionState GetSession(const std::string& session_id, std::string* user_id);
  bool SetSessionState(const std::string& session_id, SessionState state);
  // True the first time |nonce| is seen; nonces older than |now| - |window| are
  // forgotten (their timestamps are refused anyway).
  bool TakeNonce(const std::string& nonce, int64_t now, int64_t window);
  // The caller holds Lock(). False when a login from |device_id| of |user_id|
  // that came in after |arrival| was handled already: this one was held up on
  // its way, and its client gave up on it and signed in again. Else |arrival|
  // is the device's latest login.
  bool TakeLoginTurn(const std::string& user_id, const std::string& device_id, uint64_t arrival);

 private:
  std::mutex mutex_;
  // The arrival of each device's latest login, by "<user id>\n<device id>";
  // from the start only, as no request stays on its way across a restart.
  std::map<std::string, uint64_t> login_arrivals_;
  ndb::SQLiteDB db_;
  bool open_ = false;
  std::vector<std::string> schemas_;
  std::atomic<int64_t> default_page_size_{100};
};

}  // namespace zettrapad::standin
