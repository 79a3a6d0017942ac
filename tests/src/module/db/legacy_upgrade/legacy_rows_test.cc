// Odd old rows: numbers in texts, columns an older table lacks or has more
// of, NULLs, notes of other modes, ids the current tables hold already; the
// combined windows carried once; the progress of a run.
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/upgrade_data/note/upgrade_combined_data.h"
#include "tests/src/module/db/legacy_upgrade/legacy_upgrade_fixture.h"

namespace zettrapad::test {
namespace {

using Value = LegacyDbBuilder::Value;

// Shortens the many text columns below. Numbers and NULL are passed to the builder without it, as
// Value(int64_t{...}) and nullptr.
Value S(const std::string& text) { return Value(text); }

TEST_F(LegacyUpgradeTest, ReminderTextsAreStrictDecimalNumbers) {
  // Each pair is the old text and the number expected from it. One leading sign and leading zeros
  // are accepted; a blank on either side, a trailing letter or a lone sign makes the whole text 0,
  // so "9a" is not read as 9. The last two pairs mark the range: the largest signed 64-bit value
  // is kept, while a longer number becomes 0 and is not cut down to that maximum.
  const std::pair<const char*, const char*> cases[] = {
      {"09", "9"},
      {"+9", "9"},
      {"-1", "-1"},
      {"", "0"},
      {" 9", "0"},
      {"9 ", "0"},
      {"9a", "0"},
      {"+", "0"},
      {"nine", "0"},
      {"99999999999999999999", "0"},
      {"9223372036854775807", "9223372036854775807"},
  };
  Build([&](LegacyDbBuilder& b) {
    // The items need a parent note of a mode that converts; items of other notes do not reach the
    // new table.
    b.Insert("container_remind", {{"local_container_id", S("r")}, {"mode", S("personal")}});
    int i = 0;
    for (const auto& [text, number] : cases) {
      // The same text goes into two columns, so the rule is shown for the interval as well as for
      // the hour. Here too an empty text gives 0.
      b.Insert("remind_items", {{"local_item_id", S("i" + std::to_string(i++))},
                                {"local_container_id", S("r")},
                                {"remind_hour", S(text)},
                                {"remind_interval", S(text)}});
    }
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  // Counts from 0 again over the same list, so that i0 to i10 meet the same texts as when they
  // were written.
  int i = 0;
  for (const auto& [text, number] : cases) {
    EXPECT_EQ(Rows(*db,
                   "SELECT remind_hour, remind_interval FROM user_remind_items WHERE "
                   "local_item_id='i" +
                       std::to_string(i++) + "'"),
              std::vector<std::string>{std::string(number) + "|" + number})
        << "'" << text << "'";
  }
}

// Three old tables, each odd in its own way, go through one run. A column that is absent and a
// column that holds NULL must both end as a usable default and not as an error.
TEST_F(LegacyUpgradeTest, MissingExtraAndNullColumnsGiveTheRecordsDefaults) {
  Build([](LegacyDbBuilder& b) {
    // An older table without the look and the window place, one with a
    // column of a later version, one that allowed NULL.
    b.Table("container_remind", {"display", "visibility", "theme", "pos_left", "pos_top",
                                 "pos_width", "pos_height", "edge_hide", "fixed"});
    // The extra column is filled below, so the test shows that a column unknown to the run is
    // passed over and the rest of the row still converts.
    b.Table("container_todo", {}, {"future TEXT"});
    b.Table("container_timeaxis", {}, {}, true);
    b.Insert("container_remind", {{"local_container_id", S("r")}, {"mode", S("personal")}});
    b.Insert("container_todo",
             {{"local_container_id", S("t")}, {"mode", S("personal")}, {"future", S("x")}});
    // Only the id and the mode have values here; the four NULLs cover a text, a size, a switch and
    // a colour.
    b.Insert("container_timeaxis", {{"local_container_id", S("x")},
                                    {"mode", S("private")},
                                    {"name", nullptr},
                                    {"pos_width", nullptr},
                                    {"reversed", nullptr},
                                    {"custom_bg_color", nullptr}});
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  const AppConstants& c = *gAppConstants;
  // The default position is taken from the application's constants, so the test follows a change
  // there. The default size 470 by 540 is written out and does not.
  const std::string rect = std::to_string(c.note_form_default_x) + "|" +
                           std::to_string(c.note_form_default_y) + "|470|540";
  // Empty columns leave nothing between the separators: the result starts with "|" because display
  // is empty, and "||" after "on" is the empty theme.
  EXPECT_EQ(Rows(*db,
                 "SELECT display, visibility, theme, pos_left, pos_top, pos_width, "
                 "pos_height, edge_hide, fixed FROM user_remind_notes"),
            std::vector<std::string>{"|on||" + rect + "|none|off"});
  EXPECT_EQ(Rows(*db, "SELECT local_note_id, privacy FROM user_todo_notes"),
            std::vector<std::string>{"t|off"});
  // The NULL name becomes an empty title and the NULL colour becomes 4278190080, which is
  // 0xFF000000. The privacy "on" is no default; it comes from the mode "private".
  EXPECT_EQ(Rows(*db,
                 "SELECT title, pos_width, reversed, custom_bg_color, privacy FROM "
                 "user_timeaxis_notes"),
            std::vector<std::string>{"|470|on|4278190080|on"});
}

// Runs the conversion twice on one file. The first open shows which modes convert, the second what
// happens when old rows come back under ids that are already taken.
TEST_F(LegacyUpgradeTest, OnlyPersonalAndPrivateNotesConvertAndCurrentRowsWin) {
  Build([](LegacyDbBuilder& b) {
    // The modes are matched exactly, so "Personal" and "PRIVATE" count as other modes, just like
    // "team" and the empty text.
    for (const char* mode : {"personal", "private", "Personal", "team", "PRIVATE", ""}) {
      const std::string id = std::string("n-") + mode;
      b.Insert("container_remind", {{"local_container_id", S(id)}, {"mode", S(mode)}});
      // Each note gets one item and one backup that point to it, which shows that both share the
      // fate of their note.
      b.Insert("remind_items",
               {{"local_item_id", S("i-" + std::string(mode))}, {"local_container_id", S(id)}});
      InsertBackup(b, "b-" + std::string(mode), "backup_remind_note", id, "{}", 1);
    }
    // A note and an item the current tables hold already.
    b.Insert("container_normal",
             {{"local_container_id", S("kept")}, {"mode", S("personal")}, {"name", S("old")}});
    b.Insert("container_todo", {{"local_container_id", S("t")}, {"mode", S("personal")}});
    b.Insert(
        "todo_items",
        {{"local_item_id", S("kept-item")}, {"local_container_id", S("t")}, {"body", S("old")}});
  });
  {
    // The block ends the life of this database before the next Build() writes to the same file.
    auto db = Open();
    ASSERT_NE(db, nullptr);
  }
  // Put the current rows in place of the converted ones, and the old rows back.
  Build([](LegacyDbBuilder& b) {
    // The new texts differ from the old ones, so an overwrite by the second run would bring back
    // "old".
    b.Exec("UPDATE user_normal_notes SET title='current' WHERE local_note_id='kept'");
    b.Exec("UPDATE user_todo_items SET body='current' WHERE local_item_id='kept-item'");
    b.Insert("container_normal",
             {{"local_container_id", S("kept")}, {"mode", S("personal")}, {"name", S("old")}});
    b.Insert("container_todo", {{"local_container_id", S("t")}, {"mode", S("personal")}});
    b.Insert(
        "todo_items",
        {{"local_item_id", S("kept-item")}, {"local_container_id", S("t")}, {"body", S("old")}});
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  // Still one row per converted note after two opens, with privacy derived from the mode.
  EXPECT_EQ(Rows(*db, "SELECT local_note_id, privacy FROM user_remind_notes ORDER BY 1"),
            (std::vector<std::string>{"n-personal|off", "n-private|on"}));
  EXPECT_EQ(Rows(*db, "SELECT local_item_id FROM user_remind_items ORDER BY 1"),
            (std::vector<std::string>{"i-personal", "i-private"}));
  EXPECT_EQ(Rows(*db, "SELECT belong_note_id FROM backups_v1 ORDER BY 1"),
            (std::vector<std::string>{"n-personal", "n-private"}));
  EXPECT_EQ(Rows(*db, "SELECT title FROM user_normal_notes WHERE local_note_id='kept'"),
            std::vector<std::string>{"current"});
  EXPECT_EQ(Rows(*db, "SELECT body FROM user_todo_items WHERE local_item_id='kept-item'"),
            std::vector<std::string>{"current"});
  // The old tables are emptied completely, so notes of other modes, with their items and backups,
  // are dropped and not kept for later. So are the old rows that lost to a current one.
  for (const char* table :
       {"container_remind", "remind_items", "backups", "container_normal", "todo_items"}) {
    EXPECT_EQ(Rows(*db, std::string("SELECT count(*) FROM ") + table),
              std::vector<std::string>{"0"})
        << table;
  }
}

TEST_F(LegacyUpgradeTest, ABackupOfAnUnknownOperationStaysAndTheRestConverts) {
  // Near misses of a known name: other case, a trailing blank, another prefix, a cut-off ending,
  // and nothing at all. None of them may be taken for the closest known operation.
  const char* const unknown[] = {"Backup_Normal_Note", "backup_normal_note ", "recycle_normal_note",
                                 "backup_todo_note_e", ""};
  Build([&](LegacyDbBuilder& b) {
    // The note behind all the backups is a personal one that converts, so the operation is the
    // only reason left for a backup to stay.
    b.Insert("container_normal", {{"local_container_id", S("n")}, {"mode", S("personal")}});
    InsertBackup(b, "known", "backup_normal_note", "n", "{}", 1);
    int i = 0;
    for (const char* operation : unknown) {
      InsertBackup(b, "odd" + std::to_string(i++), operation, "n", "{}", 2);
    }
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(*db, "SELECT backup_id FROM backups_v1"), std::vector<std::string>{"known"});
  EXPECT_EQ(Rows(*db, "SELECT count(*) FROM backups"),
            std::vector<std::string>{std::to_string(std::size(unknown))});
  EXPECT_EQ(Rows(*db, "SELECT count(*) FROM user_normal_notes WHERE local_note_id='n'"),
            std::vector<std::string>{"1"});
}

TEST_F(LegacyUpgradeTest, AnOldTableThatFailsPartWayFailsTheRunAndLosesNothing) {
  Build([](LegacyDbBuilder& b) {
    // A good row of another table, used to see that it stays while the run fails and converts once
    // the cause is gone.
    b.Insert("folders", {{"local_folder_id", S("f")}, {"name", S("kept")}});
    b.Insert("container_normal", {{"local_container_id", S("n")}, {"mode", S("personal")}});
    // Its second row cannot be read.
    b.Exec(
        "CREATE TABLE placements (data_version TEXT, owner_id TEXT, note_type TEXT, "
        "local_note_id TEXT, local_folder_id TEXT, delete_at BIGINT)");
    // The first row reads well and the second raises the error, so the failure comes only while
    // the rows are being read.
    b.Exec(
        "INSERT INTO placements VALUES ('', 'me', 'normal_note', 'a', 'f', 0), "
        "('', 'me', 'normal_note', 'b', 'f', 0)");
    b.Exec(
        "CREATE VIEW folder_note_infos AS SELECT data_version, owner_id, note_type, "
        "local_note_id, CASE WHEN local_note_id='b' THEN json('bad') ELSE local_folder_id "
        "END AS local_folder_id, delete_at FROM placements");
  });
  EXPECT_EQ(Open(), nullptr);
  Build([](LegacyDbBuilder& b) {
    // Folder and note are still in their old tables, and nothing was left in user_folders.
    EXPECT_EQ(ndb::test::Rows(b.db(),
                              "SELECT count(*) FROM folders UNION ALL SELECT count(*) "
                              "FROM container_normal UNION ALL SELECT count(*) FROM "
                              "user_folders"),
              (std::vector<std::string>{"1", "1", "0"}));
    // Removing the view takes away the cause of the failure. The old rows were not touched, so the
    // next open can convert them from the start.
    b.Exec("DROP VIEW folder_note_infos");
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(*db, "SELECT folder_name FROM user_folders"), std::vector<std::string>{"kept"});
}

// ---- Combined windows ----

std::string Transferred(DataDB& db) {
  // Puts the state of the transfer into one string: the flag, then enable and pos_left of the
  // super window, then the next numbers of the kinds sorted by note_type. The inner ORDER BY gives
  // group_concat its order.
  std::string out;
  for (const std::string& row : ndb::test::Rows(
           db.db().handle(),
           "SELECT onoff FROM misc_trigger WHERE type='old_combined_properties_transfered' "
           "UNION ALL SELECT enable || ',' || pos_left FROM super_combined_v1 UNION ALL "
           "SELECT group_concat(next_note_num) FROM (SELECT next_note_num FROM "
           "type_combined_v1 ORDER BY note_type)")) {
    out += (out.empty() ? "" : "|") + row;
  }
  return out;
}

void OldCombinedRows(LegacyDbBuilder& b) {
  // The negative position is a valid one and has to survive as it is. It also differs from any
  // value the default row is expected to hold, which the failing case below relies on.
  b.Insert("super_combined_container",
           {{"id", S("1")}, {"pos_left", Value(int64_t{-7})}, {"combined", S("on")}});
  const char* kinds[] = {"normal_note", "todo_note", "remind_note", "timeline_note"};
  for (int i = 0; i < 4; ++i) {
    b.Insert("combined_container", {{"container_type", S(kinds[i])}});
    b.Insert("container_type_misc",
             {{"container_type", S(kinds[i])}, {"next_num", Value(int64_t{3 + i})}});
  }
}

TEST_F(LegacyUpgradeTest, CombinedWindowsAreCarriedOnce) {
  Build(OldCombinedRows);
  auto db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Transferred(*db), "on|on,-7|3,5,6,4");
  db.reset();
  Build([](LegacyDbBuilder& b) {
    // Gives the old tables new values after the transfer. A second transfer would carry the 99s
    // over, so the unchanged string below proves that the flag stops it.
    b.Exec(
        "UPDATE container_type_misc SET next_num=99; UPDATE super_combined_container SET "
        "pos_left=99");
  });
  db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Transferred(*db), "on|on,-7|3,5,6,4");
}

TEST_F(LegacyUpgradeTest, AFailingCombinedUpdateLeavesTheFlagForTheNextOpen) {
  Build([](LegacyDbBuilder& b) {
    OldCombinedRows(b);
    // The current tables as the first open makes them, with a guard that
    // refuses the update of the remind kind.
    b.Table("type_combined_v1");
    // Only updates are refused, so the default rows can still be inserted. ABORT makes the update
    // of the remind kind fail with an error while the other kinds pass the guard.
    b.Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON type_combined_v1 WHEN "
        "new.note_type='remind_note' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  });
  auto db = Open();
  // A failed transfer of the windows does not fail the open, unlike a failure while converting the
  // old tables.
  ASSERT_NE(db, nullptr);
  const std::string before = Transferred(*db);
  EXPECT_EQ(before.substr(0, 4), "off|");
  // The super window must not keep its new position when a kind fails; the flag would say "off"
  // over a transfer that is half done.
  EXPECT_EQ(before.find(",-7"), std::string::npos);
  db.reset();
  Build([](LegacyDbBuilder& b) { b.Exec("DROP TRIGGER refuse"); });
  db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Transferred(*db), "on|on,-7|3,5,6,4");
}

TEST_F(LegacyUpgradeTest, AMissingOldWindowRowWritesNothing) {
  Build(OldCombinedRows);
  options_.reminder_clock = [] { return kUpgradeNow; };
  {
    // The open puts a default row back for a missing kind: the transfer
    // itself is asked here, on a file whose row is gone.
    sqlite3* raw = ndb::test::OpenKeyed(path_, options_.cipher_key, options_.cipher);
    // The builder works on a connection opened by hand here, which is why the block closes it
    // itself before the next connection opens the file.
    LegacyDbBuilder b(raw);
    b.Table("super_combined_v1");
    b.Insert("super_combined_v1", {{"id", Value(int64_t{1})}, {"enable", S("off")}});
    // The flag says "off", so the transfer is still due, and the missing kind is the only thing
    // that can hold it back.
    b.Insert("misc_trigger",
             {{"type", S("old_combined_properties_transfered")}, {"onoff", S("off")}});
    b.Exec("DELETE FROM combined_container WHERE container_type='remind_note'");
    sqlite3_close(raw);
  }
  ndb::SQLiteDB connection;
  ASSERT_TRUE(connection.Open(path_, options_.cipher_key, ndb::SQLiteDB::kDefaultOpenFlags,
                              options_.cipher));
  UpgradeLegacyCombinedWindows(connection);
  // The old super window has combined "on", so enable would have changed to "on" if anything had
  // been written. The flag stays "off" too, which leaves the transfer due.
  EXPECT_EQ(ndb::test::Rows(connection.handle(),
                            "SELECT enable FROM super_combined_v1 UNION ALL SELECT onoff FROM "
                            "misc_trigger WHERE type='old_combined_properties_transfered'"),
            (std::vector<std::string>{"off", "off"}));
}

// ---- Progress ----

TEST_F(LegacyUpgradeTest, ProgressRisesToTheWholeInAtMostAHundredCalls) {
  std::vector<std::pair<int64_t, int64_t>> calls;
  // Keeps each call in order. The vector is captured by reference and is read again after Open()
  // returns.
  options_.legacy_upgrade_progress = [&](int64_t done, int64_t total) {
    calls.push_back({done, total});
  };
  // The three numbers add up to 400 rows, and the expected total below is twice that, 800. With at
  // most 100 calls, a call has to stand for 8 steps or more on average.
  Build([](LegacyDbBuilder& b) { b.WriteBulk(40, 300, 60); });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  ASSERT_FALSE(calls.empty());
  EXPECT_LE(calls.size(), 100u);
  EXPECT_EQ(calls.back().first, calls.back().second);
  EXPECT_EQ(calls.back().second, 2 * (40 + 300 + 60));
  // Strictly greater: repeating the same amount would count as a fault, so a caller can take each
  // call as real progress.
  for (size_t i = 1; i < calls.size(); ++i) EXPECT_GT(calls[i].first, calls[i - 1].first);

  // Nothing to convert: not told.
  calls.clear();
  db.reset();
  db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace zettrapad::test
