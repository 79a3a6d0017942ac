// The about window: the logo, "V" and the client version, and the buttons of
// the two legal texts, which open the agreement window on their tab.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "kit/backend/win_types.h"
#include "src/gui/base/scale_form_base.h"

namespace zettrapad {

inline constexpr char16_t kAboutmeWindowId[] = u"zettrapad_aboutme_window_id";

class AboutmeForm : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"aboutme"; }
  std::u16string GetSkinFile() override { return u"vqx_aboutme.xml"; }
  std::u16string GetWindowId() const override { return kAboutmeWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

 private:
  void OpenAgreement(int tab);
};

// The single about window on |monitor| (the primary one when null), topmost.
AboutmeForm* ShowAboutmeFormOnMonitor(HMONITOR monitor);

}  // namespace zettrapad
