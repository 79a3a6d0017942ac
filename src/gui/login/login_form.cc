#include "src/gui/login/login_form.h"

#include <regex>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/reconfirm/reconfirm_forms.h"
#include "src/gui/base/sign_in_calls.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/display_text_utils.h"
#include "src/tool/password_cipher.h"

namespace zettrapad {
namespace {

constexpr char16_t kAgreementTip[] = u"请先阅读并同意《用户协议》";
constexpr int kPostedOpenDelayMillis = 500;

const std::u16string& CountdownKey() { return gAppConstants->countdown_login; }

bool IsPortText(const std::u16string& port) {
  if (port.empty() || port.size() > 5) return false;
  for (char16_t c : port) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

void PostDelayed(nbase::StdClosure task) {
  nbase::PostDelayedTaskToThread(kUiThreadNumber, std::move(task),
                                 nbase::TimeDelta::FromMilliseconds(kPostedOpenDelayMillis));
}

}  // namespace

std::u16string StoredPasswordOf(const LoginHistoryRecord& row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string password;
  if (!row.password.empty() && !DecryptLoginPassword(row.password, &password)) password.clear();
  return password;
}

void LoginForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  BindFrame();
  BindReturnKeys({{u"re_username1", u"btn_login1"},
                  {u"re_password", u"btn_login1"},
                  {u"re_username2", u"btn_login2"},
                  {u"re_code", u"btn_login2"}});
  BindTabKeys({{u"re_username1", u"re_password"},
               {u"re_password", u"re_username1"},
               {u"re_username2", u"re_code"},
               {u"re_code", u"re_username2"}});
  OnClick(u"btn_ip", [this] { ShowProxyPage(); });
  OnClick(u"btn_login1", [this] { OnPasswordLoginClick(); });
  OnClick(u"btn_login2", [this] { OnCodeLoginClick(); });
  OnClick(u"btn_get_code", [this] { OnGetCodeClick(); });
  OnClick(u"btn_confirm", [this] { OnProxyConfirmClick(); });
  OnClick(u"btn_return", [this] { SelectPage(proxy_return_page_); });
  OnClick(u"btn_show_password", [this] { TogglePasswordMask(); });
  OnClick(u"btn_hide_password", [this] { TogglePasswordMask(); });
  OnClick(u"btn_show_history_users1", [this] { ShowHistoryUsers(true); });
  OnClick(u"btn_show_history_users2", [this] { ShowHistoryUsers(false); });
  OnClick(u"btn_code_login", [this] {
    CopyAccount(u"re_username1", u"re_username2");
    SelectPage(1);
  });
  OnClick(u"btn_password_login", [this] {
    CopyAccount(u"re_username2", u"re_username1");
    SelectPage(0);
  });
  for (const char16_t* name : {u"btn_signup1", u"btn_signup2"}) OnClick(name, [this] { SignUp(); });
  for (const char16_t* name : {u"btn_contact_us1", u"btn_contact_us2"}) {
    OnClick(name, [] { OpenSitePageAsync(gAppConstants->web_page_contact); });
  }
  for (const char16_t* name : {u"btn_usage_agreement1", u"btn_usage_agreement2"}) {
    OnClick(name, [this] { ZP_OPEN(ShowAgreementForm, NearestMonitor(), kAgreementUserTab); });
  }
  OnClick(u"btn_retrieve_password", [this] { RetrievePassword(); });
  for (const char16_t* edit : {u"re_username1", u"re_password", u"re_username2", u"re_code"}) {
    BindEditLooks(edit);
  }
  BindClearButton(u"re_password", u"btn_clear_password_text");
  BindClearButton(u"re_code", u"btn_clear_code_text");
  if (ui::RichEdit* password = FindEdit(u"re_password")) {
    password->SetPassword(true);
    password->AttachTextChange([this, password](ui::EventArgs*) {
      if (password->GetTextLength() == 0) stored_password_shown_ = false;
      return true;
    });
  }
  if (ui::Control* show = FindControl(u"btn_show_password")) show->SetVisible(false);
  if (ui::Control* hide = FindControl(u"btn_hide_password")) hide->SetVisible(true);
  StartCodeCountdownRefresh(CountdownKey());
  ApplyTheme();
}

void LoginForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ApplyFrameTheme();
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string account = common + u"account/";
  const ui::UiRect corner{8, 8, 8, 8};
  SetWindowButtonStateImages(this, u"btn_ip", scale, GetThemeFreeFolder() + u"login/", u"btn_ip_");
  for (const char16_t* logo : {u"control_logo1", u"control_logo2"}) {
    SetWindowControlBkImage(this, logo, scale, common + u"logo/", u"icon_logo_32_32");
  }
  for (const char16_t* edit :
       {u"re_username1", u"re_password", u"re_username2", u"re_code", u"re_ip", u"re_port"}) {
    SetWindowControlBkImage(this, edit, scale, common, u"re_content_default", corner);
  }
  for (const char16_t* button : {u"btn_login1", u"btn_login2"}) {
    SetWindowButtonStateImages(this, button, scale, common, u"btn_confirm_", false, corner);
  }
  for (const char16_t* button : {u"btn_signup1", u"btn_signup2"}) {
    SetWindowButtonStateImages(this, button, scale, common, u"btn_register_", false, corner);
  }
  const struct {
    const char16_t* control;
    const char16_t* image;
  } masks[] = {
      {u"control_account1_mask_default", u"icon_account_default"},
      {u"control_account2_mask_default", u"icon_account_default"},
      {u"control_account1_mask_active", u"icon_account_hover"},
      {u"control_account2_mask_active", u"icon_account_hover"},
      {u"control_password_mask_default", u"icon_password_default"},
      {u"control_password_mask_active", u"icon_password_hover"},
      {u"control_code_mask_default", u"icon_code_default"},
      {u"control_code_mask_active", u"icon_code_hover"},
  };
  for (const auto& mask : masks)
    SetWindowControlBkImage(this, mask.control, scale, account, mask.image);
  for (const char16_t* button : {u"btn_show_history_users1", u"btn_show_history_users2"}) {
    SetWindowButtonStateImages(this, button, scale, account, u"btn_show_history_users_", false, {},
                               ui::UiRect{0, 8, 16, 24});
  }
  SetWindowButtonStateImages(this, u"btn_get_code", scale, account, u"btn_get_code_", false,
                             corner);
  SetWindowControlBkImage(this, u"hbox_get_code_again", scale, account, u"hbox_get_code_again",
                          corner);
  for (const char16_t* button : {u"btn_clear_password_text", u"btn_clear_code_text"}) {
    SetWindowButtonStateImages(this, button, scale, common, u"btn_clear_text_");
  }
  SetWindowButtonStateImages(this, u"btn_show_password", scale, common, u"btn_show_password_");
  SetWindowButtonStateImages(this, u"btn_hide_password", scale, common, u"btn_hide_password_");
  for (const char16_t* box : {u"ckb_remember_password", u"ckb_accept1", u"ckb_accept2"}) {
    SetWindowCheckBoxStateImages(this, box, scale, common, u"icon_checkbox_", false,
                                 ui::UiRect{0, 0, 16, 16});
  }
  for (const char16_t* option : {u"ob_open", u"ob_close"}) {
    if (ui::Control* box = FindControl(option)) {
      SetSubControlBkImage(box, u"control_mask_unselected", scale, common,
                           u"icon_blue_option_default");
      SetSubControlBkImage(box, u"control_mask_selected", scale, common,
                           u"icon_blue_option_select");
    }
  }
  SetWindowButtonStateImages(this, u"btn_return", scale, common, u"btn_white_", false, corner);
  SetWindowButtonStateImages(this, u"btn_confirm", scale, common, u"btn_blue_", false, corner);
}

