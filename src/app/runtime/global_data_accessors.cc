#include "src/app/runtime/global_data_accessors.h"

#include <mutex>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/db/sqlite_statement.h"
#include "src/app/config/account_id.h"
#include "src/app/config/global_config.h"
#include "src/app/runtime/account_database_files.h"
#include "src/app/runtime/app_info.h"
#include "src/core/app_constants.h"

namespace zettrapad {

std::u16string GetGlobalIniPath() {
  return nbase::Utf8ToWide(GetAppInfo().data_folder) + u"global.ini";
}

std::u16string GetLastAccountIniPath() {
  AnonymousDataDBGuard guard;
  if (!guard.Acquire()) return {};
  std::u16string account_id;
  {
    DataDB& db = *guard.db();
    std::lock_guard lock(db.lock());
    ndb::SQLiteStatement statement;
    if (db.db().Query(statement, "SELECT last_logined_user_id FROM misc WHERE id='1'") !=
        SQLITE_OK) {
      return {};
    }
    const int rc = statement.NextRow();
    if (rc == SQLITE_ROW) {
      account_id = statement.GetTextField16(0);
    } else if (rc != SQLITE_DONE) {
      return {};
    }
  }
  if (account_id.empty()) account_id = gAppConstants->anonymous_account_id;
  if (!IsValidAccountId(account_id)) {
    ZLOG_WAR(u"最后登录的账号ID不是有效的账号ID");
    return {};
  }
  return nbase::Utf8ToWide(GetAppInfo().data_folder) + account_id + u".ini";
}

bool MigrateLoginSwitchesToGlobalIni() {
  return MigrateLoginSwitchesToGlobalConfig(GetGlobalIniPath(), &GetLastAccountIniPath);
}

}  // namespace zettrapad
