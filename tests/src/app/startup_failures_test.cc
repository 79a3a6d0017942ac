// Starts that cannot go on: each ends by itself with its status, says why on
// standard error naming the display or the path and the system's reason,
// and leaves the single-instance lock free.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/db/sqlite_db.h"
#include "src/app/instance_mapping.h"
#include "src/app/program_registration.h"
#include "tests/src/app/app_process_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

constexpr char kFoldersFailed[] = "创建账号数据目录失败，请联系客服人员。";

// How the case reaches the program: as it is, or inside a mount namespace of
// its own where a folder is read-only, a full file system, or one with 16 KB
// left after the case's files (laid out beside it, in "<folder>.seed").
enum class Mount { kNone, kReadOnly, kFull, kNearlyFull };

struct StartCase {
  const char* what;
  std::vector<std::string> env;
  Mount mount;
  // Makes the files of the case; gets the data root ("<data home>zettrapad/").
  std::function<void(const std::string& data_root)> prepare;
  // The folder mounted over, from the data root ("" the root, ".." the data home).
  const char* mounted;
  int status;
  // Each on standard error.
  std::vector<std::string> said;
  bool logged;  // the reason is in the log too
};

class StartFailuresTest : public AppProcessTest {
 protected:
  static bool CanMount() {
    return std::system("unshare -m --propagation private true >/dev/null 2>&1") == 0;
  }

