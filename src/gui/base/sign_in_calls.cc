#include "src/gui/base/sign_in_calls.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/prompt/prompt_forms.h"
#include "src/gui/base/window_names.h"
#include "src/module/data/user_data/account_data.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/module/decision/decision_manager_for_public_data.h"
#include "src/module/decision/decision_manager_for_user.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/runtime/account_database_files.h"
#include "src/tool/password_cipher.h"

namespace zettrapad {
namespace {

void AddAccountWindowCalls(SignInCalls* calls) {
  using Result = SignInCalls::Result;
  using Session = SignInCalls::Other::SessionCallback;
  auto& other = DecisionManagerForOther::GetInstance();
  calls->check_username = [&other](const std::u16string& account, Result done) {
    other.CheckUsername({std::move(done)}, account);
  };
  calls->signup_verify = [&other](const std::u16string& account, const std::u16string& code,
                                  Session done) {
    other.SignupVerify({std::move(done)}, account, code);
  };
  calls->signup_set_password = [&other](const std::u16string& password,
                                        const std::u16string& session_id, Result done) {
    other.SignupSetPassword({std::move(done)}, password, session_id);
  };
  calls->password_verify = [&other](const std::u16string& account, const std::u16string& code,
                                    Session done) {
    other.PasswordModificationVerify({std::move(done)}, account, code);
  };
  calls->password_set = [&other](const std::u16string& session_id, const std::u16string& password,
                                 Result done) {
    other.PasswordModificationSetPassword({std::move(done)}, session_id, password);
  };
  calls->username_verify = [&other](const std::u16string& account, const std::u16string& code,
                                    Session done) {
    other.UsernameModificationVerify({std::move(done)}, account, code);
  };
  calls->username_set = [&other](const std::u16string& account, const std::u16string& code,
                                 const std::u16string& session_id, Result done) {
    other.UsernameModificationSetUsername({std::move(done)}, account, code, session_id);
  };
  calls->remember_new_password = StoreResetPasswordIfRemembered;
  calls->logout_then_relogin = [](const std::u16string& text) {
    DecisionManager::GetInstance().LogoutThenPrompt(text);
  };
  calls->modify_nickname = [](const std::u16string& nickname, Result done) {
    UserData::ModifyNickname(nickname, std::move(done));
  };
  calls->set_sms_phone = [](const std::u16string& phone, const std::u16string& code, Result done) {
    UserData::ModifySmsPhoneNumber(phone, code, std::move(done));
  };
  calls->rename_device = [](const std::u16string& device_id, const std::u16string& name,
                            Result done) {
    DecisionManagerForUser::GetInstance().RenameLoginDevice({std::move(done)}, device_id, name);
  };
}

SignInCalls RealCalls() {
  SignInCalls calls;
  calls.apply_proxy = [](bool on, const std::u16string& address, const std::u16string& port,
                         DecisionManager::ResultCallback callback) {
    DecisionManager::GetInstance().SetProxy(on, address, port, {std::move(callback)});
  };
  calls.manual_login = [](HMONITOR monitor, const SignInCalls::Login::ManualLoginInfoType& info,
                          SignInCalls::Login::LoginResultCallback callback) {
    DecisionManagerForLogin::GetInstance().ManualLogin({std::move(callback)}, {}, monitor, info);
  };
  calls.send_code = [](const std::u16string& target, DecisionManagerForOther::CodeCallback done) {
    DecisionManagerForOther::GetInstance().SendCode({std::move(done)}, target);
  };
  calls.login_histories = [] {
    std::vector<LoginHistoryRecord> rows;
    DecisionManagerForPublicData::GetInstance().GetLoginHistories(&rows);
    return rows;
  };
  calls.last_user_id = [] { return ReadLastLoginedUserId(); };
  calls.remove_login_history = [](const std::u16string& user_id) {
    UserData::RemoveLoginHistoryUser(user_id);
  };
  calls.auto_login = [](const std::u16string& user_id,
                        SignInCalls::Login::AutoLoginResultCallback callback) {
    DecisionManagerForLogin::GetInstance().AutoLogin({std::move(callback)}, user_id);
  };
  calls.complete_login = [](const SignInCalls::Login::DoAfterLoginSuccessParam& param) {
    DecisionManagerForLogin::GetInstance().Logined(param);
  };
  calls.give_up = [](const std::u16string& user_id, const std::u16string& account) {
    DecisionManager::GetInstance().FallBackToLoginWindow(user_id, account, true);
  };
  calls.cancelled = [](const std::u16string& user_id, const std::u16string& account) {
    DecisionManager& decision = DecisionManager::GetInstance();
    decision.OpenAccountOffline(user_id, account);
    GetDecisionWindowHooks().ShowLoginWindowOnPrimaryMonitor();
    decision.CheckClientVersion();
  };
  calls.refused = [](const std::u16string& user_id, const std::u16string& account,
                     const std::u16string& message) {
    DecisionManager& decision = DecisionManager::GetInstance();
    decision.OpenAccountOffline(user_id, account);
    GetDecisionWindowHooks().ShowLoginWindowOnPrimaryMonitor();
    if (auto* form = FindForm<AccountDialogBase>(kLoginWindowId)) form->ShowSignInMessage(message);
    decision.CheckClientVersion();
  };
  calls.clear_saved_secrets = [](const std::u16string& user_id) {
    ClearSavedLoginSecrets(user_id);
  };
  calls.show_login_for_account = [](const std::u16string& account) {
    DecisionManager::GetInstance().OpenGuestWithLoginWindow(account);
  };
  calls.show_auto_login_device_prompt = [](HMONITOR monitor, const std::u16string& user_id,
                                           const std::u16string& account,
                                           const std::u16string& password, int64_t count) {
    auto* form =
        ShowFormOnMonitor<MaxDevicePromptForm>(monitor, u"zettrapad_max_device_prompt_window_id");
    if (!form) return;
    MoveFormToMonitorCenter(monitor, form);
    MakeFormTopMost(form);
    form->SetAutoLoginInfo(user_id, account, password, count);
  };
  calls.is_offline_prompt_ignored = [] {
    return DecisionManagerForMisc::GetInstance().IsPromptIgnoredForAccount(
        gAppConstants->anonymous_account_id, gAppConstants->prompt_opt_out_local_offline_use);
  };
  calls.ignore_offline_prompt = [] {
    DecisionManagerForMisc::GetInstance().SetPromptIgnoreDaysForAccount(
        gAppConstants->anonymous_account_id, gAppConstants->prompt_opt_out_local_offline_use, 5);
  };
  // The windows a logout or the quit closes choose no offline use.
  calls.show_start_windows = [] {
    if (DecisionManager::GetInstance().IsSessionStarted()) {
      GetDecisionWindowHooks().ShowStartWindows();
    }
  };
  calls.probe_service = [](std::function<void(bool reached)> done) {
    DecisionManagerForOther::GetInstance().Ping(std::move(done));
  };
  AddAccountWindowCalls(&calls);
  return calls;
}

const SignInCalls* g_testing_calls = nullptr;

}  // namespace

void StoreResetPasswordIfRemembered(const std::u16string& account, const std::u16string& password) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DecisionManagerForPublicData& data = DecisionManagerForPublicData::GetInstance();
  std::u16string user_id;
  LoginHistoryRecord row;
  if (password.empty() || !data.FindUserIdByUsername(account, &user_id) ||
      !data.GetLoginHistory(user_id, &row) || !IsSettingOn(row.remember_password)) {
    return;
  }
  AnonymousDataDBGuard guard;
  if (guard.Acquire()) guard.db()->SetLoginHistoryPassword(user_id, EncryptLoginPassword(password));
}

const SignInCalls& GetSignInCalls() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const SignInCalls real = RealCalls();
  return g_testing_calls ? *g_testing_calls : real;
}

void SetSignInCallsForTesting(const SignInCalls* calls) { g_testing_calls = calls; }

}  // namespace zettrapad
