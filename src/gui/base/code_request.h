// Asking the service for a verification code from an account window.
#pragma once

#include <string>

#include "src/gui/base/account_dialog_base.h"

namespace zettrapad {

// Sends a code to |target| unless |key|'s countdown runs or the target is
// refused (a tip); the countdown then runs and |button| waits for it. A
// failure frees the countdown and shows in |label|, a success as a tip.
void RequestCode(AccountDialogBase* form, const std::u16string& target, const std::u16string& key,
                 const std::u16string& button, const std::u16string& label);

}  // namespace zettrapad
