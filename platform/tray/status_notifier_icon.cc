/*
 * Exports the tray icon as an object on the session bus and falls back to a second StatusIcon
 * while no host shows it. The first SetIcon starts an asynchronous chain: Connect, OnBus, then
 * OnWatcherAppeared, which asks for a host and registers the item. The answers set the flags that
 * Update combines into hosted_, the choice between item and fallback. Hosts read the picture and
 * tip through OnGetProperty and send clicks to OnMethod. Callbacks hold a raw pointer to the
 * object, so the destructor must cancel or detach them.
 */
#include "platform/tray/status_notifier_icon.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdk.h>
#include <unistd.h>

#include <algorithm>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "platform/tray/session_bus.h"

namespace zettrapad::platform {
namespace {

// The watcher's bus name is also its interface name, so this one string serves as destination,
// sender and interface in the calls below.
constexpr char kWatcher[] = "org.kde.StatusNotifierWatcher";
constexpr char kWatcherPath[] = "/StatusNotifierWatcher";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char kItemPath[] = "/StatusNotifierItem";
constexpr char kHostRegistered[] = "StatusNotifierHostRegistered";
constexpr char kHostUnregistered[] = "StatusNotifierHostUnregistered";
// A picture larger than this is not one an icon needs, and would make the
// bus's message large.
constexpr int kMaxIconSide = 256;

// GDBus checks incoming calls and property reads against this description before OnMethod or
// OnGetProperty runs. A new member must be declared here as well as handled there, and the variant
// returned for a property must have the type given here.
constexpr char kIntrospection[] =
    "<node><interface name='org.kde.StatusNotifierItem'>"
    "<property name='Category' type='s' access='read'/>"
    "<property name='Id' type='s' access='read'/>"
    "<property name='Title' type='s' access='read'/>"
    "<property name='Status' type='s' access='read'/>"
    "<property name='WindowId' type='i' access='read'/>"
    "<property name='IconName' type='s' access='read'/>"
    "<property name='IconPixmap' type='a(iiay)' access='read'/>"
    "<property name='OverlayIconName' type='s' access='read'/>"
    "<property name='OverlayIconPixmap' type='a(iiay)' access='read'/>"
    "<property name='AttentionIconName' type='s' access='read'/>"
    "<property name='AttentionIconPixmap' type='a(iiay)' access='read'/>"
    "<property name='AttentionMovieName' type='s' access='read'/>"
    "<property name='ToolTip' type='(sa(iiay)ss)' access='read'/>"
    "<property name='ItemIsMenu' type='b' access='read'/>"
    "<property name='Menu' type='o' access='read'/>"
    "<method name='ContextMenu'><arg name='x' type='i' direction='in'/>"
    "<arg name='y' type='i' direction='in'/></method>"
    "<method name='Activate'><arg name='x' type='i' direction='in'/>"
    "<arg name='y' type='i' direction='in'/></method>"
    "<method name='SecondaryActivate'><arg name='x' type='i' direction='in'/>"
    "<arg name='y' type='i' direction='in'/></method>"
    "<method name='Scroll'><arg name='delta' type='i' direction='in'/>"
    "<arg name='orientation' type='s' direction='in'/></method>"
    "<signal name='NewTitle'/><signal name='NewIcon'/><signal name='NewAttentionIcon'/>"
    "<signal name='NewOverlayIcon'/><signal name='NewToolTip'/>"
    "<signal name='NewStatus'><arg name='status' type='s'/></signal>"
    "</interface></node>";

// The destructor cancels pending calls, but their callbacks still run later. They test this before
// using |data|, which by then points at a destroyed object.
bool Cancelled(const GError* error) {
  return error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

// The sizes panels draw the item at, from a 16 px panel to a HiDPI one; the
// largest keeps the bus's message small.
constexpr int kPixmapSides[] = {16, 22, 24, 32, 48, 64};

// An empty array has no child to take its type from, so the element type is spelled out.
GVariant* EmptyPixmaps() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

}  // namespace

// Reads four bytes a pixel, so |pixbuf| must have an alpha channel; SetIcon adds one first. The
// item protocol wants alpha in front: a pixel stored as 10, 20, 30, 255 comes out as 255, 10, 20,
// 30.
StatusNotifierIcon::Pixmap StatusNotifierIcon::ToArgb(GdkPixbuf* pixbuf) {
  Pixmap out;
  out.width = gdk_pixbuf_get_width(pixbuf);
  out.height = gdk_pixbuf_get_height(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  out.argb.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      // Source rows may be padded, so they are stepped by |stride|; the output is packed, 16 x 16
      // pixels taking exactly 1024 bytes.
      const guchar* rgba = pixels + y * stride + x * 4;
      unsigned char* argb = &out.argb[(static_cast<size_t>(y) * out.width + x) * 4];
      argb[0] = rgba[3];
      argb[1] = rgba[0];
      argb[2] = rgba[1];
      argb[3] = rgba[2];
    }
  }
  return out;
}

// Touches no bus; that waits for the first SetIcon. |fallback| is owned and may be null, which
// leaves the bus item as the only way to be seen.
StatusNotifierIcon::StatusNotifierIcon(std::string id, std::string title,
                                       std::unique_ptr<StatusIcon> fallback)
    : id_(std::move(id)), title_(std::move(title)), fallback_(std::move(fallback)) {}

// The session connection is shared within the process and can outlive this object. Whatever stayed
// watched, subscribed or exported on it would later be called with a dangling pointer, so each is
// withdrawn before the reference is dropped.
StatusNotifierIcon::~StatusNotifierIcon() {
  if (cancellable_) {
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
  }
  if (watch_id_) g_bus_unwatch_name(watch_id_);
  if (connection_ && host_signal_id_)
    g_dbus_connection_signal_unsubscribe(connection_, host_signal_id_);
  if (name_id_) g_bus_unown_name(name_id_);
  if (connection_) {
    if (object_id_) g_dbus_connection_unregister_object(connection_, object_id_);
    g_object_unref(connection_);
  }
}

// True means the picture was accepted, not that an icon is visible: connecting and registering go
// on after the return, and IsShown tells the outcome.
bool StatusNotifierIcon::SetIcon(const std::string& png_path, const std::u16string& tip) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The picture is known by its path: a call that changes only the tip reads no file.
  if (png_path != png_path_ || pixmaps_.empty()) {
    GError* error = nullptr;
    GdkPixbuf* read = gdk_pixbuf_new_from_file(png_path.c_str(), &error);
    if (!read) {
      ZLOG_ERR("tray icon {0} cannot be read: {1}")
          << png_path << (error ? error->message : "unknown error");
      if (error) g_error_free(error);
      return false;
    }
    // Always gives a new four-channel picture, even when the file already had alpha, so both
    // pictures have to be released.
    GdkPixbuf* pixbuf = gdk_pixbuf_add_alpha(read, FALSE, 0, 0, 0);
    g_object_unref(read);
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    if (width > kMaxIconSide || height > kMaxIconSide) {
      ZLOG_ERR("tray icon {0} is {1}x{2}, larger than an icon") << png_path << width << height;
      g_object_unref(pixbuf);
      return false;
    }
    // The refusals above return before this point, so a bad new picture leaves the old pixmaps,
    // path and tip in use.
    pixmaps_.clear();
    const int longest = std::max(width, height);
    // The sides ascend, so the first one too large ends the loop and nothing is enlarged. A 48 x
    // 24 picture gives 16 x 8, 22 x 11, 24 x 12, 32 x 16 and 48 x 24. The floor of 1 matters for
    // thin pictures: 256 x 4 at side 16 would otherwise have height 0.
    for (int side : kPixmapSides) {
      if (side > longest) break;
      GdkPixbuf* scaled =
          gdk_pixbuf_scale_simple(pixbuf, std::max(1, width * side / longest),
                                  std::max(1, height * side / longest), GDK_INTERP_HYPER);
      if (scaled) {
        pixmaps_.push_back(ToArgb(scaled));
        g_object_unref(scaled);
      }
    }
    // A picture smaller than every size the panels ask for is given as it is.
    if (pixmaps_.empty()) pixmaps_.push_back(ToArgb(pixbuf));
    g_object_unref(pixbuf);
    png_path_ = png_path;
    // The signal carries no picture; it tells hosts to read the icon properties again.
    if (hosted_) Emit("NewIcon", nullptr);
  }
  const bool new_tip = tip != tip_;
  tip_ = tip;
  // Set before the switch, because UseFallback, also when reached through Connect, does nothing
  // for an icon not marked as shown.
  shown_ = true;
  if (hosted_) {
    if (new_tip) Emit("NewToolTip", nullptr);
    return true;
  }
  // While connecting there is nothing to do: the callbacks find shown_ set and carry on. When
  // connected with a watcher but no owned name, as after Remove, the item is registered again.
  switch (bus_) {
    case Bus::kUnasked:
      Connect();
      break;
    case Bus::kNone:
      UseFallback(true);
      break;
    case Bus::kConnecting:
      break;
    case Bus::kConnected:
      if (!watcher_) {
        UseFallback(true);
      } else if (!name_id_) {
        Register();
      }
      break;
  }
  return true;
}

