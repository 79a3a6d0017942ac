#include "tests/src/app/desktop_services.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

constexpr long kRequestDock = 0;
constexpr long kEmbeddedNotify = 0;

Display* AsDisplay(void* display) { return static_cast<Display*>(display); }

void SendClientMessage(Display* display, Window to, Atom type, long mask, const long (&data)[5],
                       Window about) {
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = about;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display, to, False, mask, &event);
}

constexpr char kIntrospection[] =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/>"
    "<arg type='i' direction='in'/><arg type='u' direction='out'/></method>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "<method name='GetServerInformation'><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/></method>"
    "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
    "</interface></node>";

void OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
              GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto* server = static_cast<NotificationServer*>(data);
  const std::string name = method;
  if (name == "Notify") {
    const gchar* body = nullptr;
    g_variant_get_child(parameters, 4, "&s", &body);
    server->Add(body ? body : "");
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
  } else if (name == "GetCapabilities") {
    const gchar* none[] = {"body", nullptr};
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(^as)", const_cast<gchar**>(none)));
  } else if (name == "GetServerInformation") {
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(ssss)", "test", "test", "1", "1.2"));
  } else {
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

}  // namespace

TrayHost::~TrayHost() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (display_) XCloseDisplay(AsDisplay(display_));
}

bool TrayHost::Start(const std::string& display_name) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return false;
  display_ = display;
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  Window host =
      XCreateSimpleWindow(display, root, kX, kY, 24, 24, 0, 0, WhitePixel(display, screen));
  host_ = host;
  XSetWindowAttributes attributes = {};
  attributes.override_redirect = True;
  XChangeWindowAttributes(display, host, CWOverrideRedirect, &attributes);
  XMapRaised(display, host);
  const std::string selection_name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
  const Atom selection = XInternAtom(display, selection_name.c_str(), False);
  XSetSelectionOwner(display, selection, host, CurrentTime);
  if (XGetSelectionOwner(display, selection) != host) return false;
  SendClientMessage(display, root, XInternAtom(display, "MANAGER", False), StructureNotifyMask,
                    {CurrentTime, static_cast<long>(selection), static_cast<long>(host), 0, 0},
                    root);
  XFlush(display);
  thread_ = std::thread([this] { Run(); });
  return true;
}

void TrayHost::Run() {
  Display* display = AsDisplay(display_);
  const Atom opcode = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
  const Atom xembed = XInternAtom(display, "_XEMBED", False);
  while (!stop_) {
    if (!XPending(display)) {
      // Nothing queued: look again soon (the thread has no other wake-up).
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != ClientMessage || event.xclient.message_type != opcode ||
        event.xclient.data.l[1] != kRequestDock) {
      continue;
    }
    const Window icon = static_cast<Window>(event.xclient.data.l[2]);
    XReparentWindow(display, icon, host_, 0, 0);
    XResizeWindow(display, icon, 24, 24);
    XMapRaised(display, icon);
    SendClientMessage(display, icon, xembed, NoEventMask,
                      {CurrentTime, kEmbeddedNotify, 0, static_cast<long>(host_), 0}, icon);
    XFlush(display);
    icon_ = icon;
  }
}

NotificationServer::~NotificationServer() {
  if (loop_) g_main_loop_quit(static_cast<GMainLoop*>(loop_));
  if (thread_.joinable()) thread_.join();
  if (bus_ > 0) {
    kill(bus_, SIGTERM);
    waitpid(bus_, nullptr, 0);
  }
}

bool NotificationServer::Start(const std::string& folder) {
  if (!testsupport::HaveTool("dbus-daemon")) return false;
  const std::string address_file = folder + "/bus_address";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, address_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  bus_ = testsupport::SpawnTool({"dbus-daemon", "--session", "--nofork", "--print-address=1"},
                                &actions);
  posix_spawn_file_actions_destroy(&actions);
  if (bus_ <= 0) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (address_.empty() && std::chrono::steady_clock::now() < end) {
    std::ifstream in(address_file);
    std::string line;
    if (std::getline(in, line) && !line.empty() && in.good()) address_ = line;
    if (address_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (address_.empty()) return false;
  thread_ = std::thread([this] { Run(); });
  while (!owned_ && !failed_ && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return owned_;
}

void NotificationServer::Run() {
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  GMainLoop* loop = g_main_loop_new(context, FALSE);
  GError* error = nullptr;
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      address_.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  if (connection && node) {
    static const GDBusInterfaceVTable vtable = {OnMethod, nullptr, nullptr, {}};
    g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                      node->interfaces[0], &vtable, this, nullptr, nullptr);
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply) {
      g_variant_unref(reply);
      loop_ = loop;
      owned_ = true;
      g_main_loop_run(loop);
    }
  }
  if (!owned_) failed_ = true;
  if (error) g_error_free(error);
  if (node) g_dbus_node_info_unref(node);
  if (connection) g_object_unref(connection);
  g_main_loop_unref(loop);
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
}

void NotificationServer::Add(std::string body) {
  std::lock_guard<std::mutex> lock(mutex_);
  bodies_.push_back(std::move(body));
}

std::vector<std::string> NotificationServer::Bodies() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bodies_;
}

bool NotificationServer::Has(const std::string& body) const {
  for (const std::string& shown : Bodies()) {
    if (shown == body) return true;
  }
  return false;
}

bool RequestWindowClose(const std::string& display_name, unsigned long window) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return false;
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
  SendClientMessage(display, window, protocols, NoEventMask,
                    {static_cast<long>(delete_window), CurrentTime, 0, 0, 0}, window);
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

}  // namespace zettrapad
