// An HTTP proxy on loopback for the client tests: tunnels each CONNECT, one
// connection after another, through to its target and records its request line.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

#include "tests/src/module/client/loopback_server.h"

namespace zettrapad::testing {

class ConnectRelay {
 public:
  int port() const { return server_.port(); }
  std::vector<std::string> request_lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return request_lines_;
  }

 private:
  void Tunnel(int client) {
    std::string head;
    char c;
    while (head.find("\r\n\r\n") == std::string::npos && ::read(client, &c, 1) == 1) head += c;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      request_lines_.push_back(head.substr(0, head.find("\r\n")));
    }
    // "CONNECT 127.0.0.1:<port> HTTP/1.1"
    const std::string target = head.size() > 8 ? head.substr(8, head.find(' ', 8) - 8) : "";
    const size_t colon = target.find(':');
    int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(
        colon == std::string::npos ? 0 : std::atoi(target.c_str() + colon + 1)));
    const bool known =
        ::inet_pton(AF_INET, target.substr(0, colon).c_str(), &address.sin_addr) == 1;
    if (known && ::connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
      const std::string ok = "HTTP/1.1 200 Connection established\r\n\r\n";
      (void)!::write(client, ok.data(), ok.size());
      pollfd fds[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
      char buffer[16384];
      bool open = true;
      while (open && ::poll(fds, 2, 10000) > 0) {
        for (int i = 0; i < 2 && open; ++i) {
          if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
          ssize_t n = ::read(fds[i].fd, buffer, sizeof(buffer));
          open = n > 0 && ::write(fds[1 - i].fd, buffer, static_cast<size_t>(n)) == n;
        }
      }
    }
    ::close(upstream);
    ::close(client);
  }

  std::mutex mutex_;
  std::vector<std::string> request_lines_;
  // Last: its thread serves while the members above live.
  LoopbackServer server_{[this](int client) { Tunnel(client); }};
};

}  // namespace zettrapad::testing
