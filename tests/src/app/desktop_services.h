// Desktop services a program test stands in for, each on a thread of its
// own: the notification-area host that icons dock into, a session bus with a
// notification server that keeps what it was asked to show, and the window
// manager's close request.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zettrapad {

// Owns the notification area of |display| and docks the icons that ask, one
// at a time, in a 24 x 24 place at (kX, kY).
class TrayHost {
 public:
  static constexpr int kX = 990;
  static constexpr int kY = 4;
  TrayHost() = default;
  ~TrayHost();
  TrayHost(const TrayHost&) = delete;
  TrayHost& operator=(const TrayHost&) = delete;

  bool Start(const std::string& display);
  bool docked() const { return icon_.load() != 0; }

 private:
  void Run();

  void* display_ = nullptr;  // Display*
  unsigned long host_ = 0;   // Window
  std::atomic<unsigned long> icon_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A private session bus ("dbus-daemon --session") with a server of
// org.freedesktop.Notifications on it.
class NotificationServer {
 public:
  NotificationServer() = default;
  ~NotificationServer();
  NotificationServer(const NotificationServer&) = delete;
  NotificationServer& operator=(const NotificationServer&) = delete;

  // |folder| keeps the bus's address file.
  bool Start(const std::string& folder);
  // "DBUS_SESSION_BUS_ADDRESS=..." for the program's environment.
  std::string Environment() const { return "DBUS_SESSION_BUS_ADDRESS=" + address_; }
  // The bodies of the notifications shown so far.
  std::vector<std::string> Bodies() const;
  bool Has(const std::string& body) const;

  // Called by the server's thread.
  void Add(std::string body);

 private:
  void Run();

  pid_t bus_ = -1;
  std::string address_;
  void* loop_ = nullptr;  // GMainLoop*
  std::atomic<bool> owned_{false};
  std::atomic<bool> failed_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> bodies_;
};

// Asks the top-level window |window| on |display| to close, as a window
// manager's close button does; false when the display cannot be reached.
bool RequestWindowClose(const std::string& display, unsigned long window);

}  // namespace zettrapad
