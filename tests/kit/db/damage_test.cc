// Damage met in a database file is found where the wrapper hands back each
// result, and by the open for a write-ahead log the engine could not take
// whole: the listener hears of it once, the connection stops writing and a
// marker remembers it; the log is kept beside the file as it lay.
#include "kit/db/damage.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "db_test_util.h"
#include "kit/db/sqlite_db.h"

namespace ndb {
namespace {

namespace fs = std::filesystem;

class DamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetDamageForTesting();
    SetDamageListener([this](const DamageReport& report) { heard_.push_back(report); });
  }
  void TearDown() override {
    SetDamageListener({});
    ForgetDamageForTesting();
  }

  bool Open(SQLiteDB& db) { return db.Open(path_, key_, SQLiteDB::kDefaultOpenFlags, params_); }

  // A table of many pages, its log taken into the file.
  void MakeFile() {
    SQLiteDB db;
    ASSERT_TRUE(Open(db));
    ASSERT_EQ(db.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT); CREATE INDEX t_v ON t(v);"
                      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                      "400) INSERT INTO t SELECT x, hex(randomblob(100)) FROM c"),
              SQLITE_OK);
    ASSERT_TRUE(db.Close());
  }

  // A leaf of |name| past its first, as dbstat names it.
  int64_t LeafOf(const std::string& name) {
    sqlite3* h = test::OpenKeyed(path_, key_, params_);
    const std::vector<std::string> rows =
        test::Rows(h, "SELECT pageno FROM dbstat WHERE name='" + name +
                          "' AND pagetype='leaf' ORDER BY pageno LIMIT 1 OFFSET 1");
    page_size_ = std::stoll(test::Rows(h, "PRAGMA page_size").front());
    sqlite3_close(h);
    return rows.size() == 1 ? std::stoll(rows.front()) : -1;
  }

  void Overwrite(int64_t page) {
    std::fstream out(path_, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp((page - 1) * page_size_);
    const std::string bytes(static_cast<size_t>(page_size_), '\xA5');
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Commits left in the log, as by a process killed after them.
  void LeaveCommits(int count) {
    SQLiteDB db;
    ASSERT_TRUE(Open(db));
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_TRUE(db.UseWriteAheadLog());

    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(db.Exec("UPDATE t SET v = 'typed' WHERE id = " + std::to_string(i + 1)), SQLITE_OK);
    }
    ASSERT_TRUE(db.Close());
    ASSERT_TRUE(fs::exists(path_ + "-wal"));
  }

  int64_t Frames() {
    return (static_cast<int64_t>(fs::file_size(path_ + "-wal")) - 32) / (24 + page_size_);
  }

  void FlipFrame(int64_t frame) {
    for (long at = 0; at < 64; ++at) {
      test::FlipByte(path_ + "-wal", 32 + frame * (24 + page_size_) + 24 + 200 + at);
    }
  }

  test::ScratchDir dir_;
  std::string path_ = dir_.File("d.db");
  std::string key_ = "damage key";
  CipherParams params_ = test::FastParams(CipherParams::Version4());
  int64_t page_size_ = 4096;
  std::vector<DamageReport> heard_;
};

struct PageCase {
  const char* name;
  const char* object;  // the table or index whose page is overwritten
  const char* key;     // empty: a plain file, damage the engine finds itself
  const char* read;
};

class DamagedPageTest : public DamageTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(DamagedPageTest, AReadThatMeetsItIsToldOnceAndTheFileIsWrittenNoMore) {
  const PageCase& c = GetParam();
  key_ = c.key;
  ASSERT_NO_FATAL_FAILURE(MakeFile());
  const int64_t page = LeafOf(c.object);
  ASSERT_GT(page, 1);
  Overwrite(page);
  const std::string damaged = test::ReadFileBytes(path_);

