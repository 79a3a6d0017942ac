// The start-up half of the DecisionManager: from the guest's old data to the
// account the program opens, and the version and use-guide checks.
#include <filesystem>
#include <memory>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "platform/launch/default_app_launcher.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/module/client/curl_library.h"
#include "src/module/data/calendar_data/holidays.h"
#include "src/module/data/user_data/account_data.h"
#include "src/module/decision/account_managers.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_login.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/module/decision/decision_manager_for_public_data.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/module/decision/personal_managers.h"
#include "src/module/decision/slow_open.h"
#include "src/module/decision/team_managers.h"
#include "src/module/decision/versions.h"
#include "src/module/push/push_manager.h"
#include "src/module/remind/remind_manager.h"
#include "src/module/sync/sync_manager.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/password_cipher.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

const std::u16string& GuestId() { return gAppConstants->anonymous_account_id; }

// An empty way counts as a password login, so a history record that names no way is treated like
// one that says "password".
bool IsPasswordWay(const std::u16string& login_way) {
  return login_way.empty() || login_way == u"password";
}

// The codes of a device check that reached no answer: the last account opens.
bool IsUnansweredCheck(const std::u16string& code) {
  for (const char16_t* unanswered :
       {u"404Error", u"TimeoutError", u"ConnectError", u"ResolveHostError", u"RequestFailed",
        u"CertificateRefused", u"ParseError"}) {
    // The match is exact, so a code outside the list, an empty one included, returns false and
    // OnVerifyDevice then rejects the account.
    if (code == unanswered) return true;
  }
  return false;
}

void OpenWebPageOf(const std::u16string& path) {
  platform::OpenWebPage(nbase::WideToUtf8(gAppConstants->website_host + path));
}

void QuitUiLoop() {
  // current() is the loop of the thread that runs the task, so the quit has to be posted to reach
  // the UI loop from whatever thread calls.
  nbase::PostTaskToThread(kUiThreadNumber, [] { nbase::MessageLoop::current()->Quit(); });
}

}  // namespace

// The guest file's keyed opens: the set-aside check, then (when nothing
// slow waits) the session's open.
struct DecisionManager::GuestOpens {
  // Reading the guest database before the account is chosen would make the
  // file and hide a first run.
  bool first_run = !std::filesystem::exists(MakeAccountDatabasePath(GuestId()));
  bool kept = false;    // nothing to set aside, or the copy made
  std::string problem;  // why it was not kept, where that shows
  // Filled only on the long way; Start hands it to RunSlowOpenThen, and on the short way it stays
  // empty.
  SlowOpenWork work;
  bool opened = false;
  // Lets Start tell a finished run from a dropped task, so the opens are not run twice.
  bool ran = false;

  void Run() {
    ran = true;
    // A used start meets a current file with nothing slow to do: the look
    // then runs on the session's own connection, which reads the schema once
    // instead of twice before the start windows. Anything else goes the long
    // way.
    if (!first_run) {
      bool passed = false;
      const std::string path = MakeAccountDatabasePath(GuestId());
      const bool open =
          OpenGuestDatabaseAhead(Runtime::GetInstance(), false, [&](ndb::SQLiteDB& db) {
            SlowOpenWork slow;
            bool current = false;
            // All three must hold. A current file that still has slow work gives current true and
            // slow.any() true, so passed is false and the long way runs, filling work rather than
            // this local slow.
            passed =
                LookAtAccountFile(path, db, &slow, &current, nullptr) && current && !slow.any();
            return passed;
          });
      // Asks about the look and not the open: after a good look the file counts as kept even when
      // open is false, and the long way is not tried.
      if (passed) {
        kept = true;
        opened = open;
        return;
      }
    }
    kept = SetAsideOldAccountDatabase(GuestId(), &work, &problem);
    // With slow work pending the session's open is left out here: Start's continuation passes the
    // work to RunSlowOpenThen first, and CheckForcedUpdate opens the guest database later.
    if (!kept || work.any()) return;
    opened = OpenGuestDatabaseAhead(Runtime::GetInstance(), first_run);
  }
};

