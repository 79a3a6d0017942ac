/*
 * Holds the one clipboard of the process and turns file URIs into local paths. Install takes
 * ownership and Get lends a raw pointer, both on the UI thread. The URI parsing shares no state
 * with them and gives an empty path, not a partial one, when it refuses.
 */
#include "platform/clipboard/clipboard.h"

#include "kit/base/thread_checker.h"

namespace zettrapad::platform {

namespace {
std::unique_ptr<Clipboard>& Installed() {
  static std::unique_ptr<Clipboard> clipboard;
  return clipboard;
}
}  // namespace

Clipboard* Clipboard::Get() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Installed().get();
}

void Clipboard::Install(std::unique_ptr<Clipboard> clipboard) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Destroys the earlier clipboard, so a pointer Get returned before must not be used afterwards.
  Installed() = std::move(clipboard);
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string FileUriToPath(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.substr(0, kScheme.size()) != kScheme) return {};
  std::string_view rest = uri.substr(kScheme.size());
  constexpr std::string_view kLocalHost = "localhost";
  // Only a prefix match: "localhostx/a" leaves "x/a", which the next check refuses.
  if (rest.substr(0, kLocalHost.size()) == kLocalHost) rest.remove_prefix(kLocalHost.size());
  if (rest.empty() || rest.front() != '/') return {};  // another host, or no absolute path
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    // Only the raw characters are refused; "%3F" decodes to '?' and stays in the path.
    if (rest[i] == '?' || rest[i] == '#') return {};
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must exist: a final "%4" fails, while "%41" gives 4 * 16 + 1 = 65, 'A'.
    const int high = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(rest[i + 2]) : -1;
    // A decoded NUL would end the path early in C calls.
    if (low < 0 || (high == 0 && low == 0)) return {};
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

}  // namespace zettrapad::platform
