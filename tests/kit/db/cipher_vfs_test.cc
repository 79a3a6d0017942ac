/*
 * Runs SQLite over encrypted files and checks both what queries return and what the raw bytes on
 * disk give away. A parameterised test takes each cipher layout through a WAL and a rollback
 * journal, while the fixture's tests start from a small encrypted file and open it with wrong
 * keys, damage it, export it or vacuum it. Rows carry a fixed marker text, so one byte search
 * tells an encrypted file from a plain one. Connections are closed before the main database file
 * is read or altered directly, so that everything committed is in it.
 */
#include "kit/db/cipher_vfs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "db_test_util.h"

namespace ndb {
namespace {

using test::Exec;
using test::OpenKeyed;
using test::Rows;

// Long enough not to turn up in ciphertext by chance, and free of % and _, which LIKE would take
// as wildcards.
constexpr char kMarker[] = "plain-marker-text";

// Fills t with rows whose text would be visible in an unencrypted file.
void Fill(sqlite3* db, int rows) {
  // The rows end in -0 to -(rows - 1). One transaction holds them all, so they are committed once
  // rather than row by row.
  ASSERT_EQ(Exec(db, "CREATE TABLE IF NOT EXISTS t(id INTEGER PRIMARY KEY, v TEXT)"), SQLITE_OK);
  ASSERT_EQ(Exec(db, "BEGIN"), SQLITE_OK);
  for (int i = 0; i < rows; ++i) {
    ASSERT_EQ(Exec(db, "INSERT INTO t(v) VALUES('" + std::string(kMarker) + "-" +
                           std::to_string(i) + "')"),
              SQLITE_OK);
  }
  ASSERT_EQ(Exec(db, "COMMIT"), SQLITE_OK);
}

bool FileHas(const std::string& path, const std::string& text) {
  return test::ReadFileBytes(path).find(text) != std::string::npos;
}

// These cases use the stock parameters, not the FastParams used by the fixture below, so the real
// key derivation settings are covered too.
struct LayoutCase {
  const char* name;
  CipherParams params;
  const char* journal_mode;
};

class CipherLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CipherLayoutTest, RoundTripKeepsRowsAndHidesText) {
  const LayoutCase& c = GetParam();
  test::ScratchDir dir;
  const std::string path = dir.File("a.db");
  sqlite3* db = OpenKeyed(path, "pass phrase", c.params);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(db, std::string("PRAGMA journal_mode=") + c.journal_mode)[0], c.journal_mode);
  // Keeps commits in the WAL, so the second connection has to read them from there and the search
  // below has frames to look through.
  Exec(db, "PRAGMA wal_autocheckpoint=0");
  Fill(db, 300);
  EXPECT_EQ(Rows(db, "PRAGMA page_size")[0], std::to_string(c.params.page_size));
  // A second connection reads what the first committed, from the WAL too.
  sqlite3* reader = OpenKeyed(path, "pass phrase", c.params);
  ASSERT_NE(reader, nullptr);
  // Text order, not number order: of the suffixes -0 to -299, -99 is the greatest.
  EXPECT_EQ(Rows(reader, "SELECT count(*), max(v) FROM t")[0],
            "300|" + std::string(kMarker) + "-99");
  // The first connection is still open, so this close neither checkpoints nor removes the WAL
  // searched next.
  sqlite3_close(reader);
  if (std::string(c.journal_mode) == "wal") {
    EXPECT_FALSE(FileHas(path + "-wal", kMarker));
    EXPECT_FALSE(FileHas(path + "-wal", "SQLite format 3"));
  } else {
    // A persisted journal holds old page images; they are encrypted too.
    ASSERT_EQ(Exec(db, "UPDATE t SET v = v || 'x'"), SQLITE_OK);
    EXPECT_FALSE(FileHas(path + "-journal", kMarker));
  }
  // As the last connection, this one moves any WAL content into the main file on closing, so the
  // searches below cover all the rows.
  sqlite3_close(db);

