/*
 * Checks how notes and items become recycle-bin records and backup-history rows, using rows
 * inserted into the test database. The recycle tests call a RecycleData builder, then parse the
 * record's object_details back into a snapshot to see what was captured. The backup tests go
 * through BackupData and read backups_v1, either through Db() or with plain SQL through Raw, which
 * returns each row as one string with its columns joined by "|". The fixture's tables are emptied
 * before each test, so counts over a whole table cover just that test's rows.
 */
#include "src/module/backup/backup_data.h"

#include "src/module/db/records/note_snapshots.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

class BackupDataTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    for (const char* table : {"backups_v1", "recycles_v1", "user_todo_items"}) {
      Exec(std::string("DELETE FROM ") + table);
    }
  }

  // Everything not set here comes from FillDistinct, so the assignments must follow it or they
  // would be overwritten. The result is repeatable for the same id, and tests rely on that: they
  // build the item again to get the content they expect.
  static UserRemindItemRecord RemindItem(const std::u16string& note, const std::u16string& id,
                                         int64_t sort) {
    UserRemindItemRecord item;
    FillDistinct(UserRemindItemTable(), item, id);
    item.local_note_id = note;
    item.local_item_id = id;
    item.user_id = kAccount;
    item.delete_at = 0;
    item.top_at = 0;
    item.sort = sort;
    return item;
  }

  // A normal note "n" of |content| saved at |local_at|, and a remind note "r"
  // with one item "i1".
  static void StoreNormalAndRemindNote(const std::u16string& content, int64_t local_at) {
    UserNormalNoteRecord normal = UserRow(UserNormalNoteTable(), u"n");
    normal.content = content;
    normal.local_at = local_at;
    // A failed ASSERT leaves just this helper, not the test that called it. Callers therefore
    // check HasFatalFailure() straight afterwards, or they would go on without the rows.
    ASSERT_TRUE(Db().InsertUserNormalNote(normal));
    ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"r")));
    ASSERT_TRUE(Db().InsertUserRemindItems({RemindItem(u"r", u"i1", 1)}));
  }

  static ItemIdInfoType ItemId(const std::u16string& id) {
    ItemIdInfoType item;
    item.local_item_id = id;
    return item;
  }
};

