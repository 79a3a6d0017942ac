// Backups and recycle-bin entries an older version kept restore once
// converted: the note gets the old content, a list note the old items.
#include "src/module/backup/backup_data.h"
#include "src/module/decision/personal_managers.h"
#include "tests/src/module/backup/backup_test_rows.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

// Writes rows in the older tables with plain SQL. A test first stores its old notes and entries,
// then calls UpgradeLegacyData once, and then restores by the old ids, which the conversion keeps.
class LegacyBackupRestoreTest : public BackupRecycleTest {
 protected:
  // The column list and the value list are built side by side and have to grow together, in the
  // same order; the closing bracket is added last. The id goes into local_container_id and the
  // remote id stays empty, as for a note that was not synchronised.
  void OldNote(const std::string& table, const std::string& id) {
    std::string sql = "INSERT INTO " + table +
                      " (data_version, owner_id, mode, display, "
                      "visibility, theme, local_container_id, remote_container_id, name, top, "
                      "team_id, team_role, team_code, top_at, create_at, update_at, delete_at, "
                      "pos_left, pos_top, pos_width, pos_height, edge_hide, fixed, single_show, "
                      "custom_theme, custom_bg_color, custom_style";
    std::string values = ") VALUES ('101', '" + Text(kAccount) +
                         "', 'personal', 'solo', 'on', 'theme1', '" + id +
                         "', '', 'n', 'off', '', '', '', 0, 1, 2, 0, 0, 0, 470, 540, 'none', "
                         "'off', 'off', 'off', 0, 'white'";
    // The tables differ in a few columns: the normal note has its text in the row itself, and the
    // time axis has its direction. To-do and remind notes need no more than the shared columns.
    if (table == "container_normal") {
      sql += ", body, text, local_at";
      values += ", 'now', '', 0";
    }
    if (table == "container_timeaxis") {
      sql += ", reversed";
      values += ", 'on'";
    }
    Exec(sql + values + ")");
  }

  // The INSERT names no columns, so the values must follow the column order of the old table. The
  // details are placed between single quotes as they are and therefore must not contain one; the
  // double quotes of JSON do no harm.
  void OldBackup(const std::string& id, const std::string& operation, const std::string& note,
                 const std::string& details) {
    Exec("INSERT INTO backups VALUES ('101', '" + operation + "', '" + note + "', '" + details +
         "', '" + id + "', '" + Text(kAccount) + "', 1600000000)");
  }

  // Entries start in state 'wait_recover', which a successful recovery turns into 'recovered'.
  void OldRecycle(const std::string& id, const std::string& operation, const std::string& details) {
    Exec("INSERT INTO recycles VALUES ('101', '" + operation + "', '" + details +
         "', 'wait_recover', '" + id + "', '" + Text(kAccount) + "', 1600000000, 0)");
  }

  // Both calls take the same two arguments but in opposite order: the recycle bin wants the id
  // first, the backup wants the callbacks first. Clearing events_ beforehand ties the last event
  // to this restore.
  void Restore(const std::string& id, bool from_recycle_bin = false) {
    events_.clear();
    if (from_recycle_bin) {
      RecycleData::RecoverFromRecycleBin(nbase::Utf8ToWide(id), Recorder());
    } else {
      BackupData::RestoreNoteFromBackup(Recorder(), nbase::Utf8ToWide(id));
    }
    RunUi();
    // Stops here when nothing was reported, since back() on an empty vector is undefined. The
    // fatal check leaves this helper only, and the calling test goes on.
    ASSERT_FALSE(events_.empty()) << id;
    EXPECT_EQ(events_.back(), "callback true 操作成功") << id;
  }
};

TEST_F(LegacyBackupRestoreTest, EachOldLayoutRestoresIntoItsNote) {
  OldNote("container_normal", "n");
  OldNote("container_todo", "t");
  OldNote("container_remind", "r");
  OldNote("container_timeaxis", "x");
  OldBackup("bn", "backup_normal_note", "n", R"({"content":"old body"})");
  // The older layout writes the year as a string and uses the name remind_popup, neither of which
  // the present item has, so this entry can be restored only after conversion.
  OldBackup("bt", "backup_todo_note", "t",
            R"({"items":[{"content":"early","remind_popup":"on","remind_year":"2030"}]})");
  // A second backup of the same note "t" in the other old to-do layout, so that one restore can be
  // seen replacing the other.
  OldBackup("bx", "backup_todo_note_ex", "t",
            R"({"items":[{"content":"late","notify_sms":"on"},{"content":"late2"}]})");
  OldBackup("br", "backup_remind_note", "r", R"({"items":[{"content":"ring"}]})");
  OldBackup("ba", "backup_timeaxis_note", "x", R"({"items":[{"content":"when"}]})");
  // Converts what is in the old tables at this moment, so the old rows have to be in place before
  // it.
  ASSERT_TRUE(Db().UpgradeLegacyData());
  ASSERT_EQ(Raw("SELECT count(*) FROM backups_v1"), std::vector<std::string>{"5"});

  Restore("bn");
  EXPECT_EQ(Raw("SELECT body FROM user_normal_notes WHERE local_note_id='n'"),
            std::vector<std::string>{"old body"});
  // remind_popup "on" has become notify_desktop_popup "on", and the item with a year but no
  // pattern has received the pattern "once".
  Restore("bt");
  EXPECT_EQ(Raw("SELECT body, notify_desktop_popup, constant_pattern FROM user_todo_items WHERE "
                "delete_at=0 AND local_note_id='t'"),
            std::vector<std::string>{"early|on|once"});
  // "early" from the restore just before must be gone: the items of the note are replaced, not
  // added to.
  Restore("bx");
  EXPECT_EQ(Raw("SELECT body FROM user_todo_items WHERE delete_at=0 AND local_note_id='t' "
                "ORDER BY body"),
            (std::vector<std::string>{"late", "late2"}));
  // The old entry names no pattern, yet the item ends up with "once", a value supplied on the way.
  Restore("br");
  EXPECT_EQ(Raw("SELECT body, remind_pattern FROM user_remind_items WHERE delete_at=0"),
            std::vector<std::string>{"ring|once"});
  // In the same way the priority "nuni" is filled in for an entry that has none.
  Restore("ba");
  EXPECT_EQ(Raw("SELECT body, priority FROM user_timeaxis_items WHERE delete_at=0"),
            std::vector<std::string>{"when|nuni"});
}

