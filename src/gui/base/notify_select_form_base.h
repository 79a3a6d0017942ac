// The bases of the item editors that choose how a reminder reaches the user.
//
// NotifyLimitFormBase: a popup window with a ShowTip hook for the editors'
// own messages; its theme step does nothing.
//
// NotifySelectFormBase: owns the remind part of an editor: the label that
// names the chosen ways ("label_remind_ways"), the way menu button
// ("bb_select_remind_way_menu"), and, for an item of a team note, the
// member button ("bb_select_remind_crew") and a wrapping row of member chips
// ("awb_remind_crews" inside "vbox_remind_crews"). The row holds N chip
// elements, each with "label_name" and "btn_delete_remind_crew", and one
// last element with "bb_more"; N is the layout's.
//
// The editors fill the selected ways and call RefreshRemindWays, hand the
// item's member text and the team's members to SetRemindCrews, and store
// GetRemindUserIdsText when they save.
//
// Thread: UI thread. The menus report back through weak callbacks, which do
// nothing once the editor is closed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "src/gui/base/controls/auto_wrap_box.h"
#include "src/gui/base/scale_form_base.h"
#include "src/module/data/team_data/team_members.h"

namespace zettrapad {

class NotifyLimitFormBase : public PopupFormBase {
 public:
  void ApplyTheme() override {}
  // 41: a short message in the editor.
  virtual void ShowTip(const std::u16string& text) = 0;
};

class NotifySelectFormBase : public NotifyLimitFormBase {
 public:
  // 42: the edited item belongs to a team note, so members can be chosen.
  virtual bool IsTeamItem() = 0;
  // 43: that note's team.
  virtual std::u16string GetTeamId() = 0;

  // The editor's own InitWindow and ApplyTheme call these first.
  void InitWindow() override;
  void ApplyTheme() override;

  // The remind way keys chosen, filled and read by the editors.
  std::set<std::u16string>& SelectedWays() { return selected_ways_; }
  // Candidates from |members| (a repeated user id keeps its first record),
  // and the selection from the item's stored |text|: "all", or user ids
  // joined by "," of which only candidates count.
  void SetRemindCrews(const std::u16string& text, const std::vector<TeamCrewData>& members);
  // What the item stores: empty without a way, "all", or the ids joined by ",".
  std::u16string GetRemindUserIdsText(bool all, const std::vector<std::u16string>& ids) const;
  std::u16string GetRemindUserIdsText() const {
    return GetRemindUserIdsText(all_members_, selected_ids_);
  }
  void RefreshRemindWays();

  const std::vector<std::u16string>& SelectedMemberIds() const { return selected_ids_; }
  bool IsAllMembers() const { return all_members_; }

  // The label of |ways|: "弹窗", "短信", "通知" in that order, joined by "、";
  // "不提醒" for none.
  static std::u16string RemindWaysLabel(const std::set<std::u16string>& ways);
  // Where the menus open: below the way button, left-aligned, 2 pixels
  // away; right of the member button, top-aligned, 8 pixels away.
  // |window| is the window rectangle less its shadow, |button| the button's
  // place in the window.
  static ui::UiPoint WayMenuPoint(const ui::UiRect& window, const ui::UiRect& button);
  static ui::UiPoint CrewMenuPoint(const ui::UiRect& window, const ui::UiRect& button);

  // Menu answers.
  void OnRemindWayChecked(const std::u16string& way);
  void OnRemindWayUnchecked(const std::u16string& way);
  void OnRemindCrewsSelected(bool all, const std::vector<std::u16string>& ids);

 protected:
  bool OnRemindWayButtonClick(ui::EventArgs* args);
  bool OnRemindCrewButtonClick(ui::EventArgs* args);
  bool OnDeleteRemindCrewClick(ui::EventArgs* args);
  void ShowRemindCrewsMenu(ui::UiPoint point);

 private:
  ui::UiRect VisibleWindowRect() const;
  bool IsCandidate(const std::u16string& id) const { return candidates_.count(id) > 0; }
  void RefreshRemindCrews();
  void RefreshRemindCrewItems(const std::vector<std::u16string>& ids);
  void FillRemindCrewItem(ui::Box* chip, const std::u16string& id);
  int ChipCount() const;

  ui::LabelTemplate<ui::Control>* ways_label_ = nullptr;
  ui::ButtonTemplate<ui::Box>* way_button_ = nullptr;
  ui::ButtonTemplate<ui::Box>* crew_button_ = nullptr;
  ui::Box* crews_box_ = nullptr;
  ui::AutoWrapBox* chips_row_ = nullptr;
  std::set<std::u16string> selected_ways_;
  std::map<std::u16string, TeamCrewData> candidates_;
  std::vector<std::u16string> candidate_order_;
  std::vector<std::u16string> selected_ids_;
  bool all_members_ = false;
};

}  // namespace zettrapad