// The connection, the watch and what is known of watcher and host stay, so a later SetIcon only
// has to register again.
void StatusNotifierIcon::Remove() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  shown_ = false;
  // Hosts drop an item whose name goes.
  if (name_id_) g_bus_unown_name(name_id_);
  name_id_ = 0;
  hosted_ = false;
  registered_ = false;
  if (fallback_) fallback_->Remove();
}

bool StatusNotifierIcon::IsShown() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return shown_ && (hosted_ || (fallback_ && fallback_->IsShown()));
}

// Both icons get the same handler, so the receiver need not know which of them was clicked.
void StatusNotifierIcon::SetEventHandler(EventHandler handler) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  handler_ = handler;
  if (fallback_) fallback_->SetEventHandler(std::move(handler));
}

// Runs once at most: bus_ leaves kUnasked here and never returns to it. After kNone the object
// stays with its fallback for good.
void StatusNotifierIcon::Connect() {
  if (!SessionBusNamed()) {
    bus_ = Bus::kNone;
    UseFallback(shown_);
    return;
  }
  bus_ = Bus::kConnecting;
  cancellable_ = g_cancellable_new();
  g_bus_get(G_BUS_TYPE_SESSION, cancellable_, &StatusNotifierIcon::OnBus, this);
}

void StatusNotifierIcon::OnBus(GObject*, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  GDBusConnection* connection = g_bus_get_finish(result, &error);
  if (Cancelled(error)) {
    g_error_free(error);
    return;
  }
  auto* self = static_cast<StatusNotifierIcon*>(data);
  if (!connection) {
    ZLOG_WAR("no session bus for the tray icon: {0}") << (error ? error->message : "unknown");
    if (error) g_error_free(error);
    self->bus_ = Bus::kNone;
    self->UseFallback(self->shown_);
    return;
  }
  // The finish call handed over a reference, which the destructor releases.
  self->connection_ = connection;
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  // The null entry is the property setter: every property in the description is read-only.
  static const GDBusInterfaceVTable vtable = {
      &StatusNotifierIcon::OnMethod, &StatusNotifierIcon::OnGetProperty, nullptr, {}};
  self->object_id_ = g_dbus_connection_register_object(connection, kItemPath, node->interfaces[0],
                                                       &vtable, self, nullptr, &error);
  g_dbus_node_info_unref(node);
  if (!self->object_id_) {
    ZLOG_WAR("tray item not exported: {0}") << (error ? error->message : "unknown");
    if (error) g_error_free(error);
    self->bus_ = Bus::kNone;
    self->UseFallback(self->shown_);
    return;
  }
  self->bus_ = Bus::kConnected;
  // The watcher's absence is reported at once too: the X11 icon then shows.
  self->watch_id_ = g_bus_watch_name_on_connection(
      connection, kWatcher, G_BUS_NAME_WATCHER_FLAGS_NONE, &StatusNotifierIcon::OnWatcherAppeared,
      &StatusNotifierIcon::OnWatcherVanished, self, nullptr);
}