void LoginForm::CopyAccount(const std::u16string& from, const std::u16string& to) {
  const std::u16string account = GetEditText(from);
  ui::RichEdit* target = FindEdit(to);
  if (!account.empty() && target) target->SetText(account);
}

// ---- Filling ----

void LoginForm::SetFields(const std::u16string& account, bool remember,
                          const std::u16string& password, const std::u16string& code,
                          bool stored_password) {
  const std::u16string shown_password = remember ? password : std::u16string();
  if (ui::RichEdit* edit = FindEdit(u"re_username1")) edit->SetText(account);
  if (ui::RichEdit* edit = FindEdit(u"re_password")) {
    if (stored_password && !shown_password.empty() && !edit->IsPassword()) TogglePasswordMask();
    edit->SetText(shown_password);
  }
  stored_password_shown_ = stored_password && !shown_password.empty();
  if (auto* box =
          dynamic_cast<ui::CheckBoxTemplate<ui::Control>*>(FindControl(u"ckb_remember_password"))) {
    box->SetCheck(remember, false);
  }
  if (ui::RichEdit* edit = FindEdit(u"re_username2")) edit->SetText(account);
  if (ui::RichEdit* edit = FindEdit(u"re_code")) edit->SetText(code);
}

void LoginForm::ClearFields() {
  for (const char16_t* name : {u"re_username1", u"re_password", u"re_username2", u"re_code"}) {
    if (ui::RichEdit* edit = FindEdit(name)) edit->SetText(u"");
  }
  stored_password_shown_ = false;
}

