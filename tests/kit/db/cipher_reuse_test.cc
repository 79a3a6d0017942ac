// What the cipher keeps from one page to the next: keyed contexts, the last
// page 1 it decrypted, the record header it just wrote, the pages it read
// ahead of a scan, and memory-mapped reads of plain files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db_test_util.h"
#include "kit/db/cipher_vfs.h"
#include "kit/db/page_cipher.h"

namespace ndb {
namespace {

using test::Exec;
using test::FlipByte;
using test::OpenKeyed;
using test::Rows;

const CipherParams kParams = test::FastParams(CipherParams::Version4());

// A connection that keeps page 1 decrypted still sees every change to it on
// disk: another connection's commit, and a flipped byte.
TEST(CipherReuseTest, KeptPageOneNeverHidesAChange) {
  test::ScratchDir dir;
  const std::string path = dir.File("a.db");
  sqlite3* a = OpenKeyed(path, "k", kParams);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(Exec(a, "CREATE TABLE t(v)"), SQLITE_OK);
  sqlite3* b = OpenKeyed(path, "k", kParams);
  ASSERT_NE(b, nullptr);
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(Exec(round % 2 ? b : a, "INSERT INTO t VALUES(" + std::to_string(round) + ")"),
              SQLITE_OK);
    EXPECT_EQ(Rows(a, "SELECT count(*), sum(v) FROM t")[0],
              std::to_string(round) + "|" + std::to_string(round * (round + 1) / 2));
    EXPECT_EQ(Rows(b, "SELECT count(*) FROM t")[0], std::to_string(round));
  }
  sqlite3_close(b);
  FlipByte(path, 40);
  EXPECT_EQ(Rows(a, "SELECT count(*) FROM t")[0], "ERROR " + std::to_string(SQLITE_CORRUPT));
  EXPECT_EQ(sqlite3_extended_errcode(a), SQLITE_CORRUPT);
  sqlite3_close(a);
}

// A page that fails to authenticate leaves the connection's contexts fit for
// every other page, to read and to write.
TEST(CipherReuseTest, FailedPageLeavesOtherPagesReadableAndWritable) {
  test::ScratchDir dir;
  const std::string path = dir.File("a.db");
  sqlite3* db = OpenKeyed(path, "k", kParams);
  ASSERT_NE(db, nullptr);
  // t1's root is page 2, t2's page 3; one row each stays in its root.
  ASSERT_EQ(Exec(db,
                 "CREATE TABLE t1(v); CREATE TABLE t2(v);"
                 "INSERT INTO t1 VALUES('one'); INSERT INTO t2 VALUES('two')"),
            SQLITE_OK);
  sqlite3_close(db);
  FlipByte(path, 2L * kParams.page_size + 100);

  db = OpenKeyed(path, "k", kParams);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(db, "SELECT v FROM t2")[0], "ERROR " + std::to_string(SQLITE_CORRUPT));
  EXPECT_EQ(Rows(db, "SELECT v FROM t1")[0], "one");
  ASSERT_EQ(Exec(db, "INSERT INTO t1 VALUES('three')"), SQLITE_OK);
  sqlite3_close(db);
  db = OpenKeyed(path, "k", kParams);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(db, "SELECT group_concat(v) FROM t1")[0], "one,three");
  sqlite3_close(db);
}

// Two writers take turns on one WAL that restarts after every checkpoint, so
// each writes frames where the other wrote frames of other pages before.
TEST(CipherReuseTest, WritersTakingTurnsOverARestartedWal) {
  test::ScratchDir dir;
  const std::string path = dir.File("a.db");
  sqlite3* a = OpenKeyed(path, "k", kParams);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(Rows(a, "PRAGMA journal_mode=wal")[0], "wal");
  ASSERT_EQ(Exec(a, "PRAGMA wal_autocheckpoint=0; CREATE TABLE t(id INTEGER PRIMARY KEY, v)"),
            SQLITE_OK);
  sqlite3* b = OpenKeyed(path, "k", kParams);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(Exec(b, "PRAGMA wal_autocheckpoint=0"), SQLITE_OK);
  int rows = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    sqlite3* writer = round % 2 ? b : a;
    sqlite3* reader = round % 2 ? a : b;
    // A few rows of different sizes move different pages into the frames.
    const int added = 3 + round * 7;
    ASSERT_EQ(Exec(writer, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" +
                               std::to_string(added) +
                               ") INSERT INTO t(v) SELECT printf('%0*d', 300 + i * 40, i) FROM n"),
              SQLITE_OK);
    rows += added;
    EXPECT_EQ(Rows(reader, "SELECT count(*) FROM t")[0], std::to_string(rows));
    EXPECT_EQ(Rows(writer, "PRAGMA wal_checkpoint(RESTART)")[0].substr(0, 2), "0|");
  }
  EXPECT_EQ(Rows(a, "PRAGMA integrity_check")[0], "ok");
  sqlite3_close(b);
  sqlite3_close(a);
  sqlite3* db = OpenKeyed(path, "k", kParams);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(db, "SELECT count(*) FROM t")[0], std::to_string(rows));
  sqlite3_close(db);
}

