// The folders the program keeps (data with its log, the protected settings,
// the caches of the libraries it loads) and every file in them are the
// user's alone after a start, whatever an older version or the umask left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "tests/src/app/app_process_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

class StartPrivateFoldersTest : public AppProcessTest {
 protected:
  std::vector<std::string> Env() const {
    return {"HOME=" + root_ + "/home", "XDG_DATA_HOME=" + root_ + "/data",
            "XDG_CONFIG_HOME=" + root_ + "/config", "XDG_CACHE_HOME=" + root_ + "/cache"};
  }

  void StartAndQuit(const std::vector<std::string>& lines) {
    fs::remove(data_root_ + kLogName);
    const pid_t pid = StartProgram(ZP_APP_PROGRAM, Env(), stderr_path_);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLog("游客启动")) << Log();
    for (const std::string& line : lines) EXPECT_TRUE(WaitForLog(line)) << line << Log();
    kill(pid, SIGTERM);
    ASSERT_EQ(WaitForExit(pid), 0) << Log();
  }

  // Every folder and file at and below |top|, links aside.
  static std::vector<fs::path> Tree(const fs::path& top) {
    std::vector<fs::path> all = {top};
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
      if (!entry.is_symlink()) all.push_back(entry.path());
    }
    return all;
  }
};

TEST_F(StartPrivateFoldersTest, AnOlderHomesFoldersAndFilesAreClosedToOthers) {
  // The user's umask, for this test only.
  struct Umask {
    mode_t before = umask(022);
    ~Umask() { umask(before); }
  } user_umask;
  fs::create_directories(root_ + "/home");
  ASSERT_NO_FATAL_FAILURE(StartAndQuit({}));
  // What an older version left: every folder 0755, every file 0644; the
  // caches as a library run under the user's umask makes them.
  const fs::path cache = root_ + "/cache";
  fs::create_directories(cache / "fontconfig");
  fs::create_directories(cache / "gstreamer-1.0");
  ASSERT_TRUE(nbase::WriteFileAtomically((cache / "fontconfig/fonts.cache-9").string(), "x"));
  ASSERT_TRUE(nbase::WriteFileAtomically((cache / "gstreamer-1.0/registry.bin").string(), "x"));
  const std::vector<fs::path> kept = {data_root_, root_ + "/config/zettrapad", cache};
  for (const fs::path& top : kept) {
    for (const fs::path& path : Tree(top)) {
      chmod(path.c_str(), fs::is_directory(path) ? 0755 : 0644);
    }
  }
  ASSERT_NO_FATAL_FAILURE(StartAndQuit({"数据目录中", "缓存目录中"}));
  // Said before the log file is set up.
  EXPECT_NE(ReadText(stderr_path_).find("受保护配置目录中2个文件或目录对其他用户开放"),
            std::string::npos)
      << ReadText(stderr_path_);
  for (const fs::path& top : kept) {
    for (const fs::path& path : Tree(top)) {
      struct stat info {};
      ASSERT_EQ(lstat(path.c_str(), &info), 0) << path;
      EXPECT_EQ(info.st_mode & 07777, S_ISDIR(info.st_mode) ? 0700u : 0600u) << path;
    }
  }
}

}  // namespace
}  // namespace zettrapad