void LoginForm::Prefill(bool fill_account, bool fill_password) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const SignInCalls& calls = GetSignInCalls();
  const std::u16string last = calls.last_user_id();
  std::u16string account;
  std::u16string password;
  bool remember = true;
  if (!last.empty()) {
    for (const LoginHistoryRecord& row : calls.login_histories()) {
      if (row.user_id != last) continue;
      account = row.username;
      remember = IsSettingOn(row.remember_password);
      if (fill_account && fill_password && remember) password = StoredPasswordOf(row);
      break;
    }
  }
  SetFields(fill_account ? account : std::u16string(), remember, password, u"", true);
}

void LoginForm::ShowWithAccount(const std::u16string& account, bool password_page, bool remember,
                                const std::u16string& password, const std::u16string& code,
                                const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!message.empty()) ZLOG_APP(u"登录窗口提示: {0}") << message;
  // Whoever filled it, the password is never unmasked.
  SetFields(account, remember, password, code, true);
  SetControlText(u"label_login_msg1", password_page ? message : std::u16string());
  SetControlText(u"label_login_msg2", password_page ? std::u16string() : message);
  SelectPage(password_page ? 0 : 1);
  // Brought to the front; a window that was top-most (as its opener makes
  // it) stays so, or a top-most guide would cover the message.
  const bool top_most = IsTopMost();
  SetTopMost(true);
  if (!top_most) SetTopMost(false);
}

void LoginForm::ShowMessage(const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetControlText(CurrentPage() == 1 ? u"label_login_msg2" : u"label_login_msg1", message);
}

void LoginForm::TogglePasswordMask() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* edit = FindEdit(u"re_password");
  if (!edit) return;
  const bool masked = edit->IsPassword();
  if (masked && stored_password_shown_) {
    // A remembered password is never shown in clear.
    edit->SetText(u"");
    stored_password_shown_ = false;
  }
  edit->SetPassword(!masked);
  if (ui::Control* hide = FindControl(u"btn_hide_password")) hide->SetVisible(edit->IsPassword());
  if (ui::Control* show = FindControl(u"btn_show_password")) show->SetVisible(!edit->IsPassword());
}

// ---- History users ----

void LoginForm::ShowHistoryUsers(bool password_page) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<HistoryUserInfo> users;
  for (const LoginHistoryRecord& row : GetSignInCalls().login_histories()) {
    users.push_back({row.user_id, row.username, IsSettingOn(row.remember_password)});
  }
  ui::Control* anchor = FindControl(password_page ? u"re_username1" : u"re_username2");
  if (users.empty() || !anchor) return;
  const ui::UiRect window = GetPos();
  const ui::UiRect edit = anchor->GetPos();
  const ui::UiPoint at{window.left + edit.left, window.top + edit.bottom + 2};
  ZP_OPEN(ShowHistoryUsersMenu, at, users,
          ToWeakCallback(
              [this](const std::u16string& account, bool remember, const std::u16string& user_id) {
                OnHistoryUserChosen(account, remember, user_id);
              }),
          ToWeakCallback(
              [this, password_page](const std::u16string& user_id, const std::u16string& account) {
                OnHistoryUserRemoved(user_id, account,
                                     password_page ? u"re_username1" : u"re_username2");
              }));
}

void LoginForm::OnHistoryUserChosen(const std::u16string& account, bool remember,
                                    const std::u16string& user_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string password;
  if (remember) {
    for (const LoginHistoryRecord& row : GetSignInCalls().login_histories()) {
      if (row.user_id == user_id) {
        password = StoredPasswordOf(row);
        break;
      }
    }
  }
  SetFields(account, remember, password, u"", true);
}

