// A start with another key after a crash: the files as the crash left them
// (commits waiting in the WAL, a hot journal) are refused and left byte for
// byte as they were, however the refused connection is used afterwards, and
// the right key then finds every commit that returned.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "db_test_util.h"
#include "kit/db/sqlite_db.h"

namespace ndb {
namespace {

namespace fs = std::filesystem;

constexpr char kRightKey[] = "right key";
constexpr char kOtherKey[] = "another key";
constexpr char kCount[] = "SELECT count(*) FROM t";
const char* const kCompanions[] = {"", "-wal", "-shm", "-journal"};

const CipherParams& Params() {
  static const CipherParams params = test::FastParams(CipherParams::Version4());
  return params;
}

// Every file of the database as it lies (its size and a digest of its bytes),
// by suffix; absent files are absent.
std::map<std::string, std::string> Files(const std::string& path) {
  std::map<std::string, std::string> files;
  for (const char* suffix : kCompanions) {
    if (!fs::exists(path + suffix)) continue;
    const std::string bytes = test::ReadFileBytes(path + suffix);
    files[suffix] =
        std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return files;
}

void Must(bool ok) {
  if (!ok) _exit(3);
}

// Ends the child where it stands, open files and all, as a kill would; it
// tells how many commits returned.
[[noreturn]] void Die(int committed) { _exit(committed + 10); }

// Runs |work| in a child that ends by Die; answers the commits it told of.
int Crashed(const std::function<void()>& work) {
  fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) - 10 : -1;
}

void InsertRows(SQLiteDB& db, int from, int count) {
  for (int i = from; i < from + count; ++i) {
    Must(db.Exec("INSERT INTO t VALUES(" + std::to_string(i) + ", printf('%.*c', 900, 'n'))") ==
         SQLITE_OK);
  }
}

// The program's open of a new file, its table made, the WAL kept whole.
void OpenWithLog(SQLiteDB& db, const std::string& path) {
  Must(db.Open(path, kRightKey, SQLiteDB::kDefaultOpenFlags, Params()));
  Must(db.UseWriteAheadLog() && db.Exec("PRAGMA wal_autocheckpoint=0") == SQLITE_OK);
  Must(db.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT)") == SQLITE_OK);
}

struct CrashState {
  const char* name;
  // Makes the state at the path; answers the rows that were committed.
  int (*make)(const std::string& path);
};

// A new account: the file holds its first page, every commit lies in the WAL.
int NewAccount(const std::string& path) {
  return Crashed([&] {
    SQLiteDB db;
    OpenWithLog(db, path);
    InsertRows(db, 1, 20);
    Die(20);
  });
}

// Tables checkpointed into the file, later commits in the WAL.
int WalWithTables(const std::string& path) {
  return Crashed([&] {
    SQLiteDB db;
    OpenWithLog(db, path);
    InsertRows(db, 1, 30);
    Must(db.Exec("PRAGMA wal_checkpoint(TRUNCATE)") == SQLITE_OK);
    InsertRows(db, 31, 15);
    Die(45);
  });
}

// The new account's state with its first page damaged in the file: only the
// WAL's first frame shows which key is right.
int NewAccountFirstPageTorn(const std::string& path) {
  const int rows = NewAccount(path);
  test::FlipByte(path, 100);
  return rows;
}

// A rollback journal left hot by a transaction whose pages spilled into the file.
int HotJournal(const std::string& path) {
  return Crashed([&] {
    SQLiteDB db;
    Must(db.Open(path, kRightKey, SQLiteDB::kDefaultOpenFlags, Params()));
    Must(db.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT)") == SQLITE_OK);
    InsertRows(db, 1, 25);
    Must(db.Exec("PRAGMA cache_size=2; BEGIN; UPDATE t SET v = v || 'x'") == SQLITE_OK);
    InsertRows(db, 100, 40);
    Must(fs::exists(path + "-journal"));
    Die(25);
  });
}

struct OtherKey {
  const char* name;
  // Where the other key meets the files: the same folder, or a copy of it.
  bool copied_folder;
};

void PrintTo(const CrashState& state, std::ostream* os) { *os << state.name; }
void PrintTo(const OtherKey& other, std::ostream* os) { *os << other.name; }

class WrongKeyTest : public ::testing::TestWithParam<std::tuple<CrashState, OtherKey>> {
 protected:
  test::ScratchDir dir_;
};

TEST_P(WrongKeyTest, RefusedOpenLeavesTheFilesAndTheRightKeyFindsEveryCommit) {
  const auto& [state, other] = GetParam();
  std::string path = dir_.File("account.db");
  const int committed = state.make(path);
  ASSERT_GT(committed, 0);
  if (other.copied_folder) {
    const std::string copy = dir_.File("copy");
    fs::create_directory(copy);
    for (const char* suffix : kCompanions) {
      if (fs::exists(path + suffix)) fs::copy_file(path + suffix, copy + "/account.db" + suffix);
    }
    path = copy + "/account.db";
  }
  const auto before = Files(path);
  ASSERT_TRUE(before.count("-wal") || before.count("-journal"));

  // The program's open, then what a careless caller might still ask of the
  // connection it was left with.
  {
    SQLiteDB db;
    EXPECT_FALSE(db.Open(path, kOtherKey, SQLiteDB::kDefaultOpenFlags, Params()));
    EXPECT_EQ(db.GetLastErrorCode(), SQLITE_NOTADB);
    EXPECT_FALSE(db.DoesTableExist("t"));
    EXPECT_FALSE(db.UseWriteAheadLog());
    EXPECT_NE(db.Exec("PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_OK);
    EXPECT_NE(db.Exec("CREATE TABLE u(a)"), SQLITE_OK);
    EXPECT_FALSE(db.Rekey(kOtherKey));
    EXPECT_TRUE(db.Close());
  }
  // A raw connection refused by the cipher, read and written all the same.
  {
    int rc = 0;
    EXPECT_EQ(test::OpenKeyed(path, kOtherKey, Params(), &rc), nullptr);
    EXPECT_EQ(rc, SQLITE_NOTADB);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, kCipherVfsName),
              SQLITE_OK);
    EXPECT_EQ(CipherKey(raw, "main", kOtherKey, Params()), SQLITE_NOTADB);
    EXPECT_EQ(test::Rows(raw, kCount)[0].rfind("ERROR", 0), 0u);
    EXPECT_NE(test::Exec(raw, "PRAGMA journal_mode=DELETE; VACUUM"), SQLITE_OK);
    sqlite3_close(raw);
  }
  EXPECT_EQ(Files(path), before);

  SQLiteDB db;
  ASSERT_TRUE(db.Open(path, kRightKey, SQLiteDB::kDefaultOpenFlags, Params()));
  EXPECT_EQ(test::Rows(db.handle(), kCount)[0], std::to_string(committed));
  EXPECT_EQ(test::Rows(db.handle(), "PRAGMA integrity_check")[0], "ok");
}

INSTANTIATE_TEST_SUITE_P(
    States, WrongKeyTest,
    ::testing::Combine(::testing::Values(CrashState{"new_account", NewAccount},
                                         CrashState{"wal_with_tables", WalWithTables},
                                         CrashState{"first_page_torn", NewAccountFirstPageTorn},
                                         CrashState{"hot_journal", HotJournal}),
                       ::testing::Values(OtherKey{"same_folder", false},
                                         OtherKey{"copied_folder", true})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace ndb
