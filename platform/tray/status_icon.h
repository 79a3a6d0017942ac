// The notification-area icon and its balloons, as the program's tray code
// sees them: an icon with a tip that reports mouse messages, and balloon
// texts shown as desktop notifications.
//
// Mouse messages carry the numbers the program's tray delegate dispatches on:
// a left click ends with kTrayLeftButtonUp; a double click adds
// kTrayLeftButtonDoubleClick between its two clicks; the right button gives
// kTrayRightButtonDown and kTrayRightButtonUp (the menu opens on the latter),
// and a right double press kTrayRightButtonDoubleClick.
//
// Thread: UI thread. Failure: false, with a log line.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zettrapad::platform {

inline constexpr int kTrayLeftButtonUp = 514;
inline constexpr int kTrayLeftButtonDoubleClick = 515;
inline constexpr int kTrayRightButtonDown = 516;
inline constexpr int kTrayRightButtonUp = 517;
inline constexpr int kTrayRightButtonDoubleClick = 518;

// What the pointer did on the icon, as a toolkit reports it.
enum class TrayButtonAction { kPress, kDoublePress, kRelease };

// The messages one toolkit button event makes; empty for other buttons.
std::vector<int> TrayMessagesFor(TrayButtonAction action, int button);

class StatusIcon {
 public:
  // |message| one of the kTray... numbers; the pointer in screen pixels.
  using EventHandler = std::function<void(int message, int screen_x, int screen_y)>;

  virtual ~StatusIcon() = default;
  // Shows the icon (a PNG file) with |tip|, or updates a shown one.
  virtual bool SetIcon(const std::string& png_path, const std::u16string& tip) = 0;
  virtual void Remove() = 0;
  // Whether a tray shows it now (made and not removed is not enough).
  virtual bool IsShown() const = 0;
  virtual void SetEventHandler(EventHandler handler) = 0;
};

class BalloonNotifier {
 public:
  virtual ~BalloonNotifier() = default;
  // Shows |text| under |title| as a desktop notification.
  virtual bool Show(const std::u16string& title, const std::u16string& text) = 0;
};

}  // namespace zettrapad::platform
