// The filter header above the calendar and above the quadrant: whose items
// (everything, the user's, one team's), which members, and the two include
// boxes; and the quadrant's handlers of it. The calendar's handlers are the
// toolbar's (main_form_calendar_bar.cc).
#include <filesystem>

#include "kit/base/string_util.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/calendar/selector_entries.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/module/data/calendar_data/quadrant_data.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kMenuDrop;
const char16_t kAllMembersLabel[] = u"全部成员";
const char16_t kUnassignedLabel[] = u"未指派成员";

using gui_shortcuts::Sub;

void Show(ui::Box* parent, const char16_t* name, bool visible) {
  if (ui::Control* control = parent ? parent->FindSubControl(name) : nullptr) {
    control->SetVisible(visible);
  }
}

bool IsTeam(const ItemSettingMemberFilter& filter) { return !filter.is_all && !filter.is_user; }

std::u16string CrewCountText(int64_t count) {
  return count < 100 ? nbase::Utf8ToWide(std::to_string(count)) : std::u16string(u"99+");
}

// Shows |filter| in the header of |view|; asks for the chosen member's
// avatar through |avatar|.
void RefreshHeader(ui::Box* view, const ItemSettingMemberFilter& filter, bool include_others,
                   bool include_private, const AvatarData::AvatarListCallback& on_local,
                   const AvatarData::AvatarListCallback& on_downloaded) {
  auto* teams = Sub<ui::Box>(view, u"bb_team_list");
  const char16_t* parts[] = {
      u"box_icon_all",    u"box_icon_user",        u"box_icon_team",        u"label_content",
      u"hbox_crew_count", u"control_icon_creater", u"control_icon_manager", u"control_icon_member"};
  for (const char16_t* name : parts) {
    if (!teams || !teams->FindSubControl(name)) return;
  }
  for (const char16_t* name :
       {u"box_icon_all", u"box_icon_user", u"box_icon_team", u"hbox_crew_count",
        u"control_icon_creater", u"control_icon_manager", u"control_icon_member"}) {
    Show(teams, name, false);
  }
  auto* label = Sub<ui::Label>(teams, u"label_content");
  if (filter.is_all) {
    Show(teams, u"box_icon_all", true);
    label->SetText(u"个人及全部团队");
  } else if (filter.is_user) {
    Show(teams, u"box_icon_user", true);
    label->SetText(u"个人");
  } else {
    Show(teams, u"box_icon_team", true);
    label->SetText(filter.team_name);
    Show(teams, u"hbox_crew_count", true);
    auto* count = Sub<ui::Label>(teams, u"label_crew_count");
    if (!count) return;
    count->SetText(CrewCountText(filter.crew_num));
    Show(teams, u"control_icon_creater", filter.my_team_role == u"team_creater");
    Show(teams, u"control_icon_manager", filter.my_team_role == u"team_manager");
    Show(teams, u"control_icon_member", filter.my_team_role == u"team_member");
  }
  auto* members = Sub<ui::Box>(view, u"bb_team_members_list");
  auto* others = Sub<ui::Box>(view, u"hbox_other_user_items");
  auto* privates = Sub<ui::Box>(view, u"hbox_private_items");
  for (ui::Box* box : {members, others, privates}) {
    if (box) box->SetVisible(false);
  }
  if (!IsTeam(filter)) {
    if (privates) {
      privates->SetVisible(true);
      if (auto* check = Sub<ui::CheckBox>(privates, u"cb_private_items")) {
        check->SetCheck(include_private, false);
      }
      privates->Arrange();
    }
    if (filter.is_all && others) {
      others->SetVisible(true);
      if (auto* check = Sub<ui::CheckBox>(others, u"cb_other_user_items")) {
        check->SetCheck(include_others, false);
      }
      others->Arrange();
    }
    return;
  }
  if (!members) return;
  members->SetVisible(true);
  if (auto* name = Sub<ui::Label>(members, u"label_content"))
    name->SetText(filter.crew_display_name);
  if (filter.all_crews || filter.not_assigned) {
    Show(members, u"control_default_header", true);
    Show(members, u"control_custom_header", false);
    return;
  }
  AvatarData::GetMembersAvatars({{filter.crew_user_id, filter.crew_avatar}}, on_local,
                                on_downloaded);
}

// The chosen member's avatar, while the header still shows that member.
void ShowCrewAvatar(MainForm* form, ui::Box* view, const ItemSettingMemberFilter& filter, bool ok,
                    const std::u16string& message,
                    const std::vector<AvatarData::AvatarDataInfo>& avatars) {
  if (!ok) {
    form->ShowTip(message);
    return;
  }
  if (!IsTeam(filter) || filter.all_crews || filter.not_assigned) return;
  auto* members = Sub<ui::Box>(view, u"bb_team_members_list");
  for (const AvatarData::AvatarDataInfo& avatar : avatars) {
    if (avatar.user_id != filter.crew_user_id) continue;
    // Only a regular file is shown as a picture.
    std::error_code error;
    const bool usable = !avatar.is_default && !avatar.thumbnail_path.empty() &&
                        std::filesystem::is_regular_file(
                            std::filesystem::path(nbase::WideToUtf8(avatar.thumbnail_path)), error);
    if (usable) {
      if (ui::Control* header =
              members ? members->FindSubControl(u"control_custom_header") : nullptr) {
        header->SetBkImage(avatar.thumbnail_path);
      }
    }
    Show(members, u"control_default_header", !usable);
    Show(members, u"control_custom_header", usable);
    return;
  }
}

