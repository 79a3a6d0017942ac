// What happens once a login succeeded: the open account signed out, the login
// recorded, and the program switched to the account.
#include <memory>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/module/data/operation_data/pending_operations.h"
#include "src/module/data/user_data/account_data.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_login.h"
#include "src/module/decision/decision_manager_for_public_data.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/module/decision/default_note_manager.h"
#include "src/module/decision/slow_open.h"
#include "src/module/decision/versions.h"
#include "src/module/sync/sync_manager.h"
#include "src/module/sync/sync_pending_objects.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/bug_reporter.h"
#include "src/runtime/damaged_account_file.h"
#include "src/runtime/guest_data_login.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/password_cipher.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

// StartAfterLogin hands both ids to Logout in the place where Logined hands over the caller's
// keep_window_ids.
constexpr char16_t kLoginWindowId[] = u"zettrapad_login_window_id";
constexpr char16_t kRegisterWindowId[] = u"zettrapad_register_window_id";
// Lets the windows closed at the sign-out finish closing before the account's
// data is touched.
constexpr int64_t kAfterSignOutDelayMicros = 3'000'000;
// 24 hours, in seconds like the times it is added to.
constexpr int64_t kVersionRecheckSeconds = 86'400;

// A connection of its own to |user_id|'s database for one step on its
// operations log; the session's open after it makes and checks the search tables.
std::unique_ptr<DataDB> OpenAccountDatabase(const std::u16string& user_id, int32_t* code,
                                            std::u16string* message) {
  auto db = std::make_unique<DataDB>(BookkeepingDatabaseOptions());
  const std::string path = MakeAccountDatabasePath(user_id);
  // Only |message| is set here, so the caller's |code| keeps the value it had before the call.
  if (path.empty()) {
    *message = u"文件路径为空";
    return nullptr;
  }
  if (!db->Open(nbase::Utf8ToWide(path), code, message)) return nullptr;
  return db;
}

}  // namespace

// Starts a chain of steps: RecordLogin, StartAfterLogin, CheckVersionForLogin,
// PrepareAccountDatabase, CheckGuestData, CheckPendingOperations, RebuildAccountOperations if
// changes are pending, and FinishLogin. chain_running_ stays set throughout, so a step that stops
// the chain must call EndLoginChain; otherwise later logins would wait in the queue for good.
void DecisionManagerForLogin::Logined(const DoAfterLoginSuccessParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (chain_running_) {
    waiting_logins_.push_back(param);
    return;
  }
  chain_running_ = true;
  // The lambda owns a copy of |param| because it runs after the caller's object may be gone, and
  // the weak flag guards |this| for the same reason. The later steps follow this pattern.
  auto record = [this, weak = GetWeakFlag(), param] {
    if (!weak.expired()) RecordLogin(param);
  };
  // With no account open there is nothing to sign out. The step is still posted, so it runs after
  // Logined has returned.
  if (Runtime::GetInstance().GetAccountId().empty()) {
    nbase::PostTaskToThread(kUiThreadNumber, record);
    return;
  }
  DecisionManager::GetInstance().Logout({param.keep_window_ids, record});
}

void DecisionManagerForLogin::RecordLogin(const DoAfterLoginSuccessParam& param) {
  const bool password_way = param.login_way.empty() || param.login_way == u"password";
  // A "session_id" login matches neither way, so its history row is left as it was.
  if (password_way || param.login_way == u"sms") {
    LoginHistoryRecord history;
    history.username = param.user.username;
    history.user_id = param.user.user_id;
    history.login_at = param.user.login_at;
    history.create_at = param.user.create_at;
    history.session_id = param.user.session_id;
    history.login_way = password_way ? u"password" : u"sms";
    if (password_way) {
      // A password the user did not ask to keep is not kept.
      history.remember_password = param.remember_password ? u"on" : u"off";
      if (param.remember_password) history.password = EncryptLoginPassword(param.password);
    } else {
      // A code login brings no password, so the stored one and its setting are carried into the
      // new record instead of blanks. Without an earlier row the setting starts as "on" with an
      // empty password.
      LoginHistoryRecord earlier;
      if (DecisionManagerForPublicData::GetInstance().GetLoginHistory(param.user.user_id,
                                                                      &earlier)) {
        history.password = earlier.password;
        history.remember_password = earlier.remember_password;
      } else {
        history.remember_password = u"on";
      }
    }
    AnonymousDataDBGuard guest;
    // The history is a convenience for later logins: a failure is logged and the chain goes on.
    // The guard must be acquired before its db() is used.
    if (!guest.Acquire() || !guest.db()->SaveLoginHistory(history)) {
      ZLOG_APP(u"更新登录记录失败");
    }
  }
  StartAfterLogin({param.user, param.completion_steps});
}

