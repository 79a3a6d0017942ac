#include <set>

#include "src/module/backup/backup_data.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/module/decision/personal_managers.h"
#include "src/tool/time/local_time.h"
#include "src/utils/json_accessors.h"
#include "tests/src/module/backup/backup_test_rows.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

// Members of the first element of "items" in |text|.
size_t FirstItemMembers(const std::u16string& text) {
  // Gives 0 for text that does not parse, for a missing, empty or non-array "items", and for a
  // first element that is no object, so a wrong backup shows up as a count mismatch and not as a
  // crash.
  JsonDocument document;
  const JsonValue* items = nullptr;
  // The order of the conditions matters: items is still null until GetJsonArray succeeds, and
  // element 0 exists only once Empty() has said no.
  if (!ParseJson(text, document) || !GetJsonArray(document, u"items", &items) || items->Empty() ||
      !(*items)[0].IsObject()) {
    return 0;
  }
  return (*items)[0].MemberCount();
}

// A team remind manager that keeps what a restore hands it and accepts it.
class RecordingTeamRemind : public DecisionManagerForTeamRemindNotePort {
 public:
  // Keeps a copy of the arguments, so the test can inspect them after the call has returned, and
  // then reports success through the callbacks the restore passed along.
  void RecoverNote(const ResultCallbackList& callbacks,
                   const TeamRemindNoteRestoreArgs& args) override {
    handed.push_back(args);
    PostResultToList(callbacks, true, u"操作成功");
  }
  std::vector<TeamRemindNoteRestoreArgs> handed;
};

class BackupRestoreTest : public BackupRecycleTest {
 protected:
  // Takes the note before the item id, while UserItemRow takes the id before the note. The row
  // starts from the filled-in values of UserItemRow; done and the three notify switches are then
  // set to "off" so that the item is an open one without notifications.
  static UserTodoItemRecord TodoItem(const std::u16string& note, const std::u16string& id) {
    UserTodoItemRecord item = UserItemRow(UserTodoItemTable(), id, note);
    item.done = u"off";
    item.done_at = 0;
    item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
    return item;
  }

  // The one backup of |note|.
  static BackupV1Record OnlyBackup(const NoteIdInfoType& note) {
    // Expectations here are the non-fatal kind, since a function that returns a value cannot use
    // ASSERT. With no backup found the test is marked failed and an empty record comes back, so
    // backups[0] is not touched on an empty list.
    std::vector<BackupV1Record> backups;
    EXPECT_TRUE(BackupData::ListNoteBackups(note, &backups));
    EXPECT_EQ(backups.size(), 1u);
    return backups.empty() ? BackupV1Record{} : backups[0];
  }

  // Writes the row straight to the table without going through BackupNote, which lets a test store
  // details that no real note would give. team_id is left unset, so a test of a team backup fills
  // it in afterwards with an UPDATE.
  static BackupV1Record StoreBackup(const std::u16string& operation, const std::u16string& note,
                                    const std::u16string& details, int64_t at = 100) {
    BackupV1Record row;
    row.operation = operation;
    row.belong_note_id = note;
    row.object_details = details;
    // The counter is static and goes on across tests in the same process, giving "b-1", "b-2" and
    // so on, so two stored rows do not share a backup_id even when operation, note and time are
    // equal.
    static int count = 0;
    row.backup_id = nbase::Utf8ToWide("b-" + std::to_string(++count));
    row.operater = kAccount;
    row.backup_at = at;
    EXPECT_TRUE(Db().AddBackupRecord({row}));
    return row;
  }

  // Live means delete_at=0: replaced items stay in the table with a deletion stamp, so a query
  // without that condition would return them too. The sort makes the result comparable with a
  // fixed list.
  std::vector<std::string> LiveTodoIds(const std::u16string& note) {
    return Raw("SELECT local_item_id FROM user_todo_items WHERE delete_at=0 AND local_note_id='" +
               Text(note) + "' ORDER BY local_item_id");
  }
};

