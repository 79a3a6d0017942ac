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

// A private session bus ("dbus-daemon --session"), ended with the object.
class SessionBus {
 public:
  SessionBus() = default;
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  // |folder| keeps the bus's address file.
  bool Start(const std::string& folder);
  const std::string& address() const { return address_; }
  // "DBUS_SESSION_BUS_ADDRESS=..." for the program's environment.
  std::string Environment() const { return "DBUS_SESSION_BUS_ADDRESS=" + address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

// A service on a session bus that owns |name| and serves one object at
// |path|, on a thread of its own, until Stop (its name goes with it).
class BusService {
 public:
  virtual ~BusService();
  BusService(const BusService&) = delete;
  BusService& operator=(const BusService&) = delete;
  void Stop();

  // Called by the service's thread; |invocation| is a GDBusMethodInvocation*,
  // |parameters| a GVariant*. A property's value is a new GVariant*.
  virtual void Method(const std::string& name, void* parameters, void* invocation) = 0;
  virtual void* Property(const std::string&) { return nullptr; }

 protected:
  BusService() = default;
  bool Serve(const std::string& address, const char* name, const char* path,
             const char* introspection);
  // Emits |signal| of the served interface; |parameters| a GVariant* or null.
  void Emit(const char* signal, void* parameters);

 private:
  void Run();

  std::string address_;
  std::string name_;
  std::string path_;
  std::string introspection_;
  std::atomic<void*> context_{nullptr};  // GMainContext*
  void* connection_ = nullptr;           // GDBusConnection*, on the thread
  std::string interface_;
  std::atomic<bool> owned_{false};
  std::atomic<bool> failed_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A server of org.freedesktop.Notifications on a private session bus of its
// own, which keeps what it was asked to show.
class NotificationServer : public BusService {
 public:
  // What one notification named: the program, its icon, its body and the
  // desktop-entry hint.
  struct Shown {
    std::string app_name;
    std::string icon;
    std::string body;
    std::string desktop_entry;
  };
  NotificationServer() = default;
  ~NotificationServer() override;

  // |folder| keeps the bus's address file.
  bool Start(const std::string& folder);
  // "DBUS_SESSION_BUS_ADDRESS=..." for the program's environment.
  std::string Environment() const { return bus_.Environment(); }
  // The bodies of the notifications shown so far.
  std::vector<std::string> Bodies() const;
  std::vector<Shown> Notifications() const;
  bool Has(const std::string& body) const;

  void Method(const std::string& name, void* parameters, void* invocation) override;

 private:
  SessionBus bus_;
  mutable std::mutex mutex_;
  std::vector<Shown> shown_;
};

// A stand-in org.kde.StatusNotifierWatcher, with a host registered unless
// told otherwise, on a bus; the test reads the item that registers and calls
// it as a panel does.
class StatusNotifierWatcher : public BusService {
 public:
  StatusNotifierWatcher() = default;
  ~StatusNotifierWatcher() override;

  bool Start(const std::string& address);
  // A host (a panel) registers with the watcher or goes, as the watcher's
  // signal tells; before Start, whether one is there from the first.
  void SetHost(bool registered);
  // The bus name the item registered with; empty before.
  std::string Item() const;
  // Registrations are answered only once released, as a busy watcher's come
  // after its answer about a host.
  void HoldRegistrations();
  void ReleaseRegistrations();
  // How often the item asked whether a host is registered.
  int HostQuestions() const { return host_questions_.load(); }
  struct Pixmap {
    int width = 0;
    int height = 0;
    std::string argb;  // 4 bytes a pixel
  };
  // The item's icon pixmaps in the item's order; false when they cannot be
  // read.
  bool ReadIcons(std::vector<Pixmap>* pixmaps);
  // The item's tooltip title, or a text property such as IconName; empty when
  // it cannot be read.
  std::string ReadToolTip();
  std::string ReadText(const char* property);
  // Calls the item's |method| (Activate, ContextMenu) with a place on the
  // screen; false when the call fails.
  bool Call(const char* method, int x, int y);

  void Method(const std::string& name, void* parameters, void* invocation) override;
  void* Property(const std::string& name) override;

 private:
  // A GVariant* of the item's property, or null.
  void* ItemProperty(const char* name);

  void* client_ = nullptr;  // GDBusConnection* of the test's thread
  std::atomic<bool> host_{true};
  std::atomic<int> host_questions_{0};
  mutable std::mutex mutex_;
  std::string item_;
  bool hold_ = false;
  std::vector<void*> held_;  // GDBusMethodInvocation*
};

// Asks the top-level window |window| on |display| to close, as a window
// manager's close button does; false when the display cannot be reached.
bool RequestWindowClose(const std::string& display, unsigned long window);

}  // namespace zettrapad
