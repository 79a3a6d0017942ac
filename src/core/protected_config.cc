#include "src/core/protected_config.h"

#include "src/core/protected_config_read.h"

// Values are UTF-8 bytes as they stand; the file is checked as a whole.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "kit/base/crypto_library.h"
#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "protected_defaults.h"

namespace zettrapad {
namespace {

struct Field {
  const char* section;
  const char* key;
  std::string ProtectedConfig::*member;
  const char* build_default_hex;
};

constexpr const char* kSecrets = ProtectedConfigFile::kSecretsSection;
constexpr const char* kService = ProtectedConfigFile::kServiceSection;

const Field kFields[] = {
    {kSecrets, ProtectedConfigFile::kDbCipherKeyName, &ProtectedConfig::db_cipher_key, ""},
    {kSecrets, "digest_key", &ProtectedConfig::digest_key, ZP_DEFAULT_DIGEST_KEY_HEX},
    {kSecrets, "digest_iv", &ProtectedConfig::digest_iv, ZP_DEFAULT_DIGEST_IV_HEX},
    {kSecrets, ProtectedConfigFile::kLoginKeyName, &ProtectedConfig::login_key,
     ZP_DEFAULT_LOGIN_KEY_HEX},
    {kSecrets, ProtectedConfigFile::kLoginIvName, &ProtectedConfig::login_iv,
     ZP_DEFAULT_LOGIN_IV_HEX},
    {kSecrets, "reserved_secret", &ProtectedConfig::reserved_secret,
     ZP_DEFAULT_RESERVED_SECRET_HEX},
    {kSecrets, "skin_archive_password", &ProtectedConfig::skin_archive_password,
     ZP_DEFAULT_SKIN_ARCHIVE_PASSWORD_HEX},
    {kSecrets, "export_archive_password", &ProtectedConfig::export_archive_password,
     ZP_DEFAULT_EXPORT_ARCHIVE_PASSWORD_HEX},
    {kSecrets, "oss_access_key_id", &ProtectedConfig::oss_access_key_id,
     ZP_DEFAULT_OSS_ACCESS_KEY_ID_HEX},
    {kSecrets, "oss_access_key_secret", &ProtectedConfig::oss_access_key_secret,
     ZP_DEFAULT_OSS_ACCESS_KEY_SECRET_HEX},
    {kService, "oss_endpoint", &ProtectedConfig::oss_endpoint, ZP_DEFAULT_OSS_ENDPOINT_HEX},
    {kService, "website_host", &ProtectedConfig::website_host, ZP_DEFAULT_WEBSITE_HOST_HEX},
    {kService, "contact_website", &ProtectedConfig::contact_website,
     ZP_DEFAULT_CONTACT_WEBSITE_HEX},
    {kService, "contact_service_account", &ProtectedConfig::contact_service_account,
     ZP_DEFAULT_CONTACT_SERVICE_ACCOUNT_HEX},
    {kService, "contact_service_phone", &ProtectedConfig::contact_service_phone,
     ZP_DEFAULT_CONTACT_SERVICE_PHONE_HEX},
    {kService, "contact_service_chat_link", &ProtectedConfig::contact_service_chat_link,
     ZP_DEFAULT_CONTACT_SERVICE_CHAT_LINK_HEX},
    {kService, "api_base_address", &ProtectedConfig::api_base_address,
     ZP_DEFAULT_API_BASE_ADDRESS_HEX},
    {kService, "ca_file", &ProtectedConfig::ca_file, ZP_DEFAULT_CA_FILE_HEX},
    {kService, "push_host", &ProtectedConfig::push_host, ZP_DEFAULT_PUSH_HOST_HEX},
    {kService, "push_port", &ProtectedConfig::push_port, ZP_DEFAULT_PUSH_PORT_HEX},
};

// The build passes its values hex-encoded so that no quoting can break the
// generated header.
std::string DecodeHex(std::string_view hex) {
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    int high = nibble(hex[i]);
    int low = nibble(hex[i + 1]);
    if (high < 0 || low < 0) return {};
    out.push_back(static_cast<char>(high * 16 + low));
  }
  return out;
}

// Holds an exclusive lock on the settings folder, creating it (0700) when
// missing, so that two programs starting at once do not each store a key of
// their own and leave one of them with a key that is gone.
class ScopedFolderLock {
 public:
  explicit ScopedFolderLock(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty()) return;
    if (!std::filesystem::exists(folder, ec)) {
      if (!nbase::CreateDirectoryRecursively(folder.string())) return;
      ::chmod(folder.c_str(), 0700);
    }
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~ScopedFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  ScopedFolderLock(const ScopedFolderLock&) = delete;
  ScopedFolderLock& operator=(const ScopedFolderLock&) = delete;