void StatusNotifierIcon::OnWatcherAppeared(GDBusConnection*, const gchar*, const gchar*,
                                           gpointer data) {
  auto* self = static_cast<StatusNotifierIcon*>(data);
  self->watcher_ = true;
  // A watcher shows nothing by itself: only a host (a panel) does.
  if (!self->host_signal_id_) {
    // Made once and kept when the watcher goes, since it matches the watcher's name and so also
    // serves one that starts later.
    self->host_signal_id_ = g_dbus_connection_signal_subscribe(
        self->connection_, kWatcher, kWatcher, nullptr, kWatcherPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &StatusNotifierIcon::OnWatcherSignal, self, nullptr);
  }
  self->AskForHost();
  if (self->shown_) self->Register();
}

// Every call counted here or in Register is counted down by its callback, on success and on
// failure alike; only a cancelled one is not, as the object is gone by then.
void StatusNotifierIcon::AskForHost() {
  ++answers_awaited_;
  g_dbus_connection_call(connection_, kWatcher, kWatcherPath, "org.freedesktop.DBus.Properties",
                         "Get", g_variant_new("(ss)", kWatcher, "IsStatusNotifierHostRegistered"),
                         G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable_,
                         &StatusNotifierIcon::OnHostAnswer, this);
}

void StatusNotifierIcon::OnHostAnswer(GObject* source, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (Cancelled(error)) {
    g_error_free(error);
    return;
  }
  auto* self = static_cast<StatusNotifierIcon*>(data);
  --self->answers_awaited_;
  bool host = false;
  if (reply) {
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    // The reply's value is a variant of any type, so it is checked before it is read as a boolean.
    // A failed or odd answer counts as no host, which brings up the fallback.
    host = value && g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) &&
           g_variant_get_boolean(value);
    if (value) g_variant_unref(value);
    g_variant_unref(reply);
  } else {
    ZLOG_WAR("tray watcher not asked for a host: {0}") << (error ? error->message : "unknown");
  }
  if (error) g_error_free(error);
  self->host_ = host;
  self->Update();
}

