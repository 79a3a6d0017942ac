#include "src/gui/register/register_form.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/sign_in_calls.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/module/decision/decision_manager_for_login.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/display_text_utils.h"

namespace zettrapad {
namespace {

constexpr char16_t kAgreementMessage[] = u"抱歉，必须勾选【已阅读并同意用户协议】才能注册";

}  // namespace

void RegisterForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  BindFrame();
  BindReturnKeys({{u"re_phonenumber_or_mailbox", u"btn_signup"},
                  {u"re_code", u"btn_signup"},
                  {u"re_password", u"btn_confirm"}});
  BindTabKeys(
      {{u"re_phonenumber_or_mailbox", u"re_code"}, {u"re_code", u"re_phonenumber_or_mailbox"}});
  BindEdits({{u"re_phonenumber_or_mailbox", u"btn_clear_phonenumber_or_mailbox_text"},
             {u"re_code", u"btn_clear_code_text"},
             {u"re_password", u"btn_clear_password_text"}});
  OnClick(u"btn_get_code", [this] { OnGetCodeClick(); });
  OnClick(u"btn_signup", [this] { OnSignupClick(); });
  OnClick(u"btn_confirm", [this] { OnConfirmClick(); });
  for (const char16_t* name : {u"btn_usage_agreement1", u"btn_usage_agreement2"}) {
    OnClick(name, [this] { ZP_OPEN(ShowAgreementForm, NearestMonitor(), kAgreementUserTab); });
  }
  for (const char16_t* name : {u"btn_login1", u"btn_login2"}) {
    OnClick(name, [this] { BackToLogin(); });
  }
  for (const char16_t* name : {u"btn_contact_us1", u"btn_contact_us2"}) {
    OnClick(name, [] { OpenSitePageAsync(gAppConstants->web_page_contact); });
  }
  OnClick(u"btn_usage", [] { OpenSitePageAsync(gAppConstants->web_page_user_help_all); });
  if (ui::RichEdit* password = FindEdit(u"re_password")) password->SetPassword(true);
  StartCodeCountdownRefresh(gAppConstants->countdown_register);
  ApplyTheme();
}

void RegisterForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ApplyAccountTheme({{u"re_phonenumber_or_mailbox", u"re_code", u"re_password"},
                     {u"btn_clear_phonenumber_or_mailbox_text", u"btn_clear_code_text",
                      u"btn_clear_password_text"},
                     {{u"control_icon_new_user", u"icon_new_user"},
                      {u"control_icon_set_password", u"icon_set_password"},
                      {u"control_account_mask_default", u"icon_account_default"},
                      {u"control_account_mask_active", u"icon_account_hover"},
                      {u"control_code_mask_default", u"icon_code_default"},
                      {u"control_code_mask_active", u"icon_code_hover"},
                      {u"control_password_mask_default", u"icon_password_default"},
                      {u"control_password_mask_active", u"icon_password_hover"}},
                     {u""},
                     {u"btn_signup", u"btn_confirm", u"btn_usage"}});
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string prompt = GetThemeFreeFolder() + u"prompt/";
  for (const char16_t* box : {u"ckb_accept1", u"ckb_accept2"}) {
    SetWindowCheckBoxStateImages(this, box, scale, common, u"icon_checkbox_", false,
                                 ui::UiRect{0, 0, 16, 16});
  }
  SetWindowControlBkImage(this, u"control_icon_success3", scale, common, u"icon_complete");
  SetWindowControlBkImage(this, u"control_icon_ornament_left", scale, prompt,
                          u"icon_ornament_left");
  SetWindowControlBkImage(this, u"control_icon_ornament_right", scale, prompt,
                          u"icon_ornament_right");
}

void RegisterForm::ShowMessage(const std::u16string& label, const std::u16string& text) {
  SetControlText(label, text);
  SetControlVisible(label, true);
}

void RegisterForm::OnGetCodeClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Runtime::GetInstance().GetCodeCountdown(gAppConstants->countdown_register) > 0) return;
  SetControlVisible(u"label_register_msg1", false);
  const std::u16string account = NormalizeAndTrim(GetEditText(u"re_phonenumber_or_mailbox"));
  const std::u16string tip = CheckCodeTargetText(account);
  if (!tip.empty()) return ShowTip(tip);
  GetSignInCalls().check_username(
      account, ToWeakCallback([this, account](bool ok, const std::u16string& message) {
        OnCheckAccountResult(ok, message, account);
      }));
  StartCodeCountdown(gAppConstants->countdown_register, u"btn_get_code");
}

void RegisterForm::OnCheckAccountResult(bool ok, const std::u16string& message,
                                        const std::u16string& account) {
  if (!ok) {
    Runtime::GetInstance().ResetCodeCountdown(gAppConstants->countdown_register);
    return ShowMessage(u"label_register_msg1", message);
  }
  GetSignInCalls().send_code(
      account, ToWeakCallback([this](bool sent, const std::u16string& text, bool network) {
        OnGetCodeResult(sent, AccountServiceMessage(text, network));
      }));
}

