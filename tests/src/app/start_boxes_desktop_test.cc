// The start's failure windows on a private X display: what the window says
// when the database key is not the database's own (the key file and the
// cause, never a damaged database), and that a signal ends the program at
// each failure window of a start, as it does later.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "src/app/program_registration.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace start_boxes_test {

namespace fs = std::filesystem;

constexpr char kAbort[] = "zettrapad_abort_reconfirm_window_id";

class StartBoxesDesktopTest : public UiSweepFixture<ProgramDesktopTest> {
 protected:
  std::string ProgramLog() const override { return Log(); }
  std::string KeyFile() const { return root_ + "/config/zettrapad/protected.ini"; }

  // The program started on the data as it lies, showing the abort window.
  ui_sweep::Shown StartAndSeeAbort() {
    fs::remove(data_root_ + kLogName);
    return StartAndSeeWindow(kAbort, "label_details");
  }

  // The program started inside a mount namespace of its own where the data
  // folder is read-only, or a full file system.
  pid_t StartOnMountedDataFolder(bool full) {
    const char* script =
        full ? R"(mount -t tmpfs -o size=64k tmpfs "$1" &&
                  { dd if=/dev/zero of="$1/filler" bs=4k >/dev/null 2>&1; exec "$0"; })"
             : R"(mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && exec "$0")";
    fs::create_directories(data_root_ + "data");
    fs::remove(data_root_ + kLogName);
    const pid_t pid =
        StartProgram("/usr/bin/unshare",
                     {"DISPLAY=" + server_.display(), "GDK_BACKEND=x11",
                      "XDG_CONFIG_HOME=" + root_ + "/config", "XDG_DATA_HOME=" + root_ + "/data"},
                     stderr_path_,
                     {"-m", "--propagation", "private", "/bin/sh", "-c", script, ZP_APP_PROGRAM,
                      data_root_ + "data"});
    if (pid > 0) started_.push_back(pid);
    return pid;
  }

  // Ends |pid| by SIGTERM: true when it was gone within a second.
  bool EndsWithinASecond(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    const bool ended = zettrapad::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; },
                                          std::chrono::seconds(1));
    if (ended) std::erase(started_, pid);
    return ended;
  }
};

TEST_F(StartBoxesDesktopTest, TheWindowNamesTheKeyFileAndItsCauseAndTheDatabaseStaysAsItWas) {
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  const std::string good = ReadText(KeyFile());
  const std::string database = GuestDatabasePath();
  const std::string bytes = ReadText(database);
  std::string other = good;
  const size_t key_at = other.find("db_cipher_key = ");
  ASSERT_NE(key_at, std::string::npos) << good;
  for (size_t i = key_at + 16; i < key_at + 16 + 64; ++i) other[i] = other[i] == '0' ? '1' : '0';
  std::string random(3000, '\0');
  {
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    urandom.read(random.data(), static_cast<std::streamsize>(random.size()));
  }
  struct KeyCase {
    const char* name;
    std::string text;
    const char* cause;
  };
  const KeyCase cases[] = {
      {"garbage", random, "无法读取：内容不是 UTF-8 文本"},
      {"cut", good.substr(0, key_at + 16 + 20), "数据库密钥不完整或已被改动"},
      {"empty", "", "文件中没有数据库密钥，本次启动新生成的密钥不是此数据库的"},
      {"other_home", other, "其中的数据库密钥不是此数据库的"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(nbase::WriteFileAtomically(KeyFile(), c.text, 0600, false));
    const ui_sweep::Shown abort = StartAndSeeAbort();
    Screenshot(std::string("key_file_") + c.name);
    const ui_sweep::Item* briefs = abort.Named("label_briefs");
    const ui_sweep::Item* details = abort.Named("label_details");
    ASSERT_TRUE(briefs && details) << Log();
    EXPECT_EQ(briefs->text, "匿名数据备份失败，请联系我们为您进行处理");
    EXPECT_NE(details->text.find(KeyFile() + ": " + c.cause), std::string::npos) << details->text;
    EXPECT_NE(details->text.find(database + " 未打开，未作任何改动"), std::string::npos)
        << details->text;
    EXPECT_EQ(details->text.find("文件已损坏（"), std::string::npos) << details->text;
    ASSERT_TRUE(ClickNamed(kAbort, "btn_confirm"));
    const pid_t program = started_.back();
    EXPECT_EQ(WaitForExit(program), kFailureExitStatus) << Log();
    std::erase(started_, program);
    EXPECT_FALSE(fs::exists(database + "-damaged"));
    EXPECT_EQ(ReadText(database), bytes) << "the database changed";
  }
  // The right key back: the notes open again.
  ASSERT_TRUE(nbase::WriteFileAtomically(KeyFile(), good, 0600, false));
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  EXPECT_FALSE(fs::exists(database + "-damaged"));
}

TEST_F(StartBoxesDesktopTest, ASignalEndsEachFailureWindowOfAStart) {
  if (std::system("unshare -m --propagation private true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no mount namespace here";
  }
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  const std::string database = GuestDatabasePath();
  const std::string good_key = ReadText(KeyFile());
  const std::string good_file = ReadText(database);
  enum class Box { kReadOnly, kFull, kDamaged, kWrongKey };
  for (const Box box : {Box::kReadOnly, Box::kFull, Box::kDamaged, Box::kWrongKey}) {
    const char* name = box == Box::kReadOnly  ? "read_only"
                       : box == Box::kFull    ? "full_disk"
                       : box == Box::kDamaged ? "damaged_file"
                                              : "wrong_key";
    SCOPED_TRACE(name);
    pid_t pid = -1;
    if (box == Box::kReadOnly || box == Box::kFull) {
      pid = StartOnMountedDataFolder(box == Box::kFull);
      ASSERT_GT(pid, 0);
      // The box of the start's failure, a GTK message box, the one window.
      EXPECT_TRUE(WaitFor([&] { return ShownWindowCount() > 0; })) << Log();
    } else {
      if (box == Box::kDamaged) {
        // Page 1 overwritten past the salt: the key still opens the pages
        // after it.
        std::string damaged = good_file;
        for (size_t i = 16; i < 4096; ++i) damaged[i] = '\xA5';
        ASSERT_TRUE(nbase::WriteFileAtomically(database, damaged, 0600, false));
      } else {
        std::string other = good_key;
        const size_t at = other.find("db_cipher_key = ") + 16;
        for (size_t i = at; i < at + 64; ++i) other[i] = other[i] == '0' ? '1' : '0';
        ASSERT_TRUE(nbase::WriteFileAtomically(KeyFile(), other, 0600, false));
      }
      EXPECT_FALSE(StartAndSeeAbort().items.empty());
      pid = started_.back();
    }
    Screenshot(std::string("start_box_") + name);
    EXPECT_TRUE(EndsWithinASecond(pid)) << Log();
    EXPECT_LE(CountOccurrences(Log(), "投递任务失败"), 1) << Log();
    EXPECT_LE(CountOccurrences(Log(), "启动尚未完成"), 1) << Log();
    ASSERT_TRUE(nbase::WriteFileAtomically(database, good_file, 0600, false));
    ASSERT_TRUE(nbase::WriteFileAtomically(KeyFile(), good_key, 0600, false));
    fs::remove(database + "-damaged");
  }
}

}  // namespace start_boxes_test
}  // namespace zettrapad
