// One settings file as an INI document: SimpleIni in UTF-8, one value per key,
// single-line values, written as "key = value" lines without a byte-order mark.
//
// Saving updates the file's own document: keys and sections the program does
// not know stay, keys it already holds keep their place, new keys follow in the
// order they are set. The file is replaced through a temporary file in the same
// folder, so a failed save leaves the old file as it was.
//
// Thread: one object per caller; no shared state. Failures are logged with the
// file's path, never with a value.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zettrapad {

class SettingsIniFile {
 public:
  enum class ReadResult { kLoaded, kMissing, kUnreadable };

  SettingsIniFile();
  ~SettingsIniFile();
  SettingsIniFile(const SettingsIniFile&) = delete;
  SettingsIniFile& operator=(const SettingsIniFile&) = delete;

  // Replaces the document with the file at |path| (UTF-8). A file that is not
  // a regular file, cannot be read or is not UTF-8 is kUnreadable; the
  // document is then empty.
  ReadResult Read(const std::string& path);

  bool HasKey(const char* section, const char* key) const;
  // The value, or nothing when the key is missing.
  std::optional<std::u16string> GetText(const char* section, const char* key) const;
  // Line breaks in |value| become spaces, so a value never adds lines.
  void SetText(const char* section, const char* key, std::u16string_view value);

  // Writes the document over |path|; false (logged) when it cannot.
  bool Write(const std::string& path) const;

  // The load of a settings file: an empty file is created where none exists,
  // then the file is read. False (logged) when it cannot be read.
  static bool LoadOrCreate(const std::u16string& path, SettingsIniFile* file);
  // The save of a settings file: the file's current document (empty when there
  // is none or it cannot be read) gets the values |fill| sets and is written
  // back. False (logged) when the file cannot be written.
  static bool Update(const std::u16string& path, const std::function<void(SettingsIniFile*)>& fill);

 private:
  struct Document;
  std::unique_ptr<Document> doc_;
};

}  // namespace zettrapad