void RegisterForm::OnGetCodeResult(bool ok, const std::u16string& message) {
  if (ok) return ShowTip(message);
  Runtime::GetInstance().ResetCodeCountdown(gAppConstants->countdown_register);
  ShowMessage(u"label_register_msg1", message);
}

void RegisterForm::OnSignupClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!TakeConfirmLock(u"btn_signup")) return;
  SetControlVisible(u"label_register_msg1", false);
  const std::u16string account = NormalizeAndTrim(GetEditText(u"re_phonenumber_or_mailbox"));
  const std::u16string code = NormalizeAndTrim(GetEditText(u"re_code"));
  std::u16string tip = CheckAccountNameText(account);
  if (tip.empty() && code.empty()) tip = u"验证码不能为空";
  if (!tip.empty()) return ShowTip(tip);
  if (!IsChecked(u"ckb_accept1")) return ShowMessage(u"label_register_msg1", kAgreementMessage);
  ShowLoadingWithRandomTip(true);
  GetSignInCalls().signup_verify(
      account, code,
      ToWeakCallback([this, account](bool ok, const std::u16string& message,
                                     const std::u16string& session_id) {
        OnVerifyResult(ok, message, session_id, account);
      }));
}

void RegisterForm::OnVerifyResult(bool ok, const std::u16string& message,
                                  const std::u16string& session_id, const std::u16string& account) {
  ZLOG_APP(u"注册窗口收到验证结果: {0}") << (ok ? std::u16string(u"OperationSuccess") : message);
  ShowLoadingWithRandomTip(false);
  if (!ok) return ShowMessage(u"label_register_msg1", message);
  verified_account_ = account;
  session_id_ = session_id;
  SelectPage(1);
  FocusEdit(u"re_password");
}

void RegisterForm::OnConfirmClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!TakeConfirmLock(u"btn_confirm")) return;
  SetControlVisible(u"label_register_msg2", false);
  if (!IsChecked(u"ckb_accept2")) return ShowMessage(u"label_register_msg2", kAgreementMessage);
  if (created_) {
    ShowLoadingWithRandomTip(true);
    return StartLogin();
  }
  const std::u16string password = NormalizeAndTrim(GetEditText(u"re_password"));
  const std::u16string tip = CheckNewPasswordText(password);
  if (!tip.empty()) return ShowTip(tip);
  ShowLoadingWithRandomTip(true);
  GetSignInCalls().signup_set_password(
      password, session_id_,
      ToWeakCallback([this, password](bool ok, const std::u16string& message) {
        OnSetPasswordResult(ok, message, password);
      }));
}

void RegisterForm::OnSetPasswordResult(bool ok, const std::u16string& message,
                                       const std::u16string& password) {
  if (!ok) {
    ShowLoadingWithRandomTip(false);
    return ShowMessage(u"label_register_msg2", message);
  }
  created_ = true;
  created_password_ = password;
  StartLogin();
}

void RegisterForm::StartLogin() {
  using Login = DecisionManagerForLogin;
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  Login::ManualLoginInfoType info;
  info.previous_user_id = session->account_id;
  info.previous_username = session->account_name;
  info.previous_session_id = session->session_id;
  info.sign_out_first = !session->guest;
  info.password_way = true;
  info.password.username = verified_account_;
  info.password.password = created_password_;
  info.password.remember_password = true;
  info.password.kickout = true;
  info.password.trusted = true;
  const HMONITOR monitor = NearestMonitor();
  nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this, monitor, info] {
                            GetSignInCalls().manual_login(
                                monitor, info,
                                ToWeakCallback([this](bool ok, const std::u16string& message,
                                                      const Login::LoginNetworkResultInfoType&) {
                                  OnLoginResult(ok, message);
                                }));
                          }));
}

void RegisterForm::OnLoginResult(bool ok, const std::u16string& message) {
  ZLOG_APP(u"注册窗口收到登录结果: {0}") << (ok ? std::u16string(u"OperationSuccess") : message);
  ShowLoadingWithRandomTip(false);
  if (!ok) return ShowTip(message);
  SelectPage(2);
}

void RegisterForm::BackToLogin() {
  const HMONITOR monitor = NearestMonitor();
  Close(1);
  PostToUi([monitor] { ZP_OPEN(ShowLoginForm, monitor); });
}

RegisterForm* ShowRegisterWindow(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<RegisterForm>(monitor, kRegisterWindowId);
  if (!form) return nullptr;
  MakeFormTopMost(form);
  form->FocusEdit(u"re_phonenumber_or_mailbox");
  return form;
}

}  // namespace zettrapad
