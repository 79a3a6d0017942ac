/*
 * Looks for a bus that already exists without starting one, from the cheapest check to those that
 * ask the X server. The first hit ends the search. Each helper turns a failed lookup into false or
 * an empty string, which reads as nothing found there.
 */
#include "kit/backend/gtk/accessibility_bus.h"

#include <X11/Xatom.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ui {
namespace {

bool NamedInEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// libdbus's order: its own copy of the id first.
std::string DbusMachineId() {
  for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
    std::ifstream file(path);
    std::string id;
    // A missing file or an empty first line moves on to the next path.
    if (std::getline(file, id) && !id.empty()) return id;
  }
  return std::string();
}

std::string UserName() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // An unknown uid gives 0 with a null |found|, so both are tested. The name lies in |buffer| and
  // is copied out on return.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    return std::string();
  }
  return found->pw_name;
}

// Atoms are looked up without being made: one nobody made names nothing.
bool RootPropertySet(Display* display, const char* name) {
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A length of 0 asks only whether the property exists. A missing one still gives Success, with
  // type None, so the result tests both.
  const int got = XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, 0, False,
                                     AnyPropertyType, &type, &format, &count, &after, &data);
  if (data) XFree(data);
  return got == Success && type != None;
}

bool SelectionOwned(Display* display, const std::string& name) {
  const Atom atom = XInternAtom(display, name.c_str(), True);
  return atom != None && XGetSelectionOwner(display, atom) != None;
}

}  // namespace

bool AccessibilityBusFindable(Display* display) {
  if (NamedInEnvironment("DBUS_SESSION_BUS_ADDRESS")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::error_code ignored;
    // With an error code, exists does not throw; a path that cannot be examined counts as absent.
    if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored)) return true;
  }
  if (RootPropertySet(display, "AT_SPI_BUS")) return true;
  const std::string selection = SessionBusSelectionName();
  return !selection.empty() && SelectionOwned(display, selection);
}

std::string SessionBusSelectionName() {
  const std::string machine = DbusMachineId();
  const std::string user = UserName();
  if (machine.empty() || user.empty()) return std::string();
  // User "u1" on machine "4f2a" gives "_DBUS_SESSION_BUS_SELECTION_u1_4f2a".
  return "_DBUS_SESSION_BUS_SELECTION_" + user + "_" + machine;
}

}  // namespace ui