// Items a, b and c are backed up, c is then deleted, and the restore must end with three live
// items under new ids, with a and b stamped as deleted.
TEST_F(BackupRestoreTest, ToDoBackupReplacesTheLiveItemsWithNewOnes) {
  ASSERT_TRUE(Db().InsertUserTodoNote(UserRow(UserTodoNoteTable(), u"t")));
  ASSERT_TRUE(
      Db().InsertUserTodoItems({TodoItem(u"t", u"a"), TodoItem(u"t", u"b"), TodoItem(u"t", u"c")}));
  const NoteIdInfoType note = UserId(u"todo_note", u"t");
  ASSERT_TRUE(BackupData::BackupNote(note));
  const BackupV1Record backup = OnlyBackup(note);
  // The backup carries no item ids, which is why a restore has to make new ones.
  EXPECT_EQ(backup.object_details.find(u"local_item_id"), std::u16string::npos);
  // Deleted after the backup was taken, so c must come back through the restore although it is no
  // longer live. Its own row keeps the stamp 9, and the check of the new deletion stamps therefore
  // looks at a and b alone.
  Exec("UPDATE user_todo_items SET delete_at=9 WHERE local_item_id='c'");

  // Taken before the call so that it is a lower bound for the deletion stamps; both are in
  // microseconds.
  const int64_t before = GetCurrentTimeMicros();
  BackupData::RestoreNoteFromBackup(Recorder(), backup.backup_id);
  EXPECT_TRUE(events_.empty());  // never inside the call
  RunUi();
  // The change notification comes before the callback, so whoever hears the result has already
  // been told that the note changed.
  EXPECT_EQ(events_, (std::vector<std::string>{"notify user:t", "callback true 操作成功"}));
  const std::vector<std::string> deleted =
      Raw("SELECT delete_at FROM user_todo_items WHERE local_item_id IN ('a','b') ORDER BY 1");
  ASSERT_EQ(deleted.size(), 2u);
  EXPECT_GE(std::stoll(deleted[0]), before);
  // Both items carry the same stamp: one restore uses one time for the items it removes.
  EXPECT_EQ(deleted[0], deleted[1]);
  const std::vector<std::string> live = LiveTodoIds(u"t");
  ASSERT_EQ(live.size(), 3u);
  // The generated ids are 36 characters long, so none of them can be one of the old ids "a", "b"
  // or "c".
  for (const std::string& id : live) EXPECT_EQ(id.size(), 36u);
  // The second query reads the original rows, deleted or not, as the reference. Equal lists show
  // that the three new items have the text of the three old ones.
  EXPECT_EQ(Raw("SELECT body FROM user_todo_items WHERE delete_at=0 ORDER BY body"),
            Raw("SELECT body FROM user_todo_items WHERE local_item_id IN ('a','b','c') "
                "ORDER BY body"));
  // The whole replacement, items removed and items added, is recorded as a single operation.
  EXPECT_EQ(Raw("SELECT operation FROM operations_v1"),
            std::vector<std::string>{"user_todo_note_recover"});
  // A restore is no edit: it leaves the one backup it came from.
  EXPECT_EQ(Raw("SELECT count(*) FROM backups_v1"), std::vector<std::string>{"1"});

  // Again: new ids again.
  events_.clear();
  // The backup row survives a restore and can be used again. The second run replaces the items the
  // first one made.
  BackupData::RestoreNoteFromBackup(Recorder(), backup.backup_id);
  RunUi();
  EXPECT_EQ(events_.back(), "callback true 操作成功");
  const std::vector<std::string> again = LiveTodoIds(u"t");
  ASSERT_EQ(again.size(), 3u);
  for (const std::string& id : again) {
    EXPECT_EQ(std::count(live.begin(), live.end(), id), 0) << id;
  }
}

