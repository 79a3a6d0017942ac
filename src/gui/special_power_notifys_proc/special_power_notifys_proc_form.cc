#include "src/gui/special_power_notifys_proc/special_power_notifys_proc_form.h"

#include "kit/base/thread_manager.h"
#include "src/app/runtime/thread_numbers.h"
#include "src/gui/base/form_factory.h"

namespace zettrapad {

std::u16string SpecialPowerNotifysProcForm::GetWindowClassName() const { return kWindowClassName; }

UINT SpecialPowerNotifysProcForm::GetClassStyle() const { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }

void SpecialPowerNotifysProcForm::InitWindow() {
  SetAppIcon();
  if (ui::Box* root = GetRoot()) root->AttachAllEvents([](ui::EventArgs*) { return true; });
}

LRESULT SpecialPowerNotifysProcForm::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (callback_) {
    nbase::PostTaskToThread(kUiThreadNumber,
                            [callback = callback_, msg, w = static_cast<uint32_t>(wparam),
                             l = static_cast<int32_t>(lparam)] { callback(msg, w, l); });
  }
  return nim_comp::WindowEx::HandleMessage(msg, wparam, lparam);
}

bool CreateSpecialPowerNotifysProcForm(SpecialPowerNotifysProcForm::PowerMessageCallback callback) {
  if (FindForm<SpecialPowerNotifysProcForm>(kPowerNotifyWindowId)) return false;
  auto* form = new SpecialPowerNotifysProcForm(std::move(callback));
  if (!form->Create(GetNewWindowScale(), nullptr, kWindowClassName, kFormStyle, WS_EX_TOOLWINDOW,
                    true)) {
    return false;
  }
  form->ShowWindow(false, false);
  return true;
}

bool SendPowerNotifyMessage(uint32_t message, uint32_t wparam, int32_t lparam) {
  auto* form = FindForm<SpecialPowerNotifysProcForm>(kPowerNotifyWindowId);
  if (!form) return false;
  form->SendMessage(message, wparam, lparam);
  return true;
}

}  // namespace zettrapad
