// GTK's accessibility bridge at the start: left off where no bus can be found
// (GTK would fork dbus-launch for one), started where one can. Each test is a
// process of its own: GTK starts once.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "kit/backend/gtk/accessibility_bus.h"
#include "kit/backend/gtk/gtk_backend.h"
#include "tests/support/xvfb.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Turns a missing variable into text, so a comparison can tell unset from empty and a null pointer
// never reaches std::string.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "(unset)";
}

// A socket that takes one connection and closes it: a bus that turns the
// bridge away at once, so that GTK's start goes on.
class OneConnectionSocket {
 public:
  explicit OneConnectionSocket(const std::string& path) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed address and the one byte held back keep the path terminated.
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    // The chain stops at the first call that fails, which leaves that call's errno for the test to
    // print.
    bound_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
             listen(fd_, 4) == 0;
  }
  ~OneConnectionSocket() {
    if (fd_ >= 0) close(fd_);
  }
  bool bound() const { return bound_; }
  // Whether a connection was waiting; it is closed.
  bool TakeConnection() {
    // A timeout of 0 makes this a look, not a wait: with no client queued it returns false at
    // once, and accept4 is reached only when one is there.
    pollfd waiting{fd_, POLLIN, 0};
    if (poll(&waiting, 1, 0) != 1) return false;
    const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return false;
    close(client);
    return true;
  }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  bool bound_ = false;
};

// Gives each test a private X server and a scratch directory, and clears the caller's bus
// settings, so that a bus is found only where the test puts one.
class GtkAccessibilityBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(xvfb_.Start()) << "Xvfb did not start";
    // The process id keeps tests running side by side apart; remove_all clears what an earlier
    // process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("zp_a11y_bridge_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "runtime");
    fs::create_directories(dir_ / "bin");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("NO_AT_BRIDGE");
    setenv("XDG_RUNTIME_DIR", (dir_ / "runtime").c_str(), 1);
  }
  // Also runs after a skipped SetUp, when dir_ is still empty and there is nothing to remove.
  void TearDown() override { fs::remove_all(dir_); }

  testsupport::XvfbDisplay xvfb_;
  fs::path dir_;
};

