/*
 * Checks the file helpers against a real folder under the system's temp path, made fresh for each
 * test and removed after it. The tests set up their files with the same helpers they check, mainly
 * WriteFileAtomically and CreateDirectoryRecursively, then look at contents, mode and the number
 * of entries left. Failure cases also check that what was there before survives. The file name
 * test touches no files of its own.
 */
#include "kit/base/file_util.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "kit/base/string_util.h"

namespace nbase {
namespace {

class FileUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests of this fixture do not share a folder; what an
    // aborted run left is removed first.
    dir_ =
        std::filesystem::temp_directory_path() /
        ("zp_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // Entries cannot be removed from a folder its owner may not write to or search, so access is
    // restored before the removal.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir_);
  }
  std::string P(const std::string& name) { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(FileUtilTest, CreatesNestedFoldersAndSeesThem) {
  EXPECT_TRUE(CreateDirectoryRecursively(P("a/b/c")));
  EXPECT_TRUE(FilePathIsExist(P("a/b/c"), true));
  EXPECT_TRUE(CreateDirectoryRecursively(P("a/b/c")));  // existing is fine
  ASSERT_TRUE(WriteFileAtomically(P("f"), "x"));
  EXPECT_FALSE(CreateDirectoryRecursively(P("f/sub")));  // a file in the way
  EXPECT_FALSE(FilePathIsExist(P("f"), true));
  EXPECT_TRUE(FilePathIsExist(P("f"), false));
}

TEST_F(FileUtilTest, AtomicWriteReplacesWholeAndKeepsMode) {
  ASSERT_TRUE(WriteFileAtomically(P("s.ini"), "old"));
  // With keep_mode false the 0600 applies even though the file already exists.
  ASSERT_TRUE(WriteFileAtomically(P("s.ini"), "new contents", 0600, /*keep_mode=*/false));
  std::string text;
  ASSERT_TRUE(ReadFileToString(P("s.ini"), &text));
  EXPECT_EQ(text, "new contents");
  struct stat st;
  ASSERT_EQ(stat(P("s.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(GetFileSize(P("s.ini")), 12);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no temp left
}

TEST_F(FileUtilTest, FailedAtomicWriteLeavesWhatWasThere) {
  // A folder in the way makes the final rename fail, even for root.
  ASSERT_TRUE(CreateDirectoryRecursively(P("taken/inner")));
  EXPECT_FALSE(WriteFileAtomically(P("taken"), "new"));
  EXPECT_TRUE(FilePathIsExist(P("taken/inner"), true));
  // A missing parent folder is an error and is not created; the count below would be 2 if it were.
  EXPECT_FALSE(WriteFileAtomically(P("missing/s.ini"), "new"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no temp left
}

TEST_F(FileUtilTest, EmptyFileIsMadeOnlyWhereNothingIs) {
  ASSERT_TRUE(WriteFileAtomically(P("kept.ini"), "contents"));
  ASSERT_TRUE(CreateDirectoryRecursively(P("folder")));
  struct Case {
    const char* name;
    // The expected return value: true means a file is there afterwards, not that this call created
    // it, as kept.ini shows.
    bool made;
    const char* text;  // what the path holds after
  };
  const Case cases[] = {
      {"new.ini", true, ""},
      {"kept.ini", true, "contents"},
      {"folder", false, nullptr},
      {"missing/new.ini", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CreateEmptyFileIfMissing(P(c.name)), c.made);
    std::string text;
    if (c.text) {
      ASSERT_TRUE(ReadFileToString(P(c.name), &text));
      EXPECT_EQ(text, c.text);
    }
  }
  EXPECT_TRUE(FilePathIsExist(P("folder"), true));
  EXPECT_FALSE(FilePathIsExist(P("missing"), true));
}

TEST_F(FileUtilTest, PlainFileNames) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {{"a.png", true},      {"便签.png", true},    {"", false},
               {".", false},         {"..", false},         {"../x", false},
               {"a/b", false},       {"a\\b", false},       {"/etc/passwd", false},
               {"..png", true},      {"x\x01.png", false},  {"x\n.png", false},
               {"x\x1F.png", false}, {"x\x7F.png", false},  {"x\u009B.png", false},
               {"x\u0080", false},   {"x\u00A0.png", true}, {"x\u00E9.png", true}};
  // Only the whole names "." and ".." are refused, so "..png" passes. Control characters end at
  // U+009F: U+0080 fails and U+00A0 passes. Both overloads must agree on each name.
  for (const auto& c : cases) {
    EXPECT_EQ(IsPlainFileName(std::string_view(c.name)), c.plain) << c.name;
    EXPECT_EQ(IsPlainFileName(std::u16string_view(Utf8ToWide(c.name))), c.plain) << c.name;
  }
  // A NUL anywhere, which a C string would cut the name at.
  EXPECT_FALSE(IsPlainFileName(std::string_view("x\0.png", 6)));
  EXPECT_FALSE(IsPlainFileName(std::u16string_view(u"x\0.png", 6)));
}

}  // namespace
}  // namespace nbase
