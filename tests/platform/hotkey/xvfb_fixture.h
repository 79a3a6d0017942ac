// A private X server for tests that need a desktop.
#pragma once

#include <functional>
#include <string>

namespace zettrapad::testing_util {

// Starts Xvfb on a display number the server picks itself (so parallel tests
// never collide), points DISPLAY at it and stops it when destroyed.
class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // False when Xvfb is not installed or did not start; tests then skip.
  bool running() const { return pid_ > 0 && !display_.empty(); }
  // ":N".
  const std::string& display() const { return display_; }

 private:
  int pid_ = -1;
  std::string display_;
};

// Sends a key combination such as "alt+a" to the display with xdotool and waits
// for xdotool to end; false when xdotool is missing or failed.
bool SendKeysWithXdotool(const std::string& display, const std::string& keys);

// Runs the GLib main loop of this thread until |done| answers true or ten
// seconds pass (a guard against a key that never arrives); returns |done|.
bool RunMainLoopUntil(const std::function<bool()>& done);

}  // namespace zettrapad::testing_util