// Every kind of the older version's recycle bin, team notes too, comes back
// as a personal note with what the old entry kept.
TEST_F(LegacyBackupRestoreTest, EachOldRecycleKindRestores) {
  // The entries for single items carry their owner in owner_id, which has to be the account the
  // test runs under. The entries for whole notes above them do without it.
  const std::string me = Text(kAccount);
  OldRecycle("rn", "recycle_normal_note", R"({"mode":"team","name":"N","content":"kept body"})");
  OldRecycle("rt", "recycle_todo_note",
             R"({"mode":"private","items":[{"local_item_id":"a","content":"t-old",)"
             R"("remind_popup":"on","remind_year":"2030"}]})");
  OldRecycle("rx", "recycle_todo_note_ex",
             R"({"mode":"team","items":[{"local_item_id":"b","content":"t-ex"}]})");
  OldRecycle("rr", "recycle_remind_note",
             R"({"mode":"personal","items":[{"local_item_id":"c","content":"r-note"}]})");
  OldRecycle("ra", "recycle_timeaxis_note",
             R"({"mode":"team","items":[{"local_item_id":"d","content":"a-note"}]})");
  // From here on the entries hold items without a note. The i3 entry is the one with two items,
  // listed under "item_infos".
  OldRecycle("i1", "recycle_todo_item", R"({"owner_id":")" + me + R"(","content":"t-one"})");
  OldRecycle("i2", "recycle_todo_item_ex", R"({"owner_id":")" + me + R"(","content":"t-two"})");
  OldRecycle(
      "i3", "recycle_todo_items_ex",
      R"({"owner_id":")" + me + R"(","item_infos":[{"content":"t-3a"},{"content":"t-3b"}]})");
  OldRecycle("i4", "recycle_remind_item", R"({"owner_id":")" + me + R"(","content":"r-one"})");
  OldRecycle("i5", "recycle_timeaxis_item", R"({"owner_id":")" + me + R"(","content":"a-one"})");
  ASSERT_TRUE(Db().UpgradeLegacyData());
  ASSERT_EQ(Raw("SELECT count(*) FROM recycles_v1"), std::vector<std::string>{"10"});

  // The ids are shared by one table, so the loop needs no kind: the entry itself tells what to
  // rebuild.
  for (const char* id : {"rn", "rt", "rx", "rr", "ra", "i1", "i2", "i3", "i4", "i5"}) {
    Restore(id, true);
  }
  EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1 WHERE state='recovered'"),
            std::vector<std::string>{"10"});
  // The recovered note gets a new title made of a prefix, the old name "N" and a changing end,
  // hence the LIKE pattern.
  EXPECT_EQ(Raw("SELECT body FROM user_normal_notes WHERE title LIKE '恢复-N-%'"),
            std::vector<std::string>{"kept body"});
  // Six items from five entries: t-3a and t-3b from i3, and one each from rx, rt, i1 and i2. Only
  // t-old had a popup and a year, so it alone shows "on" and "once"; the others have "off" and an
  // empty pattern.
  EXPECT_EQ(Raw("SELECT body, notify_desktop_popup, constant_pattern FROM user_todo_items "
                "WHERE delete_at=0 ORDER BY body"),
            (std::vector<std::string>{"t-3a|off|", "t-3b|off|", "t-ex|off|", "t-old|on|once",
                                      "t-one|off|", "t-two|off|"}));
  // One item comes from the recovered note and one from the single-item entry.
  EXPECT_EQ(Raw("SELECT body FROM user_remind_items WHERE delete_at=0 ORDER BY body"),
            (std::vector<std::string>{"r-note", "r-one"}));
  EXPECT_EQ(Raw("SELECT body FROM user_timeaxis_items WHERE delete_at=0 ORDER BY body"),
            (std::vector<std::string>{"a-note", "a-one"}));
}

}  // namespace
}  // namespace zettrapad::test
