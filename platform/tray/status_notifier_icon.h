// The tray icon as a StatusNotifierItem on the session bus, for the trays
// that no longer take X11 icons (KDE Plasma, XFCE's and LXQt's panels, GNOME
// with its AppIndicator extension); the X11 icon it is given stands in where
// no org.kde.StatusNotifierWatcher answers, or one answers with no host (a
// panel that shows items) registered, and again whenever the watcher or its
// last host goes away. Where neither can show (Wayland alone with no host)
// the log says so once.
//
// The item is spoken over GDBus itself: it exports the icon as a pixmap, the
// tip as its tooltip, takes Activate as a left click and ContextMenu as a
// right click (the program opens its own menu at the pointer). It exports no
// menu of its own (Menu is "/NO_DBUSMENU"): hosts then ask for ContextMenu.
//
// Without a session bus named in the environment ($DBUS_SESSION_BUS_ADDRESS
// or $XDG_RUNTIME_DIR/bus) the X11 icon is used at once: no bus is started.
//
// Thread: UI thread, after gtk_init; the bus's answers come through the GLib
// main loop of that thread.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tray/status_icon.h"

namespace zettrapad::platform {

class StatusNotifierIcon : public StatusIcon {
 public:
  // |id| names the program to hosts ("zettrapad") and is its icon's name in the
  // icon theme; |title| shows as its name.
  StatusNotifierIcon(std::string id, std::string title, std::unique_ptr<StatusIcon> fallback);
  ~StatusNotifierIcon() override;
  StatusNotifierIcon(const StatusNotifierIcon&) = delete;
  StatusNotifierIcon& operator=(const StatusNotifierIcon&) = delete;

  bool SetIcon(const std::string& png_path, const std::u16string& tip) override;
  void Remove() override;
  bool IsShown() const override;
  void SetEventHandler(EventHandler handler) override;

  // True while a watcher with a host has the item registered (the X11 icon is
  // not shown).
  bool hosted() const { return hosted_; }

 private:
  enum class Bus { kUnasked, kConnecting, kConnected, kNone };

  void Connect();
  static void OnBus(GObject* source, GAsyncResult* result, gpointer self);
  static void OnWatcherAppeared(GDBusConnection* connection, const gchar* name, const gchar* owner,
                                gpointer self);
  static void OnWatcherVanished(GDBusConnection* connection, const gchar* name, gpointer self);
  static void OnRegistered(GObject* source, GAsyncResult* result, gpointer self);
  static void OnHostAnswer(GObject* source, GAsyncResult* result, gpointer self);
  static void OnWatcherSignal(GDBusConnection* connection, const gchar* sender, const gchar* path,
                              const gchar* interface, const gchar* signal, GVariant* parameters,
                              gpointer self);
  static void OnMethod(GDBusConnection* connection, const gchar* sender, const gchar* path,
                       const gchar* interface, const gchar* method, GVariant* parameters,
                       GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* OnGetProperty(GDBusConnection* connection, const gchar* sender,
                                 const gchar* path, const gchar* interface, const gchar* property,
                                 GError** error, gpointer self);

  void Register();
  // Asks the watcher whether a host is registered.
  void AskForHost();
  // The item while a host shows it, else the X11 icon.
  void Update();
  // The X11 icon in the item's place (no watcher) or gone (hosted).
  void UseFallback(bool use);
  void Emit(const char* signal, GVariant* parameters);
  GVariant* Pixmaps() const;
  GVariant* ToolTip() const;

  std::string id_;
  std::string title_;
  std::unique_ptr<StatusIcon> fallback_;
  EventHandler handler_;

  // What the icon shows while it is shown.
  bool shown_ = false;
  std::string png_path_;
  std::u16string tip_;
  struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> argb;  // network byte order, row by row
  };
  static Pixmap ToArgb(GdkPixbuf* pixbuf);
  std::vector<Pixmap> pixmaps_;  // smallest first

  Bus bus_ = Bus::kUnasked;
  GCancellable* cancellable_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  guint object_id_ = 0;
  guint name_id_ = 0;
  guint watch_id_ = 0;
  guint host_signal_id_ = 0;
  bool watcher_ = false;
  bool registered_ = false;  // with the watcher
  bool host_ = false;        // the watcher has a host registered
  bool hosted_ = false;
  // Calls to the watcher (the host question, the registration) not answered yet.
  int answers_awaited_ = 0;
  bool told_no_icon_ = false;
};

}  // namespace zettrapad::platform
