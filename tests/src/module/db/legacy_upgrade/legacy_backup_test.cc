// Old backups: of a note its 20 newest convert, newest first, into the texts
// the backup writers make; each old layout's reminders come out as the
// current items carry them; the readers of the old JSON never fail.
#include <string>
#include <vector>

#include "src/module/db/records/note_snapshots.h"
#include "src/module/db/upgrade_data/backup/backup_note_define.h"
#include "tests/src/module/db/legacy_upgrade/legacy_upgrade_fixture.h"

namespace zettrapad::test {
namespace {

using Value = LegacyDbBuilder::Value;

// Gives a backup a note to belong to. Conversion looks the note up in the table of the backup's
// own kind, so a test that leaves this row out, or puts it in another kind's table, gets no
// converted backup.
void Note(LegacyDbBuilder& b, const std::string& table, const std::string& id,
          const std::string& mode = "personal") {
  b.Insert(table, {{"local_container_id", Value(id)}, {"mode", Value(mode)}});
}

// Returns the converted text of one backup. A missing id is recorded with EXPECT_TRUE because
// ASSERT_ macros need a function returning void, so the caller goes on with whatever the unread
// record holds.
std::u16string Details(DataDB& db, const std::u16string& id) {
  BackupV1Record record;
  EXPECT_TRUE(db.GetBackupRecord(id, &record)) << nbase::WideToUtf8(id);
  return record.object_details;
}

// 22 backups go in and 20 may stay. b20 and b21 both get time 1020, so the tie puts b21 first, and
// b0 and b1, at 1000 and 1001, are the two that drop out.
TEST_F(LegacyUpgradeTest, ANoteKeepsItsTwentyNewestBackupsNewestFirst) {
  Build([](LegacyDbBuilder& b) {
    Note(b, "container_normal", "n");
    // A real second note, so a conversion that followed the id inside the text would have
    // somewhere to put the backups, and the query on 'n' would then miss them.
    Note(b, "container_normal", "other");
    for (int i = 0; i < 22; ++i) {
      // Two share a time: the later row counts as the newer.
      const int64_t at = i == 21 ? 1020 : 1000 + i;
      // The raw string is cut after the v to splice the number in: for i = 19 the text is
      // {"local_container_id":"other","content":"v19"}.
      InsertBackup(b, "b" + std::to_string(i), "backup_normal_note", "n",
                   R"({"local_container_id":"other","content":"v)" + std::to_string(i) + R"("})",
                   at);
    }
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  std::vector<std::string> expected;
  for (const char* id : {"b21", "b20", "b19", "b18", "b17", "b16", "b15", "b14", "b13", "b12",
                         "b11", "b10", "b9",  "b8",  "b7",  "b6",  "b5",  "b4",  "b3",  "b2"}) {
    expected.push_back(id);
  }
  // The row's note keeps the backup, whatever note its text names.
  EXPECT_EQ(Rows(*db, "SELECT backup_id FROM backups_v1 WHERE belong_note_id='n' ORDER BY rowid"),
            expected);
  // The old table ends up empty, so the two backups over the limit are gone from it as well and
  // cannot turn up at a later open.
  EXPECT_EQ(Rows(*db, "SELECT count(*) FROM backups"), std::vector<std::string>{"0"});
  NormalNoteBackupContent content;
  ASSERT_TRUE(content.FromJson(Details(*db, u"b19")));
  EXPECT_EQ(content.content, u"v19");
  // The old text has no local_at. It is made from the row's time, multiplied by a million: 1019
  // becomes 1019000000.
  EXPECT_EQ(content.local_at, int64_t{1019} * 1000000);
  EXPECT_EQ(Rows(*db, "SELECT backup_at, operater, team_id FROM backups_v1 WHERE backup_id='b19'"),
            std::vector<std::string>{"1019|me|"});
}

// Two old to-do layouts meet here: the first names its reminder keys remind_*, the second
// notify_*. Both must end as the same current item type.
TEST_F(LegacyUpgradeTest, OldToDoRemindersBecomeOneTimeNotifications) {
  Build([](LegacyDbBuilder& b) {
    Note(b, "container_todo", "t");
    // Three items for three paths: a reminder that is on, one with a full date but both channels
    // off, and one that is on with a year that is no number.
    InsertBackup(b, "old", "backup_todo_note", "t",
                 R"({"items":[{"content":"on","remind_sms":"off","remind_popup":"on",
               "remind_year":"2023","remind_month":"7","remind_day":"4","remind_hour":"9",
               "remind_minute":"5","done":"on","sort":3,"top_at":4,"create_at":5,
               "update_at":6,"done_at":7,"doer_id":"d","closed":"on","creater_id":"c"},
              {"content":"off","remind_sms":"off","remind_popup":"off","remind_year":"2023",
               "remind_month":"7","remind_day":"4","remind_hour":"9","remind_minute":"5"},
              {"content":"odd","remind_popup":"on","remind_year":"x"}]})",
                 1);
    // The stray remind_year 1999 belongs to the other layout and must be ignored in favour of
    // notify_year 2023. The empty second item shows the defaults.
    InsertBackup(b, "ex", "backup_todo_note_ex", "t",
                 R"({"items":[{"content":"e","notify_sms":"on","notify_popup":"off",
               "notify_year":"2023","notify_month":"8","notify_day":"1","notify_hour":"10",
               "notify_minute":"0","notify_predefined_aheads":"right","constant_pattern":"once",
               "constant_at":"2023-08-01 10:00:00","constant_days_of_week":"+3",
               "constant_times":"2","constant_dates":"x","remind_year":"1999"},{}]})",
                 2);
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  // DISTINCT giving a single row shows that both old kinds are stored under one current operation
  // name.
  EXPECT_EQ(Rows(*db, "SELECT DISTINCT operation FROM backups_v1"),
            std::vector<std::string>{"backup_user_todo_note"});
  TodoItemsBackup old;
  ASSERT_TRUE(old.FromJson(Details(*db, u"old")));
  ASSERT_EQ(old.items.size(), 3u);
  const UserTodoItemBackupContent& on = old.items[0];
  EXPECT_EQ(on.content, u"on");
  EXPECT_EQ(on.priority, u"nuni");
  EXPECT_EQ(on.notify_sms, u"off");
  // The old layout has one popup switch and the current item two, so remind_popup "on" has to turn
  // on both desktop and mobile.
  EXPECT_EQ(on.notify_desktop_popup, u"on");
  EXPECT_EQ(on.notify_mobile_popup, u"on");
  // Neither this value nor the "once" below is in the old text; the conversion supplies them for
  // an item whose reminder is on.
  EXPECT_EQ(on.notify_predefined_aheads, u"right");
  EXPECT_EQ(on.constant_pattern, u"once");
  // Built from the separate parts, each padded to its width: month "7" becomes 07 and minute "5"
  // becomes 05.
  EXPECT_EQ(on.constant_at, u"2023-07-04 09:05:00");
  EXPECT_EQ(on.next_remind_at, 1688432700);  // 2023-07-04 09:05 in Shanghai
  EXPECT_EQ((std::vector<int64_t>{on.sort, on.top_at, on.create_at, on.update_at, on.done_at}),
            (std::vector<int64_t>{3, 4, 5, 6, 7}));
  EXPECT_EQ(on.done + on.closed + on.doer_id + on.creater_id, u"onondc");
  const UserTodoItemBackupContent& off = old.items[1];
  // With both channels off the date parts are still carried over, but there is no next reminder,
  // and the texts describing a notification stay empty.
  EXPECT_EQ((std::vector<int64_t>{off.notify_year, off.notify_month, off.notify_day,
                                  off.notify_hour, off.notify_minute, off.next_remind_at}),
            (std::vector<int64_t>{2023, 7, 4, 9, 5, 0}));
  EXPECT_EQ(off.constant_pattern + off.notify_predefined_aheads + off.constant_at, u"");
  // The year "x" reads as 0 and is padded to four digits. Only the year is compared, so the rest
  // of the text is left open.
  EXPECT_EQ(old.items[2].constant_at.substr(0, 5), u"0000-");

  TodoItemsBackup ex;
  ASSERT_TRUE(ex.FromJson(Details(*db, u"ex")));
  ASSERT_EQ(ex.items.size(), 2u);
  const UserTodoItemBackupContent& e = ex.items[0];
  EXPECT_EQ(e.notify_sms + u"|" + e.notify_desktop_popup + u"|" + e.notify_mobile_popup,
            u"on|off|off");
  // Numbers come as texts in this layout, and a leading plus sign is accepted: "+3" gives 3.
  EXPECT_EQ((std::vector<int64_t>{e.notify_year, e.notify_month, e.notify_day, e.notify_hour,
                                  e.constant_days_of_week, e.constant_times}),
            (std::vector<int64_t>{2023, 8, 1, 10, 3, 2}));
  EXPECT_EQ(e.constant_dates, u"x");
  EXPECT_EQ(e.next_remind_at, 1690855200);  // 2023-08-01 10:00 in Shanghai
  // An item without keys: the later layout's reminder defaults, no reminder.
  const UserTodoItemBackupContent& bare = ex.items[1];
  EXPECT_EQ((std::vector<int64_t>{bare.notify_year, bare.notify_month, bare.notify_day,
                                  bare.notify_hour, bare.notify_minute, bare.next_remind_at}),
            (std::vector<int64_t>{2000, 1, 1, 0, 0, 0}));
  EXPECT_EQ(bare.notify_sms + bare.notify_desktop_popup, u"offoff");
}

