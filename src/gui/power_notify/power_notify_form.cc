/*
 * Passes window messages on to a callback. HandleMessage posts a copy of the message to the UI
 * thread and then lets the base class handle it.
 */
#include "src/gui/power_notify/power_notify_form.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/gui/base/form_factory.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

LRESULT PowerNotifyForm::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (callback_) {
    // The task holds its own copy of the callback, so it does not reach back into the form. Both
    // parameters are narrowed to 32 bits to fit the callback's signature.
    nbase::PostTaskToThread(kUiThreadNumber,
                            [callback = callback_, msg, w = static_cast<uint32_t>(wparam),
                             l = static_cast<int32_t>(lparam)] { callback(msg, w, l); });
  }
  return HiddenFormBase::HandleMessage(msg, wparam, lparam);
}

bool CreatePowerNotifyForm(PowerNotifyForm::PowerMessageCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (FindForm<PowerNotifyForm>(kPowerNotifyWindowId)) return false;
  return CreateHiddenForm(new PowerNotifyForm(std::move(callback)));
}

bool SendPowerNotifyMessage(uint32_t message, uint32_t wparam, int32_t lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = FindForm<PowerNotifyForm>(kPowerNotifyWindowId);
  if (!form) return false;
  // The send goes through HandleMessage, so the callback runs later from its posted task.
  form->SendMessage(message, wparam, lparam);
  return true;
}

}  // namespace zettrapad
