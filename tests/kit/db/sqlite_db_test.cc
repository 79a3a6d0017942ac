/*
 * Tests the connection wrapper on real files in a scratch folder: opening with and without a key,
 * rekeying, statements and their cache, and nested transaction guards. Most tests write through
 * one connection, close it by Close or by leaving a scope, and then open the file again or read
 * its raw bytes to see what was really stored. A few go below the wrapper to the SQLite handle, to
 * count prepared statements, to see whether a transaction is open or to hand keys from one
 * connection to another. Closing order matters throughout, since locks and unfinished statements
 * of one connection affect the next step.
 */
#include "kit/db/sqlite_db.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db_test_util.h"
#include "kit/db/cipher_vfs.h"
#include "kit/db/page_cipher.h"
#include "kit/db/sqlite_auto_transaction.h"
#include "kit/db/table_columns.h"

namespace ndb {
namespace {

class SQLiteDBTest : public ::testing::Test {
 protected:
  // The table name goes into the SQL as it is, so pass only plain names.
  std::string CountRows(SQLiteDB& db, const std::string& table = "t") {
    return test::Rows(db.handle(), "SELECT count(*) FROM " + table)[0];
  }
  // True only when the header text stands at offset 0. An empty file therefore counts as not
  // plain.
  bool FileIsPlain(const std::string& path) {
    return test::ReadFileBytes(path).rfind("SQLite format 3", 0) == 0;
  }

  test::ScratchDir dir_;
  const std::string path_ = dir_.File("a.db");
  const CipherParams params_ = test::FastParams(CipherParams::Version4());
};

TEST_F(SQLiteDBTest, OpenAppliesKeyOrStaysPlain) {
  struct Case {
    const char* name;
    std::string key;
    bool plain;
  } cases[] = {{"no key", "", true}, {"key", "k1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.File(std::string(c.name) + ".db");
    SQLiteDB db;
    ASSERT_TRUE(db.Open(path, c.key, SQLiteDB::kDefaultOpenFlags, params_));
    ASSERT_EQ(db.Exec("CREATE TABLE t(a); INSERT INTO t VALUES(1)"), SQLITE_OK);
    // Closed first, so that the bytes looked at are the finished file.
    ASSERT_TRUE(db.Close());
    EXPECT_EQ(FileIsPlain(path), c.plain);
    ASSERT_TRUE(db.Open(path, c.key, SQLiteDB::kDefaultOpenFlags, params_));
    EXPECT_EQ(CountRows(db), "1");
  }
}

TEST_F(SQLiteDBTest, RefusedKeyKeepsConnectionAndReportsCode) {
  {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(path_, "right", SQLiteDB::kDefaultOpenFlags, params_));
    ASSERT_EQ(db.Exec("CREATE TABLE t(a)"), SQLITE_OK);
  }
  const std::string before = test::ReadFileBytes(path_);
  SQLiteDB db;
  EXPECT_FALSE(db.Open(path_, "wrong", SQLiteDB::kDefaultOpenFlags, params_));
  // A refused key differs from a failed open: the connection stays, so that its error code can
  // still be read.
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(db.GetLastErrorCode(), SQLITE_NOTADB);
  // A wrong key must not be taken for a request to encrypt or rekey: the file keeps its bytes and
  // no work file appears beside it.
  EXPECT_EQ(test::ReadFileBytes(path_), before);
  EXPECT_FALSE(std::filesystem::exists(path_ + "-rekey"));
}

TEST_F(SQLiteDBTest, EngineFailureLeavesNoConnection) {
  SQLiteDB db;
  EXPECT_FALSE(db.Open(dir_.File("missing/folder/a.db")));
  EXPECT_FALSE(db.IsOpen());
  // With no connection left there is nothing to ask for a code, so the result is 0 although the
  // open failed.
  EXPECT_EQ(db.GetLastErrorCode(), 0);
}

// Deriving the keys is the slow part of an open: a new file is made and
// opened on one derivation, and still opens with its password later.
TEST_F(SQLiteDBTest, NewKeyedFileDerivesItsKeysOnce) {
  // The count covers the whole process and other tests add to it, so only the difference means
  // anything.
  const uint64_t before = PageCipher::DerivationCount();
  {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(path_, "k1", SQLiteDB::kDefaultOpenFlags, params_));
    EXPECT_EQ(PageCipher::DerivationCount(), before + 1);
    ASSERT_EQ(db.Exec("CREATE TABLE t(a); INSERT INTO t VALUES(1),(2)"), SQLITE_OK);
  }
  EXPECT_FALSE(FileIsPlain(path_));
  // Neither making the file nor opening it may leave a work file with one of these name parts in
  // the folder.
  for (const char* left : {"-new-", "-rekey"}) {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      EXPECT_EQ(entry.path().filename().string().find(left), std::string::npos);
    }
  }
  SQLiteDB db;
  ASSERT_TRUE(db.Open(path_, "k1", SQLiteDB::kDefaultOpenFlags, params_));
  EXPECT_EQ(CountRows(db), "2");
  // Opens again on an object that already holds a connection, this time with a wrong password.
  EXPECT_FALSE(db.Open(path_, "k2", SQLiteDB::kDefaultOpenFlags, params_));
  EXPECT_EQ(db.GetLastErrorCode(), SQLITE_NOTADB);
}

