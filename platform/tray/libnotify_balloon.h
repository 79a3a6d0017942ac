// Balloons as desktop notifications through libnotify (the freedesktop
// notification service on the session bus).
//
// Thread: UI thread. Failure: false when no notification service answers.
#pragma once

#include <string>

#include "platform/tray/status_icon.h"

namespace zettrapad::platform {

class LibnotifyBalloonNotifier : public BalloonNotifier {
 public:
  // |app_name| names the program to the notification service; |icon_path|,
  // a picture file, is its icon there (none when empty); |desktop_entry|,
  // the name of its desktop file without ".desktop", lets the service find
  // the program's own icon and settings (none when empty).
  explicit LibnotifyBalloonNotifier(const std::string& app_name,
                                    const std::string& icon_path = std::string(),
                                    const std::string& desktop_entry = std::string());
  bool Show(const std::u16string& title, const std::u16string& text) override;

 private:
  std::string app_name_;
  std::string icon_uri_;
  std::string desktop_entry_;
};

}  // namespace zettrapad::platform
