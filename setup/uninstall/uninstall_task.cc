#include "setup/uninstall/uninstall_task.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "src/core/desktop_entry.h"

namespace zettrapad::setup {

void UninstallTask::Run() {
  auto step = [this](const char* text) { Step(text); };
  auto progress = [this](int done, int total) { Progress(done, total); };
  auto wait = [this] { Pause(); };
  const std::string dir = record.install_location + "/";

  step("正在卸载软件...");
  const int total = static_cast<int>(record.files.size() + record.folders.size());
  int k = 0;
  for (const RecordFile& file : record.files) {
    const std::string path = dir + file.path;
    struct stat st {};
    if (IsSafeRelativeName(file.path) && ::lstat(path.c_str(), &st) == 0 &&
        S_ISREG(st.st_mode) && Sha256OfFile(path) == file.sha256) {
      ::unlink(path.c_str());
    }
    progress(++k, total);
  }
  for (const std::string& folder : record.folders) {
    if (IsSafeRelativeName(folder)) ::rmdir((dir + folder).c_str());
    progress(++k, total);
  }
  ::rmdir(record.install_location.c_str());

  if (!keep_user_data) {
    step("正在删除用户数据文件...");
    std::vector<std::string> files;
    std::vector<std::string> folders;
    ListFolderTree(paths.data_root(), &files, &folders);
    ListFolderTree(paths.config_folder(), &files, &folders);
    const int count = static_cast<int>(files.size() + folders.size());
    int done = 0;
    for (const std::string& file : files) {
      ::unlink(file.c_str());
      progress(++done, count);
    }
    for (const std::string& folder : folders) {
      ::rmdir(folder.c_str());
      progress(++done, count);
    }
  }

  const std::set<std::string> menu = {paths.applications_dir() + "zettrapad.desktop",
                                      paths.applications_dir() + "zettrapad-uninstall.desktop",
                                      paths.applications_dir() + "zettrapad-website.desktop",
                                      paths.icon_path()};
  const std::string desktop = paths.desktop_dir + "zettrapad.desktop";
  step("正在删除开始菜单项...");
  for (const std::string& path : record.integration) {
    if (menu.count(path)) ::unlink(path.c_str());
  }
  step("正在删除快捷方式...");
  for (const std::string& path : record.integration) {
    if (path == desktop) ::unlink(path.c_str());
  }
  wait();

  step("正在删除注册表...");
  if (record.autostart) {
    std::ifstream file(paths.autostart_path());
    std::stringstream text;
    text << file.rdbuf();
    if (text.str().find("\n" + DesktopExecLine(record.display_icon) + "\n") != std::string::npos) {
      ::unlink(paths.autostart_path().c_str());
    }
  }
  ::unlink(paths.record_path().c_str());
  wait();
  Done(true, "卸载成功");
}

}  // namespace zettrapad::setup
