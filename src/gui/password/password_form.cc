/*
 * Drives the two steps of a password reset. OnNextClick sends account and code for checking, and
 * OnVerifyResult keeps the account and the session id and turns to page 1. OnConfirmClick sends
 * the new password under that session id, and OnSetPasswordResult ends with either a sign-out or
 * the success panel. Requests answer later through weak callbacks, with the loading state on from
 * the request to the answer. OpenPasswordWindow is the way in.
 */
#include "src/gui/password/password_form.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/code_request.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/sign_in_calls.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/runtime.h"
#include "src/tool/media/display_text_utils.h"

namespace zettrapad {
void PasswordForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  BindFrame();
  BindReturnKeys({{u"re_phonenumber_or_mailbox", u"btn_next"},
                  {u"re_code", u"btn_next"},
                  {u"re_password1", u"btn_confirm"}});
  // The two edits of the first page lead to each other; the password edit stands alone on its page
  // and has no entry.
  BindTabKeys(
      {{u"re_phonenumber_or_mailbox", u"re_code"}, {u"re_code", u"re_phonenumber_or_mailbox"}});
  BindEdits({{u"re_phonenumber_or_mailbox", u"btn_clear_phonenumber_or_mailbox_text"},
             {u"re_code", u"btn_clear_code_text"},
             {u"re_password1", u"btn_clear_password1_text"}});
  OnClick(u"btn_get_code", [this] { OnGetCodeClick(); });
  OnClick(u"btn_next", [this] { OnNextClick(); });
  OnClick(u"btn_confirm", [this] { OnConfirmClick(); });
  OnClick(u"btn_password_tip_success_confirm", [this] { Close(1); });
  OnClick(u"btn_contact_us", [] { OpenSitePageAsync(gAppConstants->web_page_contact); });
  if (ui::RichEdit* password = FindEdit(u"re_password1")) password->SetPassword(true);
  // The same countdown key goes to RequestCode in OnGetCodeClick. The two must stay equal, or the
  // refresh would follow a different countdown from the one the request uses.
  StartCodeCountdownRefresh(gAppConstants->countdown_password);
  ApplyTheme();
}

void PasswordForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ApplyAccountTheme({{u"re_phonenumber_or_mailbox", u"re_code", u"re_password1"},
                     {u"btn_clear_phonenumber_or_mailbox_text", u"btn_clear_code_text",
                      u"btn_clear_password1_text"},
                     {{u"control_icon_user_verification1", u"icon_user_verification"},
                      {u"control_icon_set_password2", u"icon_set_password"},
                      {u"control_account2_mask_default", u"icon_account_default"},
                      {u"control_account2_mask_active", u"icon_account_hover"},
                      {u"control_code_mask_default", u"icon_code_default"},
                      {u"control_code_mask_active", u"icon_code_hover"},
                      {u"control_password1_mask_default", u"icon_password_default"},
                      {u"control_password1_mask_active", u"icon_password_hover"}},
                     {u""},
                     {u"btn_next", u"btn_confirm", u"btn_password_tip_success_confirm"}});
  SetWindowControlBkImage(this, u"control_icon_inform", GetScalePercent(),
                          GetThemeFreeFolder() + u"prompt/", u"icon_inform");
}

void PasswordForm::OnGetCodeClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The account is normalized the same way as in OnNextClick, so the code is requested for the
  // same text that is verified later.
  RequestCode(this, NormalizeAndTrim(GetEditText(u"re_phonenumber_or_mailbox")),
              gAppConstants->countdown_password, u"btn_get_code", u"label_password_msg1");
}

void PasswordForm::OnNextClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A click that does not get the lock is dropped before the inputs are read or a request is sent.
  if (!TakeConfirmLock(u"btn_next")) return;
  const std::u16string account = NormalizeAndTrim(GetEditText(u"re_phonenumber_or_mailbox"));
  const std::u16string code = NormalizeAndTrim(GetEditText(u"re_code"));
  std::u16string tip = CheckAccountNameText(account);
  // The account's own tip wins: with a bad account and an empty code the user hears about the
  // account first, and about the code on the next try.
  if (tip.empty() && code.empty()) tip = u"验证码不能为空";
  if (!tip.empty()) return ShowTip(tip);
  // Takes away the message of an earlier attempt before the new request starts.
  SetControlText(u"label_password_msg1", u"");
  ShowLoadingWithRandomTip(true);
  // The callback carries its own copy of the account, so the result is tied to the account that
  // was sent, even if the edit box holds something else by then.
  GetSignInCalls().password_verify(
      account, code,
      ToWeakCallback([this, account](bool ok, const std::u16string& message,
                                     const std::u16string& session_id) {
        OnVerifyResult(ok, message, session_id, account);
      }));
}

