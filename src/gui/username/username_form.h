// The account-name change window: step 1 proves the current account name
// with a code sent to it, step 2 sets the new name with a code sent to the
// new address and the ticket step 1 returned. Renaming the signed-in account
// forgets its saved secrets and signs it out with the re-login notice; any
// other account sees the success panel.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "src/gui/base/account_dialog_base.h"

namespace zettrapad {

inline constexpr char16_t kUsernameWindowId[] = u"zettrapad_username_window_id";

class UsernameForm : public AccountDialogBase {
 public:
  std::u16string GetSkinFolder() override { return u"username"; }
  std::u16string GetSkinFile() override { return u"vqx_username.xml"; }
  std::u16string GetWindowId() const override { return kUsernameWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  // The handlers, public for the tests that drive them.
  void RequestOldAccountCode();
  void RequestNewAccountCode();
  void VerifyOldAccount();
  void ConfirmNewAccount();

 private:
  void OnVerifyResult(bool ok, const std::u16string& message, const std::u16string& ticket,
                      const std::u16string& account);
  void OnSetUsernameResult(bool ok, const std::u16string& message);

  std::u16string verified_account_;
  std::u16string ticket_;
};

// The window found or made on |monitor|, top-most, |username| in its label
// and the focus in the first code box.
UsernameForm* ShowUsernameFormOnMonitor(HMONITOR monitor, const std::u16string& username);

}  // namespace zettrapad
