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

  // The load of a settings file: temporary files a crash left beside it are
  // removed, the file is read, and an empty file is created where none exists.
  // A file that exists but cannot be read is first set aside (see below) and
  // the document starts empty, so the program's defaults apply. False (logged)
  // when such a file could not be set aside (then nothing may be saved over it)
  // or a missing file could not be created.
  static bool LoadOrCreate(const std::u16string& path, SettingsIniFile* file);
  // The save of a settings file: the file's current document (empty when there
  // is none) gets the values |fill| sets and is written back. A file that
  // cannot be read is set aside first and never overwritten; false (logged)
  // when it cannot be set aside or the file cannot be written.
  static bool Update(const std::u16string& path, const std::function<void(SettingsIniFile*)>& fill);

  // Renames the regular file |path| names (after links) to "<name>.unreadable-<local
  // date>-<time>[-N]" in its folder, keeping every byte, and logs it. The new
  // name, or empty (logged) when the rename fails.
  static std::string SetAsideUnreadable(const std::string& path);

 private:
  struct Document;
  std::unique_ptr<Document> doc_;
};

}  // namespace zettrapad
