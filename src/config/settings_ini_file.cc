/*
 * Reads and writes an ini file as UTF-8 text through SimpleIni, which Document wraps. LoadOrCreate
 * and Update are the complete operations, built from Read, SetAsideUnreadable and Write. Update
 * reads the file again before it fills in values, so keys the caller does not set survive. An
 * unreadable file is renamed before a new one takes its place; if that fails, the operation stops
 * and the file stays where it is.
 */
#include "src/config/settings_ini_file.h"

// Values are UTF-8 bytes as they stand; the file is checked as a whole.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <stdio.h>
#include <time.h>

#include <filesystem>
#include <system_error>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"

namespace zettrapad {

struct SettingsIniFile::Document {
  Document() { Reset(); }
  void Reset() {
    ini.Reset();
    // SimpleIni takes this setting only while no data is loaded, so it has to follow Reset.
    ini.SetUnicode(true);
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
  }
  CSimpleIniA ini;
};

SettingsIniFile::SettingsIniFile() : doc_(std::make_unique<Document>()) {}

// Defined here, where Document is a complete type, because deleting it through doc_ needs that.
SettingsIniFile::~SettingsIniFile() = default;

SettingsIniFile::ReadResult SettingsIniFile::Read(const std::string& path) {
  doc_->Reset();
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return ReadResult::kMissing;
  std::string text;
  // A folder, a failed status query or invalid UTF-8 counts as unreadable and not as missing, so
  // callers do not write over it as if nothing were there.
  if (!std::filesystem::is_regular_file(status) || !nbase::ReadFileToString(path, &text) ||
      !nbase::IsValidUtf8(text) || doc_->ini.LoadData(text) < 0) {
    // A failed parse may leave some entries behind; callers count on an empty document after
    // kUnreadable.
    doc_->Reset();
    return ReadResult::kUnreadable;
  }
  return ReadResult::kLoaded;
}

bool SettingsIniFile::HasKey(const char* section, const char* key) const {
  // A key with an empty value still counts as present; nullptr means that the key is absent.
  return doc_->ini.GetValue(section, key, nullptr) != nullptr;
}

std::optional<std::u16string> SettingsIniFile::GetText(const char* section, const char* key) const {
  const char* value = doc_->ini.GetValue(section, key, nullptr);
  if (value == nullptr) return std::nullopt;
  return nbase::Utf8ToWide(value);
}

void SettingsIniFile::SetText(const char* section, const char* key, std::u16string_view value) {
  std::string utf8 = nbase::WideToUtf8(value);
  for (char& c : utf8) {
    // A line break would end the value, and the rest would be read as a new line of the file.
    // "a\r\nb" is stored with two spaces.
    if (c == '\r' || c == '\n') c = ' ';
  }
  doc_->ini.SetValue(section, key, utf8.c_str());
}

bool SettingsIniFile::Write(const std::string& path) const {
  std::string text;
  if (doc_->ini.Save(text, false) < 0 || !nbase::WriteFileAtomically(path, text)) {
    ZLOG_ERR(u"保存配置文件失败: {0}") << path;
    return false;
  }
  return true;
}

std::string SettingsIniFile::SetAsideUnreadable(const std::string& path) {
  // Renaming a link would move only the link, so the file it points to is the one renamed.
  const std::string target = nbase::ResolveSymlinks(path);
  std::error_code ec;
  if (target.empty() || !std::filesystem::is_regular_file(target, ec)) {
    ZLOG_ERR(u"配置文件不是普通文件，无法读取，保持原样: {0}") << path;
    return std::string();
  }
  char stamp[32] = "";
  time_t now = time(nullptr);
  struct tm local {};
  if (localtime_r(&now, &local) != nullptr) strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string aside = target + ".unreadable-" + stamp;
    if (attempt > 0) aside += "-" + std::to_string(attempt);
    // rename replaces an existing file, so a taken name is skipped: the first try has no number,
    // later ones end in -1 to -99. symlink_status counts a dangling link as taken too.
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
    // A rename keeps every byte and never leaves a half copy behind.
    if (::rename(target.c_str(), aside.c_str()) != 0) break;
    ZLOG_ERR(u"配置文件无法读取，原文件已另存为 {0}，改用默认设置: {1}") << aside << target;
    return aside;
  }
  ZLOG_ERR(u"配置文件无法读取，也无法另存，保持原文件不动: {0}") << target;
  return std::string();
}

bool SettingsIniFile::LoadOrCreate(const std::u16string& path, SettingsIniFile* file) {
  std::string utf8 = nbase::WideToUtf8(path);
  if (utf8.empty()) {
    ZLOG_ERR(u"配置文件没有路径");
    return false;
  }
  // Start-up is the one moment no save of this file can be running.
  nbase::RemoveLeftoverTempFiles(utf8);
  ReadResult result = file->Read(utf8);
  if (result == ReadResult::kUnreadable) {
    // After a successful rename the document is empty, so the caller gets true and finds no keys.
    if (SetAsideUnreadable(utf8).empty()) return false;
    result = ReadResult::kMissing;
  }
  if (result == ReadResult::kMissing && !nbase::CreateEmptyFileIfMissing(utf8)) {
    ZLOG_ERR(u"创建配置文件失败: {0}") << utf8;
    return false;
  }
  return true;
}

bool SettingsIniFile::Update(const std::u16string& path,
                             const std::function<void(SettingsIniFile*)>& fill) {
  std::string utf8 = nbase::WideToUtf8(path);
  if (utf8.empty()) {
    ZLOG_ERR(u"配置文件没有路径");
    return false;
  }
  SettingsIniFile file;
  if (file.Read(utf8) == ReadResult::kUnreadable && SetAsideUnreadable(utf8).empty()) {
    return false;
  }
  fill(&file);
  return file.Write(utf8);
}

}  // namespace zettrapad
