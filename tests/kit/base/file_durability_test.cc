// Replacing a file atomically must keep what the user set up around it: a link
// stays a link, the mode stays, and a crash's leftovers do not pile up. A new
// file takes the umask as open(2) would; a tree an older version left open to
// others is closed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "kit/base/file_util.h"

namespace nbase {
namespace {

namespace fs = std::filesystem;

class FileDurabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zp_file_durability_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "real");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string P(const std::string& name) { return (dir_ / name).string(); }
  std::string Read(const std::string& name) {
    std::string text;
    EXPECT_TRUE(ReadFileToString(P(name), &text)) << name;
    return text;
  }
  unsigned Mode(const std::string& name) {
    struct stat st;
    EXPECT_EQ(stat(P(name).c_str(), &st), 0) << name;
    return st.st_mode & 07777;
  }
  fs::path dir_;
};

TEST_F(FileDurabilityTest, WritingThroughALinkReplacesItsTarget) {
  ASSERT_TRUE(WriteFileAtomically(P("real/global.ini"), "old"));
  fs::create_symlink("real/global.ini", dir_ / "relative.ini");
  fs::create_symlink(dir_ / "relative.ini", dir_ / "chain.ini");  // a link to a link

  ASSERT_TRUE(WriteFileAtomically(P("chain.ini"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "chain.ini"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "relative.ini"));
  EXPECT_EQ(Read("real/global.ini"), "new");
  EXPECT_EQ(ResolveSymlinks(P("chain.ini")), P("real/global.ini"));

  // A dangling link gets its target created; a loop of links is refused.
  fs::create_symlink("real/later.ini", dir_ / "dangling.ini");
  ASSERT_TRUE(WriteFileAtomically(P("dangling.ini"), "made"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.ini"));
  EXPECT_EQ(Read("real/later.ini"), "made");
  fs::create_symlink("loop_b", dir_ / "loop_a");
  fs::create_symlink("loop_a", dir_ / "loop_b");
  EXPECT_FALSE(WriteFileAtomically(P("loop_a"), "x"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "loop_a"));
}

TEST_F(FileDurabilityTest, ReplacementKeepsTheModeUnlessTold) {
  ASSERT_TRUE(WriteFileAtomically(P("real/a.ini"), "old"));
  EXPECT_EQ(Mode("real/a.ini"), 0644u);  // a new file gets |mode|
  fs::permissions(P("real/a.ini"), static_cast<fs::perms>(0640));
  ASSERT_TRUE(WriteFileAtomically(P("real/a.ini"), "new"));
  EXPECT_EQ(Mode("real/a.ini"), 0640u);
  fs::create_symlink("real/a.ini", dir_ / "link.ini");
  ASSERT_TRUE(WriteFileAtomically(P("link.ini"), "newer"));
  EXPECT_EQ(Mode("real/a.ini"), 0640u);  // the target's mode, not the link's

  // Secrets ask for their mode whatever the old file had.
  fs::permissions(P("real/a.ini"), static_cast<fs::perms>(0666));
  ASSERT_TRUE(WriteFileAtomically(P("real/a.ini"), "secret", 0600, /*keep_mode=*/false));
  EXPECT_EQ(Mode("real/a.ini"), 0600u);
}

TEST_F(FileDurabilityTest, LeftoverTempFilesOfThatFileAreRemoved) {
  ASSERT_TRUE(WriteFileAtomically(P("real/a.ini"), "kept"));
  const char* const leftovers[] = {"a.ini.tmp-Ab12Cd", "a.ini.tmp-zzzzzz"};
  const char* const others[] = {"a.ini.tmp-short", "b.ini.tmp-Ab12Cd", "a.ini.bak",
                                "a.ini.tmp-Ab12Cd7"};
  for (const char* name : leftovers) ASSERT_TRUE(WriteFileAtomically(P("real/") + name, "x"));
  for (const char* name : others) ASSERT_TRUE(WriteFileAtomically(P("real/") + name, "x"));
  fs::create_symlink("real/a.ini", dir_ / "link.ini");

  RemoveLeftoverTempFiles(P("link.ini"));  // cleans beside the target
  for (const char* name : leftovers) EXPECT_FALSE(fs::exists(dir_ / "real" / name)) << name;
  for (const char* name : others) EXPECT_TRUE(fs::exists(dir_ / "real" / name)) << name;
  EXPECT_EQ(Read("real/a.ini"), "kept");
}

TEST_F(FileDurabilityTest, ANewFileTakesTheUmaskAndKeptModesStay) {
  const mode_t before = ::umask(077);
  const unsigned read = CurrentUmask();
  const bool made = WriteFileAtomically(P("real/new.ini"), "x");
  ::umask(before);
  EXPECT_EQ(read, 077u);
  EXPECT_EQ(CurrentUmask(), static_cast<unsigned>(before));
  ASSERT_TRUE(made);
  EXPECT_EQ(Mode("real/new.ini"), 0600u);
}

TEST_F(FileDurabilityTest, ATreeOpenToOthersIsClosedAndItsLinksAreLeft) {
  const mode_t before = ::umask(022);
  fs::create_directories(dir_ / "real/image/account");
  ASSERT_TRUE(WriteFileAtomically(P("real/zettranote.log"), "mail", 0644, false));
  ASSERT_TRUE(WriteFileAtomically(P("real/image/account/a.jpg"), "jpg", 0664, false));
  ASSERT_TRUE(WriteFileAtomically(P("real/setup"), "#!", 0755, false));
  ASSERT_TRUE(WriteFileAtomically(P("outside.txt"), "theirs", 0644, false));
  ASSERT_TRUE(WriteFileAtomically(P("real/private.db"), "db", 0600, false));
  fs::permissions(P("real"), fs::perms(0755));
  fs::permissions(P("real/image"), fs::perms(0775));
  fs::permissions(P("real/image/account"), fs::perms(0755));
  fs::create_symlink(P("outside.txt"), P("real/link"));
  ::umask(before);

  // The root, two folders and three files were open.
  EXPECT_EQ(KeepTreePrivate(P("real")), 6u);
  const std::pair<const char*, unsigned> modes[] = {
      {"real", 0700},
      {"real/image", 0700},
      {"real/image/account", 0700},
      {"real/zettranote.log", 0600},
      {"real/image/account/a.jpg", 0600},
      {"real/setup", 0700},
      {"real/private.db", 0600},
      {"outside.txt", 0644},
  };
  for (const auto& [name, mode] : modes) EXPECT_EQ(Mode(name), mode) << name;
  EXPECT_EQ(KeepTreePrivate(P("real")), 0u);
}

}  // namespace
}  // namespace nbase