// The same remind_* keys lead to different results by kind: a remind item keeps the date as its
// reminder, while a time axis item takes it as complete_at.
TEST_F(LegacyUpgradeTest, RemindAndTimeAxisBackupsCarryTheirReminders) {
  Build([](LegacyDbBuilder& b) {
    Note(b, "container_remind", "r");
    Note(b, "container_timeaxis", "x");
    Note(b, "container_remind", "x-as-remind");
    InsertBackup(b, "r", "backup_remind_note", "r",
                 R"({"items":[{"content":"c","remind_popup":"on","remind_pattern":"once",
               "remind_year":"2023","remind_month":"07","remind_day":"02","remind_hour":"08",
               "remind_minute":"30","sort":2},{}]})",
                 1);
    InsertBackup(b, "x", "backup_timeaxis_note", "x",
                 R"({"items":[{"content":"t","remind_sms":"on","remind_year":"2023",
               "remind_month":"6","remind_day":"30","remind_hour":"12","remind_minute":"0"}]})",
                 2);
    // A kind whose note is only among another kind's: no backup.
    InsertBackup(b, "wrong", "backup_todo_note_ex", "x-as-remind", "{}", 3);
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  RemindItemsBackup remind;
  ASSERT_TRUE(remind.FromJson(Details(*db, u"r")));
  ASSERT_EQ(remind.items.size(), 2u);
  const UserRemindItemBackupContent& r = remind.items[0];
  EXPECT_EQ(r.remind_sms + u"|" + r.remind_desktop_popup + u"|" + r.remind_mobile_popup,
            u"off|on|on");
  // Parts with a leading zero must be read as decimal. Read as octal, "08" would not give the 8
  // expected here.
  EXPECT_EQ((std::vector<int64_t>{r.remind_year, r.remind_month, r.remind_day, r.remind_hour,
                                  r.remind_minute, r.sort}),
            (std::vector<int64_t>{2023, 7, 2, 8, 30, 2}));
  EXPECT_EQ(r.next_remind_at, 1688257800);  // 2023-07-02 08:30 in Shanghai
  // An item without keys: the old layout's defaults.
  const UserRemindItemBackupContent& d = remind.items[1];
  EXPECT_EQ(d.remind_pattern, u"once");
  // These defaults differ from those of the to-do layout above, which start at the year 2000;
  // swapping the two sets would break one of the tests.
  EXPECT_EQ((std::vector<int64_t>{d.remind_year, d.remind_month, d.remind_hour_to,
                                  d.remind_minute_to, d.remind_interval, d.next_remind_at}),
            (std::vector<int64_t>{2024, 1, 23, 59, 1, 0}));

  TimeAxisItemsBackup axis;
  ASSERT_TRUE(axis.FromJson(Details(*db, u"x")));
  ASSERT_EQ(axis.items.size(), 1u);
  EXPECT_EQ(axis.items[0].priority, u"nuni");
  EXPECT_EQ(axis.items[0].complete_at, 1688097600);  // 2023-06-30 12:00, before the clock
  // SMS is on, yet nothing is scheduled, because the moment has already passed; the time survives
  // only in complete_at.
  EXPECT_EQ(axis.items[0].next_remind_at, 0);
  // Counted by query, since Details would itself record a failure for a backup that is rightly
  // absent.
  EXPECT_EQ(Rows(*db, "SELECT count(*) FROM backups_v1 WHERE backup_id='wrong'"),
            std::vector<std::string>{"0"});
}