// If unreadable details were taken for an empty list, the restore would delete the live items and
// put nothing in their place. These cases pin down that such a backup is refused first.
TEST_F(BackupRestoreTest, ABackupThatCannotBeReadIsRefusedAndTheItemsStay) {
  ASSERT_TRUE(Db().InsertUserTodoNote(UserRow(UserTodoNoteTable(), u"t")));
  ASSERT_TRUE(Db().InsertUserTodoItems({TodoItem(u"t", u"a")}));
  // Covers empty text, a root that is null or an array, text after the document, "items" of the
  // wrong type, a trailing comma, a missing "items" and an unclosed object. The text has to be
  // read whole; a usable beginning is not enough.
  const std::u16string damaged[] = {
      u"",
      u"null",
      u"[]",
      uR"({"items":[]} x)",
      uR"({"items":{}})",
      uR"({"items":[{},]})",
      uR"({"item":[]})",
      u"{\"items\":[{}]",
  };
  for (const std::u16string& details : damaged) {
    SCOPED_TRACE(Text(details));
    events_.clear();
    const BackupV1Record row = StoreBackup(u"backup_user_todo_note", u"t", details);
    BackupData::RestoreNoteFromBackup(Recorder(), row.backup_id);
    RunUi();
    EXPECT_EQ(events_, std::vector<std::string>{"callback false 获取数据失败"});
  }
  // Checked once after the loop: not one of the refused restores deleted the item or recorded an
  // operation.
  EXPECT_EQ(LiveTodoIds(u"t"), std::vector<std::string>{"a"});
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), std::vector<std::string>{"0"});

  // An empty list that does parse is a backup of no items.
  events_.clear();
  // The counterpart to the damaged texts: this one succeeds and removes item "a", leaving the note
  // with no live items.
  const BackupV1Record empty = StoreBackup(u"backup_user_todo_note", u"t", uR"({"items":[]})");
  BackupData::RestoreNoteFromBackup(Recorder(), empty.backup_id);
  RunUi();
  EXPECT_EQ(events_.back(), "callback true 操作成功");
  EXPECT_TRUE(LiveTodoIds(u"t").empty());
}

TEST_F(BackupRestoreTest, RefusalsOfRowsNotesAndKeys) {
  struct Case {
    const char* name;
    std::u16string operation;
    std::u16string note;
    const char* outcome;
  };
  // An operation that names no known kind gives a different message from a note that cannot be
  // found. An empty note id stands for the inbox, which has no note row, so the third case
  // succeeds although this test inserts no note.
  const Case cases[] = {
      {"unknown key", u"backup_user_other_note", u"t", "callback false 内部错误"},
      {"note gone", u"backup_user_remind_note", u"gone", "callback false 获取数据失败"},
      {"inbox needs no note", u"backup_user_todo_note", u"", "callback true 操作成功"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    const BackupV1Record row = StoreBackup(c.operation, c.note, uR"({"items":[{"content":"x"}]})");
    BackupData::RestoreNoteFromBackup(Recorder(), row.backup_id);
    RunUi();
    // The last event is compared because a successful restore posts a notification ahead of its
    // callback.
    EXPECT_EQ(events_.back(), c.outcome);
  }
  // The single "x" comes from the inbox case; the two refused rows held the same item and left
  // nothing here.
  EXPECT_EQ(Raw("SELECT body FROM user_todo_items WHERE local_note_id='' AND delete_at=0"),
            std::vector<std::string>{"x"});
  events_.clear();
  // With no backup row there is no owner to notify, so one failed callback is the whole list of
  // events.
  BackupData::RestoreNoteFromBackup(Recorder(), u"no-such-backup");
  RunUi();
  EXPECT_EQ(events_, std::vector<std::string>{"callback false 获取数据失败"});
  NoteIdInfoExType owner;
  EXPECT_FALSE(BackupData::GetBackupNoteIdInfo(u"no-such-backup", &owner));
}

// The stored next_remind_at and complete_at are old results, possibly long out of date, so a
// restore has to work them out again from the reminder settings of the item.
TEST_F(BackupRestoreTest, RestoredItemsGetTheirReminderTimesAnew) {
  ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"r")));
  ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), u"a")));
  // Kept with reminder times of their own, which a restore must not trust.
  StoreBackup(u"backup_user_remind_note", u"r",
              uR"({"items":[{"content":"off","remind_sms":"off","next_remind_at":77}]})", 1);
  // The reminder is switched on but set for 2020-03-04 05:06, which has passed. The stored 77 and
  // 1 are markers: finding either one afterwards would mean that the value was copied from the
  // backup.
  StoreBackup(u"backup_user_timeaxis_note", u"a",
              uR"({"items":[{"content":"past","remind_sms":"on","remind_year":2020,)"
              uR"("remind_month":3,"remind_day":4,"remind_hour":5,"remind_minute":6,)"
              uR"("next_remind_at":77,"complete_at":1}]})",
              2);
  // The ids returned by StoreBackup were dropped above, so the rows are read back to get them. The
  // table holds just these two, as SetUp empties it.
  std::vector<BackupV1Record> rows;
  ASSERT_TRUE(Db().GetBackupRecords(&rows));
  for (const BackupV1Record& row : rows)
    BackupData::RestoreNoteFromBackup(Recorder(), row.backup_id);
  // One run serves both restores, so the next check counts successes and does not depend on how
  // the events of the two are mixed.
  RunUi();
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "callback true 操作成功"), 2);
  // Raw joins the columns of a row with "|", so "off|0" is the body "off" with next_remind_at 0:
  // the stored 77 is gone because the reminder is off.
  EXPECT_EQ(Raw("SELECT body, next_remind_at FROM user_remind_items WHERE delete_at=0"),
            std::vector<std::string>{"off|0"});
  // Its date lies in the past: no reminder, but its place on the axis.
  EXPECT_EQ(Raw("SELECT next_remind_at, complete_at>1 FROM user_timeaxis_items WHERE delete_at=0"),
            std::vector<std::string>{"0|1"});
}

