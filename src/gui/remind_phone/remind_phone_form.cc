#include "src/gui/remind_phone/remind_phone_form.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/sign_in_calls.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/runtime/runtime.h"
#include "src/tool/media/display_text_utils.h"

namespace zettrapad {
namespace {

std::u16string CheckPhoneText(const std::u16string& phone) {
  if (phone.empty()) return u"手机号不能为空";
  if (!IsMobilePhoneNumber(phone)) return u"请输入正确的手机号";
  return {};
}

}  // namespace

void RemindPhoneForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  BindFrame();
  BindReturnKeys({{u"re_new_phonenumber", u"btn_next"}, {u"re_code", u"btn_next"}});
  BindTabKeys({{u"re_new_phonenumber", u"re_code"}, {u"re_code", u"re_new_phonenumber"}});
  BindEdits({{u"re_new_phonenumber", u"btn_clear_new_phonenumber_text"},
             {u"re_code", u"btn_clear_code_text"}});
  OnClick(u"btn_get_code", [this] { OnGetCodeClick(); });
  OnClick(u"btn_next", [this] { OnNextClick(); });
  OnClick(u"btn_contact_us", [] { OpenSitePageAsync(gAppConstants->web_page_contact); });
  OnClick(u"btn_account_manage", [this] {
    ZP_OPEN(ShowSettingForm, NearestMonitor(), u"");
    Close(1);
  });
  FocusEdit(u"re_new_phonenumber");
  StartCodeCountdownRefresh(gAppConstants->countdown_remind_phone);
  ApplyTheme();
}

void RemindPhoneForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ApplyAccountTheme({{u"re_new_phonenumber", u"re_code"},
                     {u"btn_clear_new_phonenumber_text", u"btn_clear_code_text"},
                     {{u"control_code_mask_default", u"icon_code_default"},
                      {u"control_code_mask_active", u"icon_code_hover"}},
                     {u""},
                     {u"btn_next", u"btn_account_manage"}});
  SetWindowControlBkImage(this, u"control_icon_success", GetScalePercent(),
                          GetThemeFreeCommonFolder(), u"icon_complete");
}

void RemindPhoneForm::OnGetCodeClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Runtime::GetInstance().GetCodeCountdown(gAppConstants->countdown_remind_phone) > 0) return;
  const std::u16string phone = NormalizeAndTrim(GetEditText(u"re_new_phonenumber"));
  const std::u16string tip = CheckPhoneText(phone);
  if (!tip.empty()) return ShowTip(tip);
  GetSignInCalls().send_code(
      phone, ToWeakCallback([this](bool ok, const std::u16string& message, bool) {
        if (!ok) Runtime::GetInstance().ResetCodeCountdown(gAppConstants->countdown_remind_phone);
        ShowTip(message);
      }));
  StartCodeCountdown(gAppConstants->countdown_remind_phone, u"btn_get_code");
}

void RemindPhoneForm::OnNextClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!TakeConfirmLock(u"btn_next")) return;
  const std::u16string phone = NormalizeAndTrim(GetEditText(u"re_new_phonenumber"));
  const std::u16string code = NormalizeAndTrim(GetEditText(u"re_code"));
  std::u16string tip = CheckPhoneText(phone);
  if (tip.empty() && code.empty()) tip = u"验证码不能为空";
  if (!tip.empty()) return ShowTip(tip);
  ShowLoadingWithRandomTip(true);
  GetSignInCalls().set_sms_phone(phone, code,
                                 ToWeakCallback([this](bool ok, const std::u16string& message) {
                                   ShowLoadingWithRandomTip(false);
                                   if (ok) return SelectPage(1);
                                   ShowTip(message);
                                 }));
}

RemindPhoneForm* ShowRemindPhoneFormOnMonitor(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<RemindPhoneForm>(monitor, kRemindPhoneWindowId);
  if (form) MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
