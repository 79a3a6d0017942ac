// The disk fills up under the writers: every writer that answered true has
// its rows in the file after a reopen, every one that answered false has none,
// and the failures say the disk is full.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kit/db/hook_vfs.h"
#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"

namespace zettrapad {
namespace {

// No file grows past this many bytes: a write beyond it is cut there and
// answers SQLITE_FULL, as a full file system does. 0: no limit.
std::atomic<sqlite3_int64> g_file_limit{0};

const char* FullDiskVfs() {
  ndb::test::HookVfs& vfs = ndb::test::HookVfs::Get("zp-test-full-disk");
  vfs.set_on_write([](sqlite3_file* real, const void* buf, int amt, sqlite3_int64 off) {
    const sqlite3_int64 limit = g_file_limit.load();
    if (limit == 0 || off + amt <= limit)
      return ndb::test::HookVfs::WriteThrough(real, buf, amt, off);
    if (off < limit)
      ndb::test::HookVfs::WriteThrough(real, buf, static_cast<int>(limit - off), off);
    return SQLITE_FULL;
  });
  return vfs.cipher_name();
}

BackupV1Record Backup(const std::string& id) {
  return {u"backup_user_normal_note", u"",   u"note", std::u16string(700, u'b'),
          nbase::Utf8ToWide(id),      u"me", 1};
}

OperationRecord Operation(const std::string& id) {
  OperationRecord op;
  op.related_object_opr_infos = u"[]";
  op.operation = u"user_folder_new";
  op.operation_details = std::u16string(500, u'o');
  op.operation_state = u"wait_sync";
  op.operation_id = nbase::Utf8ToWide(id);
  op.operater = u"me";
  return op;
}

class DbFullDiskTest : public BookkeepingTest {
 protected:
  static DataDBOptions Options() {
    DataDBOptions options = BookkeepingTest::Options();
    options.vfs = FullDiskVfs();
    return options;
  }
  void TearDown() override {
    g_file_limit = 0;
    BookkeepingTest::TearDown();
  }
};

TEST_F(DbFullDiskTest, EveryAcknowledgedWriteIsInTheFileAfterReopen) {
  // The same database, opened again through the full-disk VFS.
  db.db().Close();
  DataDB full(Options());
  int32_t code = 0;
  std::u16string message;
  ASSERT_TRUE(full.Open(nbase::Utf8ToWide(dir.File("book.db")), &code, &message));
  const sqlite3_int64 size = std::filesystem::file_size(dir.File("book.db"));

  struct Answer {
    std::string id;
    bool backup;  // two backups, else an operation in a caller's scope with a backup
    bool ok;
  };
  std::vector<Answer> answers;
  int full_lines = 0;
  // A few pages of room each time, so the disk fills in the middle of
  // different writes: a row, a page split, a journal, a commit.
  for (int room = 1; room <= 3; ++room) {
    g_file_limit = static_cast<sqlite3_int64>(std::filesystem::file_size(dir.File("book.db"))) +
                   room * 4096 + 1000;
    int failures_in_a_row = 0;
    for (int i = 0; failures_in_a_row < 4 && i < 200; ++i) {
      const std::string id = std::to_string(room) + "-" + std::to_string(i);
      const bool backup = i % 2 == 0;
      lines.clear();
      bool ok = false;
      if (backup) {
        ok = full.AddBackupRecord({Backup(id + "a"), Backup(id + "b")});
      } else {
        DataDB::WriteScope scope(full);
        ok = full.AddOperation(Operation(id)) && full.InsertBackupRecords({Backup(id + "a")});
        ok = ok ? scope.Commit() : (scope.Rollback(), false);
      }
      for (const std::string& line : lines) full_lines += line.find("13") != std::string::npos;
      answers.push_back({id, backup, ok});
      failures_in_a_row = ok ? 0 : failures_in_a_row + 1;
      EXPECT_EQ(sqlite3_get_autocommit(full.db().handle()), 1) << id;
    }
    EXPECT_EQ(failures_in_a_row, 4) << "the disk never filled";
  }
  g_file_limit = 0;
  EXPECT_GT(full_lines, 0) << "no failure named the full disk (13)";
  ASSERT_TRUE(full.db().Close());
  ASSERT_GT(std::filesystem::file_size(dir.File("book.db")), static_cast<uintmax_t>(size));

  ASSERT_TRUE(db.Open(nbase::Utf8ToWide(dir.File("book.db")), &code, &message));
  EXPECT_EQ(Raw("PRAGMA integrity_check")[0], "ok");
  int acknowledged = 0;
  for (const Answer& a : answers) {
    const std::string backups =
        Raw("SELECT count(*) FROM backups_v1 WHERE backup_id GLOB '" + a.id + "[ab]'")[0];
    const std::string operations =
        Raw("SELECT count(*) FROM operations_v1 WHERE operation_id='" + a.id + "'")[0];
    if (a.backup) {
      EXPECT_EQ(backups, a.ok ? "2" : "0") << a.id;
    } else {
      EXPECT_EQ(backups + operations, a.ok ? "11" : "00") << a.id;
    }
    acknowledged += a.ok;
  }
  EXPECT_GT(acknowledged, 3);
}

}  // namespace
}  // namespace zettrapad
