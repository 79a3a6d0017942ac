// Whether the environment names a session bus. Without one, GLib's first
// session-bus call starts a bus of its own through X11 (dbus-launch) as the
// program's child, which no desktop needs: callers skip the bus instead.
//
// Thread: any.
#pragma once

namespace zettrapad::platform {

bool SessionBusNamed();

}  // namespace zettrapad::platform
