#include "kit/backend/gtk/gtk_backend.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fontconfig/fontconfig.h>
#include <gdk/gdkx.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "kit/backend/gtk/accessibility_bus.h"
#include "kit/backend/gtk/glib_message_pump.h"
#include "kit/backend/gtk/start_theme_resource.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"

namespace ui {

struct GtkBackend::Record {
  HWND hwnd = nullptr;
  GtkWidget* window = nullptr;
  NativeWindowDelegate* delegate = nullptr;
  GtkBackend* backend = nullptr;
  NativeWindowParams params;
  UiRect rect;
  bool visible = false;
  bool enabled = true;
  bool topmost = false;
  NativeShowState state = NativeShowState::kNormal;
  int dpi = 0;
  GtkIMContext* im = nullptr;
  bool composing = false;
  // Between the start of a user move or resize and the first pointer event
  // after it (the window manager holds the pointer meanwhile).
  bool in_size_move = false;
  // The last press, for starting moves and resizes from it.
  guint32 press_time = 0;
  int press_root_x = 0;
  int press_root_y = 0;
  // The window this one was made transient for after it was made: a menu's
  // opener, through which a window opened from the menu finds its own.
  HWND opener = nullptr;
  // The outermost window a window manager put this one in, watched for its
  // moves; 0 on the root.
  XID frame = 0;
  // Shown past the window manager until GTK maps it.
  bool placing = false;
  // Handed back to the window manager, which has not mapped it yet.
  bool awaiting_map = false;
  // Its first picture is on the screen.
  bool drawn = false;
  // A menu that takes the keys but not the focus (see CreateNativeWindow):
  // while it holds the popup grab, the keys the focused window hears are its.
  bool keys_from_focus = false;
  // The window whose focus such a menu took while it is shown.
  HWND lender = nullptr;
};

namespace {

constexpr char kRecordKey[] = "zp-kit-record";

std::atomic<GtkBackend::DisplayLostHook> g_display_lost_hook{nullptr};
std::atomic<bool> g_display_lost{false};

// Must not return: Xlib ends the process when an I/O error handler returns.
int OnXIoError(Display*) {
  GtkBackend::DisplayLostHook hook = g_display_lost_hook.load();
  if (hook && !g_display_lost.exchange(true)) hook();
  _exit(1);
}

// The theme of nothing (start_theme.gresource.xml), where GTK looks for a
// named theme before the theme folders.
constexpr char kStartTheme[] = "ZettraPadStart";
bool g_theme_deferred = false;
bool g_theme_restore_queued = false;
std::optional<std::string> g_user_gtk_theme;  // GTK_THEME as the program found it
bool g_bridge_off_here = false;               // NO_AT_BRIDGE set by OpenDisplay

// XWayland names its outputs XWAYLAND<n>: the X server of a Wayland desktop,
// whose window manager places a managed pop-up by its own rule.
bool OnXWayland(GdkDisplay* display) {
  if (!display || !GDK_IS_X11_DISPLAY(display) || gdk_display_get_n_monitors(display) < 1) {
    return false;
  }
  const char* model = gdk_monitor_get_model(gdk_display_get_monitor(display, 0));
  return model && std::string_view(model).rfind("XWAYLAND", 0) == 0;
}

// The window's place as the kit gives it: its own top-left on the screen less
// the frame a window manager says it drew around it (_NET_FRAME_EXTENTS). A
// larger parent without such a frame is the manager's own, not the window's:
// XWayland's manager under weston wraps each window in one for a shadow.
void PlacedOrigin(GdkWindow* gw, int* x, int* y) {
  gdk_window_get_origin(gw, x, y);
  GdkDisplay* display = gdk_window_get_display(gw);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  gdk_x11_display_error_trap_push(display);
  const int got =
      XGetWindowProperty(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(gw),
                         gdk_x11_get_xatom_by_name_for_display(display, "_NET_FRAME_EXTENTS"), 0, 4,
                         False, XA_CARDINAL, &type, &format, &count, &after, &data);
  gdk_x11_display_error_trap_pop_ignored(display);
  if (got == Success && type == XA_CARDINAL && format == 32 && count == 4) {
    const auto* extents = reinterpret_cast<const long*>(data);  // left, right, top, bottom
    *x -= static_cast<int>(extents[0]);
    *y -= static_cast<int>(extents[2]);
  }
  if (data) XFree(data);
}

const char* CursorName(CursorType c) {
  switch (c) {
    case CursorType::kHand:
      return "pointer";
    case CursorType::kIBeam:
      return "text";
    case CursorType::kSizeWE:
      return "ew-resize";
    case CursorType::kSizeNS:
      return "ns-resize";
    case CursorType::kSizeNWSE:
      return "nwse-resize";
    case CursorType::kSizeNESW:
      return "nesw-resize";
    case CursorType::kWait:
      return "wait";
    case CursorType::kArrow:
    default:
      return "default";
  }
}

WPARAM MouseKeys(guint state) {
  WPARAM keys = 0;
  if (state & GDK_BUTTON1_MASK) keys |= MK_LBUTTON;
  if (state & GDK_BUTTON3_MASK) keys |= MK_RBUTTON;
  if (state & GDK_SHIFT_MASK) keys |= MK_SHIFT;
  if (state & GDK_CONTROL_MASK) keys |= MK_CONTROL;
  return keys;
}

// GDK reports the second press of a double click twice: as a press and then
// as a double press queued right behind it. The kit wants the double press
// alone.
bool IsFirstHalfOfDoublePress(const GdkEventButton* e) {
  if (e->type != GDK_BUTTON_PRESS) return false;
  GdkEvent* next = gdk_event_peek();
  bool twin = next && next->type == GDK_2BUTTON_PRESS && next->button.button == e->button &&
              next->button.window == e->window;
  if (next) gdk_event_free(next);
  return twin;
}

// "Xft.dpi" of the X resource database (what xrdb sets), read afresh from
// the root window; 0 when it is not set.
double ResourceDatabaseDpi(Display* x) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "RESOURCE_MANAGER", False), 0,
                         1 << 20, False, XA_STRING, &type, &format, &count, &after,
                         &data) != Success ||
      !data) {
    return 0;
  }
  std::string db(reinterpret_cast<char*>(data), count);
  XFree(data);
  double dpi = 0;
  size_t at = 0;
  while (at < db.size()) {
    size_t end = db.find('\n', at);
    if (end == std::string::npos) end = db.size();
    std::string line = db.substr(at, end - at);
    at = end + 1;
    constexpr char kKey[] = "Xft.dpi:";
    if (line.rfind(kKey, 0) == 0) dpi = g_ascii_strtod(line.c_str() + sizeof(kKey) - 1, nullptr);
  }
  return dpi > 0 ? dpi : 0;
}

// The desktop's DPI. A settings daemon (XSETTINGS) speaks through GDK;
// without one GTK ignores xrdb's Xft.dpi, which such desktops set, so it is
// read here.
double DesktopDpi() {
  double resolution = gdk_screen_get_resolution(gdk_screen_get_default());
  GdkDisplay* display = gdk_display_get_default();
  if (display && GDK_IS_X11_DISPLAY(display)) {
    Display* x = GDK_DISPLAY_XDISPLAY(display);
    std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(x));
    if (XGetSelectionOwner(x, XInternAtom(x, selection.c_str(), False)) == None) {
      if (double xrdb = ResourceDatabaseDpi(x); xrdb > 0) resolution = xrdb;
    }
  }
  return resolution > 0 ? resolution : 96;
}

// The logical DPI of |monitor| on a desktop of |resolution|: what the kit's
// scale follows. GTK's integer scaling is not counted in: the kit paints at
// the device's size instead (GetDeviceScale), so that a doubled screen does
// not double everything twice.
int MonitorDpi(GdkMonitor* monitor, double resolution) {
  int factor = monitor ? std::max(gdk_monitor_get_scale_factor(monitor), 1) : 1;
  // A DPI that counts device pixels (96 or more per unit of scale) is
  // brought back to logical pixels.
  if (factor > 1 && resolution >= 96.0 * factor) resolution /= factor;
  return static_cast<int>(resolution + 0.5);
}

}  // namespace

int KeyvalToVirtualKey(guint keyval) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return 'A' + static_cast<int>(keyval - GDK_KEY_a);
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return 'A' + static_cast<int>(keyval - GDK_KEY_A);
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return '0' + static_cast<int>(keyval - GDK_KEY_0);
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
    return VK_F1 + static_cast<int>(keyval - GDK_KEY_F1);
  switch (keyval) {
    case GDK_KEY_BackSpace:
      return VK_BACK;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
      return VK_TAB;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      return VK_RETURN;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
      return VK_SHIFT;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
      return VK_CONTROL;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
      return VK_MENU;
    case GDK_KEY_Escape:
      return VK_ESCAPE;
    case GDK_KEY_space:
      return VK_SPACE;
    case GDK_KEY_Page_Up:
      return VK_PRIOR;
    case GDK_KEY_Page_Down:
      return VK_NEXT;
    case GDK_KEY_End:
      return VK_END;
    case GDK_KEY_Home:
      return VK_HOME;
    case GDK_KEY_Left:
      return VK_LEFT;
    case GDK_KEY_Up:
      return VK_UP;
    case GDK_KEY_Right:
      return VK_RIGHT;
    case GDK_KEY_Down:
      return VK_DOWN;
    case GDK_KEY_Insert:
      return VK_INSERT;
    case GDK_KEY_Delete:
      return VK_DELETE;
    default:
      return 0;
  }
}

GtkBackend::GtkBackend() = default;

GtkBackend::~GtkBackend() {
  while (!windows_.empty()) DestroyNativeWindow(windows_.begin()->first);
  if (size_move_poll_) g_source_remove(size_move_poll_);
  if (watching_frames_) gdk_window_remove_filter(nullptr, OnFrameEvent, this);
  if (theme_watch_) {
    if (GtkSettings* settings = gtk_settings_get_default())
      g_signal_handler_disconnect(settings, theme_watch_);
  }
  if (after_first_frames_idle_) g_source_remove(after_first_frames_idle_);
  if (after_first_frames_timeout_) g_source_remove(after_first_frames_timeout_);
  EndClosedPicker();
  StopWatchingMonitors();
}

