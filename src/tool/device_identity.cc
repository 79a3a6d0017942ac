/*
 * Builds the identifying strings from system files, system calls and a UUID file, each with a
 * fallback when its source gives nothing. GetDeviceId joins the machine id to the program UUID and
 * hashes the result through Md5LowerHex. The cached getters run under their own once flags, while
 * a mutex guards the UUID file they share. The process-wide instance is created by
 * ConfigureDeviceIdentity or, failing that, by the first GetDeviceIdentity call.
 */
#include "src/tool/device_identity.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "kit/base/crypto_library.h"
#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/tool/md5_digest.h"
#include "src/tool/random_ids.h"

namespace zettrapad {

namespace {

constexpr char kProgramUuidFileName[] = "program_uuid.txt";

// The first line of |path| without its line end; false when unreadable.
bool ReadFirstLine(const std::string& path, std::string* line) {
  std::string contents;
  if (!nbase::ReadFileToString(path, &contents)) return false;
  // Without a newline, find gives npos and substr takes the whole text. An empty file still counts
  // as read and yields an empty line, so the UUID reader tests for that separately.
  std::string first = contents.substr(0, contents.find('\n'));
  if (!first.empty() && first.back() == '\r') first.pop_back();
  *line = std::move(first);
  return true;
}

std::string SystemHostName() {
  char name[256] = {};
  // The last byte is held back and stays zero, since gethostname need not terminate a truncated
  // name.
  if (gethostname(name, sizeof(name) - 1) != 0) return std::string();
  return name;
}

std::string Base64(std::string_view bytes) {
  const nbase::libcrypto::Api* crypto = nbase::libcrypto::Get();
  if (!crypto) return std::string();
  // Four characters for every three bytes begun, plus the terminating NUL the encoder writes: 5
  // bytes need 4 * 2 + 1 = 9. The returned length leaves the NUL out.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  int length =
      crypto->encode_block(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                           static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), length > 0 ? length : 0);
}

// An os-release value may be quoted with " or ' and use backslash escapes.
std::string UnquoteOsReleaseValue(std::string_view value) {
  // The size test keeps a lone quote character from counting as both opening and closing quote.
  if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') ||
      value.back() != value.front()) {
    return std::string(value);
  }
  std::string out;
  for (size_t i = 1; i + 1 < value.size(); ++i) {
    // The escape is dropped and the next character kept, so "a\"b" becomes a"b. A backslash right
    // before the closing quote has nothing to escape and is kept.
    if (value[i] == '\\' && i + 2 < value.size()) ++i;
    out.push_back(value[i]);
  }
  return out;
}

std::string OsReleasePrettyName(const std::string& path) {
  std::string contents;
  if (!nbase::ReadFileToString(path, &contents)) return std::string();
  constexpr std::string_view kKey = "PRETTY_NAME=";
  for (const std::string& line : nbase::SplitNonEmpty(contents, "\n")) {
    if (line.starts_with(kKey)) {
      // The inner trim exposes the closing quote to the unquoting; the outer one removes blanks
      // that stood inside the quotes. A blank value thus ends up empty and GetOsName moves on to
      // uname.
      return nbase::TrimWhitespace(
          UnquoteOsReleaseValue(nbase::TrimWhitespace(std::string_view(line).substr(kKey.size()))));
    }
  }
  return std::string();
}

std::string UnameName() {
  utsname names{};
  if (uname(&names) != 0 || names.sysname[0] == '\0') return std::string();
  return std::string(names.sysname) + ' ' + names.release;
}

}  // namespace

DeviceIdentity::DeviceIdentity(IdentitySources sources) : sources_(std::move(sources)) {}

std::string DeviceIdentity::GetDeviceId() {
  std::call_once(device_id_once_, [this] {
    std::string base = "unknown_device_id";
    // The result is ignored on purpose: a failed read leaves the default text in place.
    ReadFirstLine(sources_.machine_id_path, &base);
    base += '_' + nbase::WideToUtf8(LoadOrCreateProgramUuid());
    device_id_ = Md5LowerHex(base);
  });
  return device_id_;
}

std::string DeviceIdentity::GetDeviceName() {
  std::string name = sources_.host_name ? sources_.host_name() : SystemHostName();
  return name.empty() ? std::string() : Base64(name);
}

std::string DeviceIdentity::GetOsName() {
  std::call_once(os_name_once_, [this] {
    os_name_ = OsReleasePrettyName(sources_.os_release_path);
    if (os_name_.empty()) os_name_ = UnameName();
    if (os_name_.empty()) os_name_ = "linux unknown";
  });
  return os_name_;
}

std::u16string DeviceIdentity::GetProgramUuid() {
  // LoadOrCreateProgramUuid must not call back into this method, as re-entering the same once flag
  // would deadlock.
  std::call_once(program_uuid_once_, [this] { program_uuid_ = LoadOrCreateProgramUuid(); });
  return program_uuid_;
}

std::u16string DeviceIdentity::LoadOrCreateProgramUuid() {
  // Held across both read and write, so a second caller finds the file the first one has just
  // written.
  std::lock_guard<std::mutex> lock(uuid_file_mutex_);
  std::string line;
  // With no folder the path would be a bare file name in the working directory, so the file is
  // neither read nor written.
  const bool has_folder = !sources_.data_folder.empty();
  const std::string path = sources_.data_folder + kProgramUuidFileName;
  if (has_folder && ReadFirstLine(path, &line) && !line.empty()) {
    return nbase::Utf8ToWide(line);
  }
  std::u16string uuid = CreateUuidString();
  // A failed write is not reported: the next start simply makes another UUID.
  if (has_folder) nbase::WriteFileAtomically(path, nbase::WideToUtf8(uuid) + '\n');
  return uuid;
}

namespace {
std::mutex g_identity_mutex;
std::unique_ptr<DeviceIdentity> g_identity;
}  // namespace

// Refuses once an instance exists, because callers may hold references to it and its caches may be
// filled.
bool ConfigureDeviceIdentity(IdentitySources sources) {
  std::lock_guard<std::mutex> lock(g_identity_mutex);
  if (g_identity) return false;
  g_identity = std::make_unique<DeviceIdentity>(std::move(sources));
  return true;
}

DeviceIdentity& GetDeviceIdentity() {
  std::lock_guard<std::mutex> lock(g_identity_mutex);
  if (!g_identity) g_identity = std::make_unique<DeviceIdentity>(IdentitySources{});
  // The reference stays valid after the unlock because the instance is never replaced once made.
  return *g_identity;
}

}  // namespace zettrapad
