// AppInfo: the program's folders and service endpoints, fixed once at start-up.
//
// App::Run fills it (SetAppInfo) before any other thread exists; afterwards it
// is only read, so every thread reads it without a lock. Paths are UTF-8 and
// every folder ends with '/', so callers append file names directly.
#pragma once

#include <cstdint>
#include <string>

namespace zettrapad {

inline constexpr int32_t kPushPort = 20531;

struct AppInfo {
  std::string program_folder;    // folder of the program file
  std::string emoji_folder;      // program folder + "emoji/"
  std::string sound_folder;      // program folder + "sound/"
  std::string data_root;         // data home + "zettrapad/"
  std::string temp_folder;       // data root + "temp/"
  std::string update_folder;     // data root + "update/"
  std::string data_folder;       // data root + "data/": databases, settings, program UUID
  std::string dump_folder;       // data root + "dump/": crash reports
  std::string backup_folder;     // data folder + "backup/"
  std::string image_folder;      // data root + "image/": per-account images
  std::string log_file;          // data root + the log file name
  std::string api_base_address;  // HTTPS base of the service's API, no trailing '/'
  std::string push_host;
  int32_t push_port = kPushPort;
};

// The folders of a program in |program_folder| whose per-user data lives below
// |data_home| (both end with '/'); endpoints stay empty.
AppInfo MakeAppInfo(const std::string& program_folder, const std::string& data_home);

// Start-up (and tests) only, while no other thread reads it.
void SetAppInfo(const AppInfo& info);
const AppInfo& GetAppInfo();

}  // namespace zettrapad
