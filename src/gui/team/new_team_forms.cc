#include "src/gui/team/new_team_forms.h"

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/content_menu.h"
#include "src/gui/base/default_window_operations.h"
#include "src/gui/base/edit_box_looks.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/team_data/team_data.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kCorner8;
using runtime_shortcuts::C;

std::u16string DialogFolder() { return GetThemeFreeFolder() + u"new_team/"; }

std::u16string Number(int value) { return nbase::Utf8ToWide(std::to_string(value)); }

}  // namespace

void TeamDialogBase::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  if (ui::Box* root = GetRoot()) {
    root->AttachBubbledEvent(ui::kEventAll, [this](ui::EventArgs* args) {
      if (args->Type == ui::kEventReturn && args->pSender && edit_ &&
          args->pSender->GetName() == edit_->GetName() && parts_.confirm) {
        if (ui::Control* confirm = FindControl(parts_.confirm)) {
          SendNotify(confirm, ui::kEventClick);
        }
      }
      return true;
    });
  }
  BindFrameButtons(this);
  edit_ = parts_.edit ? dynamic_cast<ui::RichEdit*>(FindControl(parts_.edit)) : nullptr;
  ui::Control* clear = parts_.clear ? FindControl(parts_.clear) : nullptr;
  if (edit_) {
    BindEditBoxLooks(this, edit_);
    edit_->AttachMenu(ToWeakCallback([this](ui::EventArgs*) {
      ShowTextFieldContentMenu(this, edit_, u"NOTE_NAME_CONTENT_MENU");
      return true;
    }));
    edit_->AttachTextChange(ToWeakCallback([this, clear](ui::EventArgs*) {
      if (clear) clear->SetVisible(edit_->GetTextLength() != 0);
      return true;
    }));
  }
  if (parts_.clear) {
    OnWindowControlClick(this, parts_.clear, [this, clear] {
      if (!edit_) return;
      edit_->SetText(u"");
      edit_->SetFocus();
      if (clear) clear->SetVisible(false);
    });
  }
  if (parts_.confirm) OnWindowControlClick(this, parts_.confirm, [this] { OnConfirmClick(); });
  if (FindControl(u"bb_default_team_role1")) {
    OnWindowControlClick(this, u"bb_default_team_role1", [this] { OnRoleBoxClick(); });
  }
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  ApplyTheme();
}

void TeamDialogBase::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_caption_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_caption_close_");
  if (edit_) ApplyEditBoxNormalLook(this, edit_);
  if (parts_.clear) {
    SetWindowButtonStateImages(this, parts_.clear, scale, common, u"btn_clear_text_");
  }
  if (parts_.confirm) {
    SetWindowButtonStateImages(this, parts_.confirm, scale, common, u"btn_confirm_", false,
                               kCorner8);
  }
  if (ui::Control* role = FindControl(u"bb_default_team_role1")) {
    SetWindowButtonStateImages(this, u"bb_default_team_role1", scale, DialogFolder(),
                               u"btn_default_team_role_", false, kCorner8);
    SetSubControlBkImage(role, u"control_icon_expand", scale, DialogFolder(),
                         u"icon_expand_default");
  }
  SetWindowControlBkImage(this, u"control_icon_success", scale, DialogFolder(), u"icon_success");
}

void TeamDialogBase::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Control* tip = FindControl(u"hbox_tip")) {
    tip->SetFadeVisible(true);
    tip->SetFocus();
  }
  SetWindowControlText(this, u"label_tip", text);
}

void TeamDialogBase::ShowLoading(bool show) { ShowLoadingOverlayWithRandomTip(this, show); }

bool TeamDialogBase::IsLoading() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* loading = FindControl(u"vbox_loading");
  return loading && loading->IsVisible();
}

std::u16string TeamDialogBase::GetTipText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = FindControl(u"hbox_tip");
  return tip && tip->IsVisible() ? GetWindowControlText(this, u"label_tip") : u"";
}

bool TeamDialogBase::TakeGuard() {
  ui::Control* confirm = parts_.confirm ? FindControl(parts_.confirm) : nullptr;
  return confirm && TakeClickGuard(this, confirm);
}

std::u16string TeamDialogBase::CheckTeamName(const std::u16string& name) {
  if (name.empty()) return u"团队名不能为空";
  const int most = C().max_team_name_length;
  if (nbase::WideToUtf8(name).size() > static_cast<size_t>(most)) {
    return u"团队名不能超过" + Number(most / 3) + u"个中文";
  }
  return u"";
}