bool GtkBackend::OpenDisplay(const std::function<void()>& beside) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  gtk_disable_setlocale();
  // GDK_BACKEND, where the user set it, still decides.
  gdk_set_allowed_backends("x11,*");
  // Nothing here draws with OpenGL, yet a display's first GTK client asks GLX
  // for its visuals, which loads the GL driver (tens of milliseconds and of
  // megabytes) at a session's first start. GDK reads the flag once, here;
  // the programs this one starts get the environment as it was. The threads
  // that run meanwhile (below) start after it is set and are over before it
  // goes. A GDK_GL the user set still decides.
  const bool set_here = !std::getenv("GDK_GL");
  if (set_here) setenv("GDK_GL", "disable", 0);
  // fontconfig's configuration (3 ms of files read and parsed) is built here
  // too, where the first text would wait for pango's thread that builds it.
  std::vector<std::thread> besides;
  for (const std::function<void()>& work : {std::function<void()>([] { FcInit(); }), beside}) {
    if (!work) continue;
    try {
      besides.emplace_back(work);
    } catch (const std::system_error&) {
      work();  // no thread to be had: the same work, in turn
    }
  }
  const bool opened = gdk_init_check(nullptr, nullptr);
  for (std::thread& thread : besides) thread.join();
  if (set_here) unsetenv("GDK_GL");
  // Without a bus to find, GTK's start would fork dbus-launch for a session
  // bus of its own; a NO_AT_BRIDGE the user set still decides.
  GdkDisplay* display = opened ? gdk_display_get_default() : nullptr;
  if (display && GDK_IS_X11_DISPLAY(display) && !std::getenv("NO_AT_BRIDGE") &&
      !AccessibilityBusFindable(GDK_DISPLAY_XDISPLAY(display))) {
    setenv("NO_AT_BRIDGE", "1", 0);
    g_bridge_off_here = true;
  }
  return opened;
}

bool GtkBackend::OnX11() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display);
}

bool GtkBackend::InitGtk() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool started = gtk_init_check(nullptr, nullptr);
  if (g_bridge_off_here) {
    // The bridge is set up in there, once. Taken out in place (no realloc):
    // the programs this one starts get the environment as it was.
    unsetenv("NO_AT_BRIDGE");
    g_bridge_off_here = false;
  }
  if (!started) return false;
  // After GDK opened the display, which set its own handler.
  if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) XSetIOErrorHandler(&OnXIoError);
  return true;
}

void GtkBackend::SetDisplayLostHook(DisplayLostHook hook) { g_display_lost_hook.store(hook); }

void GtkBackend::DeferThemeToFirstPaint() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (g_theme_deferred) return;
  // The start's own name is not the user's: a program restarted after a crash
  // before its first paint inherits it.
  const char* theme = std::getenv("GTK_THEME");
  if (theme && std::string_view(theme) != kStartTheme) g_user_gtk_theme = theme;
  zp_start_theme_register_resource();
  setenv("GTK_THEME", kStartTheme, 1);
  g_theme_deferred = true;
}

void GtkBackend::RestoreThemeNow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!g_theme_deferred) return;
  g_theme_deferred = false;
  // No realloc of the environment, which other threads may be reading: the
  // name is there already, or goes.
  if (g_user_gtk_theme) {
    setenv("GTK_THEME", g_user_gtk_theme->c_str(), 1);
  } else {
    unsetenv("GTK_THEME");
  }
  // The settings load the theme again when its name is said to change; the
  // name itself stays the desktop's (a set one would no longer follow it).
  if (gdk_display_get_default()) {
    g_object_notify(G_OBJECT(gtk_settings_get_default()), "gtk-theme-name");
  }
}

GtkBackend::Record* GtkBackend::Find(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second.get();
}

GtkBackend::Record* GtkBackend::FromWidget(GtkWidget* widget) {
  return static_cast<Record*>(g_object_get_data(G_OBJECT(widget), kRecordKey));
}

LRESULT GtkBackend::Deliver(Record* r, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!r || !r->delegate) return 0;
  return r->delegate->OnNativeMessage(msg, wparam, lparam);
}

HWND GtkBackend::CreateNativeWindow(const NativeWindowParams& params,
                                    NativeWindowDelegate* delegate) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!delegate || !gdk_display_get_default()) return nullptr;
  auto r = std::make_unique<Record>();
  r->hwnd = reinterpret_cast<HWND>(next_id_);
  next_id_ += 16;
  r->delegate = delegate;
  r->backend = this;
  r->params = params;
  r->rect = params.rect;
  // A drag image, and a menu that never takes the focus (a child menu, a
  // text's menus), are placed past the window manager, at once
  // (override-redirect on X): weston's X window manager shows a pop-up it
  // manages away from its place, a child menu over its parent's entries, a
  // menu opened from the main window at the screen's corner. There every
  // menu is placed so, and one that takes the focus takes the keys of the
  // window that has it instead, as GTK's own menus do: weston gives the
  // focus to no override-redirect window.
  const bool drag_image = params.role == NativeWindowRole::kDragImage;
  const bool menu = params.role == NativeWindowRole::kMenu;
  const bool no_focus_menu = menu && (params.ex_style & WS_EX_NOACTIVATE);
  r->keys_from_focus = menu && !no_focus_menu && OnXWayland(gdk_display_get_default());
  GtkWidget* w = gtk_window_new(
      drag_image || no_focus_menu || r->keys_from_focus ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
  r->window = w;
  g_object_set_data(G_OBJECT(w), kRecordKey, r.get());
  gtk_window_set_decorated(GTK_WINDOW(w), FALSE);
  gtk_widget_set_app_paintable(w, TRUE);
  const bool pop_up = params.role != NativeWindowRole::kNormal;
  if (!pop_up) gtk_window_set_title(GTK_WINDOW(w), nbase::WideToUtf8(params.title).c_str());
  if (params.layered) {
    GdkScreen* screen = gtk_widget_get_screen(w);
    GdkVisual* visual = gdk_screen_get_rgba_visual(screen);
    if (visual && gdk_screen_is_composited(screen)) gtk_widget_set_visual(w, visual);
  }
  if (pop_up) {
    // As GTK's own menus and tips: no frame, in no task bar, pager or switcher.
    gtk_window_set_type_hint(GTK_WINDOW(w), params.role == NativeWindowRole::kMenu
                                                ? GDK_WINDOW_TYPE_HINT_POPUP_MENU
                                            : drag_image ? GDK_WINDOW_TYPE_HINT_DND
                                                         : GDK_WINDOW_TYPE_HINT_TOOLTIP);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(w), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(w), TRUE);
  } else if (params.ex_style & WS_EX_TOOLWINDOW) {
    // Out of the task bar and pager only. As a utility window a window
    // manager takes it for a palette of the whole program and stacks it over
    // every other window of it, top-most ones too.
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(w), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(w), TRUE);
  }
  if ((params.ex_style & WS_EX_NOACTIVATE) || drag_image) {
    gtk_window_set_accept_focus(GTK_WINDOW(w), FALSE);
  }
  if (params.ex_style & WS_EX_TOPMOST) {
    r->topmost = true;
    gtk_window_set_keep_above(GTK_WINDOW(w), TRUE);
  }
  if (Record* owner = Find(params.owner)) {
    gtk_window_set_transient_for(GTK_WINDOW(w), GTK_WINDOW(owner->window));
    // A window opened from a top-most one is top-most too: else the kit,
    // keeping top-most windows above the rest, lays its opener over it.
    if (owner->topmost && !r->topmost) {
      r->topmost = true;
      gtk_window_set_keep_above(GTK_WINDOW(w), TRUE);
    }
  }
  gtk_widget_add_events(w, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                               GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK |
                               GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                               GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK);
  g_signal_connect(w, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(w, "button-press-event", G_CALLBACK(OnButton), this);
  g_signal_connect(w, "button-release-event", G_CALLBACK(OnButton), this);
  g_signal_connect(w, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(w, "leave-notify-event", G_CALLBACK(OnLeave), this);
  g_signal_connect(w, "scroll-event", G_CALLBACK(OnScroll), this);
  g_signal_connect(w, "key-press-event", G_CALLBACK(OnKey), this);
  g_signal_connect(w, "key-release-event", G_CALLBACK(OnKey), this);
  g_signal_connect(w, "focus-in-event", G_CALLBACK(OnFocus), this);
  g_signal_connect(w, "focus-out-event", G_CALLBACK(OnFocus), this);
  g_signal_connect(w, "configure-event", G_CALLBACK(OnConfigure), this);
  g_signal_connect(w, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(w, "window-state-event", G_CALLBACK(OnWindowState), this);
  g_signal_connect(w, "realize", G_CALLBACK(OnRealize), this);
  g_signal_connect(w, "map-event", G_CALLBACK(OnMap), this);
  if (!pop_up) AcceptDrops(w, this);
  r->im = gtk_im_multicontext_new();
  g_signal_connect(r->im, "commit", G_CALLBACK(OnImeCommit), r.get());
  g_signal_connect(r->im, "preedit-start", G_CALLBACK(OnImePreeditStart), r.get());
  g_signal_connect(r->im, "preedit-changed", G_CALLBACK(OnImePreeditChanged), r.get());
  g_signal_connect(r->im, "preedit-end", G_CALLBACK(OnImePreeditEnd), r.get());
  if (!params.rect.IsEmpty()) {
    gtk_window_move(GTK_WINDOW(w), params.rect.left, params.rect.top);
    gtk_window_resize(GTK_WINDOW(w), params.rect.GetWidth(), params.rect.GetHeight());
  }
  HWND hwnd = r->hwnd;
  windows_[hwnd] = std::move(r);
  return hwnd;
}

void GtkBackend::DestroyNativeWindow(HWND hwnd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  std::unique_ptr<Record> r = std::move(it->second);
  windows_.erase(it);
  Record* heir = active_ == hwnd && r->visible ? Heir(hwnd, r->params.owner) : nullptr;
  std::erase(activated_, hwnd);
  if (active_ == hwnd) active_ = nullptr;
  if (popup_grab_ == hwnd) SetPopupGrab(nullptr);
  if (capture_ == hwnd) capture_ = nullptr;
  // Signals that arrive while GTK tears the widget down find no record.
  g_object_set_data(G_OBJECT(r->window), kRecordKey, nullptr);
  r->delegate = nullptr;
  if (r->im) {
    g_signal_handlers_disconnect_by_data(r->im, r.get());
    gtk_im_context_set_client_window(r->im, nullptr);
    g_object_unref(r->im);
  }
  if (heir) HandFocusBack(heir);
  gtk_widget_destroy(r->window);
  FlushAfterFirstFrames();
  if (r->keys_from_focus) ReturnFocus(r.get());
}

void GtkBackend::LendFocus(Record* menu) {
  Record* from = Find(active_);
  if (!from || from == menu || menu->lender) return;
  menu->lender = from->hwnd;
  const HWND hwnd = from->hwnd;
  Deliver(from, WM_ACTIVATE, WA_INACTIVE, 0);
  if (Record* still = Find(hwnd)) Deliver(still, WM_KILLFOCUS, 0, 0);
}

void GtkBackend::ReturnFocus(Record* menu) {
  Record* to = Find(std::exchange(menu->lender, nullptr));
  // A window the menu opened, or another program, took the focus meanwhile.
  if (!to || active_ != to->hwnd) return;
  const HWND hwnd = to->hwnd;
  Deliver(to, WM_ACTIVATE, WA_ACTIVE, 0);
  if (Record* still = Find(hwnd)) Deliver(still, WM_SETFOCUS, 0, 0);
}

void GtkBackend::Present(Record* r) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  last_presented_ = r->hwnd;
  if (r->awaiting_map) {
    // GTK's present would map the window again (see ShowAtItsPlace): until
    // the manager maps it, only the focus is asked for, as GTK's present asks.
    gdk_window_focus(gtk_widget_get_window(r->window),
                     gdk_x11_display_get_user_time(gtk_widget_get_display(r->window)));
  } else {
    gtk_window_present(GTK_WINDOW(r->window));
  }
  KeepTopmostAbove(r);
}

void GtkBackend::HandFocusBack(Record* to, bool held) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!to || !to->visible) return;
  Present(to);
  GdkWindow* window = gtk_widget_get_window(to->window);
  GdkDisplay* display = gtk_widget_get_display(to->window);
  if (!window || !GDK_IS_X11_DISPLAY(display)) return;
  // Only a focus the program holds is handed on, between its own windows
  // as a client may; the window manager hears of it as of any focus change.
  // One of its windows that held it and just went (|held|) left it on the
  // manager's frame or the root, where keys typed before the manager's own
  // choice went nowhere.
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  Window focused = 0;
  int revert = 0;
  XGetInputFocus(x, &focused, &revert);
  if (!held && (focused == None || focused == PointerRoot ||
                !gdk_x11_window_lookup_for_display(display, focused))) {
    return;
  }
  const guint32 time = gdk_x11_display_get_user_time(display);
  gdk_x11_display_error_trap_push(display);
  XSetInputFocus(x, gdk_x11_window_get_xid(window), RevertToParent, time ? time : CurrentTime);
  gdk_x11_display_error_trap_pop_ignored(display);
}

