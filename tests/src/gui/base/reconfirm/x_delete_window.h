// Asks a window of an X display to close as a window manager does: the
// WM_DELETE_WINDOW message of WM_PROTOCOLS. False when the display cannot be
// opened.
#pragma once

#include <string>

namespace zettrapad::test {

bool SendWmDeleteWindow(const std::string& display, unsigned long window);

}  // namespace zettrapad::test
