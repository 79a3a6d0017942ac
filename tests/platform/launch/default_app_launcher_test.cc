/*
 * Checks that links and folders are handed to the desktop correctly. The first test goes through
 * GIO to a small application registered in a temporary folder; the others swap in an opener that
 * records URIs, so nothing is really launched and a refused address can be seen not to reach it.
 */
#include "platform/launch/default_app_launcher.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/file_util.h"

namespace zettrapad::platform {
namespace {

// First in the program: GLib reads the data and settings folders once.
// The program keeps its own files private (a 077 umask); an application the
// desktop starts for a link makes its files as the user's umask says.
TEST(GioUriOpenerTest, AnApplicationItStartsGetsTheUsersUmask) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running at the same time apart.
  const fs::path dir = fs::temp_directory_path() / ("zp_launch_umask_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data/applications");
  fs::create_directories(dir / "config");
  const fs::path out = dir / "umask.txt";
  // Registers a handler for a scheme of its own that writes its umask to a file. The temporary
  // stream closes at the end of the statement, so the entry is on disk before GIO looks for it.
  std::ofstream(dir / "data/applications/zp-umask-probe.desktop")
      << "[Desktop Entry]\nType=Application\nName=umask probe\nExec=sh -c \"umask > "
      << out.string() << "\" %u\nMimeType=x-scheme-handler/zpumask;\n";
  std::ofstream(dir / "config/mimeapps.list")
      << "[Default Applications]\nx-scheme-handler/zpumask=zp-umask-probe.desktop\n";
  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  // Fixes the user's umask at a known 022 before the program makes its own stricter. The order
  // matters: the started application should report 0022, not 0077.
  const mode_t before = ::umask(022);
  nbase::KeepNewFilesPrivate();
  GioUriOpener opener;
  const bool opened = opener.Open("zpumask://probe");
  ::umask(before);
  // Asserted only after the umask is restored, so a failure here does not change it for later
  // tests.
  ASSERT_TRUE(opened);
  std::string said;
  // The application runs on its own after Open returns, so its output is polled: 200 tries of 50
  // ms give it about ten seconds. Four characters are enough for "0022".
  for (int i = 0; i < 200 && said.size() < 4; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    nbase::ReadFileToString(out.string(), &said);
  }
  EXPECT_EQ(said.substr(0, 4), "0022");
  fs::remove_all(dir);
}

// Stands in for the desktop: keeps each URI it is asked to open and returns a preset answer.
class RecordingOpener : public UriOpener {
 public:
  bool Open(const std::string& uri) override {
    opened.push_back(uri);
    return answer;
  }
  std::vector<std::string> opened;
  bool answer = true;
};

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUriOpenerForTesting(&opener_); }
  // The opener is a member of the fixture, so the global pointer to it has to be cleared before
  // the fixture is destroyed.
  void TearDown() override { SetUriOpenerForTesting(nullptr); }
  RecordingOpener opener_;
};

TEST_F(LaunchTest, OnlyHttpAddressesOpenAsWebPages) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme is matched without regard to case, a host is required, and a line break anywhere
  // spoils the address.
  const Case cases[] = {
      {"https://help.example.com/userHelpWin/2023-08-30/48.html", true},
      {"http://example.com", true},
      {"HTTPS://example.com/a?b=c", true},
      {"", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https:///no-host", false},
      {"https://", false},
      {"https://example.com/\nrm", false},
      {"/usr/bin/xterm", false},
  };
  for (const Case& c : cases) {
    opener_.opened.clear();
    EXPECT_EQ(OpenWebPage(c.url), c.opens) << c.url;
    // The count shows that a refused address is stopped before the opener, not merely reported as
    // failed after being passed on.
    EXPECT_EQ(opener_.opened.size(), c.opens ? 1u : 0u) << c.url;
  }
}

TEST_F(LaunchTest, FoldersOpenAsFileUrisWhenTheyExist) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "zp launch 文件夹";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(OpenFolder(dir.string()));
  ASSERT_EQ(opener_.opened.size(), 1u);
  EXPECT_EQ(opener_.opened[0].rfind("file:///", 0), 0u);
  // Spaces must arrive percent-encoded; a raw one would not be a valid URI.
  EXPECT_NE(opener_.opened[0].find("zp%20launch%20"), std::string::npos) << opener_.opened[0];
  EXPECT_EQ(opener_.opened[0].find(' '), std::string::npos);

  opener_.opened.clear();
  // Refused are an empty path, a relative one, a folder that does not exist and a path that names
  // a file.
  for (const std::string& bad : {std::string(), std::string("relative/dir"),
                                 (dir / "missing").string(), std::string("/etc/hostname")}) {
    EXPECT_FALSE(OpenFolder(bad)) << bad;
  }
  EXPECT_TRUE(opener_.opened.empty());
  std::filesystem::remove_all(dir);
}

TEST_F(LaunchTest, AFailedLaunchIsReported) {
  // The address itself is valid, so the false result can only come from the opener's answer.
  opener_.answer = false;
  EXPECT_FALSE(OpenWebPage("https://example.com"));
}

}  // namespace
}  // namespace zettrapad::platform
