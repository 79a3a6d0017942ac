// RemindItemFormBase: what the remind item create and modify windows share:
// the pattern combo and its seven pages ("vbox_pattern_<key>") with their
// combos and day boxes, the once page's day list with weekday names, the
// yearly page's day count, and the reading of the input into an item's
// values with its refusals.
//
// Thread: UI thread.
#pragma once

#include <array>
#include <string>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/combo.h"
#include "src/gui/base/item_date_time_combos.h"
#include "src/gui/base/rich_notify_select_form_business_base.h"
#include "src/module/data/remind_item_data/remind_item_values.h"

namespace zettrapad {

class RemindItemFormBase : public RichNotifySelectFormBusinessBase {
 public:
  RemindItemFormBase();

  void InitWindow() override;
  void ApplyTheme() override;
  std::u16string GetSkinFolder() override { return u"remind_item"; }
  std::u16string GetWindowId() const override = 0;
  void SetContent(const std::u16string&) override {}
  std::u16string GetTeamId() override { return team_id_; }

  // The values' pattern row, its page and what the page shows.
  void ShowPattern(const RemindItemModifyInfo& values);
  // The pattern page's input into |values|; a refusal is shown.
  bool ReadPattern(RemindItemModifyInfo* values);
  // Ways, pattern, recipients and content, stopping at the first refusal.
  bool CollectInput(RemindItemModifyInfo* values);

  // Shows the values and the members: ways, pattern, content (no undo of the
  // loaded text), recipients, the focus on the content.
  void ShowValues(const RemindItemFormArgs& args);

  // The pattern combo's selection changed.
  void OnPatternSelected(int row);
  // The yearly page's month changed.
  void RefreshSolarDays();

 protected:
  // A confirm click; the window's own path.
  virtual bool OnConfirmClick(ui::EventArgs* args) = 0;

  std::u16string my_team_role_;
  std::u16string team_id_;

 private:
  struct TimeCombos {
    ui::Combo* hour = nullptr;
    ui::Combo* minute = nullptr;
  };
  void FindControls();
  void FillCombos();
  void BindHandlers();
  TimeCombos Time(const char16_t* page);
  static void ShowDays(ui::CheckBox* const* boxes, int count, int64_t bits);
  static int64_t ReadDays(ui::CheckBox* const* boxes, int count);

  ui::Combo* pattern_ = nullptr;
  ItemDateTimeCombos once_;
  ui::Combo* loop_from_hour_ = nullptr;
  ui::Combo* loop_from_minute_ = nullptr;
  ui::Combo* loop_to_hour_ = nullptr;
  ui::Combo* loop_to_minute_ = nullptr;
  ui::Combo* loop_interval_hour_ = nullptr;
  ui::Combo* loop_interval_minute_ = nullptr;
  ui::Combo* solar_month_ = nullptr;
  ui::Combo* solar_day_ = nullptr;
  ui::Combo* lunar_month_ = nullptr;
  ui::Combo* lunar_day_ = nullptr;
  std::array<ui::CheckBox*, 7> loop_days_{};
  std::array<ui::CheckBox*, 7> week_days_{};
  std::array<ui::CheckBox*, 31> month_days_{};
};

}  // namespace zettrapad
