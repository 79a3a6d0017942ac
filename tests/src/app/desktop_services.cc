/*
 * Stands in for the desktop around the program under test: an X11 system tray, a private session
 * bus, and the notification and tray item services on a bus. The tray and each bus service run a
 * thread of their own, which the destructors stop and join. The bus services share one base that
 * owns connection, name and main loop, and passes method calls and property reads on to the
 * derived class. Test code reads the results from its own thread, so recorded data sits behind a
 * mutex or in atomics.
 */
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
#include <utility>

#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

// Two codes of different protocols that happen to share the value 0: the tray's dock request, read
// from data.l[1], and XEmbed's notice that a window is embedded, sent in data.l[1].
constexpr long kRequestDock = 0;
constexpr long kEmbeddedNotify = 0;

Display* AsDisplay(void* display) { return static_cast<Display*>(display); }

// |to| receives the event while |about| is the window named inside it. Format 32 makes the payload
// five longs. The event may stay in Xlib's buffer, so each caller follows with XFlush or XSync.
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

// GDBus checks incoming calls against this description before they reach Method(), which relies on
// the argument positions in Notify: 0 is the application name, 2 the icon, 4 the body and 6 the
// hints.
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

// Runs on the service's thread. |data| is the BusService given when the object was registered, so
// the call lands in the derived class.
void OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
              GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  static_cast<BusService*>(data)->Method(method, parameters, invocation);
}

// GDBus wants either a value or an error set, so a null from Property() is turned into an unknown
// property error for the caller.
GVariant* OnProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                     const gchar* property, GError** error, gpointer data) {
  auto* value = static_cast<GVariant*>(static_cast<BusService*>(data)->Property(property));
  if (!value) g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "%s", property);
  return value;
}

constexpr char kWatcherIntrospection[] =
    "<node><interface name='org.kde.StatusNotifierWatcher'>"
    "<method name='RegisterStatusNotifierItem'><arg type='s' direction='in'/></method>"
    "<method name='RegisterStatusNotifierHost'><arg type='s' direction='in'/></method>"
    "<property name='RegisteredStatusNotifierItems' type='as' access='read'/>"
    "<property name='IsStatusNotifierHostRegistered' type='b' access='read'/>"
    "<property name='ProtocolVersion' type='i' access='read'/>"
    "<signal name='StatusNotifierItemRegistered'><arg type='s'/></signal>"
    "<signal name='StatusNotifierHostRegistered'/>"
    "<signal name='StatusNotifierHostUnregistered'/>"
    "</interface></node>";

}  // namespace

// The thread must be joined before the display is closed, because Run() uses that connection until
// it returns.
TrayHost::~TrayHost() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (display_) XCloseDisplay(AsDisplay(display_));
}

// Becomes the tray of the screen: creates the host window, takes the tray selection, then
// announces itself. The X calls here come before the thread starts, since afterwards Run() works
// on the same connection. On failure the display stays open until the destructor closes it.
bool TrayHost::Start(const std::string& display_name) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return false;
  display_ = display;
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  Window host =
      XCreateSimpleWindow(display, root, kX, kY, 24, 24, 0, 0, WhitePixel(display, screen));
  host_ = host;
  // Override-redirect keeps a window manager from moving or framing the host, so it stays at kX,
  // kY.
  XSetWindowAttributes attributes = {};
  attributes.override_redirect = True;
  XChangeWindowAttributes(display, host, CWOverrideRedirect, &attributes);
  // An icon that goes (hidden or destroyed) is told of.
  XSelectInput(display, host, SubstructureNotifyMask);
  XMapRaised(display, host);
  // The selection carries the screen number: screen 0 gives "_NET_SYSTEM_TRAY_S0".
  const std::string selection_name = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
  const Atom selection = XInternAtom(display, selection_name.c_str(), False);
  XSetSelectionOwner(display, selection, host, CurrentTime);
  // XSetSelectionOwner reports no result, so asking for the owner is the way to learn whether the
  // host got the selection.
  if (XGetSelectionOwner(display, selection) != host) return false;
  // Programs that started before the tray wait for this MANAGER message on the root window; it
  // names the selection and its new owner.
  SendClientMessage(display, root, XInternAtom(display, "MANAGER", False), StructureNotifyMask,
                    {CurrentTime, static_cast<long>(selection), static_cast<long>(host), 0, 0},
                    root);
  XFlush(display);
  thread_ = std::thread([this] { Run(); });
  return true;
}

