/*
 * Checks where the program keeps its data: the folder paths built from a data home, the choice of
 * that home from the environment, and the ini paths built from the published folders. The
 * environment test changes variables of the whole test process and puts values back at its end.
 * The account id test guards the step from an id to a file name.
 */
#include "src/app/config/data_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/src/app/config/config_test_fixture.h"

namespace zettrapad {
namespace {

using DataFoldersTest = ConfigFileTest;

TEST_F(DataFoldersTest, FoldersSitUnderTheDataHome) {
  DataFolders folders = DataFolders::UnderDataHome(u"/home/u/.local/share");
  EXPECT_EQ(folders.data_root, u"/home/u/.local/share/zettrapad/");
  EXPECT_EQ(folders.temp_folder, u"/home/u/.local/share/zettrapad/temp/");
  EXPECT_EQ(folders.update_folder, u"/home/u/.local/share/zettrapad/update/");
  EXPECT_EQ(folders.data_folder, u"/home/u/.local/share/zettrapad/data/");
  EXPECT_EQ(folders.dump_folder, u"/home/u/.local/share/zettrapad/dump/");
  EXPECT_EQ(folders.backup_folder, u"/home/u/.local/share/zettrapad/data/backup/");
  EXPECT_EQ(folders.image_folder, u"/home/u/.local/share/zettrapad/image/");
  // A data home that already ends in a slash gets no second one.
  EXPECT_EQ(DataFolders::UnderDataHome(u"/d/").data_root, u"/d/zettrapad/");
}

TEST_F(DataFoldersTest, EnvironmentGivesTheXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  std::string xdg = saved != nullptr ? saved : "";
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(DataFolders::FromEnvironment().data_root, u"/xdg/data/zettrapad/");
  // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and the home folder's
  // .local/share is used instead.
  setenv("XDG_DATA_HOME", "relative", 1);
  std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(DataFolders::FromEnvironment().data_root, u"/home/someone/.local/share/zettrapad/");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

TEST_F(DataFoldersTest, PublishedFoldersAreWhatReadersGet) {
  EXPECT_EQ(GetDataFolders().data_folder, folders_.data_folder);
  EXPECT_EQ(GetGlobalIniPath(), folders_.data_folder + u"global.ini");
}

TEST_F(DataFoldersTest, OnlyPlainAccountIdsNameFiles) {
  struct Case {
    std::u16string id;
    bool valid;
  };
  // Valid is exactly 32 ASCII letters or digits. Most bad ids here have the right length, so only
  // the character check can refuse them: the path case is 22 characters plus 10 times 'a', which
  // makes 32.
  const Case cases[] = {
      {std::u16string(32, u'0'), true},
      {u"0123456789abcdefABCDEF0123456789", true},
      {u"zZ" + std::u16string(30, u'9'), true},
      {u"", false},
      {std::u16string(31, u'0'), false},
      {std::u16string(33, u'0'), false},
      {u"../../../../etc/passwd" + std::u16string(10, u'a'), false},
      {u"0123456789abcdef0123456789abcde/", false},
      {u"0123456789abcdef0123456789abcde.", false},
      {u"0123456789abcdef0123456789abcde-", false},
      {u"0123456789abcdef0123456789abcde ", false},
      {u"0123456789abcdef0123456789abcde\u0661", false},  // Arabic-Indic one
      {u"0123456789abcdef0123456789abcde\uff41", false},  // full-width a
      {std::u16string(31, u'0') + u'\0', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(c.id));
    EXPECT_EQ(IsValidAccountId(c.id), c.valid);
    // A refused id gives an empty path, so no file name is ever built from it.
    EXPECT_EQ(GetAccountIniPath(c.id), c.valid ? folders_.data_folder + c.id + u".ini" : u"");
  }
}

}  // namespace
}  // namespace zettrapad
