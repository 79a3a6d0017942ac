#include "src/gui/sync_tips/sync_tips_form.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/list_box.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {
namespace {

constexpr const char16_t* kStateBoxes[] = {u"hbox_syncing", u"hbox_synced", u"hbox_failed"};

// The step kinds that close a group, and the first of each range.
constexpr int kStepUserData = 0;
constexpr int kStepTeams = 1;
constexpr int kStepCrews = 2;
constexpr int kStepFirstTeamNotes = 3;
constexpr int kStepLastTeamNotes = 10;
constexpr int kStepFirstUserNotes = 11;
constexpr int kStepLastUserNotes = 18;

}  // namespace

void SyncTipsForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  if (ui::Box* root = GetRoot()) {
    root->AttachAllEvents([](ui::EventArgs*) { return true; });
  }
  OnWindowControlClick(this, u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  BuildRows();
  ApplyTheme();
}

void SyncTipsForm::BuildRows() {
  auto* list = dynamic_cast<ui::Box*>(FindControl(u"vbox_tips_items"));
  if (!list) return;
  for (const char16_t* text : {kUserSettingsRow, kUserNotesRow, kTeamsRow, kTeamNotesRow}) {
    ui::Box* made = ui::CreateBoxFromLayout(u"sync/vqx_sync_tips_item.xml", {}, GetScalePercent());
    auto* row = dynamic_cast<ui::ListContainerElement*>(made);
    if (!row || !list->Add(row)) {
      delete made;
      continue;
    }
    bool complete = true;
    for (const char16_t* name : kStateBoxes) complete = complete && row->FindSubControl(name);
    if (complete) {
      for (const char16_t* name : kStateBoxes) {
        auto* box = dynamic_cast<ui::Box*>(row->FindSubControl(name));
        if (auto* label =
                box ? dynamic_cast<ui::Label*>(box->FindSubControl(u"label_content")) : nullptr) {
          label->SetText(text);
        }
      }
    }
    rows_[text] = row;
  }
}

void SyncTipsForm::SetRowState(const std::u16string& text, bool ok) {
  auto found = rows_.find(text);
  if (found == rows_.end()) return;
  ui::Control* syncing = found->second->FindSubControl(kStateBoxes[0]);
  ui::Control* synced = found->second->FindSubControl(kStateBoxes[1]);
  ui::Control* failed = found->second->FindSubControl(kStateBoxes[2]);
  if (!syncing || !synced || !failed) return;
  syncing->SetVisible(false);
  synced->SetVisible(ok);
  failed->SetVisible(!ok);
}

std::string SyncTipsForm::RowState(const std::u16string& text) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto found = rows_.find(text);
  if (found == rows_.end()) return "";
  const char* names[] = {"syncing", "synced", "failed"};
  for (int i = 0; i < 3; ++i) {
    ui::Control* box = found->second->FindSubControl(kStateBoxes[i]);
    if (box && box->IsVisible()) return names[i];
  }
  return "";
}

void SyncTipsForm::OnSyncStepDone(int step, bool ok) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (step == kStepUserData) return SetRowState(kUserSettingsRow, ok);
  if (step == kStepTeams || step == kStepCrews) {
    teams_ok_ = teams_ok_ && ok;
    if (step == kStepCrews) SetRowState(kTeamsRow, teams_ok_);
    return;
  }
  if (step >= kStepFirstTeamNotes && step <= kStepLastTeamNotes) {
    team_notes_ok_ = team_notes_ok_ && ok;
    if (step == kStepLastTeamNotes) SetRowState(kTeamNotesRow, team_notes_ok_);
    return;
  }
  if (step >= kStepFirstUserNotes && step <= kStepLastUserNotes) {
    user_notes_ok_ = user_notes_ok_ && ok;
    if (step == kStepLastUserNotes) SetRowState(kUserNotesRow, user_notes_ok_);
  }
}

void SyncTipsForm::ShowCompletion() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Control* line = FindControl(u"label_complete")) line->SetVisible(true);
  if (ui::Control* icon = FindControl(u"control_icon_complete")) icon->SetVisible(true);
}

void SyncTipsForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string folder = GetThemeFreeFolder() + u"sync/";
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_close_");
  SetWindowControlBkImage(this, u"control_icon_finished", scale, folder, u"icon_finished");
  for (const auto& [text, row] : rows_) {
    if (ui::Control* icon = row->FindSubControl(u"control_icon_syncing")) {
      icon->SetBkImage(BuildImageAttribute(scale, folder, u"icon_syncing", u".gif", {}, {}));
      if (auto* gif = dynamic_cast<ui::Button*>(icon)) gif->StartGifPlay();
    }
    SetSubControlBkImage(row, u"control_icon_synced", scale, folder, u"icon_finished");
    SetSubControlBkImage(row, u"control_icon_failed", scale, folder, u"icon_failed");
  }
  SetWindowControlBkImage(this, u"control_icon_complete", scale, folder, u"icon_finished");
}

SyncTipsForm* FindSyncTipsForm() { return FindForm<SyncTipsForm>(kSyncTipsWindowId); }

SyncTipsForm* ShowSyncTipsForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowFormOnMonitor<SyncTipsForm>(nullptr, kSyncTipsWindowId);
}

}  // namespace zettrapad
