#include "src/gui/setting/setting_form/setting_form.h"

#include <cstdlib>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/core/tab_box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/module/decision/decision_manager.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

struct SettingForm::Page {
  const char16_t* option;
  const char16_t* box;
  const char16_t* layout;
  void (SettingForm::*build)();
  // Run on every select, after the page is shown; may be null.
  void (SettingForm::*after_select)();
};

const std::vector<SettingForm::Page>& SettingForm::Pages() {
  static const std::vector<Page> pages = {
      {u"opt_account", u"vbox_account", u"vqx_setting_1.xml", &SettingForm::BuildAccountPage,
       nullptr},
      {u"opt_base", u"vbox_base", u"vqx_setting_2.xml", &SettingForm::BuildBasePage, nullptr},
      {u"opt_todo", u"vbox_todo", u"vqx_setting_9.xml", &SettingForm::BuildTodoPage, nullptr},
      {u"opt_hotkey", u"vbox_hotkey", u"vqx_setting_3.xml", &SettingForm::BuildHotkeyPage, nullptr},
      {u"opt_remind", u"vbox_remind", u"vqx_setting_4.xml", &SettingForm::BuildRemindPage, nullptr},
      {u"opt_text", u"vbox_text", u"vqx_setting_5.xml", &SettingForm::BuildTextPage, nullptr},
      {u"opt_team", u"vbox_team", u"vqx_setting_6.xml", &SettingForm::BuildTeamPage, nullptr},
      {u"opt_calendar", u"vbox_calendar", u"vqx_setting_11.xml", &SettingForm::BuildCalendarPage,
       nullptr},
      {u"opt_quadrant", u"vbox_quadrant", u"vqx_setting_12.xml", &SettingForm::BuildQuadrantPage,
       nullptr},
      {u"opt_about", u"vbox_about", u"vqx_setting_7.xml", &SettingForm::BuildAboutPage, nullptr},
      {u"opt_contact_us", u"vbox_contact_us", u"vqx_setting_8.xml",
       &SettingForm::BuildContactUsPage, nullptr},
      {u"opt_login_device_manage", u"vbox_login_device_manage", u"vqx_setting_10.xml",
       &SettingForm::BuildLoginDevicePage, &SettingForm::LoadLoginDevices},
  };
  return pages;
}

SettingForm::SettingForm() = default;
SettingForm::~SettingForm() = default;

void SettingForm::OnClick(const std::u16string& name, std::function<void()> action) {
  OnWindowControlClick(this, name, std::move(action));
}

void SettingForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  if (ui::Box* root = GetRoot()) {
    root->AttachBubbledEvent(ui::kEventAll, [](ui::EventArgs*) { return true; });
    root->AttachBubbledEvent(ui::kEventClick, [](ui::EventArgs*) { return true; });
  }
  OnClick(u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnClick(u"btn_max", [this] {
    SendMessage(WM_SYSCOMMAND, maximized_ ? SC_RESTORE : SC_MAXIMIZE, 0);
    maximized_ = !maximized_;
  });
  OnClick(u"btn_close", [this] { Close(1); });
  tb_content_ = dynamic_cast<ui::TabBox*>(Find(u"tb_content"));
  for (const Page& page : Pages()) {
    if (ui::Control* option = Find(page.option)) {
      option->AttachSelect(
          ToWeakCallback([this, &page](ui::EventArgs*) { return OnPageSelected(page); }));
    }
  }
  for (const char16_t* hidden : {u"hbox_tip", u"hbox_mask_full", u"hbox_mask", u"label_mask_tip"}) {
    if (ui::Control* control = Find(hidden)) control->SetVisible(false);
  }
  SelectPage(u"opt_account");
  const bool guest = Runtime::GetInstance().IsGuest();
  if (!guest) {
    // Through the misc thread and back, so the window is up before the pull.
    nbase::PostTaskToThread(kGlobalMiscThreadNumber, ToWeakCallback([this] {
                              nbase::PostTaskToThread(
                                  kUiThreadNumber, ToWeakCallback([] {
                                    DecisionManager::GetInstance().PullUserData(nullptr);
                                  }));
                            }));
  }
  if (ui::Control* option = Find(u"opt_about")) {
    if (auto* box = dynamic_cast<ui::Box*>(option)) {
      if (ui::Control* tip = box->FindSubControl(u"hbox_update_tip")) {
        tip->SetVisible(DecisionManager::GetInstance().IsVersionCheckDone());
      }
    }
  }
  if (ui::Control* devices = Find(u"opt_login_device_manage")) devices->SetVisible(!guest);
  ApplyTheme();
}

