// The page cache a connection gets by the page form of its file: a large one
// where every read from the file costs an HMAC, the engine's own elsewhere
// (a large cache makes a first scan of a big file slower).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "db_test_util.h"
#include "kit/db/cipher_params.h"
#include "kit/db/sqlite_db.h"

namespace ndb {
namespace {

// Only pages that cost an HMAC at every read get the large page cache; GCM
// and plain files keep the engine's default, when made and when reopened.
TEST(PageCacheTest, FollowsThePageForm) {
  test::ScratchDir dir;
  const CipherParams version4 = test::FastParams(CipherParams::Version4());
  sqlite3* bare = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &bare), SQLITE_OK);
  const std::string engine_default = test::Rows(bare, "PRAGMA cache_size")[0];
  sqlite3_close(bare);
  const struct {
    const char* name;
    std::string key;
    CipherParams params;
    std::string cache_size;
  } cases[] = {
      {"plain", "", version4, engine_default},
      {"version 4", "k", version4, "-65536"},
      {"version 3", "k", test::FastParams(CipherParams::Version3()), "-65536"},
      {"gcm", "k", test::FastParams(CipherParams::Gcm()), engine_default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(std::string(c.name) + ".db");
    for (int open = 0; open < 2; ++open) {
      SQLiteDB db;
      ASSERT_TRUE(db.Open(path, c.key, SQLiteDB::kDefaultOpenFlags, c.params));
      ASSERT_EQ(db.Exec("CREATE TABLE IF NOT EXISTS t(a)"), SQLITE_OK);
      EXPECT_EQ(test::Rows(db.handle(), "PRAGMA cache_size")[0], c.cache_size) << open;
    }
  }
}

}  // namespace
}  // namespace ndb
