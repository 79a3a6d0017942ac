// The five team dialogs: create a team (then show and copy its join code),
// join one by its code, rename one, show, copy and reset a team's join code,
// and set the role new members get.
//
// They share one pattern: a tip row for refusals and results, a loading
// cover while a request runs, an edit box with a clear button whose Enter
// presses the dialog's confirm button, a one-second click guard on that
// button, and a role box that opens the role menu. Names are checked as
// typed (empty, or more than 60 UTF-8 bytes); join codes likewise (30).
// A join code reset waits for its answer before it takes another click, so
// answers out of order cannot leave a dead code on the screen.
//
// One window of each at most, found by its id; opening again starts over.
// Thread: UI thread only; every result, guard and delayed close is bound
// weakly to its dialog.
#pragma once

#include <string>

#include "kit/backend/win_types.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_openers.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

inline constexpr char16_t kNewCreateTeamWindowId[] = u"zettrapad_new_create_team_window_id";
inline constexpr char16_t kNewJoinTeamWindowId[] = u"zettrapad_new_join_team_window_id";
inline constexpr char16_t kNewRenameTeamWindowId[] = u"zettrapad_new_rename_team_window_id";
inline constexpr char16_t kTeamCodeWindowId[] = u"zettrapad_team_code_window_id";
inline constexpr char16_t kModifyTeamDefaultRoleWindowId[] =
    u"zettrapad_modify_team_default_role_window_id";

class TeamDialogBase : public PopupFormBase {
 public:
  std::u16string GetSkinFolder() override { return u"new_team"; }
  void InitWindow() override;
  void ApplyTheme() override;

  void ShowTip(const std::u16string& text);
  void ShowLoading(bool show);
  bool IsLoading() const;
  std::u16string GetTipText() const;
  // The role box's choice: 0 manager, 1 member; others are ignored.
  void OnRoleSelected(int choice);
  const std::u16string& GetDefaultRole() const { return default_team_role_; }

 protected:
  // The edit box, its clear button and the button Enter in it presses; any
  // may be empty.
  struct Parts {
    const char16_t* edit;
    const char16_t* clear;
    const char16_t* confirm;
  };
  explicit TeamDialogBase(Parts parts) : parts_(parts) {}
  virtual void OnConfirmClick() = 0;
  // False while the confirm button is guarded; otherwise guards it.
  bool TakeGuard();
  // The tip of a name that may not be sent; empty for one that may.
  static std::u16string CheckTeamName(const std::u16string& name);
  std::u16string EditText() const;
  void SetEditText(const std::u16string& text);
  void ShowPage(int page);
  void UpdateRoleView();
  void OnRoleBoxClick();
  void CloseLater(int milliseconds);

  ui::RichEdit* edit_ = nullptr;
  std::u16string default_team_role_;

 private:
  Parts parts_;
};

class NewCreateTeamForm : public TeamDialogBase {
 public:
  NewCreateTeamForm();
  std::u16string GetSkinFile() override { return u"vqx_new_create_team.xml"; }
  std::u16string GetWindowId() const override { return kNewCreateTeamWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  // Page 1, an empty name, the member role.
  void Prepare();
  void OnConfirmClick() override;
  void OnCopyClick();

 private:
  void OnCreateResult(bool ok, const std::u16string& message, const std::u16string& code,
                      const std::u16string& name);
};

class NewJoinTeamForm : public TeamDialogBase {
 public:
  NewJoinTeamForm();
  std::u16string GetSkinFile() override { return u"vqx_new_join_team.xml"; }
  std::u16string GetWindowId() const override { return kNewJoinTeamWindowId; }
  void ApplyTheme() override;

  void Prepare();
  void OnConfirmClick() override;
};

class NewRenameTeamForm : public TeamDialogBase {
 public:
  NewRenameTeamForm();
  std::u16string GetSkinFile() override { return u"vqx_new_rename_team.xml"; }
  std::u16string GetWindowId() const override { return kNewRenameTeamWindowId; }

  void SetTeam(const std::u16string& team_id, const std::u16string& name);
  void OnConfirmClick() override;

 private:
  std::u16string team_id_;
};

class TeamCodeForm : public TeamDialogBase {
 public:
  TeamCodeForm();
  std::u16string GetSkinFile() override { return u"vqx_team_code.xml"; }
  std::u16string GetWindowId() const override { return kTeamCodeWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;

  void SetTeam(const std::u16string& team_id, const std::u16string& name,
               const std::u16string& code);
  void OnConfirmClick() override {}
  void OnModifyClick();
  void OnCopyClick();

 private:
  std::u16string team_id_;
  bool resetting_ = false;
};

class ModifyTeamDefaultRoleForm : public TeamDialogBase {
 public:
  ModifyTeamDefaultRoleForm();
  std::u16string GetSkinFile() override { return u"vqx_modify_team_default_role.xml"; }
  std::u16string GetWindowId() const override { return kModifyTeamDefaultRoleWindowId; }
  void ApplyTheme() override;

  void SetTeam(const std::u16string& team_id, const std::u16string& role);
  void OnConfirmClick() override;

 private:
  std::u16string team_id_;
};

// Create or bring forward, then move to |monitor| when given. Never null for
// a layout that loads.
NewCreateTeamForm* ShowNewCreateTeamFormOnMonitor(HMONITOR monitor, const std::u16string& id);
NewJoinTeamForm* ShowNewJoinTeamFormOnMonitor(HMONITOR monitor, const std::u16string& id);
NewRenameTeamForm* ShowNewRenameTeamFormOnMonitor(HMONITOR monitor, const std::u16string& id);
TeamCodeForm* ShowTeamCodeFormOnMonitor(HMONITOR monitor, const std::u16string& id);
ModifyTeamDefaultRoleForm* ShowModifyTeamDefaultRoleFormOnMonitor(HMONITOR monitor,
                                                                  const std::u16string& id);

// The window openers' entries; each dialog is made top-most.
void FillNewTeamOpeners(WindowOpeners* openers);

}  // namespace zettrapad
