#include "src/gui/base/notify_select_form_base.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/window_openers.h"

namespace zettrapad {
namespace {

// The images of the item editors, in the skin's free theme.
const char16_t kItemSettingImages[] = u"../public/theme_free/item_setting/";

std::u16string ImageAttr(const std::u16string& name) {
  return u"file='" + std::u16string(kItemSettingImages) + name + u".png'";
}

void SetControlBkImage(ui::Window* window, const std::u16string& control,
                       const std::u16string& image) {
  if (ui::Control* c = window->FindControl(control)) c->SetBkImage(ImageAttr(image));
}

std::vector<std::u16string> SplitIds(const std::u16string& text) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(u',', start);
    if (comma == std::u16string::npos) comma = text.size();
    if (comma > start) parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return parts;
}

}  // namespace

void NotifySelectFormBase::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ways_label_ = dynamic_cast<ui::LabelTemplate<ui::Control>*>(FindControl(u"label_remind_ways"));
  way_button_ =
      dynamic_cast<ui::ButtonTemplate<ui::Box>*>(FindControl(u"bb_select_remind_way_menu"));
  crew_button_ = dynamic_cast<ui::ButtonTemplate<ui::Box>*>(FindControl(u"bb_select_remind_crew"));
  crews_box_ = dynamic_cast<ui::Box*>(FindControl(u"vbox_remind_crews"));
  chips_row_ = dynamic_cast<ui::AutoWrapBox*>(FindControl(u"awb_remind_crews"));
  if (way_button_) {
    way_button_->AttachClick(
        ToWeakCallback([this](ui::EventArgs* args) { return OnRemindWayButtonClick(args); }));
  }
  auto crew_click =
      ToWeakCallback([this](ui::EventArgs* args) { return OnRemindCrewButtonClick(args); });
  if (crew_button_) crew_button_->AttachClick(crew_click);
  if (!chips_row_ || chips_row_->GetCount() == 0) return;
  for (int i = 0; i < ChipCount(); ++i) {
    auto* chip = dynamic_cast<ui::Box*>(chips_row_->GetItemAt(static_cast<size_t>(i)));
    if (!chip) continue;
    if (ui::Control* del = FindSubControlByName(chip, u"btn_delete_remind_crew")) {
      del->AttachClick(
          ToWeakCallback([this](ui::EventArgs* args) { return OnDeleteRemindCrewClick(args); }));
    }
  }
  auto* last = dynamic_cast<ui::Box*>(chips_row_->GetItemAt(static_cast<size_t>(ChipCount())));
  if (ui::Control* more = last ? FindSubControlByName(last, u"bb_more") : nullptr) {
    more->AttachClick(crew_click);
  }
}

void NotifySelectFormBase::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetControlBkImage(this, u"bb_select_remind_way_menu", u"bk_combo_default");
  SetControlBkImage(this, u"control_icon_remind_way_normal", u"icon_combo_default");
  SetControlBkImage(this, u"control_icon_remind_way_hover", u"icon_combo_hover");
  SetControlBkImage(this, u"bb_select_remind_crew", u"bk_select_remind_users");
  SetControlBkImage(this, u"control_icon_select_remind_user", u"icon_select_remind_users");
  if (!chips_row_) return;
  for (int i = 0; i < ChipCount(); ++i) {
    auto* chip = dynamic_cast<ui::Box*>(chips_row_->GetItemAt(static_cast<size_t>(i)));
    ui::Control* del = chip ? FindSubControlByName(chip, u"btn_delete_remind_crew") : nullptr;
    if (!del) continue;
    const std::u16string prefix = u"btn_delete_remind_user_";
    del->SetStateImage(ui::kControlStateNormal, ImageAttr(prefix + u"default"));
    del->SetStateImage(ui::kControlStateHot, ImageAttr(prefix + u"hover"));
    del->SetStateImage(ui::kControlStatePushed, ImageAttr(prefix + u"click"));
  }
}

int NotifySelectFormBase::ChipCount() const {
  return chips_row_ ? std::max(0, chips_row_->GetCount() - 1) : 0;
}

std::u16string NotifySelectFormBase::RemindWaysLabel(const std::set<std::u16string>& ways) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::pair<const std::u16string*, const char16_t*> labels[] = {
      {&gAppConstants->remind_way_desktop_popup, u"弹窗"},
      {&gAppConstants->remind_way_sms, u"短信"},
      {&gAppConstants->remind_way_mobile_popup, u"通知"},
  };
  std::u16string text;
  for (const auto& [key, label] : labels) {
    if (!ways.count(*key)) continue;
    if (!text.empty()) text += u"、";
    text += label;
  }
  return text.empty() ? u"不提醒" : text;
}

void NotifySelectFormBase::RefreshRemindWays() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ways_label_) ways_label_->SetText(RemindWaysLabel(selected_ways_));
  RefreshRemindCrews();
}

void NotifySelectFormBase::RefreshRemindCrews() {
  bool shown = IsTeamItem() && !selected_ways_.empty();
  if (crews_box_) crews_box_->SetVisible(shown);
  if (shown) RefreshRemindCrewItems(selected_ids_);
}

void NotifySelectFormBase::RefreshRemindCrewItems(const std::vector<std::u16string>& ids) {
  if (!chips_row_) return;
  if (ids.empty()) {
    chips_row_->SetVisible(false);
    return;
  }
  chips_row_->SetVisible(true);
  const int chips = ChipCount();
  for (int i = 0; i < chips; ++i) {
    auto* chip = dynamic_cast<ui::Box*>(chips_row_->GetItemAt(static_cast<size_t>(i)));
    if (!chip) continue;
    bool used = i < static_cast<int>(ids.size());
    chip->SetVisible(used);
    if (used) FillRemindCrewItem(chip, ids[static_cast<size_t>(i)]);
  }
  if (ui::Control* more = chips_row_->GetItemAt(static_cast<size_t>(chips))) {
    more->SetVisible(static_cast<int>(ids.size()) >= chips);
  }
}

