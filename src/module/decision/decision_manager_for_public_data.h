// DecisionManagerForPublicData: the data of no account — the login history of
// every account that logged in here and the version the service last marked
// as a forced update — in the guest database. Each call is one statement on
// the guest database (the open connection when the guest is the open account,
// else one of its own for the call); nothing is cached.
//
// Thread: the UI thread.
#pragma once

#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/db/bookkeeping_records.h"

namespace zettrapad {

class DecisionManagerForPublicData : public DecisionManagerForPublicDataPort,
                                     public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManagerForPublicData& GetInstance();

  // Newest login first.
  bool GetLoginHistories(std::vector<LoginHistoryRecord>* histories);
  // False, |history| unchanged, when the account has no row.
  bool GetLoginHistory(const std::u16string& user_id, LoginHistoryRecord* history);
  // The account of the newest row with exactly this name (case counts).
  bool FindUserIdByUsername(const std::u16string& username, std::u16string* user_id);
  // True also when no row matched.
  bool DeleteLoginHistory(const std::u16string& user_id) override;
  // False, |version| unchanged, when none is stored.
  bool GetForceUpdateVersion(std::u16string* version);
  bool SetForceUpdateVersion(const std::u16string& version);
};

}  // namespace zettrapad