void LoginForm::OnHistoryUserRemoved(const std::u16string& user_id, const std::u16string& account,
                                     const std::u16string& anchor_edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GetSignInCalls().remove_login_history(user_id);
  if (GetEditText(anchor_edit) == account) ClearFields();
}

// ---- Signing in ----

void LoginForm::OnPasswordLoginClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!TakeConfirmLock(u"btn_login1")) return;
  // The last attempt's tip would read as this one's.
  SetControlVisible(u"hbox_tip", false);
  if (!IsChecked(u"ckb_accept1")) return ShowTip(kAgreementTip);
  Login::PasswordLoginInfoType password;
  password.username = NormalizeAndTrim(GetEditText(u"re_username1"));
  // Read as it stands: the mask only changes how the box is drawn.
  password.password = NormalizeAndTrim(GetEditText(u"re_password"));
  password.remember_password = IsSettingOn(IsChecked(u"ckb_remember_password") ? u"on" : u"off");
  std::u16string tip = CheckAccountNameText(password.username);
  if (tip.empty() && password.password.empty()) tip = u"密码不能为空";
  if (!tip.empty()) return ShowTip(tip);
  RunProxyStep(true, password, {});
}

void LoginForm::OnCodeLoginClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!TakeConfirmLock(u"btn_login2")) return;
  // The last attempt's tip would read as this one's.
  SetControlVisible(u"hbox_tip", false);
  if (!IsChecked(u"ckb_accept2")) return ShowTip(kAgreementTip);
  Login::CodeLoginInfoType code;
  code.username = NormalizeAndTrim(GetEditText(u"re_username2"));
  code.code = NormalizeAndTrim(GetEditText(u"re_code"));
  std::u16string tip = CheckAccountNameText(code.username);
  if (tip.empty() && code.code.empty()) tip = u"验证码不能为空";
  if (!tip.empty()) return ShowTip(tip);
  RunProxyStep(false, {}, code);
}

void LoginForm::RunProxyStep(bool password_way, const Login::PasswordLoginInfoType& password,
                             const Login::CodeLoginInfoType& code) {
  const GlobalConfig& config = GlobalConfig::GetInstance();
  GetSignInCalls().apply_proxy(
      IsSettingOn(config.proxy), config.proxy_ip, config.proxy_port,
      ToWeakCallback([this, password_way, password, code](bool, const std::u16string&) {
        ContinueLogin(password_way, password, code);
      }));
}

void LoginForm::ContinueLogin(bool password_way, const Login::PasswordLoginInfoType& password,
                              const Login::CodeLoginInfoType& code) {
  SetControlText(password_way ? u"label_login_msg1" : u"label_login_msg2", u"");
  ShowLoadingWithRandomTip(true);
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  Login::ManualLoginInfoType info;
  info.previous_user_id = session->account_id;
  info.previous_username = session->account_name;
  info.previous_session_id = session->session_id;
  info.sign_out_first = !session->guest;
  info.password_way = password_way;
  info.password = password;
  info.code = code;
  const HMONITOR monitor = NearestMonitor();
  nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this, monitor, info] {
                            GetSignInCalls().manual_login(
                                monitor, info,
                                ToWeakCallback([this](bool ok, const std::u16string&,
                                                      const Login::LoginNetworkResultInfoType& r) {
                                  OnLoginResult(ok, r);
                                }));
                          }));
}

void LoginForm::OnLoginResult(bool ok, const Login::LoginNetworkResultInfoType& result) {
  ZLOG_APP(u"登录窗口收到登录结果: {0}")
      << (ok ? std::u16string(u"OperationSuccess") : result.code);
  ShowLoadingWithRandomTip(false);
  if (ok || result.code == u"LoginOtherDevice") return Close(1);
  // The login manager has written its message through the window hooks.
  if (IsNetworkErrorCode(result.code)) ShowOfflinePrompt();
}

