#include "setup/uninstall/uninstall_task.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

namespace zettrapad::setup {
namespace {

// The lock file earlier versions of the program left in the data home, only
// when no program holds it.
void RemoveIdleInstanceLock(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    ::unlink(path.c_str());
  }
  ::close(fd);
}

}  // namespace

void UninstallTask::Run() {
  auto step = [this](const char* text) { Step(text); };
  auto progress = [this](int done, int total) { Progress(done, total); };
  auto wait = [this] { Pause(); };
  // Asked before the program goes, while its path still resolves as it did.
  const bool autostart_ours =
      AutostartStartsFrom(paths.autostart_path(), CanonicalFolder(record.install_location));

  step("正在卸载软件...");
  const int total = static_cast<int>(record.files.size() + record.folders.size());
  int k = 0;
  RemoveRecordedFiles(record, nullptr, [&] { progress(++k, total); });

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

  std::set<std::string> menu = {paths.applications_dir() + "zettrapad.desktop",
                                paths.applications_dir() + "zettrapad-uninstall.desktop",
                                paths.applications_dir() + "zettrapad-website.desktop"};
  for (const std::string& icon : paths.icon_paths()) menu.insert(icon);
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

  step("正在删除自启动项和安装记录...");
  // The entry goes whoever wrote it (the installer or the settings) when it
  // starts this installation; one for another program stays.
  if (autostart_ours) ::unlink(paths.autostart_path().c_str());
  ::unlink(paths.record_path().c_str());
  // The program's own state folder, when nothing else is in it; every other
  // folder only when the record says the installer made it.
  RemoveEmptyFolders({paths.state_home + "zettrapad"});
  // The lock file earlier versions kept beside the notes.
  RemoveIdleInstanceLock(paths.data_home + "ZettraPad.lock");
  // Each folder the installer made goes when it is empty now; a record's
  // path that is not absolute names nothing of ours.
  for (const std::string& folder : record.made_folders) {
    if (!folder.empty() && folder[0] == '/') ::rmdir(folder.c_str());
  }
  wait();
  Done(true, "卸载成功");
}

}  // namespace zettrapad::setup