TEST_F(BackupRestoreTest, DamageIsUndoneByTheBackup) {
  UserNormalNoteRecord normal = UserRow(UserNormalNoteTable(), u"n");
  // The content field is the body column in the table, which is where the damage below is done and
  // where the result is read.
  normal.content = uR"([{"type":0,"text":"正文"}])";
  ASSERT_TRUE(Db().InsertUserNormalNote(normal));
  const NoteIdInfoType note = UserId(u"normal_note", u"n");
  ASSERT_TRUE(BackupData::BackupNote(note));
  // Damaged by a write here: with the row's stamp kept the text would read as
  // come down from another computer, which a restore over it keeps.
  Exec("UPDATE user_normal_notes SET body='[]', local_at=local_at+1 WHERE local_note_id='n'");
  BackupData::RestoreNoteFromBackup(Recorder(), OnlyBackup(note).backup_id);
  RunUi();
  EXPECT_EQ(events_.back(), "callback true 操作成功");
  // The text comes back character for character, Chinese included.
  EXPECT_EQ(Raw("SELECT body FROM user_normal_notes WHERE local_note_id='n'"),
            std::vector<std::string>{R"([{"type":0,"text":"正文"}])"});
  // The damaged text "[]" was not kept as a further backup when the restore wrote over it.
  EXPECT_EQ(Raw("SELECT count(*) FROM backups_v1"), std::vector<std::string>{"1"});
}