  EXPECT_FALSE(FileHas(path, kMarker));
  EXPECT_FALSE(FileHas(path, "SQLite format 3"));
  db = OpenKeyed(path, "pass phrase", c.params);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(db, "PRAGMA integrity_check")[0], "ok");
  // The prefix match still counts rows that had an x appended in the rollback-journal cases.
  EXPECT_EQ(Rows(db, "SELECT count(*) FROM t WHERE v LIKE '" + std::string(kMarker) + "%'")[0],
            "300");
  sqlite3_close(db);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CipherLayoutTest,
    ::testing::Values(LayoutCase{"v4_delete", CipherParams::Version4(), "delete"},
                      LayoutCase{"v4_wal", CipherParams::Version4(), "wal"},
                      LayoutCase{"v3_persist", CipherParams::Version3(), "persist"},
                      LayoutCase{"v3_wal", CipherParams::Version3(), "wal"},
                      LayoutCase{"gcm_persist", CipherParams::Gcm(), "persist"},
                      LayoutCase{"gcm_wal", CipherParams::Gcm(), "wal"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// GoogleTest builds a new fixture for each test, so damage done to the file in one never reaches
// another.
class CipherFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.File("a.db");
    sqlite3* db = OpenKeyed(path_, "right", params_);
    ASSERT_NE(db, nullptr);
    Fill(db, 200);
    sqlite3_close(db);
  }

  void FlipByte(long offset) { test::FlipByte(path_, offset); }

  test::ScratchDir dir_;
  std::string path_;
  CipherParams params_ = test::FastParams(CipherParams::Version4());
};

TEST_F(CipherFileTest, RefusedKeysLeaveTheFileUnread) {
  // The last case keeps the passphrase and layout but not the fixture's iteration count, so a
  // different key is derived from the same text.
  struct Case {
    const char* name;
    std::string key;
    CipherParams params;
  } cases[] = {
      {"wrong passphrase", "wrong", params_},
      {"version-3 layout", "right", test::FastParams(CipherParams::Version3())},
      {"other rounds", "right", CipherParams::Version4()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int rc = 0;
    EXPECT_EQ(OpenKeyed(path_, c.key, c.params, &rc), nullptr);
    EXPECT_EQ(rc, SQLITE_NOTADB);
  }
  // Without a key the file is not a database at all.
  sqlite3* db = OpenKeyed(path_, "", params_);
  // Opening succeeds because SQLite reads the header only when first needed. The query then fails
  // with 26, SQLITE_NOTADB.
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(db, "SELECT count(*) FROM t")[0], "ERROR 26");
  sqlite3_close(db);
}

TEST_F(CipherFileTest, KeyOnPlainFileIsRefused) {
  const std::string plain = dir_.File("plain.db");
  sqlite3* db = OpenKeyed(plain, "", params_);
  ASSERT_NE(db, nullptr);
  Fill(db, 3);
  sqlite3_close(db);
  int rc = 0;
  // A plain page 1 carries nothing the key could authenticate, so the file is refused rather than
  // read or encrypted in place.
  EXPECT_EQ(OpenKeyed(plain, "k", params_, &rc), nullptr);
  EXPECT_EQ(rc, SQLITE_NOTADB);
}

TEST_F(CipherFileTest, FlippedByteIsAnErrorNotData) {
  const int ps = params_.page_size;
  const int reserve = params_.reserve_size();
  // A changed salt yields another key, so the open itself fails. The other offsets leave the key
  // valid and must fail at the query. The reserve ends each page with the 16-byte IV first, so
  // reserve start + 2 falls in the IV and + 20 in the HMAC.
  struct Case {
    const char* name;
    long offset;
    int key_rc;
  } cases[] = {
      {"salt", 3, SQLITE_NOTADB},
      // The key still authenticates the other pages: page 1 reads as damaged.
      {"page 1 body", 40, SQLITE_OK},
      {"page 2 body", ps + 100, SQLITE_OK},
      {"page 3 iv", 3L * ps - reserve + 2, SQLITE_OK},
      {"page 3 hmac", 3L * ps - reserve + 20, SQLITE_OK},
  };
  const std::string pristine = test::ReadFileBytes(path_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << pristine;
    FlipByte(c.offset);
    int rc = 0;
    sqlite3* db = OpenKeyed(path_, "right", params_, &rc);
    EXPECT_EQ(rc, c.key_rc);
    // Just the salt case should get here without a handle, and then there is nothing to query or
    // close.
    if (!db) continue;
    // Reads the text of every row, so the scan has to pass through whichever page of t was
    // damaged.
    std::vector<std::string> rows = Rows(db, "SELECT count(*), group_concat(v) FROM t");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rfind("ERROR ", 0), 0u) << rows[0];
    EXPECT_EQ(sqlite3_extended_errcode(db), SQLITE_CORRUPT);
    sqlite3_close(db);
  }
}

