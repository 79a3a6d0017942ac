// The prompts that say why something cannot be done and offer the way out:
// an action that needs an account (log in, use offline, contact us), a team
// role too low for an operation (names both roles, opens the members), and a
// login refused for the device limit (continue and push the earliest
// computer out, or go back to the account used before). Each is one window,
// found again by its id and refilled.
//
// Thread: UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "src/gui/base/scale_form_base.h"
#include "src/module/decision/decision_manager_for_login.h"

namespace zettrapad {

// The prompts' shared frame: the skin folder "prompt", minimise and close.
class PromptFormBase : public PopupFormBase {
 public:
  PromptFormBase(std::u16string skin_file, std::u16string window_id);
  std::u16string GetSkinFolder() override { return u"prompt"; }
  std::u16string GetSkinFile() override { return skin_file_; }
  std::u16string GetWindowId() const override { return window_id_; }
  void InitWindow() override;

  bool SetControlText(const std::u16string& name, const std::u16string& text);
  std::u16string GetControlText(const std::u16string& name) const;

 protected:
  virtual void BindControls() {}
  void OnClick(const std::u16string& name, std::function<void()> action);
  // Brought to the front, then the contact page from the global misc thread.
  void ContactUs();
  HMONITOR NearestMonitor() const;
  // The minimise and close buttons' images.
  void ApplyCaptionTheme();

 private:
  std::u16string skin_file_;
  std::u16string window_id_;
};

class LoginPromptForm : public PromptFormBase {
 public:
  LoginPromptForm();
  void SetReason(const std::u16string& reason) { SetControlText(u"label_reason", reason); }
  void ApplyTheme() override;

 protected:
  void BindControls() override;
};

// The display texts of a team role: as the member's own, and as the role an
// operation needs. A key other than the creator's or the manager's reads as
// a plain member.
std::u16string MemberRoleText(const std::u16string& role);
std::u16string RequiredRoleText(const std::u16string& role);

class TeamPrivilegePromptForm : public PromptFormBase {
 public:
  TeamPrivilegePromptForm();
  void SetPrivilegeInfo(const std::u16string& team_id, const std::u16string& member_role,
                        const std::u16string& required_role);
  void ApplyTheme() override;

 protected:
  void BindControls() override;

 private:
  std::u16string team_id_;
};

// What the device-limit prompt's answers call in the business core; tests
// put recorders in their place.
struct MaxDeviceLoginCalls {
  // Giving up an automatic login: that account offline and the login window.
  std::function<void(const std::u16string& user_id, const std::u16string& account)> fall_back;
  std::function<void()> open_guest;
  std::function<void(const std::u16string& user_id, const std::u16string& account)> open_account;
  std::function<void(HMONITOR, const std::u16string& account, bool remember,
                     const std::u16string& password)>
      show_password_login;
  std::function<void(HMONITOR, const std::u16string& account, const std::u16string& code)>
      show_code_login;
  // Continuing, posted: the same login with the kick-out flag.
  std::function<void(const std::u16string& user_id,
                     const DecisionManagerForLogin::PasswordLoginInfoType&)>
      relogin_kickout;
  std::function<void(HMONITOR, const DecisionManagerForLogin::ManualLoginInfoType&)> manual_login;
};
// The real calls; nullptr puts them back.
void SetMaxDeviceLoginCallsForTesting(const MaxDeviceLoginCalls* calls);

// Closing it without an answer (close button, Escape) gives the login up
// once; continue never does.
class MaxDevicePromptForm : public PromptFormBase {
 public:
  MaxDevicePromptForm();
  void SetAutoLoginInfo(const std::u16string& user_id, const std::u16string& account,
                        const std::u16string& password, int64_t count);
  void SetPasswordLoginInfo(const std::u16string& previous_user_id,
                            const std::u16string& previous_account, const std::u16string& account,
                            const std::u16string& password, bool remember_password, int64_t count);
  void SetCodeLoginInfo(const std::u16string& previous_user_id,
                        const std::u16string& previous_account, const std::u16string& account,
                        const std::u16string& code, int64_t count);
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;
  void ApplyTheme() override;

  // The message as shown: one label per character in "awb_details".
  std::u16string ShownMessage() const;

 protected:
  void BindControls() override;

 private:
  enum class Kind { kNone, kAuto, kPassword, kCode };
  void ShowMessage(int64_t count);
  void Abandon();
  void Continue();

  Kind kind_ = Kind::kNone;
  std::u16string user_id_;           // automatic: the account tried
  std::u16string previous_user_id_;  // password and code: the account before
  std::u16string previous_account_;
  std::u16string account_;
  std::u16string secret_;  // the password or the verification code
  bool remember_password_ = false;
  bool answered_ = false;
};

// The openers: the prompt found or made on |monitor| (the primary one for
// none), top-most, then filled.
void OpenLoginPrompt(HMONITOR monitor, const std::u16string& reason);
void OpenTeamPrivilegePrompt(HMONITOR monitor, const std::u16string& required_role,
                             const std::u16string& user_role, const std::u16string& team_id);
// A password or a code login refused for the device limit.
void OpenMaxDevicePrompt(const std::u16string& previous_user_id,
                         const std::u16string& previous_account, const std::u16string& account,
                         bool password_way, const std::u16string& secret, bool remember_password,
                         int64_t count);

}  // namespace zettrapad
