// What a writer answers is what the file holds: commits that fail, another
// connection holding the file, two threads on one object, list readers over a
// damaged page.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"

namespace zettrapad {
namespace {

std::u16string Text(const std::string& s) { return nbase::Utf8ToWide(s); }

BackupV1Record BackupRow(const std::string& id) {
  return {u"backup_user_normal_note", u"", u"note", std::u16string(300, u'b'), Text(id), u"me", 1};
}

OperationRecord OperationRow(const std::string& id, const std::u16string& details = u"{}") {
  OperationRecord op;
  op.related_object_opr_infos = u"[]";
  op.operation = u"user_folder_new";
  op.operation_details = details;
  op.operation_state = u"wait_sync";
  op.operation_id = Text(id);
  op.operater = u"me";
  op.operation_at = 1;
  return op;
}

LoginHistoryRecord Login(const std::string& id) {
  LoginHistoryRecord login;
  login.user_id = Text(id);
  login.username = std::u16string(200, u'u');
  return login;
}

RecycleV1Record Recycle(const std::string& id) {
  return {u"recycle_user_normal_note",
          std::u16string(300, u'r'),
          u"wait_recover",
          Text(id),
          u"me",
          1,
          0};
}

class DbTransactionTest : public BookkeepingTest {
 protected:
  // One kind of write: |write| stores rows named after |id|; |stored| counts
  // those rows in the file and |rows| is the count a whole write leaves.
  struct Writer {
    const char* name;
    std::function<bool(DataDB&, const std::string& id)> write;
    std::string count_sql;  // "?" is the id
    int rows;
  };
  static std::vector<Writer> Writers() {
    return {
        {"one row", [](DataDB& d, const std::string& id) { return d.SaveLoginHistory(Login(id)); },
         "SELECT count(*) FROM login_histories WHERE user_id='?'", 1},
        {"several rows",
         [](DataDB& d, const std::string& id) {
           return d.AddBackupRecord({BackupRow(id + "a"), BackupRow(id + "b")});
         },
         "SELECT count(*) FROM backups_v1 WHERE backup_id IN ('?a', '?b')", 2},
        {"operation",
         [](DataDB& d, const std::string& id) { return d.AddOperation(OperationRow(id)); },
         "SELECT count(*) FROM operations_v1 WHERE operation_id='?'", 1},
        // A change and its log row in a caller's scope: inner scopes release
        // savepoints, the caller's commit decides.
        {"nested scopes",
         [](DataDB& d, const std::string& id) {
           DataDB::WriteScope scope(d);
           if (!d.AddRecycleRecord(Recycle(id)) || !d.AddOperation(OperationRow(id + "r"))) {
             scope.Rollback();
             return false;
           }
           return scope.Commit();
         },
         "SELECT (SELECT count(*) FROM recycles_v1 WHERE recycle_id='?') + "
         "(SELECT count(*) FROM operations_v1 WHERE operation_id='?r')",
         2},
    };
  }
  int Stored(sqlite3* h, const Writer& w, const std::string& id) {
    std::string sql = w.count_sql;
    for (size_t at; (at = sql.find('?')) != std::string::npos;) sql.replace(at, 1, id);
    return std::stoi(ndb::test::Rows(h, sql)[0]);
  }
  std::u16string Path() { return Text(dir.File("book.db")); }
  void Reopen() {
    CloseDb();
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(db.Open(Path(), &code, &message)) << nbase::WideToUtf8(message);
  }
  sqlite3* OpenSecond() {
    sqlite3* h = ndb::test::OpenKeyed(dir.File("book.db"), "bookkeeping key", Options().cipher);
    EXPECT_NE(h, nullptr);
    return h;
  }
};

struct CommitFault {
  int count = 0;
  int fail_at = 0;  // 0: never
};

int FailNthCommit(void* arg) {
  auto* fault = static_cast<CommitFault*>(arg);
  return ++fault->count == fault->fail_at ? 1 : 0;
}

// Every commit of the writers fails in turn; a writer answers true exactly
// when all its rows are in the file, and never leaves a transaction open.
TEST_F(DbTransactionTest, EveryFailedCommitIsReportedAndUndone) {
  CommitFault fault;
  sqlite3_commit_hook(db.db().handle(), FailNthCommit, &fault);
  int commits = 0;
  for (const Writer& w : Writers()) ASSERT_TRUE(w.write(db, std::string("clean-") + w.name));
  commits = fault.count;
  ASSERT_GE(commits, 4);

  struct Answer {
    const Writer* writer;
    std::string id;
    bool ok;
  };
  std::vector<Answer> answers;
  const std::vector<Writer> writers = Writers();
  for (int n = 1; n <= commits; ++n) {
    fault = {0, n};
    for (const Writer& w : writers) {
      const std::string id = std::to_string(n) + "-" + w.name;
      answers.push_back({&w, id, w.write(db, id)});
      EXPECT_EQ(sqlite3_get_autocommit(db.db().handle()), 1) << id;
    }
  }
  sqlite3_commit_hook(db.db().handle(), nullptr, nullptr);
  int failed = 0;
  for (const Answer& a : answers) {
    EXPECT_EQ(Stored(db.db().handle(), *a.writer, a.id), a.ok ? a.writer->rows : 0) << a.id;
    failed += a.ok ? 0 : 1;
  }
  EXPECT_EQ(failed, commits);
  Reopen();
  for (const Answer& a : answers) {
    EXPECT_EQ(Stored(db.db().handle(), *a.writer, a.id), a.ok ? a.writer->rows : 0) << a.id;
  }
}

// Another connection writing (so the transaction cannot begin): the writers
// wait the busy timeout, answer false and leave nothing open that a later
// close would undo. A reader does not hold them up (write-ahead log) and goes
// on seeing the file as its transaction found it.
TEST_F(DbTransactionTest, BusyFileFailsTheWriterAndKeepsLaterWrites) {
  db.db().SetBusyTimeout(30);
  sqlite3* other = OpenSecond();
  ASSERT_NE(other, nullptr);
  struct Hold {
    const char* name;
    const char* sql;
    bool blocks;
  };
  std::vector<std::pair<const Writer*, std::string>> acknowledged;
  const std::vector<Writer> writers = Writers();
  for (const Hold& hold :
       {Hold{"reader at commit", "BEGIN; SELECT count(*) FROM backups_v1", false},
        Hold{"writer at begin", "BEGIN IMMEDIATE", true}}) {
    ASSERT_EQ(ndb::test::Exec(other, hold.sql), SQLITE_OK) << hold.name;
    const std::vector<std::string> seen = ndb::test::Rows(other, "SELECT count(*) FROM backups_v1");
    for (const Writer& w : writers) {
      const std::string id = std::string("busy-") + hold.name + w.name;
      EXPECT_EQ(w.write(db, id), !hold.blocks) << id;
      EXPECT_EQ(sqlite3_get_autocommit(db.db().handle()), 1) << id;
      if (!hold.blocks) acknowledged.emplace_back(&w, id);
    }
    EXPECT_EQ(ndb::test::Rows(other, "SELECT count(*) FROM backups_v1"), seen) << hold.name;
    ASSERT_EQ(ndb::test::Exec(other, "COMMIT"), SQLITE_OK);
    for (const Writer& w : writers) {
      const std::string id = std::string("after-") + hold.name + w.name;
      EXPECT_TRUE(w.write(db, id)) << id;
      acknowledged.emplace_back(&w, id);
    }
  }
  sqlite3_close(other);
  Reopen();
  for (const auto& [w, id] : acknowledged) EXPECT_EQ(Stored(db.db().handle(), *w, id), w->rows);
  EXPECT_EQ(Count("backups_v1"), "6");
}

// One thread's scope rolls back again and again while another thread writes:
// the other thread's rows all stay.
TEST_F(DbTransactionTest, AnotherThreadsRollbackNeverTakesMyRows) {
  constexpr int kRounds = 60;
  std::thread undoing([&] {
    for (int i = 0; i < kRounds; ++i) {
      DataDB::WriteScope scope(db);
      ASSERT_TRUE(db.InsertBackupRecords({BackupRow("undone" + std::to_string(i))}));
      scope.Rollback();
    }
  });
  int acknowledged = 0;
  for (int i = 0; i < kRounds; ++i)
    acknowledged += db.AddOperation(OperationRow(std::to_string(i)));
  undoing.join();
  EXPECT_EQ(acknowledged, kRounds);
  EXPECT_EQ(Count("operations_v1"), std::to_string(kRounds));
  EXPECT_EQ(Count("backups_v1"), "0");
}

// Another thread asks for the lock while the file opens (a late answer read
// as the sign-out opens the guest's file): it waits until the open is done,
// and the opener never meets the lock held elsewhere halfway.
TEST_F(DbTransactionTest, AnOpenHoldsTheLockUntilTheFileIsLaidOut) {
  CloseDb();
  std::promise<void> asked, held, release;
  std::future<void> held_future = held.get_future();
  std::thread other([&] {
    asked.get_future().wait();
    std::lock_guard<std::recursive_mutex> hold(db.lock());
    held.set_value();
    // Bounded: an open that waits on the lock itself goes on after it.
    release.get_future().wait_for(std::chrono::seconds(2));
  });
  bool held_within_open = false;
  int32_t code = 0;
  std::u16string message;
  const bool opened = db.Open(Path(), &code, &message, [&](ndb::SQLiteDB&) {
    asked.set_value();
    // Long enough for a thread that could take the lock to have taken it.
    held_within_open =
        held_future.wait_for(std::chrono::milliseconds(500)) == std::future_status::ready;
    return true;
  });
  release.set_value();
  other.join();
  EXPECT_TRUE(opened) << nbase::WideToUtf8(message);
  EXPECT_FALSE(held_within_open);
  EXPECT_TRUE(db.AddOperation(OperationRow("after the open")));
}

using DbTransactionDeathTest = DbTransactionTest;

TEST_F(DbTransactionDeathTest, ConnectionOutsideTheLockStopsDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "checked in debug builds";
#endif
  // A worker thread without the lock.
  EXPECT_DEATH(std::thread([&] { db.db(); }).join(), "without the lock");
  EXPECT_DEATH(std::thread([&] { db.InsertOperation(OperationRow("x")); }).join(),
               "without the lock");
  // The thread that opened the object, while another thread holds the lock.
  EXPECT_DEATH(
      {
        std::promise<void> held;
        std::promise<void> done;
        std::thread holder([&] {
          std::lock_guard<std::recursive_mutex> hold(db.lock());
          held.set_value();
          done.get_future().wait();
        });
        held.get_future().wait();
        db.db();
        done.set_value();
        holder.join();
      },
      "without the lock");
  // Under the lock any thread may use it.
  std::thread([&] {
    std::lock_guard<std::recursive_mutex> hold(db.lock());
    EXPECT_TRUE(db.db().IsOpen());
  }).join();
}

// A page of the listed table fails to read: every list reader over it answers
// false instead of a short list.
TEST_F(DbTransactionTest, ListReadersOverADamagedPageAnswerFalse) {
  // Each table with the readers that list it.
  using Read = std::function<bool(DataDB&)>;
  struct Reader {
    const char* table;
    std::function<bool(DataDB&, int)> fill;
    std::vector<Read> reads;
  };
  const std::vector<Reader> readers = {
      {"backups_v1",
       [](DataDB& d, int i) { return d.AddBackupRecord({BackupRow(std::to_string(i))}); },
       {[](DataDB& d) {
          std::vector<BackupV1Record> got;
          return d.GetBackupRecords(&got);
        },
        [](DataDB& d) {
          std::vector<BackupV1Record> got;
          return d.GetBackupRecordsOfNote(u"backup_user_normal_note", u"", u"note", &got);
        }}},
      {"operations_v1",
       [](DataDB& d, int i) {
         return d.AddOperation(OperationRow(std::to_string(i), std::u16string(300, u'o')));
       },
       {[](DataDB& d) {
          std::vector<OperationRecord> got;
          return d.GetPendingOperations(u"me", -1, &got);
        },
        [](DataDB& d) {
          std::vector<OperationRecord> got;
          return d.GetWaitingOperations(u"me", &got);
        }}},
      {"holidays",
       [](DataDB& d, int i) {
         std::vector<HolidayRecord> days;
         for (int k = 0; k <= i; ++k) {
           days.push_back({Text(std::to_string(k)), std::u16string(300, u'h'), u"", u"1"});
         }
         return d.ReplaceHolidays(days);
       },
       {[](DataDB& d) {
         std::vector<HolidayRecord> got;
         return d.GetHolidays(&got);
       }}},
      {"recycles_v1",
       [](DataDB& d, int i) { return d.AddRecycleRecord(Recycle(std::to_string(i))); },
       {[](DataDB& d) {
          std::vector<RecycleV1Record> got;
          return d.GetRecycleRecords(&got);
        },
        [](DataDB& d) {
          std::vector<RecycleV1Record> got;
          return d.GetRecycleRecordsByState(&got);
        }}},
      {"login_histories",
       [](DataDB& d, int i) { return d.SaveLoginHistory(Login(std::to_string(i))); },
       {[](DataDB& d) {
         std::vector<LoginHistoryRecord> got;
         return d.GetLoginHistories(&got);
       }}},
  };
  const std::string path = dir.File("book.db");
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.table);
    Exec(std::string("DELETE FROM ") + r.table);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(r.fill(db, i));
    for (const Read& read : r.reads) ASSERT_TRUE(read(db));
    std::vector<std::string> leaves = Raw(std::string("SELECT pageno FROM dbstat WHERE name='") +
                                          r.table + "' AND pagetype='leaf'");
    ASSERT_GE(leaves.size(), 2u);
    const int page_size = std::stoi(Raw("PRAGMA page_size")[0]);
    CloseDb();
    const std::string bytes = ndb::test::ReadFileBytes(path);
    FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    for (const std::string& page : leaves) {
      const long middle = (std::stol(page) - 1) * page_size + page_size / 2;
      std::fseek(f, middle, SEEK_SET);
      std::fputc(bytes[middle] ^ 0x5a, f);
    }
    std::fclose(f);
    Reopen();
    for (size_t i = 0; i < r.reads.size(); ++i) EXPECT_FALSE(r.reads[i](db)) << "reader " << i;
    // Put the pages back for the next reader.
    CloseDb();
    f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    Reopen();
  }
}

}  // namespace
}  // namespace zettrapad
