// The login window: sign-in by password (page 0) or by verification code
// (page 1), and the proxy settings (page 2); the earlier accounts of this
// computer drop down under either account box; the offer to go on offline
// when the service cannot be reached.
//
// A remembered password is only ever put into the masked password box and
// never shown: unmasking a box filled from the history empties it first. The
// box is read as it stands (the mask changes only how it is drawn).
//
// A failed sign-in reaches the window twice: the login manager refills it
// through the window hooks with its message; the result callback only hides
// the overlay and, for a network failure, offers offline use.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/window_names.h"
#include "src/module/db/bookkeeping_records.h"
#include "src/module/decision/decision_manager_for_login.h"

namespace zettrapad {

class LoginForm : public AccountDialogBase {
 public:
  std::u16string GetSkinFolder() override { return u"login"; }
  std::u16string GetSkinFile() override { return u"vqx_login.xml"; }
  std::u16string GetWindowId() const override { return kLoginWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  // Fills both pages from the last signed-in account's history row.
  void Prefill(bool fill_account, bool fill_password);
  void ShowWithAccount(const std::u16string& account, bool password_page, bool remember,
                       const std::u16string& password, const std::u16string& code,
                       const std::u16string& message);
  void ShowOfflinePrompt();
  // |message| in the shown sign-in page's message line.
  void ShowMessage(const std::u16string& message);
  void ShowSignInMessage(const std::u16string& message) override { ShowMessage(message); }

  // The handlers, public for the tests that drive them.
  void OnPasswordLoginClick();
  void OnCodeLoginClick();
  void OnGetCodeClick();
  void ShowProxyPage();
  void OnProxyConfirmClick();
  void TogglePasswordMask();
  void ShowHistoryUsers(bool password_page);
  // The history menu's answers.
  void OnHistoryUserChosen(const std::u16string& account, bool remember,
                           const std::u16string& user_id);
  // |anchor_edit| is the account edit of the page whose menu removed the entry.
  void OnHistoryUserRemoved(const std::u16string& user_id, const std::u16string& account,
                            const std::u16string& anchor_edit);

 private:
  using Login = DecisionManagerForLogin;
  void SetFields(const std::u16string& account, bool remember, const std::u16string& password,
                 const std::u16string& code, bool stored_password);
  void ClearFields();
  void RunProxyStep(bool password_way, const Login::PasswordLoginInfoType& password,
                    const Login::CodeLoginInfoType& code);
  void ContinueLogin(bool password_way, const Login::PasswordLoginInfoType& password,
                     const Login::CodeLoginInfoType& code);
  void OnLoginResult(bool ok, const Login::LoginNetworkResultInfoType& result);
  void OnGetCodeResult(bool ok, const std::u16string& message, bool network_failed);
  void OnProxyTestResult(bool ok);
  void CopyAccount(const std::u16string& from, const std::u16string& to);
  void SignUp();
  void RetrievePassword();

  // The password box holds a remembered password (never to be unmasked).
  bool stored_password_shown_ = false;
  int proxy_return_page_ = 0;
};

// The stored password of |user_id|'s history row in clear; empty when none
// is stored or it does not decipher.
std::u16string StoredPasswordOf(const LoginHistoryRecord& row);

// The window found or made on |monitor| (nullptr: the primary one), then
// filled and top-most.
LoginForm* OpenLoginForm(HMONITOR monitor);

}  // namespace zettrapad