void StatusNotifierIcon::OnWatcherSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                         const gchar* signal, GVariant*, gpointer data) {
  auto* self = static_cast<StatusNotifierIcon*>(data);
  const std::string name = signal;
  if (name == kHostRegistered) {
    self->host_ = true;
    self->Update();
  } else if (name == kHostUnregistered) {
    // Another host may be left.
    self->AskForHost();
  }
}

// With both calls out answers_awaited_ is 2. If the host answer comes first, the count is 1 and
// registered_ still false, so the early return leaves the fallback alone; the registration answer
// then makes it 0, and hosted_ picks the item or the fallback.
void StatusNotifierIcon::Update() {
  const bool hosted = shown_ && watcher_ && registered_ && host_;
  if (hosted && !hosted_) ZLOG_APP("托盘图标已登记到 StatusNotifierWatcher");
  if (!hosted && hosted_) ZLOG_APP("托盘图标没有宿主显示，改用 X11 托盘");
  hosted_ = hosted;
  // The watcher's two answers come in either order: the X11 icon waits for
  // both rather than docking for the moment between them.
  if (!hosted_ && watcher_ && answers_awaited_ > 0) return;
  UseFallback(!hosted_);
}

// Also runs right after the watch starts if no watcher exists; there is then nothing to clear and
// only the fallback call matters. answers_awaited_ is not reset, since calls still pending count
// themselves down.
void StatusNotifierIcon::OnWatcherVanished(GDBusConnection*, const gchar*, gpointer data) {
  auto* self = static_cast<StatusNotifierIcon*>(data);
  self->watcher_ = false;
  if (self->hosted_) ZLOG_APP("托盘图标服务已退出，改用 X11 托盘");
  self->hosted_ = false;
  self->registered_ = false;
  self->host_ = false;
  // A watcher that comes back registers the item anew.
  if (self->name_id_) g_bus_unown_name(self->name_id_);
  self->name_id_ = 0;
  self->UseFallback(self->shown_);
}

// Needs a connection and a present watcher. Process 4321 owns "org.kde.StatusNotifierItem-4321-1";
// a name still owned is kept and only announced again.
void StatusNotifierIcon::Register() {
  // The name hosts know the item by; a host drops the item when it goes.
  const std::string name = std::string(kItemInterface) + "-" + std::to_string(getpid()) + "-1";
  if (!name_id_) {
    name_id_ = g_bus_own_name_on_connection(connection_, name.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE,
                                            nullptr, nullptr, nullptr, nullptr);
  }
  // The bus takes the name before this call, which comes later on the same
  // connection: the watcher finds the name owned.
  ++answers_awaited_;
  g_dbus_connection_call(connection_, kWatcher, kWatcherPath, kWatcher,
                         "RegisterStatusNotifierItem", g_variant_new("(s)", name.c_str()), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, -1, cancellable_,
                         &StatusNotifierIcon::OnRegistered, this);
}

void StatusNotifierIcon::OnRegistered(GObject* source, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (Cancelled(error)) {
    g_error_free(error);
    return;
  }
  auto* self = static_cast<StatusNotifierIcon*>(data);
  // Counted down before any return below, or Update would go on waiting for an answer already
  // received.
  --self->answers_awaited_;
  if (!reply) {
    ZLOG_WAR("tray item not registered: {0}") << (error ? error->message : "unknown");
    if (error) g_error_free(error);
    self->UseFallback(self->shown_);
    return;
  }
  g_variant_unref(reply);
  // Removed or the watcher gone while the call was on its way.
  if (!self->shown_ || !self->watcher_ || !self->name_id_) return;
  self->registered_ = true;
  self->Update();
}

// Turning the fallback on needs a shown icon with a picture; otherwise the request is ignored, so
// callers may ask without checking. Repeated requests pass on the current picture and tip, and
// told_no_icon_ limits the warning to one for the object's life.
void StatusNotifierIcon::UseFallback(bool use) {
  if (!fallback_) return;
  if (use && shown_ && !png_path_.empty()) {
    if (!fallback_->SetIcon(png_path_, tip_) && !told_no_icon_) {
      told_no_icon_ = true;
      ZLOG_WAR(
          u"此桌面无法显示托盘图标：没有 StatusNotifierItem 宿主，也没有 X11 托盘；"
          u"主窗口由快捷键或启动器打开");
    }
  } else if (!use) {
    fallback_->Remove();
  }
}