// Can be called early and again by Start: while opens_ahead_ is set, a second call does nothing.
// When the post fails, opens_ahead_ stays null, which is how Start knows it must run the opens
// itself.
void DecisionManager::BeginGuestOpensAhead() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (opens_ahead_) return;
  // Constructing the object here settles first_run on this thread before the task exists, so the
  // task's making of the guest file cannot turn a first run into a used one.
  auto opens = std::make_shared<GuestOpens>();
  // On the database thread while this one starts the window kit and makes the
  // first window (a first run's making of the file is the longest step before
  // it). The session's database is lent meanwhile: whatever this thread (or
  // another) reaches of it before the opens end waits for them, as if they
  // had run here. Only the task holds the loan, so a task dropped unrun
  // returns the database with it.
  if (nbase::PostTaskToThread(kDatabaseThreadNumber,
                              [opens, loan = Runtime::GetInstance().LendDataDB()] {
                                opens->Run();
                                loan->End();
                              })) {
    opens_ahead_ = std::move(opens);
  }
}

// Registers the managers, then hands the rest to a chain of callbacks: the opens, slow work,
// settings, companion files, proxy, forced update, holidays and last the choice of account. Each
// step calls the next, so a step that returns without doing so stops the start there.
void DecisionManager::Start() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RegisterPersonalManagers();
  RegisterTeamManagers();
  RegisterAccountManagers();
  SetRemindDueHandler(this);
  WatchDatabaseDamage();
  BeginGuestOpensAhead();  // nothing when the program began them
  // Taken out of the member, so the object lives just as long as the tasks and the callback below
  // that hold it.
  std::shared_ptr<GuestOpens> opens = std::exchange(opens_ahead_, nullptr);
  const bool posted = opens != nullptr;
  if (!posted) opens = std::make_shared<GuestOpens>();
  // Read while the task may still be running on the database thread; this works because Run never
  // writes first_run. What Run does write is read only in the continuation behind it.
  first_run_ = opens->first_run;
  const auto then = ToWeakCallback([this, opens] {
    if (!opens->kept) {
      // The text left by the failed set-aside wins; only when it is empty is the file described
      // anew.
      const std::string problem =
          opens->problem.empty() ? DescribeAccountFileProblem(GuestId()) : opens->problem;
      return ShowSetAsideFailure(u"匿名数据备份失败", problem);
    }
    RunSlowOpenThen(GuestId(), opens->work, ToWeakCallback([this] { ReadStartupSettings(); }));
  });
  // The answer, from the task behind the opens on the database thread.
  if (posted && nbase::PostTaskToThread(kDatabaseThreadNumber, [then] {
        // This task is queued behind the opens' task on the same thread, so Run has ended when it
        // starts. The continuation itself goes back to the UI thread, where the windows and this
        // object's state belong.
        nbase::PostTaskToThread(kUiThreadNumber, then);
      })) {
    DecisionManagerForMisc::GetInstance().WatchPowerResume();
    return;
  }
  // Not posted: the database thread is gone, and the opens' task with its
  // loan, run or dropped.
  if (!opens->ran) opens->Run();
  then();
}

void DecisionManager::ReadStartupSettings() {
  if (quitting_) return;
  // Comes before Load, so that what Load reads from the global ini already includes what the
  // migration wrote there.
  MigrateLoginSwitchesToGlobalIni();
  GlobalConfig::GetInstance().Load(GetGlobalIniPath());
  first_ping_pending_ = true;
  nbase::PostRepeatedTaskToThread(
      kUiThreadNumber, ToWeakCallback([] { DecisionManagerForOther::GetInstance().Ping(); }),
      nbase::TimeDelta::FromMicroseconds(kPingPeriodMicros));
  CheckCompanionFiles();
}

void DecisionManager::SetCompanionFilesForTesting(std::vector<std::string> paths) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A non-empty list replaces the three built-in paths; an empty one brings them back, since
  // CheckCompanionFiles tests for emptiness.
  companion_files_ = std::move(paths);
}

void DecisionManager::CheckCompanionFiles() {
  if (quitting_) return;
  std::vector<std::string> files = companion_files_;
  if (files.empty()) {
    files = {"/usr/bin/gifsicle", "/usr/bin/convert",
             AccountDatabaseOptions().tokenizer_library_path};
  }
  for (const std::string& file : files) {
    std::error_code error;
    // With an error_code argument exists does not throw: a path that cannot be examined gives
    // false and counts as missing.
    if (!std::filesystem::exists(file, error)) {
      ZLOG_ERR(u"缺少文件：{0}") << file;
      return OnCompanionFilesChecked(false);
    }
  }
  OnCompanionFilesChecked(true);
}