bool GtkBackend::ManagerKeepsAbove() const {
  GdkScreen* screen = gdk_screen_get_default();
  if (!screen || !GDK_IS_X11_SCREEN(screen)) return true;
  const gint64 now = g_get_monotonic_time();
  if (!keeps_above_asked_ || now - keeps_above_asked_ >= G_USEC_PER_SEC) {
    keeps_above_ = gdk_x11_screen_supports_net_wm_hint(
        screen, gdk_atom_intern_static_string("_NET_WM_STATE_ABOVE"));
    keeps_above_asked_ = now;
  }
  return keeps_above_;
}

void GtkBackend::KeepTopmostAbove(Record* r) {
  if (r->topmost || ManagerKeepsAbove()) return;
  GdkScreen* screen = gdk_screen_get_default();
  std::vector<std::pair<XID, GdkWindow*>> topmost;
  for (const auto& [handle, record] : windows_) {
    GdkWindow* w = gtk_widget_get_window(record->window);
    if (record->topmost && record->visible && w) topmost.push_back({gdk_x11_window_get_xid(w), w});
  }
  if (topmost.empty()) return;
  // The root's children come bottom first: raised in that order, the
  // top-most windows keep theirs.
  Display* x = GDK_SCREEN_XDISPLAY(screen);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(x, GDK_SCREEN_XSCREEN(screen)->root, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i) {
    for (const auto& [xid, w] : topmost) {
      if (xid == children[i]) gdk_window_raise(w);
    }
  }
  if (children) XFree(children);
}

// Without a window manager the focus of a window that goes away falls back to
// the root, where it follows the pointer and slips off popups opened later;
// its owner, else the window active before it, takes it, as a desktop gives it.
GtkBackend::Record* GtkBackend::Heir(HWND leaving, HWND owner_hwnd) const {
  // A window asked for the focus after the leaving one did: it takes it.
  if (last_presented_ != leaving) {
    if (Record* next = Find(last_presented_); next && next->visible) return nullptr;
  }
  if (Record* owner = Find(owner_hwnd); owner && owner->visible) return owner;
  for (auto it = activated_.rbegin(); it != activated_.rend(); ++it) {
    if (*it == leaving) continue;
    if (Record* r = Find(*it); r && r->visible) return r;
  }
  return nullptr;
}

bool GtkBackend::IsNativeWindow(HWND hwnd) const { return Find(hwnd) != nullptr; }

void GtkBackend::ShowNativeWindow(HWND hwnd, bool show, bool activate) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  const bool was_visible = r->visible;
  r->visible = show;
  if (!show) {
    r->awaiting_map = false;
    Record* heir = active_ == hwnd && was_visible ? Heir(hwnd, r->params.owner) : nullptr;
    if (heir) HandFocusBack(heir);
    gtk_widget_hide(r->window);
    FlushAfterFirstFrames();
    if (r->keys_from_focus) ReturnFocus(r);
    return;
  }
  // Focusing an override-redirect window would take the focus from the
  // window the drag started in or the menu was opened over, past any window
  // manager.
  if (PlacedAtOnce(r)) activate = false;
  gtk_window_set_focus_on_map(GTK_WINDOW(r->window), activate);
  ShowAtItsPlace(r);
  if (!r->rect.IsEmpty()) gtk_window_move(GTK_WINDOW(r->window), r->rect.left, r->rect.top);
  if (r->keys_from_focus && !was_visible) {
    KeepTopmostAbove(r);
    LendFocus(r);
  } else if (activate) {
    Present(r);
  } else {
    KeepTopmostAbove(r);
  }
}

// A window manager that takes a new window's place from where the window lies
// when it handles a map request, the last one before it maps the window, and
// moves it in answer to every configure request before (XWayland's under
// weston, which also runs through a server grab), would place it by a race
// with its own answers to GTK's requests. So the hidden window is moved and
// configured past the manager (override-redirect) and handed back to it as
// GTK maps it, and it is not mapped again until the manager has mapped it
// (Present): the manager gets GTK's raise and map in one write, and every map
// request it handles sees the window at its place, whatever it answered.
void GtkBackend::ShowAtItsPlace(Record* r) {
  GdkDisplay* display = gtk_widget_get_display(r->window);
  if (r->rect.IsEmpty() || gtk_widget_get_visible(r->window) || !GDK_IS_X11_DISPLAY(display) ||
      PlacedAtOnce(r)) {
    gtk_widget_show(r->window);
    return;
  }
  static const bool hooked = [] {
    g_signal_override_class_handler("map", GTK_TYPE_WINDOW, G_CALLBACK(OnMapping));
    return true;
  }();
  (void)hooked;
  gtk_widget_realize(r->window);
  SetManaged(r, false);
  XMoveWindow(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(gtk_widget_get_window(r->window)),
              r->rect.left, r->rect.top);
  r->placing = true;
  gtk_widget_show(r->window);
  if (r->placing) SetManaged(r, true);
}

bool GtkBackend::PlacedAtOnce(const Record* r) {
  return gtk_window_get_window_type(GTK_WINDOW(r->window)) == GTK_WINDOW_POPUP;
}

void GtkBackend::SetManaged(Record* r, bool managed) {
  r->awaiting_map = managed && r->placing;
  r->placing = false;
  GdkWindow* gw = gtk_widget_get_window(r->window);
  XSetWindowAttributes attributes = {};
  attributes.override_redirect = managed ? False : True;
  XChangeWindowAttributes(GDK_WINDOW_XDISPLAY(gw), GDK_WINDOW_XID(gw), CWOverrideRedirect,
                          &attributes);
}

// GtkWindow's map, which raises and maps the window in one write.
void GtkBackend::OnMapping(GtkWidget* widget) {
  if (Record* r = FromWidget(widget); r && r->placing) SetManaged(r, true);
  g_signal_chain_from_overridden_handler(widget);
}

// A window manager that moves its frame tells the window inside nothing: the
// outermost frame is watched, and a move of it moves the window's place.
void GtkBackend::WatchFrame(Record* r) {
  GdkWindow* gw = gtk_widget_get_window(r->window);
  GdkDisplay* display = gw ? gdk_window_get_display(gw) : nullptr;
  if (!display || !GDK_IS_X11_DISPLAY(display)) return;
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  gdk_x11_display_error_trap_push(display);
  Window outermost = GDK_WINDOW_XID(gw);
  for (int depth = 0; depth < 8; ++depth) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    const bool queried = XQueryTree(x, outermost, &root, &parent, &children, &count);
    if (children) XFree(children);
    if (!queried || !parent || parent == root) break;
    outermost = parent;
  }
  const XID frame = outermost == GDK_WINDOW_XID(gw) ? 0 : outermost;
  if (frame && frame != r->frame) XSelectInput(x, frame, StructureNotifyMask);
  gdk_x11_display_error_trap_pop_ignored(display);
  r->frame = frame;
  if (frame && !watching_frames_) {
    gdk_window_add_filter(nullptr, OnFrameEvent, this);
    watching_frames_ = true;
  }
  // The frame may have moved before it was watched.
  if (frame) TakeFramePlace(r);
}

void GtkBackend::TakeFramePlace(Record* r) {
  int x = 0, y = 0;
  PlacedOrigin(gtk_widget_get_window(r->window), &x, &y);
  r->rect = UiRect(x, y, x + r->rect.GetWidth(), y + r->rect.GetHeight());
}

GdkFilterReturn GtkBackend::OnFrameEvent(GdkXEvent* xevent, GdkEvent*, gpointer self) {
  const auto* e = static_cast<const XEvent*>(xevent);
  if (e->type != ConfigureNotify) return GDK_FILTER_CONTINUE;
  auto* backend = static_cast<GtkBackend*>(self);
  for (const auto& [hwnd, r] : backend->windows_) {
    if (r->frame && r->frame == e->xconfigure.window && gtk_widget_get_window(r->window)) {
      backend->TakeFramePlace(r.get());
    }
  }
  return GDK_FILTER_CONTINUE;
}

bool GtkBackend::IsNativeWindowVisible(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  return r && r->visible;
}

