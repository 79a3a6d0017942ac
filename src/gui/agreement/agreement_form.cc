#include "src/gui/agreement/agreement_form.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/tab_box.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {

void AgreementForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  auto* user = dynamic_cast<ui::Option*>(FindControl(u"op_user_agreement"));
  auto* privacy = dynamic_cast<ui::Option*>(FindControl(u"op_privacy_agreement"));
  const auto on_select = [this](ui::Option* option, const char16_t* edit) {
    if (!option) return;
    option->AttachSelect([this, edit](ui::EventArgs*) {
      ShowPage(edit);
      return true;
    });
  };
  on_select(user, u"re_user_agreement");
  on_select(privacy, u"re_privacy_agreement");
  OnWindowControlClick(this, u"btn_agree", [this] { Close(1); });
  if (auto* read = dynamic_cast<ui::CheckBox*>(FindControl(u"cb_read"))) read->SetCheck(true, true);
  if (auto* never = dynamic_cast<ui::CheckBox*>(FindControl(u"cb_never_show"))) {
    never->SetCheck(true, false);
  }
  if (tab_ == kAgreementUserTab && user) user->Selected(true, true);
  if (tab_ == kAgreementPrivacyTab && privacy) privacy->Selected(true, true);
  ApplyTheme();
}

void AgreementForm::ShowPage(const std::u16string& edit) {
  auto* tabs = dynamic_cast<ui::TabBox*>(FindControl(u"tb_agreements"));
  ui::Control* page = FindControl(edit);
  if (tabs && page && tabs->GetItemIndex(page) >= 0) tabs->SelectItem(page);
  if (page) page->SetFocus();
}

void AgreementForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  for (const char16_t* box : {u"cb_read", u"cb_never_show"}) {
    SetWindowCheckBoxStateImages(this, box, scale, common, u"icon_checkbox_", false,
                                 {0, 0, 16, 16});
  }
  SetWindowButtonStateImages(this, u"btn_agree", scale, common, u"btn_confirm_", false,
                             {8, 8, 8, 8});
}

AgreementForm* ShowAgreementFormOnMonitor(HMONITOR monitor, int tab) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  AgreementForm* form = ShowFormOnMonitor<AgreementForm>(monitor, kAgreementWindowId, tab);
  // Centred on the caller's monitor even when that is the window's own.
  if (form && monitor) {
    form->CenterWindow();
    FitFormIntoWorkArea(form);
  }
  return form;
}

}  // namespace zettrapad