void PasswordForm::OnVerifyResult(bool ok, const std::u16string& message,
                                  const std::u16string& session_id, const std::u16string& account) {
  ZLOG_APP(u"密码窗口收到验证结果: {0}") << (ok ? std::u16string(u"OperationSuccess") : message);
  // Turned off before the result is looked at, so that success and failure both end the loading
  // state.
  ShowLoadingWithRandomTip(false);
  if (!ok) return (void)SetControlText(u"label_password_msg1", message);
  // Both values are needed on page 1: the session id goes out with the new password, and the
  // account is compared with the signed-in one once the password is set.
  verified_account_ = account;
  session_id_ = session_id;
  SelectPage(1);
}

void PasswordForm::OnConfirmClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!TakeConfirmLock(u"btn_confirm")) return;
  // The normalized text is what gets checked, sent and later remembered, so the three agree even
  // where it differs from what was typed.
  const std::u16string password = NormalizeAndTrim(GetEditText(u"re_password1"));
  // Hidden first, so a message from the last attempt does not stay up when this one passes the
  // checks.
  SetControlVisible(u"label_password_msg2", false);
  if (password.empty()) {
    SetControlText(u"label_password_msg2", u"密码不能为空");
    return SetControlVisible(u"label_password_msg2", true);
  }
  // An empty password is reported in the page's label above, while one that breaks the rules is
  // reported as a tip and leaves the label hidden.
  const std::u16string tip = CheckNewPasswordText(password);
  if (!tip.empty()) return ShowTip(tip);
  SetControlText(u"label_password_msg2", u"");
  ShowLoadingWithRandomTip(true);
  // The password is captured by value because the success path hands it to remember_new_password
  // after the request has returned.
  GetSignInCalls().password_set(
      session_id_, password,
      ToWeakCallback([this, password](bool ok, const std::u16string& message) {
        OnSetPasswordResult(ok, message, password);
      }));
}

void PasswordForm::OnSetPasswordResult(bool ok, const std::u16string& message,
                                       const std::u16string& password) {
  ZLOG_APP(u"密码窗口收到修改结果: {0}") << (ok ? std::u16string(u"OperationSuccess") : message);
  ShowLoadingWithRandomTip(false);
  if (!ok) {
    SetControlText(u"label_password_msg2", message);
    return SetControlVisible(u"label_password_msg2", true);
  }
  const SignInCalls& calls = GetSignInCalls();
  // Runs before the accounts are compared, so the new password is handed over for the signed-in
  // account and for any other alike.
  calls.remember_new_password(verified_account_, password);
  // Holding the shared pointer keeps this session object alive and the same for both reads in the
  // condition below.
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  // A guest session, or one of another account, is left alone: resetting the password of account B
  // while A is signed in does not sign A out.
  if (!session->guest && session->account_name == verified_account_) {
    // The sign-out closes this window with the others.
    return calls.logout_then_relogin(
        ui::LanguageTable::GetText(u"STRID_RELOGIN_RECONFIRM_FORM_NOTICE_PASSWORD_CHANGED"));
  }
  // Disabled so that the page under the success panel takes no more input; the panel's confirm
  // button closes the window.
  if (ui::Control* main = FindControl(u"vbox_main")) main->SetEnabled(false);
  SetControlVisible(u"vbox_password_tip_success", true);
}

PasswordForm* OpenPasswordWindow(HMONITOR monitor, const std::u16string& account) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<PasswordForm>(monitor, kPasswordWindowId);
  if (!form) return nullptr;
  // With an empty account the box is left as it is, so a window that was already open keeps what
  // was typed.
  if (!account.empty()) form->SetEditText(u"re_phonenumber_or_mailbox", account);
  MakeFormTopMost(form);
  form->FocusEdit(u"re_phonenumber_or_mailbox");
  return form;
}

}  // namespace zettrapad
