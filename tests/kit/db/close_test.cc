// Closing a connection in WAL mode leaves its commits in the database file,
// even after an interrupt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db_test_util.h"
#include "kit/db/sqlite_db.h"

namespace ndb {
namespace {

TEST(SQLiteDBCloseTest, InterruptedCloseStillCheckpointsTheWal) {
  test::ScratchDir dir;
  const std::string path = dir.File("w.db");
  const CipherParams params = test::FastParams(CipherParams::Version4());
  SQLiteDB db;
  ASSERT_TRUE(db.Open(path, "close key", SQLiteDB::kDefaultOpenFlags, params));
  ASSERT_EQ(db.Exec("PRAGMA journal_mode=WAL; CREATE TABLE t(v); INSERT INTO t VALUES('kept');"),
            SQLITE_OK);
  ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
  db.Interrupt();
  ASSERT_TRUE(db.Close());
  EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
  // The database file alone holds the row: nothing waits in a WAL that
  // another reader could remove.
  const std::string alone = dir.File("alone.db");
  std::filesystem::copy_file(path, alone);
  sqlite3* h = test::OpenKeyed(alone, "close key", params);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(test::Rows(h, "SELECT v FROM t")[0], "kept");
  sqlite3_close(h);
}

}  // namespace
}  // namespace ndb
