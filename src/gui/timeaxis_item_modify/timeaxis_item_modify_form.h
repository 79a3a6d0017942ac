// TimeAxisItemModifyForm: the create window pointed at a stored time-axis
// entry. Its content, priority button and confirmation ask the team rights
// of the entry; confirming writes the change through the data layer and
// closes on success, or, when the opener gave |on_done|, writes nothing and
// hands the values to on_done after the close (every close reports once).
//
// TimeAxisItemModifyRemindForm: only the entry's reminder (date and time,
// channels, whom to remind); its change is recorded as a reminder change.
//
// Thread: UI thread; results and on_done are weak or posted closures.
#pragma once

#include "src/core/id_info.h"
#include "src/gui/base/item_date_time_combos.h"
#include "src/gui/base/item_modify_window.h"
#include "src/gui/base/notify_select_form_base.h"
#include "src/gui/base/timeaxis_item_form_base.h"

namespace zettrapad {

class TimeAxisItemModifyForm
    : public ItemModifyWindow<TimeAxisItemFormBase, TimeAxisItemFormArgs, TimeAxisItemModifyInfo> {
 public:
  std::u16string GetSkinFile() override { return u"vqx_timeaxis_item_modify.xml"; }
  std::u16string GetWindowId() const override {
    return u"zettrapad_timeaxis_item_modify_window_id";
  }

 protected:
  bool CanChangePriority() override { return IsContentEditable(); }
  void Save(const ItemIdInfoType& item, const TimeAxisItemModifyInfo& values) override {
    ModifyTimeAxisItem(item, values, WeakSaveDone());
  }
};

class TimeAxisItemModifyRemindForm : public NotifySelectFormBase {
 public:
  void InitWindow() override;
  void ApplyTheme() override;
  std::u16string GetSkinFolder() override { return u"timeaxis_item"; }
  std::u16string GetSkinFile() override { return u"vqx_timeaxis_item_modify_remind.xml"; }
  std::u16string GetWindowId() const override {
    return u"zettrapad_timeaxis_item_modify_remind_window_id";
  }
  void ShowTip(const std::u16string& text) override { ShowItemEditorTip(this, text); }
  bool IsTeamItem() override { return item_.is_team; }
  std::u16string GetTeamId() override { return item_.is_team ? item_.team_id : u""; }

  void SetItem(const ItemIdInfoType& item, const std::u16string& my_team_role);
  void LoadRemindWays(const TimeAxisItemRemindArgs& args);
  void SetDateTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute) {
    date_time_.Set(year, month, day, hour, minute);
  }

 private:
  bool OnConfirmClick(ui::EventArgs* args);

  ItemIdInfoType item_;
  std::u16string my_team_role_;
  ItemDateTimeCombos date_time_;
};

// The stored entry's values and, for a team entry, its team's members and the
// user's role; false when any of them cannot be read.
bool LoadTimeAxisItemFormArgs(const ItemIdInfoType& item, TimeAxisItemFormArgs* args);
// The same without priority and content.
bool LoadTimeAxisItemRemindArgs(const ItemIdInfoType& item, TimeAxisItemRemindArgs* args);

TimeAxisItemModifyForm* ShowTimeAxisItemModifyFormOnMonitor(HMONITOR monitor);
TimeAxisItemModifyRemindForm* ShowTimeAxisItemModifyRemindFormOnMonitor(HMONITOR monitor);

}  // namespace zettrapad
