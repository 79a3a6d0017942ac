#include "src/gui/menu/remind_menus.h"

#include <algorithm>

#include "kit/ui/controls/button.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/list_box.h"
#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

const char16_t kCrewBoxPrefix[] = u"cb_crew_";

}  // namespace

RemindWaySelectMenu::RemindWaySelectMenu(std::set<std::u16string> ways, WayCallback on_checked,
                                         WayCallback on_unchecked)
    : ways_(std::move(ways)),
      on_checked_(std::move(on_checked)),
      on_unchecked_(std::move(on_unchecked)) {}

void RemindWaySelectMenu::InitWindow() {
  for (const std::u16string& way :
       {gAppConstants->remind_way_desktop_popup, gAppConstants->remind_way_sms,
        gAppConstants->remind_way_mobile_popup}) {
    auto* box = dynamic_cast<ui::CheckBox*>(FindControl(u"cb_" + way));
    if (!box) continue;
    box->Selected(ways_.count(way) > 0, false);
    box->AttachSelect([this, way](ui::EventArgs*) {
      if (on_checked_) on_checked_(way);
      return true;
    });
    box->AttachUnSelect([this, way](ui::EventArgs*) {
      if (on_unchecked_) on_unchecked_(way);
      return true;
    });
  }
}

SelectRemindCrewsMenu::SelectRemindCrewsMenu(std::u16string team_id, bool all,
                                             std::vector<TeamCrewData> members,
                                             std::vector<std::u16string> selected,
                                             CrewsCallback on_selected)
    : team_id_(std::move(team_id)),
      all_(all),
      members_(std::move(members)),
      selected_(std::move(selected)),
      on_selected_(std::move(on_selected)) {}

void SelectRemindCrewsMenu::InitWindow() {
  std::u16string role;
  GetMyTeamRole(team_id_, &role);
  if (auto* list = dynamic_cast<ui::ListBox*>(FindControl(u"list_remind_crews"))) {
    for (const TeamCrewData& member : members_) {
      auto* box = new ui::CheckBox;
      box->SetName(kCrewBoxPrefix + member.user_id);
      box->SetFixedHeight(30);
      box->SetText(GetMemberDisplayName(member, role));
      bool chosen = all_ || std::find(selected_.begin(), selected_.end(), member.user_id) !=
                                selected_.end();
      box->Selected(chosen, false);
      list->Add(box);
    }
  }
  if (auto* all = dynamic_cast<ui::CheckBox*>(FindControl(u"cb_all_crews"))) {
    all->Selected(all_, false);
  }
  if (ui::Control* confirm = FindControl(u"btn_confirm")) {
    confirm->AttachClick([this](ui::EventArgs*) {
      Confirm();
      return true;
    });
  }
}

void SelectRemindCrewsMenu::Confirm() {
  auto* all = dynamic_cast<ui::CheckBox*>(FindControl(u"cb_all_crews"));
  std::vector<std::u16string> ids;
  for (const TeamCrewData& member : members_) {
    auto* box = dynamic_cast<ui::CheckBox*>(FindControl(kCrewBoxPrefix + member.user_id));
    if (box && box->IsSelected()) ids.push_back(member.user_id);
  }
  CrewsCallback done = on_selected_;
  bool everyone = all && all->IsSelected();
  Close(IDOK);
  if (done) done(everyone, ids);
}

}  // namespace zettrapad
