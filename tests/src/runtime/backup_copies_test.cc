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

}  // namespace
}  // namespace account_files_test
}  // namespace zettrapad
