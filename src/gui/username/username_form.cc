#include "src/gui/username/username_form.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/core/language_table.h"
#include "src/core/app_constants.h"
#include "src/gui/base/code_request.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/sign_in_calls.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/runtime.h"
#include "src/tool/media/display_text_utils.h"

namespace zettrapad {
namespace {

// Spaces and characters below 30 cut from both ends, nothing converted.
std::u16string TrimLabelText(const std::u16string& text) {
  const auto cut = [](char16_t c) { return c == u' ' || c < 30; };
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && cut(text[begin])) ++begin;
  while (end > begin && cut(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

void UsernameForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  BindFrame();
  BindReturnKeys({{u"re_code1", u"btn_verify"},
                  {u"re_phonenumber_or_mailbox", u"btn_confirm"},
                  {u"re_code2", u"btn_confirm"}});
  BindTabKeys(
      {{u"re_phonenumber_or_mailbox", u"re_code2"}, {u"re_code2", u"re_phonenumber_or_mailbox"}});
  BindEdits({{u"re_code1", u"btn_clear_code1_text"},
             {u"re_phonenumber_or_mailbox", u"btn_clear_phonenumber_or_mailbox_text"},
             {u"re_code2", u"btn_clear_code2_text"}});
  OnClick(u"btn_get_code1", [this] { RequestOldAccountCode(); });
  OnClick(u"btn_get_code2", [this] { RequestNewAccountCode(); });
  OnClick(u"btn_verify", [this] { VerifyOldAccount(); });
  OnClick(u"btn_confirm", [this] { ConfirmNewAccount(); });
  OnClick(u"btn_username_tip_success_confirm", [this] { Close(1); });
  for (const char16_t* name : {u"btn_contact_us1", u"btn_contact_us2"}) {
    OnClick(name, [] { OpenSitePageAsync(gAppConstants->web_page_contact); });
  }
  StartCodeCountdownRefresh(gAppConstants->countdown_username1, u"1");
  StartCodeCountdownRefresh(gAppConstants->countdown_username2, u"2");
  ApplyTheme();
}

void UsernameForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ApplyAccountTheme(
      {{u"re_code1", u"re_phonenumber_or_mailbox", u"re_code2"},
       {u"btn_clear_code1_text", u"btn_clear_phonenumber_or_mailbox_text", u"btn_clear_code2_text"},
       {{u"control_icon_user_verification1", u"icon_user_verification"},
        {u"control_icon_user2", u"icon_user"},
        {u"control_code1_mask_default", u"icon_code_default"},
        {u"control_code2_mask_default", u"icon_code_default"},
        {u"control_code1_mask_active", u"icon_code_hover"},
        {u"control_code2_mask_active", u"icon_code_hover"},
        {u"control_account2_mask_default", u"icon_account_default"},
        {u"control_account2_mask_active", u"icon_account_hover"}},
       {u"1", u"2"},
       {u"btn_verify", u"btn_confirm", u"btn_username_tip_success_confirm"}});
  SetWindowControlBkImage(this, u"control_icon_inform", GetScalePercent(),
                          GetThemeFreeFolder() + u"prompt/", u"icon_inform");
}

void UsernameForm::RequestOldAccountCode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RequestCode(this, TrimLabelText(GetControlText(u"label_username")),
              gAppConstants->countdown_username1, u"btn_get_code1", u"label_username_msg1");
}

void UsernameForm::RequestNewAccountCode() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RequestCode(this, NormalizeAndTrim(GetEditText(u"re_phonenumber_or_mailbox")),
              gAppConstants->countdown_username2, u"btn_get_code2", u"label_username_msg2");
}

void UsernameForm::VerifyOldAccount() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!TakeConfirmLock(u"btn_verify")) return;
  const std::u16string account = NormalizeAndTrim(GetControlText(u"label_username"));
  const std::u16string code = NormalizeAndTrim(GetEditText(u"re_code1"));
  std::u16string tip = CheckAccountNameText(account);
  if (tip.empty() && code.empty()) tip = u"验证码不能为空";
  if (!tip.empty()) return ShowTip(tip);
  SetControlText(u"label_username_msg1", u"");
  ShowLoadingWithRandomTip(true);
  GetSignInCalls().username_verify(
      account, code,
      ToWeakCallback(
          [this, account](bool ok, const std::u16string& message, const std::u16string& ticket) {
            OnVerifyResult(ok, message, ticket, account);
          }));
}

void UsernameForm::OnVerifyResult(bool ok, const std::u16string& message,
                                  const std::u16string& ticket, const std::u16string& account) {
  ShowLoadingWithRandomTip(false);
  if (!ok) return (void)SetControlText(u"label_username_msg1", message);
  // The new address needs a code of its own at once.
  Runtime::GetInstance().ResetCodeCountdown(gAppConstants->countdown_username2);
  RefreshCodeCountdown();
  verified_account_ = account;
  ticket_ = ticket;
  SelectPage(1);
}

void UsernameForm::ConfirmNewAccount() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!TakeConfirmLock(u"btn_confirm")) return;
  const std::u16string account = NormalizeAndTrim(GetEditText(u"re_phonenumber_or_mailbox"));
  const std::u16string code = NormalizeAndTrim(GetEditText(u"re_code2"));
  std::u16string tip = CheckAccountNameText(account);
  if (tip.empty() && code.empty()) tip = u"验证码不能为空";
  if (!tip.empty()) return ShowTip(tip);
  SetControlText(u"label_username_msg2", u"");
  ShowLoadingWithRandomTip(true);
  GetSignInCalls().username_set(account, code, ticket_,
                                ToWeakCallback([this](bool ok, const std::u16string& message) {
                                  OnSetUsernameResult(ok, message);
                                }));
}

void UsernameForm::OnSetUsernameResult(bool ok, const std::u16string& message) {
  ShowLoadingWithRandomTip(false);
  if (!ok) return (void)SetControlText(u"label_username_msg2", message);
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  if (!session->guest && session->account_name == verified_account_) {
    const SignInCalls& calls = GetSignInCalls();
    calls.clear_saved_secrets(session->account_id);
    return calls.logout_then_relogin(
        ui::LanguageTable::GetText(u"STRID_RELOGIN_RECONFIRM_FORM_NOTICE_USERNALE_CHANGED"));
  }
  if (ui::Control* main = FindControl(u"vbox_main")) main->SetEnabled(false);
  SetControlVisible(u"vbox_username_tip_success", true);
}

UsernameForm* ShowUsernameFormOnMonitor(HMONITOR monitor, const std::u16string& username) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<UsernameForm>(monitor, kUsernameWindowId);
  if (!form) return nullptr;
  MakeFormTopMost(form);
  form->SetControlText(u"label_username", username);
  form->FocusEdit(u"re_code1");
  return form;
}

}  // namespace zettrapad
