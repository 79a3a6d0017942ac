// DecisionManagerForLogin: logs a user in. The three login calls (password,
// verification code, stored session) reach the service and hand every outcome
// to their callbacks on the UI thread as (ok, message, result); a success is
// always reported as "操作成功". An answer that names no usable account (no
// user id, no session, or an id that is not an account id) is refused as
// "ParseError" before anything else happens.
//
// Logined takes a successful login on to the account's session; a failure to
// set aside, back up, open, merge or rebuild an account database on the way
// ends the program through the abort window.
//
// Thread: the UI thread; the calls run on the Service thread (4).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/backend/win_types.h"
#include "kit/base/callback.h"
#include "src/module/client/account_records.h"
#include "src/module/decision/decision_manager_for_other.h"

namespace zettrapad {

class DataDB;

// True exactly for the transport failures "TimeoutError", "ConnectError",
// "ResolveHostError", "404Error" and "RequestFailed". Any thread.
bool IsNetworkErrorCode(const std::u16string& code);
// The text a window shows for a failed result: the fixed network text for a
// transport failure, else |msg| unchanged (even empty). Any thread.
std::u16string MakeLoginErrorText(const std::u16string& code, const std::u16string& msg);

class DecisionManagerForLogin : public virtual nbase::SupportWeakCallback {
 public:
  struct PasswordLoginInfoType {
    std::u16string username;
    std::u16string password;  // as typed; enciphered only in the request
    bool remember_password = false;
    bool kickout = false;
    bool trusted = false;
  };
  struct CodeLoginInfoType {
    std::u16string username;
    std::u16string code;
    bool kickout = false;
    bool trusted = false;
  };
  struct SessionLoginInfoType {
    std::u16string session_id;
    int64_t login_at = 0;
  };
  struct LoginNetworkResultInfoType {
    std::u16string code;
    std::u16string msg;
    LoginUserInfo user;
  };
  using LoginResultCallback = std::function<void(bool ok, const std::u16string& msg,
                                                 const LoginNetworkResultInfoType& result)>;

  static DecisionManagerForLogin& GetInstance();
  DecisionManagerForLogin() = default;
  ~DecisionManagerForLogin() override = default;

  void PasswordLogin(std::vector<LoginResultCallback> callbacks, const PasswordLoginInfoType& info);
  void CodeLogin(std::vector<LoginResultCallback> callbacks, const CodeLoginInfoType& info);
  // Checks the session by reading the user with it; the result's user carries
  // that session id (the user record has none of its own).
  void SessionLogin(std::vector<LoginResultCallback> callbacks, const SessionLoginInfoType& info);

  // What a successful login hands on. |login_way| "password", "sms" or
  // "session_id" (empty reads as "password").
  struct DoAfterLoginSuccessParam {
    std::u16string login_way;
    std::u16string password;  // as typed; password logins only
    bool remember_password = false;
    std::u16string code;
    std::u16string msg;
    LoginUserInfo user;
    std::vector<std::u16string> keep_window_ids;
    std::vector<std::function<void()>> completion_steps;
  };
  struct LoginedParam {
    LoginUserInfo user;
    std::vector<std::function<void()>> completion_steps;
  };

  // Signs the open account out, records the login and switches the program to
  // the account: guest data merged, pending changes rebuilt, the account
  // opened, its steps run and the upload loop and first sync started. One
  // login at a time: a login that arrives meanwhile waits for the one running.
  void Logined(const DoAfterLoginSuccessParam& param);
  bool IsLoginChainRunning() const { return chain_running_; }

  // Which way an automatic login tried, and with what.
  struct AutoLoginInfoType {
    bool password_way = false;
    bool session_way = false;
    PasswordLoginInfoType password;
    SessionLoginInfoType session;
  };
  using AutoLoginResultCallback =
      std::function<void(bool ok, const std::u16string& msg,
                         const LoginNetworkResultInfoType& result, const AutoLoginInfoType& info)>;
  // Logs |user_id| in again from its login history row: a remembered password,
  // or the stored session of a code login. Every outcome, the refusals without
  // a request included, reaches |callbacks| on the UI thread.
  void AutoLogin(std::vector<AutoLoginResultCallback> callbacks, const std::u16string& user_id);
  // What a successful automatic login hands to Logined: the way it took
  // ("password" with the password, or "session_id") and the service's answer.
  static DoAfterLoginSuccessParam MakeAutoLoginSuccessParam(
      const LoginNetworkResultInfoType& result, const AutoLoginInfoType& info);

  // What a window that starts a login fills in. The previous account is the
  // one open when the window started it (empty for none, the guest's id for
  // the guest).
  struct ManualLoginInfoType {
    std::u16string previous_user_id;
    std::u16string previous_username;
    std::u16string previous_session_id;
    bool sign_out_first = false;
    bool password_way = true;
    PasswordLoginInfoType password;
    CodeLoginInfoType code;
  };
  static const std::u16string& GetManualLoginUsername(const ManualLoginInfoType& info);
  // A login the user started. |on_logined| hears as soon as the service took
  // it, |on_completed| when the after-login work ended; both hear of a
  // refusal, a transport failure or the device limit as a failure with the
  // service's message. |monitor| is where the login window comes back.
  void ManualLogin(std::vector<LoginResultCallback> on_logined,
                   std::vector<LoginResultCallback> on_completed, HMONITOR monitor,
                   const ManualLoginInfoType& info);

