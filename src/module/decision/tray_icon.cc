#include "src/module/decision/tray_icon.h"

#include "kit/base/thread_checker.h"
#include "platform/tray/status_icon.h"

namespace zettrapad {
namespace {

// The first |units| UTF-16 units of |text|, one fewer when the last would be
// the lead of a pair whose trail is cut off.
std::u16string CutToUnits(const std::u16string& text, size_t units) {
  if (text.size() <= units) return text;
  const bool splits_pair = units > 0 && text[units - 1] >= 0xD800 && text[units - 1] <= 0xDBFF;
  return text.substr(0, splits_pair ? units - 1 : units);
}

}  // namespace

TrayIcon& TrayIcon::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static TrayIcon tray;
  return tray;
}

void TrayIcon::SetPlatform(platform::StatusIcon* icon, platform::BalloonNotifier* balloons,
                           std::string icon_path) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  icon_ = icon;
  balloons_ = balloons;
  icon_path_ = std::move(icon_path);
  if (icon_ != nullptr) {
    icon_->SetEventHandler([this](int message, int x, int y) { OnTrayMessage(message, x, y); });
  }
}

void TrayIcon::SetTrayIcon(const std::u16string& tip, const std::u16string& notice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  tip_ = CutToUnits(tip, kMaxTipLength);
  if (icon_ != nullptr) icon_->SetIcon(icon_path_, tip_);
  added_ = true;
  if (!notice.empty() && balloons_ != nullptr) {
    balloons_->Show(tip_, CutToUnits(notice, kMaxNoticeLength));
  }
}

bool TrayIcon::IsSeen() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return added_ && icon_ != nullptr && icon_->IsShown();
}

void TrayIcon::DeleteTrayIcon() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (icon_ != nullptr) icon_->Remove();
  added_ = false;
}

void TrayIcon::OnTrayMessage(int message, int x, int y) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  last_x_ = x;
  last_y_ = y;
  if (delegate_ == nullptr) return;
  switch (message) {
    case platform::kTrayLeftButtonUp:
      delegate_->OnTrayLButtonUp();
      break;
    case platform::kTrayLeftButtonDoubleClick:
      delegate_->OnTrayLButtonDblClk();
      break;
    case platform::kTrayRightButtonUp:
      delegate_->OnTrayRButtonUp();
      break;
    case platform::kTrayRightButtonDoubleClick:
      delegate_->OnTrayRButtonDblClk();
      break;
    default:
      break;  // a right press: the menu waits for the release
  }
}

}  // namespace zettrapad
