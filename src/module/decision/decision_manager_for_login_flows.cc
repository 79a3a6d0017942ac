// The logins the program starts on its own or the user starts in a window:
// the automatic login from the login history, the manual login with its
// device-limit prompt, what a failed login reopens, the re-login with kickout
// and the watch for the network after an offline start.
#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/module/data/user_data/account_data.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_login.h"
#include "src/module/decision/decision_manager_for_other.h"
#include "src/module/decision/decision_manager_for_public_data.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/module/decision/service_calls.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/password_cipher.h"

namespace zettrapad {
namespace {

using Login = DecisionManagerForLogin;
using Result = Login::LoginNetworkResultInfoType;

constexpr char16_t kFlowLoginWindowId[] = u"zettrapad_login_window_id";
constexpr char16_t kFlowRegisterWindowId[] = u"zettrapad_register_window_id";
constexpr char16_t kAutoLoginExpired[] = u"自动登录已失效，请重新登录";

const std::vector<std::u16string>& LoginWindowIds() {
  static const std::vector<std::u16string> ids = {kFlowLoginWindowId, kFlowRegisterWindowId};
  return ids;
}

bool IsGuestId(const std::u16string& user_id) {
  return user_id == gAppConstants->anonymous_account_id;
}

std::u16string CurrentUserId() { return Runtime::GetInstance().GetAccountId(); }

}  // namespace

// ---- Automatic login ----

void DecisionManagerForLogin::AutoLogin(std::vector<AutoLoginResultCallback> callbacks,
                                        const std::u16string& user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LoginHistoryRecord row;
  if (!DecisionManagerForPublicData::GetInstance().GetLoginHistory(user_id, &row)) {
    return PostToEach(callbacks, false, std::u16string(u"获取数据失败"), Result(),
                      AutoLoginInfoType());
  }
  auto on_result = [this, weak = GetWeakFlag(),
                    callbacks](const AutoLoginInfoType& info) -> LoginResultCallback {
    return [this, weak, callbacks, info](bool ok, const std::u16string& msg, const Result& r) {
      if (!weak.expired()) OnAutoLoginResult(ok, msg, r, callbacks, info);
    };
  };
  AutoLoginInfoType info;
  if (row.login_way.empty() || row.login_way == u"password") {
    info.password_way = true;
    info.password.username = row.username;
    if (!IsSettingOn(row.remember_password)) {
      return PostToEach(callbacks, false, std::u16string(u"自动登录已停用"), Result(), info);
    }
    info.password.remember_password = true;
    std::u16string password;
    // A password that does not decipher is as good as none.
    if (row.password.empty() || !DecryptLoginPassword(row.password, &password) ||
        password.empty()) {
      return PostToEach(callbacks, false, std::u16string(kAutoLoginExpired), Result(), info);
    }
    info.password.password = password;
    return PasswordLogin({on_result(info)}, info.password);
  }
  if (row.login_way == u"sms" && !row.session_id.empty()) {
    info.session_way = true;
    info.session.session_id = row.session_id;
    info.session.login_at = row.login_at;
    return SessionLogin({on_result(info)}, info.session);
  }
  PostToEach(callbacks, false, std::u16string(kAutoLoginExpired), Result(), AutoLoginInfoType());
}

void DecisionManagerForLogin::OnAutoLoginResult(
    bool ok, const std::u16string& msg, const Result& result,
    const std::vector<AutoLoginResultCallback>& callbacks, const AutoLoginInfoType& info) {
  PostToEach(callbacks, ok, msg, result, info);
}

// ---- Manual login ----

const std::u16string& DecisionManagerForLogin::GetManualLoginUsername(
    const ManualLoginInfoType& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return info.password_way ? info.password.username : info.code.username;
}

void DecisionManagerForLogin::ManualLogin(Callbacks on_logined, Callbacks on_completed,
                                          HMONITOR monitor, const ManualLoginInfoType& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (info.previous_user_id.empty() || IsGuestId(info.previous_user_id) || !info.sign_out_first) {
    // An account still open is signed out by Logined once the login succeeded.
    return RunManualLogin(on_logined, on_completed, monitor, info);
  }
  DecisionManager::GetInstance().Logout(
      {LoginWindowIds(), [this, weak = GetWeakFlag(), on_logined = std::move(on_logined),
                          on_completed = std::move(on_completed), monitor, info] {
         if (!weak.expired()) OnPreviousAccountSignedOut(on_logined, on_completed, monitor, info);
       }});
}

void DecisionManagerForLogin::OnPreviousAccountSignedOut(const Callbacks& on_logined,
                                                         const Callbacks& on_completed,
                                                         HMONITOR monitor,
                                                         const ManualLoginInfoType& info) {
  // The same account logging in again keeps its session on the service.
  if (!info.sign_out_first || GetManualLoginUsername(info) == info.previous_username) {
    return RunManualLogin(on_logined, on_completed, monitor, info);
  }
  // The login waits for the service's answer, but the UI does not.
  DecisionManager::GetInstance().SendLogoutSession(
      info.previous_username, info.previous_session_id,
      [this, weak = GetWeakFlag(), on_logined, on_completed, monitor, info] {
        if (!weak.expired()) RunManualLogin(on_logined, on_completed, monitor, info);
      });
}

void DecisionManagerForLogin::RunManualLogin(const Callbacks& on_logined,
                                             const Callbacks& on_completed, HMONITOR monitor,
                                             const ManualLoginInfoType& info) {
  LoginResultCallback on_result = [this, weak = GetWeakFlag(), on_logined, on_completed, monitor,
                                   info](bool ok, const std::u16string&, const Result& result) {
    if (!weak.expired()) {
      OnManualLoginResult(ok, result, on_logined, on_completed, monitor, info);
    }
  };
  nbase::PostTaskToThread(kUiThreadNumber, [this, weak = GetWeakFlag(), on_result, info] {
    if (weak.expired()) return;
    if (info.password_way) return PasswordLogin({on_result}, info.password);
    CodeLogin({on_result}, info.code);
  });
}

void DecisionManagerForLogin::OnManualLoginResult(bool ok, const Result& result,
                                                  const Callbacks& on_logined,
                                                  const Callbacks& on_completed, HMONITOR monitor,
                                                  const ManualLoginInfoType& info) {
  if (!ok) {
    if (result.code == u"LoginOtherDevice") {
      return OnLoginOtherDevice(on_logined, on_completed, result, info);
    }
    if (IsNetworkErrorCode(result.code)) {
      return OnManualLoginNetworkFailure(on_logined, on_completed, monitor, result, info);
    }
    return OnManualLoginRefused(on_logined, on_completed, monitor, result, info);
  }
  PostToEach(on_logined, true, std::u16string(kOperationSuccessText), result);
  DoAfterLoginSuccessParam param;
  param.login_way = info.password_way ? u"password" : u"sms";
  if (info.password_way) {
    param.password = info.password.password;
    param.remember_password = info.password.remember_password;
  }
  param.code = result.code;
  param.msg = result.msg;
  param.user = result.user;
  param.keep_window_ids = LoginWindowIds();
  param.completion_steps = {[weak = GetWeakFlag(), on_completed, result] {
    if (!weak.expired())
      PostToEach(on_completed, true, std::u16string(kOperationSuccessText), result);
  }};
  Logined(param);
}

void DecisionManagerForLogin::OnLoginOtherDevice(const Callbacks& on_logined,
                                                 const Callbacks& on_completed,
                                                 const Result& result,
                                                 const ManualLoginInfoType& info) {
  auto show = [this, weak = GetWeakFlag(), on_logined, on_completed, result, info] {
    if (!weak.expired()) ShowMaxDevicePrompt(on_logined, on_completed, result, info);
  };
  if (CurrentUserId().empty()) {
    nbase::PostTaskToThread(kUiThreadNumber, show);
    return;
  }
  DecisionManager::GetInstance().Logout({LoginWindowIds(), show});
}

void DecisionManagerForLogin::ShowMaxDevicePrompt(const Callbacks& on_logined,
                                                  const Callbacks& on_completed,
                                                  const Result& result,
                                                  const ManualLoginInfoType& info) {
  PostToEach(on_logined, false, result.msg, result);
  DecisionWindowHooks::MaxDevicePromptInfo prompt;
  prompt.previous_user_id = info.previous_user_id;
  prompt.previous_username = info.previous_username;
  prompt.username = GetManualLoginUsername(info);
  prompt.password_way = info.password_way;
  if (info.password_way) {
    prompt.password = info.password.password;
    prompt.remember_password = info.password.remember_password;
  } else {
    prompt.code = info.code.code;
  }
  prompt.device_count = result.user.max_device_num;
  GetDecisionWindowHooks().ShowMaxDevicePrompt(prompt);
  PostToEach(on_completed, false, result.msg, result);
}

// ---- Failed manual logins ----

void DecisionManagerForLogin::OnManualLoginNetworkFailure(const Callbacks& on_logined,
                                                          const Callbacks& on_completed,
                                                          HMONITOR monitor, const Result& result,
                                                          const ManualLoginInfoType& info) {
  if (CurrentUserId().empty()) {
    DecisionManager& decision = DecisionManager::GetInstance();
    if (info.previous_user_id.empty()) {
      decision.OpenGuestAccount();
    } else {
      decision.OpenAccountOffline(info.previous_user_id, info.previous_username);
    }
  }
  PostManualLoginFailure(on_logined, on_completed, monitor, result, info);
}

void DecisionManagerForLogin::OnManualLoginRefused(const Callbacks& on_logined,
                                                   const Callbacks& on_completed, HMONITOR monitor,
                                                   const Result& result,
                                                   const ManualLoginInfoType& info) {
  const bool cancelled_same_account =
      result.code == u"Canceled" && GetManualLoginUsername(info) == info.previous_username;
  DecisionManager& decision = DecisionManager::GetInstance();
  const std::u16string current = CurrentUserId();
  if (current.empty()) {
    // A cancelled account is not opened again.
    if (info.previous_user_id.empty() || cancelled_same_account) {
      decision.OpenGuestAccount();
    } else {
      decision.OpenAccountOffline(info.previous_user_id, info.previous_username);
    }
  } else if (!IsGuestId(current) && cancelled_same_account) {
    return decision.Logout(
        {LoginWindowIds(),
         [this, weak = GetWeakFlag(), on_logined, on_completed, monitor, result, info] {
           if (weak.expired()) return;
           DecisionManager::GetInstance().OpenGuestAccount();
           PostManualLoginFailure(on_logined, on_completed, monitor, result, info);
         }});
  }
  PostManualLoginFailure(on_logined, on_completed, monitor, result, info);
}

void DecisionManagerForLogin::PostManualLoginFailure(const Callbacks& on_logined,
                                                     const Callbacks& on_completed,
                                                     HMONITOR monitor, const Result& result,
                                                     const ManualLoginInfoType& info) {
  nbase::PostTaskToThread(kUiThreadNumber, [this, weak = GetWeakFlag(), on_logined, on_completed,
                                            monitor, result, info] {
    if (!weak.expired()) ReportManualLoginFailure(on_logined, on_completed, monitor, result, info);
  });
}

void DecisionManagerForLogin::ReportManualLoginFailure(const Callbacks& on_logined,
                                                       const Callbacks& on_completed,
                                                       HMONITOR monitor, const Result& result,
                                                       const ManualLoginInfoType& info) {
  const std::u16string text = MakeLoginErrorText(result.code, result.msg);
  DecisionWindowHooks& windows = GetDecisionWindowHooks();
  if (info.password_way) {
    windows.ShowPasswordLoginWindowOnMonitor(monitor, info.password.username,
                                             info.password.remember_password,
                                             info.password.password, text);
  } else {
    windows.ShowCodeLoginWindowOnMonitor(monitor, info.code.username, info.code.code, text);
  }
  PostToEach(on_logined, false, result.msg, result);
  PostToEach(on_completed, false, result.msg, result);
}

// ---- Re-login with kickout ----

void DecisionManagerForLogin::ReloginWithKickout(Callbacks callbacks, const std::u16string& user_id,
                                                 const PasswordLoginInfoType& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CurrentUserId().empty()) {
    return PostToEach(callbacks, false, std::u16string(u"内部错误"), Result());
  }
  RunReloginWithKickout(callbacks, user_id, info);
}

