// What opening an encrypted file costs: keys derived once per process and
// file, never handed to a file with another salt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db_test_util.h"
#include "kit/db/page_cipher.h"
#include "kit/db/sqlite_db.h"

namespace ndb {
namespace {

class CipherStartTest : public ::testing::Test {
 protected:
  // Opens |path| with |key| and answers the derivations the open ran; the
  // rows of "t" go to |rows| when it opened.
  uint64_t OpenCounting(const std::string& path, const std::string& key, const CipherParams& params,
                        bool* opened, std::vector<std::string>* rows = nullptr) {
    const uint64_t before = PageCipher::DerivationCount();
    SQLiteDB db;
    *opened = db.Open(path, key, SQLiteDB::kDefaultOpenFlags, params);
    if (*opened && rows) *rows = test::Rows(db.handle(), "SELECT a FROM t");
    return PageCipher::DerivationCount() - before;
  }

  // An open of |path| with |key|: whether it opens and how many
  // derivations it runs.
  struct OpenCase {
    const char* name;
    std::string path;
    std::string key;
    CipherParams params;
    bool opens;
    uint64_t derivations;
  };
  void Check(const OpenCase& c) {
    SCOPED_TRACE(c.name);
    bool opened = false;
    std::vector<std::string> rows;
    EXPECT_EQ(OpenCounting(c.path, c.key, c.params, &opened, &rows), c.derivations);
    EXPECT_EQ(opened, c.opens);
    if (c.opens) {
      EXPECT_EQ(rows, std::vector<std::string>{c.path});
    }
  }

  test::ScratchDir dir_;
  const CipherParams params_ = test::FastParams(CipherParams::Version4());
};

TEST_F(CipherStartTest, KeysAreDerivedOncePerFileAndNeverServeAnotherSalt) {
  const std::string a = dir_.File("a.db");
  const std::string b = dir_.File("b.db");
  // The second file, under the same key, has a salt of its own.
  for (const std::string& path : {a, b}) {
    const uint64_t before = PageCipher::DerivationCount();
    SQLiteDB db;
    ASSERT_TRUE(db.Open(path, "same key", SQLiteDB::kDefaultOpenFlags, params_));
    EXPECT_EQ(PageCipher::DerivationCount(), before + 1);
    ASSERT_EQ(db.Exec("CREATE TABLE t(a); INSERT INTO t VALUES('" + path + "')"), SQLITE_OK);
  }
  CipherParams more_rounds = params_;
  ++more_rounds.kdf_iterations;
  const OpenCase cases[] = {
      {"same file again", a, "same key", params_, true, 0},
      {"other file, same key", b, "same key", params_, true, 0},
      {"other key", a, "other key", params_, false, 1},
      {"other key again", a, "other key", params_, false, 0},
      {"other rounds", a, "same key", more_rounds, false, 1},
  };
  for (const OpenCase& c : cases) Check(c);
}

// A key drawn at random keys its file as it stands; a file keyed through the
// key's derivation before is rewritten once, then opens without one.
TEST_F(CipherStartTest, DrawnKeyKeysPagesRawAndOlderFilesAreRewrittenOnce) {
  const std::string drawn(64, 'a');
  const std::string other = std::string(63, 'a') + "b";
  CipherParams raw = params_;
  raw.raw_key = true;
  const std::string made_raw = dir_.File("raw.db");
  const std::string made_stretched = dir_.File("stretched.db");
  for (const auto& [path, params] :
       {std::pair{made_raw, raw}, std::pair{made_stretched, params_}}) {
    SQLiteDB db;
    ASSERT_TRUE(db.Open(path, drawn, SQLiteDB::kDefaultOpenFlags, params));
    ASSERT_TRUE(db.UseWriteAheadLog());
    ASSERT_EQ(db.Exec("CREATE TABLE t(a); INSERT INTO t VALUES('" + path + "')"), SQLITE_OK);
  }
  const OpenCase cases[] = {
      {"raw file, raw key", made_raw, drawn, raw, true, 0},
      // A refused raw key is tried as a file keyed before raw keys.
      {"raw file, other raw key", made_raw, other, raw, false, 1},
      {"raw file, the text derived", made_raw, drawn, params_, false, 1},
      // Keys derived in this process are remembered, so the rewrite costs none here.
      {"older file, rewritten", made_stretched, drawn, raw, true, 0},
      {"older file, now raw", made_stretched, drawn, raw, true, 0},
      // The rewrite drew a new salt, whose derivation is new.
      {"older file, no longer derived", made_stretched, drawn, params_, false, 1},
  };
  for (const OpenCase& c : cases) Check(c);
  // Opened raw without the file's old derivation: the file itself was rewritten.
  int rc = 0;
  sqlite3* db = test::OpenKeyed(made_stretched, drawn, raw, &rc);
  EXPECT_EQ(rc, SQLITE_OK);
  sqlite3_close(db);
}

}  // namespace
}  // namespace ndb
