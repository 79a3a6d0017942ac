// What a push message makes the program do, behind one interface so that the
// push layer stays below the business layer and tests can record the calls.
//
// The default actions call the sync manager, the data layer and the notice
// balloon; the two that belong to the business layer (the forced logout and
// the account-data pull) go through PushSessionHooks, which the business layer
// installs at start-up; until then they only log.
//
// Thread: UI thread (thread 0).
#pragma once

#include <functional>
#include <string>

#include "src/module/sync/sync_manager.h"

namespace zettrapad {

struct PushSessionHooks {
  // Ends the session and then shows |notice| in the relogin window.
  std::function<void(const std::u16string& notice)> logout_with_notice;
  std::function<void()> request_user_data_pull;
};
void SetPushSessionHooks(PushSessionHooks hooks);

class PushActions {
 public:
  virtual ~PushActions() = default;

  virtual void PullUserNotes(const std::u16string& note_type);
  virtual void PullUserItems(const std::u16string& note_type);
  virtual void PullTeamNotes(const std::u16string& note_type, const std::u16string& team_id);
  virtual void PullTeamItems(const std::u16string& note_type, const std::u16string& team_id);
  virtual void AddPullStep(const SyncManager::SyncStep& step, SyncManager::SyncTaskOptions options,
                           bool de_duplicate);
  virtual void SyncTeam(const std::u16string& team_id, SyncManager::SyncTaskOptions options);
  virtual void QueueCrewsSync();
  virtual void SyncTeamsAfterRemoval();
  virtual void AddSyncTask(SyncManager::SyncTask task);
  // Everything the account and its teams hold, downloaded once.
  virtual void StartFullSync(SyncManager::SyncTaskOptions options);
  // The channel's registration is accepted: what the notices sent before it
  // named.
  virtual void CatchUpAfterPushLoss();

  virtual void LogoutWithNotice(const std::u16string& notice);
  virtual void RequestUserDataPull();
  virtual void ClearSavedLogin(const std::u16string& user_id);
  virtual void ShowTeamNotice(int32_t kind, const std::u16string& text);
  virtual void AddTeamDeletedNotice(const std::u16string& text);
  virtual void AddTeamTransferredNotice(const std::u16string& team_id, const std::u16string& text);
  virtual void AddCrewToManagerNotice(const std::u16string& team_id, const std::u16string& text);
};

// The actions in force: the defaults unless a test installed others.
PushActions& GetPushActions();
// Tests: |actions| (not owned) replaces the defaults; nullptr restores them.
void SetPushActionsForTesting(PushActions* actions);

}  // namespace zettrapad
