#include "src/module/decision/tray_icon.h"

#include "platform/tray/status_icon.h"

namespace zettrapad {

TrayIcon& TrayIcon::GetInstance() {
  static TrayIcon tray;
  return tray;
}

void TrayIcon::SetPlatform(platform::StatusIcon* icon, platform::BalloonNotifier* balloons,
                           std::string icon_path) {
  icon_ = icon;
  balloons_ = balloons;
  icon_path_ = std::move(icon_path);
  if (icon_ != nullptr) {
    icon_->SetEventHandler([this](int message, int x, int y) { OnTrayMessage(message, x, y); });
  }
}

void TrayIcon::SetTrayIcon(const std::u16string& tip, const std::u16string& notice) {
  tip_ = tip.substr(0, kMaxTipLength);
  if (icon_ != nullptr) icon_->SetIcon(icon_path_, tip_);
  added_ = true;
  if (!notice.empty() && balloons_ != nullptr) {
    balloons_->Show(tip_, notice.substr(0, kMaxNoticeLength));
  }
}

void TrayIcon::DeleteTrayIcon() {
  if (icon_ != nullptr) icon_->Remove();
  added_ = false;
}

void TrayIcon::OnTrayMessage(int message, int x, int y) {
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
