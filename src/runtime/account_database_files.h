// The account databases as files: their names in the data folder, the guard
// that reaches the guest database from any session, and the copies kept in
// the backup folder.
//
//   account database  <data folder><account id>.db
//   backup copy       <backup folder><account id>.<yyyymmddhhmmss>.bk
//   set-aside copy    <backup folder>old_<account id>.<yyyymmddhhmmss>.bk
//
// The guest (anonymous) account's database, 32 "0", also holds what every
// account of this user shares (login history, user keys, transparency).
// Account ids are accepted only when IsValidAccountId says so; any other id
// names no file, so every operation on it fails.
//
// Thread: any. The guard's database serialises statements with its own lock,
// which callers take for each statement.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/db/damage.h"
#include "src/module/db/data_db.h"

namespace zettrapad {

class Runtime;

// Paths of an account's files; empty for an id that is not valid. The time
// stamp is the local time of |seconds| as "%04d%02d%02d%02d%02d%02d".
std::string MakeAccountDatabasePath(std::u16string_view account_id);
std::string MakeBackupCopyPath(std::u16string_view account_id, int64_t seconds);
std::string MakeSetAsideCopyPath(std::u16string_view account_id, int64_t seconds);

// The options of databases opened here: DefaultDataDBOptions() unless a test
// installs others (nullptr restores the default).
DataDBOptions AccountDatabaseOptions();
void SetAccountDatabaseOptionsForTesting(const DataDBOptions* options);
// The same for a connection that touches no note, item or search table (the
// login records, keys and settings, the operations log): its open leaves the
// search tables' making and integrity checks (search_upkeep_later) to the
// session's open of the file, which uses them.
DataDBOptions BookkeepingDatabaseOptions();

// Scoped access to the guest database. While the guest's session is current,
// or the guest file is open ahead of the session (OpenGuestDatabaseAhead), it
// shares the session's database object (never closing it); otherwise it
// opens the guest database file itself (BookkeepingDatabaseOptions: what the
// guards read and write are such rows). On a thread with a message loop, the
// file it opened stays open for the guards after it on that thread until the
// task in progress ends (a start reads the guest file three times in one task,
// 20-50 ms an open); elsewhere Release closes it.
class AnonymousDataDBGuard {
 public:
  AnonymousDataDBGuard() = default;
  ~AnonymousDataDBGuard() { Release(); }
  AnonymousDataDBGuard(const AnonymousDataDBGuard&) = delete;
  AnonymousDataDBGuard& operator=(const AnonymousDataDBGuard&) = delete;

  // False when the guest's session has no open database, or when the guest
  // database file cannot be opened (the log then goes to the bug reporter).
  bool Acquire(Runtime& runtime);
  bool Acquire();  // on Runtime::GetInstance()
  // Closes and deletes an owned database; the guard is empty afterwards.
  void Release();

  DataDB* db() const { return db_; }
  bool owns_database() const { return owned_ != nullptr; }

  // Closes the file a released guard left open on the calling thread.
  static void CloseKeptDatabase();

 private:
  DataDB* db_ = nullptr;
  std::unique_ptr<DataDB> owned_;
  // Which file |owned_| opened (device and inode).
  uint64_t device_ = 0;
  uint64_t inode_ = 0;
};

// The start-up reads the guest file (the forced-update version, the holidays)
// before the session opens it. OpenGuestDatabaseAhead opens it as the
// session's database (Runtime::data_db) while no account is open, on the
// thread that opens accounts; guards share it until an account is opened, and
// TakeGuestDatabaseOpenedAhead, called by the account's open, says whether it
// is still open (the guest's open then keeps it) and ends the sharing. False
// when the file is missing or cannot be opened (nothing is open then); with
// |make|, a missing file is made as the guest's first open makes it.
// |look|, when given, runs on the session's connection as DataDB::Open runs
// it; one that declines leaves nothing open.
bool OpenGuestDatabaseAhead(Runtime& runtime, bool make = false,
                            const std::function<bool(ndb::SQLiteDB&)>& look = {});
bool TakeGuestDatabaseOpenedAhead(Runtime& runtime);
// True once after OpenGuestDatabaseAhead made the file, unless a guard has
// read it since: a read before the guest is chosen makes a missing file, so
// the file is then the guest's as any other.
bool TakeGuestMadeAhead();
// A start that ends before it chooses the guest leaves no file it made
// ahead: the next start is a first run still.
void DiscardGuestMadeAhead(Runtime& runtime);

// Copies the account's database to a backup copy named with the current time
// (an existing copy of that name is replaced), with the database's mode; the
// account's older backup copies are removed once it is made. False for an
// invalid id, a missing database file or a failed copy.
bool BackupAccountDatabase(const std::u16string& account_id);
// The same from |open|, a connection on the account's file, for a caller that
// holds one: no open of its own.
bool BackupAccountDatabase(const std::u16string& account_id, ndb::SQLiteDB& open);

// What the next open of an account's file does that can take long: the
// search index tables it fills from their rows, and the rows of an older
// version's tables it converts.
struct SlowOpenWork {
  int search_fills = 0;
  int64_t legacy_rows = 0;
  bool any() const { return search_fills > 0 || legacy_rows > 0; }
};

// The look SetAsideOldAccountDatabase takes at the open file at |path|:
// |work| (when given) and whether it is of the current format; false, with
// |problem| (when given) as there, when the format cannot be read.
bool LookAtAccountFile(const std::string& path, ndb::SQLiteDB& db, SlowOpenWork* work,
                       bool* current, std::string* problem);

// Before a database of the old format is opened and upgraded, keeps a
// set-aside copy of it; a database that has the table "backups_v1" is of the
// current format and is not copied. True when there is nothing to keep (no
// file, current format) or the copy was made; the database stays in place.
// |work|, when given, gets what the next open does slowly (search_fills as
// SearchFillsAtNextOpen tells), read on the same connection (nothing without
// a file): one open less at each start. |problem|, when given, gets why it
// failed as "<path>: <system reason>" where that shows (empty otherwise); a
// disk without room for the copy fails before anything is written.
bool SetAsideOldAccountDatabase(const std::u16string& account_id, SlowOpenWork* work = nullptr,
                                std::string* problem = nullptr);
// |problem| as an abort window's detail, |otherwise| when it is empty.
std::u16string ProblemOr(const std::string& problem, const std::u16string& otherwise);
// Whether |problem|, as these functions tell one, gives a full disk as the
// system's reason.
bool IsNoRoomProblem(const std::string& problem);

// What keeps the account's file from being read or written, as
// "<path>: <system reason>" (a folder in its place, a file that cannot be
// opened for writing); empty when no such cause shows.
std::string DescribeAccountFileProblem(const std::u16string& account_id);

// The account's copies in the backup folder (backup and set-aside copies
// alike), the newest first; none for an id that is not valid.
std::vector<std::string> ListAccountCopies(std::u16string_view account_id);

// A damaged file (ndb::DamageReport) in the user's words: the file, what
// could not be read, what was kept and the account's copies that are there
// (or that there is none).
std::u16string DescribeDamage(const ndb::DamageReport& report);

// How many search index tables the next open of the account's database fills
// from their rows (DataDB::SearchFillsAtOpen); 0 when there is no file or it
// does not open (the open itself then reports why).
int SearchFillsAtNextOpen(const std::u16string& account_id);

}  // namespace zettrapad