// Keys taken from another connection serve only the file they were made for.
TEST_F(SQLiteDBTest, KeysFromAnotherConnectionNeedTheSameFile) {
  const std::string other = dir_.File("b.db");
  // Both files have the same password but their own salts, so their derived keys differ.
  sqlite3* a = test::OpenKeyed(path_, "k", params_);
  sqlite3* b = test::OpenKeyed(other, "k", params_);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(test::Exec(a, "CREATE TABLE t(a); INSERT INTO t VALUES('a')"), SQLITE_OK);
  ASSERT_EQ(test::Exec(b, "CREATE TABLE t(a); INSERT INTO t VALUES('b')"), SQLITE_OK);
  ASSERT_EQ(RegisterCipherVfs(), SQLITE_OK);
  // Opened through the cipher VFS without a key. This succeeds because SQLite does not read the
  // file until the first statement.
  sqlite3* c = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &c, SQLITE_OPEN_READWRITE, kCipherVfsName), SQLITE_OK);
  EXPECT_EQ(CipherKeyFrom(c, "main", c, "main"), SQLITE_MISUSE);  // holds no keys
  EXPECT_EQ(CipherKeyFrom(c, "main", b, "main"), SQLITE_NOTADB);  // same password, other salt
  // The refused attempts must leave c without keys, or the right ones could not be taken next.
  EXPECT_FALSE(CipherIsKeyed(c, "main"));
  EXPECT_EQ(CipherKeyFrom(c, "main", a, "main"), SQLITE_OK);
  EXPECT_EQ(test::Rows(c, "SELECT a FROM t"), std::vector<std::string>{"a"});
  EXPECT_EQ(CipherKeyFrom(c, "main", a, "main"), SQLITE_MISUSE);  // keyed already
  sqlite3_close(a);  // the keys stay with the connection that took them
  EXPECT_EQ(test::Exec(c, "INSERT INTO t VALUES('c')"), SQLITE_OK);
  sqlite3_close(b);
  sqlite3_close(c);
  SQLiteDB db;
  ASSERT_TRUE(db.Open(path_, "k", SQLiteDB::kDefaultOpenFlags, params_));
  // One row came from a and one from c, so c wrote with keys that the password still opens.
  EXPECT_EQ(CountRows(db), "2");
}

TEST_F(SQLiteDBTest, KeyOnPlainFileEncryptsItAndRekeyChangesOrRemovesIt) {
  {
    // Opened without a key, so the file starts out plain.
    SQLiteDB db;
    ASSERT_TRUE(db.Open(path_));
    ASSERT_EQ(db.Exec("CREATE TABLE t(a); INSERT INTO t VALUES(1),(2),(3)"), SQLITE_OK);
  }
  SQLiteDB db;
  // Opening a plain file with a key encrypts it where it is and keeps the rows.
  ASSERT_TRUE(db.Open(path_, "new key", SQLiteDB::kDefaultOpenFlags, params_));
  EXPECT_EQ(CountRows(db), "3");
  EXPECT_FALSE(FileIsPlain(path_));

  ASSERT_TRUE(db.Rekey("second key"));
  EXPECT_EQ(CountRows(db), "3");
  // The old key no longer works. The open with the second key is then needed to give Rekey a
  // usable connection again.
  EXPECT_FALSE(db.Open(path_, "new key", SQLiteDB::kDefaultOpenFlags, params_));
  ASSERT_TRUE(db.Open(path_, "second key", SQLiteDB::kDefaultOpenFlags, params_));

  // An empty key takes the encryption off.
  ASSERT_TRUE(db.Rekey(""));
  EXPECT_EQ(CountRows(db), "3");
  ASSERT_TRUE(db.Close());
  EXPECT_TRUE(FileIsPlain(path_));
}

