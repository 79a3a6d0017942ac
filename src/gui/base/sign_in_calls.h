// What the sign-in windows (login, automatic login, offline choice) ask of
// the business core, in one table so that tests put recorders in its place.
// The real table calls the decision managers.
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/backend/win_types.h"
#include "src/module/db/bookkeeping_records.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_login.h"
#include "src/module/decision/decision_manager_for_other.h"

namespace zettrapad {

struct SignInCalls {
  using Login = DecisionManagerForLogin;
  // Login window.
  std::function<void(bool on, const std::u16string& address, const std::u16string& port,
                     DecisionManager::ResultCallback)>
      apply_proxy;
  std::function<void(HMONITOR, const Login::ManualLoginInfoType&, Login::LoginResultCallback)>
      manual_login;
  std::function<void(const std::u16string& target, DecisionManagerForOther::CodeCallback)>
      send_code;
  // Newest first.
  std::function<std::vector<LoginHistoryRecord>()> login_histories;
  std::function<std::u16string()> last_user_id;
  std::function<void(const std::u16string& user_id)> remove_login_history;
  // Automatic login.
  std::function<void(const std::u16string& user_id, Login::AutoLoginResultCallback)> auto_login;
  std::function<void(const Login::DoAfterLoginSuccessParam&)> complete_login;
  // The account's local data and the login window (with the network text).
  std::function<void(const std::u16string& user_id, const std::u16string& account)> give_up;
  // Closed by the user: the account's local data, the login window, the version check.
  std::function<void(const std::u16string& user_id, const std::u16string& account)> cancelled;
  // Refused for another reason: the account's local data and its login window
  // with |message|, the stored login kept.
  std::function<void(const std::u16string& user_id, const std::u16string& account,
                     const std::u16string& message)>
      refused;
  std::function<void(const std::u16string& user_id)> clear_saved_secrets;
  // The guest and the login window with |account| filled in.
  std::function<void(const std::u16string& account)> show_login_for_account;
  std::function<void(HMONITOR, const std::u16string& user_id, const std::u16string& account,
                     const std::u16string& password, int64_t device_count)>
      show_auto_login_device_prompt;
  // Offline choice.
  std::function<bool()> is_offline_prompt_ignored;
  std::function<void()> ignore_offline_prompt;  // for five days
  std::function<void()> show_start_windows;
  // Asks the service for a sign of life; |done| hears whether it answered.
  std::function<void(std::function<void(bool reached)> done)> probe_service;

  // The account windows: sign-up, password reset, account name, nickname,
  // SMS phone and login-device name.
  using Other = DecisionManagerForOther;
  using Result = DecisionManager::ResultCallback;
  std::function<void(const std::u16string& account, Result)> check_username;
  std::function<void(const std::u16string& account, const std::u16string& code,
                     Other::SessionCallback)>
      signup_verify;
  std::function<void(const std::u16string& password, const std::u16string& session_id, Result)>
      signup_set_password;
  std::function<void(const std::u16string& account, const std::u16string& code,
                     Other::SessionCallback)>
      password_verify;
  std::function<void(const std::u16string& session_id, const std::u16string& password, Result)>
      password_set;
  std::function<void(const std::u16string& account, const std::u16string& code,
                     Other::SessionCallback)>
      username_verify;
  std::function<void(const std::u16string& account, const std::u16string& code,
                     const std::u16string& session_id, Result)>
      username_set;
  // The history row named exactly |account| takes |password| (enciphered)
  // when it remembers its password; nothing otherwise.
  std::function<void(const std::u16string& account, const std::u16string& password)>
      remember_new_password;
  // The session ends, then the re-login notice shows |text|.
  std::function<void(const std::u16string& text)> logout_then_relogin;
  std::function<void(const std::u16string& nickname, Result)> modify_nickname;
  std::function<void(const std::u16string& phone, const std::u16string& code, Result)>
      set_sms_phone;
  std::function<void(const std::u16string& device_id, const std::u16string& name, Result)>
      rename_device;
};

const SignInCalls& GetSignInCalls();
// The real remember_new_password.
void StoreResetPasswordIfRemembered(const std::u16string& account, const std::u16string& password);
// Tests: |calls| in place of the real ones (not owned); nullptr puts them back.
void SetSignInCallsForTesting(const SignInCalls* calls);

}  // namespace zettrapad
