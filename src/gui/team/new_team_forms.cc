#include "src/gui/team/new_team_forms.h"

#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/edit_box_looks.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/reconfirm/reconfirm_base.h"
#include "src/gui/theme/theme_image.h"
#include "src/module/data/team_data/team_data.h"

namespace zettrapad {

void NewTeamFormBase::InitWindow() {
  SetAppIcon();
  edit_ = dynamic_cast<ui::RichEdit*>(FindControl(u"re_input"));
  if (ui::Box* root = GetRoot()) {
    root->AttachBubbledEvent(ui::kEventAll, [this](ui::EventArgs* args) {
      if (args->Type == ui::kEventReturn && args->pSender && edit_ &&
          args->pSender->GetName() == edit_->GetName()) {
        Submit();
      }
      return true;
    });
  }
  if (edit_) BindEditBoxLooks(this, edit_);
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_submit", [this] { Submit(); });
  OnWindowControlClick(this, u"btn_done", [this] { Close(1); });
  ShowFirstPage();
  ApplyTheme();
}

void NewTeamFormBase::ApplyTheme() {
  SetWindowButtonStateImages(this, u"btn_close", GetScalePercent(), GetThemeFreeCommonFolder(),
                             u"btn_close_");
  ApplyEditBoxNormalLook(this, edit_);
}

void NewTeamFormBase::ShowFirstPage() {
  if (auto* pages = dynamic_cast<ui::TabBox*>(FindControl(u"tab_pages"))) pages->SelectItem(0);
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  if (!edit_) return;
  edit_->SetText(u"");
  edit_->SetFocus();
}

void NewTeamFormBase::Submit() {
  if (busy_) return;
  busy_ = true;
  Send(edit_ ? edit_->GetText() : std::u16string());
}

std::u16string NewTeamFormBase::GetTipText() const {
  auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(FindControl(u"label_tip"));
  ui::Control* tip = FindControl(u"hbox_tip");
  return label && tip && tip->IsVisible() ? label->GetText() : std::u16string();
}

void NewTeamFormBase::ShowTip(const std::u16string& text) {
  busy_ = false;
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(true);
  SetWindowControlText(this, u"label_tip", text);
}

void NewCreateTeamForm::Send(const std::u16string& name) {
  TeamData::CreateTeam(name, gAppConstants->team_role_member,
                       ToWeakCallback([this](bool ok, const std::u16string& message,
                                             const std::u16string&, const std::u16string& code) {
                         if (!ok) return ShowTip(message);
                         busy_ = false;
                         SetWindowControlText(this, u"label_team_code", code);
                         if (auto* pages = dynamic_cast<ui::TabBox*>(FindControl(u"tab_pages"))) {
                           pages->SelectItem(1);
                         }
                       }));
}

void NewJoinTeamForm::Send(const std::u16string& code) {
  TeamData::JoinTeam(code, ToWeakCallback([this](bool ok, const std::u16string& message,
                                                 const TeamData::JoinResult&) {
                       if (!ok) return ShowTip(message);
                       busy_ = false;
                       Close(1);
                     }));
}

NewCreateTeamForm* ShowNewCreateTeamFormOnMonitor(HMONITOR monitor, const std::u16string& id) {
  return ShowFormOnMonitor<NewCreateTeamForm>(monitor, id);
}

NewJoinTeamForm* ShowNewJoinTeamFormOnMonitor(HMONITOR monitor, const std::u16string& id) {
  return ShowFormOnMonitor<NewJoinTeamForm>(monitor, id);
}

void FillNewTeamOpeners(WindowOpeners* o) {
  const auto prepare = [](NewTeamFormBase* form) {
    if (!form) return;
    form->ShowFirstPage();
    MakeFormTopMost(form);
  };
  o->ShowNewCreateTeamForm = [prepare](HMONITOR monitor) {
    prepare(ShowNewCreateTeamFormOnMonitor(monitor, kNewCreateTeamWindowId));
  };
  o->ShowNewJoinTeamForm = [prepare](HMONITOR monitor) {
    prepare(ShowNewJoinTeamFormOnMonitor(monitor, kNewJoinTeamWindowId));
  };
}

}  // namespace zettrapad
