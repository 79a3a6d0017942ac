// Synthetic payloads and a private home for the setup programs' tests.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "setup/common/setup_system.h"

namespace zettrapad::setup::testing {

struct ZipItem {
  std::string name;  // a final '/' makes a folder
  std::string data;
  uint32_t mode = 0644;
  bool link = false;
};

// A stored zip of |items| in archive order.
inline std::string MakeZip(const std::vector<ZipItem>& items) {
  char path[] = "/tmp/zp-payload-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  int error = 0;
  zip_t* zip = zip_open(path, ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const ZipItem& item : items) {
    zip_int64_t index = -1;
    uint32_t type = S_IFREG;
    if (item.name.back() == '/') {
      index = zip_dir_add(zip, item.name.substr(0, item.name.size() - 1).c_str(), 0);
      type = S_IFDIR;
    } else {
      zip_source_t* source = zip_source_buffer(zip, item.data.data(), item.data.size(), 0);
      index = zip_file_add(zip, item.name.c_str(), source, ZIP_FL_OVERWRITE);
      zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
      if (item.link) type = S_IFLNK;
    }
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     (type | item.mode) << 16);
  }
  zip_close(zip);
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  std::remove(path);
  return text.str();
}

inline std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return file ? text.str() : std::string("<missing>");
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A temporary root whose home and XDG folders are the paths' folders.
class SetupHome {
 public:
  SetupHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zp-setup-XXXXXX").string();
    root_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    paths_.home = root_ + "home/";
    paths_.data_home = paths_.home + ".local/share/";
    paths_.config_home = paths_.home + ".config/";
    paths_.state_home = paths_.home + ".local/state/";
    paths_.runtime_dir = root_ + "run/";
    paths_.desktop_dir = paths_.home + "Desktop/";
    for (const std::string& dir : {paths_.data_home, paths_.config_home, paths_.runtime_dir}) {
      std::filesystem::create_directories(dir);
    }
  }
  ~SetupHome() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  const std::string& root() const { return root_; }
  const SetupPaths& paths() const { return paths_; }

 private:
  std::string root_;
  SetupPaths paths_;
};

}  // namespace zettrapad::setup::testing