void DecisionManagerForLogin::RunReloginWithKickout(const Callbacks& callbacks,
                                                    const std::u16string& user_id,
                                                    const PasswordLoginInfoType& info) {
  PasswordLoginInfoType kickout = info;
  kickout.kickout = true;
  PasswordLogin({[this, weak = GetWeakFlag(), callbacks, user_id, info](
                     bool ok, const std::u16string&, const Result& result) {
                  if (!weak.expired()) OnReloginResult(ok, result, callbacks, user_id, info);
                }},
                kickout);
}

void DecisionManagerForLogin::OnReloginResult(bool ok, const Result& result,
                                              const Callbacks& callbacks,
                                              const std::u16string& user_id,
                                              const PasswordLoginInfoType& info) {
  DecisionManager& decision = DecisionManager::GetInstance();
  if (ok) {
    DoAfterLoginSuccessParam param;
    param.login_way = u"password";
    param.password = info.password;
    param.remember_password = info.remember_password;
    param.code = result.code;
    param.msg = result.msg;
    param.user = result.user;
    param.completion_steps = {[weak = GetWeakFlag(), callbacks, result] {
      if (!weak.expired())
        PostToEach(callbacks, true, std::u16string(kOperationSuccessText), result);
    }};
    return Logined(param);
  }
  if (IsNetworkErrorCode(result.code)) {
    decision.FallBackToLoginWindow(user_id, info.username, true);
    return PostToEach(callbacks, false, MakeLoginErrorText(result.code, result.msg), result);
  }
  decision.OpenGuestAccount();
  ClearSavedLoginSecrets(user_id);
  GetDecisionWindowHooks().ShowPasswordLoginWindow(info.username, info.remember_password,
                                                   info.password, result.msg);
  PostToEach(callbacks, false, result.msg, result);
}