std::u16string TeamDialogBase::EditText() const { return edit_ ? edit_->GetText() : u""; }

void TeamDialogBase::SetEditText(const std::u16string& text) {
  if (!edit_) return;
  edit_->SetText(text);
  if (parts_.clear) {
    if (ui::Control* clear = FindControl(parts_.clear)) clear->SetVisible(!text.empty());
  }
  edit_->SetFocus();
}

void TeamDialogBase::ShowPage(int page) {
  if (ui::Control* first = FindControl(u"vbox_page1")) first->SetFadeVisible(page == 1);
  if (ui::Control* second = FindControl(u"vbox_page2")) second->SetFadeVisible(page == 2);
}

void TeamDialogBase::UpdateRoleView() {
  auto* box = dynamic_cast<ui::Box*>(FindControl(u"bb_default_team_role1"));
  ui::Control* manager = box ? box->FindSubControl(u"hbox_manager") : nullptr;
  ui::Control* member = box ? box->FindSubControl(u"hbox_member") : nullptr;
  if (!manager || !member) return;
  manager->SetVisible(default_team_role_ == C().team_role_manager);
  member->SetVisible(default_team_role_ == C().team_role_member);
}

void TeamDialogBase::OnRoleBoxClick() {
  ui::Control* box = FindControl(u"bb_default_team_role1");
  if (!box) return;
  const ui::UiRect window = GetPos();
  const ui::UiRect rect = box->GetPosWithScrollOffset();
  ZP_OPEN(ShowTeamDefaultRoleMenu,
          ui::UiPoint{window.left + rect.left + 4, window.top + rect.bottom + 4},
          default_team_role_,
          ToWeakCallback([this](const TeamDefaultRoleSelectMenuItemOpr& choice) {
            OnRoleSelected(static_cast<int>(choice));
          }));
}

void TeamDialogBase::OnRoleSelected(int choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (choice == static_cast<int>(TeamDefaultRoleSelectMenuItemOpr::Manager)) {
    default_team_role_ = C().team_role_manager;
  } else if (choice == static_cast<int>(TeamDefaultRoleSelectMenuItemOpr::Member)) {
    default_team_role_ = C().team_role_member;
  }
  UpdateRoleView();
}

void TeamDialogBase::CloseLater(int milliseconds) {
  nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this] { Close(1); }),
                                 nbase::TimeDelta::FromMilliseconds(milliseconds));
}

NewCreateTeamForm::NewCreateTeamForm()
    : TeamDialogBase({u"re_team_name1", u"btn_clear_team_name_text1", u"btn_next1"}) {}

void NewCreateTeamForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDialogBase::InitWindow();
  OnWindowControlClick(this, u"btn_copy2", [this] { OnCopyClick(); });
}

void NewCreateTeamForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDialogBase::ApplyTheme();
  SetWindowButtonStateImages(this, u"btn_copy2", GetScalePercent(), GetThemeFreeCommonFolder(),
                             u"btn_confirm_", false, kCorner8);
}

void NewCreateTeamForm::Prepare() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowPage(1);
  SetEditText(u"");
  default_team_role_ = C().team_role_member;
  UpdateRoleView();
}

void NewCreateTeamForm::OnConfirmClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!TakeGuard()) return;
  const std::u16string name = EditText();
  if (std::u16string tip = CheckTeamName(name); !tip.empty()) return ShowTip(tip);
  ShowLoading(true);
  TeamData::CreateTeam(
      name, default_team_role_,
      ToWeakCallback(
          [this, name](bool ok, const std::u16string& message, const std::u16string&,
                       const std::u16string& code) { OnCreateResult(ok, message, code, name); }));
}

void NewCreateTeamForm::OnCreateResult(bool ok, const std::u16string& message,
                                       const std::u16string& code, const std::u16string& name) {
  ShowLoading(false);
  if (!ok) return ShowTip(message);
  ShowPage(2);
  SetWindowControlText(this, u"label_team_name2", name);
  SetWindowControlText(this, u"label_team_password2", code);
}

void NewCreateTeamForm::OnCopyClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamData::CopyTeamJoinInfo(GetWindowControlText(this, u"label_team_name2"),
                             GetWindowControlText(this, u"label_team_password2"),
                             ToWeakCallback([this](bool ok, const std::u16string& message) {
                               ShowTip(ok ? u"复制成功" : message);
                             }));
}

