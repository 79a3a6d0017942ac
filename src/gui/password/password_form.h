// The password reset window: page 0 proves the account with a code (SMS for
// an all-digit account, e-mail otherwise), page 1 sets the new password. On
// success a remembering login-history row of the account takes the new
// password; the signed-in account is then signed out with the re-login
// notice, any other account sees the success panel.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "src/gui/base/account_dialog_base.h"

namespace zettrapad {

inline constexpr char16_t kPasswordWindowId[] = u"zettrapad_password_window_id";

class PasswordForm : public AccountDialogBase {
 public:
  std::u16string GetSkinFolder() override { return u"password"; }
  std::u16string GetSkinFile() override { return u"vqx_password.xml"; }
  std::u16string GetWindowId() const override { return kPasswordWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  // The handlers, public for the tests that drive them.
  void OnGetCodeClick();
  void OnNextClick();
  void OnConfirmClick();

 private:
  void OnVerifyResult(bool ok, const std::u16string& message, const std::u16string& session_id,
                      const std::u16string& account);
  void OnSetPasswordResult(bool ok, const std::u16string& message, const std::u16string& password);

  std::u16string verified_account_;
  std::u16string session_id_;
};

// The window found or made on |monitor|, top-most; a non-empty |account| goes
// into its account box, which takes the focus.
PasswordForm* OpenPasswordWindow(HMONITOR monitor, const std::u16string& account);

}  // namespace zettrapad