// ---- The network-return watch ----

void DecisionManagerForLogin::WatchNetworkForLogin(const std::u16string& user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::PostTaskToThread(kUiThreadNumber, [this, weak = GetWeakFlag(), user_id] {
    if (!weak.expired()) ProbeNetworkForLogin(user_id);
  });
}

void DecisionManagerForLogin::ProbeNetworkForLogin(const std::u16string& user_id) {
  Runtime& runtime = Runtime::GetInstance();
  if (runtime.GetAccountId() != user_id || !runtime.IsGuest()) return;
  DecisionManagerForOther::GetInstance().GetContactUs(
      {[this, weak = GetWeakFlag(), user_id](bool ok, const std::u16string&) {
        if (!weak.expired()) OnNetworkProbe(ok, user_id);
      }});
}

void DecisionManagerForLogin::OnNetworkProbe(bool ok, const std::u16string& user_id) {
  Runtime& runtime = Runtime::GetInstance();
  if (runtime.GetAccountId() != user_id || !runtime.IsGuest()) return;
  if (ok) return AskLoginWhenOnline(user_id);
  // The wait is the Global Misc thread's; the probe is this thread's.
  nbase::PostDelayedTaskToThread(
      kGlobalMiscThreadNumber,
      [this, weak = GetWeakFlag(), user_id] {
        nbase::PostTaskToThread(kUiThreadNumber, [this, weak, user_id] {
          if (!weak.expired()) ProbeNetworkForLogin(user_id);
        });
      },
      nbase::TimeDelta::FromMicroseconds(kNetworkProbeDelayMicros));
}

