// Asks a window of an X display to close as a window manager does: the
// WM_DELETE_WINDOW message of WM_PROTOCOLS. False when the display cannot be
// opened.
#pragma once

#include <string>

namespace zettrapad::test {

bool SendWmDeleteWindow(const std::string& display, unsigned long window);

// Paints the root window of |display| in |rgb| (0xRRGGBB, a 24-bit visual),
// as a desktop's background: what shows where no window covers the screen.
bool PaintRootWindow(const std::string& display, unsigned long rgb);

}  // namespace zettrapad::test