TEST_F(BackupDataTest, NoteRecordKeepsTheNoteItsFolderAndLiveItems) {
  StoreUserFolder(u"f", u"p");
  UserRemindNoteRecord note = UserRow(UserRemindNoteTable(), u"r");
  note.local_folder_id = u"f";
  ASSERT_TRUE(Db().InsertUserRemindNote(note));
  UserRemindItemRecord gone = RemindItem(u"r", u"i3", 3);
  // A nonzero delete_at marks the item as deleted. With sort 3 it would come first in the snapshot
  // if it were not filtered out, so both the size and the order checks below would notice it.
  gone.delete_at = 5;
  ASSERT_TRUE(
      Db().InsertUserRemindItems({RemindItem(u"r", u"i1", 1), RemindItem(u"r", u"i2", 2), gone}));

  RecycleV1Record record;
  ASSERT_TRUE(RecycleData::BuildNoteRecycleRecord(UserId(u"remind_note", u"r"), &record));
  EXPECT_EQ(record.operation, u"recycle_user_remind_note");
  EXPECT_EQ(record.state, u"wait_recover");
  EXPECT_EQ(record.operater, kAccount);
  EXPECT_EQ(record.recycle_id.size(), 36u);
  EXPECT_GT(record.removed_at, 1'600'000'000);
  EXPECT_EQ(record.recovered_at, 0);
  // Building fills the caller's record and stores nothing; inserting it into the bin is a separate
  // step.
  EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1"), std::vector<std::string>{"0"});

  UserRemindNoteSnapshot snapshot;
  snapshot.FromJson(record.object_details);
  EXPECT_EQ(snapshot.local_note_id, u"r");
  EXPECT_EQ(snapshot.title, note.title);
  EXPECT_EQ(snapshot.user_id, note.user_id);
  ASSERT_TRUE(snapshot.has_folder);
  EXPECT_EQ(snapshot.folder.local_folder_id, u"f");
  EXPECT_EQ(snapshot.folder.parent_local_folder_id, u"p");
  ASSERT_EQ(snapshot.items.size(), 2u);
  EXPECT_EQ(snapshot.items[0].local_item_id, u"i2");  // display order: sort descending
  EXPECT_EQ(snapshot.items[1].content, RemindItem(u"r", u"i1", 1).content);
}

TEST_F(BackupDataTest, NoteRecordOfEveryKindAndItsRefusals) {
  ASSERT_TRUE(Db().InsertUserNormalNote(UserRow(UserNormalNoteTable(), u"n")));
  ASSERT_TRUE(Db().InsertUserTodoNote(UserRow(UserTodoNoteTable(), u"t")));
  UserTimeAxisNoteRecord axis = UserRow(UserTimeAxisNoteTable(), u"a");
  axis.reversed = u"on";
  ASSERT_TRUE(Db().InsertUserTimeAxisNote(axis));
  UserNormalNoteRecord deleted = UserRow(UserNormalNoteTable(), u"d");
  deleted.delete_at = 3;
  ASSERT_TRUE(Db().InsertUserNormalNote(deleted));

  struct Case {
    NoteIdInfoType note;
    const char16_t* operation;  // nullptr: refused
  };
  // The first three cases map a note type to its operation name; "timeline_note" becomes
  // "recycle_user_timeaxis_note", so the two spellings are not interchangeable. The rest are
  // refused in turn for an id with no row, a deleted row, an id that exists only under another
  // note type, an unknown type, and a team note.
  const Case cases[] = {
      {UserId(u"normal_note", u"n"), u"recycle_user_normal_note"},
      {UserId(u"todo_note", u"t"), u"recycle_user_todo_note"},
      {UserId(u"timeline_note", u"a"), u"recycle_user_timeaxis_note"},
      {UserId(u"normal_note", u"missing"), nullptr},
      {UserId(u"normal_note", u"d"), nullptr},
      {UserId(u"remind_note", u"n"), nullptr},
      {UserId(u"other_note", u"n"), nullptr},
      {TeamId(u"normal_note", u"T", u"n"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(IdText(c.note) + " " + Text(c.note.note_type));
    RecycleV1Record record;
    // The return value must agree with whether an operation is expected; the record's contents are
    // checked only after a success.
    EXPECT_EQ(RecycleData::BuildNoteRecycleRecord(c.note, &record), c.operation != nullptr);
    if (c.operation) {
      EXPECT_EQ(record.operation, c.operation);
    }
  }
  RecycleV1Record record;
  ASSERT_TRUE(RecycleData::BuildNoteRecycleRecord(UserId(u"timeline_note", u"a"), &record));
  UserTimeAxisNoteSnapshot snapshot;
  snapshot.FromJson(record.object_details);
  EXPECT_EQ(snapshot.reversed, u"on");
  // No folder row is stored in this test, and the note is still accepted, so a folder is optional
  // in a snapshot.
  EXPECT_FALSE(snapshot.has_folder);
}

TEST_F(BackupDataTest, ItemsRecordNamesEachItemsNote) {
  // The items belong to two different notes and neither note is inserted, so the builder works
  // from the item rows alone.
  ASSERT_TRUE(
      Db().InsertUserRemindItems({RemindItem(u"r1", u"i1", 1), RemindItem(u"r2", u"i2", 2)}));
  RecycleV1Record record;
  ASSERT_TRUE(RecycleData::BuildRemindItemsRecycleRecord({ItemId(u"i2"), ItemId(u"i1")}, &record));
  EXPECT_EQ(record.operation, u"recycle_user_remind_items");
  UserRemindItemsSnapshot snapshot;
  snapshot.FromJson(record.object_details);
  ASSERT_EQ(snapshot.items.size(), 2u);
  // Request order and descending sort both put i2 first here, so this expectation fits either
  // rule.
  EXPECT_EQ(snapshot.items[0].local_note_id, u"r2");
  EXPECT_EQ(snapshot.items[1].local_item_id, u"i1");
  EXPECT_EQ(snapshot.items[1].user_id, kAccount);

  // One unknown id refuses the whole list, even though i1 exists.
  EXPECT_FALSE(
      RecycleData::BuildRemindItemsRecycleRecord({ItemId(u"i1"), ItemId(u"nope")}, &record));
  EXPECT_FALSE(RecycleData::BuildTodoItemsRecycleRecord({ItemId(u"i1")}, &record));
  // An empty list is not a failure: it succeeds and gives an empty items array.
  ASSERT_TRUE(RecycleData::BuildTimeAxisItemsRecycleRecord({}, &record));
  EXPECT_EQ(record.object_details, u"{\"items\":[]}");
}

TEST_F(BackupDataTest, BackupsAreKeptPerNoteAndDeletedWithIt) {
  StoreNormalAndRemindNote(u"正文", 42);
  ASSERT_FALSE(HasFatalFailure());

  // BackupNote adds a row even when the note has not changed. The history is capped at 20 per
  // note, so 21 calls leave 20 rows, and the remind note's single backup is counted apart from
  // them.
  for (int i = 0; i < 21; ++i) ASSERT_TRUE(BackupData::BackupNote(UserId(u"normal_note", u"n")));
  ASSERT_TRUE(BackupData::BackupNote(UserId(u"remind_note", u"r")));
  std::vector<BackupV1Record> kept;
  // A user's own note is stored with an empty team id, so the lookup passes one.
  ASSERT_TRUE(Db().GetBackupRecordsOfNote(u"backup_user_normal_note", u"", u"n", &kept));
  ASSERT_EQ(kept.size(), 20u);
  EXPECT_EQ(kept[0].object_details, uR"({"content":"正文","local_at":42})");
  EXPECT_EQ(kept[0].operater, kAccount);
  kept.clear();
  ASSERT_TRUE(Db().GetBackupRecordsOfNote(u"backup_user_remind_note", u"", u"r", &kept));
  ASSERT_EQ(kept.size(), 1u);
  RemindItemsBackup items;
  items.FromJson(kept[0].object_details);
  ASSERT_EQ(items.items.size(), 1u);
  EXPECT_EQ(items.items[0].content, RemindItem(u"r", u"i1", 1).content);

  EXPECT_FALSE(BackupData::BackupNote(UserId(u"normal_note", u"missing")));
  EXPECT_FALSE(BackupData::DeleteNoteBackups(UserId(u"other_note", u"n")));
  ASSERT_TRUE(BackupData::DeleteNoteBackups(UserId(u"normal_note", u"n")));
  // Deleting the backups of "n" must leave those of "r" in place.
  EXPECT_EQ(Raw("SELECT operation FROM backups_v1"),
            std::vector<std::string>{"backup_user_remind_note"});
}

TEST_F(BackupDataTest, TeamNormalNoteBackupsUseTheTeamKeys) {
  TeamNormalNoteRecord team = TeamRow(TeamNormalNoteTable(), u"T", u"x");
  team.content = u"c";
  ASSERT_TRUE(Db().InsertTeamNormalNote(team));
  const NoteIdInfoType id = TeamId(u"normal_note", u"T", u"x");
  ASSERT_TRUE(BackupData::BackupNote(id));
  // Team backups have their own operation name and also carry the team id, so the same
  // NoteIdInfoType has to be passed to store and to delete them.
  EXPECT_EQ(Raw("SELECT operation, team_id, belong_note_id FROM backups_v1"),
            std::vector<std::string>{"backup_team_normal_note|T|x"});
  ASSERT_TRUE(BackupData::DeleteNoteBackups(id));
  EXPECT_EQ(Raw("SELECT count(*) FROM backups_v1"), std::vector<std::string>{"0"});
}

// What a download replaces or deletes: a text goes into the history once,
// whoever kept it first; a note or item with changes not sent goes into the bin
// as it stands.
TEST_F(BackupDataTest, ReplacedTextsAreKeptOnceAndUnsentCopiesGoIntoTheBin) {
  UserNormalNoteRecord normal = UserRow(UserNormalNoteTable(), u"n");
  normal.content = u"mine";
  normal.local_at = 7;
  ASSERT_TRUE(Db().InsertUserNormalNote(normal));
  const NoteIdInfoType note = UserId(u"normal_note", u"n");
  ASSERT_TRUE(BackupData::BackupNote(note));
  // "mine" is already in the history from BackupNote, so this succeeds without adding a row.
  ASSERT_TRUE(BackupData::KeepNormalNoteText(note, u"mine", 7));
  ASSERT_TRUE(BackupData::KeepNormalNoteText(note, u"theirs", 9));
  // Only the text decides what counts as a duplicate. "theirs" at 11 matches the row saved at 9,
  // which keeps its first time.
  ASSERT_TRUE(BackupData::KeepNormalNoteText(note, u"theirs", 11));
  EXPECT_EQ(Raw("SELECT object_details FROM backups_v1 ORDER BY object_details"),
            (std::vector<std::string>{R"({"content":"mine","local_at":7})",
                                      R"({"content":"theirs","local_at":9})"}));
  // An empty text is refused, unlike an empty title, which KeepReplacedTitle accepts.
  EXPECT_FALSE(BackupData::KeepNormalNoteText(note, u"", 1));
  EXPECT_FALSE(BackupData::KeepNormalNoteText(UserId(u"other_note", u"n"), u"x", 1));

  ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"r")));
  ASSERT_TRUE(Db().InsertUserRemindItems({RemindItem(u"r", u"i1", 1)}));
  ASSERT_TRUE(RecycleData::KeepUnsentCopy(u"normal_note", false, u"n"));
  // With true the id names an item rather than a note, and the bin entry becomes a
  // "recycle_user_remind_items" record.
  ASSERT_TRUE(RecycleData::KeepUnsentCopy(u"remind_note", true, u"i1"));
  EXPECT_FALSE(RecycleData::KeepUnsentCopy(u"normal_note", false, u"missing"));
  EXPECT_FALSE(RecycleData::KeepUnsentCopy(u"other_note", true, u"i1"));
  const std::vector<std::string> bin =
      Raw("SELECT operation, state FROM recycles_v1 ORDER BY operation");
  EXPECT_EQ(bin, (std::vector<std::string>{"recycle_user_normal_note|wait_recover",
                                           "recycle_user_remind_items|wait_recover"}));
  // The note's entry must hold its current text, so that the unsent changes can be recovered from
  // the bin.
  EXPECT_NE(Raw("SELECT object_details FROM recycles_v1 WHERE operation="
                "'recycle_user_normal_note'")
                .at(0)
                .find("mine"),
            std::string::npos);
}

