#include "platform/power/power_resume_watcher.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace zettrapad::platform {
namespace {

namespace fs = std::filesystem;

// A system bus that takes the connection and never says a word.
class SilentBus {
 public:
  SilentBus() {
    dir_ = (fs::temp_directory_path() / ("zp_silent_bus_" + std::to_string(getpid()))).string();
    fs::create_directories(dir_);
    const std::string path = dir_ + "/bus";
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    bound_ = bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
             listen(listener_, 4) == 0;
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + path).c_str(), 1);
  }
  ~SilentBus() {
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    if (client_ >= 0) close(client_);
    close(listener_);
    fs::remove_all(dir_);
  }
  bool bound() const { return bound_; }
  // True once a client connected (the connection is then held, unanswered).
  bool WaitForClient() {
    pollfd ready = {listener_, POLLIN, 0};
    if (poll(&ready, 1, 10'000) != 1) return false;
    client_ = accept(listener_, nullptr, nullptr);
    return client_ >= 0;
  }

 private:
  std::string dir_;
  int listener_ = -1;
  int client_ = -1;
  bool bound_ = false;
};

// The program's start does not wait for the bus, and its quit does not wait
// for a bus that never answers.
TEST(PowerResumeWatcherTest, NeitherStartNorEndWaitsForABusThatDoesNotAnswer) {
  SilentBus bus;
  ASSERT_TRUE(bus.bound());
  {
    PowerResumeWatcher watcher([](bool) {});
    watcher.Start();
    ASSERT_TRUE(bus.WaitForClient());
  }
  SUCCEED() << "the watcher ended while its connection was still unanswered";
}

TEST(PowerResumeWatcherTest, EndsAfterTheBusCouldNotBeReached) {
  setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/zp-bus", 1);
  {
    PowerResumeWatcher watcher([](bool) {});
    watcher.Start();
    watcher.Start();  // a second start keeps the first
  }
  unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

}  // namespace
}  // namespace zettrapad::platform
