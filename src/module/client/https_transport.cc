/*
 * Runs an HTTPS request as a loop of single libcurl transfers, one per hop, and decides itself
 * whether a redirect is followed. PerformHttpsExchange first lets a plain resolver and socket
 * probe answer for an unreachable host; when the probe gives no verdict, it opens libcurl, builds
 * the header list and enters the loop. Each hop sets its options afresh, its callbacks write body
 * and date straight into the outcome, and its time is taken off the exchange's limit. A redirect's
 * target must match the origin of the first address before the loop goes round again.
 */
#include "src/module/client/https_transport.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "src/module/client/answer_bound.h"
#include "src/module/client/curl_library.h"

namespace zettrapad {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { libcurl::UrlCleanup(url); }
};

// What AppendToBody gets as its user pointer. |body| is borrowed from the outcome, so the sink
// must not outlive it; both live through EasyPerform.
struct BodySink {
  std::string* body;
  AnswerBound bound;
};

size_t AppendToBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  if (!sink->bound.Take(size * count)) return 0;  // libcurl ends the transfer
  sink->body->append(data, size * count);
  return size * count;
}

// Keeps the value of a "Date" header line; other lines and a longer value
// than a date has are dropped.
size_t KeepDateHeader(char* data, size_t size, size_t count, void* user) {
  // The line is not zero-terminated, so its length comes from size * count alone.
  const size_t length = size * count;
  constexpr std::string_view kName = "date:";
  if (length > kName.size() && length < 96) {
    std::string line(data, length);
    // Only the name is lowered; the value keeps its letter case.
    std::transform(line.begin(), line.begin() + kName.size(), line.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (line.starts_with(kName)) {
      // "Date: abc\r\n" gives first 6 and last 8, so "abc". With "Date:\r\n" first is 5 (the CR)
      // and last is 4 (the colon), and last < first yields an empty date.
      const size_t first = line.find_first_not_of(" \t", kName.size());
      const size_t last = line.find_last_not_of(" \t\r\n");
      auto* date = static_cast<std::string*>(user);
      *date = first == std::string::npos || last < first ? std::string()
                                                         : line.substr(first, last - first + 1);
    }
  }
  // Dropped lines report their full length too: any other count would make libcurl abort the
  // transfer.
  return length;
}

// 300 and 304 are not among them, so they go back to the caller as ordinary answers.
bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

using ReachClock = std::chrono::steady_clock;

// Host and port of an https address, read without libcurl; false for what
// this plain reading does not cover (libcurl then reads it).
bool SplitHttpsAddress(const std::string& url, std::string* host, std::string* port) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size()) return false;
  std::string scheme = url.substr(0, kScheme.size());
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != kScheme) return false;
  // Without a path, |end| is npos; the count below is then still huge and substr cuts it at the
  // end of the text.
  const size_t end = url.find_first_of("/?#", kScheme.size());
  const std::string authority = url.substr(kScheme.size(), end - kScheme.size());
  // User info, bracketed IPv6 literals and percent escapes are left to libcurl's parser.
  if (authority.empty() || authority.find_first_of("@[]%") != std::string::npos) return false;
  // "host:8443" splits at 4 into "host" and "8443"; "host:" leaves an empty port and is turned
  // down below.
  const size_t colon = authority.find(':');
  *host = authority.substr(0, colon);
  *port = colon == std::string::npos ? "443" : authority.substr(colon + 1);
  // The outputs are already written here, so they mean something only when this returns true.
  return !host->empty() && !port->empty() && port->size() <= 5 &&
         std::all_of(port->begin(), port->end(), [](unsigned char c) { return std::isdigit(c); });
}

// The host's IPv4 addresses, or the resolver's code; resolved on a thread of
// its own so that the exchange's limit holds (a resolver that outlives it
// ends alone).
struct Resolved {
  // A failure code by default, so an answer nobody filled in cannot pass for a success.
  int code = EAI_SYSTEM;
  bool timed_out = false;
  // Copies of the result share one list, which is freed with the last of them.
  std::shared_ptr<addrinfo> addresses;
};

Resolved ResolveIpv4(const std::string& host, const std::string& port,
                     ReachClock::time_point deadline) {
  // Owned jointly by the caller and the resolver thread, so whichever ends last frees it, with any
  // list that arrives too late.
  struct Shared {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    Resolved answer;
  };
  auto shared = std::make_shared<Shared>();
  // Captures by value: after a timeout the caller's strings may be gone while the thread still
  // reads them.
  std::thread([shared, host, port] {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // One socket type, so that an address is not listed again for datagram and raw sockets.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    // Called without the mutex: wait_until must take it again to return, so holding it here would
    // stretch the wait past the deadline.
    const int code = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
    std::lock_guard<std::mutex> hold(shared->mutex);
    shared->answer.code = code;
    // getaddrinfo hands over a list only on success, so only then is there one to free.
    if (code == 0) shared->answer.addresses.reset(list, &freeaddrinfo);
    shared->finished = true;
    shared->done.notify_all();
  }).detach();
  std::unique_lock<std::mutex> hold(shared->mutex);
  // The predicate covers a thread that finished before the wait began as well as spurious
  // wake-ups; false means the deadline came first.
  if (!shared->done.wait_until(hold, deadline, [&] { return shared->finished; })) {
    Resolved late;
    late.timed_out = true;
    return late;
  }
  return shared->answer;
}