void DecisionManagerForLogin::StartAfterLogin(const LoginedParam& param) {
  ZLOG_APP(u"登录中");
  // Runs whether or not Logined has signed an account out already, this time with the two login
  // windows' ids. Everything after it waits for the sign-out's callback.
  DecisionManager::GetInstance().Logout(
      {{kRegisterWindowId, kLoginWindowId}, [this, weak = GetWeakFlag(), param] {
         if (weak.expired()) return;
         // The sign-in was accepted: a window at once, filled once the account opens.
         GetDecisionWindowHooks().ShowStartWindowsWaiting();
         nbase::PostDelayedTaskToThread(
             kUiThreadNumber,
             [this, weak, param] {
               if (!weak.expired()) CheckVersionForLogin(param);
             },
             nbase::TimeDelta::FromMicroseconds(kAfterSignOutDelayMicros));
       }});
}

void DecisionManagerForLogin::CheckVersionForLogin(const LoginedParam& param) {
  const DecisionManager& decision = DecisionManager::GetInstance();
  // Both conditions must hold to skip the request. With a last check at 1,000,000 and the window
  // shown, logins up to and including 1,086,400 go straight on; at 1,086,401 the service is asked
  // again.
  if (decision.newer_version_shown() &&
      GetCurrentSeconds() <= decision.last_version_check_at() + kVersionRecheckSeconds) {
    return PrepareAccountDatabase(param);
  }
  DecisionManagerForOther::GetInstance().GetClientVersion(
      {[this, weak = GetWeakFlag(), param](bool ok, const std::u16string&,
                                           const DecisionManagerForOther::UpdateInfo& info) {
        if (!weak.expired()) OnVersionForLogin(ok, info, param);
      }});
}

void DecisionManagerForLogin::OnVersionForLogin(bool ok,
                                                const DecisionManagerForOther::UpdateInfo& info,
                                                const LoginedParam& param) {
  LoginedParam next = param;
  // A failed version request does not hold up the login: |ok| is false and the chain goes on with
  // the steps unchanged.
  if (ok && IsNewerVersion(info.version, gAppConstants->client_version)) {
    if (IsSettingOn(info.force)) {
      // A forced update ends the chain before the account's database is touched.
      DecisionManager::GetInstance().ShowUpdateWindowAfterLogin(info);
      return EndLoginChain();
    }
    // Placed first, so FinishLogin posts it ahead of the caller's own steps, once the account is
    // open.
    next.completion_steps.insert(next.completion_steps.begin(), [info] {
      DecisionManager::GetInstance().ShowUpdateWindowAfterLogin(info);
    });
  }
  PrepareAccountDatabase(next);
}

void DecisionManagerForLogin::PrepareAccountDatabase(const LoginedParam& param) {
  // Before the file's first open, which upgrades a file of the old format.
  SlowOpenWork work;
  std::string problem;
  // Must come before RunSlowOpenThen, which needs the |work| set up here. If the offer is made,
  // return without ending the chain: ReloadDamagedAccount takes it up again. Otherwise the failure
  // is shown and the chain ends.
  if (!SetAsideOldAccountDatabase(param.user.user_id, &work, &problem)) {
    if (OfferReloadOfDamagedAccount(param, u"用户数据备份失败", ProblemOr(problem, {}))) return;
    DecisionManager::GetInstance().ShowSetAsideFailure(u"用户数据备份失败", problem);
    return EndLoginChain();
  }
  RunSlowOpenThen(param.user.user_id, work, [this, weak = GetWeakFlag(), param] {
    if (!weak.expired()) CheckGuestData(param);
  });
}