TEST_F(SQLiteDBTest, ClosedConnectionGivesMisuse) {
  SQLiteDB db;
  SQLiteStatement stmt;
  EXPECT_EQ(db.Query(stmt, "SELECT 1"), SQLITE_MISUSE);
  EXPECT_EQ(db.Exec("SELECT 1"), SQLITE_MISUSE);
  EXPECT_FALSE(db.DoesTableExist("t"));
  // The failed Query left the statement with nothing prepared, so binding and stepping are misuse
  // too.
  EXPECT_EQ(stmt.BindInt64(1, 1), SQLITE_MISUSE);
  EXPECT_EQ(stmt.BindText16(1, u"x"), SQLITE_MISUSE);
  EXPECT_EQ(stmt.NextRow(), SQLITE_MISUSE);
  ASSERT_TRUE(db.Open(path_));
  // SQLite itself accepts an empty text and gives back a null statement. Query turns that into an
  // error, so SQLITE_OK means there is a statement to step.
  EXPECT_EQ(db.Query(stmt, ""), SQLITE_MISUSE);
  EXPECT_EQ(db.Query(stmt, "SELECT 1"), SQLITE_OK);
}

TEST_F(SQLiteDBTest, TableAndColumnChecksBindNames) {
  SQLiteDB db;
  ASSERT_TRUE(db.Open(path_));
  ASSERT_EQ(db.Exec("CREATE TABLE t(a, b)"), SQLITE_OK);
  EXPECT_TRUE(db.DoesTableExist("t"));
  EXPECT_FALSE(db.DoesTableExist("u"));
  EXPECT_TRUE(db.DoesColumnExist("t", "b"));
  EXPECT_FALSE(db.DoesColumnExist("t", "c"));
  // Pasted into the SQL, this name would close the parenthesis and drop t. As a bound value it is
  // just a table that does not exist, and t is still there afterwards.
  EXPECT_FALSE(db.DoesColumnExist("t); DROP TABLE t; --", "a"));
  EXPECT_TRUE(db.DoesTableExist("t"));
  EXPECT_EQ(TableColumns(db, "t"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(TableColumns(db, "u").empty());
  EXPECT_TRUE(TableColumns(db, "t); DROP TABLE t; --").empty());
  EXPECT_TRUE(db.DoesTableExist("t"));
}

TEST_F(SQLiteDBTest, StatementBindsCopiesAndReadsBack) {
  SQLiteDB db;
  ASSERT_TRUE(db.Open(path_));
  ASSERT_EQ(db.Exec("CREATE TABLE t(a TEXT, b BIGINT, c TEXT)"), SQLITE_OK);
  SQLiteStatement insert;
  ASSERT_EQ(db.Query(insert, "INSERT INTO t VALUES(?, ?, ?)"), SQLITE_OK);
  {
    // The strings live on the heap and are freed before the step, so a statement that kept only
    // pointers would read freed memory.
    auto wide = std::make_unique<std::u16string>(u"待办便签 text");
    auto narrow = std::make_unique<std::string>("utf8 \xe4\xbe\xbf");
    insert.BindText16(1, *wide);
    // The lowest 64-bit value: cut to 32 bits it would become 0.
    insert.BindInt64(2, INT64_MIN);
    insert.BindText(3, *narrow);
  }  // the bound strings are gone before the step
  EXPECT_EQ(insert.NextRow(), SQLITE_DONE);
  // Done after the one step, as an INSERT returns no row.
  EXPECT_TRUE(insert.IsDone());

  SQLiteStatement select;
  ASSERT_EQ(db.Query(select, "SELECT a, b, c, NULL FROM t"), SQLITE_OK);
  ASSERT_EQ(select.NextRow(), SQLITE_ROW);
  EXPECT_FALSE(select.IsDone());
  // Fields count from 0, while the binds above count from 1.
  EXPECT_EQ(select.GetTextField16(0), u"待办便签 text");
  EXPECT_EQ(select.GetInt64Field(1), INT64_MIN);
  // Bound as UTF-8 and read as UTF-16, so the text is converted on the way.
  EXPECT_EQ(select.GetTextField16(2), u"utf8 便");
  // NULL reads as an empty string, here and as a view below.
  EXPECT_EQ(select.GetTextField16(3), u"");
  // The same column again, now as UTF-8: the escapes are the bytes of the four characters bound as
  // UTF-16.
  EXPECT_EQ(select.GetTextView(0), "\xe5\xbe\x85\xe5\x8a\x9e\xe4\xbe\xbf\xe7\xad\xbe text");
  EXPECT_EQ(select.GetTextView(1), std::to_string(INT64_MIN)) << "a number reads as its text";
  EXPECT_EQ(select.GetTextView(3), "");
  EXPECT_EQ(select.NextRow(), SQLITE_DONE);
  select.Finalize();
  // A finalised statement is not valid but counts as done, so a loop that runs until IsDone ends.
  EXPECT_FALSE(select.IsValid());
  EXPECT_TRUE(select.IsDone());
}

// Statements the connection holds, cached ones included.
int PreparedCount(sqlite3* db) {
  int n = 0;
  // A null statement asks SQLite for the first one, and each one found leads to the next until
  // null comes back.
  for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) ++n;
  return n;
}

TEST_F(SQLiteDBTest, ReusedStatementsStartUnboundAndFollowTheSchema) {
  SQLiteDB db;
  ASSERT_TRUE(db.Open(path_, "k", SQLiteDB::kDefaultOpenFlags, params_));
  ASSERT_EQ(db.Exec("CREATE TABLE t(a, b)"), SQLITE_OK);
  const std::string insert_sql = "INSERT INTO t VALUES(?, ?)";
  {
    // Leaving the scope hands the statement back to the connection's cache.
    SQLiteStatement insert;
    ASSERT_EQ(db.Query(insert, insert_sql), SQLITE_OK);
    insert.BindInt64(1, 1);
    insert.BindText(2, "one");
    ASSERT_EQ(insert.NextRow(), SQLITE_DONE);
  }
  const int kept = PreparedCount(db.handle());
  {
    // The kept statement comes back with no value of its last use bound.
    SQLiteStatement insert;
    ASSERT_EQ(db.Query(insert, insert_sql), SQLITE_OK);
    // An unchanged count shows that the kept statement was used and none was prepared. Parameter 2
    // is then left unbound on purpose.
    EXPECT_EQ(PreparedCount(db.handle()), kept);
    insert.BindInt64(1, 2);
    ASSERT_EQ(insert.NextRow(), SQLITE_DONE);
    // The same text while the first is out: a second statement of its own.
    SQLiteStatement again;
    // Sharing one statement would reset the first user's work, so the second user gets another.
    ASSERT_EQ(db.Query(again, insert_sql), SQLITE_OK);
    again.BindInt64(1, 3);
    ASSERT_EQ(again.NextRow(), SQLITE_DONE);
  }
  // Had the earlier binding stayed, this would be 'one'.
  EXPECT_EQ(test::Rows(db.handle(), "SELECT quote(b) FROM t WHERE a=2")[0], "NULL");
  EXPECT_EQ(CountRows(db), "3");

  // A statement half-read goes back reset: it holds no read lock and starts over.
  SQLiteStatement select;
  // Stopped after one of three rows. If it were still active, the DROP TABLE below would fail with
  // SQLITE_LOCKED.
  ASSERT_EQ(db.Query(select, "SELECT a FROM t ORDER BY a"), SQLITE_OK);
  ASSERT_EQ(select.NextRow(), SQLITE_ROW);
  select.Finalize();
  ASSERT_EQ(db.Exec("DROP TABLE t; CREATE TABLE t(a, b, c)"), SQLITE_OK);
  ASSERT_EQ(db.Query(select, "SELECT a FROM t ORDER BY a"), SQLITE_OK);
  // The new table is empty. The same text runs against the changed schema without an error or an
  // old row.
  EXPECT_EQ(select.NextRow(), SQLITE_DONE);
  select.Finalize();

  // A kept statement does not keep the connection from closing or rekeying.
  EXPECT_TRUE(db.Rekey("k2"));
  // Rekeying lets go of the kept statements.
  EXPECT_EQ(PreparedCount(db.handle()), 0);
  EXPECT_TRUE(db.Close());
}

TEST(StatementCacheTest, KeepsTheMostRecentUpToItsCapacity) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  auto prepare = [&](const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK);
    return stmt;
  };
  {
    // The inner scope ends the cache before sqlite3_close, which refuses with SQLITE_BUSY while
    // statements are left.
    StatementCache cache(2);
    sqlite3_stmt* one = prepare("SELECT 1");
    sqlite3_stmt* two = prepare("SELECT 2");
    sqlite3_stmt* three = prepare("SELECT 3");
    // Given in the order one, two, three to a cache for two, so the third pushes out the first.
    for (sqlite3_stmt* s : {one, two, three}) EXPECT_EQ(cache.Give(s), SQLITE_OK);
    EXPECT_EQ(cache.Take("SELECT 1"), nullptr);  // finalised as the oldest
    EXPECT_EQ(cache.Take("SELECT 3"), three);
    // Take hands over ownership: the statement is no longer in the cache, and the caller has to
    // finalise it, as done below.
    EXPECT_EQ(cache.Take("SELECT 3"), nullptr);
    EXPECT_EQ(cache.Take("SELECT"), nullptr);  // whole texts only
    sqlite3_finalize(three);
  }  // the cache finalises what it keeps
  EXPECT_EQ(PreparedCount(db), 0);
  EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

