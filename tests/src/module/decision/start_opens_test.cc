// The keyed opens of an account's file before its session: the set-aside
// check reads the search fills on its own connection, a sign-in keeps an
// old-format file before the fill's open upgrades it, and a used guest start
// looks at its current file on the session's own connection.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "src/module/db/upgrade_data/legacy_table_reader.h"
#include "tests/kit/db/hook_vfs.h"
#include "tests/src/module/db/legacy_upgrade/legacy_db_builder.h"
#include "tests/src/module/decision/login_chain_fixture.h"

namespace zettrapad::test {
namespace {

namespace fs = std::filesystem;

// The set-aside copies of |account_id| in the backup folder.
std::vector<std::string> OldCopies(const std::u16string& account_id) {
  const std::regex name("old_" + nbase::WideToUtf8(account_id) + "\\.[0-9]{14}\\.bk");
  std::vector<std::string> copies;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(GetAppInfo().backup_folder, ec)) {
    if (std::regex_match(entry.path().filename().string(), name)) {
      copies.push_back(entry.path().string());
    }
  }
  return copies;
}

class StartOpensTest : public LoginChainTest {
 protected:
  std::string Path() const { return MakeAccountDatabasePath(kUser16); }

  // A file without "backups_v1": of the old format.
  void MakeOldFormatFile() {
    ndb::SQLiteDB db;
    ASSERT_TRUE(
        db.Open(Path(), options_.cipher_key, ndb::SQLiteDB::kDefaultOpenFlags, options_.cipher));
    ASSERT_EQ(db.Exec("CREATE TABLE backups_v0 (id TEXT); INSERT INTO backups_v0 VALUES ('kept')"),
              SQLITE_OK);
  }

  // A file of the current layout, less |table| when given (its drop needs the
  // tokenizer, which the program's open loads).
  void MakeCurrentFile(const char* table) {
    DataDB db(options_);
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(db.Open(nbase::Utf8ToWide(Path()), &code, &message));
    if (table) {
      ASSERT_EQ(db.db().Exec(std::string("DROP TABLE ") + table), SQLITE_OK);
    }
    db.db().Close();
  }

  // A file of the current layout whose old tables hold what an older version
  // left: |kOldNotes| notes, |kOldItems| items and |kOldBackups| backups.
  static constexpr int kOldNotes = 40, kOldItems = 120, kOldBackups = 20;
  void MakeFileWithOldRows() {
    MakeCurrentFile(nullptr);
    ndb::SQLiteDB db;
    ASSERT_TRUE(
        db.Open(Path(), options_.cipher_key, ndb::SQLiteDB::kDefaultOpenFlags, options_.cipher));
    LegacyDbBuilder(db.handle()).WriteBulk(kOldNotes, kOldItems, kOldBackups);
  }

