// TimeAxisItemFormBase: what the time-axis item create and modify windows
// share: the priority button ("bb_priority" and its four icons), the five
// date and time combos, the Enter-key hint ("label_enter_key_description")
// and its switch ("btn_switch", saved at once), and the reading of the input
// into an item's values. A time-axis item needs no channel.
//
// Thread: UI thread.
#pragma once

#include <string>

#include "src/gui/base/item_date_time_combos.h"
#include "src/gui/base/rich_notify_select_form_business_base.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_values.h"

namespace zettrapad {

// The hint for Enter (|enter|) and Ctrl+Enter (|ctrl_enter|): 1 breaks the
// line, 2 confirms; the confirming key comes first.
std::u16string TimeAxisEnterKeyHint(int enter, int ctrl_enter);

// The backgrounds and arrows of the five "combo_remind_*" combos.
void ApplyTimeAxisDateTimeTheme(ui::Window* window);

class TimeAxisItemFormBase : public RichNotifySelectFormBusinessBase {
 public:
  TimeAxisItemFormBase();

  void InitWindow() override;
  void ApplyTheme() override;
  std::u16string GetSkinFolder() override { return u"timeaxis_item"; }
  void SetContent(const std::u16string&) override {}
  std::u16string GetTeamId() override { return team_id_; }

  // Shows the values and the members: ways, priority, date and time, content
  // (no undo of the loaded text), recipients, the focus on the content.
  void ShowValues(const TimeAxisItemFormArgs& args);
  // Ways, date and time, recipients, content and priority; a refusal is shown.
  bool CollectInput(TimeAxisItemModifyInfo* values);

  void RefreshEnterKeyDescription();
  // "btn_switch": Enter and Ctrl+Enter change places.
  void SwitchEnterKeys();
  void OnPriorityChosen(const std::u16string& priority);
  const std::u16string& GetPriority() const { return priority_; }
  ItemDateTimeCombos& DateTime() { return date_time_; }

 protected:
  virtual bool OnConfirmClick(ui::EventArgs* args) = 0;
  // Whether the priority menu may open.
  virtual bool CanChangePriority() { return true; }

  std::u16string my_team_role_;
  std::u16string team_id_;

 private:
  void ShowPriorityIcon();
  void OnPriorityClick(ui::Control* button);

  std::u16string priority_;
  ItemDateTimeCombos date_time_;
};

// The Enter-key hint of the open time-axis item create and modify windows,
// written again from the settings.
void RefreshTimeAxisItemEnterKeyHints();

}  // namespace zettrapad