void DecisionManagerForLogin::CheckGuestData(const LoginedParam& param) {
  // Tutorial notes the guest never touched are not the user's data: the account has its own.
  const GuestDataLoginOutcome outcome = CheckGuestDataAtLogin(
      {param.user.user_id, param.user.username, param.user.nickname},
      [](DataDB& guest, const std::u16string& note_type, const std::u16string& local_note_id) {
        return DecisionManagerForDefaultNote::GetInstance().IsDefaultNoteUnchanged(guest, note_type,
                                                                                   local_note_id);
      });
  if (!outcome.ok) {
    // The log goes up only when the outcome names an account for it; the abort window is shown
    // either way.
    if (!outcome.log_account_id.empty()) UploadLogWithBugReporter(outcome.log_account_id);
    DecisionManager::GetInstance().ShowAbortWindow(outcome.message, outcome.detail);
    return EndLoginChain();
  }
  CheckPendingOperations(param);
}

void DecisionManagerForLogin::CheckPendingOperations(const LoginedParam& param) {
  // Stays 0 if the path turns out empty, as OpenAccountDatabase then sets only the message.
  int32_t code = 0;
  std::u16string message;
  std::unique_ptr<DataDB> db = OpenAccountDatabase(param.user.user_id, &code, &message);
  if (db == nullptr) {
    if (OfferReloadOfDamagedAccount(param, u"账号数据加载失败", message)) return;
    DecisionManager::GetInstance().ShowDatabaseFailure(u"账号数据加载失败", param.user.user_id,
                                                       code, message);
    return EndLoginChain();
  }
  std::vector<OperationRecord> pending;
  db->GetPendingOperations(param.user.user_id, -1, &pending);
  // An earlier run left these failed; they needed no request, so they are
  // done and call for no copy or rebuild.
  std::erase_if(pending, [&](const OperationRecord& row) {
    // A row leaves the list only if marking it succeeded as well. If that write fails, the row
    // still counts as pending and leads to the rebuild.
    return GivenUpWithNothingLeft(row) && db->MarkOperationSucceeded(row.id);
  });
  if (pending.empty()) {
    // This connection is closed before FinishLogin opens the account for the session, so the two
    // do not overlap.
    db->db().Close();
    ZLOG_APP(u"同步选择完成");
    return FinishLogin(param);
  }
  RebuildAccountOperations(param, std::move(db));
}

void DecisionManagerForLogin::RebuildAccountOperations(const LoginedParam& param,
                                                       std::unique_ptr<DataDB> db) {
  const std::u16string& user_id = param.user.user_id;
  ZLOG_APP(u"数据同步方式：使用者选择了合并上传再下载");
  // The check's connection serves the copy and the rebuild. A new file in a
  // damaged one's place holds only what was carried from it, which lies
  // whole beside it; its copy would remove the account's older copies,
  // which the damage window named.
  if (!DecisionManager::GetInstance().TakeMadeAnew(user_id) &&
      !BackupAccountDatabase(user_id, db->db())) {
    // The backup comes before ReplaceOperations, so a failed copy stops the login with the
    // operations log not yet replaced.
    DecisionManager::GetInstance().ShowAbortWindow(u"账号数据备份失败", u"账号数据备份失败");
    return EndLoginChain();
  }
  std::vector<OperationRecord> rebuilt;
  // The new list is gathered in memory first, and ReplaceOperations runs only if the rebuild
  // returned true. A partial list from a failed rebuild therefore never takes the log's place.
  const bool replaced =
      RebuildPendingOperations(*db, user_id, &rebuilt) && db->ReplaceOperations(rebuilt);
  // Closed on both outcomes, ahead of the log upload and of the session's own open.
  db->db().Close();
  if (!replaced) {
    UploadLogWithBugReporter(user_id);
    DecisionManager::GetInstance().ShowAbortWindow(u"账号数据合并失败", u"");
    return EndLoginChain();
  }
  ZLOG_APP(u"同步选择完成");
  FinishLogin(param);
}

