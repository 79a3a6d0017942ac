// Note backups: stored, listed, trimmed to the newest per note, compacted.
#include <functional>
#include <string>
#include <vector>

#include "bookkeeping_test.h"

namespace zettrapad {
namespace {

// Checks that backups are kept per note, where a note is the operation, team and id taken
// together. The helpers store backups at times 1, 2, 3 and so on, which lets a test name the
// survivors by number. Trimming handles one note, while compaction rewrites the table for all of
// them. Failures are injected by a trigger or by closing the database, and then the log lines are
// checked.
class DbBackupTest : public BookkeepingTest {
 protected:
  struct Note {
    std::u16string operation;
    std::u16string team_id;
    std::u16string note_id;
  };
  // The backup id joins note, team, operation and time, so notes that share "n1" never collide.
  // Team_ at time 1 gives "n1-t1-backup_team_todo_note-1", the id that the failure test expects in
  // the log.
  static BackupV1Record Backup(const Note& note, int64_t at) {
    return {note.operation,
            note.team_id,
            note.note_id,
            u"{\"n\":" + Text(at) + u"}",
            note.note_id + u"-" + note.team_id + u"-" + note.operation + u"-" + Text(at),
            u"me",
            at};
  }
  static std::u16string Text(int64_t n) { return nbase::Utf8ToWide(std::to_string(n)); }
  // Backups of |note| made at 1 .. |count|, added one call each.
  void AddBackups(const Note& note, int count) {
    for (int at = 1; at <= count; ++at) ASSERT_TRUE(db.AddBackupRecord({Backup(note, at)}));
  }
  // Keeps the order in which the read returns the rows, so comparing with Newest() checks the
  // sorting as well as the selection.
  std::vector<int64_t> Times(const Note& note) {
    std::vector<BackupV1Record> got;
    EXPECT_TRUE(db.GetBackupRecordsOfNote(note.operation, note.team_id, note.note_id, &got));
    std::vector<int64_t> times;
    for (const BackupV1Record& r : got) times.push_back(r.backup_at);
    return times;
  }
  // Counts down from the given time: Newest(21, 20) is 21 to 2.
  static std::vector<int64_t> Newest(int from, int count) {
    std::vector<int64_t> times;
    for (int i = 0; i < count; ++i) times.push_back(from - i);
    return times;
  }

  const Note note_{u"backup_user_todo_note", u"", u"n1"};
  // The same note id under another operation or team is another note.
  const Note other_kind_{u"backup_user_normal_note", u"", u"n1"};
  const Note team_{u"backup_team_todo_note", u"t1", u"n1"};
};

TEST_F(DbBackupTest, TrimKeepsTheNewestTwentyOfOneNote) {
  AddBackups(note_, 21);
  AddBackups(other_kind_, 22);
  AddBackups(team_, 3);
  // Only backup 1 is dropped. The other kind has 22 backups, over the limit too, but must stay
  // whole because the trim names a single note.
  EXPECT_TRUE(db.TrimBackupRecordsOfNote(note_.operation, note_.team_id, note_.note_id));
  EXPECT_EQ(Times(note_), Newest(21, 20));
  EXPECT_EQ(Times(other_kind_).size(), 22u);
  EXPECT_EQ(Times(team_), Newest(3, 3));
  // Having nothing to trim is a success.
  EXPECT_TRUE(db.TrimBackupRecordsOfNote(u"backup_user_todo_note", u"", u"no backups"));
}

// Covers a note over the limit, one exactly at it and one below: 25 backups shrink to 25 down to
// 6, while 20 and 2 stay as they are.
TEST_F(DbBackupTest, CompactionTrimsEveryNoteAtOnce) {
  EXPECT_TRUE(db.CompactBackupRecords()) << "an empty table";
  EXPECT_EQ(Count("backups_v1"), "0");

  AddBackups(note_, 25);
  AddBackups(other_kind_, 20);
  AddBackups(team_, 2);
  // Full records are kept for comparison, not just times, since compaction writes surviving rows
  // anew and could lose a field on the way.
  std::vector<BackupV1Record> before;
  db.GetBackupRecordsOfNote(team_.operation, team_.team_id, team_.note_id, &before);
  EXPECT_TRUE(db.CompactBackupRecords());
  EXPECT_EQ(Times(note_), Newest(25, 20));
  EXPECT_EQ(Times(other_kind_), Newest(20, 20));
  std::vector<BackupV1Record> after;
  db.GetBackupRecordsOfNote(team_.operation, team_.team_id, team_.note_id, &after);
  EXPECT_EQ(after, before) << "rows rewritten as they were";
  EXPECT_TRUE(lines.empty()) << AllLines();

  // A rewrite that cannot insert leaves the table as it was.
  FailOn("INSERT", "backups_v1");
  const std::string count = Count("backups_v1");
  // The trigger stops the rewrite at its inserts, so the old rows must come back. The 19 in the
  // log is SQLite's constraint error, raised by the trigger.
  EXPECT_FALSE(db.CompactBackupRecords());
  EXPECT_EQ(Count("backups_v1"), count);
  EXPECT_NE(AllLines().find("备份记录：插入数据出现错误，错误码为19"), std::string::npos);
}

TEST_F(DbBackupTest, CompactionGivesFreedPagesBack) {
  for (int at = 1; at <= 40; ++at) {
    BackupV1Record big = Backup(note_, at);
    // Large rows make the 20 dropped backups fill whole pages. Deleting alone would leave those on
    // SQLite's free list; the 0 below shows that compaction returned them.
    big.object_details = std::u16string(3000, u'x');
    ASSERT_TRUE(db.AddBackupRecord({big}));
  }
  EXPECT_TRUE(db.CompactBackupRecords());
  EXPECT_EQ(Count("backups_v1"), "20");
  EXPECT_EQ(Raw("PRAGMA freelist_count"), std::vector<std::string>{"0"});
}

TEST_F(DbBackupTest, ReadingAddingAndDeleting) {
  const BackupV1Record first = Backup(note_, 1);
  EXPECT_TRUE(db.AddBackupRecord({first, Backup(team_, 2)}));
  // Filled with another note's record first, so a field that the read forgot to set would differ
  // from the stored one.
  BackupV1Record got = Backup(team_, 7);
  EXPECT_TRUE(db.GetBackupRecord(first.backup_id, &got));
  EXPECT_EQ(got, first);
  const BackupV1Record kept = got;
  // A missing id is reported as false, and the output keeps the record read before.
  EXPECT_FALSE(db.GetBackupRecord(u"none", &got));
  EXPECT_EQ(got, kept);

  std::vector<BackupV1Record> all;
  EXPECT_TRUE(db.GetBackupRecords(&all));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].backup_at, 2) << "newest first";