// A title a download replaces goes into the history once, beside the body or
// the items as they stand; the other backups stay as they are.
TEST_F(BackupDataTest, ReplacedTitlesAreKeptOnceBesideTheBody) {
  StoreNormalAndRemindNote(u"mine", 7);
  ASSERT_FALSE(HasFatalFailure());
  const NoteIdInfoType note = UserId(u"normal_note", u"n");
  const NoteIdInfoType remind = UserId(u"remind_note", u"r");
  ASSERT_TRUE(BackupData::KeepNormalNoteText(note, u"theirs", 9));
  // The title is saved with the note's present body, giving a row with "mine", 7 and the title.
  // The "theirs" row kept just before gains no title.
  ASSERT_TRUE(BackupData::KeepReplacedTitle(note, u"Their title"));
  // Repeating the same title reports success but adds no row, as the two rows expected below show.
  ASSERT_TRUE(BackupData::KeepReplacedTitle(note, u"Their title"));
  ASSERT_TRUE(BackupData::KeepReplacedTitle(remind, u"Their list"));
  // An empty title leaves nothing to keep, which counts as success and adds no row; a missing note
  // is a failure.
  EXPECT_TRUE(BackupData::KeepReplacedTitle(note, u""));
  EXPECT_FALSE(BackupData::KeepReplacedTitle(UserId(u"normal_note", u"missing"), u"x"));

  EXPECT_EQ(Raw("SELECT object_details FROM backups_v1 WHERE belong_note_id='n' ORDER BY "
                "object_details"),
            (std::vector<std::string>{R"({"content":"mine","local_at":7,"title":"Their title"})",
                                      R"({"content":"theirs","local_at":9})"}));
  const std::vector<std::string> list =
      Raw("SELECT object_details FROM backups_v1 WHERE belong_note_id='r'");
  ASSERT_EQ(list.size(), 1u);
  RemindItemsBackup items;
  // Raw returns UTF-8 while the parser takes wide text, hence the conversion. A remind note's
  // title sits in the same JSON object as its items, and the items must still be readable with it
  // there.
  ASSERT_TRUE(items.ReadWhole(nbase::Utf8ToWide(list[0])));
  EXPECT_EQ(items.items.size(), 1u);
  EXPECT_NE(list[0].find(R"("title":"Their list")"), std::string::npos) << list[0];
}

}  // namespace
}  // namespace zettrapad::test
