/*
 * Turns X property changes into one bool. The filter calls Update when the root's active window or
 * the watched window's state changes; Update reads both afresh from the server, moves the watch to
 * the window now active and calls back only when the result differs from full_. Requests on
 * foreign windows sit in an error trap, since such a window can be destroyed at any moment.
 */
#include "platform/fullscreen/x11_full_screen_watcher.h"

#include <X11/Xlib.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <unistd.h>

#include <vector>

namespace zettrapad::platform {
namespace {

class X11FullScreenWatcher : public FullScreenWatcher {
 public:
  X11FullScreenWatcher(GdkDisplay* display, FullScreenChanged changed)
      : display_(display), changed_(std::move(changed)) {
    g_object_ref(display_);
    Display* x = GDK_DISPLAY_XDISPLAY(display_);
    root_ = DefaultRootWindow(x);
    active_atom_ = XInternAtom(x, "_NET_ACTIVE_WINDOW", False);
    state_atom_ = XInternAtom(x, "_NET_WM_STATE", False);
    full_atom_ = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
    pid_atom_ = XInternAtom(x, "_NET_WM_PID", False);
    XWindowAttributes attributes;
    XGetWindowAttributes(x, root_, &attributes);
    // XSelectInput replaces this client's whole mask on the window, so the mask already selected
    // through GDK's connection is read first and kept.
    XSelectInput(x, root_, attributes.your_event_mask | PropertyChangeMask);
    // A null window: the filter hears the events of foreign windows too.
    gdk_window_add_filter(nullptr, &X11FullScreenWatcher::Filter, this);
    // A foreign window that is full screen already is reported from inside the constructor, before
    // the caller holds the watcher.
    Update();
  }
  ~X11FullScreenWatcher() override {
    gdk_window_remove_filter(nullptr, &X11FullScreenWatcher::Filter, this);
    if (watched_ != 0) {
      gdk_x11_display_error_trap_push(display_);
      XSelectInput(GDK_DISPLAY_XDISPLAY(display_), watched_, NoEventMask);
      gdk_x11_display_error_trap_pop_ignored(display_);
    }
    g_object_unref(display_);
  }

 private:
  static GdkFilterReturn Filter(GdkXEvent* xevent, GdkEvent*, gpointer self) {
    auto* watcher = static_cast<X11FullScreenWatcher*>(self);
    const XEvent* event = static_cast<XEvent*>(xevent);
    if (event->type == PropertyNotify) {
      const XPropertyEvent& p = event->xproperty;
      if ((p.window == watcher->root_ && p.atom == watcher->active_atom_) ||
          (p.window == watcher->watched_ && p.atom == watcher->state_atom_)) {
        watcher->Update();
      }
    }
    return GDK_FILTER_CONTINUE;
  }

  // The property's items (32-bit formats); empty when missing.
  std::vector<unsigned long> ReadLongs(Window window, Atom property) {
    std::vector<unsigned long> values;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    gdk_x11_display_error_trap_push(display_);
    // Offset and length count 32-bit units, so at most the first 64 items are read.
    const int rc =
        XGetWindowProperty(GDK_DISPLAY_XDISPLAY(display_), window, property, 0, 64, False,
                           AnyPropertyType, &actual, &format, &count, &after, &data);
    gdk_x11_display_error_trap_pop_ignored(display_);
    // Xlib returns format 32 items as longs, 8 bytes each on 64-bit Linux, so they must be read as
    // unsigned long and not as uint32_t.
    if (rc == Success && data && format == 32) {
      const auto* items = reinterpret_cast<unsigned long*>(data);
      values.assign(items, items + count);
    }
    if (data) XFree(data);
    return values;
  }

  void Watch(Window window) {
    if (window == watched_) return;
    Display* x = GDK_DISPLAY_XDISPLAY(display_);
    gdk_x11_display_error_trap_push(display_);
    if (watched_ != 0) XSelectInput(x, watched_, NoEventMask);
    watched_ = window;
    // Only foreign windows are watched, so their event masks are ours alone.
    if (watched_ != 0) XSelectInput(x, watched_, PropertyChangeMask);
    gdk_x11_display_error_trap_pop_ignored(display_);
  }

  void Update() {
    const auto active = ReadLongs(root_, active_atom_);
    const Window window = active.empty() ? 0 : active[0];
    bool full = false;
    if (window != 0) {
      const auto pid = ReadLongs(window, pid_atom_);
      // A window without _NET_WM_PID counts as foreign.
      const bool own = !pid.empty() && static_cast<pid_t>(pid[0]) == getpid();
      // Selected before the state is read: a change that lands in between still sends an event and
      // brings another Update. For an own window the watch is dropped, which leaves GDK's event
      // mask on it alone.
      Watch(own ? 0 : window);
      if (!own) {
        for (unsigned long state : ReadLongs(window, state_atom_)) {
          full = full || state == full_atom_;
        }
      }
    } else {
      Watch(0);
    }
    if (full == full_) return;
    // Stored before the call, so an Update that runs during the callback compares with the new
    // value and does not tell the same change twice.
    full_ = full;
    if (changed_) changed_(full);
  }

  GdkDisplay* display_;
  FullScreenChanged changed_;
  Window root_ = 0;
  Window watched_ = 0;
  Atom active_atom_ = None, state_atom_ = None, full_atom_ = None, pid_atom_ = None;
  bool full_ = false;
};

}  // namespace

std::unique_ptr<FullScreenWatcher> CreateX11FullScreenWatcher(FullScreenChanged changed) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  return std::make_unique<X11FullScreenWatcher>(display, std::move(changed));
}

}  // namespace zettrapad::platform