NewJoinTeamForm::NewJoinTeamForm()
    : TeamDialogBase({u"re_team_password1", u"btn_clear_team_password_text1", u"btn_confirm1"}) {}

void NewJoinTeamForm::ApplyTheme() { TeamDialogBase::ApplyTheme(); }

void NewJoinTeamForm::Prepare() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowPage(1);
  if (ui::Control* confirm = FindControl(u"btn_confirm1")) confirm->SetEnabled(true);
  SetEditText(u"");
}

void NewJoinTeamForm::OnConfirmClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!TakeGuard()) return;
  const std::u16string code = EditText();
  if (code.empty()) return ShowTip(u"入团口令不能为空");
  const int most = C().max_team_code_length;
  if (nbase::WideToUtf8(code).size() > static_cast<size_t>(most)) {
    return ShowTip(u"入团口令不能超过" + Number(most) + u"个数字或英文的组合");
  }
  ShowLoading(true);
  TeamData::JoinTeam(code, ToWeakCallback([this](bool ok, const std::u16string& message,
                                                 const TeamData::JoinResult& result) {
                       ShowLoading(false);
                       if (!ok) return ShowTip(message);
                       ShowPage(2);
                       SetWindowControlText(this, u"label_team_name2", result.team_name);
                       std::u16string role = C().team_role_member;
                       if (TeamDataRecord team; GetTeamRecord(result.team_id, &team)) {
                         role = team.my_team_role;
                       }
                       if (ui::Control* tips = FindControl(u"vbox_tips_for_member2")) {
                         tips->SetVisible(role == C().team_role_member);
                       }
                       if (ui::Control* tips = FindControl(u"vbox_tips_for_manager2")) {
                         tips->SetVisible(role == C().team_role_manager);
                       }
                       if (ui::Control* confirm = FindControl(u"btn_confirm1")) {
                         confirm->SetEnabled(false);
                       }
                       CloseLater(2000);
                     }));
}

NewRenameTeamForm::NewRenameTeamForm()
    : TeamDialogBase({u"re_team_name1", u"btn_clear_team_name_text1", u"btn_confirm1"}) {}

void NewRenameTeamForm::SetTeam(const std::u16string& team_id, const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  team_id_ = team_id;
  SetEditText(name);
}

void NewRenameTeamForm::OnConfirmClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!TakeGuard()) return;
  const std::u16string name = EditText();
  if (std::u16string tip = CheckTeamName(name); !tip.empty()) return ShowTip(tip);
  ShowLoading(true);
  TeamData::ModifyTeamName(team_id_, name,
                           ToWeakCallback([this](bool ok, const std::u16string& message) {
                             ShowLoading(false);
                             if (!ok) return ShowTip(message);
                             ShowTip(u"修改成功");
                             CloseLater(2000);
                           }));
}

TeamCodeForm::TeamCodeForm() : TeamDialogBase({nullptr, nullptr, nullptr}) {}

void TeamCodeForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDialogBase::InitWindow();
  OnWindowControlClick(this, u"btn_modify1", [this] { OnModifyClick(); });
  OnWindowControlClick(this, u"btn_copy1", [this] { OnCopyClick(); });
}

void TeamCodeForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDialogBase::ApplyTheme();
  for (const char16_t* name : {u"btn_modify1", u"btn_copy1"}) {
    SetWindowButtonStateImages(this, name, GetScalePercent(), GetThemeFreeCommonFolder(),
                               u"btn_confirm_", false, kCorner8);
  }
}

void TeamCodeForm::SetTeam(const std::u16string& team_id, const std::u16string& name,
                           const std::u16string& code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  team_id_ = team_id;
  SetWindowControlText(this, u"label_team_name1", name);
  SetWindowControlText(this, u"label_team_password1", code);
}

void TeamCodeForm::OnModifyClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (resetting_) return;
  resetting_ = true;
  TeamData::ResetTeamCode(team_id_, ToWeakCallback([this](bool ok, const std::u16string& message,
                                                          const std::u16string& code) {
                            resetting_ = false;
                            if (!ok) return ShowTip(message);
                            SetWindowControlText(this, u"label_team_password1", code);
                            ShowTip(u"修改成功");
                          }));
}

