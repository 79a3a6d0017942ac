// Files written with version-3 parameters open in Debian's sqlcipher program
// and files that program wrote open here.
#include <gtest/gtest.h>

#include <string>

#include "db_test_util.h"
#include "kit/db/cipher_vfs.h"

namespace ndb {
namespace {

constexpr char kInteropKey[] = "interop passphrase";
// Enough rows for several pages and an overflow chain.
constexpr char kFillSql[] =
    "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT, n REAL);"
    "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 600) "
    "INSERT INTO t SELECT i, 'row ' || i || ' 便签', i * 0.5 FROM c;"
    "INSERT INTO t VALUES(1000, hex(zeroblob(3000)), 0);";
constexpr char kSummarySql[] =
    "SELECT count(*), sum(id), sum(n), length(group_concat(v)), max(v) FROM t;";

// |key| is the key as the pragma takes it: a quoted passphrase, or x'<hex>' in
// double quotes for a raw key.
std::string Sqlcipher(const std::string& path, const std::string& sql, int* status,
                      const std::string& key = "'" + std::string(kInteropKey) + "'") {
  return test::RunProgram({"sqlcipher", "-batch", path, "PRAGMA key=" + key + ";" + sql}, status);
}

class SqlcipherInteropTest : public ::testing::TestWithParam<const char*> {
 protected:
  const std::string journal_mode_ = GetParam();
  test::ScratchDir dir_;
  const std::string path_ = dir_.File("interop.db");
};

TEST_P(SqlcipherInteropTest, OurFileOpensInSqlcipher) {
  sqlite3* db = test::OpenKeyed(path_, kInteropKey, CipherParams::Version3());
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(test::Rows(db, "PRAGMA journal_mode=" + journal_mode_)[0], journal_mode_);
  ASSERT_EQ(test::Exec(db, kFillSql), SQLITE_OK);
  const std::string expected = test::Rows(db, kSummarySql)[0] + "\n";
  sqlite3_close(db);

  int status = -1;
  EXPECT_EQ(Sqlcipher(path_, kSummarySql, &status), expected);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Sqlcipher(path_, "PRAGMA integrity_check;", &status), "ok\n");
}

TEST_P(SqlcipherInteropTest, SqlcipherFileOpensHere) {
  int status = -1;
  Sqlcipher(path_, "PRAGMA journal_mode=" + journal_mode_ + ";" + kFillSql, &status);
  ASSERT_EQ(status, 0);
  const std::string expected = Sqlcipher(path_, kSummarySql, &status);
  ASSERT_EQ(status, 0);

  sqlite3* db = test::OpenKeyed(path_, kInteropKey, CipherParams::Version3());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(test::Rows(db, "PRAGMA integrity_check")[0], "ok");
  EXPECT_EQ(test::Rows(db, kSummarySql)[0] + "\n", expected);
  EXPECT_EQ(test::Rows(db, "PRAGMA journal_mode")[0], journal_mode_);
  // Writing here and reading there again closes the loop.
  ASSERT_EQ(test::Exec(db, "UPDATE t SET v = 'changed' WHERE id = 7"), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(Sqlcipher(path_, "SELECT v FROM t WHERE id = 7;", &status), "changed\n");

  int rc = 0;
  EXPECT_EQ(test::OpenKeyed(path_, "not the key", CipherParams::Version3(), &rc), nullptr);
  EXPECT_EQ(rc, SQLITE_NOTADB);
}

// A raw key is what sqlcipher takes as x'<hex>': files keyed so go both ways.
TEST(SqlcipherRawKeyTest, RawKeyedFilesGoBothWays) {
  const std::string hex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
  CipherParams raw = CipherParams::Version3();
  raw.raw_key = true;
  test::ScratchDir dir;
  const std::string ours = dir.File("ours.db");
  const std::string theirs = dir.File("theirs.db");
  const std::string key = "\"x'" + hex + "'\"";
  sqlite3* db = test::OpenKeyed(ours, hex, raw);
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(test::Exec(db, kFillSql), SQLITE_OK);
  const std::string expected = test::Rows(db, kSummarySql)[0] + "\n";
  sqlite3_close(db);
  int status = -1;
  EXPECT_EQ(Sqlcipher(ours, kSummarySql, &status, key), expected);
  EXPECT_EQ(status, 0);

  Sqlcipher(theirs, kFillSql, &status, key);
  ASSERT_EQ(status, 0);
  db = test::OpenKeyed(theirs, hex, raw);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(test::Rows(db, kSummarySql)[0] + "\n", expected);
  sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(JournalModes, SqlcipherInteropTest, ::testing::Values("delete", "wal"));

}  // namespace
}  // namespace ndb