void DecisionManager::OnCompanionFilesChecked(bool all_present) {
  if (all_present) return ApplyStartupProxy();
  // A first run's opens may already have made the guest's file. GuestOpens judges a first run by
  // that file's absence, so one left behind would make the next start count as a used one.
  DiscardGuestMadeAhead(Runtime::GetInstance());
  GetDecisionWindowHooks().ShowAppStartFailedWindow(
      u"文件损坏，请从官网下载安装最新版本，依然无法使用请联系我们。", u"下载最新版",
      [](bool download) {
        // The answer only decides whether the download page opens; either way the loop then quits,
        // while the contact callback opens its page and does not quit.
        if (download) OpenWebPageOf(gAppConstants->web_page_download_center1);
        QuitUiLoop();
      },
      [] { OpenWebPageOf(gAppConstants->web_page_contact); });
}

void DecisionManager::ApplyStartupProxy() {
  if (quitting_) return;
  const GlobalConfig& config = GlobalConfig::GetInstance();
  // The start goes on from SetProxy's callback, which ignores the result: a port of "123456" is
  // refused, yet CheckForcedUpdate still runs.
  SetProxy(IsSettingOn(config.proxy), config.proxy_ip, config.proxy_port,
           {ToWeakCallback([this](bool, const std::u16string&) { CheckForcedUpdate(); })});
}

void DecisionManager::CheckForcedUpdate() {
  if (quitting_) return;
  DecisionManagerForMisc::GetInstance().WatchPowerResume();
  WatchDayChange();
  std::u16string stored;
  // Opened once for the reads before the session and the session itself.
  if (!first_run_) OpenGuestDatabaseAhead(Runtime::GetInstance());
  // The service is asked only when an earlier run stored a forced version that is still newer than
  // this program. After the user has updated to it the test fails, and the start goes on without
  // the request.
  if (!first_run_ && DecisionManagerForPublicData::GetInstance().GetForceUpdateVersion(&stored) &&
      IsNewerVersion(stored, gAppConstants->client_version)) {
    DecisionManagerForOther::GetInstance().GetClientVersion({ToWeakCallback(
        [this](bool ok, const std::u16string&, const DecisionManagerForOther::UpdateInfo& info) {
          OnForcedUpdateVersion(ok, info);
        })});
    return;
  }
  PrepareHolidays();
}

// A failed request, or an answer no newer than this program, lets the start go on, so being
// offline does not hold the user here. Otherwise PrepareHolidays is not called and no account is
// chosen.
void DecisionManager::OnForcedUpdateVersion(bool ok,
                                            const DecisionManagerForOther::UpdateInfo& info) {
  if (!ok || !IsNewerVersion(info.version, gAppConstants->client_version)) {
    return PrepareHolidays();
  }
  DecisionManagerForOther::UpdateInfo forced = info;
  // The service's own flag is overridden: even when info.force is off the window opens as forced,
  // because a stored forced version is what led here.
  forced.force = gAppConstants->setting_on;
  nbase::PostTaskToThread(kUiThreadNumber,
                          ToWeakCallback([this, forced] { ShowUpdateWindow(forced); }));
}

void DecisionManager::PrepareHolidays() {
  if (quitting_) return;
  const auto next = [this] {
    if (quitting_) return;
    // The returned objects are dropped; the calls make sure the instances exist before an account
    // is chosen.
    PushManager::GetInstance();
    SyncManager::GetInstance();
    RemindManager::GetInstance();
    Runtime::GetInstance();
    SelectStartupAccountThen(&DecisionManager::OnStartupAccountVerified);
  };
  // On a first run the calendar fetches the holidays when it needs them.
  if (first_run_) return next();
  // The stored days serve the first windows; when they do not reach past
  // today, newer ones are asked for behind the windows and shown as they come.
  LoadHolidays();
  next();
  nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([] {
                            EnsureHolidays([](bool ok, const std::u16string&) {
                              if (ok) GetDecisionWindowHooks().RefreshCalendarDays();
                            });
                          }));
}