void GtkBackend::SetShowState(HWND hwnd, NativeShowState state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  GtkWindow* w = GTK_WINDOW(r->window);
  switch (state) {
    case NativeShowState::kMinimized:
      gtk_window_iconify(w);
      break;
    case NativeShowState::kMaximized:
      gtk_window_maximize(w);
      break;
    case NativeShowState::kNormal:
      if (r->state == NativeShowState::kMaximized) gtk_window_unmaximize(w);
      if (r->state == NativeShowState::kMinimized) gtk_window_deiconify(w);
      break;
  }
}

NativeShowState GtkBackend::GetShowState(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  return r ? r->state : NativeShowState::kNormal;
}

void GtkBackend::MoveNativeWindow(HWND hwnd, const UiRect& rect) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  bool resized = r->rect.GetWidth() != rect.GetWidth() || r->rect.GetHeight() != rect.GetHeight();
  // The kit reads the new size at once. A window on the X screen is where
  // the server says (OnConfigure, the frame's moves): a window manager may
  // move it later, elsewhere or not at all (XWayland's under weston keeps a
  // shown window where it is). Before the map, and on Wayland, where no
  // place can be read, the asked place is the one it has.
  if (gtk_widget_get_mapped(r->window) && GDK_IS_X11_DISPLAY(gtk_widget_get_display(r->window)) &&
      !PlacedAtOnce(r)) {
    r->rect = UiRect(r->rect.left, r->rect.top, r->rect.left + rect.GetWidth(),
                     r->rect.top + rect.GetHeight());
  } else {
    r->rect = rect;
  }
  gtk_window_move(GTK_WINDOW(r->window), rect.left, rect.top);
  gtk_window_resize(GTK_WINDOW(r->window), std::max(rect.GetWidth(), 1),
                    std::max(rect.GetHeight(), 1));
  // A drag image stays above the window it is dragged over, which a window
  // manager may raise meanwhile.
  if (r->params.role == NativeWindowRole::kDragImage && gtk_widget_get_realized(r->window)) {
    gdk_window_raise(gtk_widget_get_window(r->window));
  }
  if (resized) {
    Deliver(r, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.GetWidth(), rect.GetHeight()));
  }
}

UiRect GtkBackend::GetNativeWindowRect(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  return r ? r->rect : UiRect();
}

void GtkBackend::SetSizeLimits(HWND hwnd, UiSize min_size, UiSize max_size) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  GdkGeometry geometry = {};
  int hints = 0;
  if (min_size.cx > 0 || min_size.cy > 0) {
    geometry.min_width = std::max(min_size.cx, 1);
    geometry.min_height = std::max(min_size.cy, 1);
    hints |= GDK_HINT_MIN_SIZE;
  }
  if (max_size.cx > 0 || max_size.cy > 0) {
    geometry.max_width = max_size.cx > 0 ? max_size.cx : G_MAXSHORT;
    geometry.max_height = max_size.cy > 0 ? max_size.cy : G_MAXSHORT;
    hints |= GDK_HINT_MAX_SIZE;
  }
  gtk_window_set_geometry_hints(GTK_WINDOW(r->window), nullptr, &geometry,
                                static_cast<GdkWindowHints>(hints));
}

void GtkBackend::SetTopmost(HWND hwnd, bool topmost) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  r->topmost = topmost;
  gtk_window_set_keep_above(GTK_WINDOW(r->window), topmost);
  // Made top-most, it comes above the windows that are not; no longer
  // top-most, it stays above those but below the top-most ones.
  GdkWindow* w = gtk_widget_get_window(r->window);
  if (!r->visible || !w || ManagerKeepsAbove()) return;
  if (topmost) {
    gdk_window_raise(w);
  } else {
    KeepTopmostAbove(r);
  }
}

bool GtkBackend::IsTopmost(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  return r && r->topmost;
}

void GtkBackend::ActivateNativeWindow(HWND hwnd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  // An override-redirect window is not the window manager's to focus.
  if (r && !PlacedAtOnce(r)) Present(r);
}

void GtkBackend::SetCapture(HWND hwnd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const HWND next = Find(hwnd) ? hwnd : nullptr;
  const HWND old = std::exchange(capture_, next);
  if (Record* r = old != next ? Find(old) : nullptr) {
    Deliver(r, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(next));
  }
}

void GtkBackend::EnableNativeWindow(HWND hwnd, bool enable) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (r) r->enabled = enable;
}

bool GtkBackend::IsNativeWindowEnabled(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  return r && r->enabled;
}

void GtkBackend::SetTransientFor(HWND hwnd, HWND opener) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  // A menu or tip stands for the window it was opened over.
  const auto normal = [this, r](Record* o) {
    while (o && o->params.role != NativeWindowRole::kNormal) {
      o = Find(o->params.owner ? o->params.owner : o->opener);
    }
    return o && o != r && o->visible ? o : nullptr;
  };
  Record* o = normal(Find(opener));
  // None active (a hot key's grab takes the focus, a menu closed as its entry
  // was clicked): the one active last.
  for (auto it = activated_.rbegin(); !o && it != activated_.rend(); ++it) {
    Record* last = Find(*it);
    if (last && last != r) o = normal(last);
  }
  if (!o) return;
  r->opener = o->hwnd;
  gtk_window_set_transient_for(GTK_WINDOW(r->window), GTK_WINDOW(o->window));
}

void GtkBackend::SetModalHint(HWND hwnd, bool modal) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  // Asked before the first show: GDK keeps the hint for the map only on a
  // window that exists by then.
  gtk_widget_realize(r->window);
  if (GdkWindow* w = gtk_widget_get_window(r->window)) gdk_window_set_modal_hint(w, modal);
}

void GtkBackend::SetTitle(HWND hwnd, const std::u16string& title) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  r->params.title = title;
  if (r->params.role == NativeWindowRole::kNormal) {
    gtk_window_set_title(GTK_WINDOW(r->window), nbase::WideToUtf8(title).c_str());
  } else {
    NamePopUp(r);
  }
}

void GtkBackend::NamePopUp(Record* r) {
  GdkWindow* window = gtk_widget_get_window(r->window);
  if (!window || !GDK_IS_X11_WINDOW(window)) return;
  // GTK's realize names every window after the program; a pop-up has no name.
  Display* x_display = GDK_WINDOW_XDISPLAY(window);
  for (const char* name : {"WM_NAME", "_NET_WM_NAME", "WM_ICON_NAME", "_NET_WM_ICON_NAME"}) {
    XDeleteProperty(x_display, GDK_WINDOW_XID(window), XInternAtom(x_display, name, False));
  }
  if (r->params.title.empty()) return;
  // The instance stays the program's, which finds every window of it.
  std::string instance = g_get_prgname() ? g_get_prgname() : "";
  std::string name = nbase::WideToUtf8(r->params.title);
  XClassHint hint;
  hint.res_name = instance.data();
  hint.res_class = name.data();
  XSetClassHint(x_display, GDK_WINDOW_XID(window), &hint);
}

void GtkBackend::SetCursor(HWND hwnd, CursorType cursor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  GdkWindow* gw = gtk_widget_get_window(r->window);
  if (!gw) return;
  GdkCursor* c = gdk_cursor_new_from_name(gdk_window_get_display(gw), CursorName(cursor));
  gdk_window_set_cursor(gw, c);
  if (c) g_object_unref(c);
}

void GtkBackend::BeginSizeMoveDrag(HWND hwnd, LRESULT hit_test) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  GtkWindow* w = GTK_WINDOW(r->window);
  GdkWindowEdge edge;
  if (!size_move_poll_) size_move_poll_ = g_timeout_add(50, &GtkBackend::OnSizeMovePoll, this);
  switch (hit_test) {
    case HTCAPTION:
      r->in_size_move = true;
      Deliver(r, WM_ENTERSIZEMOVE, 0, 0);
      if ((r = Find(hwnd))) {
        // From the press, so the way the pointer went since counts too: a
        // window manager catches up at the pointer's next motion, and the
        // window is asked to now (GDK's own move, without one, waits).
        gtk_window_begin_move_drag(w, 1, r->press_root_x, r->press_root_y, r->press_time);
        const UiPoint pointer = GetCursorPos();
        const int dx = pointer.x - r->press_root_x, dy = pointer.y - r->press_root_y;
        if (dx || dy) gtk_window_move(w, r->rect.left + dx, r->rect.top + dy);
      }
      return;
    case HTLEFT:
      edge = GDK_WINDOW_EDGE_WEST;
      break;
    case HTRIGHT:
      edge = GDK_WINDOW_EDGE_EAST;
      break;
    case HTTOP:
      edge = GDK_WINDOW_EDGE_NORTH;
      break;
    case HTBOTTOM:
      edge = GDK_WINDOW_EDGE_SOUTH;
      break;
    case HTTOPLEFT:
      edge = GDK_WINDOW_EDGE_NORTH_WEST;
      break;
    case HTTOPRIGHT:
      edge = GDK_WINDOW_EDGE_NORTH_EAST;
      break;
    case HTBOTTOMLEFT:
      edge = GDK_WINDOW_EDGE_SOUTH_WEST;
      break;
    case HTBOTTOMRIGHT:
      edge = GDK_WINDOW_EDGE_SOUTH_EAST;
      break;
    default:
      return;
  }
  r->in_size_move = true;
  Deliver(r, WM_ENTERSIZEMOVE, 0, 0);
  if ((r = Find(hwnd))) {
    gtk_window_begin_resize_drag(w, edge, 1, r->press_root_x, r->press_root_y, r->press_time);
  }
}

bool GtkBackend::EndSizeMove(Record* r) {
  if (!r->in_size_move) return true;
  r->in_size_move = false;
  keys_down_.erase(VK_LBUTTON);
  HWND hwnd = r->hwnd;
  Deliver(r, WM_EXITSIZEMOVE, 0, 0);
  return Find(hwnd) != nullptr;
}

