// Every write of a transaction is made to fail in turn, once (a transient
// error) or from then on (a crash); the file must then open with its last
// committed state.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>

#include "db_test_util.h"
#include "kit/db/cipher_vfs.h"

namespace ndb {
namespace {

constexpr char kFaultVfs[] = "zp-test-fault";
constexpr char kCipherOverFaultVfs[] = "zp-test-cipher-over-fault";

std::atomic<int> g_write_count{0};
std::atomic<int> g_fail_at{0};  // 0: never
std::atomic<bool> g_fail_after{false};

struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int FaultWrite(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 off) {
  const int n = ++g_write_count;
  const int at = g_fail_at.load();
  if (at != 0 && (n == at || (g_fail_after && n > at))) return SQLITE_IOERR_WRITE;
  return RealOf(f)->pMethods->xWrite(RealOf(f), buf, amt, off);
}
int FaultClose(sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); }
int FaultRead(sqlite3_file* f, void* b, int a, sqlite3_int64 o) {
  return RealOf(f)->pMethods->xRead(RealOf(f), b, a, o);
}
int FaultTruncate(sqlite3_file* f, sqlite3_int64 s) {
  return RealOf(f)->pMethods->xTruncate(RealOf(f), s);
}
int FaultSync(sqlite3_file* f, int fl) { return RealOf(f)->pMethods->xSync(RealOf(f), fl); }
int FaultFileSize(sqlite3_file* f, sqlite3_int64* s) {
  return RealOf(f)->pMethods->xFileSize(RealOf(f), s);
}
int FaultLock(sqlite3_file* f, int l) { return RealOf(f)->pMethods->xLock(RealOf(f), l); }
int FaultUnlock(sqlite3_file* f, int l) { return RealOf(f)->pMethods->xUnlock(RealOf(f), l); }
int FaultCheck(sqlite3_file* f, int* o) {
  return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), o);
}
int FaultControl(sqlite3_file* f, int op, void* a) {
  return RealOf(f)->pMethods->xFileControl(RealOf(f), op, a);
}
int FaultSector(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int FaultDevice(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
int FaultShmMap(sqlite3_file* f, int r, int s, int e, void volatile** o) {
  return RealOf(f)->pMethods->xShmMap(RealOf(f), r, s, e, o);
}
int FaultShmLock(sqlite3_file* f, int o, int n, int fl) {
  return RealOf(f)->pMethods->xShmLock(RealOf(f), o, n, fl);
}
void FaultShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int FaultShmUnmap(sqlite3_file* f, int d) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), d); }

const sqlite3_io_methods kFaultMethods = {2,
                                          FaultClose,
                                          FaultRead,
                                          FaultWrite,
                                          FaultTruncate,
                                          FaultSync,
                                          FaultFileSize,
                                          FaultLock,
                                          FaultUnlock,
                                          FaultCheck,
                                          FaultControl,
                                          FaultSector,
                                          FaultDevice,
                                          FaultShmMap,
                                          FaultShmLock,
                                          FaultShmBarrier,
                                          FaultShmUnmap,
                                          nullptr,
                                          nullptr};

sqlite3_vfs g_fault_vfs;

int FaultOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
  sqlite3_vfs* root = static_cast<sqlite3_vfs*>(vfs->pAppData);
  FaultFile* f = reinterpret_cast<FaultFile*>(file);
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  int rc = root->xOpen(root, name, f->real, flags, out);
  file->pMethods = rc == SQLITE_OK ? &kFaultMethods : nullptr;
  return rc;
}

void RegisterFaultVfs() {
  if (sqlite3_vfs_find(kFaultVfs)) return;
  sqlite3_vfs* root = sqlite3_vfs_find(nullptr);
  g_fault_vfs = *root;
  g_fault_vfs.pNext = nullptr;
  g_fault_vfs.zName = kFaultVfs;
  g_fault_vfs.pAppData = root;
  g_fault_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + root->szOsFile;
  g_fault_vfs.xOpen = FaultOpen;
  sqlite3_vfs_register(&g_fault_vfs, 0);
  RegisterCipherVfs(kCipherOverFaultVfs, &g_fault_vfs);
}

constexpr char kKey[] = "fault key";
constexpr char kStateSql[] = "SELECT count(*), sum(length(v)), sum(id) FROM t";

struct FaultCase {
  const char* name;
  const char* journal_mode;
  bool fail_after;
  CipherParams params;
};

class FaultInjectionTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override { RegisterFaultVfs(); }
  void TearDown() override { g_fail_at = 0; }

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
    sqlite3_close(db);
    return state;
  }

  // Runs one transaction with the N-th write failing; true when it committed.
  bool RunFaultyTransaction(const std::string& path, int fail_at) {
    g_write_count = 0;
    g_fail_after = GetParam().fail_after;
    g_fail_at = fail_at;
    sqlite3* db = test::OpenKeyed(path, kKey, GetParam().params, nullptr, kCipherOverFaultVfs);
    bool committed = false;
    if (db) {
      committed = test::Exec(db,
                             "BEGIN;"
                             "UPDATE t SET v = v || 'changed' WHERE id % 3 = 0;"
                             "DELETE FROM t WHERE id % 7 = 0;"
                             "INSERT INTO t(v) SELECT v || v FROM t WHERE id < 60;"
                             "COMMIT;") == SQLITE_OK;
      if (!committed) test::Exec(db, "ROLLBACK");
      sqlite3_close_v2(db);
    }
    g_fail_at = 0;
    return committed;
  }

  test::ScratchDir dir_;
};

TEST_P(FaultInjectionTest, EveryFailedWriteLeavesLastCommittedState) {
  const std::string base_path = dir_.File("base.db");
  const std::string before = MakeBase(base_path);
  const std::string base_bytes = test::ReadFileBytes(base_path);

  // The state after the transaction, and how many writes it takes.
  const std::string path = dir_.File("t.db");
  auto restore = [&] {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
      std::remove((path + suffix).c_str());
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(base_bytes.data(), 1, base_bytes.size(), f);
    std::fclose(f);
  };
  restore();
  ASSERT_TRUE(RunFaultyTransaction(path, 0));
  const int total_writes = g_write_count;
  sqlite3* db = test::OpenKeyed(path, kKey, GetParam().params);
  ASSERT_NE(db, nullptr);
  const std::string after = test::Rows(db, kStateSql)[0];
  sqlite3_close(db);
  ASSERT_NE(before, after);
  ASSERT_GT(total_writes, 3);

  for (int n = 1; n <= total_writes; ++n) {
    SCOPED_TRACE("failing write " + std::to_string(n) + " of " + std::to_string(total_writes));
    restore();
    const bool committed = RunFaultyTransaction(path, n);
    db = test::OpenKeyed(path, kKey, GetParam().params);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(test::Rows(db, "PRAGMA integrity_check")[0], "ok");
    EXPECT_EQ(test::Rows(db, kStateSql)[0], committed ? after : before);
    sqlite3_close(db);
  }
}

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