// Ends in one of three callbacks: the guest, the last account verified, or the last account
// rejected. They are posted to the UI thread, so none runs before this returns. When the guest
// cannot be created or opened, or the old file cannot be set aside, none of them runs.
void DecisionManager::SelectStartupAccount(GuestStart on_guest, AccountVerified on_verified,
                                           AccountRejected on_rejected) {
  // A first run's file, made ahead by the start, is a new guest's.
  if (TakeGuestMadeAhead() || !std::filesystem::exists(MakeAccountDatabasePath(GuestId()))) {
    if (!CreateGuestAccount()) return;
    BringUpSession();
    // false says the guest is new, so OnGuestStart offers no offline prompt.
    nbase::PostTaskToThread(kUiThreadNumber, [on_guest] { on_guest(false); });
    return;
  }
  // The guest is opened even when another account follows: the last user's id is read next, and
  // RejectStartupAccount later brings the session up on this open guest.
  if (!OpenAccountData(GuestId(), std::u16string())) return;
  const std::u16string last = ReadLastLoginedUserId();
  if (last.empty()) {
    BringUpSession();
    nbase::PostTaskToThread(kUiThreadNumber, [on_guest] { on_guest(true); });
    return;
  }
  // Its device check is the start's first request: the library opens while
  // the account's file is checked.
  nbase::PostTaskToThread(kServiceThreadNumber, [] { libcurl::Get(); });
  SlowOpenWork work;
  std::string problem;
  if (!SetAsideOldAccountDatabase(last, &work, &problem)) {
    return ShowSetAsideFailure(u"用户数据备份失败", problem);
  }
  // The callbacks are captured by value because the slow work and the device check can end after
  // this function has returned.
  auto verify = ToWeakCallback([this, last, on_verified, on_rejected] {
    VerifyStartupAccount(last, on_verified, on_rejected);
  });
  RunSlowOpenThen(last, work, std::move(verify));
}

void DecisionManager::VerifyStartupAccount(const std::u16string& user_id,
                                           const AccountVerified& on_verified,
                                           const AccountRejected& on_rejected) {
  // The session still holds the guest's data here; the account's own is opened only after the
  // check, by way of on_verified.
  DecisionManagerForMisc::GetInstance().SlimAccountDatabaseOnce(user_id);
  DecisionManagerForOther::GetInstance().VerifyDevice(
      {ToWeakCallback(
          [this, on_verified, on_rejected](bool ok, const std::u16string&,
                                           const DecisionManagerForOther::VerifyDeviceData& data) {
            OnVerifyDevice(ok, data, on_verified, on_rejected);
          })},
      user_id);
}

// Weighs the answer in order. For example, "DeviceOutdated" with last_login_at 1700000000 and
// password_changed off opens the account; the same answer with password_changed on, or with
// last_login_at 0, rejects it. A failure code such as "TimeoutError" opens it, and the remaining
// failure codes reject it.
void DecisionManager::OnVerifyDevice(bool ok, const DecisionManagerForOther::VerifyDeviceData& data,
                                     const AccountVerified& on_verified,
                                     const AccountRejected& on_rejected) {
  const bool outdated = data.code == u"DeviceOutdated";
  if (ok || outdated) {
    // Zero rejects even an ok answer, and this is the one branch that also clears the saved login
    // secrets.
    if (data.last_login_at == 0) {
      ClearSavedLoginSecrets(data.user_id);
      return RejectStartupAccount(data.username, data.user_id, on_rejected);
    }
    if (outdated && IsSettingOn(data.password_changed)) {
      return RejectStartupAccount(data.username, data.user_id, on_rejected);
    }
    return AcceptStartupAccount(data.user_id, data.username, on_verified);
  }
  if (IsUnansweredCheck(data.code)) {
    ZLOG_APP(u"{0}************************") << data.code;
    LoginHistoryRecord history;
    const bool found =
        DecisionManagerForPublicData::GetInstance().GetLoginHistory(data.user_id, &history);
    // The local login history supplies the name here. Without a record the account is still
    // accepted, with an empty name.
    return AcceptStartupAccount(data.user_id, found ? history.username : u"", on_verified);
  }
  RejectStartupAccount(data.username, data.user_id, on_rejected);
}

// Closes the guest's database and clears the session's account id, so the callback finds no
// account open and can open user_id in its place. The callback works on copies because it runs as
// a later task.
void DecisionManager::AcceptStartupAccount(const std::u16string& user_id,
                                           const std::u16string& username,
                                           const AccountVerified& on_verified) {
  Runtime& runtime = Runtime::GetInstance();
  if (runtime.data_db().IsOpen()) runtime.data_db().Close();
  runtime.UpdateSession([](RuntimeSession* s) { s->account_id.clear(); });
  const bool auto_login = IsSettingOn(GlobalConfig::GetInstance().auto_login);
  nbase::PostTaskToThread(kUiThreadNumber, [on_verified, user_id, username, auto_login] {
    on_verified(user_id, username, auto_login);
  });
}

