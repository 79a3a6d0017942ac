// A TLS server on loopback that refuses every handshake, for the client tests:
// it answers a client's first record with a fatal handshake-failure alert,
// or (with |reset|) drops the connection under it, and counts the handshakes
// begun. A plain connect that sends nothing is not counted.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "tests/src/module/client/loopback_server.h"

namespace zettrapad::testing {

class HandshakeRefuser {
 public:
  explicit HandshakeRefuser(bool reset = false) : reset_(reset) {}
  int port() const { return server_.port(); }
  int handshakes() const { return handshakes_.load(); }

 private:
  // |size| bytes read within ten seconds.
  static bool ReadAll(int fd, unsigned char* into, size_t size) {
    for (size_t got = 0; got < size;) {
      pollfd wait{fd, POLLIN, 0};
      if (::poll(&wait, 1, 10000) <= 0) return false;
      const ssize_t n = ::read(fd, into + got, size - got);
      if (n <= 0) return false;
      got += static_cast<size_t>(n);
    }
    return true;
  }
  void Refuse(int client) {
    unsigned char head[5] = {};
    if (ReadAll(client, head, sizeof(head)) && head[0] == 0x16) {
      ++handshakes_;
      if (reset_) {
        const linger abort{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
      } else {
        // The whole first record read, so that the close sends no reset
        // before the client reads the answer.
        unsigned char body[1 << 16];
        ReadAll(client, body, static_cast<size_t>(head[3] << 8 | head[4]));
        // TLS 1.2 record: alert, fatal, handshake_failure.
        const unsigned char alert[] = {0x15, 0x03, 0x03, 0x00, 0x02, 0x02, 0x28};
        (void)!::write(client, alert, sizeof(alert));
        ::shutdown(client, SHUT_WR);
        unsigned char rest[256];
        pollfd wait{client, POLLIN, 0};
        while (::poll(&wait, 1, 2000) > 0 && ::read(client, rest, sizeof(rest)) > 0) {
        }
      }
    }
    ::close(client);
  }

  bool reset_;
  std::atomic<int> handshakes_{0};
  // Last: its thread serves while the members above live.
  LoopbackServer server_{[this](int client) { Refuse(client); }};
};

}  // namespace zettrapad::testing