// Handles one event per turn and looks at |stop_| between turns. XPending is asked first because
// XNextEvent would block on an empty queue and the destructor's join would then wait with it.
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
    // Only the currently docked icon clears |icon_|; the end of some other window under the host
    // changes nothing.
    if ((event.type == UnmapNotify && event.xunmap.window == icon_) ||
        (event.type == DestroyNotify && event.xdestroywindow.window == icon_)) {
      icon_ = 0;
      continue;
    }
    if (event.type != ClientMessage || event.xclient.message_type != opcode ||
        event.xclient.data.l[1] != kRequestDock) {
      continue;
    }
    const Window icon = static_cast<Window>(event.xclient.data.l[2]);
    // An icon may go before it is docked: Xlib's own handler would end the
    // test on that error.
    XSync(display, False);
    // An Xlib error handler is a plain function that cannot capture, so the flag has to be static.
    // It is reset for each dock request, so an earlier failure does not spoil a later one.
    static std::atomic<bool> failed;
    failed = false;
    XErrorHandler before = XSetErrorHandler(+[](Display*, XErrorEvent*) {
      failed = true;
      return 0;
    });
    // As a tray does: when the host goes, the server hands the icon back to
    // the root instead of destroying it under its program.
    XAddToSaveSet(display, icon);
    XReparentWindow(display, icon, host_, 0, 0);
    XResizeWindow(display, icon, 24, 24);
    XMapRaised(display, icon);
    SendClientMessage(display, icon, xembed, NoEventMask,
                      {CurrentTime, kEmbeddedNotify, 0, static_cast<long>(host_), 0}, icon);
    // Errors arrive asynchronously. This waits until the server has handled the requests above, so
    // that their errors reach the temporary handler and |failed| is final before the old one
    // returns.
    XSync(display, False);
    XSetErrorHandler(before);
    if (!failed) icon_ = icon;
  }
}

// The daemon runs in the foreground as a direct child, so it is ended here and reaped with
// waitpid, leaving no zombie.
SessionBus::~SessionBus() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

