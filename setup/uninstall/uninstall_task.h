// The uninstaller's worker: removes what the record says was installed, and
// nothing else. Nothing below the install folder is reached through a link: a
// link in the place of an installed file or folder goes as a link, a file
// only when it is a regular file with the digest the record gave it, and
// folders only when empty, so a file of the user's keeps its folder. Menu,
// desktop and icon files go when the record names them at their known places;
// the autostart entry when it starts a program of this installation, whoever
// wrote it; then the record, its folder when empty, and the program's
// instance lock when no program holds it.
//
// The user data (the data root and the configuration folder, whose
// protected.ini holds the database key) stays unless |keep_user_data| is
// false; then both go, without following a link or entering another file
// system.
//
// Reports: "正在卸载软件..." with a progress (k, files + folders), the user
// data's text and progress when it goes, "正在删除开始菜单项...",
// "正在删除快捷方式...", "正在删除自启动项和安装记录...", then
// on_done(true, "卸载成功").
//
// Thread: the Global Misc thread of the uninstaller.
// No thread check: its tests run a task on the test's own thread, which no
// number names; the uninstaller runs it on its Global Misc thread alone.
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