// A title another computer replaced comes back with the body or items it was
// kept beside.
TEST_F(BackupRestoreTest, AKeptTitleComesBackWithTheBackup) {
  // The notes start as "Mine" and "My list", and those titles are still in the rows when the
  // restore begins. A final "Theirs" or "Their list" can therefore come only from the backup.
  UserNormalNoteRecord normal = UserRow(UserNormalNoteTable(), u"n");
  normal.title = u"Mine";
  ASSERT_TRUE(Db().InsertUserNormalNote(normal));
  UserTodoNoteRecord todo = UserRow(UserTodoNoteTable(), u"t");
  todo.title = u"My list";
  ASSERT_TRUE(Db().InsertUserTodoNote(todo));
  ASSERT_TRUE(Db().InsertUserTodoItems({TodoItem(u"t", u"a")}));
  const struct {
    NoteIdInfoType note;
    const char* table;
    const char* title;
  } cases[] = {{UserId(u"normal_note", u"n"), "user_normal_notes", "Theirs"},
               {UserId(u"todo_note", u"t"), "user_todo_notes", "Their list"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // KeepReplacedTitle creates the backup itself, as no BackupNote call comes before it.
    // OnlyBackup also confirms that keeping a title adds exactly one row for the note.
    ASSERT_TRUE(BackupData::KeepReplacedTitle(c.note, nbase::Utf8ToWide(c.title)));
    BackupData::RestoreNoteFromBackup(Recorder(), OnlyBackup(c.note).backup_id);
    RunUi();
    EXPECT_EQ(events_.back(), "callback true 操作成功");
    // Personal notes of different kinds live in different tables, so the table name is part of
    // each case.
    EXPECT_EQ(Raw(std::string("SELECT title FROM ") + c.table + " WHERE local_note_id='" +
                  Text(c.note.local_note_id) + "'"),
              std::vector<std::string>{c.title});
  }
}

// With equal backup_at values the time cannot tell which backup is newest, so the order of
// insertion has to decide both what is trimmed and how the list is sorted.
TEST_F(BackupRestoreTest, EqualSecondsKeepTheLaterInsert) {
  // Stores "0" to "20" at the same time 500, trimming after each insert. The limit is 20, so the
  // 21st insert pushes out "0".
  for (int i = 0; i < 21; ++i) {
    StoreBackup(u"backup_user_normal_note", u"n", nbase::Utf8ToWide(std::to_string(i)), 500);
    Db().TrimBackupRecordsOfNote(u"backup_user_normal_note", u"", u"n");
  }
  // Older than the others by its stamp, but it belongs to another note, so neither trimming nor
  // compacting may count it against the 20 of note "n".
  StoreBackup(u"backup_user_normal_note", u"other", u"{}", 1);
  ASSERT_TRUE(Db().CompactBackupRecords());
  std::vector<BackupV1Record> kept;
  ASSERT_TRUE(BackupData::ListNoteBackups(UserId(u"normal_note", u"n"), &kept));
  ASSERT_EQ(kept.size(), 20u);
  // The list is newest first: index 0 must hold "20" and index 19 must hold "1".
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].object_details, nbase::Utf8ToWide(std::to_string(20 - i)));
  }
  EXPECT_EQ(Raw("SELECT count(*) FROM backups_v1 WHERE belong_note_id='other'"),
            std::vector<std::string>{"1"});
}