  void RemoveFileAndCopies() {
    std::error_code ec;
    for (const std::string& copy : OldCopies(kUser16)) fs::remove(copy, ec);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(Path() + suffix, ec);
  }
};

TEST_F(StartOpensTest, TheSetAsideReadsTheSearchFillsOnItsOwnConnection) {
  struct Case {
    const char* name;
    std::function<void()> make;
    int fills;  // -1: some, every index being missing
    size_t old_copies;
    int64_t legacy_rows = 0;
  };
  const Case cases[] = {
      {"no file", [] {}, 0, 0},
      {"current", [this] { MakeCurrentFile(nullptr); }, 0, 0},
      {"a text index gone", [this] { MakeCurrentFile("search_user_normal_notes_fts"); }, 2, 0},
      {"old format", [this] { MakeOldFormatFile(); }, -1, 1},
      {"an older version's rows", [this] { MakeFileWithOldRows(); }, 0, 0,
       kOldNotes + kOldItems + kOldBackups},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveFileAndCopies();
    c.make();
    const int separate = SearchFillsAtNextOpen(kUser16);
    SlowOpenWork work{-7, -7};
    ASSERT_TRUE(SetAsideOldAccountDatabase(kUser16, &work));
    const int fills = work.search_fills;
    EXPECT_EQ(fills, separate);
    EXPECT_EQ(work.legacy_rows, c.legacy_rows);
    if (c.fills >= 0) {
      EXPECT_EQ(fills, c.fills);
    } else {
      EXPECT_GT(fills, 0);
    }
    EXPECT_EQ(OldCopies(kUser16).size(), c.old_copies);
  }
}

TEST_F(StartOpensTest, AnAccountFileOfTheOldFormatIsSetAsideBeforeItsIndexesAreFilled) {
  MakeOldFormatFile();
  ASSERT_GT(SearchFillsAtNextOpen(kUser16), 0);
  LogInWithDatabaseThread();
  EXPECT_TRUE(Logged("搜索索引已重建"));
  const std::vector<std::string> copies = OldCopies(kUser16);
  ASSERT_EQ(copies.size(), 1u);
  ndb::SQLiteDB copy;
  ASSERT_TRUE(
      copy.Open(copies[0], options_.cipher_key, ndb::SQLiteDB::kDefaultOpenFlags, options_.cipher));
  EXPECT_FALSE(copy.DoesTableExist("backups_v1")) << "the copy is of the file before the upgrade";
  EXPECT_TRUE(copy.DoesTableExist("backups_v0"));
}

TEST_F(StartOpensTest, AnOlderVersionsDataIsConvertedOnTheDatabaseThreadBeforeTheSignInGoesOn) {
  MakeFileWithOldRows();
  LogInWithDatabaseThread();
  EXPECT_TRUE(Logged("打开数据库将升级旧版本数据：" +
                     std::to_string(kOldNotes + kOldItems + kOldBackups) + "行"));
  EXPECT_TRUE(Logged("旧版本数据已升级"));
  EXPECT_NE(std::find(events_.begin(), events_.end(), "open progress closed"), events_.end());
  EXPECT_TRUE(DecisionManager::GetInstance().IsSessionStarted());
  EXPECT_TRUE(Logged("登录处理完毕"));

  // Every note and item came over; nothing of the old rows is left.
  ndb::SQLiteDB db;
  ASSERT_TRUE(
      db.Open(Path(), options_.cipher_key, ndb::SQLiteDB::kDefaultOpenFlags, options_.cipher));
  EXPECT_EQ(CountLegacyRows(db), 0);
  EXPECT_EQ(LegacyDbBuilder::CountConvertedBulk(db.handle(), "note"), std::to_string(kOldNotes));
  EXPECT_EQ(LegacyDbBuilder::CountConvertedBulk(db.handle(), "item"), std::to_string(kOldItems));
}

class GuestStartOpensTest : public BusinessCoreTest {
 protected:
  void SetUp() override {
    BusinessCoreTest::SetUp();
    PrepareStart();
    options_.vfs = vfs_.cipher_name();
    SetAccountDatabaseOptionsForTesting(&options_);
  }
  void TearDown() override {
    vfs_.set_on_open({});
    EndSession(4, 600'000);
    BusinessCoreTest::TearDown();
  }
  std::string GuestPath() const { return MakeAccountDatabasePath(kGuest); }

  // As the program starts: the guest file's opens begun on the database
  // thread, then the start, run until both are done. Returns the connections
  // opened on the guest file through the account options meanwhile.
  int StartCountingOpens() {
    std::atomic<int> opens{0};
    // SQLite hands the VFS the full path name, which need not be spelled as ours.
    const fs::path file = fs::path(GuestPath()).filename();
    vfs_.set_on_open([&opens, file](const char* name, int flags) {
      if ((flags & SQLITE_OPEN_MAIN_DB) && name && fs::path(name).filename() == file) ++opens;
    });
    nbase::NumberedThread database(kDatabaseThreadNumber, "database");
    database.Start();
    DecisionManager::GetInstance().BeginGuestOpensAhead();
    DecisionManager::GetInstance().Start();
    for (int i = 0; i < 3; ++i) {
      RunRounds(4, 600'000);
      EXPECT_TRUE(testing::DrainThread(kDatabaseThreadNumber));
    }
    RunRounds(4, 600'000);
    database.Stop();
    vfs_.set_on_open({});
    return opens.load();
  }

  ndb::test::HookVfs& vfs_ = ndb::test::HookVfs::Get("guest-start-opens");
};

TEST_F(GuestStartOpensTest,
       AUsedStartLooksAtACurrentFileOnTheSessionsConnectionAndSetsAnOldOneAside) {
  struct Case {
    const char* name;
    bool old_format;
    bool own_connection;  // the set-aside look opens one of its own
    size_t old_copies;
  };
  const Case cases[] = {
      {"current", false, false, 0},
      {"old format", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.old_format) {
      ndb::SQLiteDB db;
      ASSERT_TRUE(db.Open(GuestPath(), options_.cipher_key, ndb::SQLiteDB::kDefaultOpenFlags,
                          options_.cipher, options_.vfs));
      ASSERT_EQ(db.Exec("CREATE TABLE backups_v0 (id TEXT)"), SQLITE_OK);
    } else {
      OpenGuest()->db().Close();
    }
    EXPECT_EQ(StartCountingOpens() > 0, c.own_connection);
    EXPECT_TRUE(DecisionManager::GetInstance().IsSessionStarted());
    EXPECT_TRUE(Runtime::GetInstance().data_db().IsOpen());
    EXPECT_EQ(OldCopies(kGuest).size(), c.old_copies);
    EndSession(4, 600'000);
    std::error_code ec;
    for (const std::string& copy : OldCopies(kGuest)) fs::remove(copy, ec);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(GuestPath() + suffix, ec);
  }
}

}  // namespace
}  // namespace zettrapad::test
