// A settings file that cannot be loaded is never replaced by defaults without
// its bytes being kept, and saving respects what the user set up around it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "src/config/app_config.h"
#include "src/config/global_config.h"
#include "src/config/settings_ini_file.h"
#include "tests/src/config/config_test_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

class SettingsDurabilityTest : public ConfigFileTest {
 protected:
  // The files set aside beside |path|'s name.
  std::vector<fs::path> SetAside(const std::u16string& path) const {
    std::vector<fs::path> found;
    const std::string prefix = fs::path(Utf8(path)).filename().string() + ".unreadable-";
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(Utf8(path)).parent_path())) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
  }
  static std::string ReadPath(const fs::path& path) {
    std::string text;
    EXPECT_TRUE(nbase::ReadFileToString(path.string(), &text)) << path;
    return text;
  }
};

struct DamagedFile {
  const char* name;
  std::string bytes;
};

const DamagedFile kDamaged[] = {
    {"stray byte", "[base config]\nproxy = on\nproxy_ip = a\xff.example\n"},
    {"cut mid-character", "[base config]\nproxy = on\nproxy_ip = \xe4\xb8"},
    {"overlong encoding", "[base config]\nproxy = \xc0\xaf\n"},
    {"lone surrogate", "[base config]\nproxy = \xed\xa0\x80\n"},
    {"a megabyte of bad bytes", "[base config]\nproxy_ip = " + std::string(1 << 20, '\x80')},
};

TEST_F(SettingsDurabilityTest, DamagedGlobalFileIsKeptAsideAndSurvivesTheNextSave) {
  for (const DamagedFile& damaged : kDamaged) {
    SCOPED_TRACE(damaged.name);
    const std::u16string path = DataPath(u"global.ini");
    fs::remove_all(home_ / "data");
    fs::create_directories(home_ / "data");
    WriteText(path, damaged.bytes);

    GlobalConfig config;
    config.proxy = u"on";
    ASSERT_TRUE(config.Load(path));
    EXPECT_EQ(config.proxy, u"off") << "defaults once the file is set aside";
    std::vector<fs::path> aside = SetAside(path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadPath(aside[0]), damaged.bytes);

    config.proxy_ip = u"proxy.example";
    ASSERT_TRUE(config.Save(path));
    EXPECT_NE(ReadText(path).find("proxy_ip = proxy.example"), std::string::npos);
    ASSERT_EQ(SetAside(path).size(), 1u);
    EXPECT_EQ(ReadPath(aside[0]), damaged.bytes);
    EXPECT_TRUE(LogHas(aside[0].filename().string()));
  }
}

TEST_F(SettingsDurabilityTest, SaveOverAFileDamagedSinceTheLoadSetsItAsideFirst) {
  const std::u16string path = DataPath(u"account.ini");
  AppConfig config;
  ASSERT_TRUE(config.Load(path));
  const std::string damaged = "[ui config]\ntheme = \xff\n";
  WriteText(path, damaged);  // changed behind the program's back
  ASSERT_TRUE(config.Save(path));
  std::vector<fs::path> aside = SetAside(path);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadPath(aside[0]), damaged);
  AppConfig again;
  EXPECT_TRUE(again.Load(path));

  // Two damaged saves in the same second keep both.
  WriteText(path, damaged + "1");
  ASSERT_TRUE(config.Save(path));
  WriteText(path, damaged + "2");
  ASSERT_TRUE(config.Save(path));
  EXPECT_EQ(SetAside(path).size(), 3u);
}

TEST_F(SettingsDurabilityTest, ReadableButOddFilesLoad) {
  const std::u16string path = DataPath(u"global.ini");
  const std::string long_value(1 << 20, 'x');
  WriteText(path, "\xef\xbb\xbf[base config]\r\nproxy = on\r\nproxy_ip = " + long_value + "\r\n");
  GlobalConfig config;
  ASSERT_TRUE(config.Load(path));
  EXPECT_EQ(config.proxy, u"on");
  EXPECT_EQ(config.proxy_ip.size(), long_value.size());
  EXPECT_TRUE(SetAside(path).empty());
}

TEST_F(SettingsDurabilityTest, SavingKeepsALinkAndTheModeAndLoadClearsLeftovers) {
  fs::create_directories(home_ / "real");
  const fs::path target = home_ / "real" / "global.ini";
  const std::u16string path = DataPath(u"global.ini");
  fs::create_symlink(target, Utf8(path));
  ASSERT_TRUE(nbase::WriteFileAtomically(target.string(), "[base config]\nproxy = on\n"));
  fs::permissions(target, static_cast<fs::perms>(0600));
  const fs::path leftover = home_ / "real" / "global.ini.tmp-q1W2e3";
  ASSERT_TRUE(nbase::WriteFileAtomically(leftover.string(), "half"));

  GlobalConfig config;
  ASSERT_TRUE(config.Load(path));
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_EQ(config.proxy, u"on");
  config.proxy_port = u"8080";
  ASSERT_TRUE(config.Save(path));
  EXPECT_TRUE(fs::is_symlink(Utf8(path)));
  EXPECT_NE(ReadPath(target).find("proxy_port = 8080"), std::string::npos);
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsDurabilityTest, WhatCannotBeSetAsideIsNeverOverwritten) {
  // A folder in the settings file's place is no file to keep aside.
  const std::u16string path = DataPath(u"global.ini");
  fs::create_directories(Utf8(path) + "/inner");
  GlobalConfig config;
  EXPECT_FALSE(config.Load(path));
  EXPECT_FALSE(config.Save(path));
  EXPECT_TRUE(fs::is_directory(Utf8(path) + "/inner"));
  EXPECT_TRUE(SetAside(path).empty());
}

}  // namespace
}  // namespace zettrapad
