// Every write of a transaction is made to fail in turn, once (a transient
// error) or from then on (a crash); the file must then open with its last
// committed state.
#include <gtest/gtest.h>

#include <string>

#include "db_test_util.h"
#include "kit/db/cipher_vfs.h"
#include "tests/kit/db/fault_vfs.h"

namespace ndb {
namespace {

constexpr char kKey[] = "fault key";
// A fingerprint of the table. The faulty transaction takes the count from 150 to 180: 21 multiples
// of 7 go, then the 51 rows left below id 60 are inserted again.
constexpr char kStateSql[] = "SELECT count(*), sum(length(v)), sum(id) FROM t";

// One journal mode and one kind of failure: |fail_after| false fails a single write, true fails
// that write and all later ones.
struct FaultCase {
  const char* name;
  const char* journal_mode;
  bool fail_after;
  CipherParams params;
};

class FaultInjectionTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override { fault_vfs_ = test::FaultVfs::Get().name(); }
  // The fault VFS is shared by the whole process, so a fault left armed would reach the next test.
  void TearDown() override { test::FaultVfs::Get().Stop(); }

  // A committed file: the state every failed run must fall back to.
  std::string MakeBase(const std::string& path) {
    sqlite3* db = test::OpenKeyed(path, kKey, GetParam().params);
    EXPECT_NE(db, nullptr);
    test::Exec(db, std::string("PRAGMA journal_mode=") + GetParam().journal_mode);
    test::Exec(db,
               "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT);"
               "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 150) "
               "INSERT INTO t SELECT i, printf('%.*c', 40 + i % 90, 'a') FROM c;");
    std::string state = test::Rows(db, kStateSql)[0];
    // Closing the last connection checkpoints a write-ahead log into the file, which lets the test
    // keep the main file's bytes alone as its starting point.
    sqlite3_close(db);
    return state;
  }

  // Runs one transaction with the N-th write failing; true when it committed.
  bool RunFaultyTransaction(const std::string& path, int fail_at) {
    // Armed before the open, so writes made while opening are counted and can fail too.
    test::FaultVfs::Get().FailAt(fail_at, GetParam().fail_after);
    sqlite3* db = test::OpenKeyed(path, kKey, GetParam().params, nullptr, fault_vfs_);
    bool committed = false;
    if (db) {
      committed = test::Exec(db,
                             "BEGIN;"
                             "UPDATE t SET v = v || 'changed' WHERE id % 3 = 0;"
                             "DELETE FROM t WHERE id % 7 = 0;"
                             "INSERT INTO t(v) SELECT v || v FROM t WHERE id < 60;"
                             "COMMIT;") == SQLITE_OK;
      // An error stops the script before its COMMIT and can leave the transaction open.
      if (!committed) test::Exec(db, "ROLLBACK");
      sqlite3_close_v2(db);
    }
    // Stopped only after the close, whose own writes (a WAL checkpoint, say) are thus fault points
    // as well. The count survives for writes().
    test::FaultVfs::Get().Stop();
    return committed;
  }

  test::ScratchDir dir_;
  const char* fault_vfs_ = nullptr;
};

TEST_P(FaultInjectionTest, EveryFailedWriteLeavesLastCommittedState) {
  const std::string base_path = dir_.File("base.db");
  const std::string before = MakeBase(base_path);
  const std::string base_bytes = test::ReadFileBytes(base_path);

  // The state after the transaction, and how many writes it takes.
  const std::string path = dir_.File("t.db");
  auto restore = [&] {
    // A journal or log left by the previous run would otherwise be replayed into the restored
    // file.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
      std::remove((path + suffix).c_str());
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(base_bytes.data(), 1, base_bytes.size(), f);
    std::fclose(f);
  };
  restore();
  // 0 fails nothing: this run only counts the writes and produces the committed state.
  ASSERT_TRUE(RunFaultyTransaction(path, 0));
  const int total_writes = test::FaultVfs::Get().writes();
  sqlite3* db = test::OpenKeyed(path, kKey, GetParam().params);
  ASSERT_NE(db, nullptr);
  const std::string after = test::Rows(db, kStateSql)[0];
  sqlite3_close(db);
  // If both states were equal, the comparison in the loop could not tell a commit from a rollback.
  ASSERT_NE(before, after);
  ASSERT_GT(total_writes, 3);

  for (int n = 1; n <= total_writes; ++n) {
    SCOPED_TRACE("failing write " + std::to_string(n) + " of " + std::to_string(total_writes));
    restore();
    const bool committed = RunFaultyTransaction(path, n);
    // Reopened through the regular cipher VFS, so recovery from the journal or log runs without
    // faults or counting.
    db = test::OpenKeyed(path, kKey, GetParam().params);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(test::Rows(db, "PRAGMA integrity_check")[0], "ok");
    // A fault may strike after COMMIT returned, during the close; |committed| is then true and the
    // new state must be there.
    EXPECT_EQ(test::Rows(db, kStateSql)[0], committed ? after : before);
    sqlite3_close(db);
  }
}

// The case name becomes part of the test name, where gtest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, FaultInjectionTest,
    ::testing::Values(
        FaultCase{"delete_once", "delete", false, test::FastParams(CipherParams::Version4())},
        FaultCase{"delete_crash", "delete", true, test::FastParams(CipherParams::Version4())},
        FaultCase{"wal_once", "wal", false, test::FastParams(CipherParams::Version3())},
        FaultCase{"wal_crash", "wal", true, test::FastParams(CipherParams::Version3())}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ndb