  pid_t StartCaseProgram(const StartCase& c) {
    std::vector<std::string> env = c.env;
    env.push_back("XDG_DATA_HOME=" + root_ + "/data");
    env.push_back("XDG_CONFIG_HOME=" + root_ + "/config");
    if (c.mount == Mount::kNone) return StartProgram(ZP_APP_PROGRAM, env, stderr_path_);
    const char* script = "";
    switch (c.mount) {
      case Mount::kReadOnly:
        script = R"(mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && exec "$0")";
        break;
      case Mount::kFull:
        script = R"(mount -t tmpfs -o size=64k tmpfs "$1" &&
                    { dd if=/dev/zero of="$1/filler" bs=4k >/dev/null 2>&1; exec "$0"; })";
        break;
      default:
        script = R"(mount -t tmpfs -o size=1m tmpfs "$1" && cp -a "$1.seed/." "$1/" &&
                    dd if=/dev/zero of="$1/spare" bs=16k count=1 >/dev/null 2>&1 &&
                    { dd if=/dev/zero of="$1/filler" bs=4k >/dev/null 2>&1;
                      rm -f "$1/spare"; exec "$0"; })";
    }
    return StartProgram("/usr/bin/unshare", env, stderr_path_,
                        {"-m", "--propagation", "private", "/bin/sh", "-c", script, ZP_APP_PROGRAM,
                         fs::path(data_root_ + c.mounted).lexically_normal().string()});
  }

  // The exit status, or -1 when it sat idle for 5 s without ending (then
  // killed) or ended by a signal.
  static int ExitStatus(pid_t pid) {
    int status = 0;
    bool ended = false;
    WaitWhileWorking(
        {pid},
        [&] {
          ended = ended || waitpid(pid, &status, WNOHANG) == pid;
          return ended;
        },
        std::chrono::seconds(5));
    // A leader already gone while its threads still end is not yet waitable.
    if (!ended) {
      ended =
          WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(5));
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    if (WIFSIGNALED(status)) std::printf("ended by signal %d\n", WTERMSIG(status));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(StartFailuresTest, EachEndsWithItsStatusAndReasonAndLeavesTheLockFree) {
  const auto nothing = [](const std::string&) {};
  const auto folders = [](const std::string& root) { fs::create_directories(root + "data"); };
  // A guest file of 300 KB under the installation's own key: of the old
  // format (no "backups_v1"), which the start copies aside before it opens
  // it, or of the current one, with a rollback journal or (as the program
  // leaves it) a write-ahead log.
  enum class Guest { kOld, kCurrent, kCurrentWithLog };
  const auto guest_file = [this](const std::string& root, Guest kind) {
    const std::string key(64, 'a');
    fs::create_directories(root_ + "/config/zettrapad");
    const std::string ini = root_ + "/config/zettrapad/protected.ini";
    std::ofstream(ini) << "[secrets]\ndb_cipher_key = " << key << "\n";
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(root + "data");  // the mount point
    fs::create_directories(root + "data.seed/backup");
    ndb::CipherParams cipher = ndb::CipherParams::Version4();
    cipher.raw_key = true;
    ndb::SQLiteDB db;
    ASSERT_TRUE(db.Open(root + "data.seed/00000000000000000000000000000000.db", key,
                        ndb::SQLiteDB::kDefaultOpenFlags, cipher));
    ASSERT_EQ(db.Exec("CREATE TABLE folder (id TEXT); INSERT INTO folder WITH RECURSIVE "
                      "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                      "SELECT hex(randomblob(500)) FROM n"),
              SQLITE_OK);
    if (kind != Guest::kOld) {
      ASSERT_EQ(db.Exec("CREATE TABLE backups_v1 (id TEXT)"), SQLITE_OK);
    }
    if (kind == Guest::kCurrentWithLog) {
      ASSERT_TRUE(db.UseWriteAheadLog());
    }
    ASSERT_TRUE(db.Close());
  };
  const auto old_guest_file = [&](const std::string& root) { guest_file(root, Guest::kOld); };
  const std::string no_display = "cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  const StartCase cases[] = {
      {"no display variable", {"ZP_HEADLESS"}, Mount::kNone, nothing, "", 1, {no_display}, false},
      {"an empty display variable",
       {"DISPLAY=", "WAYLAND_DISPLAY=", "ZP_HEADLESS"},
       Mount::kNone,
       nothing,
       "",
       1,
       {no_display},
       false},
      {"an unreachable display",
       {"DISPLAY=:197", "GDK_BACKEND=x11"},
       Mount::kNone,
       nothing,
       "",
       1,
       {"cannot open display :197"},
       false},
      {"a read-only data folder",
       {},
       Mount::kReadOnly,
       folders,
       "data",
       1,
       {"写入权限限制，无法写入数据", data_root_ + "data/: " + std::strerror(EROFS)},
       true},
      // The data root is still to be made, in a folder that refuses it.
      {"a read-only data home",
       {},
       Mount::kReadOnly,
       nothing,
       "..",
       1,
       {"写入权限限制，无法写入数据", data_root_ + ": " + std::strerror(EROFS)},
       false},
      {"a data root that cannot be made",
       {},
       Mount::kNone,
       [](const std::string& root) {
         fs::create_directories(fs::path(root).parent_path().parent_path());
         nbase::WriteFileAtomically(root.substr(0, root.size() - 1), "a file");
       },
       "",
       1,
       {kFoldersFailed,
        data_root_.substr(0, data_root_.size() - 1) + ": " + std::strerror(ENOTDIR)},
       false},
      {"a full disk",
       {},
       Mount::kFull,
       folders,
       "",
       1,
       {"磁盘已满，无法写入数据", data_root_ + ": " + std::strerror(ENOSPC)},
       false},
      {"the database path a folder",
       {},
       Mount::kNone,
       [](const std::string& root) {
         fs::create_directories(root + "data/00000000000000000000000000000000.db");
       },
       "",
       kFailureExitStatus,
       {"匿名数据备份失败，请联系我们为您进行处理",
        data_root_ + "data/00000000000000000000000000000000.db: " + std::strerror(EISDIR)},
       true},
      // The write check passes; the copy would not fit, and nothing of it is written.
      {"a disk without room for the start's copy",
       {},
       Mount::kNearlyFull,
       old_guest_file,
       "data",
       kFailureExitStatus,
       {"磁盘已满，无法写入数据，请联系我们为您进行处理",
        data_root_ + "data/backup/old_00000000000000000000000000000000.",
        std::string(".bk: ") + std::strerror(ENOSPC) + " ("},
       true},
      // The write checks pass; the open's first write meets the full disk
      // (an I/O error to the engine).
      {"a disk without room for the open",
       {},
       Mount::kNearlyFull,
       [&](const std::string& root) { guest_file(root, Guest::kCurrent); },
       "data",
       kFailureExitStatus,
       {"磁盘已满，无法写入数据，请联系我们为您进行处理",
        data_root_ + "data/00000000000000000000000000000000.db: " + std::strerror(ENOSPC)},
       false},
      // The look at the file's format cannot make the log's index, which is
      // no reason to copy the file.
      {"a disk without room for the log's index",
       {},
       Mount::kNearlyFull,
       [&](const std::string& root) { guest_file(root, Guest::kCurrentWithLog); },
       "data",
       kFailureExitStatus,
       {"磁盘已满，无法写入数据，请联系我们为您进行处理",
        data_root_ + "data/00000000000000000000000000000000.db: " + std::strerror(ENOSPC)},
       true},
  };
  const bool can_mount = CanMount();
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.mount != Mount::kNone && !can_mount) {
      std::printf("skipped (no mount namespace here): %s\n", c.what);
      continue;
    }
    fs::remove_all(data_home_);
    fs::remove(stderr_path_);
    fs::create_directories(data_home_);
    c.prepare(data_root_);

    const pid_t pid = StartCaseProgram(c);
    ASSERT_GT(pid, 0);
    const int status = ExitStatus(pid);
    const std::string said = ReadText(stderr_path_);
    EXPECT_EQ(status, c.status) << said << Log();
    for (const std::string& report : Reports()) ADD_FAILURE() << report;
    for (const std::string& expected : c.said) {
      EXPECT_NE(said.find(expected), std::string::npos) << expected << " not in\n" << said;
      if (c.logged) {
        EXPECT_TRUE(LogHas(expected)) << expected << " not in\n" << Log();
      }
    }
    EXPECT_EQ(said.find("未知错误"), std::string::npos) << said;
    EXPECT_TRUE(WaitForAllChildren(std::chrono::seconds(5)));
    // The lock is held on the data folder: free, unless a file stands in its place.
    const fs::path folder = fs::path(data_root_).parent_path();  // without its '/'
    if (!fs::exists(folder) || fs::is_directory(folder)) {
      InstanceLock lock;
      EXPECT_EQ(lock.Acquire(InstanceLockPath(data_home_)), InstanceLock::Result::kAcquired);
    }
  }
}

