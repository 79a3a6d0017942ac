// Starts whose database key is not the one the database was made with: the
// key file garbage, cut mid-key, emptied, or another home's. Each is said as
// the key file's fault, with its path and the cause; the database is never
// called damaged, no marker is left beside it, nothing of it changes, and it
// opens again once the right key file is back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "src/app/program_registration.h"
#include "tests/src/app/app_process_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

class StartKeyFileTest : public AppProcessTest {
 protected:
  std::vector<std::string> Env() const {
    return {"HOME=" + root_ + "/home", "XDG_DATA_HOME=" + root_ + "/data",
            "XDG_CONFIG_HOME=" + root_ + "/config", "XDG_CACHE_HOME=" + root_ + "/cache"};
  }
  std::string KeyFile() const { return root_ + "/config/zettrapad/protected.ini"; }
  std::string GuestFile() const { return data_root_ + "data/00000000000000000000000000000000.db"; }

  // A start that reaches the guest's windows, ended as the desktop ends it.
  void StartAndQuit() {
    fs::remove(data_root_ + kLogName);
    const pid_t pid = StartProgram(ZP_APP_PROGRAM, Env(), stderr_path_);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForLog("游客启动")) << Log();
    kill(pid, SIGTERM);
    ASSERT_EQ(WaitForExit(pid), 0) << Log();
  }

  // The files of the data folder with their bytes.
  std::vector<std::pair<std::string, std::string>> DataFiles() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(data_root_ + "data")) {
      if (entry.is_regular_file()) {
        files.emplace_back(entry.path().filename().string(), ReadText(entry.path().string()));
      }
    }
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(StartKeyFileTest, AKeyThatDoesNotOpenTheDatabaseIsSaidAsTheKeyFilesFault) {
  fs::create_directories(root_ + "/home");
  ASSERT_NO_FATAL_FAILURE(StartAndQuit());
  const std::string good = ReadText(KeyFile());
  const size_t key_at = good.find("db_cipher_key = ");
  ASSERT_NE(key_at, std::string::npos) << good;
  std::string random(3000, '\0');
  {
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    urandom.read(random.data(), static_cast<std::streamsize>(random.size()));
  }
  // Another home's file: of the program's own form, with a key of its own.
  std::string other = good;
  for (size_t i = key_at + 16; i < key_at + 16 + 64; ++i) {
    other[i] = other[i] == '0' ? '1' : '0';
  }
  struct KeyCase {
    const char* what;
    std::string text;
    const char* cause;
  };
  const KeyCase cases[] = {
      {"garbage", random, "无法读取：内容不是 UTF-8 文本"},
      {"cut mid-key", good.substr(0, key_at + 16 + 20), "数据库密钥不完整或已被改动"},
      {"empty", "", "文件中没有数据库密钥，本次启动新生成的密钥不是此数据库的"},
      {"another home's key", other, "其中的数据库密钥不是此数据库的"},
  };
  const auto files = DataFiles();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(nbase::WriteFileAtomically(KeyFile(), c.text, 0600, false));
    fs::remove(stderr_path_);
    fs::remove(data_root_ + kLogName);
    const pid_t pid = StartProgram(ZP_APP_PROGRAM, Env(), stderr_path_);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForExit(pid), kFailureExitStatus) << Log();
    const std::string said = ReadText(stderr_path_);
    EXPECT_NE(said.find("匿名数据备份失败"), std::string::npos) << said;
    EXPECT_NE(said.find(KeyFile() + ": " + c.cause), std::string::npos) << said;
    EXPECT_NE(said.find(GuestFile() + " 未打开，未作任何改动"), std::string::npos) << said;
    EXPECT_EQ(said.find(GuestFile() + ": 文件已损坏"), std::string::npos) << said;
    EXPECT_EQ(said.find("备份在"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(GuestFile() + "-damaged"));
    EXPECT_EQ(DataFiles(), files) << "the data folder changed";
  }
  // The right key back: the database opens as before.
  ASSERT_TRUE(nbase::WriteFileAtomically(KeyFile(), good, 0600, false));
  ASSERT_NO_FATAL_FAILURE(StartAndQuit());
  EXPECT_FALSE(fs::exists(GuestFile() + "-damaged"));
}

}  // namespace
}  // namespace zettrapad