void NotifySelectFormBase::FillRemindCrewItem(ui::Box* chip, const std::u16string& id) {
  auto* label =
      dynamic_cast<ui::LabelTemplate<ui::Control>*>(FindSubControlByName(chip, u"label_name"));
  ui::Control* del = FindSubControlByName(chip, u"btn_delete_remind_crew");
  auto member = candidates_.find(id);
  if (!label || !del || member == candidates_.end()) return;
  std::u16string role;
  GetMyTeamRole(GetTeamId(), &role);
  label->SetText(GetMemberDisplayName(member->second, role));
  del->SetDataID(member->second.user_id);
}

std::u16string NotifySelectFormBase::GetRemindUserIdsText(
    bool all, const std::vector<std::u16string>& ids) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (selected_ways_.empty()) return std::u16string();
  if (all) return u"all";
  std::u16string text;
  for (const std::u16string& id : ids) {
    if (!text.empty()) text += u",";
    text += id;
  }
  return text;
}

void NotifySelectFormBase::SetRemindCrews(const std::u16string& text,
                                          const std::vector<TeamCrewData>& members) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  candidates_.clear();
  candidate_order_.clear();
  selected_ids_.clear();
  all_members_ = false;
  for (const TeamCrewData& member : members) {
    if (!candidates_.emplace(member.user_id, member).second) continue;
    candidate_order_.push_back(member.user_id);
  }
  if (text == u"all") {
    all_members_ = true;
    selected_ids_ = candidate_order_;
  } else {
    std::vector<std::u16string> parts = SplitIds(text);
    std::set<std::u16string> wanted(parts.begin(), parts.end());
    for (const std::u16string& id : candidate_order_) {
      if (wanted.count(id)) selected_ids_.push_back(id);
    }
  }
  RefreshRemindCrews();
}

void NotifySelectFormBase::OnRemindWayChecked(const std::u16string& way) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  selected_ways_.insert(way);
  RefreshRemindWays();
}

void NotifySelectFormBase::OnRemindWayUnchecked(const std::u16string& way) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  selected_ways_.erase(way);
  RefreshRemindWays();
}

void NotifySelectFormBase::OnRemindCrewsSelected(bool all, const std::vector<std::u16string>& ids) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  all_members_ = all;
  if (all) {
    selected_ids_ = candidate_order_;
  } else {
    // Only candidates, once each: a menu never offers others.
    selected_ids_.clear();
    for (const std::u16string& id : ids) {
      if (IsCandidate(id) &&
          std::find(selected_ids_.begin(), selected_ids_.end(), id) == selected_ids_.end()) {
        selected_ids_.push_back(id);
      }
    }
  }
  RefreshRemindCrews();
}

bool NotifySelectFormBase::OnDeleteRemindCrewClick(ui::EventArgs* args) {
  auto* button = args ? dynamic_cast<ui::ButtonTemplate<ui::Control>*>(args->pSender) : nullptr;
  if (!button) return true;
  const std::u16string id = button->GetDataID();
  if (!IsCandidate(id)) return true;
  auto it = std::find(selected_ids_.begin(), selected_ids_.end(), id);
  if (it != selected_ids_.end()) selected_ids_.erase(it);
  all_members_ = false;
  RefreshRemindCrews();
  return true;
}

ui::UiRect NotifySelectFormBase::VisibleWindowRect() const { return WindowRectWithoutShadow(this); }

ui::UiPoint NotifySelectFormBase::WayMenuPoint(const ui::UiRect& window, const ui::UiRect& button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ui::UiPoint{window.left + button.left, window.top + button.bottom + 2};
}

ui::UiPoint NotifySelectFormBase::CrewMenuPoint(const ui::UiRect& window,
                                                const ui::UiRect& button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ui::UiPoint{window.left + button.right + 8, window.top + button.top};
}

bool NotifySelectFormBase::OnRemindWayButtonClick(ui::EventArgs* args) {
  ui::Control* button = args && args->pSender ? args->pSender : way_button_;
  if (!button) return true;
  ZP_OPEN(ShowRemindWayMenu, WayMenuPoint(VisibleWindowRect(), button->GetPos()), false,
          selected_ways_,
          ToWeakCallback([this](const std::u16string& way) { OnRemindWayChecked(way); }),
          ToWeakCallback([this](const std::u16string& way) { OnRemindWayUnchecked(way); }));
  return true;
}

bool NotifySelectFormBase::OnRemindCrewButtonClick(ui::EventArgs* args) {
  auto* button = args ? dynamic_cast<ui::ButtonTemplate<ui::Box>*>(args->pSender) : nullptr;
  if (!button) return true;
  ShowRemindCrewsMenu(CrewMenuPoint(VisibleWindowRect(), button->GetPos()));
  return true;
}

void NotifySelectFormBase::ShowRemindCrewsMenu(ui::UiPoint point) {
  std::vector<TeamCrewData> members;
  for (const std::u16string& id : candidate_order_) {
    auto it = candidates_.find(id);
    if (it != candidates_.end()) members.push_back(it->second);
  }
  std::u16string role;
  GetMyTeamRole(GetTeamId(), &role);
  ZP_OPEN(ShowRemindCrewsMenu, point, role, all_members_, members, selected_ids_,
          ToWeakCallback([this](bool all, const std::vector<std::u16string>& ids) {
            OnRemindCrewsSelected(all, ids);
          }));
}

}  // namespace zettrapad
