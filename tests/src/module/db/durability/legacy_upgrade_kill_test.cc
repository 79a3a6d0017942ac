// A conversion of an older version's data killed at any moment: the next
// open finishes it, and the rows are exactly those of a run never killed,
// none twice.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/src/module/db/legacy_upgrade/legacy_upgrade_fixture.h"

namespace zettrapad::test {
namespace {

// Converts one copy of an old database undisturbed, then kills the conversion of further copies at
// successive points, reopens each and compares all rows with the undisturbed run. Old tables are
// dumped beside the new ones, so a row left behind shows as well as one carried twice. The test
// picks results by their index here, with the two operation logs appended last, so moving an entry
// changes what its checks read.
const char* const kTables[] = {
    "user_normal_notes", "user_todo_notes",   "user_remind_notes",   "user_timeaxis_notes",
    "user_todo_items",   "user_remind_items", "user_timeaxis_items", "backups_v1",
    "container_normal",  "container_todo",    "container_remind",    "container_timeaxis",
    "todo_items",        "remind_items",      "timeaxis_items",      "backups",
    "notices_v1",        "notices",           "user_note_sync_ats",  "todo_container_syncs",
    "recycles_v1",       "recycles"};

class LegacyUpgradeKillTest : public LegacyUpgradeTest {
 protected:
  std::vector<std::vector<std::string>> Dump(DataDB& db) {
    std::vector<std::vector<std::string>> dump;
    for (const char* table : kTables) {
      dump.push_back(Rows(db, std::string("SELECT * FROM ") + table + " ORDER BY 1"));
    }
    // The entries in their order, whatever ids the log gave them.
    dump.push_back(Rows(db,
                        "SELECT operation, operation_details, operation_state, operation_id "
                        "FROM operations_v1 ORDER BY id"));
    dump.push_back(Rows(db, "SELECT * FROM operations ORDER BY 1"));
    return dump;
  }

  // The child opens |path| and stops at its |stop_at|-th progress report (0:
  // after the open returned) until it is killed.
  void OpenKilledAt(const std::string& path, int stop_at) {
    // The child reports on one pipe and waits on the other for leave to go on. The kill therefore
    // finds it halted inside a chosen report, not somewhere later.
    int reports[2];
    int acks[2];
    ASSERT_EQ(pipe(reports), 0);
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(reports[0]);
      close(acks[1]);
      DataDBOptions options = options_;
      options.legacy_upgrade_progress = [&](int64_t, int64_t) {
        char byte = 'p';
        // _exit skips the exit handlers and buffered output the child inherited from the test
        // process.
        if (write(reports[1], &byte, 1) != 1) _exit(3);
        if (read(acks[0], &byte, 1) != 1) _exit(3);
      };
      DataDB db(options);
      int32_t code = 0;
      std::u16string message;
      if (!db.Open(nbase::Utf8ToWide(path), &code, &message)) _exit(2);
      char done = 'd';
      if (write(reports[1], &done, 1) != 1) _exit(3);
      // Holds the database open, so the kill comes before the destructor could close it.
      pause();
      _exit(0);
    }
    // While the parent kept this write end, its read loop would never see the end of the pipe if
    // the child died early.
    close(reports[1]);
    close(acks[0]);
    int seen = 0;
    char byte = 0;
    while (read(reports[0], &byte, 1) == 1) {
      // A |stop_at| of 0 never equals the count, so only the 'd' sent after the open ends the
      // loop.
      if (byte == 'd' || ++seen == stop_at) break;
      ASSERT_EQ(write(acks[1], "a", 1), 1);
    }
    EXPECT_TRUE(stop_at == 0 ? byte == 'd' : seen == stop_at) << stop_at;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that left through _exit(2) or _exit(3) was not ended by the signal and fails here.
    EXPECT_TRUE(WIFSIGNALED(status)) << stop_at;
    close(reports[0]);
    close(acks[1]);
  }
};

TEST_F(LegacyUpgradeKillTest, EveryReopenGivesTheRowsOfACleanRun) {
  Build([](LegacyDbBuilder& b) {
    b.WriteBulk(120, 600, 120);
    b.WriteBulkNotices(120, 200);
    b.WriteBulkOperations(120, 300);
    b.WriteBulkRecycles(100);
    b.Exec("CREATE TABLE todo_container_syncs (id INTEGER, owner TEXT, at BIGINT)");
    b.Exec("INSERT INTO todo_container_syncs VALUES (1, 'me', 1700000000000000)");
  });
  // The copy is taken before the first Open(), which converts |path_| in place.
  const std::string pristine = dir_.File("pristine.db");
  std::filesystem::copy_file(path_, pristine);
  std::vector<std::vector<std::string>> clean;
  {
    auto db = Open();
    ASSERT_NE(db, nullptr);
    clean = Dump(*db);
  }
  // These counts prove that the clean run converted something; equal but empty dumps would show
  // nothing.
  ASSERT_EQ(clean[0].size() + clean[1].size() + clean[2].size() + clean[3].size(), 120u);
  ASSERT_EQ(clean[4].size() + clean[5].size() + clean[6].size(), 600u);
  ASSERT_EQ(clean[16].size(), 180u);
  ASSERT_EQ(clean[18], std::vector<std::string>{"todo_note|1700000000000000"});
  ASSERT_GT(clean[clean.size() - 2].size(), 200u);
  ASSERT_TRUE(clean.back().empty());
  for (int k = 0; k <= 20; ++k) {
    path_ = dir_.File("killed-" + std::to_string(k) + ".db");
    std::filesystem::copy_file(pristine, path_);
    // k from 0 to 19 stops at reports 1 to 20, so the conversion must make at least 20; k = 20
    // kills after the open returned.
    OpenKilledAt(path_, k == 20 ? 0 : k + 1);
    auto db = Open();
    ASSERT_NE(db, nullptr) << k;
    EXPECT_EQ(Dump(*db), clean) << "killed at report " << k + 1;
  }
}

}  // namespace
}  // namespace zettrapad::test
