/*
 * Builds the program's and user's folder paths by joining strings, and keeps one process-wide
 * AppInfo that SetAppInfo overwrites and GetAppInfo hands out by reference.
 */
#include "src/runtime/app_info.h"

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

AppInfo& Storage() {
  static AppInfo* info = new AppInfo;  // read by threads that may outlive static destruction
  return *info;
}

}  // namespace

// Touches no disk. With data home "/home/u/" and product folder "zettrapad", backup_folder becomes
// "/home/u/zettrapad/data/backup/". gAppConstants must be set before the call.
AppInfo MakeAppInfo(const std::string& program_folder, const std::string& data_home) {
  AppInfo info;
  info.program_folder = program_folder;
  info.emoji_folder = program_folder + "emoji/";
  info.sound_folder = program_folder + "sound/";
  info.data_root = data_home + gAppConstants->product_folder_name_utf8 + "/";
  info.temp_folder = info.data_root + "temp/";
  info.update_folder = info.data_root + "update/";
  info.data_folder = info.data_root + "data/";
  info.dump_folder = info.data_root + "dump/";
  info.backup_folder = info.data_folder + "backup/";
  info.image_folder = info.data_root + "image/";
  info.log_file = info.data_root + nbase::WideToUtf8(gAppConstants->log_file_name);
  return info;
}

// Assigns in place: references already handed out stay valid and show the new values.
void SetAppInfo(const AppInfo& info) { Storage() = info; }

const AppInfo& GetAppInfo() { return Storage(); }

}  // namespace zettrapad
