// The uninstaller's worker: removes what the record says was installed, and
// nothing else. A file goes only when it is a regular file (never a link)
// with the digest the record gave it; folders go only when empty, so a file
// of the user's keeps its folder. Menu, desktop and icon files go when the
// record names them at their known places; the autostart entry when it still
// names this installation's program; then the record itself.
//
// The user data (the data root and the configuration folder, whose
// protected.ini holds the database key) stays unless |keep_user_data| is
// false; then both go, without following a link or entering another file
// system.
//
// Reports: "正在卸载软件..." with a progress (k, files + folders), the user
// data's text and progress when it goes, "正在删除开始菜单项...",
// "正在删除快捷方式...", "正在删除注册表...", then on_done(true, "卸载成功").
//
// Thread: the Global Misc thread of the uninstaller.
#pragma once

#include <string>

#include "setup/common/setup_system.h"

namespace zettrapad::setup {

struct UninstallTask : SetupTaskReports {
  InstallRecord record;
  bool keep_user_data = true;
  SetupPaths paths;

  void Run();
};

}  // namespace zettrapad::setup
