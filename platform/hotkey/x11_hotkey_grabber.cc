/*
 * Turns key combinations into X grabs and key presses back into handler calls. Register maps the
 * virtual key to a keysym, then to a keycode, grabs it and records it in grabs_; the filter on the
 * root window passes each KeyPress to OnKeyPress, which looks it up there. A combination enters
 * grabs_ only once all its lock variants were granted, and the destructor releases what is still
 * listed.
 */
#include "platform/hotkey/x11_hotkey_grabber.h"

#include <X11/Xlib.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

#include <algorithm>

#include "kit/base/thread_checker.h"

namespace zettrapad::platform {
namespace {

constexpr unsigned int kComboMask = ControlMask | ShiftMask | Mod1Mask;
// Caps Lock and Num Lock must not stop a hotkey, so each lock state is grabbed.
constexpr unsigned int kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

// Control with Alt, 2 | 1 = 3, becomes ControlMask | Mod1Mask, 4 | 8 = 12. Other bits are dropped.
unsigned int ToXModifiers(uint32_t modifiers) {
  unsigned int x = 0;
  if (modifiers & kHotkeyModControl) x |= ControlMask;
  if (modifiers & kHotkeyModShift) x |= ShiftMask;
  if (modifiers & kHotkeyModAlt) x |= Mod1Mask;
  return x;
}

}  // namespace

std::unique_ptr<X11HotkeyGrabber> X11HotkeyGrabber::Create(GdkDisplay* display) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!display) display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
  if (!root) return nullptr;
  return std::unique_ptr<X11HotkeyGrabber>(new X11HotkeyGrabber(display, root));
}

X11HotkeyGrabber::X11HotkeyGrabber(GdkDisplay* display, GdkWindow* root)
    : display_(display), root_(root) {
  g_object_ref(display_);
  gdk_window_add_filter(root_, reinterpret_cast<GdkFilterFunc>(&X11HotkeyGrabber::FilterEvent),
                        this);
}

X11HotkeyGrabber::~X11HotkeyGrabber() {
  for (const Grab& grab : grabs_) UngrabVariants(grab.keycode, grab.x_modifiers);
  gdk_window_remove_filter(root_, reinterpret_cast<GdkFilterFunc>(&X11HotkeyGrabber::FilterEvent),
                           this);
  // The ungrab requests may still wait in Xlib's output buffer; the flush sends them now.
  gdk_display_flush(display_);
  g_object_unref(display_);
}

bool X11HotkeyGrabber::Register(uint32_t modifiers, uint32_t virtual_key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const uint32_t keysym = VirtualKeyToKeysym(virtual_key);
  if (keysym == 0) return false;
  const KeyCode keycode = XKeysymToKeycode(GDK_DISPLAY_XDISPLAY(display_), keysym);
  if (keycode == 0) return false;
  const unsigned int x_modifiers = ToXModifiers(modifiers);
  // Compared by keycode, because X lets a client repeat its own grab without an error: the server
  // would not report the duplicate, and releasing one entry would then end the grab of both.
  const bool held = std::any_of(grabs_.begin(), grabs_.end(), [&](const Grab& g) {
    return g.keycode == keycode && g.x_modifiers == x_modifiers;
  });
  if (held || !GrabVariants(keycode, x_modifiers)) return false;
  // The keycode is kept so that the release names the key that was grabbed, even if the keyboard
  // mapping has changed since.
  grabs_.push_back({modifiers, virtual_key, keycode, x_modifiers});
  return true;
}

void X11HotkeyGrabber::Unregister(uint32_t modifiers, uint32_t virtual_key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = std::find_if(grabs_.begin(), grabs_.end(), [&](const Grab& g) {
    return g.modifiers == modifiers && g.virtual_key == virtual_key;
  });
  if (it == grabs_.end()) return;
  UngrabVariants(it->keycode, it->x_modifiers);
  grabs_.erase(it);
}

bool X11HotkeyGrabber::GrabVariants(unsigned int keycode, unsigned int x_modifiers) {
  Display* x = GDK_DISPLAY_XDISPLAY(display_);
  gdk_x11_display_error_trap_push(display_);
  for (unsigned int lock : kLockVariants) {
    XGrabKey(x, keycode, x_modifiers | lock, GDK_WINDOW_XID(root_), False, GrabModeAsync,
             GrabModeAsync);
  }
  // The server's answer (BadAccess when another client holds a variant) comes
  // back only after a round trip, which the trap's pop makes.
  if (gdk_x11_display_error_trap_pop(display_) == 0) return true;
  // Some variants may have been granted before one was refused, so all are released; ungrabbing
  // one that is not held has no effect. Register has already ruled out that an entry in grabs_
  // uses them.
  UngrabVariants(keycode, x_modifiers);
  return false;
}

void X11HotkeyGrabber::UngrabVariants(unsigned int keycode, unsigned int x_modifiers) {
  Display* x = GDK_DISPLAY_XDISPLAY(display_);
  gdk_x11_display_error_trap_push(display_);
  for (unsigned int lock : kLockVariants) {
    XUngrabKey(x, keycode, x_modifiers | lock, GDK_WINDOW_XID(root_));
  }
  gdk_x11_display_error_trap_pop_ignored(display_);
}

bool X11HotkeyGrabber::OnKeyPress(unsigned int keycode, unsigned int state, unsigned long time) {
  // Drops the lock and mouse button bits. Control and Alt with Caps Lock on arrive as 4 | 8 | 2 =
  // 14, and 14 & 13 = 12 matches the stored modifiers.
  const unsigned int x_modifiers = state & kComboMask;
  for (const Grab& grab : grabs_) {
    if (grab.keycode == keycode && grab.x_modifiers == x_modifiers) {
      // Copies: the handler may unregister this very grab.
      Handler handler = handler_;
      const uint32_t modifiers = grab.modifiers;
      const uint32_t virtual_key = grab.virtual_key;
      if (handler) handler(modifiers, virtual_key, static_cast<uint32_t>(time));
      // Returns at once, as the handler may have changed grabs_ and left both the loop and the
      // grab reference invalid.
      return true;
    }
  }
  return false;
}

int X11HotkeyGrabber::FilterEvent(void* xevent, void* /*event*/, void* self) {
  auto* event = static_cast<XEvent*>(xevent);
  if (event->type != KeyPress) return GDK_FILTER_CONTINUE;
  const bool ours = static_cast<X11HotkeyGrabber*>(self)->OnKeyPress(
      event->xkey.keycode, event->xkey.state, event->xkey.time);
  // A press found in grabs_ is removed even when no handler is set; other presses go on to GDK.
  return ours ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
}

}  // namespace zettrapad::platform
