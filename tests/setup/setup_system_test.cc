/*
 * Checks the setup helpers: which folders and payload names are accepted, how a folder tree is
 * listed, how a second run learns of the first, and how the running main program is found and
 * stopped. Tests that touch the disk build a temporary home of their own. The last test forks a
 * child that takes the program's lock and command block, then polls until the finder sees it.
 */
#include "setup/common/setup_system.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "src/app/instance_mapping.h"
#include "tests/setup/setup_test_util.h"

namespace zettrapad::setup {
namespace {

namespace fs = std::filesystem;
using testing::WriteText;

TEST(SetupSystemTest, InstallFolderChecks) {
  testing::SetupHome home;
  const SetupPaths& p = home.paths();
  const std::string valid = "请选择有效的安装目录";
  const std::string format = "安装目录格式错误，请重新选择或者输入安装目录";
  fs::create_directories(home.root() + "readonly");
  WriteText(home.root() + "a file", "x");
  const struct {
    std::string folder;
    // Empty when the folder is accepted.
    std::string tip;
  } cases[] = {
      {p.default_install_dir(), ""},
      {home.root() + "with blank $/zettrapad/", ""},
      {"", "请选择安装目录"},
      {"opt/zettrapad/", format},
      {home.root() + "opt/zettrapad", format},
      {"/", valid},
      {p.home, valid},
      {p.home + ".local/", valid},
      {p.home + ".local/../.local/", valid},
      {p.data_root(), valid},
      {p.data_root() + "data/", valid},
      {p.data_home, valid},
      {p.config_folder(), valid},
      {p.config_home, valid},
      {home.root() + "a file/zettrapad/", "创建安装目录失败，请重新选择安装目录"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(CheckInstallFolder(p, c.folder), c.tip);
  }
  // The check itself creates a folder it accepts; nothing else in this test makes this one.
  EXPECT_TRUE(fs::is_directory(p.default_install_dir()));
}

TEST(SetupSystemTest, SafeRelativeNames) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"bin/zettrapad", true}, {"lib/zettrapad/", true}, {"a", true},          {"", false},
      {"/etc/passwd", false},  {"../x", false},          {"a/../../x", false}, {"a//b", false},
      {"./a", false},          {"a/.", false},           {"/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeRelativeName(c.name), c.safe) << c.name;
}

TEST(SetupSystemTest, FolderTreeListsDeepestFirstAndFollowsNoLink) {
  testing::SetupHome home;
  const std::string root = home.root() + "tree";
  WriteText(root + "/a.txt", "a");
  WriteText(root + "/sub/b.txt", "b");
  WriteText(root + "/sub/deeper/c.txt", "c");
  WriteText(home.root() + "outside/d.txt", "d");
  fs::create_directory_symlink(home.root() + "outside", root + "/sub/link");
  std::vector<std::string> files;
  std::vector<std::string> folders;
  ListFolderTree(root + "/", &files, &folders);
  // Folder iteration has no fixed order, so the files are sorted before comparing. The folders are
  // not: their order is part of the result, as a caller can remove them one by one only when
  // children come before parents.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{root + "/a.txt", root + "/sub/b.txt",
                                             root + "/sub/deeper/c.txt", root + "/sub/link"}));
  EXPECT_EQ(folders, (std::vector<std::string>{root + "/sub/deeper", root + "/sub", root}));

  files.clear();
  folders.clear();
  ListFolderTree(root + "/sub/link", &files, &folders);  // a link is no folder to list
  EXPECT_TRUE(files.empty());
  EXPECT_TRUE(folders.empty());
}

TEST(SetupSystemTest, ASecondHolderOfTheSetupLockIsTold) {
  testing::SetupHome home;
  SetupLock first;
  SetupLock second;
  EXPECT_EQ(first.Acquire(home.paths().install_lock_path()), SetupLock::Result::kAcquired);
  // Both objects live in one process, so a lock counted per process, such as a plain fcntl record
  // lock, would let the second one in.
  EXPECT_EQ(second.Acquire(home.paths().install_lock_path()), SetupLock::Result::kHeldByOther);
  // The uninstaller's lock is another one.
  EXPECT_EQ(second.Acquire(home.paths().uninstall_lock_path()), SetupLock::Result::kAcquired);
  // A lock file that cannot be made, here for want of its folder, is told apart from a lock that
  // is held.
  EXPECT_EQ(second.Acquire(home.root() + "missing/x.lock"), SetupLock::Result::kFailed);
}

// A stand-in for the main program: holds the data home's instance lock and
// its command block, and ends on "Quit" unless told to ignore it.
pid_t StartHolder(const SetupPaths& paths, bool obey_quit) {
  // The parent returns at once, perhaps before the child holds its lock. The child leaves through
  // _exit on every path, so it never runs on into the test: 0 for an obeyed Quit, 2 for a failed
  // start, 3 after about 30 seconds.
  const pid_t pid = fork();
  if (pid != 0) return pid;
  InstanceLock lock;
  InstanceMapping mapping;
  if (lock.Acquire(InstanceLockPath(paths.data_home)) != InstanceLock::Result::kAcquired ||
      !mapping.Create(InstanceMappingName(paths.data_home))) {
    _exit(2);
  }
  for (int i = 0; i < 3000; ++i) {
    // TakeCommand stands first, so a holder that ignores Quit still takes the command.
    if (mapping.TakeCommand() == InstanceMapping::Command::kQuit && obey_quit) _exit(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  _exit(3);
}

// Gives up after 1000 tries 10 ms apart, about 10 seconds.
bool WaitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(SetupSystemTest, TheRunningProgramIsFoundAskedToQuitOrKilled) {
  testing::SetupHome home;
  const SetupPaths& p = home.paths();
  EXPECT_EQ(FindRunningMainProgram(p), 0);
  EXPECT_FALSE(SendMainProgramCommand(p, u"Quit"));

  const pid_t obeying = StartHolder(p, true);
  ASSERT_TRUE(WaitFor([&] { return FindRunningMainProgram(p) == obeying; }));
  EXPECT_TRUE(SendMainProgramCommand(p, u"Quit"));
  int status = 0;
  ASSERT_EQ(waitpid(obeying, &status, 0), obeying);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(FindRunningMainProgram(p), 0);

  const pid_t stubborn = StartHolder(p, false);
  ASSERT_TRUE(WaitFor([&] { return FindRunningMainProgram(p) == stubborn; }));
  // True means the command was delivered, not that the program obeyed it.
  EXPECT_TRUE(SendMainProgramCommand(p, u"Quit"));
  EXPECT_FALSE(KillMainProgram(p, getpid()));  // only the holder of the lock
  EXPECT_TRUE(KillMainProgram(p, stubborn));
  ASSERT_EQ(waitpid(stubborn, &status, 0), stubborn);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // With the holder dead and reaped, its old pid is no longer accepted.
  EXPECT_FALSE(KillMainProgram(p, stubborn));
}

}  // namespace
}  // namespace zettrapad::setup
