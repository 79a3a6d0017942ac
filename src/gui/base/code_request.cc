/*
 * Sends a verification code to the entered target and runs the button's countdown, which also
 * blocks a second request under the same key.
 */
#include "src/gui/base/code_request.h"

#include "src/gui/base/sign_in_calls.h"
#include "src/runtime/runtime.h"

namespace zettrapad {

void RequestCode(AccountDialogBase* form, const std::u16string& target, const std::u16string& key,
                 const std::u16string& button, const std::u16string& label) {
  if (Runtime::GetInstance().GetCodeCountdown(key) > 0) return;
  const std::u16string tip = CheckCodeTargetText(target);
  if (!tip.empty()) return form->ShowTip(tip);
  form->SetControlText(label, u"");
  auto answered = [form, key, label](bool ok, const std::u16string& message, bool network) {
    if (ok) return form->ShowTip(message);
    // A failed request clears the countdown, so the user can try again without waiting.
    Runtime::GetInstance().ResetCodeCountdown(key);
    form->SetControlText(label, AccountServiceMessage(message, network));
  };
  GetSignInCalls().send_code(target, form->ToWeakCallback(answered));
  form->StartCodeCountdown(key, button);
}

}  // namespace zettrapad