 private:
  int fd_ = -1;
};

// A secret the installation makes for itself when neither the build nor the
// file gives one.
struct GeneratedSecret {
  const char* key;
  std::string ProtectedConfig::*member;
  std::string (*generate)();
};

const GeneratedSecret kGeneratedSecrets[] = {
    {ProtectedConfigFile::kDbCipherKeyName, &ProtectedConfig::db_cipher_key,
     &ProtectedConfigFile::GenerateDatabaseKey},
    {ProtectedConfigFile::kLoginKeyName, &ProtectedConfig::login_key,
     &ProtectedConfigFile::GenerateLoginSecret},
    {ProtectedConfigFile::kLoginIvName, &ProtectedConfig::login_iv,
     &ProtectedConfigFile::GenerateLoginSecret},
};

bool StoreValues(const std::string& path, CSimpleIniA* ini,
                 const std::vector<std::pair<const char*, std::string>>& values) {
  for (const auto& [key, value] : values) ini->SetValue(kSecrets, key, value.c_str());
  std::string text;
  if (ini->Save(text) < 0) return false;
  return nbase::WriteFileAtomically(path, text, 0600, /*keep_mode=*/false);
}

// Why the file at |path| (there, of |status|) cannot be taken; empty when
// |text| holds it whole.
std::string ReadProblem(const std::string& path, const std::filesystem::file_status& status,
                        std::string* text, CSimpleIniA* ini) {
  if (!std::filesystem::is_regular_file(status)) return "不是普通文件";
  errno = 0;
  if (!nbase::ReadFileToString(path, text)) return std::strerror(errno != 0 ? errno : EIO);
  if (!nbase::IsValidUtf8(*text)) return "内容不是 UTF-8 文本（文件已损坏？）";
  if (ini->LoadData(*text) < 0) return "内容不是设置文件的格式（文件已损坏？）";
  return {};
}

// |path| over |config|: true when it was read or is missing, false (and
// |config| unchanged but for the key's standing) when it is there but
// unreadable or malformed.
bool ReadFile(const std::string& path, CSimpleIniA* ini, ProtectedConfig* config) {
  ini->SetUnicode(true);
  ini->SetMultiKey(false);
  config->db_key_standing = {DatabaseKeyStanding::From::kNone, path, "文件中没有数据库密钥"};
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) {
    ZLOG_APP(u"受保护配置文件不存在，使用内置默认值: {0}") << path;
    return true;
  }
  std::string text;
  if (std::string problem = ReadProblem(path, status, &text, ini); !problem.empty()) {
    ZLOG_ERR(u"受保护配置文件无法读取，使用内置默认值: {0}: {1}") << path << problem;
    config->db_key_standing.problem = "无法读取：" + problem;
    return false;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
    ZLOG_WAR(u"受保护配置文件可被其他用户读取: {0}") << path;
  }
  for (const Field& field : kFields) {
    const char* value = ini->GetValue(field.section, field.key, nullptr);
    if (value != nullptr) config->*field.member = value;
  }
  if (!config->db_cipher_key.empty())
    config->db_key_standing.from = DatabaseKeyStanding::From::kFile;
  return true;
}

}  // namespace

std::string ProtectedConfigFile::DefaultPath() {
  std::filesystem::path base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    base = std::filesystem::path(home) / ".config";
  }
  return (base / "zettrapad" / "protected.ini").string();
}

ProtectedConfig ProtectedConfigFile::BuildDefaults() {
  ProtectedConfig config;
  for (const Field& field : kFields) config.*field.member = DecodeHex(field.build_default_hex);
  return config;
}

std::string ProtectedConfigFile::GenerateDatabaseKey() {
  unsigned char bytes[32];
  if (!nbase::libcrypto::RandomBytes(bytes, sizeof(bytes))) return {};
  return nbase::BinaryToHexString(bytes, sizeof(bytes));
}

