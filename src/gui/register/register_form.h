// The sign-up window: page 0 proves the phone number or mailbox with a code
// (the service first checks the account is free), page 1 takes the password
// and creates the account, which is then signed in at once (remember-password
// on); page 2 tells it is done.
//
// A creation that succeeded is never sent again: when the sign-in after it
// fails, the next confirm only signs in again with the created password.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "src/gui/base/account_dialog_base.h"

namespace zettrapad {

inline constexpr char16_t kRegisterWindowId[] = u"zettrapad_register_window_id";

class RegisterForm : public AccountDialogBase {
 public:
  std::u16string GetSkinFolder() override { return u"register"; }
  std::u16string GetSkinFile() override { return u"vqx_register.xml"; }
  std::u16string GetWindowId() const override { return kRegisterWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  // The handlers, public for the tests that drive them.
  void OnGetCodeClick();
  void OnSignupClick();
  void OnConfirmClick();

 private:
  void OnCheckAccountResult(bool ok, const std::u16string& message, const std::u16string& account);
  void OnGetCodeResult(bool ok, const std::u16string& message);
  void OnVerifyResult(bool ok, const std::u16string& message, const std::u16string& session_id,
                      const std::u16string& account);
  void OnSetPasswordResult(bool ok, const std::u16string& message, const std::u16string& password);
  void StartLogin();
  void OnLoginResult(bool ok, const std::u16string& message);
  void ShowMessage(const std::u16string& label, const std::u16string& text);
  void BackToLogin();

  std::u16string verified_account_;
  std::u16string session_id_;
  // Set once the service created the account.
  std::u16string created_password_;
  bool created_ = false;
};

// The window found or made on |monitor|, top-most, the focus in its account box.
RegisterForm* ShowRegisterWindow(HMONITOR monitor);

}  // namespace zettrapad
