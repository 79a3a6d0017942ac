/*
 * Runs the dialog that lets the user go on offline, log in or sign up. InitWindow binds the
 * buttons, and the ways out meet in OnClose, which stores the silence and decides whether the
 * start windows appear. The choice reaches OnClose through continue_offline_, which starts true
 * and is cleared by ChooseLogin and ChooseSignUp before they close the window. OfferOfflineUse is
 * the way in and does nothing while the prompt is ignored.
 */
#include "src/gui/offline/offline_form.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/window/monitor.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/sign_in_calls.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"

namespace zettrapad {

void OfflineForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  OnWindowControlClick(this, u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_offline", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_login", [this] { ChooseLogin(); });
  OnWindowControlClick(this, u"btn_reg", [this] { ChooseSignUp(); });
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  ApplyTheme();
  // The text claims no failed connection until the service failed to answer.
  if (const auto& probe = GetSignInCalls().probe_service) {
    // The answer comes back through a weak callback, since the user can close the dialog while the
    // probe is still running.
    probe(ToWeakCallback([this](bool reached) {
      if (reached) return;
      ZLOG_APP(u"离线提示: 无法连接服务器");
      if (auto* text = dynamic_cast<ui::Label*>(FindControl(u"label_offline_text"))) {
        text->SetTextId(u"STRID_OFFLINE_UNREACHABLE_TEXT");
      }
    }));
  }
}

void OfflineForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const ui::UiRect corner{8, 8, 8, 8};
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_close_");
  SetWindowControlBkImage(this, u"control_icon_offline", scale, GetThemeFreeFolder() + u"prompt/",
                          u"icon_offline");
  SetWindowButtonStateImages(this, u"btn_offline", scale, common, u"btn_white_", false, corner);
  SetWindowButtonStateImages(this, u"btn_reg", scale, common, u"btn_confirm_", false, corner);
  SetWindowButtonStateImages(this, u"btn_login", scale, common, u"btn_confirm_", false, corner);
  SetWindowCheckBoxStateImages(this, u"cb_prompt_short_term_ignore", scale, common,
                               u"icon_checkbox_", false, ui::UiRect(0, 0, 16, 16));
}

HMONITOR OfflineForm::NearestMonitor() const {
  // Before the window has a handle there is no monitor to name, so the result is null.
  return GetHWND() ? ui::MonitorFromWindow(GetHWND(), MONITOR_DEFAULTTONEAREST) : nullptr;
}

void OfflineForm::ChooseLogin() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // This has to come before Close: OnClose reads the flag, and a true value would bring up the
  // start windows beside the login window.
  continue_offline_ = false;
  // NearestMonitor needs this window's handle, so the login window is opened while the dialog
  // still exists.
  ZP_OPEN(ShowLoginForm, NearestMonitor());
  Close(1);
}

void OfflineForm::ChooseSignUp() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  continue_offline_ = false;
  ZP_OPEN(ShowRegisterForm, NearestMonitor());
  Close(1);
}

LRESULT OfflineForm::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A second close message goes straight to the base class, so the silence is not stored twice and
  // the start windows are not shown twice.
  if (closed_) return PopupFormBase::OnClose(msg, wparam, lparam, handled);
  closed_ = true;
  auto* box =
      dynamic_cast<ui::CheckBoxTemplate<ui::Control>*>(FindControl(u"cb_prompt_short_term_ignore"));
  // The tick is read now, while the box exists; the posted task captures nothing and so does not
  // depend on the form.
  if (box && box->IsChecked()) PostToUi([] { GetSignInCalls().ignore_offline_prompt(); });
  if (continue_offline_) GetSignInCalls().show_start_windows();
  return PopupFormBase::OnClose(msg, wparam, lparam, handled);
}

void OfferOfflineUse() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (GetSignInCalls().is_offline_prompt_ignored()) return;
  auto* form = ShowFormOnMonitor<OfflineForm>(nullptr, kOfflineWindowId);
  if (form) MakeFormTopMost(form);
}

}  // namespace zettrapad
