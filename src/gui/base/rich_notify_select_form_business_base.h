// RichNotifySelectFormBusinessBase: the content editor over the remind-way
// base, shared by the remind and time-axis item windows. Besides the editor
// it moves channels, recipients and content between the controls and an
// item's values, builds the rows of the windows' combo boxes, centres an
// opened drop-down list on its chosen row, and shows the windows' tip bar
// ("hbox_tip", "label_tip"; "hbox_mask" and "label_mask_tip" hide) and
// loading overlay ("vbox_loading", "label_loading_tip").
//
// Thread: UI thread; the delayed centring and every answer are weak
// callbacks of the window.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/controls/combo.h"
#include "src/core/app_constants.h"
#include "src/gui/base/item_date_time_combos.h"
#include "src/gui/base/notify_select_form_base.h"
#include "src/gui/base/rich_item_setting_form_base.h"
#include "src/gui/base/window_limit_checks.h"

namespace zettrapad {

// What a modify window opened with a completion callback hands back: once
// per close, posted after the close, the values only when the user
// confirmed.
template <class Values>
class ItemModifyReport {
 public:
  using OnDone = std::function<void(const ItemIdInfoType&, bool, const Values&)>;
  void Reset(OnDone on_done) {
    on_done_ = std::move(on_done);
    modified_ = false;
    result_ = Values{};
  }
  bool Wanted() const { return static_cast<bool>(on_done_); }
  void Confirm(const Values& values) {
    result_ = values;
    modified_ = true;
  }
  void PostOnClose(const ItemIdInfoType& item) {
    if (!on_done_) return;
    nbase::PostTaskToThread(kUiThreadNumber, [done = on_done_, item, modified = modified_,
                                              values = modified_ ? result_ : Values{}] {
      done(item, modified, values);
    });
    on_done_ = nullptr;
  }

 private:
  OnDone on_done_;
  Values result_{};
  bool modified_ = false;
};

class RichNotifySelectFormBusinessBase : public RichItemSettingFormBase<NotifySelectFormBase> {
 public:
  explicit RichNotifySelectFormBusinessBase(std::u16string kind)
      : RichItemSettingFormBase<NotifySelectFormBase>(std::move(kind)) {}

  void InitWindow() override;

  // The channels of |values| ("on" fields) become the selected ways.
  template <class Values>
  void ShowRemindWays(const Values& values) {
    const AppConstants& k = *gAppConstants;
    SelectedWays().clear();
    if (values.remind_desktop_popup == k.setting_on)
      SelectedWays().insert(k.remind_way_desktop_popup);
    if (values.remind_mobile_popup == k.setting_on)
      SelectedWays().insert(k.remind_way_mobile_popup);
    if (values.remind_sms == k.setting_on) SelectedWays().insert(k.remind_way_sms);
    RefreshRemindWays();
  }
  // The selected ways into |values|; with |need_one|, none is refused with
  // "请选择提醒方式".
  template <class Values>
  bool ReadRemindWays(Values* values, bool need_one = true) {
    const AppConstants& k = *gAppConstants;
    if (need_one && SelectedWays().empty()) {
      ShowTip(u"请选择提醒方式");
      return false;
    }
    auto on = [&](const std::u16string& way) {
      return SelectedWays().count(way) ? k.setting_on : k.setting_off;
    };
    values->remind_desktop_popup = on(k.remind_way_desktop_popup);
    values->remind_mobile_popup = on(k.remind_way_mobile_popup);
    values->remind_sms = on(k.remind_way_sms);
    return true;
  }
  // The editor's content as content JSON; empty content is refused with
  // "内容不能为空".
  bool ReadContent(std::u16string* content);
  // Whom to remind: a team item's picked members (none picked while a way is
  // on: "请选择提醒的人员"), else the user's own id while a way is on.
  bool ReadRemindUsers(std::u16string* remind_user_ids);

  // One row of a combo from the skin's row layouts, holding |text|.
  ui::Box* CreatePatternComboItem(const std::u16string& text);
  ui::Box* CreateTimeComboItem(const std::u16string& text);
  // Rows |first|..|last| written with |format| (one "%d").
  void FillTimeCombo(ui::Combo* combo, int first, int last, const char16_t* format) {
    FillTimeComboRows(combo, first, last, format, GetScalePercent());
  }
  // A press on |combo| centres its drop-down list 200 ms later.
  void CenterComboDropList(ui::Combo* combo) { BindComboCentring(this, combo); }

  void ShowTip(const std::u16string& text) override;
  void ShowLoading(bool show);
  // A save's answer: success closes the window, a failure shows its message
  // and keeps the input.
  void OnSaveDone(bool ok, const std::u16string& message);
  std::function<void(bool, const std::u16string&)> WeakSaveDone() {
    return ToWeakCallback(
        [this](bool ok, const std::u16string& message) { OnSaveDone(ok, message); });
  }

 protected:
  ui::Combo* FindCombo(const std::u16string& name) {
    return dynamic_cast<ui::Combo*>(FindControl(name));
  }
  // The item-operation check of |request|, then the content's length for
  // |kind|; a refusal is shown in the tip bar.
  bool CheckItemRequest(const ItemOperationInfoType& request);
  bool CheckContentLength(const std::u16string& kind);
  // Shows |content| in the editor; the loaded text cannot be undone.
  void LoadContentWithoutUndo(const std::u16string& content);
  // The editor's content loaded again, so that it is drawn in the current look.
  void ReloadContentLook();
  void BindCaptionButtons() { BindItemEditorCaption(this); }
  void ApplyCaptionTheme() { ApplyItemEditorCaptionTheme(this); }
};

}  // namespace zettrapad