gboolean GtkBackend::OnSizeMovePoll(gpointer data) {
  auto* self = static_cast<GtkBackend*>(data);
  std::vector<HWND> moving;
  for (const auto& [hwnd, r] : self->windows_) {
    if (r->in_size_move) moving.push_back(hwnd);
  }
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  for (HWND hwnd : moving) {
    Record* r = self->Find(hwnd);
    GdkWindow* gw = r ? gtk_widget_get_window(r->window) : nullptr;
    GdkModifierType mask = static_cast<GdkModifierType>(0);
    if (gw && pointer) gdk_window_get_device_position(gw, pointer, nullptr, nullptr, &mask);
    if (r && !(mask & GDK_BUTTON1_MASK)) {
      // The place the move ended at, before the window hears of the end.
      if (GDK_IS_X11_DISPLAY(display)) self->TakeFramePlace(r);
      self->EndSizeMove(r);
    }
  }
  const bool any = std::any_of(self->windows_.begin(), self->windows_.end(),
                               [](const auto& entry) { return entry.second->in_size_move; });
  if (!any) self->size_move_poll_ = 0;
  return any ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

namespace {

// Gives |window| the part |region| of itself for |combine| (its input or its
// whole shape); an empty region gives it all of itself again.
void CombineRegion(GtkWidget* window, const UiRect& region,
                   void (*combine)(GtkWidget*, cairo_region_t*)) {
  if (region.IsEmpty()) {
    combine(window, nullptr);
    return;
  }
  cairo_rectangle_int_t rect{region.left, region.top, region.GetWidth(), region.GetHeight()};
  cairo_region_t* shape = cairo_region_create_rectangle(&rect);
  combine(window, shape);
  cairo_region_destroy(shape);
}

}  // namespace

void GtkBackend::SetInputRegion(HWND hwnd, const UiRect& region) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Record* r = Find(hwnd))
    CombineRegion(r->window, region, gtk_widget_input_shape_combine_region);
}

void GtkBackend::SetShapeRegion(HWND hwnd, const UiRect& region) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Record* r = Find(hwnd)) CombineRegion(r->window, region, gtk_widget_shape_combine_region);
}

bool GtkBackend::IsCompositing() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GdkScreen* screen = gdk_screen_get_default();
  return screen && gdk_screen_is_composited(screen);
}

std::vector<StackedWindow> GtkBackend::GetWindowsAbove(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<StackedWindow> above;
  Record* target = Find(hwnd);
  GdkScreen* screen = gdk_screen_get_default();
  if (!target || !screen || !GDK_IS_X11_SCREEN(screen)) return above;
  GdkWindow* target_window = gtk_widget_get_window(target->window);
  if (!target_window) return above;
  const XID target_xid = gdk_x11_window_get_xid(target_window);
  // The window manager's stacking list, bottom first; without one the order is unknown.
  GList* stack = gdk_screen_get_window_stack(screen);
  bool seen_target = false;
  for (GList* it = stack; it; it = it->next) {
    GdkWindow* window = GDK_WINDOW(it->data);
    const XID xid = gdk_x11_window_get_xid(window);
    if (!seen_target) {
      seen_target = xid == target_xid;
      continue;
    }
    StackedWindow w;
    Record* own = nullptr;
    for (const auto& [handle, record] : windows_) {
      GdkWindow* own_window = gtk_widget_get_window(record->window);
      if (own_window && gdk_x11_window_get_xid(own_window) == xid) own = record.get();
    }
    if (own) {
      w.handle = own->hwnd;
      w.owner = own->params.owner;
      w.rect = own->rect;
      w.visible = own->visible && own->state != NativeShowState::kMinimized;
      w.enabled = own->enabled;
      w.tool_window = (own->params.ex_style & WS_EX_TOOLWINDOW) != 0;
      w.topmost = own->topmost;
    } else {
      GdkRectangle frame;
      gdk_window_get_frame_extents(window, &frame);
      w.rect = UiRect(frame.x, frame.y, frame.x + frame.width, frame.y + frame.height);
      w.visible = (gdk_window_get_state(window) &
                   (GDK_WINDOW_STATE_WITHDRAWN | GDK_WINDOW_STATE_ICONIFIED)) == 0;
      w.topmost = (gdk_window_get_state(window) & GDK_WINDOW_STATE_ABOVE) != 0;
    }
    above.push_back(w);
  }
  g_list_free_full(stack, g_object_unref);
  return above;
}

void GtkBackend::SetPopupGrab(HWND hwnd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DropPopupGrab();
  popup_grab_ = Find(hwnd) ? hwnd : nullptr;
  TakePopupGrab();
}

void GtkBackend::TakePopupGrab() {
  Record* r = Find(popup_grab_);
  GdkWindow* gw = r ? gtk_widget_get_window(r->window) : nullptr;
  // A window not yet mapped cannot be grabbed; OnMap comes back here.
  if (popup_grabbed_ || !gw || !gdk_window_is_viewable(gw)) return;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  popup_grabbed_ = seat && gdk_seat_grab(seat, gw, GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE, nullptr,
                                         nullptr, nullptr, nullptr) == GDK_GRAB_SUCCESS;
}

void GtkBackend::DropPopupGrab() {
  if (!popup_grabbed_) return;
  popup_grabbed_ = false;
  if (GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default())) {
    gdk_seat_ungrab(seat);
  }
}

gboolean GtkBackend::OnMap(GtkWidget* widget, GdkEvent*, gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  Record* r = FromWidget(widget);
  if (r) r->awaiting_map = false;
  if (r && r->hwnd == backend->popup_grab_) backend->TakePopupGrab();
  if (r) backend->WatchFrame(r);
  return FALSE;
}

void GtkBackend::SetImeCursorRect(HWND hwnd, const UiRect& caret) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r || !r->im) return;
  GdkRectangle area{caret.left, caret.top, caret.GetWidth(), caret.GetHeight()};
  gtk_im_context_set_cursor_location(r->im, &area);
}

void GtkBackend::OnRealize(GtkWidget* widget, gpointer) {
  Record* r = FromWidget(widget);
  if (r && r->im) gtk_im_context_set_client_window(r->im, gtk_widget_get_window(widget));
  if (r && r->params.role != NativeWindowRole::kNormal) r->backend->NamePopUp(r);
}

namespace {

enum DropKind : guint { kDropUris = 1, kDropText = 2 };

// Past this a drop is refused, as a clipboard format past it is.
constexpr gint kMaxDropBytes = 64 << 20;

}  // namespace

void GtkBackend::AcceptDrops(GtkWidget* widget, GtkBackend* self) {
  // A file list before text, as a paste takes them: a file manager offers
  // the paths as text too.
  static const GtkTargetEntry kTargets[] = {
      {const_cast<gchar*>("text/uri-list"), 0, kDropUris},
      {const_cast<gchar*>("UTF8_STRING"), 0, kDropText},
      {const_cast<gchar*>("text/plain;charset=utf-8"), 0, kDropText},
      {const_cast<gchar*>("text/plain"), 0, kDropText},
      {const_cast<gchar*>("STRING"), 0, kDropText},
      {const_cast<gchar*>("TEXT"), 0, kDropText},
  };
  // No default handling: the window says where a drop is taken.
  gtk_drag_dest_set(widget, static_cast<GtkDestDefaults>(0), kTargets, G_N_ELEMENTS(kTargets),
                    static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE));
  g_signal_connect(widget, "drag-motion", G_CALLBACK(OnDragMotion), self);
  g_signal_connect(widget, "drag-drop", G_CALLBACK(OnDragDrop), self);
  g_signal_connect(widget, "drag-data-received", G_CALLBACK(OnDragDataReceived), self);
}

gboolean GtkBackend::OnDragMotion(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                                  guint time, gpointer self) {
  Record* r = FromWidget(widget);
  const bool offered = gtk_drag_dest_find_target(widget, context, nullptr) != GDK_NONE;
  const bool taken =
      r && r->enabled && offered &&
      static_cast<GtkBackend*>(self)->Deliver(r, WM_NATIVE_DRAGOVER, 0, MAKELPARAM(x, y)) != 0;
  // Always a copy: what was dragged stays where it came from.
  gdk_drag_status(context, taken ? GDK_ACTION_COPY : static_cast<GdkDragAction>(0), time);
  return TRUE;
}

gboolean GtkBackend::OnDragDrop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time,
                                gpointer) {
  const GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
  if (target == GDK_NONE) {
    gtk_drag_finish(context, FALSE, FALSE, time);
    return TRUE;
  }
  gtk_drag_get_data(widget, context, target, time);
  return TRUE;
}

void GtkBackend::OnDragDataReceived(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                                    GtkSelectionData* data, guint info, guint time, gpointer self) {
  Record* r = FromWidget(widget);
  const gint length = data ? gtk_selection_data_get_length(data) : -1;
  bool taken = false;
  if (r && r->enabled && length > 0 && length <= kMaxDropBytes) {
    NativeDrop drop;
    drop.point = UiPoint{x, y};
    if (info == kDropUris) {
      if (gchar** uris = gtk_selection_data_get_uris(data)) {
        for (gchar** uri = uris; *uri; ++uri) drop.uris.emplace_back(*uri);
        g_strfreev(uris);
      }
    } else if (guchar* text = gtk_selection_data_get_text(data)) {
      drop.text = reinterpret_cast<const char*>(text);
      g_free(text);
    }
    if (!drop.uris.empty() || !drop.text.empty()) {
      taken = static_cast<GtkBackend*>(self)->Deliver(r, WM_NATIVE_DROP, 0,
                                                      reinterpret_cast<LPARAM>(&drop)) != 0;
    }
  }
  gtk_drag_finish(context, taken, FALSE, time);
}

void GtkBackend::OnImeCommit(GtkIMContext*, gchar* text, gpointer record) {
  auto* r = static_cast<Record*>(record);
  HWND hwnd = r->hwnd;
  GtkBackend* backend = r->backend;
  for (char16_t unit : nbase::Utf8ToWide(text ? text : "")) {
    Record* live = backend->Find(hwnd);
    if (!live) return;
    backend->Deliver(live, WM_CHAR, static_cast<WPARAM>(unit), 1);
  }
}

void GtkBackend::OnImePreeditStart(GtkIMContext*, gpointer record) {
  auto* r = static_cast<Record*>(record);
  r->composing = true;
  r->backend->Deliver(r, WM_IME_STARTCOMPOSITION, 0, 0);
}

void GtkBackend::OnImePreeditChanged(GtkIMContext* im, gpointer record) {
  auto* r = static_cast<Record*>(record);
  gchar* text = nullptr;
  gint cursor = 0;
  gtk_im_context_get_preedit_string(im, &text, nullptr, &cursor);
  ImePreedit preedit;
  std::string utf8 = text ? text : "";
  g_free(text);
  preedit.text = nbase::Utf8ToWide(utf8);
  // GTK counts characters; the kit counts UTF-16 units.
  const gchar* end = g_utf8_offset_to_pointer(utf8.c_str(), cursor);
  preedit.cursor = static_cast<int>(nbase::Utf8ToWide(utf8.substr(0, end - utf8.c_str())).size());
  r->backend->Deliver(r, WM_IME_COMPOSITION, 0, reinterpret_cast<LPARAM>(&preedit));
}

