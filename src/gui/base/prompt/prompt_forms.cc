#include "src/gui/base/prompt/prompt_forms.h"

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_login.h"
#include "src/module/decision/decision_manager_for_misc.h"
#include "src/module/decision/decision_window_hooks.h"

namespace zettrapad {

PromptFormBase::PromptFormBase(std::u16string skin_file, std::u16string window_id)
    : skin_file_(std::move(skin_file)), window_id_(std::move(window_id)) {}

void PromptFormBase::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  OnClick(u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnClick(u"btn_close", [this] { Close(1); });
  BindControls();
  ApplyTheme();
}

bool PromptFormBase::SetControlText(const std::u16string& name, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return SetWindowControlText(this, name, text);
}

std::u16string PromptFormBase::GetControlText(const std::u16string& name) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return GetWindowControlText(this, name);
}

void PromptFormBase::OnClick(const std::u16string& name, std::function<void()> action) {
  OnWindowControlClick(this, name, std::move(action));
}

void PromptFormBase::ContactUs() {
  SetTopMost(true);
  SetTopMost(false);
  OpenSitePageAsync(gAppConstants->web_page_contact);
}

HMONITOR PromptFormBase::NearestMonitor() const {
  return GetHWND() ? ui::MonitorFromWindow(GetHWND(), MONITOR_DEFAULTTONEAREST) : nullptr;
}

void PromptFormBase::ApplyCaptionTheme() {
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", GetScalePercent(), common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", GetScalePercent(), common, u"btn_close_");
}

// ---- The login prompt ----

LoginPromptForm::LoginPromptForm()
    : PromptFormBase(u"vqx_login_prompt.xml", u"zettrapad_login_prompt_window_id") {}

void LoginPromptForm::BindControls() {
  OnClick(u"btn_offline_use", [this] { Close(1); });
  OnClick(u"btn_login", [this] {
    const HMONITOR monitor = NearestMonitor();
    Close(1);
    ZP_OPEN(ShowLoginForm, monitor);
  });
  OnClick(u"btn_contact_us", [this] { ContactUs(); });
}

void LoginPromptForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ApplyCaptionTheme();
  SetWindowControlBkImage(this, u"control_icon_offline", GetScalePercent(),
                          GetThemeFreeFolder() + u"prompt/", u"icon_offline");
}

// ---- The team privilege prompt ----

std::u16string MemberRoleText(const std::u16string& role) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (role == gAppConstants->team_role_creater) return u"创建者";
  if (role == gAppConstants->team_role_manager) return u"管理员";
  return u"普通团员";
}

std::u16string RequiredRoleText(const std::u16string& role) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (role == gAppConstants->team_role_creater) return u"团队创建者";
  if (role == gAppConstants->team_role_manager) return u"团队创建者或者管理员";
  return u"创建者或者管理员或者普通团员";
}

TeamPrivilegePromptForm::TeamPrivilegePromptForm()
    : PromptFormBase(u"vqx_team_privilege_prompt.xml",
                     u"zettrapad_team_privilege_prompt_window_id") {}

void TeamPrivilegePromptForm::BindControls() {
  OnClick(u"btn_view_team_member", [this] {
    const HMONITOR monitor = NearestMonitor();
    const std::u16string team_id = team_id_;
    Close(1);
    DecisionManagerForMisc::GetInstance().ShowContactsManageWindow(monitor, team_id);
  });
}

void TeamPrivilegePromptForm::SetPrivilegeInfo(const std::u16string& team_id,
                                               const std::u16string& member_role,
                                               const std::u16string& required_role) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  team_id_ = team_id;
  SetControlText(u"label_show_tips",
                 nbase::FormatWideString(u"您在该团队的权限为%s，无权限进行此操作，需%s才可操作。",
                                         MemberRoleText(member_role).c_str(),
                                         RequiredRoleText(required_role).c_str()));
}

void TeamPrivilegePromptForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ApplyCaptionTheme();
  SetWindowControlBkImage(this, u"control_icon_team_privilege", GetScalePercent(),
                          GetThemeFreeFolder() + u"prompt/", u"icon_team_privilege");
}

// ---- The device-limit prompt ----