// Whether a plain connection to |address| is taken before |deadline|: 1 yes,
// 0 refused or unreachable, -1 the deadline passed.
int TryConnect(const addrinfo& address, ReachClock::time_point deadline) {
  // Non-blocking, so that connect returns at once and the wait for its result can be bounded by
  // poll.
  const int fd = socket(address.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return 1;  // no socket to try with: libcurl's exchange says what fails
  int result = 0;
  if (connect(fd, address.ai_addr, address.ai_addrlen) == 0) {
    result = 1;
  } else if (errno == EINPROGRESS) {
    // The socket turns writable when the attempt ends, whether it succeeded or failed.
    pollfd wait{fd, POLLOUT, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - ReachClock::now());
    // A deadline already past counts as a timeout without polling; a negative timeout would make
    // poll wait without end.
    const int ready = left.count() > 0 ? poll(&wait, 1, static_cast<int>(left.count())) : 0;
    int error = 0;
    socklen_t size = sizeof error;
    if (ready == 0) {
      result = -1;
    } else if (ready > 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0) {
      result = error == 0 ? 1 : 0;
    } else {
      // poll or getsockopt itself failed, for instance interrupted by a signal. That says nothing
      // about the host, so libcurl gets to try.
      result = 1;
    }
  }
  // The connection served only as a test; libcurl makes its own.
  close(fd);
  return result;
}

// An offline start's requests fail without libcurl: until it is opened, an
// exchange first looks whether its host resolves and takes a connection, and
// ends as libcurl would (its codes and words) when it does not. Loading
// libcurl and its TLS stack for a request that cannot leave the machine costs
// the process several MiB. Through a proxy, or for an address this does not
// read, libcurl decides.
std::optional<HttpsOutcome> UnreachableBeforeLibcurl(const HttpsExchange& exchange) {
  if (libcurl::IsLoaded() || !exchange.proxy.empty()) return std::nullopt;
  std::string host, port;
  if (!SplitHttpsAddress(exchange.url, &host, &port)) return std::nullopt;
  // Resolving and all connection attempts share this one start and deadline.
  const ReachClock::time_point start = ReachClock::now();
  // libcurl's limit when none is set is its own connect timeout, 300 s.
  const ReachClock::time_point deadline =
      start + std::chrono::seconds(exchange.timeout_seconds > 0 ? exchange.timeout_seconds : 300);
  HttpsOutcome outcome;
  // Fills the outcome for a failed probe; its time so far becomes the total, as no hop will add
  // any.
  const auto finish = [&](CURLcode code, std::string error) {
    outcome.curl_code = code;
    outcome.error = std::move(error);
    outcome.total_micros =
        std::chrono::duration_cast<std::chrono::microseconds>(ReachClock::now() - start).count();
    return outcome;
  };
  const auto elapsed_ms = [&] {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(ReachClock::now() - start).count());
  };
  const Resolved resolved = ResolveIpv4(host, port, deadline);
  if (resolved.timed_out) {
    return finish(CURLE_OPERATION_TIMEDOUT,
                  "Resolving timed out after " + elapsed_ms() + " milliseconds");
  }
  // Only codes that speak about the name itself count as an unresolved host. Others, such as lack
  // of memory, fall to the next check and leave the exchange to libcurl.
  if (resolved.code == EAI_NONAME || resolved.code == EAI_AGAIN || resolved.code == EAI_FAIL ||
      resolved.code == EAI_NODATA || resolved.code == EAI_ADDRFAMILY) {
    return finish(CURLE_COULDNT_RESOLVE_HOST, "Could not resolve host: " + host);
  }
  if (resolved.code != 0) return std::nullopt;
  // The first address that connects ends the probe without a verdict. The failure after the loop
  // is reached only when every address was refused or unreachable.
  for (const addrinfo* address = resolved.addresses.get(); address; address = address->ai_next) {
    const int reached = TryConnect(*address, deadline);
    if (reached > 0) return std::nullopt;
    if (reached < 0) {
      return finish(CURLE_OPERATION_TIMEDOUT,
                    "Connection timed out after " + elapsed_ms() + " milliseconds");
    }
  }
  return finish(CURLE_COULDNT_CONNECT, "Failed to connect to " + host + " port " + port +
                                           " after " + elapsed_ms() +
                                           " ms: Couldn't connect to server");
}

}  // namespace