std::string ProtectedConfigFile::GenerateLoginSecret() {
  // The login cipher takes the first 16 bytes of the text as they stand, so
  // every one of them carries 6 random bits (an alphabet of 64 symbols).
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  unsigned char bytes[16];
  if (!nbase::libcrypto::RandomBytes(bytes, sizeof(bytes))) return {};
  std::string out;
  for (unsigned char byte : bytes) out.push_back(kAlphabet[byte & 63]);
  return out;
}

ProtectedConfig ReadProtectedConfig(const std::string& path, const ProtectedConfig& defaults) {
  ProtectedConfig config = defaults;
  CSimpleIniA ini;
  if (!path.empty()) ReadFile(path, &ini, &config);
  return config;
}

ProtectedConfig ProtectedConfigFile::Load(const std::string& path,
                                          const ProtectedConfig& defaults) {
  ProtectedConfig config = defaults;
  if (path.empty()) {
    ZLOG_ERR(u"受保护配置没有路径，使用内置默认值");
    config.db_key_standing.problem = "找不到受保护配置的位置（HOME 未设置）";
    return config;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  ScopedFolderLock lock(folder);
  // The key is in it: what an older version or the user's umask left open to
  // others is closed before it is read.
  if (const size_t changed = folder.empty() ? 0 : nbase::KeepTreePrivate(folder.string())) {
    ZLOG_APP(u"受保护配置目录中{0}个文件或目录对其他用户开放，已改为仅本人可读写: {1}")
        << changed << folder.string();
  }
  CSimpleIniA ini;
  if (!ReadFile(path, &ini, &config)) return config;
  std::vector<std::pair<const char*, std::string>> generated;
  for (const GeneratedSecret& secret : kGeneratedSecrets) {
    if (!(config.*secret.member).empty()) continue;
    std::string value = secret.generate();
    if (value.empty()) {
      ZLOG_ERR(u"生成密钥失败: {0}") << secret.key;
      if (config.db_cipher_key.empty()) config.db_key_standing.problem = "无法生成数据库密钥";
      return config;
    }
    generated.emplace_back(secret.key, std::move(value));
  }
  if (generated.empty()) return config;
  if (!StoreValues(path, &ini, generated)) {
    // Never use a key that the next start cannot read back: databases and
    // remembered logins made with it would be lost.
    const int error = errno != 0 ? errno : EIO;
    ZLOG_ERR(u"保存生成的密钥失败: {0}") << path;
    if (config.db_cipher_key.empty()) {
      config.db_key_standing.problem =
          std::string("文件中没有数据库密钥，生成的密钥无法保存：") + std::strerror(error);
    }
    return config;
  }
  for (const auto& [key, value] : generated) {
    ZLOG_APP(u"已生成密钥并保存到受保护配置: {0}, {1}") << key << path;
    for (const GeneratedSecret& secret : kGeneratedSecrets) {
      if (std::string_view(secret.key) == key) config.*secret.member = value;
    }
    if (std::string_view(key) == kDbCipherKeyName) {
      config.db_key_standing.from = DatabaseKeyStanding::From::kMadeNow;
    }
  }
  return config;
}

std::string DescribeDatabaseKeyProblem(const DatabaseKeyStanding& standing,
                                       const std::string& db_path, bool refused,
                                       const std::string& key) {
  const std::string file = standing.file.empty() ? std::string("受保护配置") : standing.file;
  const std::string kept =
      "；数据库 " + db_path + " 未打开，未作任何改动，放回原来的密钥文件后即可打开";
  if (!refused || standing.from == DatabaseKeyStanding::From::kNone) {
    const std::string why = standing.problem.empty() ? "没有数据库密钥" : standing.problem;
    return file + ": " + why + kept;
  }
  if (standing.from == DatabaseKeyStanding::From::kMadeNow) {
    return file + ": 文件中没有数据库密钥，本次启动新生成的密钥不是此数据库的" + kept;
  }
  // The program makes its keys of this form; another is cut or edited.
  const bool whole = key.size() == 64 && std::all_of(key.begin(), key.end(), [](char c) {
                       return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                     });
  if (!whole) {
    return file + ": 数据库密钥不完整或已被改动（应为64位十六进制数字，现为" +
           std::to_string(key.size()) + "个字符），打不开此数据库" + kept;
  }
  return file + ": 其中的数据库密钥不是此数据库的（可能来自另一个用户目录或另一台电脑）" + kept;
}

}  // namespace zettrapad