TEST_F(SQLiteDBTest, DestroyingOpenObjectClosesFile) {
  auto db = std::make_unique<SQLiteDB>();
  ASSERT_TRUE(db->Open(path_));
  // Leaves a transaction open that locks out other connections.
  ASSERT_EQ(db->Exec("CREATE TABLE t(a); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1)"), SQLITE_OK);
  db.reset();
  SQLiteDB other;
  ASSERT_TRUE(other.Open(path_));
  // Works only if destroying the first object gave up its lock.
  EXPECT_EQ(other.Exec("BEGIN EXCLUSIVE; INSERT INTO t VALUES(2); COMMIT"), SQLITE_OK);
  // The first object's row was never committed, so only the second one counts.
  EXPECT_EQ(CountRows(other), "1");
}

// A writer stores its change and, through an inner guard, its log row.
bool WriteChangeWithLog(SQLiteDB& db, const std::string& change, bool log_fails) {
  // A guard that leaves its scope without Rollback commits, so the success path has no explicit
  // call.
  SQLiteAutoTransaction trans(&db);
  if (db.Exec("INSERT INTO t VALUES('" + change + "')") != SQLITE_OK) {
    trans.Rollback();
    return false;
  }
  {
    SQLiteAutoTransaction log_trans(&db);
    const int rc = db.Exec(log_fails ? "INSERT INTO missing VALUES(1)"
                                     : "INSERT INTO log VALUES('" + change + "')");
    if (rc != SQLITE_OK) {
      // The inner guard is undone first, then the outer one, which takes the change back too: a
      // change is never stored without its log row.
      log_trans.Rollback();
      trans.Rollback();
      return false;
    }
  }
  // The inner guard ended without committing the writer's transaction.
  EXPECT_EQ(sqlite3_get_autocommit(db.handle()), 0);
  return true;
}

