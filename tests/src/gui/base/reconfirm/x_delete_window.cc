/*
 * Each helper opens its own connection to the named display, makes its requests and closes it
 * again, so nothing is shared between calls.
 */
#include "tests/src/gui/base/reconfirm/x_delete_window.h"

// Xlib's macros (None, Bool, Status) stay in this file.
#include <X11/Xlib.h>

namespace zettrapad::test {

bool SendWmDeleteWindow(const std::string& display, unsigned long window) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  // Format 32 makes Xlib read the payload from data.l.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // A nonzero result means the event was encoded for sending, not that the window closed.
  const bool sent = XSendEvent(x, window, False, NoEventMask, &event) != 0;
  XFlush(x);
  XCloseDisplay(x);
  return sent;
}

bool PaintRootWindow(const std::string& display, unsigned long rgb) {
  Display* x = XOpenDisplay(display.c_str());
  if (!x) return false;
  const Window root = DefaultRootWindow(x);
  XSetWindowBackground(x, root, rgb);
  // A new background pixel shows only once the window is cleared.
  XClearWindow(x, root);
  XSync(x, False);
  XCloseDisplay(x);
  return true;
}

}  // namespace zettrapad::test
