#include "src/gui/base/account_dialog_base.h"

#include <cstdlib>

#include "kit/base/format.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/app/runtime/runtime.h"
#include "src/app/runtime/thread_numbers.h"
#include "src/core/app_constants.h"
#include "src/gui/base/edit_box_looks.h"
#include "src/gui/reconfirm/reconfirm_base.h"
#include "src/gui/theme/theme_image.h"

namespace zettrapad {
namespace {

constexpr int kConfirmLockMillis = 1000;

}  // namespace

std::u16string CheckAccountNameText(std::u16string_view account) {
  if (account.empty()) return u"账号名不能为空";
  if (account.size() > static_cast<size_t>(gAppConstants->max_account_name_length)) {
    return u"账号名过长";
  }
  return {};
}

std::u16string CheckCodeTargetText(std::u16string_view target) {
  if (target.empty()) return u"手机号或邮箱不能为空";
  if (target.size() > static_cast<size_t>(gAppConstants->max_account_name_length)) {
    return u"手机号或邮箱内容过长";
  }
  return {};
}

void AccountDialogBase::BindFrame() {
  SetAppIcon();
  OnClick(u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnClick(u"btn_close", [this] { Close(1); });
  if (ui::Box* root = GetRoot()) {
    root->AttachBubbledEvent(ui::kEventAll, [this](ui::EventArgs* args) {
      if (args->Type == ui::kEventReturn && args->pSender) {
        auto it = return_buttons_.find(args->pSender->GetName());
        if (it != return_buttons_.end()) ClickControl(it->second);
      }
      return true;
    });
    root->AttachClick([](ui::EventArgs*) { return true; });
  }
  for (const char16_t* name : {u"hbox_tip", u"hbox_mask", u"hbox_mask_full", u"label_mask_tip"}) {
    if (ui::Control* control = FindControl(name)) control->SetVisible(false);
  }
}

void AccountDialogBase::OnClick(const std::u16string& name, std::function<void()> action) {
  OnWindowControlClick(this, name, std::move(action));
}

void AccountDialogBase::ClickControl(const std::u16string& name) {
  if (ui::Control* control = FindControl(name)) SendNotify(control, ui::kEventClick);
}

bool AccountDialogBase::TakeConfirmLock(const std::u16string& button) {
  ui::Control* control = FindControl(button);
  if (!control || !control->IsKeyboardEnabled()) return false;
  control->SetKeyboardEnabled(false);
  nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this, button] {
                                   if (ui::Control* c = FindControl(button)) {
                                     c->SetKeyboardEnabled(true);
                                   }
                                 }),
                                 nbase::TimeDelta::FromMilliseconds(kConfirmLockMillis));
  return true;
}

void AccountDialogBase::BindReturnKeys(std::map<std::u16string, std::u16string> edit_to_button) {
  return_buttons_ = std::move(edit_to_button);
}

void AccountDialogBase::BindClearButton(const std::u16string& edit_name,
                                        const std::u16string& button_name) {
  ui::RichEdit* edit = FindEdit(edit_name);
  ui::Control* button = FindControl(button_name);
  if (!edit) return;
  edit->AttachTextChange([edit, button](ui::EventArgs*) {
    if (button) button->SetVisible(edit->GetTextLength() != 0);
    return true;
  });
  if (button) button->SetVisible(edit->GetTextLength() != 0);
  OnClick(button_name, [this, edit_name, button_name] {
    ui::RichEdit* e = FindEdit(edit_name);
    if (!e) return;
    e->SetText(u"");
    e->SetFocus();
    if (ui::Control* b = FindControl(button_name)) b->SetVisible(false);
  });
}

void AccountDialogBase::BindEditLooks(const std::u16string& edit) {
  if (ui::RichEdit* e = FindEdit(edit)) BindEditBoxLooks(this, e);
}

void AccountDialogBase::StartCodeCountdownRefresh(const std::u16string& key) {
  countdown_key_ = key;
  RefreshCodeCountdown();
  nbase::PostRepeatedTaskToThread(kUiThreadNumber,
                                  ToWeakCallback([this] { RefreshCodeCountdown(); }),
                                  nbase::TimeDelta::FromSeconds(1));
}

void AccountDialogBase::RefreshCodeCountdown() {
  if (countdown_key_.empty()) return;
  const int32_t left = Runtime::GetInstance().GetCodeCountdown(countdown_key_);
  ui::Control* again = FindControl(u"hbox_get_code_again");
  ui::Control* button = FindControl(u"btn_get_code");
  if (left > 0) {
    SetControlText(u"label_remain_seconds", nbase::FormatWideString(u"%d", left));
    if (again && !again->IsVisible()) {
      again->SetVisible(true);
      if (button) {
        button->SetVisible(false);
        button->SetEnabled(false);
      }
    }
    return;
  }
  if (again) again->SetVisible(false);
  if (button) {
    button->SetVisible(true);
    button->SetEnabled(true);
  }
}

void AccountDialogBase::ShowTip(const std::u16string& text) {
  for (const char16_t* name : {u"hbox_mask", u"label_mask_tip"}) {
    if (ui::Control* control = FindControl(name)) control->SetVisible(false);
  }
  SetControlText(u"label_tip", text);
  if (ui::Control* tip = FindControl(u"hbox_tip")) {
    tip->SetVisible(true);
    tip->SetFocus();
  }
}

std::u16string AccountDialogBase::GetTipText() const {
  ui::Control* tip = FindControl(u"hbox_tip");
  return tip && tip->IsVisible() ? GetControlText(u"label_tip") : std::u16string();
}

void ShowLoadingOverlayWithRandomTip(ui::Window* window, bool show) {
  ui::Control* loading = window->FindControl(u"vbox_loading");
  if (!loading) return;
  loading->SetVisible(show);
  if (!show) return;
  const int tip = std::rand() % gAppConstants->loading_tip_count;
  SetWindowControlText(window, u"label_loading_tip",
                       ui::LanguageTable::GetText(nbase::FormatWideString(u"STRING_TIP_%d_", tip)));
}

void AccountDialogBase::ShowLoadingWithRandomTip(bool show) {
  ShowLoadingOverlayWithRandomTip(this, show);
}

bool AccountDialogBase::IsLoading() const {
  ui::Control* loading = FindControl(u"vbox_loading");
  return loading && loading->IsVisible();
}

bool AccountDialogBase::SetControlText(const std::u16string& name, const std::u16string& text) {
  return SetWindowControlText(this, name, text);
}

std::u16string AccountDialogBase::GetControlText(const std::u16string& name) const {
  return GetWindowControlText(this, name);
}

ui::RichEdit* AccountDialogBase::FindEdit(const std::u16string& name) const {
  return dynamic_cast<ui::RichEdit*>(FindControl(name));
}

std::u16string AccountDialogBase::GetEditText(const std::u16string& name) const {
  ui::RichEdit* edit = FindEdit(name);
  return edit ? edit->GetText() : std::u16string();
}

void AccountDialogBase::ApplyFrameTheme() {
  const std::u16string common = GetThemeFreeCommonFolder();
  SetWindowButtonStateImages(this, u"btn_min", GetScalePercent(), common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", GetScalePercent(), common, u"btn_close_");
}

HMONITOR AccountDialogBase::NearestMonitor() const {
  return GetHWND() ? ui::MonitorFromWindow(GetHWND(), MONITOR_DEFAULTTONEAREST) : nullptr;
}

}  // namespace zettrapad
