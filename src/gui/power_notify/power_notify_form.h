// The hidden window that hears the power messages: made once at start-up,
// never shown, kept while the program runs. Every message it handles is
// handed to its callback afterwards, posted to the UI thread.
//
// Thread: UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "src/gui/base/hidden_form_base.h"

namespace zettrapad {

inline constexpr char16_t kPowerNotifyWindowId[] = u"zettrapad_power_notify_window_id";

class PowerNotifyForm : public HiddenFormBase {
 public:
  using PowerMessageCallback =
      std::function<void(uint32_t message, uint32_t wparam, int32_t lparam)>;
  explicit PowerNotifyForm(PowerMessageCallback callback) : callback_(std::move(callback)) {}

  std::u16string GetSkinFolder() override { return u"power_notify"; }
  std::u16string GetSkinFile() override { return u"vqx_power_notify.xml"; }
  std::u16string GetWindowId() const override { return kPowerNotifyWindowId; }
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  LRESULT OnClose(UINT, WPARAM, LPARAM, bool& handled) override {
    handled = false;
    return 0;
  }

 private:
  PowerMessageCallback callback_;
};

// Makes the window hidden; false when it exists already or cannot be made.
bool CreatePowerNotifyForm(PowerNotifyForm::PowerMessageCallback callback);
// Hands |message| to the window as the system would; false without one.
bool SendPowerNotifyMessage(uint32_t message, uint32_t wparam, int32_t lparam);

}  // namespace zettrapad
