// Which desktop the program runs on: a named display, or the headless
// backend that tests ask for with ZP_HEADLESS=1. A start with neither has no
// window a user could see, so it does not start.
#pragma once

#include <string>

namespace zettrapad {

// ZP_HEADLESS=1 in the environment: no display is opened even where one is
// named, every window lives off-screen and start-up messages go to standard
// error only.
bool HeadlessRequested();

// The display the environment names ($DISPLAY, else $WAYLAND_DISPLAY); empty
// when it names none.
std::string NamedDisplay();

}  // namespace zettrapad
