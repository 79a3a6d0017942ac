// What the cipher does page by page: a checkpoint moves the WAL's pages into
// the file as they were enciphered, and they open there.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "db_test_util.h"
#include "kit/db/cipher_vfs.h"
#include "kit/db/page_cipher.h"
#include "kit/db/sqlite_db.h"

namespace ndb {
namespace {

// A WAL file is a 32-byte header followed by frames, each a 24-byte header and one page image, so
// frame i starts at 32 + i * (24 + page size).
constexpr int kWalHeader = 32;
constexpr int kFrameHeader = 24;

// Reads the page number that opens a WAL frame header, most significant byte first whatever the
// host's order. The unsigned char view keeps bytes of 0x80 and up from being sign-extended.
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
    // Both rounds use one path, and a file left in the first round's format would be refused under
    // the second's parameters.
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
    // Keyed by page number and filled in file order, so a page written by both the INSERT and the
    // UPDATE ends up with its later image. Automatic checkpoints are off, which keeps all the
    // frames here to be read.
    std::map<uint32_t, std::string> last_frames;
    for (size_t at = kWalHeader; at + kFrameHeader + ps <= wal.size(); at += kFrameHeader + ps) {
      last_frames[BigEndian4(wal, at)] = wal.substr(at + kFrameHeader, ps);
    }
    // Keeps the comparison below from passing on an empty or nearly empty map.
    ASSERT_GT(last_frames.size(), 3u);
    // TRUNCATE also cuts the WAL to nothing, so its frames had to be copied out before this.
    ASSERT_EQ(db.Exec("PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_OK);
    const std::string file = test::ReadFileBytes(path);
    for (const auto& [pgno, frame] : last_frames) {
      // Pages count from 1: with 4096-byte pages, page 3 starts at 8192. Comparing to a bool makes
      // a failure print the page number instead of two binary pages.
      EXPECT_EQ(file.substr((pgno - 1) * ps, ps) == frame, true) << "page " << pgno;
    }
    ASSERT_TRUE(db.Close());
    ASSERT_TRUE(db.Open(path, "k", SQLiteDB::kDefaultOpenFlags, params));
    EXPECT_EQ(test::Rows(db.handle(), "PRAGMA integrity_check")[0], "ok");
    // 50 rows of 300 characters make 15000, and the 16 rowids divisible by 3 (3 to 48) gained one
    // each: 15016.
    EXPECT_EQ(test::Rows(db.handle(), "SELECT count(*), sum(length(a)) FROM t")[0], "50|15016");
  }
}

struct Format {
  const char* name;
  CipherParams params;
};

// The last two entries differ only in raw_key, so GCM pages are tested both under a passphrase and
// under a key given as digits.
std::vector<Format> Formats() {
  CipherParams raw = test::FastParams(CipherParams::Gcm());
  raw.raw_key = true;
  return {{"v3", test::FastParams(CipherParams::Version3())},
          {"v4", test::FastParams(CipherParams::Version4())},
          {"gcm", test::FastParams(CipherParams::Gcm())},
          {"gcm_raw", raw}};
}

// Any key text serves a passphrase; a raw key needs its 64 digits.
std::string KeyFor(const CipherParams& params, char digit = 'c') {
  // Callers pass c for the source file, d for a wrong key and e for an export target. All three
  // are hex digits, so they also form valid raw keys.
  return params.raw_key ? std::string(64, digit) : std::string("key ") + digit;
}

constexpr char kSummary[] = "SELECT count(*), sum(length(v)), max(v) FROM t";

// Row i holds 20 + i % 90 letters, so 20 to 109, and the table spans several pages. The ASSERT
// needs a void function and, when it fails, ends Fill but not the test that called it.
void Fill(sqlite3* db) {
  ASSERT_EQ(test::Exec(db,
                       "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT);"
                       "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                       "WHERE i < 400) INSERT INTO t SELECT i, printf('%.*c', 20 + i % 90, 'v') "
                       "FROM c"),
            SQLITE_OK);
}

// Every format writes and reads its pages, refuses what is not its own, and
// goes over to every other format through an export.
TEST(CipherFormatTest, EachFormatWritesReadsRefusesAndBecomesEveryOther) {
  for (const Format& from : Formats()) {
    SCOPED_TRACE(from.name);
    test::ScratchDir dir;
    const std::string path = dir.File("a.db");
    const std::string key = KeyFor(from.params);
    sqlite3* db = test::OpenKeyed(path, key, from.params);
    ASSERT_NE(db, nullptr);
    Fill(db);
    ASSERT_EQ(test::Exec(db, "UPDATE t SET v = v || 'w' WHERE id % 7 = 0"), SQLITE_OK);
    // Expected to read 400 rows, 24897 characters (24840 plus one for each of the 57 ids divisible
    // by 7), and as maximum row 91, whose 21 v's are the shortest run followed by a w.
    const std::string summary = test::Rows(db, kSummary)[0];
    sqlite3_close(db);
    const std::string pristine = test::ReadFileBytes(path);
    // Each row has at least 20 v's in a run, so ten in a row would show up if a page had been
    // written in the clear.
    ASSERT_EQ(pristine.find("vvvvvvvvvv"), std::string::npos);
    const long ps = from.params.page_size;

    int rc = 0;
    EXPECT_EQ(test::OpenKeyed(path, KeyFor(from.params, 'd'), from.params, &rc), nullptr);
    EXPECT_EQ(rc, SQLITE_NOTADB);

    // A flipped byte and a page torn half-way (its second half still the
    // bytes it had before it was last written) are errors, never data.
    const std::string older = [&] {
      // Upper-casing keeps each row's length, so the pages keep their layout while their contents
      // are enciphered anew. The pristine bytes go back before the lambda returns, since the cases
      // below start from them.
      db = test::OpenKeyed(path, key, from.params);
      test::Exec(db, "UPDATE t SET v = upper(v)");
      sqlite3_close(db);
      std::string bytes = test::ReadFileBytes(path);
      std::ofstream(path, std::ios::binary | std::ios::trunc) << pristine;
      return bytes;
    }();
    // Both cases hit page 3, which starts at 2 * ps and belongs to t. Page 1 stays whole, so the
    // key is still accepted and the error has to come from the query.
    struct Damage {
      const char* name;
      std::function<void()> apply;
    } damages[] = {
        {"flipped byte", [&] { test::FlipByte(path, 2 * ps + 7); }},
        {"torn page",
         [&] {
           std::string bytes = pristine;
           // The reserve sits at the end of a page, so the spliced half brings the other image's
           // IV and authentication bytes, which don't match the first half left in place.
           bytes.replace(2 * ps + ps / 2, ps / 2, older.substr(2 * ps + ps / 2, ps / 2));
           std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
         }},
    };
    for (const Damage& damage : damages) {
      SCOPED_TRACE(damage.name);
      // Starts each case from the undamaged file, so that damages don't add up. The temporary
      // stream closes at the end of the statement, so the bytes are written out before the next
      // open.
      std::ofstream(path, std::ios::binary | std::ios::trunc) << pristine;
      damage.apply();
      db = test::OpenKeyed(path, key, from.params);
      ASSERT_NE(db, nullptr);
      EXPECT_EQ(test::Rows(db, kSummary)[0].rfind("ERROR", 0), 0u);
      EXPECT_EQ(sqlite3_extended_errcode(db), SQLITE_CORRUPT);
      sqlite3_close(db);
    }
    // The last case left a torn page, which would make every export below fail.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << pristine;

    // Includes the source's own format, where only the key changes.
    for (const Format& to : Formats()) {
      SCOPED_TRACE(std::string("to ") + to.name);
      const std::string target = dir.File(std::string(to.name) + ".db");
      db = test::OpenKeyed(path, key, from.params);
      ASSERT_NE(db, nullptr);
      ASSERT_EQ(CipherExport(db, "main", target, KeyFor(to.params, 'e'), to.params), SQLITE_OK);
      sqlite3_close(db);
      db = test::OpenKeyed(target, KeyFor(to.params, 'e'), to.params);
      ASSERT_NE(db, nullptr);
      EXPECT_EQ(test::Rows(db, kSummary)[0], summary);
      // The export takes the target's page size, not the source's, so rows may have to be laid out
      // over new pages.
      EXPECT_EQ(test::Rows(db, "PRAGMA page_size")[0], std::to_string(to.params.page_size));
      EXPECT_EQ(test::Exec(db, "INSERT INTO t(v) VALUES('after')"), SQLITE_OK);
      sqlite3_close(db);
    }
  }
}

// A file made in one page mode opens when the other mode is asked for, and
// keeps its own mode until it is rewritten.
TEST(CipherFormatTest, FileOpensInTheModeItWasMadeIn) {
  test::ScratchDir dir;
  const CipherParams v4 = test::FastParams(CipherParams::Version4());
  const CipherParams gcm = test::FastParams(CipherParams::Gcm());
  for (const auto& [made, asked] : {std::pair{v4, gcm}, std::pair{gcm, v4}}) {
    // GCM's reserve is 32 bytes: a 12-byte nonce, a 16-byte tag and four bytes of fill. The name
    // just keeps the two files apart.
    const std::string path = dir.File(made.reserve_size() == 32 ? "gcm.db" : "v4.db");
    sqlite3* db = test::OpenKeyed(path, "k", made);
    ASSERT_NE(db, nullptr);
    Fill(db);
    sqlite3_close(db);
    db = test::OpenKeyed(path, "k", asked);
    ASSERT_NE(db, nullptr);
    // This write goes through a connection that asked for the other mode, so it is what could
    // leave pages of both modes in one file.
    EXPECT_EQ(test::Exec(db, "INSERT INTO t(v) VALUES('more')"), SQLITE_OK);
    sqlite3_close(db);
    // Every page still in its own mode.
    const std::string bytes = test::ReadFileBytes(path);
    const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
    // The file's first bytes are its salt, so the raw bytes serve as the salt argument. The cipher
    // is built with the mode the file was made in, whatever the last connection asked for.
    auto cipher = PageCipher::Create("k", raw, made);
    ASSERT_NE(cipher, nullptr);
    std::vector<uint8_t> plain(made.page_size);
    // Goes over whole pages, numbered from 1 as the cipher expects.
    for (size_t pgno = 1; pgno * made.page_size <= bytes.size(); ++pgno) {
      EXPECT_TRUE(cipher->Decrypt(static_cast<uint32_t>(pgno), raw + (pgno - 1) * made.page_size,
                                  plain.data()))
          << pgno;
    }
    db = test::OpenKeyed(path, "k", made);
    ASSERT_NE(db, nullptr);
    // Fill's 400 rows and the one added through the other mode.
    EXPECT_EQ(test::Rows(db, "SELECT count(*) FROM t")[0], "401");
    EXPECT_EQ(test::Rows(db, "PRAGMA integrity_check")[0], "ok");
    sqlite3_close(db);
  }
}

}  // namespace
}  // namespace ndb