void DecisionManagerForLogin::AskLoginWhenOnline(const std::u16string& user_id) {
  GetDecisionWindowHooks().ShowCommonReconfirm(u"检测到当前已连接网络，您需要登录吗？", u"需要",
                                               [this, weak = GetWeakFlag(), user_id] {
                                                 if (!weak.expired())
                                                   OnLoginWhenOnlineConfirmed(user_id);
                                               });
}

void DecisionManagerForLogin::OnLoginWhenOnlineConfirmed(const std::u16string& user_id) {
  nbase::PostTaskToThread(kUiThreadNumber, [this, weak = GetWeakFlag(), user_id] {
    if (weak.expired()) return;
    AutoLogin({[this, weak, user_id](bool ok, const std::u16string&, const Result& result,
                                     const AutoLoginInfoType& info) {
                if (!weak.expired()) OnLoginWhenOnlineResult(ok, result, info, user_id);
              }},
              user_id);
  });
}

DecisionManagerForLogin::DoAfterLoginSuccessParam
DecisionManagerForLogin::MakeAutoLoginSuccessParam(const Result& result,
                                                   const AutoLoginInfoType& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DoAfterLoginSuccessParam param;
  if (info.password_way) {
    param.login_way = u"password";
    param.password = info.password.password;
    param.remember_password = info.password.remember_password;
  } else {
    param.login_way = u"session_id";
  }
  param.code = result.code;
  param.msg = result.msg;
  param.user = result.user;
  return param;
}

void DecisionManagerForLogin::OnLoginWhenOnlineResult(bool ok, const Result& result,
                                                      const AutoLoginInfoType& info,
                                                      const std::u16string& user_id) {
  DecisionWindowHooks& windows = GetDecisionWindowHooks();
  if (ok) return Logined(MakeAutoLoginSuccessParam(result, info));
  if (result.code.empty()) return windows.ShowLoginWindowWithHistory(true, false);
  if (IsNetworkErrorCode(result.code) || result.code == u"LoginOtherDevice") {
    return windows.ShowLoginWindowWithHistory(true, true);
  }
  ClearSavedLoginSecrets(user_id);
  windows.ShowLoginWindowWithHistory(true, false);
}

}  // namespace zettrapad
