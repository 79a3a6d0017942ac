// One HTTPS exchange over libcurl: a new handle per exchange, the server's
// certificate and host name always verified (the system's trust store, or the
// configured authorities' file), IPv4 only, redirects followed by our own rules.
//
// Redirects: at most |max_redirects| hops; each target is checked before it is
// fetched and must be https on the origin (host and port) of the first address,
// otherwise the exchange ends with the redirect's status. One hop more than
// allowed ends with libcurl's "too many redirects" (47).
//
// Until libcurl is opened, a host that does not resolve or take a connection
// fails the exchange with libcurl's code and words without opening it, so
// that an offline start never loads the library and its TLS stack.
//
// An answer past |max_answer_bytes| is refused as it arrives (answer_bound.h):
// curl_code 63, the bound in |error|, no body kept.
//
// Stateless; any thread. Header values are checked by the caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zettrapad {

struct HttpHeader {
  std::string name;
  std::string value;
};

// The most an API answer or an object's body (a note picture, an avatar) may
// bring: more than the largest list a real account is sent, as the
// clipboard's bound on one format.
inline constexpr uint64_t kMaxAnswerBytes = 64ull << 20;

struct HttpsExchange {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<HttpHeader> headers;  // sent in this order
  std::string body;                 // POST only
  int64_t timeout_seconds = 30;     // whole exchange, every hop included
  std::string user_agent;
  std::string proxy;    // empty: direct, also when the environment names a proxy
  std::string ca_file;  // empty: the system's trust store
  int max_redirects = 10;
  uint64_t max_answer_bytes = kMaxAnswerBytes;
};

struct HttpsOutcome {
  int curl_code = 0;  // libcurl's result of the last hop
  // libcurl's words for a failed hop ("SSL certificate problem: ..."); they
  // never hold the request's headers or body.
  std::string error;
  long status = 0;  // HTTP status of the last answer
  std::string body;
  // The last answer's "Date" header (the service's clock), empty without one.
  std::string date;
  int64_t total_micros = 0;  // every hop
};

HttpsOutcome PerformHttpsExchange(const HttpsExchange& exchange);

// The name of the first header whose value holds a control character (below
// 0x20, or 0x7f), which could end the line and add headers; empty when none.
std::string FindUnsafeHeader(const std::vector<HttpHeader>& headers);

// "http://" put in front of a proxy text that does not begin with "http" in any
// letter case; empty stays empty.
std::string NormalizeProxyUri(std::string_view proxy);

// Opens libcurl and runs its global set-up, once per process, before any handle.
void EnsureCurlInitialized();

// scheme "https", lower-case host and port (443 when absent) of |url|; false when
// it does not parse.
struct UrlOrigin {
  std::string scheme;
  std::string host;
  long port = 0;
  bool operator==(const UrlOrigin&) const = default;
};
bool ParseUrlOrigin(const std::string& url, UrlOrigin* origin);

}  // namespace zettrapad
