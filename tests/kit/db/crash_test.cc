// A crash at every write point of a run that reuses its log (a WAL reset
// after a checkpoint, a persistent journal): the files as the crash left them,
// torn write included, open with a committed state.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db_test_util.h"
#include "hook_vfs.h"
#include "kit/db/cipher_vfs.h"

namespace ndb {
namespace {

// The run's writes are counted; at write |crash_at| the files are copied as a
// crash would leave them (with half of that write on disk when |torn|), and
// every later write fails.
struct Crash {
  std::string path;  // the database; its -wal and -journal go with it
  std::string copy;  // where the crashed files go
  int writes = 0;
  int crash_at = 0;  // 0: never
  bool torn = false;
  bool crashed = false;
};
Crash g_crash;

void CopyCrashedFiles() {
  namespace fs = std::filesystem;
  for (const char* suffix : {"", "-wal", "-journal"}) {
    std::error_code ec;
    fs::remove(g_crash.copy + suffix, ec);
    if (fs::exists(g_crash.path + suffix))
      fs::copy_file(g_crash.path + suffix, g_crash.copy + suffix);
  }
}

// The cipher VFS over the crashing one.
const char* RegisterCrashVfs() {
  test::HookVfs& vfs = test::HookVfs::Get("zp-test-crash");
  vfs.set_on_write([](sqlite3_file* real, const void* buf, int amt, sqlite3_int64 off) {
    if (g_crash.crashed) return SQLITE_IOERR_WRITE;
    ++g_crash.writes;
    if (g_crash.writes == g_crash.crash_at) {
      if (g_crash.torn && amt > 1) test::HookVfs::WriteThrough(real, buf, amt / 2, off);
      CopyCrashedFiles();
      g_crash.crashed = true;
      return SQLITE_IOERR_WRITE;
    }
    return test::HookVfs::WriteThrough(real, buf, amt, off);
  });
  return vfs.cipher_name();
}

constexpr char kCrashKey[] = "crash key";
constexpr char kCrashStateSql[] = "SELECT count(*), total(length(v)), total(id) FROM t";

struct CrashCase {
  const char* name;
  const char* journal_mode;
  CipherParams::Mode mode = CipherParams::Mode::kCbcHmac;
};

class CrashTest : public ::testing::TestWithParam<CrashCase> {
 protected:
  void SetUp() override {
    crash_vfs_ = RegisterCrashVfs();
    g_crash = {};
    g_crash.path = dir_.File("t.db");
    g_crash.copy = dir_.File("crashed.db");
  }
  void TearDown() override { g_crash = {}; }

  // Small pages, so a transaction spans many frames and records.
  const CipherParams params_ = [] {
    CipherParams params = test::FastParams(CipherParams::Version3());
    params.mode = GetParam().mode;
    return params;
  }();

  // The file every run starts from: rows committed, the log checkpointed.
  std::string MakeBase() {
    sqlite3* db = test::OpenKeyed(g_crash.path, kCrashKey, params_);
    EXPECT_NE(db, nullptr);
    test::Exec(db, std::string("PRAGMA journal_mode=") + GetParam().journal_mode);
    test::Exec(db,
               "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT);"
               "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 60) "
               "INSERT INTO t SELECT i, printf('%.*c', 100 + i % 50, 'a') FROM c;");
    sqlite3_close(db);
    return test::ReadFileBytes(g_crash.path);
  }

  // A large transaction, a checkpoint, then two small ones that write the log
  // from its start again over the frames or records of the first. Appends
  // the state after each commit that returned; false once one failed.
  static bool Run(sqlite3* db, std::vector<std::string>* states) {
    static const char* const kSteps[] = {
        "UPDATE t SET v = v || 'large' WHERE id % 2 = 0;"
        "INSERT INTO t(v) SELECT v || v FROM t WHERE id < 30;",
        "PRAGMA wal_checkpoint(PASSIVE)",
        "UPDATE t SET v = 'small' WHERE id % 9 = 0;",
        "DELETE FROM t WHERE id % 11 = 0;",
    };
    for (const char* step : kSteps) {
      const bool checkpoint = std::string(step).rfind("PRAGMA", 0) == 0;
      if (checkpoint) {
        if (test::Rows(db, step)[0].rfind("ERROR", 0) == 0) return false;
        continue;
      }
      if (test::Exec(db, std::string("BEGIN;") + step + "COMMIT;") != SQLITE_OK) {
        test::Exec(db, "ROLLBACK");
        return false;
      }
      states->push_back(test::Rows(db, kCrashStateSql)[0]);
    }
    return true;
  }

  test::ScratchDir dir_;
  const char* crash_vfs_ = nullptr;
};

TEST_P(CrashTest, EveryCrashPointAfterLogReuseOpensWithACommittedState) {
  const std::string base = MakeBase();
  auto restore = [&] {
    for (const char* suffix : {"", "-wal", "-journal", "-shm"}) {
      std::remove((g_crash.path + suffix).c_str());
    }
    FILE* f = std::fopen(g_crash.path.c_str(), "wb");
    std::fwrite(base.data(), 1, base.size(), f);
    std::fclose(f);
  };
  std::string before;
  {
    sqlite3* db = test::OpenKeyed(g_crash.path, kCrashKey, params_);
    before = test::Rows(db, kCrashStateSql)[0];
    sqlite3_close(db);
  }
  restore();
  std::vector<std::string> states;
  {
    sqlite3* db = test::OpenKeyed(g_crash.path, kCrashKey, params_, nullptr, crash_vfs_);
    ASSERT_NE(db, nullptr);
    test::Exec(db, "PRAGMA wal_autocheckpoint=0");
    ASSERT_TRUE(Run(db, &states));
    sqlite3_close(db);
  }
  const int writes = g_crash.writes;
  ASSERT_GT(writes, 10);
  for (bool torn : {false, true}) {
    for (int n = 1; n <= writes; ++n) {
      SCOPED_TRACE(std::string(torn ? "torn " : "") + "write " + std::to_string(n) + " of " +
                   std::to_string(writes));
      restore();
      g_crash.writes = 0;
      g_crash.crash_at = n;
      g_crash.torn = torn;
      g_crash.crashed = false;
      std::vector<std::string> committed = {before};
      sqlite3* db = test::OpenKeyed(g_crash.path, kCrashKey, params_, nullptr, crash_vfs_);
      ASSERT_NE(db, nullptr);
      test::Exec(db, "PRAGMA wal_autocheckpoint=0");
      Run(db, &committed);
      sqlite3_close_v2(db);
      g_crash.crash_at = 0;
      ASSERT_TRUE(g_crash.crashed);

      int rc = 0;
      db = test::OpenKeyed(g_crash.copy, kCrashKey, params_, &rc);
      ASSERT_NE(db, nullptr) << rc;
      EXPECT_EQ(test::Rows(db, "PRAGMA integrity_check")[0], "ok");
      // The last commit that returned, or the one under way if its commit
      // reached the file before the crash.
      const std::string state = test::Rows(db, kCrashStateSql)[0];
      const size_t last = committed.size() - 1;
      const bool known =
          state == committed[last] || (last < states.size() && state == states[last]);
      EXPECT_TRUE(known) << state << " after " << last << " commits";
      sqlite3_close(db);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CrashTest,
                         ::testing::Values(CrashCase{"wal", "wal"},
                                           CrashCase{"persistent_journal", "persist"},
                                           CrashCase{"gcm_wal", "wal", CipherParams::Mode::kGcm}),
                         [](const ::testing::TestParamInfo<CrashCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace ndb
