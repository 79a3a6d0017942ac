// The installer's worker: the payload into the chosen folder, the menu,
// desktop and autostart entries, the record; then the removal of an earlier
// installation in another folder.
//
// Nothing is touched before the payload's digest and every entry's name and
// kind are checked. Files are written into a staging folder beside I (each
// write checked and flushed to the disk) and renamed into place only when all
// are in; the files they replace are kept aside until the run has succeeded.
// A failure of any write, the record's included, undoes the run: the files,
// menu and desktop entries are as they were. The earlier installation goes
// last, by its record, unless it is the same folder (compared canonical, or
// by device and inode); nothing inside the folder just installed goes with it.
//
// The chosen folder is made canonical first (absolute, links, "." and ".."
// and doubled slashes resolved): the entries and the record name it so.
//
// Reports, in order: "正在写入文件...", a progress (i + 1, N + 30) after each
// file entry i of N, "正在添加到开始菜单..." and +10, "正在生成快捷方式..."
// and +10, "正在写入自启动项和安装记录...", the removal's texts when there is one, then
// (N + 30, N + 30) and on_done exactly once.
//
// Thread: the Global Misc thread of the installer; the callbacks are called
// on it (the window posts them on to thread 0).
// No thread check: its tests run a task on the test's own thread, which no
// number names; the installer runs it on its Global Misc thread alone.
#pragma once

#include <string>
#include <vector>

#include "setup/common/setup_system.h"

namespace zettrapad::setup {

inline constexpr char kInstallLoadFailed[] = "安装失败，无法加载安装资源，建议联系客服";
inline constexpr char kInstallFolderFailed[] = "安装失败，无法创建安装文件夹，建议联系客服";
inline constexpr char kInstallWriteFailed[] = "安装失败，无法写入文件，建议联系客服";
inline constexpr char kInstallSucceeded[] = "安装成功";

struct InstallTask : SetupTaskReports {
  std::string previous_dir;  // I of the earlier installation ("/" ended) or empty
  std::string install_dir;   // the chosen I, in any spelling
  // What CheckInstallFolder made of it, parents first: made by the installer.
  std::vector<std::string> folders_made_by_check;
  bool autorun = true;
  bool desktop_shortcut = true;
  bool start_menu = true;
  SetupPaths paths;
  SetupProductInfo info;
  const std::string* payload = nullptr;  // the zip, not owned
  std::string payload_sha256;            // what the build computed

  void Run();
};

// The payload behind the program file: "...<zip><8-byte little-endian length>
// ZPPAYLD1". False when the trailer or the length do not fit.
bool ReadAppendedPayload(const std::string& program_path, std::string* zip);

}  // namespace zettrapad::setup