void GtkBackend::OnImePreeditEnd(GtkIMContext*, gpointer record) {
  auto* r = static_cast<Record*>(record);
  r->composing = false;
  r->backend->Deliver(r, WM_IME_ENDCOMPOSITION, 0, 0);
}

int GtkBackend::GetDeviceScale(HWND hwnd) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  return r ? std::max(gtk_widget_get_scale_factor(r->window), 1) : 1;
}

void GtkBackend::Present(HWND hwnd, const UiRect& dirty) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* r = Find(hwnd);
  if (!r) return;
  gtk_widget_queue_draw_area(r->window, dirty.left, dirty.top, dirty.GetWidth(), dirty.GetHeight());
}

std::vector<MonitorInfo> GtkBackend::GetMonitors() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GdkDisplay* display = gdk_display_get_default();
  // Elsewhere than on X no watch below hears every change: read each time.
  if (!display || !GDK_IS_X11_DISPLAY(display)) return ReadMonitors();
  if (monitors_) return *monitors_;
  WatchMonitors();
  monitors_ = ReadMonitors();
  return *monitors_;
}

void GtkBackend::ForgetMonitors(GtkBackend* self) {
  self->monitors_.reset();
  // The monitors watched are those of the last read; the next watches its own.
  for (auto& [object, id] : self->monitor_watches_) {
    g_signal_handler_disconnect(object, id);
    g_object_unref(object);
  }
  self->monitor_watches_.clear();
}

GdkFilterReturn GtkBackend::OnRootEvent(GdkXEvent* xevent, GdkEvent*, gpointer self) {
  const XEvent* e = static_cast<XEvent*>(xevent);
  if (e->type != PropertyNotify) return GDK_FILTER_CONTINUE;
  auto* backend = static_cast<GtkBackend*>(self);
  // Every root property a window manager sets comes here (the active window's
  // with each click): the names are looked up once, in WatchMonitors.
  if (std::find(backend->monitor_atoms_.begin(), backend->monitor_atoms_.end(),
                e->xproperty.atom) != backend->monitor_atoms_.end()) {
    ForgetMonitors(backend);
  }
  return GDK_FILTER_CONTINUE;
}

void GtkBackend::WatchMonitors() const {
  auto* self = const_cast<GtkBackend*>(this);
  GdkDisplay* display = gdk_display_get_default();
  if (!watching_monitors_) {
    watching_monitors_ = true;
    GdkScreen* screen = gdk_display_get_default_screen(display);
    for (auto [object, signal] : {std::pair<gpointer, const char*>{display, "monitor-added"},
                                  {display, "monitor-removed"},
                                  {screen, "size-changed"},
                                  {screen, "monitors-changed"},
                                  {screen, "notify::resolution"}}) {
      g_signal_connect_swapped(object, signal, G_CALLBACK(ForgetMonitors), self);
    }
    // The work area (which also follows the desktop shown and the window
    // manager) and xrdb's Xft.dpi.
    // In one request: each name alone is a round trip.
    static const char* const kNames[] = {"_NET_WORKAREA", "_NET_CURRENT_DESKTOP",
                                         "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                         "RESOURCE_MANAGER"};
    monitor_atoms_.assign(std::size(kNames), None);
    XInternAtoms(GDK_DISPLAY_XDISPLAY(display), const_cast<char**>(kNames),
                 static_cast<int>(std::size(kNames)), False, monitor_atoms_.data());
    GdkWindow* root = gdk_screen_get_root_window(screen);
    gdk_window_set_events(
        root, static_cast<GdkEventMask>(gdk_window_get_events(root) | GDK_PROPERTY_CHANGE_MASK));
    gdk_window_add_filter(root, OnRootEvent, self);
  }
  const int n = gdk_display_get_n_monitors(display);
  for (int i = 0; i < n; ++i) {
    GObject* monitor = G_OBJECT(gdk_display_get_monitor(display, i));
    g_object_ref(monitor);
    monitor_watches_.push_back(
        {monitor, g_signal_connect_swapped(monitor, "notify", G_CALLBACK(ForgetMonitors), self)});
  }
}

void GtkBackend::StopWatchingMonitors() {
  ForgetMonitors(this);
  if (!watching_monitors_) return;
  watching_monitors_ = false;
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return;
  GdkScreen* screen = gdk_display_get_default_screen(display);
  g_signal_handlers_disconnect_by_data(display, this);
  g_signal_handlers_disconnect_by_data(screen, this);
  gdk_window_remove_filter(gdk_screen_get_root_window(screen), OnRootEvent, this);
}

std::vector<MonitorInfo> GtkBackend::ReadMonitors() const {
  std::vector<MonitorInfo> out;
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return out;
  int n = gdk_display_get_n_monitors(display);
  const double desktop_dpi = DesktopDpi();  // round trips to the X server
  for (int i = 0; i < n; ++i) {
    GdkMonitor* m = gdk_display_get_monitor(display, i);
    GdkRectangle geo, work;
    gdk_monitor_get_geometry(m, &geo);
    gdk_monitor_get_workarea(m, &work);
    MonitorInfo info;
    info.handle = reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(i + 1));
    info.rect = UiRect(geo.x, geo.y, geo.x + geo.width, geo.y + geo.height);
    info.work = UiRect(work.x, work.y, work.x + work.width, work.y + work.height);
    info.dpi = MonitorDpi(m, desktop_dpi);
    info.device_scale = std::max(gdk_monitor_get_scale_factor(m), 1);
    info.primary = gdk_monitor_is_primary(m);
    out.push_back(info);
  }
  if (!out.empty() && std::none_of(out.begin(), out.end(), [](auto& m) { return m.primary; })) {
    out[0].primary = true;
  }
  return out;
}

UiPoint GtkBackend::GetCursorPos() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return UiPoint();
  GdkSeat* seat = gdk_display_get_default_seat(display);
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return UiPoint();
  int x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  return UiPoint{x, y};
}

ThemeColors GtkBackend::GetThemeColors() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (theme_colors_) return *theme_colors_;
  GtkSettings* settings = gtk_settings_get_default();
  if (settings && !theme_watch_) {
    theme_watch_ =
        g_signal_connect_swapped(settings, "notify::gtk-theme-name",
                                 G_CALLBACK(+[](GtkBackend* self) { self->theme_colors_.reset(); }),
                                 const_cast<GtkBackend*>(this));
  }
  ThemeColors colors;
  GtkStyleContext* style = gtk_style_context_new();
  gtk_style_context_set_screen(style, gdk_screen_get_default());
  auto lookup = [style](const char* name, uint32_t* argb) {
    GdkRGBA c;
    if (!gtk_style_context_lookup_color(style, name, &c)) return;
    auto byte = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    *argb = byte(c.alpha) << 24 | byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
  };
  lookup("theme_selected_bg_color", &colors.accent);
  lookup("theme_selected_fg_color", &colors.accent_text);
  lookup("theme_base_color", &colors.base);
  lookup("borders", &colors.border);
  lookup("theme_fg_color", &colors.text);
  g_object_unref(style);
  theme_colors_ = colors;
  return colors;
}

bool GtkBackend::IsKeyDown(int vk) const { return keys_down_.count(vk) != 0; }

std::unique_ptr<nbase::MessagePump> GtkBackend::CreateUiPump() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return std::make_unique<GlibMessagePump>();
}

void GtkBackend::CheckDpi(Record* r) {
  GdkWindow* gw = gtk_widget_get_window(r->window);
  GdkDisplay* display = gdk_display_get_default();
  if (!gw || !display) return;
  // On X the monitors are read once and watched, and the configure just gave
  // the place: no round trips to the server at each configure, which a
  // start's first pictures wait for.
  const std::vector<MonitorInfo> monitors =
      GDK_IS_X11_DISPLAY(display) ? GetMonitors() : std::vector<MonitorInfo>();
  const MonitorInfo* holding = MonitorHoldingMost(monitors, r->rect);
  const int dpi = holding
                      ? holding->dpi
                      : MonitorDpi(gdk_display_get_monitor_at_window(display, gw), DesktopDpi());
  if (r->dpi == 0) {
    r->dpi = dpi;
  } else if (dpi != r->dpi) {
    r->dpi = dpi;
    UiRect suggested = r->rect;
    Deliver(r, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  }
}

void GtkBackend::RunAfterFirstFrames(std::function<void()> task) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  after_first_frames_.push_back(std::move(task));
  // A window shown that never draws (on another workspace, or one no manager
  // maps) holds nothing back for long.
  if (!after_first_frames_timeout_) {
    after_first_frames_timeout_ = g_timeout_add_full(
        G_PRIORITY_LOW, 1000,
        +[](gpointer self) -> gboolean {
          auto* backend = static_cast<GtkBackend*>(self);
          backend->after_first_frames_timeout_ = 0;
          return RunAfterFirstFramesNow(self);
        },
        this, nullptr);
  }
  FlushAfterFirstFrames();
}

void GtkBackend::WarmUpWhenIdle(std::function<void()> warm_up) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  struct WarmUp {
    std::function<void()> task;
    bool window_made = false;
  };
  // Two turns of the idle loop, so that what the start waits for (its data's
  // answer) can come between them. GTK's first toplevel costs 2 ms that a
  // second does not: its classes, its style, the display's leader window.
  g_idle_add_full(
      G_PRIORITY_LOW,
      +[](gpointer data) -> gboolean {
        auto* warm_up = static_cast<WarmUp*>(data);
        if (!warm_up->window_made) {
          warm_up->window_made = true;
          GtkWidget* w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
          gtk_window_set_decorated(GTK_WINDOW(w), FALSE);
          gtk_widget_set_app_paintable(w, TRUE);
          gtk_widget_realize(w);  // never mapped: nothing shows
          gtk_widget_destroy(w);
          return G_SOURCE_CONTINUE;
        }
        if (warm_up->task) warm_up->task();
        return G_SOURCE_REMOVE;
      },
      new WarmUp{std::move(warm_up)}, +[](gpointer data) { delete static_cast<WarmUp*>(data); });
}

