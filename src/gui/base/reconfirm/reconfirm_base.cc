#include "src/gui/base/reconfirm/reconfirm_base.h"

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/web_pages.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/random_ids.h"

namespace zettrapad {

bool EnterSecondsGuard::TryConfirm(int64_t now_micros) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Floor, so a reading just under a second boundary counts in the second before it.
  const int64_t seconds =
      now_micros >= 0 ? now_micros / 1'000'000 : (now_micros - 999'999) / 1'000'000;
  if (confirmed_ && seconds - last_seconds_ < 2) return false;
  confirmed_ = true;
  last_seconds_ = seconds;
  return true;
}

void PostToUi(nbase::StdClosure task) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (task) nbase::PostTaskToThread(kUiThreadNumber, std::move(task));
}

void OpenSitePageAsync(const std::u16string& path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::string url = nbase::WideToUtf8(gAppConstants->website_host + path);
  OpenWebPageOrTell(url);
}

std::u16string NewDialogId(const char16_t* prefix) { return prefix + CreateUuidString(); }

ReconfirmFormBase::ReconfirmFormBase(std::u16string skin_file, std::u16string window_id)
    : skin_file_(std::move(skin_file)), window_id_(std::move(window_id)) {}

LRESULT ReconfirmFormBase::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (msg == WM_KEYDOWN && static_cast<int>(wparam) == VK_RETURN && !enter_button_.empty()) {
    if (enter_guard_.TryConfirm(nbase::NowMicros())) {
      if (ui::Control* button = FindControl(enter_button_)) SendNotify(button, ui::kEventClick);
    }
    // Not passed on: a focused button would take the same key as a click of
    // its own, and the dialog would answer twice.
    return 0;
  }
  return ScaleFormBase::HandleMessage(msg, wparam, lparam);
}

void ReconfirmFormBase::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  BindControls();
  SetTopMost(true);
  AfterBind();
  ApplyTheme();
}

void ReconfirmFormBase::ApplyTheme() { ApplyInformIconTheme(); }

bool SetWindowControlText(ui::Window* window, const std::u16string& name,
                          const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* control = window->FindControl(name);
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(control)) {
    label->SetText(text);
    return true;
  }
  auto* box_label = dynamic_cast<ui::LabelTemplate<ui::Box>*>(control);
  if (!box_label) return false;
  box_label->SetText(text);
  return true;
}

std::u16string GetWindowControlText(const ui::Window* window, const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(window->FindControl(name));
  return label ? label->GetText() : std::u16string();
}

void OnWindowControlClick(ui::Window* window, const std::u16string& name,
                          std::function<void()> action) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* control = window->FindControl(name);
  if (!control) return;
  control->AttachClick(window->ToWeakCallback([action = std::move(action)](ui::EventArgs*) {
    action();
    return true;
  }));
}

bool ReconfirmFormBase::SetControlText(const std::u16string& name, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return SetWindowControlText(this, name, text);
}

std::u16string ReconfirmFormBase::GetControlText(const std::u16string& name) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return GetWindowControlText(this, name);
}

bool ReconfirmFormBase::IsControlSelected(const std::u16string& name) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* control = FindControl(name);
  if (auto* option = dynamic_cast<ui::OptionTemplate<ui::Control>*>(control)) {
    return option->IsSelected();
  }
  if (auto* option = dynamic_cast<ui::OptionTemplate<ui::Box>*>(control))
    return option->IsSelected();
  auto* box = dynamic_cast<ui::CheckBoxTemplate<ui::Control>*>(control);
  return box && box->IsSelected();
}

void ReconfirmFormBase::OnClick(const std::u16string& name, std::function<void()> action) {
  OnWindowControlClick(this, name, std::move(action));
}

void ReconfirmFormBase::CloseOnClick(const std::u16string& name) {
  OnClick(name, [this] { Close(1); });
}

void ReconfirmFormBase::SwallowBubbledEvents() {
  ui::Box* root = GetRoot();
  if (!root) return;
  root->AttachBubbledEvent(ui::kEventAll, [](ui::EventArgs*) { return true; });
  root->AttachBubbledEvent(ui::kEventClick, [](ui::EventArgs*) { return true; });
}

void ReconfirmFormBase::ApplyInformIconTheme() {
  SetWindowControlBkImage(this, u"control_icon_inform", GetScalePercent(),
                          GetThemeFreeFolder() + u"prompt/", u"icon_inform");
}

void ReconfirmFormBase::ApplyNeverShowTheme() {
  ApplyInformIconTheme();
  SetWindowCheckBoxStateImages(this, u"cb_never_show", GetScalePercent(),
                               GetThemeFreeCommonFolder(), u"icon_checkbox_", false,
                               ui::UiRect(0, 0, 16, 16));
}

void ReconfirmFormBase::ApplyDeleteIconTheme() {
  SetWindowControlBkImage(this, u"control_icon", GetScalePercent(),
                          GetThemeFreeFolder() + u"reconfirm/", u"icon_delete");
}

}  // namespace zettrapad
