// The automatic-login window (the logo and a loading animation) and its loop:
// up to three logins with the stored credentials, the next one 15 s (30
// ticks of 500 ms) after a network failure. Every outcome is routed: the
// login completes, the device-limit prompt opens, or the login window does.
// Closing the window ends the loop at its next tick and opens the account's
// local data with the login window; a result that arrives after the close
// is still handled.
//
// A refusal outside the credential table (such as "OperationFailed" or a
// code error) opens the account's login window with that answer's text, not
// the network one, and keeps the stored login.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "kit/backend/win_types.h"
#include "src/gui/base/scale_form_base.h"
#include "src/module/decision/decision_manager_for_login.h"

namespace zettrapad {

inline constexpr char16_t kTryAutoLoginWindowId[] = u"zettrapad_try_auto_login_window_id";

class TryAutoLoginForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"try_auto_login"; }
  std::u16string GetSkinFile() override { return u"vqx_try_auto_login.xml"; }
  std::u16string GetWindowId() const override { return kTryAutoLoginWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;
};

TryAutoLoginForm* OpenTryAutoLoginForm();

// One state of the loop, copied into each posted step.
struct AutoLoginLoop {
  HMONITOR monitor = nullptr;
  int tick = 0;
  int attempt = 0;
  int max_attempts = 3;
  std::u16string user_id;
  std::u16string account;
};

// The loop's first step, at once (the caller has waited its second).
void StartAutoLoginLoop(const std::u16string& account, const std::u16string& user_id, int attempts);
void AutoLoginTick(const AutoLoginLoop& loop);
void OnAutoLoginResult(bool ok, const DecisionManagerForLogin::LoginNetworkResultInfoType& result,
                       const DecisionManagerForLogin::AutoLoginInfoType& info,
                       const AutoLoginLoop& loop);

}  // namespace zettrapad
