/*
 * Checks two tables of inputs: mouse buttons and actions turned into tray messages by
 * TrayMessagesFor, and environment settings from which SessionBusNamed tells whether a session bus
 * is named. The second test changes the process environment and a scratch folder for each row
 * before it asks.
 */
#include "platform/tray/status_icon.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/tray/session_bus.h"

namespace zettrapad::platform {
namespace {

TEST(StatusIconTest, ButtonEventsBecomeTheTrayMessagesOfTheProgram) {
  struct Case {
    TrayButtonAction action;
    int button;
    std::vector<int> expected;
  };
  // A plain left press yields no message, while a right press yields one at once; button 2 yields
  // none for press or release.
  const Case cases[] = {
      {TrayButtonAction::kPress, 1, {}},
      {TrayButtonAction::kRelease, 1, {kTrayLeftButtonUp}},
      {TrayButtonAction::kDoublePress, 1, {kTrayLeftButtonDoubleClick}},
      {TrayButtonAction::kPress, 3, {kTrayRightButtonDown}},
      {TrayButtonAction::kDoublePress, 3, {kTrayRightButtonDoubleClick}},
      {TrayButtonAction::kRelease, 3, {kTrayRightButtonUp}},
      {TrayButtonAction::kPress, 2, {}},
      {TrayButtonAction::kRelease, 2, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrayMessagesFor(c.action, c.button), c.expected)
        << static_cast<int>(c.action) << " button " << c.button;
  }
}

TEST(SessionBusTest, ABusIsNamedByItsAddressOrTheRuntimeFoldersSocket) {
  const std::filesystem::path runtime =
      std::filesystem::temp_directory_path() / ("zp_session_bus_" + std::to_string(getpid()));
  std::filesystem::create_directories(runtime);
  // The first row has no runtime folder, so the address alone must be enough; the second has an
  // empty address, which must count as none and leave the answer to the runtime folder.
  const struct {
    const char* name;
    const char* address;  // nullptr: unset
    bool runtime_set;
    bool socket;
    bool named;
  } cases[] = {
      {"an address", "unix:path=/run/user/1/bus", false, false, true},
      {"an empty address, the runtime folder's socket", "", true, true, true},
      {"the runtime folder without a socket", nullptr, true, false, false},
      {"nothing at all", nullptr, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.address ? setenv("DBUS_SESSION_BUS_ADDRESS", c.address, 1)
              : unsetenv("DBUS_SESSION_BUS_ADDRESS");
    c.runtime_set ? setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
    // The row before may have left the file behind: the second creates it and the third needs it
    // gone.
    std::filesystem::remove(runtime / "bus");
    // A plain file stands in for the socket, so the expected true rests on the path existing, not
    // on a bus listening there.
    if (c.socket) std::ofstream(runtime / "bus") << "";
    EXPECT_EQ(SessionBusNamed(), c.named);
  }
  std::filesystem::remove_all(runtime);
}

}  // namespace
}  // namespace zettrapad::platform
