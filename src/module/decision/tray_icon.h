// The notification-area icon of the program and the delegate that answers it.
//
// TrayIcon keeps the icon's state as the business core sees it (added or not,
// the kept icon and tip) over the platform's status icon and balloons, which
// the program installs at start-up; without them (tests, no display) the
// state still changes and nothing shows. Mouse messages of the icon go to the
// delegate: left release (514) → slot 0, left double click (515) → slot 1,
// right release (517) → slot 2, right double press (518) → slot 3; a right
// press (516) does nothing (the menu opens on the release). A tray manager
// that appears later (or again) gets the icon docked by GtkStatusIcon itself,
// with the kept icon and tip and no balloon.
//
// Thread: the UI thread. Lives until exit.
#pragma once

#include <string>

namespace zettrapad {
namespace platform {
class StatusIcon;
class BalloonNotifier;
}  // namespace platform

class ITrayIconDelegate {
 public:
  virtual ~ITrayIconDelegate() = default;
  virtual void OnTrayLButtonUp() = 0;
  virtual void OnTrayLButtonDblClk() = 0;
  virtual void OnTrayRButtonUp() = 0;
  virtual void OnTrayRButtonDblClk() = 0;
};

class TrayIcon {
 public:
  static constexpr size_t kMaxTipLength = 127;
  static constexpr size_t kMaxNoticeLength = 255;

  static TrayIcon& GetInstance();

  // Not owned; either may be null. |icon_path| is the PNG the icon shows.
  void SetPlatform(platform::StatusIcon* icon, platform::BalloonNotifier* balloons,
                   std::string icon_path);
  void SetDelegate(ITrayIconDelegate* delegate) { delegate_ = delegate; }

  // Adds the icon with |tip| (cut to 127 UTF-16 units) when not added, else
  // changes it; a non-empty |notice| (cut to 255) shows as a balloon. A cut
  // never splits a character.
  void SetTrayIcon(const std::u16string& tip, const std::u16string& notice);
  // The icon goes; the added flag is cleared.
  void DeleteTrayIcon();
  bool is_added() const { return added_; }
  // Whether a tray shows the icon now, where the user can click it.
  bool IsSeen() const;
  const std::u16string& tip() const { return tip_; }

  // A mouse message of the icon (the platform's numbers) at a screen point.
  void OnTrayMessage(int message, int x, int y);
  int last_x() const { return last_x_; }
  int last_y() const { return last_y_; }

 private:
  platform::StatusIcon* icon_ = nullptr;
  platform::BalloonNotifier* balloons_ = nullptr;
  std::string icon_path_;
  ITrayIconDelegate* delegate_ = nullptr;
  bool added_ = false;
  std::u16string tip_;
  int last_x_ = 0;
  int last_y_ = 0;
};

}  // namespace zettrapad
