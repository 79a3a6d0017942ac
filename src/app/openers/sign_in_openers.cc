/*
 * Fills the sign-in entries of the window opener table. The login variants all go through
 * OpenLogin, which gives them one login window to work on, and then differ in what they put into
 * it. The automatic-login and offline entries just forward to their own functions.
 */
#include "src/app/openers/sign_in_openers.h"

#include "kit/ui/window/monitor.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/prompt/prompt_forms.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/login/login_form.h"
#include "src/gui/offline/offline_form.h"
#include "src/gui/try_auto_login/try_auto_login_form.h"

namespace zettrapad {
namespace {

// The login window found or made; an open login prompt closes first.
LoginForm* OpenLogin(HMONITOR monitor) {
  if (auto* prompt = FindForm<LoginPromptForm>(u"zettrapad_login_prompt_window_id")) {
    prompt->Close(1);
  }
  // A null monitor means the primary one; ShowLoginWindowWithHistory relies on this.
  return OpenLoginForm(monitor ? monitor : ui::GetPrimaryMonitor());
}

}  // namespace

void FillSignInOpeners(WindowOpeners* o) {
  o->ShowLoginForm = [](HMONITOR monitor) {
    if (LoginForm* form = OpenLogin(monitor)) form->Prefill(true, true);
  };
  o->ShowLoginWindowWithHistory = [](bool fill_account, bool fill_password) {
    if (LoginForm* form = OpenLogin(nullptr)) form->Prefill(fill_account, fill_password);
  };
  o->ShowPasswordLoginWindowOnMonitor = [](HMONITOR monitor, const std::u16string& account,
                                           bool remember, const std::u16string& password,
                                           const std::u16string& message) {
    if (LoginForm* form = OpenLogin(monitor)) {
      // The second argument separates the two variants: true here with the password filled and the
      // code empty, false in the code login below with the two swapped.
      form->ShowWithAccount(account, true, remember, password, u"", message);
    }
  };
  o->ShowCodeLoginWindowOnMonitor = [](HMONITOR monitor, const std::u16string& account,
                                       const std::u16string& code, const std::u16string& message) {
    if (LoginForm* form = OpenLogin(monitor)) {
      form->ShowWithAccount(account, false, true, u"", code, message);
    }
  };
  // After the start windows that the account's opening has posted, so that
  // the prompt comes up over them.
  o->SetLoginWindowOffline = [] {
    PostToUi([] {
      // The window is looked up when the task runs, not when it is posted, so one closed in
      // between is simply not found.
      if (auto* form = FindForm<LoginForm>(kLoginWindowId)) {
        form->ActiveWindow();
        form->ShowOfflinePrompt();
      }
    });
  };
  o->ShowTryAutoLoginWindow = [] { OpenTryAutoLoginForm(); };
  o->StartTryAutoLogin = [](const std::u16string& account, const std::u16string& user_id,
                            int attempts) { StartAutoLoginLoop(account, user_id, attempts); };
  o->ShowOfflineWindow = [] { OfferOfflineUse(); };
}

}  // namespace zettrapad