TEST_F(BackupRestoreTest, EveryKindAndOwnerIsBackedUpUnderItsKey) {
  // SetUp empties user_todo_items but not this table, and items already in it could get into the
  // team inbox backup.
  Exec("DELETE FROM team_todo_items");
  StoreTeam(u"T");
  // An empty note id puts the item in the inbox; the team item "inbox-team" below does the same
  // for the team.
  ASSERT_TRUE(Db().InsertUserTodoItems({TodoItem(u"", u"inbox-item")}));
  ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"r")));
  ASSERT_TRUE(Db().InsertUserRemindItems({UserItemRow(UserRemindItemTable(), u"ri", u"r")}));
  ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), u"a")));
  ASSERT_TRUE(Db().InsertUserTimeAxisItems({UserItemRow(UserTimeAxisItemTable(), u"ai", u"a")}));
  ASSERT_TRUE(Db().InsertTeamTodoNote(TeamRow(TeamTodoNoteTable(), u"T", u"tt")));
  ASSERT_TRUE(Db().InsertTeamRemindNote(TeamRow(TeamRemindNoteTable(), u"T", u"tr")));
  ASSERT_TRUE(Db().InsertTeamTimeAxisNote(TeamRow(TeamTimeAxisNoteTable(), u"T", u"ta")));
  ASSERT_TRUE(Db().InsertTeamTodoItem(TeamItem(TeamTodoItemTable(), u"tt", u"tti")));
  ASSERT_TRUE(Db().InsertTeamTodoItem(TeamItem(TeamTodoItemTable(), u"", u"inbox-team")));
  ASSERT_TRUE(Db().InsertTeamRemindItem(TeamItem(TeamRemindItemTable(), u"tr", u"tri")));
  ASSERT_TRUE(Db().InsertTeamTimeAxisItem(TeamItem(TeamTimeAxisItemTable(), u"ta", u"tai")));

  struct Case {
    NoteIdInfoType note;
    const char* row;  // operation|team_id|belong_note_id
    size_t members;   // of an item
    bool inbox;
  };
  // The note type "timeline_note" is stored under a "timeaxis" operation, so the two names must be
  // mapped and not joined. Team items have more members than personal ones: 45 against 41 for
  // to-dos, 24 against 22 for reminders, 16 against 14 on the time axis. A member added to a
  // backup item changes these counts.
  const Case cases[] = {
      {UserId(u"todo_note", u""), "backup_user_todo_note||", 41, true},
      {UserId(u"remind_note", u"r"), "backup_user_remind_note||r", 22, false},
      {UserId(u"timeline_note", u"a"), "backup_user_timeaxis_note||a", 14, false},
      {TeamId(u"todo_note", u"T", u"tt"), "backup_team_todo_note|T|tt", 45, false},
      {TeamId(u"todo_note", u"T", u""), "backup_team_todo_note|T|", 45, true},
      {TeamId(u"remind_note", u"T", u"tr"), "backup_team_remind_note|T|tr", 24, false},
      {TeamId(u"timeline_note", u"T", u"ta"), "backup_team_timeaxis_note|T|ta", 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Leaves the table with one row per case, which the raw query below relies on.
    Exec("DELETE FROM backups_v1");
    ASSERT_TRUE(BackupData::BackupNote(c.note));
    EXPECT_EQ(Raw("SELECT operation, team_id, belong_note_id FROM backups_v1"),
              std::vector<std::string>{c.row});
    const BackupV1Record backup = OnlyBackup(c.note);
    EXPECT_EQ(FirstItemMembers(backup.object_details), c.members);
    NoteIdInfoExType owner;
    ASSERT_TRUE(BackupData::GetBackupNoteIdInfo(backup.backup_id, &owner));
    // An inbox has no note to name, so its owner comes back as a virtual note that carries just
    // the side, personal or team, and the team id. Other backups give the full note id.
    EXPECT_EQ(owner.is_virtual, c.inbox);
    if (c.inbox) {
      EXPECT_EQ(owner.virtual_note.is_team, c.note.is_team);
      EXPECT_EQ(owner.virtual_note.team_id, c.note.team_id);
    } else {
      EXPECT_EQ(IdText(owner.note), IdText(c.note));
      EXPECT_EQ(owner.note.note_type, c.note.note_type);
    }
  }
  // A team remind item's own members stand where the team's document puts them.
  Exec("DELETE FROM backups_v1");
  ASSERT_TRUE(BackupData::BackupNote(TeamId(u"remind_note", u"T", u"tr")));
  const std::string text = Text(OnlyBackup(TeamId(u"remind_note", u"T", u"tr")).object_details);
  EXPECT_LT(text.find("\"remind_interval\""), text.find("\"remind_user_ids\""));
  EXPECT_LT(text.find("\"remind_user_ids\""), text.find("\"top_at\""));
  EXPECT_LT(text.find("\"update_at\""), text.find("\"delete_at\""));
  EXPECT_LT(text.find("\"delete_at\""), text.find("\"next_remind_at\""));
  // rfind with position 0 can match only at the start of the text, so this is a prefix check:
  // "content" is the first member of an item.
  EXPECT_EQ(text.rfind("{\"items\":[{\"content\":", 0), 0u);
  // Nothing is backed up for a note that does not exist, nor for a note type without a backup
  // operation, and both return false.
  EXPECT_FALSE(BackupData::BackupNote(UserId(u"remind_note", u"gone")));
  EXPECT_FALSE(BackupData::BackupNote(TeamId(u"other_note", u"T", u"tr")));
}