namespace {

MaxDeviceLoginCalls RealLoginCalls() {
  MaxDeviceLoginCalls calls;
  calls.fall_back = [](const std::u16string& user_id, const std::u16string& account) {
    DecisionManager::GetInstance().FallBackToLoginWindow(user_id, account, false);
  };
  calls.open_guest = [] { DecisionManager::GetInstance().OpenGuestAccount(); };
  calls.open_account = [](const std::u16string& user_id, const std::u16string& account) {
    DecisionManager::GetInstance().OpenAccountOffline(user_id, account);
  };
  calls.show_password_login = [](HMONITOR monitor, const std::u16string& account, bool remember,
                                 const std::u16string& password) {
    GetDecisionWindowHooks().ShowPasswordLoginWindowOnMonitor(monitor, account, remember, password,
                                                              u"");
  };
  calls.show_code_login = [](HMONITOR monitor, const std::u16string& account,
                             const std::u16string& code) {
    GetDecisionWindowHooks().ShowCodeLoginWindowOnMonitor(monitor, account, code, u"");
  };
  calls.relogin_kickout = [](const std::u16string& user_id,
                             const DecisionManagerForLogin::PasswordLoginInfoType& info) {
    DecisionManagerForLogin& login = DecisionManagerForLogin::GetInstance();
    PostToUi(login.ToWeakCallback(
        [&login, user_id, info] { login.ReloginWithKickout({}, user_id, info); }));
  };
  calls.manual_login = [](HMONITOR monitor,
                          const DecisionManagerForLogin::ManualLoginInfoType& info) {
    DecisionManagerForLogin& login = DecisionManagerForLogin::GetInstance();
    PostToUi(login.ToWeakCallback(
        [&login, monitor, info] { login.ManualLogin({}, {}, monitor, info); }));
  };
  return calls;
}

const MaxDeviceLoginCalls* g_login_calls = nullptr;

const MaxDeviceLoginCalls& LoginCalls() {
  static const MaxDeviceLoginCalls real = RealLoginCalls();
  return g_login_calls ? *g_login_calls : real;
}

}  // namespace

void SetMaxDeviceLoginCallsForTesting(const MaxDeviceLoginCalls* calls) { g_login_calls = calls; }

MaxDevicePromptForm::MaxDevicePromptForm()
    : PromptFormBase(u"vqx_max_device_prompt.xml", u"zettrapad_max_device_prompt_window_id") {}

void MaxDevicePromptForm::BindControls() {
  OnClick(u"btn_cancel", [this] {
    answered_ = true;
    Close(1);
    Abandon();
  });
  OnClick(u"btn_continue_login", [this] {
    answered_ = true;
    Close(1);
    Continue();
  });
  OnClick(u"btn_contact_us", [this] { ContactUs(); });
}

void MaxDevicePromptForm::SetAutoLoginInfo(const std::u16string& user_id,
                                           const std::u16string& account,
                                           const std::u16string& password, int64_t count) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  kind_ = Kind::kAuto;
  user_id_ = user_id;
  account_ = account;
  secret_ = password;
  ShowMessage(count);
}

void MaxDevicePromptForm::SetPasswordLoginInfo(const std::u16string& previous_user_id,
                                               const std::u16string& previous_account,
                                               const std::u16string& account,
                                               const std::u16string& password,
                                               bool remember_password, int64_t count) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  kind_ = Kind::kPassword;
  previous_user_id_ = previous_user_id;
  previous_account_ = previous_account;
  account_ = account;
  secret_ = password;
  remember_password_ = remember_password;
  ShowMessage(count);
}

void MaxDevicePromptForm::SetCodeLoginInfo(const std::u16string& previous_user_id,
                                           const std::u16string& previous_account,
                                           const std::u16string& account,
                                           const std::u16string& code, int64_t count) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  kind_ = Kind::kCode;
  previous_user_id_ = previous_user_id;
  previous_account_ = previous_account;
  account_ = account;
  secret_ = code;
  ShowMessage(count);
}

void MaxDevicePromptForm::ShowMessage(int64_t count) {
  answered_ = false;
  auto* box = dynamic_cast<ui::Box*>(FindControl(u"awb_details"));
  if (!box) return;
  const std::u16string message = nbase::FormatWideString(
      u"当前账号正在另外%"
      u"lld台电脑上登录，已达到电脑端最大同时登录数，若本机继续登录则另一台最早登录的电脑将会被下线"
      u"。确定要继续登录吗？",
      static_cast<long long>(count));
  const size_t n = static_cast<size_t>(box->GetCount());
  for (size_t i = 0; i < message.size(); ++i) {
    ui::Control* item = i < n ? box->GetItemAt(i) : nullptr;
    if (!item) {
      ui::Box* row =
          ui::CreateBoxFromLayout(u"prompt/vqx_details_text_item.xml", {}, GetScalePercent());
      if (!row) return;
      ui::Control* label = FindSubControlByName(row, u"label_text");
      if (!label) {
        delete row;
        return;
      }
      row->SetAutoDestroyChild(false);
      row->Remove(label);
      delete row;
      box->AddAt(label, i);
      item = label;
    }
    item->SetVisible(true);
    if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(item)) {
      label->SetText(message.substr(i, 1));
    }
  }
  for (size_t i = message.size(); i < n; ++i) box->GetItemAt(i)->SetVisible(false);
}

