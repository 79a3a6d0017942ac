// An exchange whose host cannot be reached fails as libcurl fails without
// opening it, so that an offline start never loads libcurl and its TLS stack;
// a host that takes the connection goes to libcurl. A program of its own: it
// checks that nothing opened libcurl before.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "src/module/client/curl_library.h"
#include "src/module/client/https_transport.h"
#include "tests/support/mapped_library.h"

namespace zettrapad {
namespace {

// A local listening socket, or one just closed (a port that refuses).
int LocalSocket(bool listening, int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
      (listening && listen(fd, 4) != 0)) {
    return -1;
  }
  *port = ntohs(address.sin_port);
  if (!listening) {
    close(fd);
    return 0;
  }
  return fd;
}

TEST(HttpsReachTest, AnUnreachableHostFailsWithoutLibcurl) {
  ASSERT_FALSE(libcurl::IsLoaded());
  int closed = 0;
  ASSERT_EQ(LocalSocket(false, &closed), 0);
  const std::string refused = "127.0.0.1:" + std::to_string(closed);
  struct {
    std::string url;
    int code;
    std::string error;
  } cases[] = {
      {"https://name.invalid/api/ping", CURLE_COULDNT_RESOLVE_HOST,
       "Could not resolve host: name.invalid"},
      {"HTTPS://Name.Invalid:8443?x=1", CURLE_COULDNT_RESOLVE_HOST,
       "Could not resolve host: Name.Invalid"},
      {"https://" + refused + "/api/ping", CURLE_COULDNT_CONNECT,
       "Failed to connect to 127.0.0.1 port " + std::to_string(closed) + " after "},
  };
  for (const auto& c : cases) {
    HttpsExchange exchange;
    exchange.url = c.url;
    exchange.timeout_seconds = 20;
    const HttpsOutcome outcome = PerformHttpsExchange(exchange);
    EXPECT_EQ(outcome.curl_code, c.code) << c.url;
    EXPECT_TRUE(outcome.error.starts_with(c.error)) << c.url << ": " << outcome.error;
    EXPECT_EQ(outcome.status, 0) << c.url;
    EXPECT_FALSE(libcurl::IsLoaded()) << c.url;
  }
  EXPECT_FALSE(IsMapped("libcurl.so"));

  // Through a proxy the proxy decides: libcurl takes it.
  {
    HttpsExchange exchange;
    exchange.url = "https://name.invalid/api/ping";
    exchange.proxy = "http://" + refused;
    exchange.timeout_seconds = 20;
    const HttpsOutcome outcome = PerformHttpsExchange(exchange);
    EXPECT_EQ(outcome.curl_code, CURLE_COULDNT_CONNECT) << outcome.error;
    EXPECT_TRUE(libcurl::IsLoaded());
  }
}

// Run alone (its own filter) it shows the reachable host going to libcurl;
// after the case above libcurl is open either way.
TEST(HttpsReachTest, AHostThatTakesTheConnectionGoesToLibcurl) {
  int port = 0;
  const int listener = LocalSocket(true, &port);
  ASSERT_GT(listener, 0);
  // Takes the connection and closes it: no TLS answer.
  std::thread server([listener] {
    const int taken = accept(listener, nullptr, nullptr);
    if (taken >= 0) close(taken);
  });
  HttpsExchange exchange;
  exchange.url = "https://127.0.0.1:" + std::to_string(port) + "/api/ping";
  exchange.timeout_seconds = 20;
  const HttpsOutcome outcome = PerformHttpsExchange(exchange);
  server.join();
  close(listener);
  EXPECT_NE(outcome.curl_code, CURLE_OK);
  EXPECT_NE(outcome.curl_code, CURLE_COULDNT_CONNECT) << outcome.error;
  EXPECT_NE(outcome.curl_code, CURLE_COULDNT_RESOLVE_HOST) << outcome.error;
  EXPECT_TRUE(libcurl::IsLoaded());
  EXPECT_TRUE(IsMapped("libcurl.so"));
}

}  // namespace
}  // namespace zettrapad
