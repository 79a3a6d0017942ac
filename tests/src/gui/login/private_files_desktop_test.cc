// A fresh home under the usual umask (022): after a sign-in, a typed line, a
// pasted picture and a quit through the real program, every file under the
// data root (the log among them) is its user's alone (0600) and every folder
// 0700, also the settings file the test wrote there as an older version would.
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

constexpr Point kEditor{700, 200};

// The entries under |root| (and |root| itself) whose mode is not 0600 for a
// file or 0700 for a folder, as "path mode".
std::vector<std::string> OpenToOthers(const std::string& root) {
  std::vector<std::string> open;
  const auto check = [&](const std::filesystem::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return;
    const unsigned mode = info.st_mode & 07777;
    if (mode != (S_ISDIR(info.st_mode) ? 0700u : 0600u)) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "%04o", mode);
      open.push_back(path.string() + " " + octal);
    }
  };
  check(root);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    check(entry.path());
  }
  return open;
}

class PrivateFilesDesktopTest : public SignInDesktopTest {
 protected:
  void SetUp() override {
    umask_before_ = ::umask(022);
    SignInDesktopTest::SetUp();
  }
  void TearDown() override {
    if (holder_ > 0) {
      kill(holder_, SIGTERM);
      WaitForExit(holder_);
    }
    SignInDesktopTest::TearDown();
    ::umask(umask_before_);
  }
  mode_t umask_before_ = 022;
  pid_t holder_ = -1;
};

TEST_F(PrivateFilesDesktopTest, EveryFileOfTheDataAndTheLogIsTheUsersAlone) {
  const std::string root = a_.root + "/data/zettrapad";
  SignInAs(&a_);
  const std::string notes = "SELECT local_note_id FROM user_normal_notes WHERE delete_at=0";
  const size_t before = AccountRows(a_, notes).size();
  ASSERT_TRUE(Rest(a_, kModuleNormal));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  int tries = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (tries++ % 40 == 0) ClickAt(a_, {0, 0}, kCreateNote);
    return AccountRows(a_, notes).size() > before;
  })) << a_.Log();
  ASSERT_TRUE(ClickAt(a_, {0, 0}, kEditor));
  ASSERT_TRUE(Type(a_, "private "));
  Shot(a_, "private_files_typed");

  // A picture another program copied, pasted into the note.
  const std::string picture = root_ + "/copied.png";
  ASSERT_TRUE(testsupport::RunTool({"convert", "-size", "40x30", "xc:#3366cc", picture}));
  holder_ = testsupport::SpawnTool(
      {"xclip", "-quiet", "-selection", "clipboard", "-t", "image/png", "-i", picture});
  ASSERT_GT(holder_, 0);
  ASSERT_TRUE(WaitFor([&] {
    return testsupport::RunTool(
        {"sh", "-c", "xclip -o -selection clipboard -t TARGETS | grep -qx image/png"});
  }));
  ASSERT_TRUE(On(a_, {"key", "ctrl+v"}));
  const std::string images = root + "/image/" + user_id_;
  // The picture and its thumbnail stored, as the note shows it.
  const auto stored = [&] {
    std::error_code ec;
    bool picture = false, thumbnail = false;
    for (const auto& entry : std::filesystem::directory_iterator(images, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      (entry.path().filename().string().rfind("thumbnail_", 0) == 0 ? thumbnail : picture) = true;
    }
    return picture && thumbnail;
  };
  ASSERT_TRUE(WaitFor(stored)) << a_.Log();
  // And drawn in the note, in its blue.
  const bool shown = WaitFor([&] {
    return ShareOnScreen(a_, {490, 100}, 500, 200, [](int r, int g, int b) {
             return r < 0x40 && g > 0x58 && g < 0x74 && b > 0xc0 && b < 0xd8;
           }) > 0.001;
  });
  Shot(a_, "private_files_pasted");
  EXPECT_TRUE(shown) << a_.Log();
  ASSERT_TRUE(Type(a_, "after "));
  Stop(&a_);

  const std::string log = a_.Log();
  EXPECT_NE(log.find("退出程序"), std::string::npos) << log;
  const std::vector<std::string> open = OpenToOthers(root);
  std::string listed;
  for (const std::string& line : open) listed += line + "\n";
  EXPECT_TRUE(open.empty()) << listed;
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
