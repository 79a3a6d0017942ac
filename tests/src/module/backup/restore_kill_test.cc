// Restores killed at any moment: an entry of the recycle bin is either still
// waiting with no note made of it, or recovered with exactly one; a note
// restored from its backup holds its old items or the backup's, never none.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <random>

#include "src/module/backup/backup_data.h"
#include "src/module/decision/personal_managers.h"
#include "tests/src/module/backup/backup_test_rows.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

class RestoreKillTest : public BackupRecycleTest {
 protected:
  static std::u16string StoreEntry(int round, int index) {
    RecycleV1Record record;
    record.operation = u"recycle_user_todo_items";
    record.object_details = uR"({"items":[{"content":"一"},{"content":"二"}]})";
    record.state = u"wait_recover";
    record.recycle_id =
        nbase::Utf8ToWide("e-" + std::to_string(round) + "-" + std::to_string(index));
    record.operater = kAccount;
    record.removed_at = 1;
    EXPECT_TRUE(Db().AddRecycleRecord(record));
    return record.recycle_id;
  }

  // The child: its own connection to the account database, a byte on
  // |ready| once it is open, then restores until it is killed.
  [[noreturn]] static void RestoreUntilKilled(const std::vector<std::u16string>& entries,
                                              const std::u16string& backup_id, int ready) {
    // This thread is not the one that opened the connection: all of the
    // child's work runs under the database lock.
    std::lock_guard<std::recursive_mutex> hold(Db().lock());
    Db().db().Close();
    int32_t code = 0;
    std::u16string message;
    if (!Db().Open(nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->database_path), &code,
                   &message)) {
      _exit(2);
    }
    if (write(ready, "r", 1) != 1) _exit(3);
    for (const std::u16string& entry : entries) {
      RecycleData::RecoverFromRecycleBin(entry, ResultCallback());
      BackupData::RestoreNoteFromBackup(ResultCallback(), backup_id);
    }
    for (;;) BackupData::RestoreNoteFromBackup(ResultCallback(), backup_id);
  }
};

TEST_F(RestoreKillTest, AKilledRestoreLeavesWholeNotesAndOneNotePerEntry) {
  ASSERT_TRUE(Db().InsertUserTodoNote(UserRow(UserTodoNoteTable(), u"t")));
  std::vector<UserTodoItemRecord> items;
  for (const char16_t* id : {u"a", u"b", u"c"}) {
    items.push_back(UserItemRow(UserTodoItemTable(), id, u"t"));
  }
  ASSERT_TRUE(Db().InsertUserTodoItems(items));
  ASSERT_TRUE(BackupData::BackupNote(UserId(u"todo_note", u"t")));
  std::vector<BackupV1Record> backups;
  ASSERT_TRUE(BackupData::ListNoteBackups(UserId(u"todo_note", u"t"), &backups));
  ASSERT_EQ(backups.size(), 1u);

  std::mt19937 random(85);
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::u16string> entries;
    for (int i = 0; i < 4; ++i) entries.push_back(StoreEntry(round, i));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RestoreUntilKilled(entries, backups[0].backup_id, ready[1]);
    close(ready[1]);
    // Opening the database takes the key's derivation, which a loaded machine
    // stretches past the kill's whole range: the range starts once it is open.
    pollfd opened = {ready[0], POLLIN, 0};
    char byte = 0;
    const bool open = poll(&opened, 1, 120'000) == 1 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (!open) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(open) << "the child did not open its connection";
    usleep(std::uniform_int_distribution<useconds_t>(0, 150'000)(random));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;

    EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_items WHERE local_note_id='t' AND delete_at=0"),
              std::vector<std::string>{"3"});
    EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1 WHERE state='recovered'"),
              Raw("SELECT count(*) FROM user_todo_notes WHERE title LIKE '恢复-待办数据块-%'"));
    EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1 WHERE state NOT IN ('recovered', "
                  "'wait_recover')"),
              std::vector<std::string>{"0"});
    // Every restored note holds the entry's two items.
    EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_notes n WHERE title LIKE '恢复-待办数据块-%' AND "
                  "(SELECT count(*) FROM user_todo_items i WHERE i.local_note_id=n.local_note_id "
                  "AND i.delete_at=0)<>2"),
              std::vector<std::string>{"0"});
  }
  // The children got as far as restoring.
  EXPECT_NE(Raw("SELECT count(*) FROM recycles_v1 WHERE state='recovered'"),
            std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace zettrapad::test