// A scan reads pages ahead in one read; another connection's commit, moved
// into the file by a checkpoint or written there from a rollback journal,
// is seen at the next transaction all the same, also on a page the scan read
// ahead last, and a flipped byte among pages read ahead is still an error.
TEST(CipherReuseTest, PagesReadAheadNeverHideAChange) {
  for (const char* mode : {"wal", "delete"}) {
    SCOPED_TRACE(mode);
    test::ScratchDir dir;
    const std::string path = dir.File("a.db");
    sqlite3* a = OpenKeyed(path, "k", kParams);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(Rows(a, std::string("PRAGMA journal_mode=") + mode)[0], mode);
    // About 150 pages of t, more than one read ahead holds; u's only page
    // is the file's last, which the end of a scan of t reads ahead.
    ASSERT_EQ(Exec(a,
                   "CREATE TABLE t(id INTEGER PRIMARY KEY, v);"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300)"
                   " INSERT INTO t SELECT i, printf('%.*c', 1800, 'a') FROM n;"
                   "CREATE TABLE u(v); INSERT INTO u VALUES('u0')"),
              SQLITE_OK);
    sqlite3_close(a);
    a = OpenKeyed(path, "k", kParams);
    sqlite3* b = OpenKeyed(path, "k", kParams);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    constexpr char kScan[] = "SELECT count(*), min(v) = max(v) FROM t";
    for (int round = 1; round <= 3; ++round) {
      SCOPED_TRACE(round);
      EXPECT_EQ(Rows(a, kScan)[0], "300|1");
      const std::string value = "u" + std::to_string(round);
      ASSERT_EQ(Exec(b, "UPDATE u SET v = '" + value + "'"), SQLITE_OK);
      if (*mode == 'w') {
        ASSERT_EQ(Exec(b, "PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_OK);
      }
      EXPECT_EQ(Rows(a, "SELECT v FROM u")[0], value);
    }
    sqlite3_close(b);
    sqlite3_close(a);
    FlipByte(path, 100L * kParams.page_size + 500);
    a = OpenKeyed(path, "k", kParams);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Rows(a, kScan)[0], "ERROR " + std::to_string(SQLITE_CORRUPT));
    sqlite3_close(a);
  }
}

// Memory-mapped reads, when asked for, serve plain files; encrypted files
// still read and write through the cipher.
TEST(CipherReuseTest, MappedReadsLeaveEncryptedFilesEncrypted) {
  constexpr char kMarker[] = "mapped-marker-text";
  for (const char* key : {"", "k"}) {
    SCOPED_TRACE(*key ? "encrypted" : "plain");
    test::ScratchDir dir;
    const std::string path = dir.File("a.db");
    sqlite3* db = OpenKeyed(path, key, kParams);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(Exec(db,
                   "PRAGMA mmap_size=1048576; CREATE TABLE t(v);"
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200)"
                   " INSERT INTO t SELECT '" +
                       std::string(kMarker) + "' || i FROM n"),
              SQLITE_OK);
    sqlite3_close(db);
    db = OpenKeyed(path, key, kParams);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(Exec(db, "PRAGMA mmap_size=1048576"), SQLITE_OK);
    EXPECT_EQ(Rows(db, "SELECT count(*) FROM t WHERE v LIKE 'mapped-marker-text%'")[0], "200");
    ASSERT_EQ(Exec(db, "UPDATE t SET v = v || '!' WHERE rowid % 3 = 0"), SQLITE_OK);
    EXPECT_EQ(Rows(db, "PRAGMA integrity_check")[0], "ok");
    sqlite3_close(db);
    const bool visible = test::ReadFileBytes(path).find(kMarker) != std::string::npos;
    EXPECT_EQ(visible, !*key);
  }
}

// The random bytes of a page (its IV, and the fill after the HMAC where the
// reserve has room) come from a pool refilled a block at a time: across many
// refills no two encryptions of one page share them, and each decrypts.
TEST(CipherReuseTest, EveryEncryptionTakesFreshRandomBytes) {
  for (const CipherParams& base :
       {CipherParams::Version4(), CipherParams::Version3(), CipherParams::Gcm()}) {
    const CipherParams params = test::FastParams(base);
    const bool gcm = params.mode == CipherParams::Mode::kGcm;
    SCOPED_TRACE(gcm ? "gcm" : std::to_string(params.page_size));
    const uint8_t salt[PageCipher::kSaltSize] = {9};
    std::unique_ptr<PageCipher> cipher = PageCipher::Create("k", salt, params);
    ASSERT_NE(cipher, nullptr);
    const size_t page = params.page_size;
    const size_t reserve = params.reserve_size();
    // The IV (GCM's 12-byte nonce), the HMAC (the tag), the fill.
    const size_t iv_size = gcm ? 12 : 16;
    const size_t fill = reserve - iv_size - (gcm ? 16 : params.hmac_size());
    std::vector<uint8_t> plain(page, 'p');
    std::vector<uint8_t> raw(page);
    std::vector<uint8_t> back(page);
    std::fill(plain.end() - reserve, plain.end(), 0);
    std::set<std::string> ivs;
    std::set<std::string> fills;
    for (int i = 0; i < 300; ++i) {
      ASSERT_TRUE(cipher->Encrypt(7, plain.data(), raw.data()));
      const auto iv = raw.begin() + static_cast<ptrdiff_t>(page - reserve);
      ivs.emplace(iv, iv + static_cast<ptrdiff_t>(iv_size));
      fills.emplace(raw.end() - static_cast<ptrdiff_t>(fill), raw.end());
      ASSERT_TRUE(cipher->Decrypt(7, raw.data(), back.data()));
      ASSERT_EQ(back, plain);
    }
    EXPECT_EQ(ivs.size(), 300u);
    // Four bytes of fill may repeat by chance among 300.
    if (fill >= 8) {
      EXPECT_EQ(fills.size(), 300u);
    }
  }
}

}  // namespace
}  // namespace ndb