void DecisionManager::RejectStartupAccount(const std::u16string& username,
                                           const std::u16string& user_id,
                                           const AccountRejected& on_rejected) {
  // Unlike the accepted case, the guest's database stays open and becomes the session, so the
  // login window comes up over a guest account.
  BringUpSession();
  nbase::PostTaskToThread(kUiThreadNumber,
                          [on_rejected, username, user_id] { on_rejected(username, user_id); });
}

void DecisionManager::CheckUseGuideOnce() {
  if (guide_checked_) return;
  // Guest starts, rejections and offline opens all come through here, the last also on a later
  // login; the flag keeps the guide check to the first of them.
  guide_checked_ = true;
  CheckUseGuide();
}

void DecisionManager::OnGuestStart(bool had_guest_data) {
  // For a new guest had_guest_data is false and the look-up is skipped, so the prompt is left for
  // a guest whose file was there before and who has not opted out.
  const bool offer_offline =
      had_guest_data && !DecisionManagerForMisc::GetInstance().IsPromptIgnoredForAccount(
                            GuestId(), gAppConstants->prompt_opt_out_local_offline_use);
  ZLOG_APP(u"游客启动，离线提示: {0}") << (offer_offline ? u"显示" : u"不显示");
  if (offer_offline) GetDecisionWindowHooks().ShowOfflineWindow();
  CheckUseGuideOnce();
  CheckClientVersion();
}

// An automatic login needs the global switch, a history record of the password way and a
// remembered password. When one is missing, the account is opened offline and the login window is
// shown over it.
void DecisionManager::OnStartupAccountVerified(const std::u16string& user_id,
                                               const std::u16string& username, bool auto_login) {
  bool automatic = false;
  if (auto_login) {
    LoginHistoryRecord history;
    if (DecisionManagerForPublicData::GetInstance().GetLoginHistory(user_id, &history)) {
      automatic = IsPasswordWay(history.login_way) && IsSettingOn(history.remember_password);
    } else {
      ZLOG_ERR(u"获取登录记录数据失败，账号名：{0}") << username;
    }
  }
  if (automatic) {
    GetDecisionWindowHooks().ShowTryAutoLoginWindow();
    nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([username, user_id] {
                                     GetDecisionWindowHooks().StartTryAutoLogin(username, user_id,
                                                                                3);
                                   }),
                                   nbase::TimeDelta::FromMicroseconds(kAutoLoginDelayMicros));
    // No account is open on this path, since AcceptStartupAccount closed the guest's database; the
    // posted login routine takes over after the delay. The guide and version checks are not run
    // here.
    return;
  }
  if (!OpenAccountOffline(user_id, username)) return;
  GetDecisionWindowHooks().ShowLoginWindowOnPrimaryMonitor();
  CheckClientVersion();
}

void DecisionManager::OnStartupAccountRejected(const std::u16string&, const std::u16string&) {
  GetDecisionWindowHooks().ShowLoginWindowWithHistory(false, false);
  CheckUseGuideOnce();
  CheckClientVersion();
}

// The auto-login flag is ignored, so a user who has just logged out is not logged straight in
// again.
void DecisionManager::OnAccountVerifiedAfterLogout(const std::u16string& user_id,
                                                   const std::u16string& username, bool) {
  if (!OpenAccountOffline(user_id, username)) return;
  GetDecisionWindowHooks().ShowLoginWindowOnPrimaryMonitor();
  CheckClientVersion();
}

void DecisionManager::ReopenStartupAccount() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SelectStartupAccountThen(&DecisionManager::OnAccountVerifiedAfterLogout);
}

// The member pointer is the one difference between a start and the return after a logout; the
// guest and rejected outcomes share their handlers.
void DecisionManager::SelectStartupAccountThen(
    void (DecisionManager::*on_verified)(const std::u16string&, const std::u16string&, bool)) {
  // The choice comes back from the database and the service: a quit begun
  // meanwhile has closed the windows, and one opened now would outlive the loop.
  SelectStartupAccount(ToWeakCallback([this](bool had) {
                         if (!quitting_) OnGuestStart(had);
                       }),
                       ToWeakCallback([this, on_verified](const std::u16string& id,
                                                          const std::u16string& name, bool a) {
                         if (!quitting_) (this->*on_verified)(id, name, a);
                       }),
                       ToWeakCallback([this](const std::u16string& name, const std::u16string& id) {
                         if (!quitting_) OnStartupAccountRejected(name, id);
                       }));
}

