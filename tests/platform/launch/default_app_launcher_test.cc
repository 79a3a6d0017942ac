#include "platform/launch/default_app_launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zettrapad::platform {
namespace {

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
  void TearDown() override { SetUriOpenerForTesting(nullptr); }
  RecordingOpener opener_;
};

TEST_F(LaunchTest, OnlyHttpAddressesOpenAsWebPages) {
  struct Case {
    const char* url;
    bool opens;
  };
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
    EXPECT_EQ(opener_.opened.size(), c.opens ? 1u : 0u) << c.url;
  }
}

TEST_F(LaunchTest, FoldersOpenAsFileUrisWhenTheyExist) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "zp launch 文件夹";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(OpenFolder(dir.string()));
  ASSERT_EQ(opener_.opened.size(), 1u);
  EXPECT_EQ(opener_.opened[0].rfind("file:///", 0), 0u);
  EXPECT_NE(opener_.opened[0].find("zp%20launch%20"), std::string::npos) << opener_.opened[0];
  EXPECT_EQ(opener_.opened[0].find(' '), std::string::npos);

  opener_.opened.clear();
  for (const std::string& bad : {std::string(), std::string("relative/dir"),
                                 (dir / "missing").string(), std::string("/etc/hostname")}) {
    EXPECT_FALSE(OpenFolder(bad)) << bad;
  }
  EXPECT_TRUE(opener_.opened.empty());
  std::filesystem::remove_all(dir);
}

TEST_F(LaunchTest, AFailedLaunchIsReported) {
  opener_.answer = false;
  EXPECT_FALSE(OpenWebPage("https://example.com"));
}

}  // namespace
}  // namespace zettrapad::platform