void GtkBackend::RunBehindDrawing(std::function<void()> task) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Below GDK's redraw and the loop's tasks and input: a frame already asked
  // for is drawn first.
  g_idle_add_full(
      G_PRIORITY_LOW,
      +[](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(task)),
      +[](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

bool GtkBackend::AnyShownWindowUndrawn() const {
  for (const auto& [hwnd, r] : windows_) {
    if (r->visible && !r->drawn) return true;
  }
  return false;
}

void GtkBackend::FlushAfterFirstFrames() {
  // Before any picture the windows to come are not shown yet (a start reads
  // what they hold first): the work waits for them, or for the time out.
  if (after_first_frames_.empty() || after_first_frames_idle_ || !drawn_once_ ||
      AnyShownWindowUndrawn()) {
    return;
  }
  // Behind this frame's drawing, before the input that follows it.
  after_first_frames_idle_ = g_idle_add_full(
      G_PRIORITY_LOW,
      +[](gpointer self) -> gboolean {
        auto* backend = static_cast<GtkBackend*>(self);
        // A window shown since waits for its picture: the loop is idle only
        // until the server answers its map, and its draw flushes again.
        if (backend->AnyShownWindowUndrawn()) {
          backend->after_first_frames_idle_ = 0;
          return G_SOURCE_REMOVE;
        }
        return RunAfterFirstFramesNow(self);
      },
      this, nullptr);
}

gboolean GtkBackend::RunAfterFirstFramesNow(gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  if (backend->after_first_frames_idle_) {
    g_source_remove(backend->after_first_frames_idle_);
    backend->after_first_frames_idle_ = 0;
  }
  if (backend->after_first_frames_timeout_) {
    g_source_remove(backend->after_first_frames_timeout_);
    backend->after_first_frames_timeout_ = 0;
  }
  std::vector<std::function<void()>> tasks = std::exchange(backend->after_first_frames_, {});
  for (std::function<void()>& task : tasks) task();
  return G_SOURCE_REMOVE;
}

gboolean GtkBackend::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  Record* r = FromWidget(widget);
  auto* backend = static_cast<GtkBackend*>(self);
  if (r) r->drawn = true;
  backend->drawn_once_ = true;
  // Behind the drawing of every window shown by now: a second window's
  // first picture would otherwise wait for the theme.
  if (g_theme_deferred && !std::exchange(g_theme_restore_queued, true)) {
    backend->RunAfterFirstFrames(&GtkBackend::RestoreThemeNow);
  } else {
    backend->FlushAfterFirstFrames();
  }
  if (!r || !r->delegate) return TRUE;
  cairo_surface_t* surface = r->delegate->GetSurfaceForPresent();
  if (!surface) return TRUE;
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_paint(cr);
  return TRUE;
}

GtkBackend::Record* GtkBackend::CaptureTarget(Record* r, double x_root, double y_root, int* x,
                                              int* y) const {
  Record* held = Find(capture_);
  if (!held || held == r) return nullptr;
  *x = static_cast<int>(x_root) - held->rect.left;
  *y = static_cast<int>(y_root) - held->rect.top;
  return held;
}

gboolean GtkBackend::OnButton(GtkWidget* widget, GdkEventButton* e, gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  Record* r = FromWidget(widget);
  if (!r) return TRUE;
  int x = static_cast<int>(e->x), y = static_cast<int>(e->y);
  if (e->type == GDK_BUTTON_RELEASE && e->button == 1) {
    if (Record* held = backend->CaptureTarget(r, e->x_root, e->y_root, &x, &y)) r = held;
  } else if (e->type == GDK_BUTTON_PRESS && e->button == 1) {
    // A capture lasts one press at most; the pressed window takes it anew.
    backend->capture_ = nullptr;
  }
  LPARAM pos = MAKELPARAM(x, y);
  WPARAM keys = MouseKeys(e->state);
  int vk = e->button == 1 ? VK_LBUTTON : e->button == 3 ? VK_RBUTTON : 0;
  if (!backend->EndSizeMove(r)) return TRUE;
  if (IsFirstHalfOfDoublePress(e)) return TRUE;
  if (e->type == GDK_BUTTON_PRESS && r->hwnd != backend->popup_grab_ && vk) {
    // A press on another of the program's windows closes the open popup
    // first; a press outside every window already came to the popup itself.
    if (Record* popup = backend->Find(backend->popup_grab_)) {
      HWND pressed = r->hwnd;
      backend->Deliver(popup, vk == VK_LBUTTON ? WM_LBUTTONDOWN : WM_RBUTTONDOWN,
                       vk == VK_LBUTTON ? MK_LBUTTON : MK_RBUTTON,
                       MAKELPARAM(static_cast<int>(e->x_root) - popup->rect.left,
                                  static_cast<int>(e->y_root) - popup->rect.top));
      r = backend->Find(pressed);
      if (!r) return TRUE;
    }
  }
  if (e->type == GDK_BUTTON_PRESS || e->type == GDK_2BUTTON_PRESS) {
    if (vk) backend->keys_down_.insert(vk);
    r->press_time = e->time;
    r->press_root_x = static_cast<int>(e->x_root);
    r->press_root_y = static_cast<int>(e->y_root);
    if (e->type == GDK_BUTTON_PRESS && vk && r->hwnd != backend->GetActiveNativeWindow()) {
      // Asked before the press, as on the desktop the kit was made for; the
      // answer is the window's own (no-focus windows never take the focus).
      HWND pressed = r->hwnd;
      backend->Deliver(r, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(pressed),
                       MAKELPARAM(HTCLIENT, vk == VK_LBUTTON ? WM_LBUTTONDOWN : WM_RBUTTONDOWN));
      r = backend->Find(pressed);
      if (!r) return TRUE;
    }
    if (e->button == 1) {
      backend->Deliver(r, e->type == GDK_2BUTTON_PRESS ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN,
                       keys | MK_LBUTTON, pos);
    } else if (e->button == 3) {
      backend->Deliver(r, e->type == GDK_2BUTTON_PRESS ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN,
                       keys | MK_RBUTTON, pos);
    }
  } else if (e->type == GDK_BUTTON_RELEASE) {
    if (vk) backend->keys_down_.erase(vk);
    if (e->button == 1) backend->Deliver(r, WM_LBUTTONUP, keys & ~MK_LBUTTON, pos);
    if (e->button == 3) backend->Deliver(r, WM_RBUTTONUP, keys & ~MK_RBUTTON, pos);
  }
  return TRUE;
}

gboolean GtkBackend::OnMotion(GtkWidget* widget, GdkEventMotion* e, gpointer self) {
  Record* r = FromWidget(widget);
  if (r && !(e->state & GDK_BUTTON1_MASK) && !static_cast<GtkBackend*>(self)->EndSizeMove(r)) {
    return TRUE;
  }
  if (r) {
    auto* backend = static_cast<GtkBackend*>(self);
    int x = static_cast<int>(e->x), y = static_cast<int>(e->y);
    if (e->state & GDK_BUTTON1_MASK) {
      if (Record* held = backend->CaptureTarget(r, e->x_root, e->y_root, &x, &y)) r = held;
    }
    backend->Deliver(r, WM_MOUSEMOVE, MouseKeys(e->state), MAKELPARAM(x, y));
  }
  return TRUE;
}

gboolean GtkBackend::OnLeave(GtkWidget* widget, GdkEventCrossing* e, gpointer self) {
  Record* r = FromWidget(widget);
  // The pointer leaves while the window manager moves the window; that is no
  // end of the move.
  if (r && e->mode == GDK_CROSSING_NORMAL)
    static_cast<GtkBackend*>(self)->Deliver(r, WM_MOUSELEAVE, 0, 0);
  return TRUE;
}

gboolean GtkBackend::OnScroll(GtkWidget* widget, GdkEventScroll* e, gpointer self) {
  Record* r = FromWidget(widget);
  if (!r) return TRUE;
  int notches = 0;
  bool horizontal = false;
  switch (e->direction) {
    case GDK_SCROLL_UP:
      notches = 1;
      break;
    case GDK_SCROLL_DOWN:
      notches = -1;
      break;
    case GDK_SCROLL_LEFT:
      notches = 1;
      horizontal = true;
      break;
    case GDK_SCROLL_RIGHT:
      notches = -1;
      horizontal = true;
      break;
    case GDK_SCROLL_SMOOTH:
      horizontal = e->delta_y == 0 && e->delta_x != 0;
      notches = static_cast<int>(-(horizontal ? e->delta_x : e->delta_y));
      break;
  }
  if (notches == 0) return TRUE;
  // Wheel messages carry screen coordinates and the delta in the high word.
  LPARAM pos = MAKELPARAM(static_cast<int>(e->x_root), static_cast<int>(e->y_root));
  WPARAM wp = MAKEWPARAM(static_cast<int>(MouseKeys(e->state)), notches * WHEEL_DELTA);
  static_cast<GtkBackend*>(self)->Deliver(r, horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, wp, pos);
  return TRUE;
}

gboolean GtkBackend::OnKey(GtkWidget* widget, GdkEventKey* e, gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  Record* r = FromWidget(widget);
  if (!r) return TRUE;
  if (Record* menu = backend->Find(backend->popup_grab_); menu && menu->keys_from_focus) r = menu;
  const HWND hwnd = r->hwnd;
  int vk = KeyvalToVirtualKey(e->keyval);
  if (e->type == GDK_KEY_PRESS) {
    if (vk) {
      backend->keys_down_.insert(vk);
      // While an input method composes, keys belong to it.
      backend->Deliver(r, WM_KEYDOWN, static_cast<WPARAM>(r->composing ? VK_PROCESSKEY : vk), 1);
      r = backend->Find(hwnd);
      if (!r) return TRUE;
    }
    if (r->im && gtk_im_context_filter_keypress(r->im, e)) return TRUE;
    gunichar ch = gdk_keyval_to_unicode(e->keyval);
    if (ch && !(e->state & GDK_CONTROL_MASK)) {
      char utf8[8] = {};
      g_unichar_to_utf8(ch, utf8);
      for (char16_t unit : nbase::Utf8ToWide(utf8)) {
        if (!backend->Find(hwnd)) break;
        backend->Deliver(r, WM_CHAR, static_cast<WPARAM>(unit), 1);
      }
    }
  } else {
    if (r->im && gtk_im_context_filter_keypress(r->im, e)) {
      backend->keys_down_.erase(vk);
      return TRUE;
    }
    if (vk) {
      backend->keys_down_.erase(vk);
      backend->Deliver(r, WM_KEYUP, static_cast<WPARAM>(vk), 1);
    }
  }
  return TRUE;
}

gboolean GtkBackend::OnFocus(GtkWidget* widget, GdkEventFocus* e, gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  Record* r = FromWidget(widget);
  if (!r) return FALSE;
  if (!backend->EndSizeMove(r)) return FALSE;
  if (r->im) e->in ? gtk_im_context_focus_in(r->im) : gtk_im_context_focus_out(r->im);
  if (e->in) {
    backend->active_ = r->hwnd;
    std::erase(backend->activated_, r->hwnd);
    backend->activated_.push_back(r->hwnd);
    backend->Deliver(r, WM_ACTIVATE, WA_ACTIVE, 0);
    if (FromWidget(widget)) backend->Deliver(r, WM_SETFOCUS, 0, 0);
  } else {
    if (backend->active_ == r->hwnd) backend->active_ = nullptr;
    backend->keys_down_.clear();
    // The menu that took this window's keys loses them with it.
    const HWND menu = backend->popup_grab_;
    backend->Deliver(r, WM_ACTIVATE, WA_INACTIVE, 0);
    if (FromWidget(widget)) backend->Deliver(r, WM_KILLFOCUS, 0, 0);
    if (Record* m = backend->Find(menu); m && m->keys_from_focus && m != r) {
      backend->Deliver(m, WM_KILLFOCUS, 0, 0);
    }
  }
  return FALSE;
}

gboolean GtkBackend::OnConfigure(GtkWidget* widget, GdkEventConfigure* e, gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  Record* r = FromWidget(widget);
  if (!r) return FALSE;
  int x = e->x, y = e->y;
  // A Wayland surface has no place on the screen it could read, and where a
  // window manager moves a window it has not mapped yet is not where it shows
  // it (weston's answers to GTK's requests): the window keeps the place it was
  // given, never 0,0 or the manager's spot, which a note would then keep.
  if (!GDK_IS_X11_DISPLAY(gtk_widget_get_display(widget)) || r->awaiting_map) {
    x = r->rect.left;
    y = r->rect.top;
  } else if (GdkWindow* gw = gtk_widget_get_window(widget)) {
    PlacedOrigin(gw, &x, &y);
  }
  UiRect now(x, y, x + e->width, y + e->height);
  bool resized = now.GetWidth() != r->rect.GetWidth() || now.GetHeight() != r->rect.GetHeight();
  r->rect = now;
  if (resized) {
    WPARAM kind = r->state == NativeShowState::kMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    backend->Deliver(r, WM_SIZE, kind, MAKELPARAM(e->width, e->height));
  }
  if (FromWidget(widget)) backend->CheckDpi(r);
  return FALSE;
}

gboolean GtkBackend::OnDelete(GtkWidget* widget, GdkEvent*, gpointer self) {
  Record* r = FromWidget(widget);
  // The kit decides; the widget goes only through DestroyNativeWindow.
  if (r) static_cast<GtkBackend*>(self)->Deliver(r, WM_CLOSE, 0, 0);
  return TRUE;
}

gboolean GtkBackend::OnWindowState(GtkWidget* widget, GdkEventWindowState* e, gpointer self) {
  Record* r = FromWidget(widget);
  if (!r) return FALSE;
  NativeShowState state =
      (e->new_window_state & GDK_WINDOW_STATE_ICONIFIED)   ? NativeShowState::kMinimized
      : (e->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) ? NativeShowState::kMaximized
                                                           : NativeShowState::kNormal;
  if (state == r->state) return FALSE;
  r->state = state;
  WPARAM kind = state == NativeShowState::kMinimized   ? SIZE_MINIMIZED
                : state == NativeShowState::kMaximized ? SIZE_MAXIMIZED
                                                       : SIZE_RESTORED;
  static_cast<GtkBackend*>(self)->Deliver(r, WM_SIZE, kind,
                                          MAKELPARAM(r->rect.GetWidth(), r->rect.GetHeight()));
  return FALSE;
}

namespace {

struct PickerRun {
  GtkWidget* dialog = nullptr;
  bool pick_folder = false;
  FilePickerCallback done;
  // The hidden dialog to its end and the focus back to the window that
  // opened it; true when the dialog held the focus.
  std::function<void(GtkWidget*, bool)> closing;
};

bool HoldsXFocus(GtkWidget* widget) {
  GdkWindow* window = gtk_widget_get_window(widget);
  GdkDisplay* display = gtk_widget_get_display(widget);
  if (!window || !GDK_IS_X11_DISPLAY(display)) return false;
  Window focused = 0;
  int revert = 0;
  XGetInputFocus(GDK_DISPLAY_XDISPLAY(display), &focused, &revert);
  return focused == gdk_x11_window_get_xid(window);
}

// The dialog goes first, as GTK's native dialog did: a focus handed back
// while it is still mapped is taken again by a window manager's fallback as
// the dialog unmaps.
void FinishPicker(PickerRun* run, bool ok, std::vector<std::string> paths) {
  GtkWidget* dialog = run->dialog;
  g_signal_handlers_disconnect_by_data(dialog, run);
  const bool held = HoldsXFocus(dialog);
  gtk_widget_hide(dialog);
  FilePickerCallback done = std::move(run->done);
  std::function<void(GtkWidget*, bool)> closing = std::move(run->closing);
  delete run;
  if (closing) {
    closing(dialog, held);
  } else {
    gtk_widget_destroy(dialog);
  }
  if (done) done(ok, std::move(paths));
}

void OnPickerResponse(GtkDialog* dialog, gint response, gpointer data) {
  auto* run = static_cast<PickerRun*>(data);
  bool ok = response == GTK_RESPONSE_ACCEPT;
  std::vector<std::string> paths;
  if (ok) {
    GSList* files = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(dialog));
    for (GSList* f = files; f; f = f->next) {
      gchar* path = g_file_get_path(G_FILE(f->data));
      // A place without a local path (a remote folder) comes back empty.
      paths.push_back(path ? path : "");
      g_free(path);
    }
    g_slist_free_full(files, g_object_unref);
  }
  FinishPicker(run, ok, std::move(paths));
}

// Enter in the path field takes a file it names at once. GTK's own answer
// waits until it has read the file's folder, and the keys typed meanwhile go
// into the field, which then names no file: no picture came and the keys
// were lost.
gboolean OnPickerKey(GtkWidget* dialog, GdkEventKey* e, gpointer data) {
  auto* run = static_cast<PickerRun*>(data);
  if (run->pick_folder ||
      (e->keyval != GDK_KEY_Return && e->keyval != GDK_KEY_KP_Enter &&
       e->keyval != GDK_KEY_ISO_Enter) ||
      (e->state & (GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK))) {
    return FALSE;
  }
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
  if (!focus || !GTK_IS_ENTRY(focus)) return FALSE;
  std::string path = gtk_entry_get_text(GTK_ENTRY(focus));
  if (path.empty()) return FALSE;
  if (path.front() != '/') {
    gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog));
    if (!folder) return FALSE;
    path = std::string(folder) + "/" + path;
    g_free(folder);
  }
  if (!g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) return FALSE;
  FinishPicker(run, true, {path});
  return TRUE;
}

}  // namespace

