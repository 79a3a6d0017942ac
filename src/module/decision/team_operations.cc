#include "src/module/decision/team_operations.h"

#include "kit/base/thread_checker.h"
#include "src/module/sync/sync_manager.h"

namespace zettrapad::team_ops {

Status RefusalStatus(const BaseResponse& answer) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Status status = answer.status();
  if (status.code() == StatusCode::kNetwork) return {StatusCode::kNetwork, kNetworkText};
  return status;
}

std::u16string RefusalText(const BaseResponse& answer) { return RefusalStatus(answer).message(); }

void CatchUpTeam(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (team_id.empty()) return SyncManager::GetInstance().SyncTeamsAndCrews({});
  SyncManager::GetInstance().SyncTeam(team_id, {});
}

}  // namespace zettrapad::team_ops