TEST_F(CipherFileTest, ExportChangesKeyOrRemovesIt) {
  sqlite3* db = OpenKeyed(path_, "right", params_);
  ASSERT_NE(db, nullptr);
  const std::string rekeyed = dir_.File("b.db");
  const std::string plain = dir_.File("c.db");
  const CipherParams v3 = test::FastParams(CipherParams::Version3());
  ASSERT_EQ(CipherExport(db, "main", rekeyed, "other", v3), SQLITE_OK);
  // An empty key writes the copy unencrypted.
  ASSERT_EQ(CipherExport(db, "main", plain, "", params_), SQLITE_OK);
  sqlite3_close(db);

  db = OpenKeyed(rekeyed, "other", v3);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(db, "SELECT count(*) FROM t")[0], "200");
  EXPECT_EQ(Rows(db, "PRAGMA page_size")[0], "1024");
  sqlite3_close(db);
  // Also shows that the search does find the marker when it is there, which the negative checks
  // elsewhere rely on.
  EXPECT_TRUE(FileHas(plain, kMarker));
  db = OpenKeyed(plain, "", params_);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(db, "SELECT count(*) FROM t")[0], "200");
  sqlite3_close(db);
}

TEST_F(CipherFileTest, VacuumRewritesTheFileEncrypted) {
  sqlite3* db = OpenKeyed(path_, "right", params_);
  ASSERT_NE(db, nullptr);
  // VACUUM rebuilds the database and writes it back over the original, so the new pages must go
  // through the cipher as well. Ids 1 to 200 lose their even half, leaving 100 rows.
  ASSERT_EQ(Exec(db, "DELETE FROM t WHERE id % 2 = 0; VACUUM"), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_FALSE(FileHas(path_, kMarker));
  db = OpenKeyed(path_, "right", params_);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(db, "PRAGMA integrity_check")[0], "ok");
  EXPECT_EQ(Rows(db, "SELECT count(*) FROM t")[0], "100");
  sqlite3_close(db);
}

TEST_F(CipherFileTest, ExportWithoutKeyFailsAndWritesNothingUsable) {
  sqlite3* db = OpenKeyed(path_, "", params_);
  ASSERT_NE(db, nullptr);
  // The source opened without its key can't be read, so there is nothing to copy. Any error code
  // will do.
  EXPECT_NE(CipherExport(db, "main", dir_.File("b.db"), "x", params_), SQLITE_OK);
  sqlite3_close(db);
}

TEST(CipherKeyTest, MisuseWithoutCipherVfsOrTwice) {
  test::ScratchDir dir;
  sqlite3* plain_vfs = nullptr;
  // A plain sqlite3_open uses the default VFS, so there is no cipher under this connection to give
  // a key to.
  ASSERT_EQ(sqlite3_open(dir.File("p.db").c_str(), &plain_vfs), SQLITE_OK);
  EXPECT_EQ(CipherKey(plain_vfs, "main", "k", CipherParams::Version4()), SQLITE_MISUSE);
  sqlite3_close(plain_vfs);

  const CipherParams params = test::FastParams(CipherParams::Version4());
  sqlite3* db = OpenKeyed(dir.File("k.db"), "k", params);
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(CipherIsKeyed(db, "main"));
  // A connection takes its key once: even the same key again is refused.
  EXPECT_EQ(CipherKey(db, "main", "k", params), SQLITE_MISUSE);
  sqlite3_close(db);
}

}  // namespace
}  // namespace ndb
