// The nickname window of the signed-in account. The name is sent as typed;
// the data layer keeps it in the session and refreshes the account displays.
// A confirm after the account changed closes the window without a request.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "src/gui/base/account_dialog_base.h"

namespace zettrapad {

inline constexpr char16_t kNicknameWindowId[] = u"zettrapad_nickname_window_id";

class NicknameForm : public AccountDialogBase {
 public:
  std::u16string GetSkinFolder() override { return u"nickname"; }
  std::u16string GetSkinFile() override { return u"vqx_nickname.xml"; }
  std::u16string GetWindowId() const override { return kNicknameWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  void ConfirmNickname();

 private:
  std::u16string user_id_;
};

NicknameForm* ShowNicknameFormOnMonitor(HMONITOR monitor);

}  // namespace zettrapad