std::u16string MaxDevicePromptForm::ShownMessage() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* box = dynamic_cast<ui::Box*>(FindControl(u"awb_details"));
  std::u16string text;
  if (!box) return text;
  for (int i = 0; i < box->GetCount(); ++i) {
    auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(box->GetItemAt(i));
    if (label && label->IsVisible()) text += label->GetText();
  }
  return text;
}

void MaxDevicePromptForm::Abandon() {
  const MaxDeviceLoginCalls& calls = LoginCalls();
  switch (kind_) {
    case Kind::kNone:
      return;
    case Kind::kAuto:
      return calls.fall_back(user_id_, account_);
    case Kind::kPassword:
    case Kind::kCode:
      break;
  }
  if (previous_user_id_.empty() || previous_user_id_ == gAppConstants->anonymous_account_id) {
    calls.open_guest();
  } else {
    calls.open_account(previous_user_id_, previous_account_);
  }
  if (kind_ == Kind::kPassword) {
    calls.show_password_login(NearestMonitor(), account_, remember_password_, secret_);
  } else {
    calls.show_code_login(NearestMonitor(), account_, secret_);
  }
}

void MaxDevicePromptForm::Continue() {
  using Login = DecisionManagerForLogin;
  const MaxDeviceLoginCalls& calls = LoginCalls();
  switch (kind_) {
    case Kind::kNone:
      return;
    case Kind::kAuto:
      return calls.relogin_kickout(
          user_id_, Login::PasswordLoginInfoType{account_, secret_, true, true, false});
    case Kind::kPassword:
    case Kind::kCode:
      break;
  }
  Login::ManualLoginInfoType info;
  info.previous_user_id = previous_user_id_;
  info.previous_username = previous_account_;
  info.password_way = kind_ == Kind::kPassword;
  if (info.password_way) {
    info.password = {account_, secret_, remember_password_, true, false};
  } else {
    info.code = {account_, secret_, true, false};
  }
  calls.manual_login(NearestMonitor(), info);
}

LRESULT MaxDevicePromptForm::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!answered_) {
    answered_ = true;
    Abandon();
  }
  return PopupFormBase::OnClose(msg, wparam, lparam, handled);
}

void MaxDevicePromptForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ApplyCaptionTheme();
  SetWindowControlBkImage(this, u"control_icon_max_device", GetScalePercent(),
                          GetThemeFreeFolder() + u"prompt/", u"icon_max_device");
}

// ---- Openers ----

void OpenLoginPrompt(HMONITOR monitor, const std::u16string& reason) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<LoginPromptForm>(monitor, u"zettrapad_login_prompt_window_id");
  if (!form) return;
  form->SetReason(reason);
  MakeFormTopMost(form);
}

void OpenTeamPrivilegePrompt(HMONITOR monitor, const std::u16string& required_role,
                             const std::u16string& user_role, const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<TeamPrivilegePromptForm>(
      monitor, u"zettrapad_team_privilege_prompt_window_id");
  if (!form) return;
  MakeFormTopMost(form);
  form->SetPrivilegeInfo(team_id, user_role, required_role);
}

void OpenMaxDevicePrompt(const std::u16string& previous_user_id,
                         const std::u16string& previous_account, const std::u16string& account,
                         bool password_way, const std::u16string& secret, bool remember_password,
                         int64_t count) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form =
      ShowFormOnMonitor<MaxDevicePromptForm>(nullptr, u"zettrapad_max_device_prompt_window_id");
  if (!form) return;
  MakeFormTopMost(form);
  if (password_way) {
    form->SetPasswordLoginInfo(previous_user_id, previous_account, account, secret,
                               remember_password, count);
  } else {
    form->SetCodeLoginInfo(previous_user_id, previous_account, account, secret, count);
  }
}

}  // namespace zettrapad