// The daemon prints its address to descriptor 1, which is redirected into a file in |folder|. The
// file is then polled every 10 ms for up to 30 seconds. False means no tool, no process or no
// address in time.
bool SessionBus::Start(const std::string& folder) {
  if (!testsupport::HaveTool("dbus-daemon")) return false;
  const std::string address_file = folder + "/bus_address";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, address_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_ = testsupport::SpawnTool({"dbus-daemon", "--session", "--nofork", "--print-address=1"},
                                &actions);
  posix_spawn_file_actions_destroy(&actions);
  if (pid_ <= 0) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (address_.empty() && std::chrono::steady_clock::now() < end) {
    std::ifstream in(address_file);
    std::string line;
    // getline also succeeds on a line that is not finished yet, but then it hits the end of the
    // file and good() is false. A half-written address is thus left alone and read again on the
    // next turn.
    if (std::getline(in, line) && !line.empty() && in.good()) address_ = line;
    if (address_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !address_.empty();
}

BusService::~BusService() { Stop(); }

// Can be called more than once: the join is guarded and exchange() hands the context over a single
// time. |stop_| is set before the wake-up, so a loop woken from its wait sees it and ends.
void BusService::Stop() {
  stop_ = true;
  if (void* context = context_.load()) g_main_context_wakeup(static_cast<GMainContext*>(context));
  if (thread_.joinable()) thread_.join();
  // Ended here, not on the thread: the wake-up above may still reach it.
  if (void* context = context_.exchange(nullptr)) {
    g_main_context_unref(static_cast<GMainContext*>(context));
  }
}

// The members are filled before the thread starts, because Run() reads them without a lock. The
// wait ends when the name is requested successfully, when Run() gives up, or after 30 seconds.
bool BusService::Serve(const std::string& address, const char* name, const char* path,
                       const char* introspection) {
  address_ = address;
  name_ = name;
  path_ = path;
  introspection_ = introspection;
  thread_ = std::thread([this] { Run(); });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!owned_ && !failed_ && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return owned_;
}

// Without a destination the signal goes out to every listener on the bus. Does nothing before the
// connection is made or after Run() has dropped it.
void BusService::Emit(const char* signal, void* parameters) {
  if (!connection_) return;
  g_dbus_connection_emit_signal(static_cast<GDBusConnection*>(connection_), nullptr, path_.c_str(),
                                interface_.c_str(), signal, static_cast<GVariant*>(parameters),
                                nullptr);
}

// The thread's whole life: connect, register the object, request the name, serve until stopped,
// close. The new context is made the thread's default first, so that GDBus delivers the object's
// calls to this loop and not to the process's main context.
void BusService::Run() {
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  GError* error = nullptr;
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      address_.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection_.c_str(), nullptr);
  if (connection && node) {
    connection_ = connection;
    interface_ = node->interfaces[0]->name;
    static const GDBusInterfaceVTable vtable = {OnMethod, OnProperty, nullptr, {}};
    // Registered before the name is requested, so a client that sees the name appear finds the
    // object already there.
    g_dbus_connection_register_object(connection, path_.c_str(), node->interfaces[0], &vtable, this,
                                      nullptr, nullptr);
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", name_.c_str(), 4u), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply) {
      g_variant_unref(reply);
      // Set before |owned_|: Serve() returns on |owned_|, and a Stop() that follows must find the
      // context to wake the blocking iteration below.
      context_ = context;
      owned_ = true;
      // A stop asked before the first turn is seen at once.
      while (!stop_) g_main_context_iteration(context, TRUE);
    }
  }
  // Ends the wait in Serve() at once instead of after its 30 seconds.
  if (!owned_) failed_ = true;
  if (error) g_error_free(error);
  if (node) g_dbus_node_info_unref(node);
  // Closed here: the bus drops the name as the connection goes.
  if (connection) {
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
  }
  connection_ = nullptr;
  g_main_context_pop_thread_default(context);
  // Once the name was obtained the context belongs to Stop(), which releases it after the join.
  // Otherwise it was not published and has to be released here.
  if (!owned_) g_main_context_unref(context);
}

// The thread calls this class's Method(), so it must end while the derived part still exists; the
// base destructor would come too late for that.
NotificationServer::~NotificationServer() { Stop(); }

bool NotificationServer::Start(const std::string& folder) {
  return bus_.Start(folder) && Serve(bus_.address(), "org.freedesktop.Notifications",
                                     "/org/freedesktop/Notifications", kIntrospection);
}

// Runs on the service thread. Each branch answers the invocation, which also gives up its
// reference; a call left unanswered would keep its sender waiting until a timeout.
void NotificationServer::Method(const std::string& name, void* parameters, void* call) {
  auto* invocation = static_cast<GDBusMethodInvocation*>(call);
  auto* params = static_cast<GVariant*>(parameters);
  if (name == "Notify") {
    const gchar* app_name = nullptr;
    const gchar* icon = nullptr;
    const gchar* body = nullptr;
    // "&s" lends a pointer into |params| instead of copying, so the texts are copied into strings
    // before the call is answered.
    g_variant_get_child(params, 0, "&s", &app_name);
    g_variant_get_child(params, 2, "&s", &icon);
    g_variant_get_child(params, 4, "&s", &body);
    std::string desktop_entry;
    GVariant* hints = g_variant_get_child_value(params, 6);
    // The lookup gives null when the hint is absent or is not a string; the recorded entry is then
    // empty.
    if (GVariant* entry = g_variant_lookup_value(hints, "desktop-entry", G_VARIANT_TYPE_STRING)) {
      desktop_entry = g_variant_get_string(entry, nullptr);
      g_variant_unref(entry);
    }
    g_variant_unref(hints);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      shown_.push_back(
          {app_name ? app_name : "", icon ? icon : "", body ? body : "", desktop_entry});
    }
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

// Returns a copy made under the lock, so callers can walk it while the service thread adds more.
// Bodies() and Has() build on this copy.
std::vector<NotificationServer::Shown> NotificationServer::Notifications() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return shown_;
}

