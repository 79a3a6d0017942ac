// The full-screen watcher over X11: the root window's _NET_ACTIVE_WINDOW and
// the active window's _NET_WM_STATE, heard through GDK event filters, so the
// change is told from the UI thread's GLib loop. A window whose _NET_WM_PID
// is this process is the program's own and never counts.
#pragma once

#include <memory>

#include "platform/fullscreen/full_screen_watcher.h"

namespace zettrapad::platform {

// Null when the default display is missing or not X11.
std::unique_ptr<FullScreenWatcher> CreateX11FullScreenWatcher(FullScreenChanged changed);

}  // namespace zettrapad::platform
