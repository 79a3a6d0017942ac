#include "src/gui/base/reconfirm/session_reconfirm_forms.h"

#include <algorithm>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

// The height the texts are measured within: more than any screen shows.
constexpr int kTallestTexts = 1 << 16;

}  // namespace

AbortReconfirmForm::AbortReconfirmForm()
    : ReconfirmFormBase(u"vqx_abort_reconfirm.xml", u"zettrapad_abort_reconfirm_window_id") {
  SetEnterButton(u"btn_confirm");
}

void AbortReconfirmForm::BindControls() {
  OnClick(u"btn_contact_us", [] { OpenSitePageAsync(gAppConstants->web_page_contact); });
  CloseOnClick(u"btn_confirm");
  CloseOnClick(u"btn_close");
  OnClick(u"btn_offer", [this] {
    offer_taken_ = static_cast<bool>(on_offer_);
    Close(1);
  });
}

void AbortReconfirmForm::SetAbortInfo(const std::u16string& briefs, const std::u16string& details,
                                      nbase::StdClosure on_closed) {
  SetControlText(u"label_briefs", briefs);
  SetControlText(u"label_details", details);
  on_closed_ = std::move(on_closed);
  GrowToTexts();
}

void AbortReconfirmForm::GrowToTexts() {
  ui::Control* texts = FindControl(u"vbox_texts");
  ui::Box* row = texts ? texts->GetParent() : nullptr;
  if (!row || !GetHWND()) return;
  PaintNow();  // the texts' width as laid out
  const int width = texts->GetPos().GetWidth();
  const int need = texts->EstimateSize(ui::UiSize{width, kTallestTexts}).cy;
  const int grow = need - row->GetPos().GetHeight();
  if (width <= 0 || grow <= 0) return;
  ui::UiRect pos = GetPos();
  int height = pos.GetHeight() + grow;
  int top = pos.top - grow / 2;
  ui::MonitorInfo monitor;
  if (ui::GetMonitorInfo(ui::MonitorFromWindow(GetHWND(), MONITOR_DEFAULTTONEAREST), &monitor)) {
    height = std::min(height, monitor.work.GetHeight());
    top = std::clamp(top, monitor.work.top, monitor.work.bottom - height);
  }
  MoveWindow(pos.left, top, pos.GetWidth(), height);
}

void AbortReconfirmForm::SetOffer(const std::u16string& label, nbase::StdClosure on_taken) {
  on_offer_ = std::move(on_taken);
  SetControlText(u"btn_offer", label);
  if (ui::Control* offer = FindControl(u"btn_offer")) offer->SetVisible(!!on_offer_);
}

LRESULT AbortReconfirmForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  PostToUi(offer_taken_ ? on_offer_ : on_closed_);
  handled = false;
  return 0;
}

AppStartFailedReconfirmForm::AppStartFailedReconfirmForm()
    : ReconfirmFormBase(u"vqx_app_start_failed_reconfirm.xml",
                        u"zettrapad_app_start_failed_reconfirm_window_id") {
  SetEnterButton(u"btn_confirm");
}

void AppStartFailedReconfirmForm::BindControls() {
  CloseOnClick(u"btn_close");
  CloseOnClick(u"btn_cancel");
  OnClick(u"btn_contact_us", [this] {
    if (on_contact_us) on_contact_us();
    Close(1);
  });
  OnClick(u"btn_confirm", [this] {
    confirmed_ = true;
    Close(1);
  });
}

LRESULT AppStartFailedReconfirmForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  if (on_closed) on_closed(confirmed_);
  handled = false;
  return 0;
}

void AppStartFailedReconfirmForm::ApplyTheme() {
  SetWindowButtonStateImages(this, u"btn_close", GetScalePercent(), GetThemeFreeCommonFolder(),
                             u"btn_close_");
  ApplyInformIconTheme();
}

ClearAndReloadReconfirmForm::ClearAndReloadReconfirmForm()
    : ReconfirmFormBase(u"vqx_clear_and_reload_reconfirm.xml",
                        u"zettrapad_clear_and_reload_reconfirm_window_id") {
  SetEnterButton(u"btn_confirm");
}

void ClearAndReloadReconfirmForm::BindControls() {
  CloseOnClick(u"btn_cancel");
  CloseOnClick(u"btn_close");
  OnClick(u"btn_confirm", [this] {
    if (Runtime::GetInstance().IsGuest()) {
      ZLOG_ERR(u"内部错误");
      return;
    }
    Close(1);
    PostToUi(on_confirmed_);
  });
}

void ClearAndReloadReconfirmForm::SetUnsyncedCount(size_t count) {
  if (count == 0) return;
  SetControlText(u"label_tips",
                 nbase::FormatWideString(u"还有%"
                                         u"d条修改尚未上传，清空后将丢失。将删除本机的文件夹、便签"
                                         u"和事项，并从服务器重新下载，确定继续吗？",
                                         static_cast<int>(count)));
}

ReloginReconfirmForm::ReloginReconfirmForm()
    : ReconfirmFormBase(u"vqx_relogin_reconfirm.xml", u"zettrapad_relogin_reconfirm_window_id") {
  SetEnterButton(u"btn_confirm");
}

void ReloginReconfirmForm::BindControls() {
  CloseOnClick(u"btn_cancel");
  CloseOnClick(u"btn_confirm");
  CloseOnClick(u"btn_close");
}

void ReloginReconfirmForm::SetReason(const std::u16string& reason) {
  SetControlText(u"label_relogin_reason", reason);
}

LRESULT ReloginReconfirmForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  PostToUi(on_closed_);
  handled = false;
  return 0;
}

}  // namespace zettrapad
