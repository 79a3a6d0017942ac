// What a sign-in's backup of an account database leaves in the backup folder.
#include <sys/stat.h>

#include "tests/src/runtime/account_database_files_fixture.h"

namespace zettrapad {
namespace account_files_test {
namespace {

class BackupCopiesTest : public AccountDatabaseFilesTest {};

// A restore needs the newest copy: each backup leaves one copy of its account,
// readable by its owner only, as the database is, whatever the umask.
TEST_F(BackupCopiesTest, BackupKeepsOneCopyOfTheAccountWithTheDatabasesMode) {
  const std::string backup = GetAppInfo().backup_folder;
  const std::string id = nbase::WideToUtf8(kAccountId);
  const mode_t umask_before = ::umask(022);
  struct Case {
    const char* name;
    bool readable;  // the key opens the file, or it is copied as it lies
  };
  for (const Case& c : {Case{"open database", true}, Case{"file as it lies", false}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(backup);
    fs::create_directories(backup);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(DatabasePath(kAccountId) + suffix);
    if (c.readable) {
      MakeCurrentDatabase(kAccountId);
    } else {
      std::ofstream(DatabasePath(kAccountId)) << "not a database";
    }
    fs::permissions(DatabasePath(kAccountId), fs::perms::owner_read | fs::perms::owner_write);
    // Earlier rebuilds' copies, and files that are not this account's copies.
    const std::vector<std::string> earlier = {
        id + ".20200101000000.bk", id + ".20200101000000.bk-wal", id + ".20210101000000.bk"};
    const std::vector<std::string> others = {"old_" + id + ".20200101000000.bk",
                                             std::string(32, '0') + ".20200101000000.bk",
                                             id + ".notes.bk", id + ".20200101000000.bk.txt"};
    for (const std::string& name : earlier) std::ofstream(backup + name) << "old";
    for (const std::string& name : others) std::ofstream(backup + name) << "other";

    ASSERT_TRUE(BackupAccountDatabase(kAccountId));
    const std::vector<std::string> copies = BackupFiles(id + "\\.[0-9]{14}\\.bk(-wal)?");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(fs::status(backup + copies[0]).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    for (const std::string& name : earlier) EXPECT_FALSE(fs::exists(backup + name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(fs::exists(backup + name)) << name;
  }
  ::umask(umask_before);
}

// A damaged file's words send the user only to copies that are there: a
// guest who never signed in has none, and is told so.
TEST_F(BackupCopiesTest, DamageWordsNameTheAccountsCopiesOrSayThereIsNone) {
  const std::string backup = GetAppInfo().backup_folder;
  const std::string id = nbase::WideToUtf8(kAccountId);
  ndb::DamageReport report;
  report.path = DatabasePath(kAccountId);
  report.code = SQLITE_CORRUPT;
  struct Case {
    const char* name;
    std::vector<std::string> files;  // in the backup folder
    std::vector<std::string> named;  // in the words, in this order
  };
  const std::string guest = std::string(32, '0');
  const Case cases[] = {
      {"an empty backup folder", {}, {}},
      {"other accounts' copies and files that are no copies",
       {guest + ".20200101000000.bk", id + ".notes.bk", id + ".20200101000000.bk-wal",
        id + ".20200101000000.bk.txt", "old_" + id + ".2020.bk"},
       {}},
      {"a backup copy and a set-aside copy, the newest first",
       {id + ".20200101000000.bk", "old_" + id + ".20210101000000.bk",
        guest + ".20220101000000.bk"},
       {"old_" + id + ".20210101000000.bk", id + ".20200101000000.bk"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(backup);
    fs::create_directories(backup);
    for (const std::string& name : c.files) std::ofstream(backup + name) << "copy";
    const std::string words = nbase::WideToUtf8(DescribeDamage(report));
    EXPECT_EQ(words.rfind(report.path + ": 文件已损坏", 0), 0u) << words;
    std::vector<std::string> named;
    for (const std::string& path : ListAccountCopies(kAccountId)) {
      named.push_back(fs::path(path).filename().string());
      EXPECT_NE(words.find(path), std::string::npos) << words;
    }
    EXPECT_EQ(named, c.named);
    if (c.named.empty()) {
      EXPECT_NE(words.find("没有之前的备份"), std::string::npos) << words;
      EXPECT_EQ(words.find(backup), std::string::npos) << "no folder without copies: " << words;
    } else {
      EXPECT_NE(words.find("之前的备份：" + backup + c.named.front() + "、"), std::string::npos)
          << words;
    }
  }
}

}  // namespace
}  // namespace account_files_test
}  // namespace zettrapad
