// Whether GTK's accessibility bridge could reach a bus on an X display. With
// none it asks libdbus for the session bus, which forks dbus-launch (a few ms
// of the start, and a bus no screen reader of the desktop would be on).
//
// Thread: the one that owns |display|.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace ui {

// A session bus named in the environment or at $XDG_RUNTIME_DIR/bus, the
// accessibility bus's address on the root window (AT_SPI_BUS), or a session
// bus an earlier client started through this display (the selection libdbus
// looks for before it forks).
bool AccessibilityBusFindable(Display* display);

// The selection whose owner holds a session bus libdbus started through X for
// this user and machine; empty without a machine id.
std::string SessionBusSelectionName();

}  // namespace ui
