// SettingForm: the settings window. A column of page options on the left, the
// pages in "tb_content" on the right; each page is built from its layout the
// first time its option is selected and kept until the window closes, so a
// page chosen again shows what the user left there (the login-device list
// alone is fetched again on every select).
//
// Machine-wide choices ("global.ini") are written before their handler
// returns; the account's choices change the account's record in memory and
// reach its file when the window closes (the hot keys after every change).
// The window is its own business base: tips and the loading overlay of what
// it starts show in it.
//
// Thread: UI thread only. Every closure handed elsewhere is bound weakly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/gui/base/business_bases.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_names.h"
#include "src/module/data/user_data/account_data.h"

namespace ui {
class Box;
class Combo;
class ListBox;
class TabBox;
}  // namespace ui

namespace zettrapad {

struct ComboSetting;

// One check box of a page: what it shows and what selecting it does.
struct SettingSwitch {
  const char16_t* page;     // the page box
  const char16_t* control;  // the check box
  std::function<bool()> is_on;
  std::function<void(bool on)> set;
};
// Every check box of the general, to-do, text and team pages, page by page.
const std::vector<SettingSwitch>& SettingSwitches();

// "周一、周二…" for the set bits of |mask|, bit 0 Monday to bit 6 Sunday.
std::u16string WeekdayLabelText(int32_t mask);

class SettingForm : public PopupFormBase, public AppFormBaseBusinessBase {
 public:
  SettingForm();
  ~SettingForm() override;

  std::u16string GetSkinFolder() override { return u"setting"; }
  std::u16string GetSkinFile() override { return u"vqx_setting.xml"; }
  std::u16string GetWindowId() const override { return kSettingWindowId; }
  void InitWindow() override;
  LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  void ApplyTheme() override;

  ScaleFormBase* GetOwnerWindow() override { return this; }
  void ShowTip(const std::u16string& text) override;
  void ShowLoading(bool show) override;
  void OnChildDialogOpened() override {}
  void OnChildDialogClosed() override {}

  // Selects the page option |option| with its select event: the page is
  // built the first time. False for a name that is no option.
  bool SelectPage(const std::u16string& option);
  // The login-device page, for a signed-in account only.
  void SelectLoginDevicePage();
  // The option selected now ("" before InitWindow).
  std::u16string GetSelectedPage() const;
  bool IsPageBuilt(const std::u16string& page_box) const;
  // The tip line's text while it shows; "" when it is hidden.
  std::u16string GetTipText() const;

  // Refreshes run by other parts of the program; each does nothing while
  // its page is not built.
  void RefreshAccountPage();
  void SetNicknameLabel(const std::u16string& text);
  void SetRemindPhoneLabel(const std::u16string& text);
  void LoadContactUsPage();
  void LoadBasePage();
  void LoadTodoPage();
  void LoadHotkeyPage();
  void LoadRemindPage();
  void LoadTextPage();
  void LoadTeamPage();
  void LoadCalendarPage();
  void LoadQuadrantPage();
  // Reloads the pages that show machine-wide or account values that a new
  // session changes: general, to-do, hot keys, reminder, text and team.
  void ReloadSessionPages();

  void RefreshHotkeyConflictLabels();
  void OnRemindTimesUp();
  void OnRemindTimesDown();
  void OnTrySoundClick();
  void OnCalendarWeekdaysChosen(int32_t mask);

  void LoadLoginDevices();
  void OnLoginDevicesLoaded(bool ok, const std::u16string& message,
                            const std::vector<UserData::LoginDeviceData>& devices);
  void OnLoginDeviceNameChanged(const std::u16string& name, const std::u16string& device_id);
  void DeleteLoginDevice(const std::u16string& device_id, const std::u16string& device_type);
  void OnLoginDevicesDeleted(bool ok, const std::u16string& message,
                             const std::vector<std::u16string>& device_ids);

 private:
  struct Page;
  static const std::vector<Page>& Pages();
  bool OnPageSelected(const Page& page);
  ui::Control* Find(const std::u16string& name) const { return FindControl(name); }
  void OnClick(const std::u16string& name, std::function<void()> action);

  // Builders: look the page's controls up, bind them, theme and load.
  void BuildAccountPage();
  void BuildBasePage();
  void BuildTodoPage();
  void BuildHotkeyPage();
  void BuildRemindPage();
  void BuildTextPage();
  void BuildTeamPage();
  void BuildCalendarPage();
  void BuildQuadrantPage();
  void BuildAboutPage();
  void BuildContactUsPage();
  void BuildLoginDevicePage();

  void ApplyAccountPageTheme();
  void ApplyBasePageTheme();
  void ApplyTodoPageTheme();
  void ApplyHotkeyPageTheme();
  void ApplyRemindPageTheme();
  void ApplyTextPageTheme();
  void ApplyTeamPageTheme();
  void ApplyCalendarPageTheme();
  void ApplyQuadrantPageTheme();
  void ApplyAboutPageTheme();
  void ApplyContactUsPageTheme();
  void ApplyLoginDeviceRowTheme(ui::Control* row, int scale);

  // The check boxes of |page_box|: bound once, loaded without events.
  void BindSwitches(const std::u16string& page_box);
  void LoadSwitches(const std::u16string& page_box);
  void ApplySwitchTheme(const std::u16string& page_box);
  // Fills |combo| from a choice table's shown texts.
  void FillCombo(const std::u16string& combo, const std::vector<std::u16string>& texts,
                 int inset = 0);
  // Fills the combo of |setting| and stores the chosen value, then runs
  // |after| (may be null).
  void BindChoiceCombo(const ComboSetting& setting, void (*after)());
  void ShowDelayMarks();
  void OnHotkeyPartSelected(const std::u16string& combo);
  void OnHotkeySwitchClick(const std::u16string& button);
  void ApplyHotkeys(bool reload_page);
  void OnCalendarWeekdaysClick();
  void OpenLinkOfLabel(const std::u16string& label);
  void CopyLabelText(const std::u16string& label);
  void FillLoginDeviceRow(ui::Control* row, const UserData::LoginDeviceData& device);
  void RenameLoginDevice(const std::u16string& device_id, const std::u16string& name);
  void ConfirmDeleteLoginDevice(const std::u16string& device_id, const std::u16string& device_type);

  ui::TabBox* tb_content_ = nullptr;
  bool maximized_ = false;
};

// The window on |monitor| (created, or the open one brought forward), top-most.
SettingForm* ShowSettingFormOnMonitor(HMONITOR monitor);
// The open settings window; nullptr when none.
SettingForm* FindSettingForm();

}  // namespace zettrapad