  // One repeated id: none of the list is stored.
  EXPECT_FALSE(db.AddBackupRecord({Backup(note_, 3), first}));
  EXPECT_TRUE(LoggedOnly("备份记录：插入数据出现错误，错误码为19，ID为" +
                         nbase::WideToUtf8(first.backup_id)))
      << AllLines();
  // The backup for time 3 came ahead of the repeated one in the list, so it must be undone along
  // with it.
  EXPECT_EQ(Count("backups_v1"), "2");

  EXPECT_TRUE(db.DeleteBackupRecordsOfNote(note_.operation, note_.team_id, note_.note_id));
  // Deleting again finds no rows and still succeeds.
  EXPECT_TRUE(db.DeleteBackupRecordsOfNote(note_.operation, note_.team_id, note_.note_id));
  EXPECT_EQ(Raw("SELECT team_id FROM backups_v1"), std::vector<std::string>{"t1"});
  EXPECT_TRUE(db.ClearBackupRecords());
  EXPECT_EQ(Count("backups_v1"), "0");
}

TEST_F(DbBackupTest, FailuresNameTheNote) {
  // Statements on the closed database fail with 21, SQLite's misuse code, which makes every call
  // take its error path.
  CloseDb();
  ExpectFailures({
      {"trim", [&] { return db.TrimBackupRecordsOfNote(u"op", u"t1", u"n1"); },
       "备份记录：修整出现错误，错误码为21，团队ID为t1，ID为n1"},
      {"delete", [&] { return db.DeleteBackupRecordsOfNote(u"op", u"t1", u"n1"); },
       "备份记录：删除数据出现错误，错误码为21，团队ID为t1，便签ID为n1"},
      {"clear", [&] { return db.ClearBackupRecords(); }, "备份记录：清空数据出现错误，错误码为21"},
      {"add", [&] { return db.AddBackupRecord({Backup(team_, 1)}); },
       "备份记录：插入数据出现错误，错误码为21，ID为n1-t1-backup_team_todo_note-1"},
  });
  lines.clear();
  // Fails like the others but adds no line of its own, so a caller learns of this failure from the
  // return value alone.
  EXPECT_FALSE(db.CompactBackupRecords());
  EXPECT_TRUE(lines.empty()) << "the compaction logs through what it calls only";
}

}  // namespace
}  // namespace zettrapad
