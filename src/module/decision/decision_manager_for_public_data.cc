#include "src/module/decision/decision_manager_for_public_data.h"

#include "kit/base/thread_checker.h"
#include "src/module/db/data_db.h"
#include "src/runtime/account_database_files.h"

namespace zettrapad {
namespace {

template <class Use>
bool OnGuestDatabase(Use&& use) {
  AnonymousDataDBGuard guest;
  return guest.Acquire() && use(*guest.db());
}

}  // namespace

DecisionManagerForPublicData& DecisionManagerForPublicData::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForPublicData manager;
  return manager;
}

bool DecisionManagerForPublicData::GetLoginHistories(std::vector<LoginHistoryRecord>* histories) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return OnGuestDatabase([&](DataDB& db) { return db.GetLoginHistories(histories); });
}

bool DecisionManagerForPublicData::GetLoginHistory(const std::u16string& user_id,
                                                   LoginHistoryRecord* history) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return OnGuestDatabase([&](DataDB& db) { return db.GetLoginHistory(user_id, history); });
}

bool DecisionManagerForPublicData::FindUserIdByUsername(const std::u16string& username,
                                                        std::u16string* user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  user_id->clear();
  std::vector<LoginHistoryRecord> histories;
  if (!GetLoginHistories(&histories)) return false;
  for (const LoginHistoryRecord& history : histories) {
    if (history.username == username) {
      *user_id = history.user_id;
      return true;
    }
  }
  return false;
}

bool DecisionManagerForPublicData::DeleteLoginHistory(const std::u16string& user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return OnGuestDatabase([&](DataDB& db) { return db.DeleteLoginHistory(user_id); });
}

bool DecisionManagerForPublicData::GetForceUpdateVersion(std::u16string* version) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return OnGuestDatabase([&](DataDB& db) { return db.GetForceUpdateVersion(version); });
}

bool DecisionManagerForPublicData::SetForceUpdateVersion(const std::u16string& version) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return OnGuestDatabase([&](DataDB& db) { return db.SetForceUpdateVersion(version); });
}

}  // namespace zettrapad
