/*
 * Detects that an account's database is named in this process's damage reports, moves it aside
 * together with its log, and carries waiting changes out of the moved copy. The functions are
 * linked only by paths: the name from MakeDamagedFilePath can serve as |aside| for the renames and
 * then as the source for CarryUnsentChanges. The renames come before any cleanup, so a failure
 * leaves the damage reports in place.
 */
#include "src/runtime/damaged_account_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/db/damage.h"
#include "kit/db/sqlite_db.h"
#include "src/config/account_id.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/tool/time/time_format.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

}  // namespace

std::string MakeDamagedFilePath(std::u16string_view account_id, int64_t seconds) {
  if (!IsValidAccountId(account_id)) return {};
  return GetAppInfo().data_folder + nbase::WideToUtf8(account_id) + ".damaged." +
         nbase::WideToUtf8(FormatCompactDateTime(seconds)) + ".db";
}

bool IsAccountFileDamaged(std::u16string_view account_id) {
  const std::string path = MakeAccountDatabasePath(account_id);
  if (path.empty()) return false;
  const std::vector<ndb::DamageReport> seen = ndb::DamageSeen();
  return std::any_of(seen.begin(), seen.end(), [&](const ndb::DamageReport& r) {
    return !r.unread_log && ndb::IsSameFile(r.path, path);
  });
}

bool SetAsideDamagedAccountFile(std::u16string_view account_id, const std::string& aside,
                                std::string* problem) {
  problem->clear();
  const std::string path = MakeAccountDatabasePath(account_id);
  if (path.empty() || aside.empty()) {
    *problem = path + ": " + std::strerror(EINVAL);
    return false;
  }
  std::error_code ec;
  // Both names are tested because a rename silently replaces its target, and a log already at the
  // aside name would end up paired with the wrong database.
  if (fs::exists(aside, ec) || fs::exists(aside + "-wal", ec)) {
    *problem = aside + ": " + std::strerror(EEXIST);
    return false;
  }
  fs::rename(path, aside, ec);
  if (ec) {
    *problem = path + ": " + ec.message();
    return false;
  }
  // SQLite finds a log by the database's name plus "-wal", so the two must move under matching
  // names. Left behind, the log would lie beside the next file made at |path|.
  if (fs::exists(path + "-wal", ec)) {
    fs::rename(path + "-wal", aside + "-wal", ec);
    if (ec) {
      // Not half: the file goes back beside its log.
      *problem = path + "-wal: " + ec.message();
      std::error_code back;
      fs::rename(aside, path, back);
      return false;
    }
  }
  std::error_code ignored;
  fs::remove(path + "-shm", ignored);
  fs::remove(path + "-journal", ignored);
  // Only after both renames, so that a failed attempt still counts as damaged in
  // IsAccountFileDamaged.
  ndb::RemoveDamageMarker(path);
  ndb::ForgetDamageOf(path);
  ZLOG_APP(u"损坏的数据文件已另存为 {0}") << aside;
  return true;
}

CarriedChanges CarryUnsentChanges(const std::string& aside, const std::u16string& user_id,
                                  DataDB& db) {
  return CarryUnsentChanges(aside, AccountDatabaseOptions(), user_id, db);
}

}  // namespace zettrapad