// Each turn plants at most one sign of a bus, asks AccessibilityBusFindable over a separate
// connection, then takes the sign away. The order matters at the end: the last case expects false
// because closing the connection of the case before it gave up the selection.
TEST_F(GtkAccessibilityBridgeTest, ABusIsFoundWhereTheBridgeOrLibdbusWouldFindOne) {
  const std::string selection = SessionBusSelectionName();
  enum class Place { kNone, kEnvironment, kRuntimeSocket, kRootProperty, kOwnedSelection };
  struct Case {
    const char* what;
    Place place;
    bool found;
  } cases[] = {
      {"nothing", Place::kNone, false},
      {"DBUS_SESSION_BUS_ADDRESS", Place::kEnvironment, true},
      {"$XDG_RUNTIME_DIR/bus", Place::kRuntimeSocket, true},
      {"AT_SPI_BUS on the root window", Place::kRootProperty, true},
      {"a session bus started through the display", Place::kOwnedSelection, true},
      {"the selection's owner gone", Place::kNone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Display* display = XOpenDisplay(xvfb_.display().c_str());
    ASSERT_NE(display, nullptr);
    // Another client's doings, on a connection of its own.
    Display* other = XOpenDisplay(xvfb_.display().c_str());
    ASSERT_NE(other, nullptr);
    const ::Window root = DefaultRootWindow(other);
    const Atom at_spi = XInternAtom(other, "AT_SPI_BUS", False);
    // Unlike a selection, a root property is not tied to the connection that set it. Left in
    // place, the fourth case's address could make the sixth, which expects false, find a bus.
    XDeleteProperty(other, root, at_spi);
    switch (c.place) {
      case Place::kNone:
        break;
      case Place::kEnvironment:
        // A named address is enough to count as found; the check is not expected to connect to it.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
        break;
      case Place::kRuntimeSocket: {
        // The temporary stream creates an empty plain file, so the file's presence alone must
        // count.
        std::ofstream(dir_ / "runtime" / "bus") << "";
        break;
      }
      case Place::kRootProperty: {
        const char address[] = "unix:path=/nonexistent";
        // The size leaves out the terminating NUL: 22 bytes of the 23 in the array.
        XChangeProperty(other, root, at_spi, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(address), sizeof(address) - 1);
        break;
      }
      case Place::kOwnedSelection: {
        ASSERT_FALSE(selection.empty()) << "no machine id: libdbus starts no bus through X";
        // A selection needs a window as its owner; this one is never mapped.
        const ::Window owner = XCreateSimpleWindow(other, root, 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(other, XInternAtom(other, selection.c_str(), False), owner, CurrentTime);
        break;
      }
    }
    // Waits until the server has carried out the requests made on this connection, so that the
    // check, made on the other one, sees them.
    XSync(other, False);
    EXPECT_EQ(AccessibilityBusFindable(display), c.found);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    fs::remove(dir_ / "runtime" / "bus");
    XCloseDisplay(other);  // its selection goes with it
    XCloseDisplay(display);
  }
}

// Puts a script named dbus-launch first in PATH that leaves a marker file when run; a missing
// marker after GTK's start shows that it was not started through PATH.
TEST_F(GtkAccessibilityBridgeTest, WithNoBusToFindGtksStartForksNoDbusLaunch) {
  if (fs::exists("/usr/bin/dbus-launch")) {
    GTEST_SKIP() << "libdbus runs its own dbus-launch before one in PATH";
  }
  const fs::path marker = dir_ / "dbus-launch-ran";
  const fs::path stand_in = dir_ / "bin" / "dbus-launch";
  // The stream is a temporary, so the script is written and closed before anything could run it.
  std::ofstream(stand_in) << "#!/bin/sh\ntouch '" << marker.string() << "'\nexit 1\n";
  // A file made by ofstream has no execute permission, and without it the script could not run and
  // the marker would prove nothing.
  fs::permissions(stand_in, fs::perms::owner_all);
  setenv("PATH", (stand_in.parent_path().string() + ":" + Variable("PATH")).c_str(), 1);

  ASSERT_TRUE(GtkBackend::OpenDisplay());
  ASSERT_TRUE(GtkBackend::InitGtk());

  EXPECT_FALSE(fs::exists(marker)) << "GTK's start ran dbus-launch";
  // SetUp unset this variable, so a value here would have been left behind by the start.
  EXPECT_EQ(Variable("NO_AT_BRIDGE"), "(unset)") << "the environment is as the program found it";
}

TEST_F(GtkAccessibilityBridgeTest, WithASessionBusNamedTheBridgeStillGoesToIt) {
  const fs::path path = dir_ / "session-bus";
  // Listening before GTK starts, so an early connection waits in the socket's queue until the
  // closer takes it.
  OneConnectionSocket bus(path.string());
  ASSERT_TRUE(bus.bound()) << std::strerror(errno);
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path.string()).c_str(), 1);
  // Each connection closed at once by a thread of its own, as the bridge
  // waits for the bus's answer inside GTK's start.
  std::atomic<bool> started_up{false};
  std::atomic<bool> connected{false};
  std::thread closer([&] {
    while (!started_up) {
      pollfd waiting{bus.fd(), POLLIN, 0};
      // The 50 ms limit lets the thread look at started_up again when no client comes; connected,
      // once true, stays true.
      if (poll(&waiting, 1, 50) == 1 && bus.TakeConnection()) connected = true;
    }
  });

  ASSERT_TRUE(GtkBackend::OpenDisplay());
  const bool started = GtkBackend::InitGtk();
  // Raised only after InitGtk has returned, so the closer keeps serving throughout the start; the
  // join then ends its use of bus before the results are checked.
  started_up = true;
  closer.join();

  EXPECT_TRUE(started);
  EXPECT_TRUE(connected) << "the bridge never asked the session bus";
}

}  // namespace
}  // namespace ui