// false means that no session was brought up, and the callers then show no window. The session
// comes after the data because it is brought up on what was just opened.
bool DecisionManager::OpenAccountOffline(const std::u16string& user_id,
                                         const std::u16string& username) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!OpenAccountData(user_id, username)) return false;
  BringUpSession();
  CheckUseGuideOnce();
  return true;
}

void DecisionManager::OpenGuestWithLoginWindow(const std::u16string& username) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OpenGuestAccount();
  GetDecisionWindowHooks().ShowPasswordLoginWindow(username, false, u"", u"");
}

// Opens the account offline, then picks the window. Only a network failure fills it from the login
// history: a password login gets its stored password, a code login an empty code, and a missing
// record leads to the plain window.
void DecisionManager::FallBackToLoginWindow(const std::u16string& user_id,
                                            const std::u16string& username, bool network_failed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!OpenAccountOffline(user_id, username)) return;
  DecisionWindowHooks& windows = GetDecisionWindowHooks();
  if (!network_failed) {
    windows.ShowLoginWindowOnPrimaryMonitor();
    return CheckClientVersion();
  }
  const std::u16string message = MakeLoginErrorText(u"ConnectError", u"无法连接网络，请稍后再试");
  LoginHistoryRecord history;
  if (!DecisionManagerForPublicData::GetInstance().GetLoginHistory(user_id, &history)) {
    windows.ShowLoginWindowOnPrimaryMonitor();
  } else if (IsPasswordWay(history.login_way)) {
    std::u16string password;
    // The remember flag below follows this result: with nothing stored, password stays empty and
    // the flag is false.
    if (!history.password.empty()) DecryptLoginPassword(history.password, &password);
    windows.ShowPasswordLoginWindow(history.username, !password.empty(), password, message);
  } else {
    windows.ShowCodeLoginWindow(history.username, u"", message);
  }
  // Acts on the open login window, so it comes after the branches above, each of which shows one.
  windows.SetLoginWindowOffline();
  DecisionManagerForLogin::GetInstance().WatchNetworkForLogin(user_id);
  CheckClientVersion();
}

void DecisionManager::CheckClientVersion() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DecisionManagerForOther::GetInstance().GetClientVersion({ToWeakCallback(
      [this](bool ok, const std::u16string&, const DecisionManagerForOther::UpdateInfo& info) {
        OnClientVersion(ok, info);
      })});
}

void DecisionManager::OnClientVersion(bool ok, const DecisionManagerForOther::UpdateInfo& info) {
  if (!ok || !IsNewerVersion(info.version, gAppConstants->client_version)) return;
  DecisionManagerForOther::UpdateInfo shown = info;
  if (IsSettingOn(info.force)) {
    // Kept for the next start, where CheckForcedUpdate reads it and asks again if the program is
    // still older.
    DecisionManagerForPublicData::GetInstance().SetForceUpdateVersion(info.version);
    // The first report opens the window unforced; the next start-up holds it.
    shown.force = gAppConstants->setting_off;
  }
  nbase::PostTaskToThread(kUiThreadNumber,
                          ToWeakCallback([this, shown] { ShowUpdateWindow(shown); }));
  newer_version_shown_ = true;
  last_version_check_at_ = GetCurrentSeconds();
  newer_version_found_ = true;
}

void DecisionManager::CheckVersionForWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // One quiet request at a time: a call made while one is running is dropped, not queued.
  if (quiet_version_check_running_) return;
  quiet_version_check_running_ = true;
  DecisionManagerForOther::GetInstance().GetClientVersion({ToWeakCallback(
      [this](bool ok, const std::u16string&, const DecisionManagerForOther::UpdateInfo& info) {
        // Cleared before the result is looked at, so a failed request also lets the next one
        // through. The result can only raise newer_version_found_, not lower it.
        quiet_version_check_running_ = false;
        if (ok && IsNewerVersion(info.version, gAppConstants->client_version)) {
          newer_version_found_ = true;
        }
      })});
}

void DecisionManager::CheckUseGuide() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GlobalConfig& config = GlobalConfig::GetInstance();
  // Tests for equality, not order, so any change of version shows the guide again, a lower one
  // included.
  if (config.use_guide_client_version == gAppConstants->client_version) return;
  GetDecisionWindowHooks().ShowUseGuideWindow();
  // Saved as soon as the guide is asked for, so the next start of the same version skips it.
  config.use_guide_client_version = gAppConstants->client_version;
  config.Save(GetGlobalIniPath());
}

}  // namespace zettrapad
