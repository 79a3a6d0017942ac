// Account databases keep their commits in a write-ahead log: a commit survives
// a kill of the process, and a copy made while the writer is still open holds
// every commit, those waiting in the log included.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/db/sqlite_db.h"
#include "tests/src/module/db/durability/file_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;
using ndb::SQLiteDB;

bool NonEmpty(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec) && fs::file_size(path, ec) > 0;
}

class WalTest : public DataDbFileTest {
 protected:
  // |db| opened at |path| with |key| and switched to write-ahead logging.
  void OpenWal(SQLiteDB& db, const std::string& path, const std::string& key) {
    ASSERT_TRUE(db.Open(path, key, SQLiteDB::kDefaultOpenFlags, options_.cipher)) << path;
    ASSERT_TRUE(db.UseWriteAheadLog());
  }
  // Rows of |sql| on |path| through a connection of its own.
  std::vector<std::string> FileRows(const std::string& path, const std::string& key,
                                    const std::string& sql) {
    SQLiteDB db;
    EXPECT_TRUE(db.Open(path, key, SQLiteDB::kDefaultOpenFlags, options_.cipher)) << path;
    return ndb::test::Rows(db.handle(), sql);
  }
};

TEST_F(WalTest, AccountDatabaseWritesAheadAndKeepsACommitThroughAKill) {
  const std::string path = dir_.File("account.db");
  {
    std::unique_ptr<DataDB> db = Open(path);
    EXPECT_EQ(ndb::test::Rows(db->db().handle(), "PRAGMA journal_mode")[0], "wal");
    EXPECT_EQ(ndb::test::Rows(db->db().handle(), "PRAGMA synchronous")[0], "1");  // NORMAL
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataDB db(options_);
    int32_t code = 0;
    std::u16string message;
    bool saved = db.Open(nbase::Utf8ToWide(path), &code, &message);
    for (int i = 0; saved && i < 3; ++i) {
      LoginHistoryRecord login;
      login.user_id = u"user" + nbase::Utf8ToWide(std::to_string(i));
      saved = db.SaveLoginHistory(login);
    }
    if (saved) raise(SIGKILL);  // nothing closed, nothing checkpointed
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  // The commits lie in the log alone.
  ASSERT_TRUE(NonEmpty(path + "-wal"));
  std::unique_ptr<DataDB> db = Open(path);
  EXPECT_EQ(ndb::test::Rows(db->db().handle(),
                            "SELECT group_concat(user_id) FROM (SELECT user_id FROM "
                            "login_histories ORDER BY 1)"),
            std::vector<std::string>{"user0,user1,user2"});
}

TEST_F(WalTest, CopyWhileTheWriterIsOpenHoldsItsCommits) {
  for (const std::string key : {"", "copy key"}) {
    SCOPED_TRACE(key.empty() ? "plain" : "keyed");
    const std::string path = dir_.File("w" + std::to_string(key.size()) + ".db");
    const std::string copy = path + ".copy";
    // An older copy with a log of its own: the log must not end up over the new copy.
    std::ofstream(copy) << "older copy";
    std::ofstream(copy + "-wal") << "older log";
    SQLiteDB writer;
    OpenWal(writer, path, key);
    ASSERT_EQ(writer.Exec("CREATE TABLE t(v)"), SQLITE_OK);
    for (const char* v : {"a", "b", "c"}) {
      ASSERT_EQ(writer.Exec(std::string("INSERT INTO t VALUES('") + v + "')"), SQLITE_OK);
    }
    ASSERT_TRUE(NonEmpty(path + "-wal"));
    ASSERT_TRUE(writer.CopyTo(copy));
    EXPECT_FALSE(fs::exists(copy + "-wal"));
    EXPECT_FALSE(fs::exists(copy + "-copying"));
    EXPECT_EQ(ndb::test::ReadFileBytes(copy).rfind("SQLite format 3", 0) == 0, key.empty());
    // Opened with what opens the database; the writer goes on untouched.
    EXPECT_EQ(FileRows(copy, key, "SELECT group_concat(v) FROM t"),
              std::vector<std::string>{"a,b,c"});
    EXPECT_EQ(writer.Exec("INSERT INTO t VALUES('d')"), SQLITE_OK);
    EXPECT_EQ(FileRows(copy, key, "SELECT count(*) FROM t"), std::vector<std::string>{"3"});
    if (!key.empty()) {
      SQLiteDB wrong;
      EXPECT_FALSE(wrong.Open(copy, "other", SQLiteDB::kDefaultOpenFlags, options_.cipher));
    }
  }
}

// A large transaction's log does not stay on disk at its size.
TEST_F(WalTest, LogIsCutBackAfterALargeTransaction) {
  const std::string path = dir_.File("big.db");
  SQLiteDB db;
  OpenWal(db, path, "k");
  ASSERT_EQ(
      db.Exec("CREATE TABLE t(v); BEGIN; "
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
              "INSERT INTO t SELECT randomblob(3000) FROM n; COMMIT"),
      SQLITE_OK);
  ASSERT_GT(fs::file_size(path + "-wal"), uintmax_t{2 * SQLiteDB::kWalSizeLimitBytes});
  ASSERT_EQ(db.Exec("PRAGMA wal_checkpoint(PASSIVE)"), SQLITE_OK);
  ASSERT_EQ(db.Exec("INSERT INTO t VALUES('small')"), SQLITE_OK);  // the log starts over
  EXPECT_LE(fs::file_size(path + "-wal"), uintmax_t{SQLiteDB::kWalSizeLimitBytes});
  EXPECT_EQ(ndb::test::Rows(db.handle(), "SELECT count(*) FROM t"),
            std::vector<std::string>{"3001"});
}

TEST_F(WalTest, FailedCopyLeavesNoFile) {
  const std::string path = dir_.File("f.db");
  SQLiteDB db;
  OpenWal(db, path, "k");
  ASSERT_EQ(db.Exec("CREATE TABLE t(v); INSERT INTO t VALUES(1)"), SQLITE_OK);
  EXPECT_FALSE(db.CopyTo(dir_.File("missing/folder/f.db")));
  EXPECT_FALSE(fs::exists(dir_.File("missing")));
  SQLiteDB closed;
  EXPECT_FALSE(closed.CopyTo(dir_.File("closed.db")));
  EXPECT_FALSE(fs::exists(dir_.File("closed.db")));
}

// Rekey renames a new file over the old one; another connection's log would
// then be laid over it, so it is refused and nothing is lost.
TEST_F(WalTest, RekeyWaitsForTheOtherConnectionsLog) {
  const std::string path = dir_.File("r.db");
  SQLiteDB other;
  OpenWal(other, path, "old");
  ASSERT_EQ(other.Exec("CREATE TABLE t(v); INSERT INTO t VALUES('kept')"), SQLITE_OK);
  {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(path, "old", SQLiteDB::kDefaultOpenFlags, options_.cipher));
    EXPECT_FALSE(db.Rekey("new"));
  }
  EXPECT_FALSE(fs::exists(path + "-rekey"));
  EXPECT_EQ(ndb::test::Rows(other.handle(), "SELECT v FROM t"), std::vector<std::string>{"kept"});
  ASSERT_TRUE(other.Close());
  EXPECT_EQ(FileRows(path, "old", "SELECT v FROM t"), std::vector<std::string>{"kept"});

  // Alone, it rekeys.
  SQLiteDB db;
  OpenWal(db, path, "old");
  ASSERT_EQ(db.Exec("INSERT INTO t VALUES('too')"), SQLITE_OK);
  ASSERT_TRUE(db.Rekey("new"));
  ASSERT_TRUE(db.Close());
  EXPECT_EQ(FileRows(path, "new", "SELECT group_concat(v) FROM t"),
            std::vector<std::string>{"kept,too"});
}

}  // namespace
}  // namespace zettrapad