void StatusNotifierIcon::Emit(const char* signal, GVariant* parameters) {
  if (!connection_) return;
  g_dbus_connection_emit_signal(connection_, nullptr, kItemPath, kItemInterface, signal, parameters,
                                nullptr);
}

GVariant* StatusNotifierIcon::Pixmaps() const {
  if (pixmaps_.empty()) return EmptyPixmaps();
  std::vector<GVariant*> items;
  for (const Pixmap& pixmap : pixmaps_) {
    // Copies the bytes, so the reply stays valid if SetIcon replaces pixmaps_ afterwards.
    GVariant* bytes =
        g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, pixmap.argb.data(), pixmap.argb.size(), 1);
    items.push_back(g_variant_new("(ii@ay)", pixmap.width, pixmap.height, bytes));
  }
  return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), items.data(), items.size());
}

GVariant* StatusNotifierIcon::ToolTip() const {
  const std::string tip = nbase::WideToUtf8(tip_);
  // The fields are icon name, icon pictures, title and text. The tip goes in as the title, with
  // the item's own title standing in for an empty tip.
  return g_variant_new("(s@a(iiay)ss)", "", EmptyPixmaps(),
                       tip.empty() ? title_.c_str() : tip.c_str(), "");
}

// Each value is built fresh and floating, and GDBus takes it over. Values come from the current
// fields, so a change is visible at the next read; the signals from Emit only prompt hosts to make
// one.
GVariant* StatusNotifierIcon::OnGetProperty(GDBusConnection*, const gchar*, const gchar*,
                                            const gchar*, const gchar* property, GError**,
                                            gpointer data) {
  auto* self = static_cast<StatusNotifierIcon*>(data);
  const std::string name = property;
  if (name == "Category") return g_variant_new_string("ApplicationStatus");
  if (name == "Id") return g_variant_new_string(self->id_.c_str());
  if (name == "Title") return g_variant_new_string(self->title_.c_str());
  if (name == "Status") return g_variant_new_string(self->shown_ ? "Active" : "Passive");
  if (name == "WindowId") return g_variant_new_int32(0);
  // The installed theme's icon at the panel's own size; the pixmaps where the
  // theme has none (a program run from its build folder).
  if (name == "IconName") return g_variant_new_string(self->id_.c_str());
  if (name == "IconPixmap") return self->Pixmaps();
  if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap") return EmptyPixmaps();
  if (name == "ToolTip") return self->ToolTip();
  if (name == "ItemIsMenu") return g_variant_new_boolean(FALSE);
  // No exported menu: hosts ask for ContextMenu and the program opens its own.
  if (name == "Menu") return g_variant_new_object_path("/NO_DBUSMENU");
  return g_variant_new_string("");  // the overlay and attention names: none
}

void StatusNotifierIcon::OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                  const gchar* method, GVariant* parameters,
                                  GDBusMethodInvocation* invocation, gpointer data) {
  auto* self = static_cast<StatusNotifierIcon*>(data);
  const std::string name = method;
  // Stays 0 for SecondaryActivate and Scroll, which get an empty reply and reach no handler.
  int message = 0;
  if (name == "Activate") message = kTrayLeftButtonUp;
  if (name == "ContextMenu") message = kTrayRightButtonUp;
  gint32 x = 0, y = 0;
  if (message && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ii)"))) {
    g_variant_get(parameters, "(ii)", &x, &y);
  }
  // Some hosts know no place for the menu: the pointer's is the one a click had.
  if (message == kTrayRightButtonUp && x == 0 && y == 0) {
    // If a display, seat or pointer is lacking, the position stays 0, 0 and the message is still
    // delivered.
    if (GdkDisplay* display = gdk_display_get_default()) {
      if (GdkSeat* seat = gdk_display_get_default_seat(display)) {
        if (GdkDevice* pointer = gdk_seat_get_pointer(seat)) {
          gdk_device_get_position(pointer, nullptr, &x, &y);
        }
      }
    }
  }
  // Answered before the handler runs, so the host is not kept waiting while the program opens a
  // menu or window.
  g_dbus_method_invocation_return_value(invocation, nullptr);
  // Copied for the call, so the handler may replace itself; |self| is not used afterwards.
  EventHandler handler = self->handler_;
  if (message && handler) handler(message, x, y);
}

}  // namespace zettrapad::platform
