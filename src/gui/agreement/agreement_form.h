// The agreement window: the user agreement and the privacy policy on two
// tabs, the texts in its layout. Both check boxes start ticked every time;
// nothing of the window is stored.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "kit/backend/win_types.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_openers.h"

namespace zettrapad {

inline constexpr char16_t kAgreementWindowId[] = u"zettrapad_agreement_window_id";

class AgreementForm : public PopupFormBase {
 public:
  explicit AgreementForm(int tab) : tab_(tab) {}
  std::u16string GetSkinFolder() override { return u"agreement"; }
  std::u16string GetSkinFile() override { return u"vqx_agreement.xml"; }
  std::u16string GetWindowId() const override { return kAgreementWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

 private:
  void ShowPage(const std::u16string& edit);

  int tab_;
};

// An open window comes forward and keeps its tab; a new one opens on |tab|
// (another value leaves the layout's first page). Centred on |monitor|.
AgreementForm* ShowAgreementFormOnMonitor(HMONITOR monitor, int tab);

}  // namespace zettrapad
