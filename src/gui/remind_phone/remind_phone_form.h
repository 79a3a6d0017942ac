// The window that binds the phone number SMS reminders go to: the number
// gets a code by SMS, number and code go to the service, and the session
// keeps the number; page 1 tells it is done.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "src/gui/base/account_dialog_base.h"

namespace zettrapad {

inline constexpr char16_t kRemindPhoneWindowId[] = u"zettrapad_remind_phone_window_id";

class RemindPhoneForm : public AccountDialogBase {
 public:
  std::u16string GetSkinFolder() override { return u"remind_phone"; }
  std::u16string GetSkinFile() override { return u"vqx_remind_phone.xml"; }
  std::u16string GetWindowId() const override { return kRemindPhoneWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  void OnGetCodeClick();
  void OnNextClick();
};

RemindPhoneForm* ShowRemindPhoneFormOnMonitor(HMONITOR monitor);

}  // namespace zettrapad
