/*
 * Both functions read the environment afresh on each call; an empty display variable counts as
 * unset, and only the exact value "1" requests headless.
 */
#include "src/app/display_choice.h"

#include <cstdlib>
#include <cstring>

namespace zettrapad {

bool HeadlessRequested() {
  const char* value = std::getenv("ZP_HEADLESS");
  return value && std::strcmp(value, "1") == 0;
}

std::string NamedDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return std::string();
}

}  // namespace zettrapad