TEST_F(SQLiteDBTest, ChangeAndLogRowCommitOrRollBackTogether) {
  // For "nested, log fails" the writer undoes its own row and the caller goes on to write to
  // after, which gives 0|0|1. When the caller rolls back, everything goes, even what the writer
  // had finished.
  struct Case {
    const char* name;
    bool nested;  // inside a caller's transaction that goes on afterwards
    bool log_fails;
    bool outer_rollback;
    const char* rows;  // rows of t, log and after
  } cases[] = {
      {"alone", false, false, false, "1|1|0"},
      {"alone, log fails", false, true, false, "0|0|0"},
      {"nested", true, false, false, "1|1|1"},
      {"nested, log fails", true, true, false, "0|0|1"},
      {"nested, caller rolls back", true, false, true, "0|0|0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    SQLiteDB db;
    ASSERT_TRUE(db.Open(dir.File("t.db"), "k", SQLiteDB::kDefaultOpenFlags, params_));
    ASSERT_EQ(db.Exec("CREATE TABLE t(a); CREATE TABLE log(a); CREATE TABLE after(a)"), SQLITE_OK);
    if (c.nested) {
      // Makes the writer's guard an inner one. Unless rolled back, it commits at the end of this
      // block, before the counts are read.
      SQLiteAutoTransaction caller(&db);
      EXPECT_EQ(WriteChangeWithLog(db, "x", c.log_fails), !c.log_fails);
      EXPECT_EQ(db.Exec("INSERT INTO after VALUES(1)"), SQLITE_OK);
      if (c.outer_rollback) {
        EXPECT_TRUE(caller.Rollback());
      }
    } else {
      EXPECT_EQ(WriteChangeWithLog(db, "x", c.log_fails), !c.log_fails);
    }
    // No guard may leave a transaction open.
    EXPECT_EQ(sqlite3_get_autocommit(db.handle()), 1);
    EXPECT_EQ(test::Rows(db.handle(),
                         "SELECT (SELECT count(*) FROM t), (SELECT count(*) FROM "
                         "log), (SELECT count(*) FROM after)")[0],
              c.rows);
  }
}

TEST_F(SQLiteDBTest, GuardOnClosedConnectionDoesNothing) {
  SQLiteDB db;
  SQLiteAutoTransaction trans(&db);
  // The guard counts as active although there was no connection to begin on, and only Rollback
  // reports that nothing was done.
  EXPECT_TRUE(trans.is_active());
  EXPECT_FALSE(trans.Rollback());
}

}  // namespace
}  // namespace ndb
