/*
 * Carries out the effects that push handling asks for. Callers get one shared object from
 * GetPushActions, which tests can replace, and its methods pass the work on to the sync manager,
 * the saved login data, the notices or the session hooks. The hooks must be set before logout or a
 * user data pull is asked for, because a request without its hook is only logged.
 */
#include "src/module/push/push_actions.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/module/data/notice_data/notice_data.h"
#include "src/module/data/user_data/account_data.h"
#include "src/runtime/runtime.h"
#include "src/runtime/shared_settings.h"

namespace zettrapad {
namespace {

// Built on first use, so setting hooks during start-up does not depend on the order in which units
// initialise their statics.
PushSessionHooks& SessionHooks() {
  static PushSessionHooks hooks;
  return hooks;
}

// Not owned: whoever sets it keeps the object alive while it is set.
PushActions* g_actions_for_testing = nullptr;

// For the notice calls below, which take a result callback although nobody here waits for the
// outcome.
void IgnoreResult(bool, const std::u16string&) {}

}  // namespace

// Replaces the whole set, so a hook left empty in |hooks| clears the one set before.
void SetPushSessionHooks(PushSessionHooks hooks) { SessionHooks() = std::move(hooks); }

PushActions& GetPushActions() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static PushActions defaults;
  // The test pointer is read on each call, so a change takes effect at the next call, but a
  // reference kept from earlier still names the old object.
  return g_actions_for_testing != nullptr ? *g_actions_for_testing : defaults;
}

// Passing null brings back the default object; do so before the test's own object is destroyed.
void SetPushActionsForTesting(PushActions* actions) { g_actions_for_testing = actions; }

void PushActions::PullUserNotes(const std::u16string& note_type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SyncManager::GetInstance().PullUserNotes(note_type);
}
void PushActions::PullUserItems(const std::u16string& note_type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SyncManager::GetInstance().PullUserItems(note_type);
}
void PushActions::PullTeamNotes(const std::u16string& note_type, const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SyncManager::GetInstance().PullTeamNotes(note_type, team_id);
}
void PushActions::PullTeamItems(const std::u16string& note_type, const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SyncManager::GetInstance().PullTeamItems(note_type, team_id);
}
void PushActions::AddPullStep(const SyncManager::SyncStep& step,
                              SyncManager::SyncTaskOptions options, bool de_duplicate) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SyncManager::GetInstance().AddPullStep(step, std::move(options), de_duplicate);
}
void PushActions::SyncTeam(const std::u16string& team_id, SyncManager::SyncTaskOptions options) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SyncManager::GetInstance().SyncTeam(team_id, std::move(options));
}
void PushActions::QueueCrewsSync() { SyncManager::GetInstance().QueueCrewsSync(); }
void PushActions::SyncTeamsAfterRemoval() { SyncManager::GetInstance().SyncTeamsAfterRemoval(); }
void PushActions::AddSyncTask(SyncManager::SyncTask task) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SyncManager::GetInstance().AddSyncTask(std::move(task));
}
void PushActions::StartFullSync(SyncManager::SyncTaskOptions options) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SyncManager::GetInstance().StartFullSync(std::move(options));
}
void PushActions::CatchUpAfterPushLoss() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SyncManager::GetInstance().CatchUpAfterPushLoss();
}

void PushActions::LogoutWithNotice(const std::u16string& notice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A logout asked for before the hook is set is dropped, not kept, so setting the hook later does
  // not replay it.
  if (!SessionHooks().logout_with_notice) {
    ZLOG_APP(u"推送连接：没有登出处理");
    return;
  }
  SessionHooks().logout_with_notice(notice);
}
void PushActions::RequestUserDataPull() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Dropped in the same way when no hook is set; the caller is not told.
  if (!SessionHooks().request_user_data_pull) {
    ZLOG_APP(u"推送连接：没有账号数据同步处理");
    return;
  }
  SessionHooks().request_user_data_pull();
}
void PushActions::ClearSavedLogin(const std::u16string& user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ClearSavedLoginSecrets(user_id);
}
// The balloon is a local that ends with this call, so nothing may keep a pointer to it.
void PushActions::ShowTeamNotice(int32_t kind, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamNoticeBalloon balloon;
  balloon.kind = kind;
  balloon.text = text;
  balloon.Show();
}
// The leading :: picks the free function of the same name; the bare name would find this method
// instead.
void PushActions::AddTeamDeletedNotice(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ::zettrapad::AddTeamDeletedNotice(IgnoreResult, text);
}
// A failure to store the notice goes unreported, since IgnoreResult discards the outcome.
void PushActions::AddTeamTransferredNotice(const std::u16string& team_id,
                                           const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ::zettrapad::AddTeamTransferredNotice(IgnoreResult, team_id, text);
}
void PushActions::AddCrewToManagerNotice(const std::u16string& team_id,
                                         const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ::zettrapad::AddCrewToManagerNotice(IgnoreResult, team_id, text);
}

}  // namespace zettrapad