std::vector<std::string> NotificationServer::Bodies() const {
  std::vector<std::string> bodies;
  for (const Shown& shown : Notifications()) bodies.push_back(shown.body);
  return bodies;
}

// The whole body must match: "saved" is not found in "file saved".
bool NotificationServer::Has(const std::string& body) const {
  for (const std::string& shown : Bodies()) {
    if (shown == body) return true;
  }
  return false;
}

// Held registrations are answered first, while the connection they came in on is still open;
// Stop() closes it.
StatusNotifierWatcher::~StatusNotifierWatcher() {
  ReleaseRegistrations();
  Stop();
  if (client_) g_object_unref(static_cast<GDBusConnection*>(client_));
}

// A second connection serves the questions put to the item, so that those blocking calls are made
// from the test's side and do not run through the service's own connection.
bool StatusNotifierWatcher::Start(const std::string& address) {
  client_ = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  return client_ && Serve(address, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                          kWatcherIntrospection);
}

// exchange() returns the old state, so a signal goes out only on a change: two calls with true in
// a row emit one.
void StatusNotifierWatcher::SetHost(bool registered) {
  if (host_.exchange(registered) == registered) return;
  Emit(registered ? "StatusNotifierHostRegistered" : "StatusNotifierHostUnregistered", nullptr);
}

// From here on registrations are recorded and announced but their replies wait, which lets a test
// act as a slow watcher.
void StatusNotifierWatcher::HoldRegistrations() {
  std::lock_guard<std::mutex> lock(mutex_);
  hold_ = true;
}

// The list is taken out under the lock and answered outside it. A second call finds it empty, so
// no invocation is answered twice.
void StatusNotifierWatcher::ReleaseRegistrations() {
  std::vector<void*> held;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    hold_ = false;
    held.swap(held_);
  }
  for (void* invocation : held) {
    g_dbus_method_invocation_return_value(static_cast<GDBusMethodInvocation*>(invocation), nullptr);
  }
}

std::string StatusNotifierWatcher::Item() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return item_;
}

