/*
 * Connects the data, client and push layers to the managers above them by handing over object
 * pointers and callbacks. The six managers are fetched at once, while the lambdas look up
 * SyncManager and DecisionManager only when they run, so registering starts no sync, logout or
 * pull.
 */
#include "src/module/decision/account_managers.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "src/module/client/api_client.h"
#include "src/module/data/avatar_data/avatar_data.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/team_data/team_data.h"
#include "src/module/data/user_data/account_data.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_other.h"
#include "src/module/decision/decision_manager_for_public_data.h"
#include "src/module/decision/decision_manager_for_team_ex.h"
#include "src/module/decision/decision_manager_for_user.h"
#include "src/module/decision/team_folder_manager.h"
#include "src/module/decision/user_folder_manager.h"
#include "src/module/push/push_actions.h"
#include "src/module/sync/sync_manager.h"

namespace zettrapad {

void RegisterAccountManagers() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RegisterDecisionManagerPort(&DecisionManagerForUser::GetInstance());
  RegisterDecisionManagerPort(&DecisionManagerForOther::GetInstance());
  RegisterDecisionManagerPort(&DecisionManagerForPublicData::GetInstance());
  RegisterDecisionManagerPort(&DecisionManagerForUserFolder::GetInstance());
  RegisterDecisionManagerPort(&DecisionManagerForTeamEx::GetInstance());
  RegisterDecisionManagerPort(&DecisionManagerForTeamFolder::GetInstance());
  TeamData::SetTeamSyncStarter(
      [](const std::u16string& team_id) { SyncManager::GetInstance().SyncTeam(team_id, {}); });
  AvatarData::SetCrewSyncStarter([] {
    SyncManager::SyncTaskOptions options;
    // Set for this sync alone; the team sync above passes default options.
    options.toast_failure = true;
    SyncManager::GetInstance().SyncTeamsAndCrews(std::move(options));
  });
  // Shared by the API client's expiry hooks and the push hooks, so both end a session the same
  // way. It captures nothing and may outlive this function, but must run on the UI thread, which
  // DecisionManager::GetInstance checks.
  const auto logout_then_prompt = [](const std::u16string& message) {
    DecisionManager::GetInstance().LogoutThenPrompt(message);
  };
  SetSessionExpiryHooks({&ClearSavedLoginSecrets, logout_then_prompt});
  SetClockOffNotice([] { GetSyncWindowHooks().ShowTrayBalloon(kClockOffBalloon); });
  // RequestUserDataPull queues a pull even when an equal one is waiting, where PullUserData would
  // leave it out; null because nothing here awaits the result.
  SetPushSessionHooks(
      {logout_then_prompt, [] { DecisionManager::GetInstance().RequestUserDataPull(nullptr); }});
}

}  // namespace zettrapad