void TeamCodeForm::OnCopyClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamData::CopyTeamJoinInfo(GetWindowControlText(this, u"label_team_name1"),
                             GetWindowControlText(this, u"label_team_password1"),
                             ToWeakCallback([this](bool ok, const std::u16string& message) {
                               ShowTip(ok ? u"复制成功" : message);
                             }));
}

ModifyTeamDefaultRoleForm::ModifyTeamDefaultRoleForm()
    : TeamDialogBase({nullptr, nullptr, u"btn_confirm"}) {}

void ModifyTeamDefaultRoleForm::ApplyTheme() { TeamDialogBase::ApplyTheme(); }

void ModifyTeamDefaultRoleForm::SetTeam(const std::u16string& team_id, const std::u16string& role) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  team_id_ = team_id;
  default_team_role_ = role;
  UpdateRoleView();
}

void ModifyTeamDefaultRoleForm::OnConfirmClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(true);
  TeamData::ModifyTeamDefaultRole(team_id_, default_team_role_,
                                  ToWeakCallback([this](bool ok, const std::u16string& message) {
                                    ShowLoading(false);
                                    if (!ok) return ShowTip(message);
                                    ShowTip(u"修改成功");
                                    CloseLater(1000);
                                  }));
}

NewCreateTeamForm* ShowNewCreateTeamFormOnMonitor(HMONITOR monitor, const std::u16string& id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowFormOnMonitor<NewCreateTeamForm>(monitor, id);
}
NewJoinTeamForm* ShowNewJoinTeamFormOnMonitor(HMONITOR monitor, const std::u16string& id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowFormOnMonitor<NewJoinTeamForm>(monitor, id);
}
NewRenameTeamForm* ShowNewRenameTeamFormOnMonitor(HMONITOR monitor, const std::u16string& id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowFormOnMonitor<NewRenameTeamForm>(monitor, id);
}
TeamCodeForm* ShowTeamCodeFormOnMonitor(HMONITOR monitor, const std::u16string& id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowFormOnMonitor<TeamCodeForm>(monitor, id);
}
ModifyTeamDefaultRoleForm* ShowModifyTeamDefaultRoleFormOnMonitor(HMONITOR monitor,
                                                                  const std::u16string& id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowFormOnMonitor<ModifyTeamDefaultRoleForm>(monitor, id);
}

void FillNewTeamOpeners(WindowOpeners* o) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  o->ShowNewCreateTeamForm = [](HMONITOR monitor) {
    NewCreateTeamForm* form = ShowNewCreateTeamFormOnMonitor(monitor, kNewCreateTeamWindowId);
    if (!form) return;
    form->Prepare();
    MakeFormTopMost(form);
  };
  o->ShowNewJoinTeamForm = [](HMONITOR monitor) {
    NewJoinTeamForm* form = ShowNewJoinTeamFormOnMonitor(monitor, kNewJoinTeamWindowId);
    if (!form) return;
    form->Prepare();
    MakeFormTopMost(form);
  };
  o->ShowRenameTeamForm = [](HMONITOR monitor, const std::u16string& team_id,
                             const std::u16string& name) {
    NewRenameTeamForm* form = ShowNewRenameTeamFormOnMonitor(monitor, kNewRenameTeamWindowId);
    if (!form) return;
    form->SetTeam(team_id, name);
    MakeFormTopMost(form);
  };
  o->ShowTeamCodeForm = [](HMONITOR monitor, const std::u16string& team_id,
                           const std::u16string& name, const std::u16string& code, bool copy) {
    TeamCodeForm* form = ShowTeamCodeFormOnMonitor(monitor, kTeamCodeWindowId);
    if (!form) return;
    form->SetTeam(team_id, name, code);
    MakeFormTopMost(form);
    if (copy) {
      if (ui::Control* button = form->FindControl(u"btn_copy1")) {
        form->SendNotify(button, ui::kEventClick);
      }
    }
  };
  o->ShowModifyTeamDefaultRoleForm = [](HMONITOR monitor, const std::u16string& team_id,
                                        const std::u16string& role) {
    ModifyTeamDefaultRoleForm* form =
        ShowModifyTeamDefaultRoleFormOnMonitor(monitor, kModifyTeamDefaultRoleWindowId);
    if (!form) return;
    form->SetTeam(team_id, role);
    MakeFormTopMost(form);
  };
}

}  // namespace zettrapad