void StatusNotifierWatcher::Method(const std::string& name, void* parameters, void* call) {
  auto* invocation = static_cast<GDBusMethodInvocation*>(call);
  if (name == "RegisterStatusNotifierItem") {
    const gchar* service = nullptr;
    g_variant_get(static_cast<GVariant*>(parameters), "(&s)", &service);
    // An object path alone names an item at the caller's own name.
    std::string item = service ? service : "";
    // "/StatusNotifierItem" or an empty text becomes the caller's unique bus name, such as ":1.7";
    // a proper bus name is kept as sent.
    if (item.empty() || item[0] == '/') item = g_dbus_method_invocation_get_sender(invocation);
    bool held = false;
    {
      // |hold_| is read and the invocation stored under one lock, so a release at the same moment
      // either finds it in |held_| or has already cleared |hold_|, and then it is answered below.
      std::lock_guard<std::mutex> lock(mutex_);
      item_ = item;
      if (hold_) held_.push_back(invocation);
      held = hold_;
    }
    if (!held) g_dbus_method_invocation_return_value(invocation, nullptr);
    Emit("StatusNotifierItemRegistered", g_variant_new("(s)", item.c_str()));
  } else {
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

void* StatusNotifierWatcher::Property(const std::string& name) {
  if (name == "IsStatusNotifierHostRegistered") {
    // Counts how often the host state was asked for, so a test can tell that a program has looked.
    ++host_questions_;
    return g_variant_new_boolean(host_.load());
  }
  if (name == "ProtocolVersion") return g_variant_new_int32(0);
  if (name == "RegisteredStatusNotifierItems") {
    const std::string item = Item();
    const gchar* items[] = {item.c_str(), nullptr};
    // With no item the length is 0 and the list is empty, instead of holding one empty string.
    return g_variant_new_strv(items, item.empty() ? 0 : 1);
  }
  return nullptr;
}

// Asks the registered item itself, over |client_|, waiting up to 10 seconds. Null means that no
// item is registered or that the call failed. Otherwise the value is unpacked from its variant and
// the caller must unref it.
void* StatusNotifierWatcher::ItemProperty(const char* name) {
  const std::string item = Item();
  if (item.empty()) return nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      static_cast<GDBusConnection*>(client_), item.c_str(), "/StatusNotifierItem",
      "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", "org.kde.StatusNotifierItem", name), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
  if (!reply) return nullptr;
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  g_variant_unref(reply);
  return value;
}

// False leaves |*out| as it was: no answer, or a value of another type. An empty list of pictures
// is a valid answer and gives true with |*out| emptied.
bool StatusNotifierWatcher::ReadIcons(std::vector<Pixmap>* out) {
  auto* pixmaps = static_cast<GVariant*>(ItemProperty("IconPixmap"));
  if (!pixmaps) return false;
  bool read = false;
  if (g_variant_is_of_type(pixmaps, G_VARIANT_TYPE("a(iiay)"))) {
    out->clear();
    for (gsize i = 0; i < g_variant_n_children(pixmaps); ++i) {
      Pixmap pixmap;
      GVariant* bytes = nullptr;
      g_variant_get_child(pixmaps, i, "(ii@ay)", &pixmap.width, &pixmap.height, &bytes);
      gsize size = 0;
      const void* data = g_variant_get_fixed_array(bytes, &size, 1);
      // |data| points into |bytes|, so the pixels are copied before that is released. |size|
      // counts elements of one byte each.
      pixmap.argb.assign(static_cast<const char*>(data), size);
      g_variant_unref(bytes);
      out->push_back(std::move(pixmap));
    }
    read = true;
  }
  g_variant_unref(pixmaps);
  return read;
}

// An absent property, one of another type and an empty text all come back as an empty string.
std::string StatusNotifierWatcher::ReadText(const char* property) {
  auto* value = static_cast<GVariant*>(ItemProperty(property));
  if (!value) return std::string();
  std::string text;
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
    text = g_variant_get_string(value, nullptr);
  g_variant_unref(value);
  return text;
}

std::string StatusNotifierWatcher::ReadToolTip() {
  auto* tip = static_cast<GVariant*>(ItemProperty("ToolTip"));
  if (!tip) return std::string();
  std::string title;
  if (g_variant_is_of_type(tip, G_VARIANT_TYPE("(sa(iiay)ss)"))) {
    const gchar* text = nullptr;
    // The tooltip is icon name, pictures, title and text, in that order, so child 2 is the title.
    g_variant_get_child(tip, 2, "&s", &text);
    title = text ? text : "";
  }
  g_variant_unref(tip);
  return title;
}

// True means that the item answered without an error within 10 seconds; what it answered is not
// looked at. The pointer is only compared with null after the unref, not read.
bool StatusNotifierWatcher::Call(const char* method, int x, int y) {
  const std::string item = Item();
  if (item.empty()) return false;
  GVariant* reply = g_dbus_connection_call_sync(
      static_cast<GDBusConnection*>(client_), item.c_str(), "/StatusNotifierItem",
      "org.kde.StatusNotifierItem", method, g_variant_new("(ii)", x, y), nullptr,
      G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
  if (reply) g_variant_unref(reply);
  return reply != nullptr;
}

// Asks as a window manager does when its close button is pressed, over a connection of its own.
// True means that the request was sent; the program may close the window later or refuse.
bool RequestWindowClose(const std::string& display_name, unsigned long window) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (!display) return false;
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
  SendClientMessage(display, window, protocols, NoEventMask,
                    {static_cast<long>(delete_window), CurrentTime, 0, 0, 0}, window);
  // Makes sure that the server has taken the message before the connection is closed.
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

}  // namespace zettrapad