  // A password login of a stored account that signs the other computer out;
  // refused with "内部错误" while any account is open.
  void ReloginWithKickout(std::vector<LoginResultCallback> callbacks, const std::u16string& user_id,
                          const PasswordLoginInfoType& info);

  // While |user_id| stays open offline, the service is probed every 40 s; once
  // it answers, the user is asked whether to log in.
  void WatchNetworkForLogin(const std::u16string& user_id);
  static constexpr int64_t kNetworkProbeDelayMicros = 40'000'000;

 private:
  using Callbacks = std::vector<LoginResultCallback>;
  void OnAutoLoginResult(bool ok, const std::u16string& msg,
                         const LoginNetworkResultInfoType& result,
                         const std::vector<AutoLoginResultCallback>& callbacks,
                         const AutoLoginInfoType& info);

  void OnPreviousAccountSignedOut(const Callbacks& on_logined, const Callbacks& on_completed,
                                  HMONITOR monitor, const ManualLoginInfoType& info);
  void RunManualLogin(const Callbacks& on_logined, const Callbacks& on_completed, HMONITOR monitor,
                      const ManualLoginInfoType& info);
  void OnManualLoginResult(bool ok, const LoginNetworkResultInfoType& result,
                           const Callbacks& on_logined, const Callbacks& on_completed,
                           HMONITOR monitor, const ManualLoginInfoType& info);
  void OnLoginOtherDevice(const Callbacks& on_logined, const Callbacks& on_completed,
                          const LoginNetworkResultInfoType& result,
                          const ManualLoginInfoType& info);
  void ShowMaxDevicePrompt(const Callbacks& on_logined, const Callbacks& on_completed,
                           const LoginNetworkResultInfoType& result,
                           const ManualLoginInfoType& info);

  void OnManualLoginNetworkFailure(const Callbacks& on_logined, const Callbacks& on_completed,
                                   HMONITOR monitor, const LoginNetworkResultInfoType& result,
                                   const ManualLoginInfoType& info);
  void OnManualLoginRefused(const Callbacks& on_logined, const Callbacks& on_completed,
                            HMONITOR monitor, const LoginNetworkResultInfoType& result,
                            const ManualLoginInfoType& info);
  // Posts ReportManualLoginFailure with the five values.
  void PostManualLoginFailure(const Callbacks& on_logined, const Callbacks& on_completed,
                              HMONITOR monitor, const LoginNetworkResultInfoType& result,
                              const ManualLoginInfoType& info);
  void ReportManualLoginFailure(const Callbacks& on_logined, const Callbacks& on_completed,
                                HMONITOR monitor, const LoginNetworkResultInfoType& result,
                                const ManualLoginInfoType& info);

  void RunReloginWithKickout(const Callbacks& callbacks, const std::u16string& user_id,
                             const PasswordLoginInfoType& info);
  void OnReloginResult(bool ok, const LoginNetworkResultInfoType& result,
                       const Callbacks& callbacks, const std::u16string& user_id,
                       const PasswordLoginInfoType& info);

  void ProbeNetworkForLogin(const std::u16string& user_id);
  void OnNetworkProbe(bool ok, const std::u16string& user_id);
  void AskLoginWhenOnline(const std::u16string& user_id);
  void OnLoginWhenOnlineConfirmed(const std::u16string& user_id);
  void OnLoginWhenOnlineResult(bool ok, const LoginNetworkResultInfoType& result,
                               const AutoLoginInfoType& info, const std::u16string& user_id);

  void RecordLogin(const DoAfterLoginSuccessParam& param);
  void StartAfterLogin(const LoginedParam& param);
  void CheckVersionForLogin(const LoginedParam& param);
  void OnVersionForLogin(bool ok, const DecisionManagerForOther::UpdateInfo& info,
                         const LoginedParam& param);
  // Fills the account's search indexes first where its open would.
  void PrepareAccountDatabase(const LoginedParam& param);
  void CheckGuestData(const LoginedParam& param);
  void CheckPendingOperations(const LoginedParam& param);
  void RebuildAccountOperations(const LoginedParam& param, std::unique_ptr<DataDB> db);
  void FinishLogin(const LoginedParam& param);
  void OnFirstUploadDone(bool ok);
  // The account's file is damaged: the abort window offers to set it aside
  // whole and go on into a new file, which the sign-in's sync fills from the
  // service. False when the failure is no damage of that file.
  bool OfferReloadOfDamagedAccount(const LoginedParam& param, const std::u16string& title,
                                   const std::u16string& detail);
  // The offer taken: the file set aside as |aside|, the new one made with
  // the changes that had not gone up, and the chain on from its start.
  void ReloadDamagedAccount(const LoginedParam& param, const std::string& aside);
  // The chain ended (completed or stopped); the next waiting login starts.
  void EndLoginChain();

  bool chain_running_ = false;
  std::deque<DoAfterLoginSuccessParam> waiting_logins_;
  // What a damaged file's set-aside could not carry over, told once the
  // session is up.
  std::vector<std::u16string> not_carried_;
};

}  // namespace zettrapad