  SQLiteDB db;
  ASSERT_TRUE(Open(db));
  EXPECT_TRUE(heard_.empty()) << "nothing read yet";
  SQLiteStatement read;
  int rc = db.Query(read, c.read);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) rc = read.NextRow();
  EXPECT_TRUE(IsDamageCode(rc)) << rc;
  read.Finalize();
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_TRUE(IsSameFile(heard_[0].path, path_)) << heard_[0].path;
  EXPECT_FALSE(heard_[0].unread_log);
  EXPECT_TRUE(HasDamageMarker(path_));
  // A second read of it is not told again; a write is refused.
  ASSERT_EQ(db.Query(read, c.read), SQLITE_OK);
  while ((rc = read.NextRow()) == SQLITE_ROW) {
  }
  read.Finalize();
  EXPECT_EQ(heard_.size(), 1u);
  EXPECT_EQ(db.Exec("INSERT INTO t(v) VALUES ('over')") & 0xff, SQLITE_READONLY);
  ASSERT_TRUE(db.Close());
  EXPECT_EQ(test::ReadFileBytes(path_), damaged) << "nothing written to the file";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, DamagedPageTest,
    ::testing::Values(PageCase{"KeyedTablePage", "t", "damage key", "SELECT v FROM t"},
                      PageCase{"KeyedIndexPage", "t_v", "damage key", "SELECT v FROM t ORDER BY v"},
                      PageCase{"PlainTablePage", "t", "", "SELECT v FROM t"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageTest, TheFullTextIndexsOwnMismatchIsNoDamageOfTheFile) {
  SQLiteDB db;
  ASSERT_TRUE(Open(db));
  // An index of external content whose segments were written over: its
  // check fails, and a rebuild from the content mends it.
  ASSERT_EQ(db.Exec("CREATE TABLE c(id INTEGER PRIMARY KEY, v TEXT);"
                    "CREATE VIRTUAL TABLE f USING fts5(v, content='c', content_rowid='id');"
                    "INSERT INTO c VALUES (1, 'lost word'); INSERT INTO f(f) VALUES('rebuild');"
                    "UPDATE f_data SET block = randomblob(length(block)) WHERE id > 10"),
            SQLITE_OK);
  EXPECT_EQ(db.Exec("INSERT INTO f(f) VALUES('integrity-check')"), SQLITE_CORRUPT);
  EXPECT_TRUE(heard_.empty());
  EXPECT_FALSE(HasDamageMarker(path_));
  EXPECT_EQ(db.Exec("INSERT INTO f(f) VALUES('rebuild')"), SQLITE_OK) << "still written";
  ASSERT_TRUE(db.Close());
}

struct LogCase {
  const char* name;
  int flipped;  // the frame flipped: 0 the first, 1 the middle, 2 the last; -1 the header
};

class UnreadLogTest : public DamageTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(UnreadLogTest, TheOpenKeepsTheLogAsItLayAndTellsIt) {
  ASSERT_NO_FATAL_FAILURE(MakeFile());
  LeafOf("t");
  ASSERT_NO_FATAL_FAILURE(LeaveCommits(3));
  const int64_t frames = Frames();
  ASSERT_GE(frames, 3);
  const int flipped = GetParam().flipped;
  if (flipped < 0) {
    for (long at = 24; at < 32; ++at) test::FlipByte(path_ + "-wal", at);
  } else {
    FlipFrame(flipped == 0 ? 0 : flipped == 1 ? frames / 2 : frames - 1);
  }
  const std::string log = test::ReadFileBytes(path_ + "-wal");

  SQLiteDB db;
  ASSERT_TRUE(Open(db));
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_TRUE(heard_[0].unread_log);
  EXPECT_EQ(heard_[0].path, path_);
  ASSERT_FALSE(heard_[0].kept_copy.empty());
  EXPECT_EQ(test::ReadFileBytes(heard_[0].kept_copy), log);
  EXPECT_EQ(fs::status(heard_[0].kept_copy).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(HasDamageMarker(path_)) << "the file itself reads whole";
  // A second connection meanwhile finds the same log: one copy, one report.
  SQLiteDB second;
  ASSERT_TRUE(Open(second));
  EXPECT_EQ(heard_.size(), 1u);
  int copies = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path())) {
    copies += entry.path().extension() == ".unread" ? 1 : 0;
  }
  EXPECT_EQ(copies, 1);
  ASSERT_TRUE(second.Close());
  ASSERT_TRUE(db.Close());
}

INSTANTIATE_TEST_SUITE_P(Logs, UnreadLogTest,
                         ::testing::Values(LogCase{"FirstFrame", 0}, LogCase{"MiddleFrame", 1},
                                           LogCase{"LastFrame", 2}, LogCase{"Header", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageTest, ALogTakenWholeOrWithFramesOfAnEarlierRoundIsNotTold) {
  ASSERT_NO_FATAL_FAILURE(MakeFile());
  LeafOf("t");
  ASSERT_NO_FATAL_FAILURE(LeaveCommits(3));
  {
    SQLiteDB db;
    ASSERT_TRUE(Open(db));
    EXPECT_TRUE(heard_.empty()) << "every frame read";
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The log starts over from its first frame, the earlier round's frames
    // left past it.
    ASSERT_EQ(db.Exec("PRAGMA journal_size_limit=-1; PRAGMA wal_checkpoint(RESTART);"
                      "UPDATE t SET v = 'again' WHERE id = 9"),
              SQLITE_OK);
    ASSERT_TRUE(db.Close());
  }
  ASSERT_GT(Frames(), 2);
  SQLiteDB db;
  ASSERT_TRUE(Open(db));
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(test::Rows(db.handle(), "SELECT v FROM t WHERE id = 9"),
            std::vector<std::string>{"again"});
  ASSERT_TRUE(db.Close());
}

// The look at the log's index at the open keeps the locks the engine holds on
// it. Without them another process's open takes the index for its own and
// truncates it under this process's mapping: a bus error at the next write
// here, or commits lost from the index.
TEST_F(DamageTest, TheLookAtTheLogsIndexKeepsTheEnginesLocksOnIt) {
  ASSERT_NO_FATAL_FAILURE(MakeFile());
  LeafOf("t");
  ASSERT_NO_FATAL_FAILURE(LeaveCommits(3));
  SQLiteDB db;
  ASSERT_TRUE(Open(db));
  ASSERT_TRUE(heard_.empty());
  const pid_t other = fork();
  if (other == 0) {
    // The engine's "a connection is open" byte of the index, which each
    // connection holds shared while it is open.
    const int fd = ::open((path_ + "-shm").c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 128;
    lock.l_len = 1;
    _exit(fd >= 0 && fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "another process could take the log's index from this one";
  ASSERT_EQ(db.Exec("UPDATE t SET v = 'after' WHERE id = 1"), SQLITE_OK);
  ASSERT_TRUE(db.Close());
}

}  // namespace
}  // namespace ndb