void LoginForm::OnGetCodeClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Runtime& runtime = Runtime::GetInstance();
  if (runtime.GetCodeCountdown(CountdownKey()) > 0) return;
  const std::u16string account = NormalizeAndTrim(GetEditText(u"re_username2"));
  const std::u16string tip = CheckCodeTargetText(account);
  if (!tip.empty()) return ShowTip(tip);
  SetControlText(u"label_login_msg2", u"");
  GetSignInCalls().send_code(
      account, ToWeakCallback([this](bool ok, const std::u16string& message, bool network) {
        OnGetCodeResult(ok, message, network);
      }));
  StartCodeCountdown(CountdownKey(), u"btn_get_code");
}

void LoginForm::OnGetCodeResult(bool ok, const std::u16string& message, bool network_failed) {
  if (ok) return ShowTip(message);
  Runtime::GetInstance().ResetCodeCountdown(CountdownKey());
  SetControlText(u"label_login_msg2", message);
  if (network_failed) ShowOfflinePrompt();
}

void LoginForm::ShowOfflinePrompt() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const HMONITOR monitor = NearestMonitor();
  // Yes is the contact page, so that any other close (✕, Escape) goes on offline.
  auto* prompt = new YesOrNoReconfirmForm(
      u"无法连接服务器，请暂时离线使用或联系客服", u"联系我们", u"离线使用", nullptr, nullptr,
      [monitor] { PostDelayed([monitor] { ZP_OPEN(ShowContactUsSetting, monitor); }); },
      ToWeakCallback([this] { PostToUi(ToWeakCallback([this] { Close(1); })); }));
  // A tool window owned by the login window.
  if (!prompt->Create(GetScalePercent(), GetHWND(), u"", kFormStyle, 0x00000080, true)) return;
  prompt->CenterWindow();
  prompt->ShowModalFake(GetHWND());
}

// ---- Proxy page ----

void LoginForm::ShowProxyPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int page = CurrentPage();
  if (page == 2) return;
  proxy_return_page_ = page;
  SelectPage(2);
  const GlobalConfig& config = GlobalConfig::GetInstance();
  const bool on = IsSettingOn(config.proxy);
  if (auto* option =
          dynamic_cast<ui::OptionTemplate<ui::Box>*>(FindControl(on ? u"ob_open" : u"ob_close"))) {
    option->Selected(true, true);
  }
  if (ui::RichEdit* edit = FindEdit(u"re_ip")) edit->SetText(config.proxy_ip);
  if (ui::RichEdit* edit = FindEdit(u"re_port")) edit->SetText(config.proxy_port);
}

void LoginForm::OnProxyConfirmClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* open = dynamic_cast<ui::OptionTemplate<ui::Box>*>(FindControl(u"ob_open"));
  const bool on = open && open->IsSelected();
  const std::u16string address = NormalizeAndTrim(GetEditText(u"re_ip"));
  const std::u16string port = GetEditText(u"re_port");
  if (on && address.empty()) return ShowTip(u"请输入正确的地址");
  if (on && !IsPortText(port)) return ShowTip(u"请输入正确的端口");
  GlobalConfig& config = GlobalConfig::GetInstance();
  config.proxy = on ? u"on" : u"off";
  config.proxy_ip = address;
  config.proxy_port = port;
  config.Save(GetGlobalIniPath());
  ShowLoadingWithRandomTip(true);
  GetSignInCalls().apply_proxy(
      on, address, port,
      ToWeakCallback([this](bool ok, const std::u16string&) { OnProxyTestResult(ok); }));
}

void LoginForm::OnProxyTestResult(bool ok) {
  ShowLoadingWithRandomTip(false);
  if (ok) return ClickControl(u"btn_return");
  ShowTip(u"网络代理测试失败");
}

// ---- Other buttons ----

void LoginForm::SignUp() {
  const HMONITOR monitor = NearestMonitor();
  Close(1);
  PostDelayed([monitor] { ZP_OPEN(ShowRegisterForm, monitor); });
}

void LoginForm::RetrievePassword() {
  const std::u16string account = CurrentPage() == 0 ? GetEditText(u"re_username1") : u"";
  ZP_OPEN(OpenPasswordForm, NearestMonitor(), account);
}

LoginForm* OpenLoginForm(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<LoginForm>(monitor, kLoginWindowId);
  if (!form) return nullptr;
  MakeFormTopMost(form);
  // The start windows an account's opening has posted come up after this
  // turn; the login window is brought forward again once they are shown.
  PostToUi(form->ToWeakCallback([form] { form->ActiveWindow(); }));
  return form;
}

}  // namespace zettrapad