// A team restore does not change the rows itself. It reads the live items and the backup, hands
// both to the team's port and passes on the port's result.
TEST_F(BackupRestoreTest, ATeamNoteIsRestoredThroughItsManager) {
  StoreTeam(u"T");
  ASSERT_TRUE(Db().InsertTeamRemindNote(TeamRow(TeamRemindNoteTable(), u"T", u"tr")));
  // Kept in a variable because the port must later be handed this very content as the current
  // state.
  const TeamRemindItemRecord live = TeamItem(TeamRemindItemTable(), u"tr", u"live");
  ASSERT_TRUE(Db().InsertTeamRemindItem(live));
  BackupV1Record row =
      StoreBackup(u"backup_team_remind_note", u"tr",
                  uR"({"items":[{"content":"一","remind_user_ids":"u1"},{"content":"二"}]})");
  // StoreBackup leaves the team out, and without it the row would not lead to the note of team
  // "T".
  Exec("UPDATE backups_v1 SET team_id='T'");

  // Until the team managers serve it, the port's base refuses.
  BackupData::RestoreNoteFromBackup(Recorder(), row.backup_id);
  RunUi();
  EXPECT_EQ(events_, std::vector<std::string>{"callback false 内部错误"});

  RecordingTeamRemind team;
  // The registration holds a pointer to a local object, so it has to be taken back before the test
  // ends.
  RegisterDecisionManagerPort(&team);
  events_.clear();
  BackupData::RestoreNoteFromBackup(Recorder(), row.backup_id);
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"notify team:T/tr", "callback true 操作成功"}));
  ASSERT_EQ(team.handed.size(), 1u);
  const TeamRemindNoteRestoreArgs& args = team.handed[0];
  EXPECT_EQ(args.team_id, u"T");
  EXPECT_EQ(args.remote_note_id, u"tr");
  // The time is in microseconds: 1,600,000,000 seconds lie in September 2020, so a value in
  // seconds or milliseconds would fall far short of this bound.
  EXPECT_GT(args.update_at, 1'600'000'000'000'000);
  ASSERT_EQ(args.current_items.size(), 1u);
  EXPECT_EQ(args.current_items[0].content, live.content);
  EXPECT_EQ(args.current_items[0].remind_user_ids, live.remind_user_ids);
  // The restored items keep the order of the backup, and the second one is accepted without
  // "remind_user_ids".
  ASSERT_EQ(args.restored_items.size(), 2u);
  EXPECT_EQ(args.restored_items[0].remind_user_ids, u"u1");
  EXPECT_EQ(args.restored_items[1].content, u"二");

  // Refused before anything is sent: a damaged backup, a team's note gone.
  events_.clear();
  // The first row is damaged and restored before row is given a new value. The new backup is
  // readable but names a note that is not there, so the two refusals have different causes and the
  // same message.
  Exec("UPDATE backups_v1 SET object_details='{\"items\":{}}'");
  BackupData::RestoreNoteFromBackup(Recorder(), row.backup_id);
  row = StoreBackup(u"backup_team_remind_note", u"gone", uR"({"items":[]})");
  Exec("UPDATE backups_v1 SET team_id='T'");
  BackupData::RestoreNoteFromBackup(Recorder(), row.backup_id);
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"callback false 获取数据失败",
                                               "callback false 获取数据失败"}));
  // The count is still that of the earlier success, so neither refused restore reached the port.
  EXPECT_EQ(team.handed.size(), 1u);
  // Clears the registration before team goes out of scope. The cast names the port to clear, since
  // a bare nullptr has no port type.
  RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamRemindNotePort*>(nullptr));
}

}  // namespace
}  // namespace zettrapad::test