bool SettingForm::OnPageSelected(const Page& page) {
  if (!tb_content_) return true;
  ui::Control* box = Find(page.box);
  if (!box) {
    ui::Box* made =
        ui::CreateBoxFromLayout(std::u16string(u"setting/") + page.layout, {}, GetScalePercent());
    if (!made) {
      ZLOG_ERR(u"内部错误");
      return true;
    }
    tb_content_->Add(made);
    (this->*page.build)();
    box = made;
  }
  const int index = tb_content_->GetItemIndex(box);
  if (index >= 0) tb_content_->SelectItem(index);
  if (page.after_select) (this->*page.after_select)();
  return true;
}

bool SettingForm::SelectPage(const std::u16string& option) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* control = dynamic_cast<ui::OptionTemplate<ui::Control>*>(Find(option));
  auto* box = dynamic_cast<ui::OptionTemplate<ui::Box>*>(Find(option));
  if (control) {
    control->Selected(true, true);
  } else if (box) {
    box->Selected(true, true);
  } else {
    return false;
  }
  return true;
}

void SettingForm::SelectLoginDevicePage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Runtime::GetInstance().IsGuest()) return;
  SelectPage(u"opt_login_device_manage");
}

std::u16string SettingForm::GetSelectedPage() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const Page& page : Pages()) {
    ui::Control* option = FindControl(page.option);
    auto* control = dynamic_cast<ui::OptionTemplate<ui::Control>*>(option);
    auto* box = dynamic_cast<ui::OptionTemplate<ui::Box>*>(option);
    if ((control && control->IsSelected()) || (box && box->IsSelected())) return page.option;
  }
  return u"";
}

bool SettingForm::IsPageBuilt(const std::u16string& page_box) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return FindControl(page_box) != nullptr;
}

std::u16string SettingForm::GetTipText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = FindControl(u"hbox_tip");
  return tip && tip->IsVisible() ? GetWindowControlText(this, u"label_tip") : std::u16string();
}

void SettingForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const char16_t* name : {u"hbox_mask", u"label_mask_tip"}) {
    if (ui::Control* control = Find(name)) control->SetVisible(false);
  }
  SetWindowControlText(this, u"label_tip", text);
  if (ui::Control* tip = Find(u"hbox_tip")) {
    tip->SetVisible(true);
    tip->SetFocus();
  }
}

void SettingForm::ShowLoading(bool show) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* loading = Find(u"vbox_loading");
  if (!loading) return;
  loading->SetVisible(show);
  if (!show) return;
  const int tip = std::rand() % gAppConstants->loading_tip_count;
  SetWindowControlText(this, u"label_loading_tip",
                       ui::LanguageTable::GetText(nbase::FormatWideString(u"STRING_TIP_%d_", tip)));
}

void SettingForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string folder = GetThemeFreeFolder() + u"setting/";
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_caption_min_");
  SetWindowButtonStateImages(this, u"btn_max", scale, common, u"btn_caption_max_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_caption_close_");
  SetWindowControlBkImage(this, u"control_icon_setting", scale, folder, u"icon_setting");
  for (const char16_t* option :
       {u"opt_account", u"opt_base", u"opt_todo", u"opt_hotkey", u"opt_remind", u"opt_text",
        u"opt_team", u"opt_about", u"opt_contact_us", u"opt_login_device_manage"}) {
    SetWindowOptionStateImages(this, option, scale, folder, u"ob_setting_item_", {6, 6, 6, 6});
  }
  if (auto* about = dynamic_cast<ui::Box*>(Find(u"opt_about"))) {
    SetSubControlBkImage(about, u"control_update_tip", scale, common, u"icon_red_point");
  }
  ApplyAccountPageTheme();
  ApplyBasePageTheme();
  ApplyTodoPageTheme();
  ApplyHotkeyPageTheme();
  ApplyRemindPageTheme();
  ApplyTextPageTheme();
  ApplyTeamPageTheme();
  ApplyAboutPageTheme();
  ApplyContactUsPageTheme();
  if (!Find(u"vbox_login_device_manage")) return;
  auto* list = dynamic_cast<ui::Box*>(Find(u"lb_login_device"));
  if (!list) {
    ZLOG_ERR(u"内部错误");
    return;
  }
  for (int i = 1; i < list->GetCount(); ++i) {
    ui::Control* row = list->GetItemAt(i);
    if (!dynamic_cast<ui::Box*>(row)) {
      ZLOG_ERR(u"内部错误");
      continue;
    }
    ApplyLoginDeviceRowTheme(row, scale);
  }
}

LRESULT SettingForm::OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::PostTaskToThread(kUiThreadNumber, [] { Runtime::GetInstance().SaveAppConfig(); });
  return PopupFormBase::OnClose(uMsg, wParam, lParam, bHandled);
}

SettingForm* FindSettingForm() { return FindForm<SettingForm>(kSettingWindowId); }

SettingForm* ShowSettingFormOnMonitor(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SettingForm* form = ShowFormOnMonitor<SettingForm>(monitor, kSettingWindowId);
  if (form) MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