ui::Box* Quadrant(MainForm* form) {
  return dynamic_cast<ui::Box*>(form->FindControl(u"vbox_quadrant_view"));
}

ui::Box* Calendar(MainForm* form) {
  return dynamic_cast<ui::Box*>(form->FindControl(u"vbox_calendar_view"));
}

ui::UiPoint Below(MainForm* form, ui::Control* button) {
  const ui::UiRect window = form->GetPos();
  const ui::UiRect rc = button->GetPos();
  return {window.left + rc.left, window.top + rc.bottom + kMenuDrop};
}

void FocusIn(MainForm* form, const char16_t* name) {
  if (ui::Box* view = Quadrant(form)) {
    if (ui::Control* control = view->FindSubControl(name)) control->SetFocus();
  }
}

void SetQuadrantCrew(ItemSettingPartB* filter, bool all, bool unassigned,
                     const std::u16string& user_id, const std::u16string& avatar,
                     const std::u16string& label) {
  filter->all_crews = all;
  filter->not_assigned = unassigned;
  filter->crew_user_id = user_id;
  filter->crew_avatar = avatar;
  filter->crew_display_name = label;
}

}  // namespace

void MainForm::RefreshCalendarFilterHeader() {
  const CalendarFilterState& filter = GetCalendarState();
  auto answer = ToWeakCallback([this](bool ok, const std::u16string& message,
                                      const std::vector<AvatarData::AvatarDataInfo>& avatars) {
    OnCalendarCrewAvatar(ok, message, avatars);
  });
  RefreshHeader(Calendar(this), filter, filter.include_other_user_item, filter.include_privacy_item,
                answer, answer);
}

void MainForm::RefreshQuadrantFilterHeader() {
  const QuadrantFilter& filter = GetQuadrantState();
  auto answer = ToWeakCallback([this](bool ok, const std::u16string& message,
                                      const std::vector<AvatarData::AvatarDataInfo>& avatars) {
    OnQuadrantCrewAvatar(ok, message, avatars);
  });
  RefreshHeader(Quadrant(this), filter, filter.include_other_user_item, filter.include_privacy_item,
                answer, answer);
}

void MainForm::OnCalendarCrewAvatar(bool ok, const std::u16string& message,
                                    const std::vector<AvatarData::AvatarDataInfo>& avatars) {
  if (ok && !IsCalendarViewShown()) return;
  ShowCrewAvatar(this, Calendar(this), GetCalendarState(), ok, message, avatars);
}

void MainForm::OnQuadrantCrewAvatar(bool ok, const std::u16string& message,
                                    const std::vector<AvatarData::AvatarDataInfo>& avatars) {
  if (ok && !IsQuadrantViewShown()) return;
  ShowCrewAvatar(this, Quadrant(this), GetQuadrantState(), ok, message, avatars);
}

bool MainForm::OnQuadrantTeamListClick(ui::EventArgs* args) {
  if (!args || !args->pSender) return true;
  const QuadrantFilter& filter = GetQuadrantState();
  CalendarUserAndTeamSelectorEx current;
  if (!IsQuadrantFilterValid(filter)) {
    current.is_all = true;
  } else {
    current.is_all = filter.is_all;
    current.is_user = filter.is_user;
    if (IsTeam(filter)) current.team_id = filter.team_id;
  }
  OpenUserAndTeamMenu(this, Below(this, args->pSender), current,
                      ToWeakCallback([this](const CalendarUserAndTeamSelectorEx& c) {
                        OnQuadrantUserOrTeamSelected(c);
                      }));
  return true;
}

void MainForm::OnQuadrantUserOrTeamSelected(const CalendarUserAndTeamSelectorEx& choice) {
  FocusIn(this, u"bb_team_list");
  QuadrantFilter& filter = GetQuadrantState();
  filter.is_all = choice.is_all;
  filter.is_user = choice.is_user;
  filter.team_id = choice.team_id;
  filter.team_name = choice.team_name;
  filter.my_team_role = choice.my_team_role;
  filter.crew_num = choice.crew_num;
  if (IsTeam(filter)) SetQuadrantCrew(&filter, true, false, u"", u"", kAllMembersLabel);
  RefreshQuadrantHeader();
  LoadQuadrantLists();
}

bool MainForm::OnQuadrantMembersClick(ui::EventArgs* args) {
  if (!args || !args->pSender || !IsTeam(GetQuadrantState())) return true;
  OpenCrewMenu(
      this, Below(this, args->pSender), GetQuadrantState().team_id,
      ToWeakCallback([this](const CalendarCrewSelectorInfo& c) { OnQuadrantCrewSelected(c); }));
  return true;
}

void MainForm::OnQuadrantCrewSelected(const CalendarCrewSelectorInfo& choice) {
  FocusIn(this, u"bb_team_members_list");
  QuadrantFilter& filter = GetQuadrantState();
  if (choice.is_all) {
    SetQuadrantCrew(&filter, true, false, u"", u"", kAllMembersLabel);
  } else if (choice.is_not_assigned) {
    SetQuadrantCrew(&filter, false, true, u"", u"", kUnassignedLabel);
  } else {
    SetQuadrantCrew(&filter, false, false, choice.user_id, choice.avatar, choice.name);
  }
  RefreshQuadrantHeader();
  LoadQuadrantLists();
}

bool MainForm::OnQuadrantPrivateChecked(ui::EventArgs* args) {
  if (!MayIncludePrivateItems(this, args ? args->pSender : nullptr)) return true;
  GetQuadrantState().include_privacy_item = true;
  LoadQuadrantLists();
  return true;
}

}  // namespace zettrapad