// Keys, folders, the lock and the log all wait for the display: a start that
// cannot show a window leaves the user's folders as they were.
TEST_F(StartFailuresTest, AnUnreachableDisplayFailsBeforeItWritesAnything) {
  const bool marked = std::exchange(g_mark_use_guide_seen, false);
  const std::vector<std::string> homes = {"home", "data", "config", "cache", "state"};
  for (const std::string& home : homes) fs::create_directories(root_ + "/" + home);
  const pid_t pid =
      StartProgram(ZP_APP_PROGRAM,
                   {"DISPLAY=:197", "GDK_BACKEND=x11", "HOME=" + root_ + "/home",
                    "XDG_DATA_HOME=" + root_ + "/data", "XDG_CONFIG_HOME=" + root_ + "/config",
                    "XDG_CACHE_HOME=" + root_ + "/cache", "XDG_STATE_HOME=" + root_ + "/state"},
                   stderr_path_);
  g_mark_use_guide_seen = marked;
  ASSERT_GT(pid, 0);
  EXPECT_EQ(ExitStatus(pid), 1) << ReadText(stderr_path_);
  EXPECT_NE(ReadText(stderr_path_).find("cannot open display :197"), std::string::npos)
      << ReadText(stderr_path_);
  for (const std::string& home : homes) {
    for (const auto& entry : fs::recursive_directory_iterator(root_ + "/" + home)) {
      ADD_FAILURE() << "written: " << entry.path();
    }
  }
  EXPECT_TRUE(Block().empty()) << "the single-instance block was made";
}

}  // namespace
}  // namespace zettrapad
