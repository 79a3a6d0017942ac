/*
 * Judges by the environment alone, without connecting: a non-empty address variable suffices,
 * otherwise "bus" must exist in the runtime folder; lookup errors count as absent.
 */
#include "platform/tray/session_bus.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zettrapad::platform {

bool SessionBusNamed() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  return runtime && *runtime &&
         std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored);
}

}  // namespace zettrapad::platform
