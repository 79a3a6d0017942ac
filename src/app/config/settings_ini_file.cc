/*
 * Holds a settings file in memory as a SimpleIni document: Read fills it, the text calls work on
 * it and Write replaces the file from it. LoadOrCreate succeeds only when the file could be loaded
 * in the end, while Update goes on to write even when the old content could not be read.
 */
#include "src/app/config/settings_ini_file.h"

// Values are UTF-8 bytes as they stand; the file is checked as a whole.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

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
    ini.SetUnicode(true);
    // A key given twice in a section holds its last value: "a=1" then "a=2" reads as "2".
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
  }
  CSimpleIniA ini;
};

SettingsIniFile::SettingsIniFile() : doc_(std::make_unique<Document>()) {}

SettingsIniFile::~SettingsIniFile() = default;

SettingsIniFile::ReadResult SettingsIniFile::Read(const std::string& path) {
  doc_->Reset();
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  // The status follows links, so a link to nothing counts as missing; other errors fall through to
  // kUnreadable.
  if (status.type() == std::filesystem::file_type::not_found) return ReadResult::kMissing;
  std::string text;
  if (!std::filesystem::is_regular_file(status) || !nbase::ReadFileToString(path, &text) ||
      !nbase::IsValidUtf8(text) || doc_->ini.LoadData(text) < 0) {
    // A failed load may have filled part of the document, and callers must not see it.
    doc_->Reset();
    return ReadResult::kUnreadable;
  }
  return ReadResult::kLoaded;
}

bool SettingsIniFile::HasKey(const char* section, const char* key) const {
  return doc_->ini.GetValue(section, key, nullptr) != nullptr;
}

std::optional<std::u16string> SettingsIniFile::GetText(const char* section, const char* key) const {
  const char* value = doc_->ini.GetValue(section, key, nullptr);
  if (value == nullptr) return std::nullopt;
  return nbase::Utf8ToWide(value);
}

void SettingsIniFile::SetText(const char* section, const char* key, std::u16string_view value) {
  std::string utf8 = nbase::WideToUtf8(value);
  // Multi-line values are off, so a line break would cut the value short in the file. "a\r\nb"
  // becomes "a", two spaces, "b".
  for (char& c : utf8) {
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

bool SettingsIniFile::LoadOrCreate(const std::u16string& path, SettingsIniFile* file) {
  std::string utf8 = nbase::WideToUtf8(path);
  if (utf8.empty()) {
    ZLOG_ERR(u"配置文件没有路径");
    return false;
  }
  std::error_code ec;
  // Asks about the link itself, so a dangling one is not replaced by an empty file; Read then
  // reports it missing and the call fails.
  if (!std::filesystem::exists(std::filesystem::symlink_status(utf8, ec)) &&
      !nbase::WriteFileAtomically(utf8, "")) {
    ZLOG_ERR(u"创建配置文件失败: {0}") << utf8;
  }
  if (file->Read(utf8) != ReadResult::kLoaded) {
    ZLOG_ERR(u"读取配置文件失败: {0}") << utf8;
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
  // Unless the file loads, the document is empty and the write holds only what |fill| sets; after
  // a load, keys that |fill| leaves alone are kept.
  if (file.Read(utf8) == ReadResult::kUnreadable) {
    ZLOG_WAR(u"配置文件无法读取，保存时只写入程序的设置: {0}") << utf8;
  }
  fill(&file);
  return file.Write(utf8);
}

}  // namespace zettrapad