// Keys typed straight after the dialog's answer reached it while the program
// was busy with that answer, and GTK drops a key of a hidden window: for a
// second they go to the window that opened it.
void GtkBackend::KeysOfClosedPicker(GtkWidget* dialog, HWND owner) {
  EndClosedPicker();
  closed_picker_ = dialog;
  closed_picker_owner_ = owner;
  closed_picker_timer_ = g_timeout_add_full(
      G_PRIORITY_LOW, 1000,
      [](gpointer self) {
        auto* backend = static_cast<GtkBackend*>(self);
        backend->closed_picker_timer_ = 0;
        backend->EndClosedPicker();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
  gdk_event_handler_set(OnAnyEvent, this, nullptr);
}

void GtkBackend::EndClosedPicker() {
  if (!closed_picker_) return;
  // GTK's own handler, as gtk_init set it.
  gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr,
                        nullptr);
  if (closed_picker_timer_) g_source_remove(closed_picker_timer_);
  closed_picker_timer_ = 0;
  GtkWidget* dialog = std::exchange(closed_picker_, nullptr);
  gtk_widget_destroy(dialog);
}

void GtkBackend::OnAnyEvent(GdkEvent* event, gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  GtkWidget* dialog = backend->closed_picker_;
  if (dialog && (event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE) &&
      event->key.window == gtk_widget_get_window(dialog)) {
    Record* r = backend->Find(backend->closed_picker_owner_);
    GdkWindow* window = r ? gtk_widget_get_window(r->window) : nullptr;
    if (!window) return;
    GdkEvent* copy = gdk_event_copy(event);
    g_object_unref(copy->key.window);
    copy->key.window = GDK_WINDOW(g_object_ref(window));
    OnKey(r->window, &copy->key, backend);
    gdk_event_free(copy);
    return;
  }
  gtk_main_do_event(event);
}

void GtkBackend::ShowFilePicker(const FilePickerRequest& request, FilePickerCallback done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Record* owner = Find(request.owner);
  GtkFileChooserAction action =
      request.pick_folder ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
  auto* run = new PickerRun;
  run->pick_folder = request.pick_folder;
  run->done = std::move(done);
  if (owner) {
    run->closing = [this, owner = owner->hwnd](GtkWidget* dialog, bool held) {
      KeysOfClosedPicker(dialog, owner);
      HandFocusBack(Find(owner), held);
    };
  }
  // GTK's own dialog, not a portal's: its path field is the program's to read.
  run->dialog = gtk_file_chooser_dialog_new(
      nbase::WideToUtf8(request.title).c_str(), owner ? GTK_WINDOW(owner->window) : nullptr, action,
      g_dgettext("gtk30", "_Cancel"), GTK_RESPONSE_CANCEL,
      g_dgettext("gtk30", request.pick_folder ? "_Select" : "_Open"), GTK_RESPONSE_ACCEPT, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(run->dialog), GTK_RESPONSE_ACCEPT);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(run->dialog);
  gtk_file_chooser_set_select_multiple(chooser, request.multiple && !request.pick_folder);
  gtk_file_chooser_set_local_only(chooser, FALSE);
  // Without a folder GTK opens on its recent files, where a folder pick's Open stays greyed.
  gtk_file_chooser_set_current_folder(
      chooser, request.initial_folder.empty() ? g_get_home_dir() : request.initial_folder.c_str());
  for (const auto& [name, patterns] : request.filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, nbase::WideToUtf8(name).c_str());
    for (const auto& pattern : nbase::SplitNonEmpty(patterns, u";")) {
      gtk_file_filter_add_pattern(filter,
                                  nbase::WideToUtf8(nbase::TrimWhitespace(pattern)).c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);
  }
  gtk_window_set_modal(GTK_WINDOW(run->dialog), owner != nullptr);
  g_signal_connect(run->dialog, "key-press-event", G_CALLBACK(OnPickerKey), run);
  g_signal_connect(run->dialog, "response", G_CALLBACK(OnPickerResponse), run);
  gtk_widget_show(run->dialog);
}

}  // namespace ui
