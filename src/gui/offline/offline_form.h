// The offline choice: go on with the local data, log in or sign up; its box
// silences it for five days (to the last second of the fifth day counting
// today). Every way of closing stores the silence when the box is ticked;
// only going on offline (also the close button) shows the start windows.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "src/gui/base/scale_form_base.h"

namespace zettrapad {

inline constexpr char16_t kOfflineWindowId[] = u"zettrapad_device_verify_window_id";

class OfflineForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"offline"; }
  std::u16string GetSkinFile() override { return u"vqx_offline.xml"; }
  std::u16string GetWindowId() const override { return kOfflineWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

  void ChooseLogin();
  void ChooseSignUp();

 private:
  HMONITOR NearestMonitor() const;
  bool continue_offline_ = true;
  bool closed_ = false;
};

// Unless the prompt is silenced: the dialog found or made, top-most.
void OfferOfflineUse();

}  // namespace zettrapad
