#include "src/gui/aboutme/aboutme_form.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"

namespace zettrapad {

void AboutmeForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  OnWindowControlClick(this, u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_user_agreement", [this] { OpenAgreement(kAgreementUserTab); });
  OnWindowControlClick(this, u"btn_privacy_agreement",
                       [this] { OpenAgreement(kAgreementPrivacyTab); });
  SetWindowControlText(this, u"label_version", u"V" + gAppConstants->client_version);
  ApplyTheme();
}

void AboutmeForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_close_");
  SetWindowControlBkImage(this, u"control_icon_logo", scale, common, u"icon_logo_48_48");
}

void AboutmeForm::OpenAgreement(int tab) {
  const HMONITOR monitor = ui::MonitorFromWindow(GetHWND(), MONITOR_DEFAULTTONEAREST);
  ZP_OPEN(ShowAgreementForm, monitor, tab);
}

AboutmeForm* ShowAboutmeFormOnMonitor(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<AboutmeForm>(monitor, kAboutmeWindowId);
  if (form) MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
