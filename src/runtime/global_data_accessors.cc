/*
 * Answers questions about stored data from two places: the guest database, reached through a guard
 * to learn who signed in last, and the current account's database, held by Runtime. The counter
 * functions pass straight through to the latter. The team functions all go through GetTeamRecord
 * or GetAllTeams, which hold the guest check, so a new team query should be built on one of these
 * two.
 */
#include "src/runtime/global_data_accessors.h"

#include <mutex>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/config/account_id.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

std::u16string GetGlobalIniPath() {
  return nbase::Utf8ToWide(GetAppInfo().data_folder) + u"global.ini";
}

std::u16string GetLastAccountIniPath() {
  AnonymousDataDBGuard guard;
  if (!guard.Acquire()) return {};
  std::u16string account_id;
  if (!guard.db()->GetLastLoginedUserId(&account_id)) return {};
  // An empty id means no account is stored, so the guest's own id takes its place and passes
  // through the same check below.
  if (account_id.empty()) account_id = gAppConstants->anonymous_account_id;
  // The id becomes part of a file path, so a stored value that is not a valid id must not get that
  // far.
  if (!IsValidAccountId(account_id)) {
    ZLOG_WAR(u"最后登录的账号ID不是有效的账号ID");
    return {};
  }
  return nbase::Utf8ToWide(GetAppInfo().data_folder) + account_id + u".ini";
}

bool MigrateLoginSwitchesToGlobalIni() {
  // Passes the function, not its result, so the guest database is not opened here but only if the
  // migration calls it.
  return MigrateLoginSwitchesToGlobalConfig(GetGlobalIniPath(), &GetLastAccountIniPath);
}

int64_t GetUserNoteSyncAt(const std::u16string& note_type) {
  int64_t value = 0;
  // The result decides, not |value|, so a failed read gives 0 whatever the call left there.
  return Runtime::GetInstance().data_db().GetUserNoteSyncAt(note_type, &value) ? value : 0;
}

int64_t GetUserItemSyncAt(const std::u16string& note_type) {
  int64_t value = 0;
  return Runtime::GetInstance().data_db().GetUserItemSyncAt(note_type, &value) ? value : 0;
}

int64_t GetTeamNoteSyncAt(const std::u16string& team_id, const std::u16string& note_type) {
  int64_t value = 0;
  return Runtime::GetInstance().data_db().GetTeamNoteSyncAt(team_id, note_type, &value) ? value : 0;
}

int64_t GetTeamItemSyncAt(const std::u16string& team_id, const std::u16string& note_type) {
  int64_t value = 0;
  return Runtime::GetInstance().data_db().GetTeamItemSyncAt(team_id, note_type, &value) ? value : 0;
}

bool SetUserNoteSyncAt(const std::u16string& note_type, int64_t value) {
  DataDB& db = Runtime::GetInstance().data_db();
  // Held until the setter has returned, so the replacement is one step to others who take this
  // lock.
  std::lock_guard lock(db.lock());
  return db.SetUserNoteSyncAt(note_type, value);
}

bool SetUserItemSyncAt(const std::u16string& note_type, int64_t value) {
  DataDB& db = Runtime::GetInstance().data_db();
  std::lock_guard lock(db.lock());
  return db.SetUserItemSyncAt(note_type, value);
}

bool GetTeamRecord(const std::u16string& team_id, TeamDataRecord* team) {
  Runtime& runtime = Runtime::GetInstance();
  if (runtime.IsGuest()) return false;
  return runtime.data_db().GetTeam(team_id, team);
}

bool TeamExists(const std::u16string& team_id) {
  TeamDataRecord scratch;
  return GetTeamRecord(team_id, &scratch);
}

bool GetAllTeams(std::vector<TeamDataRecord>* teams) {
  Runtime& runtime = Runtime::GetInstance();
  if (runtime.IsGuest()) return false;
  // Read into a local list first, so that a read failing partway leaves the caller's |teams| as it
  // was.
  std::vector<TeamDataRecord> found;
  if (!runtime.data_db().GetTeams(&found)) return false;
  *teams = std::move(found);
  return true;
}

bool GetAllTeamIds(std::vector<std::u16string>* team_ids) {
  std::vector<TeamDataRecord> teams;
  if (!GetAllTeams(&teams)) return false;
  // Cleared only once the teams are read, which keeps the old ids on failure.
  team_ids->clear();
  for (const TeamDataRecord& team : teams) team_ids->push_back(team.team_id);
  return true;
}

bool ReadTeamName(const std::u16string& team_id, std::u16string* team_name) {
  TeamDataRecord team;
  if (!GetTeamRecord(team_id, &team)) return false;
  *team_name = std::move(team.team_name);
  return true;
}

bool ReadTeamDefaultFolderName(const std::u16string& team_id, std::u16string* folder_name) {
  TeamDataRecord team;
  if (!GetTeamRecord(team_id, &team)) return false;
  *folder_name = std::move(team.default_folder_name);
  return true;
}

bool HasAnyTeam() {
  std::vector<TeamDataRecord> teams;
  // False also covers a guest and a failed read, so it does not prove that the account has no
  // teams.
  return GetAllTeams(&teams) && !teams.empty();
}

}  // namespace zettrapad
