// What the export tests share: a scratch folder per test, the file names'
// clock pinned, the files a folder holds, and Python's readers of zip and
// XLSX files run on a written file.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/compatible/export/export_output.h"
#include "tests/support/content_json.h"
#include "tests/support/run_python.h"

namespace zettrapad::test {

using ::testing_util::RunPython;

inline constexpr int64_t kPinnedSeconds = 1700000000;

// The constants with an archive password (the build's default is empty, which
// Python's zip reader refuses), the protected settings in a temporary folder.
inline bool UseExportTestConstants() {
  static const bool built = [] {
    static std::string folder =
        (std::filesystem::temp_directory_path() / "zp_export_constants_XXXXXX").string();
    if (!mkdtemp(folder.data())) abort();
    AppConstantsOptions options;
    options.protected_config_path = folder + "/protected.ini";
    options.protected_defaults.export_archive_password = "archive-test-password";
    InitAppConstants(options);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    });
    return true;
  }();
  return built;
}

// A note of either side with its id and title, and an item of it with a text.
template <class Note>
Note NoteOf(const std::u16string& id, const std::u16string& title) {
  Note note;
  if constexpr (requires { note.local_note_id; }) {
    note.local_note_id = id;
  } else {
    note.remote_note_id = id;
  }
  note.title = title;
  return note;
}
template <class Item>
Item ItemOf(const std::u16string& note, const std::u16string& text) {
  Item item;
  if constexpr (requires { item.local_note_id; }) {
    item.local_note_id = note;
  } else {
    item.remote_note_id = note;
  }
  item.content = TextContent(text);
  return item;
}

class ExportFolder {
 public:
  ExportFolder() {
    path_ = (std::filesystem::temp_directory_path() / "zp_export_XXXXXX").string();
    if (!mkdtemp(path_.data())) ADD_FAILURE() << "no scratch folder";
    path_ += "/";
    SetExportWallSecondsForTesting([] { return kPinnedSeconds; });
  }
  ~ExportFolder() {
    SetExportWallSecondsForTesting(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::u16string wide() const { return nbase::Utf8ToWide(path_); }
  // Sorted names of what the folder holds.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Read(const std::string& name) const {
    std::string data;
    EXPECT_TRUE(nbase::ReadFileToString(path_ + name, &data)) << name;
    return data;
  }

 private:
  std::string path_;
};

}  // namespace zettrapad::test
