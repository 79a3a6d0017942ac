#include "src/bugreport/client_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/client/api_client.h"

namespace zettrapad {
namespace {

constexpr std::string_view kMask = "***";
constexpr std::array<std::string_view, 6> kSecretNameParts = {
    "password", "session", "token", "secret", "key", "authorization"};

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool EndsUnquotedValue(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';' || c == '&' ||
         c == '}' || c == ']' || c == ')' || c == '"' || c == '\'';
}

void MaskLiterals(std::string* text, std::vector<std::string> secrets) {
  // Longest first, so a secret that holds a shorter one is masked whole.
  std::sort(secrets.begin(), secrets.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& secret : secrets) {
    if (secret.empty()) continue;
    std::string out;
    size_t from = 0;
    for (size_t at = text->find(secret); at != std::string::npos;
         at = text->find(secret, from)) {
      out.append(*text, from, at - from).append(kMask);
      from = at + secret.size();
    }
    if (from == 0) continue;
    out.append(*text, from, std::string::npos);
    *text = std::move(out);
  }
}

// The value's [begin, end) after a secret's name ending at |pos|, or false.
bool FindNamedValue(const std::string& text, size_t pos, bool to_line_end, size_t* begin,
                    size_t* end) {
  const size_t n = text.size();
  if (pos < n && (text[pos] == '"' || text[pos] == '\'')) ++pos;
  while (pos < n && IsBlank(text[pos])) ++pos;
  if (pos >= n || (text[pos] != ':' && text[pos] != '=')) return false;
  ++pos;
  while (pos < n && IsBlank(text[pos])) ++pos;
  if (pos >= n) return false;
  if (text[pos] == '"' || text[pos] == '\'') {
    const char quote = text[pos++];
    size_t stop = pos;
    while (stop < n && text[stop] != quote && text[stop] != '\n') {
      stop += (text[stop] == '\\' && stop + 1 < n && text[stop + 1] != '\n') ? 2 : 1;
    }
    *begin = pos;
    *end = std::min(stop, n);
    return *end > *begin;
  }
  size_t stop = pos;
  if (to_line_end) {
    while (stop < n && text[stop] != '\n' && text[stop] != '\r') ++stop;
    while (stop > pos && IsBlank(text[stop - 1])) --stop;
  } else {
    while (stop < n && !EndsUnquotedValue(text[stop])) ++stop;
  }
  *begin = pos;
  *end = stop;
  return stop > pos;
}

std::string MaskNamedValues(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    if (!IsNameChar(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    size_t name_end = i;
    while (name_end < n && IsNameChar(text[name_end])) ++name_end;
    const std::string name = Lower(std::string_view(text).substr(i, name_end - i));
    out.append(text, i, name_end - i);
    i = name_end;
    const bool secret = std::any_of(kSecretNameParts.begin(), kSecretNameParts.end(),
                                    [&](std::string_view part) {
                                      return name.find(part) != std::string::npos;
                                    });
    size_t begin = 0;
    size_t end = 0;
    if (!secret ||
        !FindNamedValue(text, i, name.find("authorization") != std::string::npos, &begin, &end)) {
      continue;
    }
    out.append(text, i, begin - i).append(kMask);
    i = end;
  }
  return out;
}

class ClientLogResponse : public BaseResponse {};

}  // namespace

const JsonTable<PostClientLogRequest>& PostClientLogRequest::JsonFields() {
  using D = PostClientLogRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::name>(u"name"),
      jf::Text<&D::log>(u"log"),
  });
  return table;
}

bool IsValidClientLogName(std::string_view name) {
  static const std::regex pattern(R"(^[0-9.]+/(guest|user)/[0-9A-Za-z_-]+\.log$)");
  return std::regex_match(name.begin(), name.end(), pattern);
}

bool ReadLogTail(const std::string& path, size_t max_bytes, std::string* out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  const off_t size = st.st_size;
  const off_t start = size > static_cast<off_t>(max_bytes) ? size - static_cast<off_t>(max_bytes)
                                                           : 0;
  std::string text(static_cast<size_t>(size - start), '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::pread(fd, text.data() + got, text.size() - got,
                              start + static_cast<off_t>(got));
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;  // the file shrank meanwhile
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  size_t skip = 0;
  if (start > 0) {
    while (skip < text.size() && (static_cast<unsigned char>(text[skip]) & 0xC0) == 0x80) ++skip;
  }
  *out = text.substr(skip);
  return true;
}

std::string MaskLogSecrets(std::string_view log, const std::vector<std::string>& secrets) {
  std::string text(log);
  MaskLiterals(&text, secrets);
  return MaskNamedValues(text);
}

std::vector<std::string> CollectKnownSecrets(const std::string& ini_path) {
  std::vector<std::string> secrets;
  std::string text;
  struct stat st {};
  if (!ini_path.empty() && ::lstat(ini_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      nbase::ReadFileToString(ini_path, &text)) {
    CSimpleIniA ini;
    ini.SetUnicode(true);
    ini.SetMultiKey(true);
    if (ini.LoadData(text) >= 0) {
      CSimpleIniA::TNamesDepend keys;
      ini.GetAllKeys(ProtectedConfigFile::kSecretsSection, keys);
      for (const auto& key : keys) {
        CSimpleIniA::TNamesDepend values;
        ini.GetAllValues(ProtectedConfigFile::kSecretsSection, key.pItem, values);
        for (const auto& value : values) secrets.emplace_back(value.pItem);
      }
    }
  }
  const ProtectedSecrets& own = *gAppConstants;
  for (const std::string* value :
       {&own.db_cipher_key, &own.digest_key, &own.digest_iv, &own.login_key, &own.login_iv,
        &own.reserved_secret, &own.skin_archive_password, &own.export_archive_password,
        &own.oss_access_key_id, &own.oss_access_key_secret}) {
    secrets.push_back(*value);
  }
  std::erase_if(secrets, [](const std::string& s) { return s.empty(); });
  return secrets;
}

bool UploadClientLog(const std::string& log_path, const std::string& name,
                     const std::vector<std::string>& secrets) {
  if (!IsValidClientLogName(name)) return false;
  std::string log;
  if (!ReadLogTail(log_path, kClientLogTailBytes, &log)) return false;
  PostClientLogRequest request;
  request.name = nbase::Utf8ToWide(name);
  request.log = nbase::Utf8ToWide(MaskLogSecrets(log, secrets));
  request.timeout = 120;
  ClientLogResponse response;
  ApiClient::GetInstance().Post(gAppConstants->PathClientLog, request, response);
  return response.code == kCodeOperationSuccess;
}

int RunBugReport(const std::vector<std::string>& args) {
  if (args.size() != 3 || args[0] != "-c" || !IsValidClientLogName(args[2])) return 1;
  const std::vector<std::string> secrets = CollectKnownSecrets(ProtectedConfigFile::DefaultPath());
  return UploadClientLog(args[1], args[2], secrets) ? 0 : 1;
}

}  // namespace zettrapad