// The first Build and Open only lay out the current tables, so that the second Build can insert
// into backups_v1 before the old rows are converted.
TEST_F(LegacyUpgradeTest, ABackupIdTheCurrentTableHoldsKeepsTheCurrentRow) {
  Build([](LegacyDbBuilder&) {});
  ASSERT_NE(Open(), nullptr);
  Build([](LegacyDbBuilder& b) {
    // The text 'current' is not JSON on purpose: it can only come back unchanged if the conversion
    // leaves the existing row alone.
    b.Exec(
        "INSERT INTO backups_v1 (operation, team_id, belong_note_id, object_details, backup_id, "
        "operater, backup_at) VALUES ('backup_user_normal_note', '', 'n', 'current', 'same', "
        "'me', 9)");
    Note(b, "container_normal", "n");
    InsertBackup(b, "same", "backup_normal_note", "n", R"({"content":"old"})", 5);
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(*db, "SELECT object_details, backup_at FROM backups_v1"),
            std::vector<std::string>{"current|9"});
  // The clashing old row is removed although it was not converted.
  EXPECT_EQ(Rows(*db, "SELECT count(*) FROM backups"), std::vector<std::string>{"0"});
}

// ---- Readers of the old JSON ----

struct ReaderCase {
  // The texts are borrowed pointers, so a string built at run time, such as deep_object, must
  // outlive the table of cases. None may be null.
  const char16_t* text;
  const char16_t* name;   // the header's "name" after reading
  const char16_t* theme;  // the header's theme
  size_t items;
};

// A plain TEST has no fixture to prepare the suite, so each reader test calls the setup itself.
TEST(LegacyBackupReaderTest, AnyTextReadsAsKeysOrDefaults) {
  SetUpDataDbTestSuite();
  // The brackets balance, but 300 levels are too deep for the reader. The whole text then counts
  // as unreadable, and even the "name" placed before them is lost.
  const std::u16string deep = std::u16string(300, u'[') + std::u16string(300, u']');
  const std::u16string deep_object = u"{\"name\":\"n\",\"x\":" + deep + u"}";
  // Of a repeated key the first value wins, so "a" beats "b". Text after the object spoils all of
  // it, while a value of the wrong type costs only its own key. The last case checks just the
  // count, four items from seven elements.
  const ReaderCase cases[] = {
      {u"", u"", u"theme5", 0},
      {u"not json", u"", u"theme5", 0},
      {u"{\"name\":\"a\"} trailing", u"", u"theme5", 0},
      {u"[{\"name\":\"a\"}]", u"", u"theme5", 0},
      {u"\"text\"", u"", u"theme5", 0},
      {deep_object.c_str(), u"", u"theme5", 0},
      {u"{\"name\":5,\"theme\":null}", u"", u"theme5", 0},
      {u"{\"name\":\"a\",\"name\":\"b\",\"theme\":\"t\"}", u"a", u"t", 0},
      {u"{\"items\":{\"content\":\"x\"}}", u"", u"theme5", 0},
      {u"{\"items\":\"x\"}", u"", u"theme5", 0},
      {u"{\"items\":[null,true,false,5,\"s\",[],{}]}", u"", u"theme5", 4},
  };
  for (const ReaderCase& c : cases) {
    LegacyBackupRemindNote note;
    // Set beforehand to show that reading replaces old values with defaults even when the text
    // cannot be parsed.
    note.header.name = u"before";
    note.FromJson(c.text, u"theme5");
    EXPECT_EQ(note.header.name, c.name) << nbase::WideToUtf8(c.text).substr(0, 60);
    EXPECT_EQ(note.header.theme, c.theme) << nbase::WideToUtf8(c.text).substr(0, 60);
    EXPECT_EQ(note.items.size(), c.items) << nbase::WideToUtf8(c.text).substr(0, 60);
    EXPECT_EQ(note.header.custom_bg_color, 4278190080);
    EXPECT_EQ(note.header.mode + note.header.display + note.header.visibility, u"personalsoloon");
  }
}

TEST(LegacyBackupReaderTest, NumbersAreStrictAndTextsOfAnotherTypeAreDefaults) {
  SetUpDataDbTestSuite();
  LegacyBackupTodoNote note;
  // A number is taken only when written as a plain integer: 9 and 12 are kept, while 1.5, "7" and
  // 1e3 fall back to the default, the last although its value is whole.
  note.FromJson(
      uR"({"top_at":1.5,"create_at":"7","update_at":9,"custom_bg_color":1e3,
                     "items":[{"sort":"3","top_at":1.5,"done_at":12,"remind_hour":9,
                               "content":"c","content":"d"}]})",
      u"theme4");
  EXPECT_EQ(note.header.top_at, 0);
  EXPECT_EQ(note.header.create_at, 0);
  EXPECT_EQ(note.header.update_at, 9);
  EXPECT_EQ(note.header.custom_bg_color, 4278190080);
  EXPECT_EQ(note.header.theme, u"theme4");
  ASSERT_EQ(note.items.size(), 1u);
  EXPECT_EQ(note.items[0].sort, 0);
  EXPECT_EQ(note.items[0].top_at, 0);
  EXPECT_EQ(note.items[0].done_at, 12);
  // The hour is a text field, so the number 9 is not converted to "9" or "09"; the default "00"
  // stands.
  EXPECT_EQ(note.items[0].remind_hour, u"00");
  EXPECT_EQ(note.items[0].content, u"c");

  LegacyBackupNormalNote normal;
  // This reader takes no theme argument and falls back to its own "theme2", where the other
  // readers use the default handed in by the caller.
  normal.FromJson(u"");
  EXPECT_EQ(normal.header.theme, u"theme2");
  EXPECT_EQ(normal.header.content + normal.header.local_container_id, u"");
}

}  // namespace
}  // namespace zettrapad::test