void DecisionManagerForLogin::FinishLogin(const LoginedParam& param) {
  ZLOG_APP(u"登录处理完毕");
  const LoginUserInfo& user = param.user;
  DecisionManager& decision = DecisionManager::GetInstance();
  if (!decision.OpenAccountData(user.user_id, user.username)) return EndLoginChain();
  // Runs only once the account is open, and before BringUpSession, so the session comes up with
  // this login's session id, digest and salt and no longer as the guest.
  Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) {
    s->nickname = user.nickname;
    s->phone_number = user.sms_phonenumber;
    s->login_at = user.login_at;
    s->session_id = user.session_id;
    s->password_digest = user.password;
    s->salt = user.salt;
    s->avatar = user.avatar;
    s->guest = false;
  });
  UserData::SaveCurrentUserKey();
  decision.BringUpSession();
  // The exchange empties the member, so a later login does not tell the same losses again.
  decision.TellNotCarried(std::exchange(not_carried_, {}));
  for (const std::function<void()>& step : param.completion_steps) {
    // Posted, so the steps run after this function has returned and the session is up. Empty
    // functions are skipped.
    if (step) nbase::PostTaskToThread(kUiThreadNumber, step);
  }
  SyncManager::GetInstance().StartUploadLoopThen(
      {[this, weak = GetWeakFlag()](bool ok, const std::u16string&) {
        if (!weak.expired()) OnFirstUploadDone(ok);
      }});
  // Does not wait for the first upload: a waiting login may start while OnFirstUploadDone is still
  // to come.
  EndLoginChain();
}

void DecisionManagerForLogin::OnFirstUploadDone(bool ok) {
  DecisionManager& decision = DecisionManager::GetInstance();
  if (!ok) decision.ShowTrayBalloon(u"同步数据失败");
  // The full sync starts after a failed upload too, and is told through |ok| how the upload went.
  decision.StartFullSync(ok, true);
}

// On true the caller must return and leave the chain running. On false it has to show the failure
// and call EndLoginChain itself.
bool DecisionManagerForLogin::OfferReloadOfDamagedAccount(const LoginedParam& param,
                                                          const std::u16string& title,
                                                          const std::u16string& detail) {
  // The chain waits on the window: a login meanwhile queues behind it.
  return DecisionManager::GetInstance().OfferNewFileForDamagedAccount(
      title, param.user.user_id, detail, u"，再从服务器重新下载此账号的便签",
      [this, weak = GetWeakFlag(), param](const std::string& aside) {
        if (!weak.expired()) ReloadDamagedAccount(param, aside);
      });
}

void DecisionManagerForLogin::ReloadDamagedAccount(const LoginedParam& param,
                                                   const std::string& aside) {
  const std::u16string& user_id = param.user.user_id;
  DecisionManager& decision = DecisionManager::GetInstance();
  std::string problem;
  // The damaged file must be out of the way first, because OpenAccountDatabase below uses the
  // account's usual path and would otherwise meet the same file again.
  if (!SetAsideDamagedAccountFile(user_id, aside, &problem)) {
    decision.ShowAbortWindow(u"账号数据加载失败", ProblemOr(problem, u"损坏的文件未能另存"));
    return EndLoginChain();
  }
  decision.ForgetToldDamage();
  int32_t code = 0;
  std::u16string message;
  std::unique_ptr<DataDB> db = OpenAccountDatabase(user_id, &code, &message);
  if (db == nullptr) {
    decision.ShowDatabaseFailure(u"账号数据加载失败", user_id, code, message);
    return EndLoginChain();
  }
  // Kept in a member because FinishLogin tells it only several posted steps later.
  not_carried_ = CarryUnsentChanges(aside, user_id, *db).unread;
  db->db().Close();
  // RebuildAccountOperations takes this mark and skips its backup for the new file.
  decision.MarkMadeAnew(user_id);
  // Goes back to the database step only. The version check is not repeated, and |param| already
  // holds any update step it added.
  PrepareAccountDatabase(param);
}

void DecisionManagerForLogin::EndLoginChain() {
  // Cleared before the next login is posted; otherwise Logined would put that login back into the
  // queue.
  chain_running_ = false;
  // Without a started session the chain has failed, so the windows StartAfterLogin opened to wait
  // for the account are closed. After a success they stay.
  if (!DecisionManager::GetInstance().IsSessionStarted()) {
    GetDecisionWindowHooks().CloseWaitingStartWindows();
  }
  if (waiting_logins_.empty()) return;
  // One login is taken per ended chain; the rest wait for the next EndLoginChain. If another
  // Logined gets in before the posted task, this login goes to the back of the queue.
  DoAfterLoginSuccessParam next = std::move(waiting_logins_.front());
  waiting_logins_.pop_front();
  nbase::PostTaskToThread(kUiThreadNumber, [this, weak = GetWeakFlag(), next] {
    if (!weak.expired()) Logined(next);
  });
}

}  // namespace zettrapad