void EnsureCurlInitialized() { libcurl::Get(); }

bool ParseUrlOrigin(const std::string& url, UrlOrigin* origin) {
  std::unique_ptr<CURLU, UrlDeleter> parsed(libcurl::Url());
  // libcurl only parses here; nothing is resolved or sent.
  if (!parsed || libcurl::UrlSet(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    return false;
  }
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  // The && chain stops at the first part that fails, leaving the later pointers null.
  // CURLU_DEFAULT_PORT supplies 443 for an https address that names no port.
  bool ok = libcurl::UrlGet(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            libcurl::UrlGet(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            libcurl::UrlGet(parsed.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK;
  // |origin| is written only when all three parts were read; on failure it keeps what it held.
  if (ok) {
    origin->scheme = scheme;
    // Lower case lets UrlOrigin's plain comparison treat "Example" and "example" as the same host.
    origin->host = host;
    std::transform(origin->host.begin(), origin->host.end(), origin->host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    origin->port = std::strtol(port, nullptr, 10);
  }
  // The strings are libcurl's allocations and are released on failure too; freeing a null pointer
  // does nothing.
  libcurl::Free(scheme);
  libcurl::Free(host);
  libcurl::Free(port);
  return ok;
}

std::string FindUnsafeHeader(const std::vector<HttpHeader>& headers) {
  for (const HttpHeader& header : headers) {
    // As unsigned char, a UTF-8 byte such as 0xC3 is 195 and passes; as a signed char it would be
    // negative and count as below 0x20. A tab (0x09) is reported.
    for (unsigned char c : header.value) {
      if (c < 0x20 || c == 0x7f) return header.name;
    }
  }
  return {};
}

std::string NormalizeProxyUri(std::string_view proxy) {
  if (proxy.empty()) return {};
  std::string head(proxy.substr(0, 4));
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (head == "http") return std::string(proxy);
  return "http://" + std::string(proxy);
}

HttpsOutcome PerformHttpsExchange(const HttpsExchange& exchange) {
  if (std::optional<HttpsOutcome> unreachable = UnreachableBeforeLibcurl(exchange)) {
    return *std::move(unreachable);
  }
  EnsureCurlInitialized();
  HttpsOutcome outcome;
  std::unique_ptr<CURL, libcurl::EasyGiveBackDeleter> handle(libcurl::EasyTake());
  if (!handle) {
    outcome.curl_code = CURLE_FAILED_INIT;
    return outcome;
  }
  std::unique_ptr<curl_slist, libcurl::SlistDeleter> header_list;
  for (const HttpHeader& header : exchange.headers) {
    const std::string line = header.name + ": " + header.value;
    curl_slist* grown = libcurl::SlistAppend(header_list.get(), line.c_str());
    // On failure the list built so far is untouched and still owned by |header_list|, which frees
    // it on return.
    if (grown == nullptr) {
      outcome.curl_code = CURLE_OUT_OF_MEMORY;
      return outcome;
    }
    // Appending to a non-empty list returns the same head, so ownership is released first; reset
    // alone would free the list just grown.
    header_list.release();
    header_list.reset(grown);
  }
  // No "Expect: 100-continue" round trip before a body.
  {
    curl_slist* grown = libcurl::SlistAppend(header_list.get(), "Expect:");
    // A failure here is tolerated, unlike above: no header of the caller is lost.
    if (grown != nullptr) {
      header_list.release();
      header_list.reset(grown);
    }
  }
  UrlOrigin first_origin;
  // An address that does not parse is still tried, so that libcurl reports the error; it only
  // rules out following redirects.
  const bool has_origin = ParseUrlOrigin(exchange.url, &first_origin);

  std::string url = exchange.url;
  bool post = exchange.method == "POST";
  const int64_t limit_ms = exchange.timeout_seconds * 1000;
  CURL* curl = handle.get();
  char error[CURL_ERROR_SIZE];
  for (int redirects = 0;; ++redirects) {
    // With a limit of 30 s and 12,500,000 microseconds spent on earlier hops, 30000 - 12500 leaves
    // 17500 ms for this one. A limit of 0 sets no timeout.
    int64_t remaining_ms = limit_ms - outcome.total_micros / 1000;
    if (limit_ms > 0 && remaining_ms <= 0) {
      outcome.curl_code = CURLE_OPERATION_TIMEDOUT;
      return outcome;
    }
    // Puts the options back to their defaults, so whatever a hop needs must be set below; a POST
    // turned into a GET leaves nothing behind.
    libcurl::EasyReset(curl);
    // Drops the redirect answer's body, which would otherwise stand in front of the next one.
    outcome.body.clear();
    // An empty buffer after a failure tells that libcurl wrote no words of its own.
    error[0] = '\0';
    libcurl::EasySetopt(curl, CURLOPT_ERRORBUFFER, error);
    libcurl::EasySetopt(curl, CURLOPT_URL, url.c_str());
    // Each exchange on a connection of its own, as with a handle of its own.
    libcurl::EasySetopt(curl, CURLOPT_FORBID_REUSE, 1L);
    libcurl::EasySetopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    libcurl::EasySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host.
    libcurl::EasySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!exchange.ca_file.empty())
      libcurl::EasySetopt(curl, CURLOPT_CAINFO, exchange.ca_file.c_str());
    // Matches the probe, which resolves IPv4 addresses only.
    libcurl::EasySetopt(curl, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    // Keeps libcurl from using signals for its timeouts, which would not suit a process with
    // several threads.
    libcurl::EasySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // libcurl must not follow by itself, or a target would be fetched before the origin check
    // below.
    libcurl::EasySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    if (limit_ms > 0)
      libcurl::EasySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining_ms));
    libcurl::EasySetopt(curl, CURLOPT_USERAGENT, exchange.user_agent.c_str());
    libcurl::EasySetopt(curl, CURLOPT_HTTPHEADER, header_list.get());
    // An empty proxy text also keeps proxies named by the environment away.
    libcurl::EasySetopt(curl, CURLOPT_PROXY, exchange.proxy.c_str());
    if (!exchange.proxy.empty()) libcurl::EasySetopt(curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
    // A new bound per hop, so a redirect's answer does not use up the allowance of the next.
    BodySink sink{&outcome.body, AnswerBound(exchange.max_answer_bytes)};
    sink.bound.Apply(curl);
    libcurl::EasySetopt(curl, CURLOPT_WRITEFUNCTION, &AppendToBody);
    libcurl::EasySetopt(curl, CURLOPT_WRITEDATA, &sink);
    outcome.date.clear();
    libcurl::EasySetopt(curl, CURLOPT_HEADERFUNCTION, &KeepDateHeader);
    libcurl::EasySetopt(curl, CURLOPT_HEADERDATA, &outcome.date);
    if (post) {
      libcurl::EasySetopt(curl, CURLOPT_POST, 1L);
      // The explicit size lets the body hold zero bytes. libcurl does not copy POSTFIELDS, so
      // |exchange| must stay unchanged until EasyPerform returns.
      libcurl::EasySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                          static_cast<curl_off_t>(exchange.body.size()));
      libcurl::EasySetopt(curl, CURLOPT_POSTFIELDS, exchange.body.data());
    } else {
      libcurl::EasySetopt(curl, CURLOPT_HTTPGET, 1L);
    }
    // A refusal in AppendToBody reaches libcurl as a write error; the bound sees the code first,
    // so that an oversized answer gets its own code.
    const CURLcode code = sink.bound.Result(libcurl::EasyPerform(curl));
    outcome.curl_code = code;
    curl_off_t micros = 0;
    libcurl::EasyGetinfo(curl, CURLINFO_TOTAL_TIME_T, &micros);
    outcome.total_micros += micros;
    if (code == CURLE_FILESIZE_EXCEEDED) {
      outcome.body.clear();
      outcome.body.shrink_to_fit();
      outcome.error = sink.bound.Words();
      return outcome;
    }
    if (code != CURLE_OK) {
      outcome.error = error[0] ? error : libcurl::EasyStrerror(code);
      return outcome;
    }
    // Read only after a successful hop: if the hop after a 302 fails, |status| is still 302 and
    // |curl_code| tells of the failure.
    libcurl::EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.status);
    if (!IsRedirect(outcome.status)) return outcome;

    char* target = nullptr;
    libcurl::EasyGetinfo(curl, CURLINFO_REDIRECT_URL, &target);
    // A redirect status without a Location is returned as the final answer.
    if (target == nullptr) return outcome;
    // With a maximum of 10, |redirects| is 10 when the eleventh redirect arrives, and that one is
    // refused; a maximum of 0 refuses the first.
    if (redirects >= exchange.max_redirects) {
      outcome.curl_code = CURLE_TOO_MANY_REDIRECTS;
      return outcome;
    }
    // Copied at once, because the text belongs to the handle and does not survive its next reset
    // or transfer.
    std::string next = target;
    UrlOrigin next_origin;
    // A target that is turned down is no libcurl error: the redirect's status, body and date go
    // back with |curl_code| still CURLE_OK.
    if (!has_origin || !ParseUrlOrigin(next, &next_origin) || next_origin.scheme != "https" ||
        !(next_origin == first_origin)) {
      return outcome;
    }
    // Browsers' and libcurl's rule: these answers turn a POST into a GET.
    if (outcome.status == 301 || outcome.status == 302 || outcome.status == 303) post = false;
    url = std::move(next);
  }
}

}  // namespace zettrapad
