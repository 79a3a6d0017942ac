// Loopback ports for a service a test starts as a separate program.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

// A loopback port nobody listens on now.
inline int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  int port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  if (fd >= 0) close(fd);
  return port;
}

// Calls |start| with a service port and a push port until it answers true,
// each time with new ones: a port found free may be taken (another program's
// connection gets it as its own) before the service binds it.
inline bool StartOnFreePorts(const std::function<bool(int port, int push_port)>& start,
                             int tries = 5) {
  for (int i = 0; i < tries; ++i) {
    if (start(FreeLoopbackPort(), FreeLoopbackPort())) return true;
  }
  return false;
}

}  // namespace testsupport
