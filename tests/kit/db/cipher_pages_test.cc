// What the cipher does page by page: a checkpoint moves the WAL's pages into
// the file as they were enciphered, and they open there.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "db_test_util.h"
#include "kit/db/sqlite_db.h"

namespace ndb {
namespace {

constexpr int kWalHeader = 32;
constexpr int kFrameHeader = 24;

uint32_t BigEndian4(const std::string& bytes, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

TEST(CipherPagesTest, CheckpointWritesTheFramesCiphertextIntoTheFile) {
  test::ScratchDir dir;
  const std::string path = dir.File("a.db");
  for (const CipherParams& base : {CipherParams::Version4(), CipherParams::Version3()}) {
    const CipherParams params = test::FastParams(base);
    const int ps = params.page_size;
    SCOPED_TRACE(ps);
    std::remove(path.c_str());
    SQLiteDB db;
    ASSERT_TRUE(db.Open(path, "k", SQLiteDB::kDefaultOpenFlags, params));
    ASSERT_TRUE(db.UseWriteAheadLog());
    ASSERT_EQ(db.Exec("PRAGMA wal_autocheckpoint=0; CREATE TABLE t(a);"
                      "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 50)"
                      " INSERT INTO t SELECT printf('%.*c', 300, 'x') FROM c;"
                      "UPDATE t SET a = a || 'y' WHERE rowid % 3 = 0"),
              SQLITE_OK);
    // The last frame of each page is what the checkpoint moves.
    const std::string wal = test::ReadFileBytes(path + "-wal");
    std::map<uint32_t, std::string> last_frames;
    for (size_t at = kWalHeader; at + kFrameHeader + ps <= wal.size(); at += kFrameHeader + ps) {
      last_frames[BigEndian4(wal, at)] = wal.substr(at + kFrameHeader, ps);
    }
    ASSERT_GT(last_frames.size(), 3u);
    ASSERT_EQ(db.Exec("PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_OK);
    const std::string file = test::ReadFileBytes(path);
    for (const auto& [pgno, frame] : last_frames) {
      EXPECT_EQ(file.substr((pgno - 1) * ps, ps) == frame, true) << "page " << pgno;
    }
    ASSERT_TRUE(db.Close());
    ASSERT_TRUE(db.Open(path, "k", SQLiteDB::kDefaultOpenFlags, params));
    EXPECT_EQ(test::Rows(db.handle(), "PRAGMA integrity_check")[0], "ok");
    EXPECT_EQ(test::Rows(db.handle(), "SELECT count(*), sum(length(a)) FROM t")[0], "50|15016");
  }
}

}  // namespace
}  // namespace ndb
