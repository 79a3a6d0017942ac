// A file of an older layout gains its renamed and added columns, its value
// fixes and its one-time changes on the first open, and only then.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "schema_golden.h"
#include "src/module/db/data_db.h"
#include "src/module/db/data_db_schema.h"
#include "tests/kit/db/db_test_util.h"

// Builds a database file of an older layout by hand, opens it through DataDB and compares the
// result with fixed expectations. The golden column lists serve twice: cut short they give the old
// tables, and whole they give the layout expected after the open. The fixture seeds old.db before
// each of its tests, the first open converts it, and a second open must leave the user's later
// edits alone. One test without the fixture checks in memory that the table statements and the
// column steps agree. The tokenizer declared here is registered before the fixture opens any
// connection.
extern "C" int ZpRegisterStandInTokenizer(sqlite3* db, char** error, const void* api);

namespace zettrapad {
namespace {

using ndb::test::Exec;
using ndb::test::Rows;

const char* Golden(const std::string& table) {
  for (const auto& [name, columns] : test::GoldenColumns()) {
    if (table == name) return columns;
  }
  return "";
}

// The table as an older version created it: its first |keep| columns.
std::string OldTable(const std::string& table, size_t keep) {
  // Entries read "name TYPE", with " PK" after a key, and are cut at commas, so a type may not
  // hold a comma itself. A |keep| beyond the list's length takes the whole list.
  std::vector<std::string> columns = nbase::SplitNonEmpty(std::string(Golden(table)), ",");
  std::string sql = "CREATE TABLE " + table + " (";
  for (size_t i = 0; i < keep && i < columns.size(); ++i) {
    std::string c = nbase::TrimWhitespace(columns[i]);
    const bool key = c.size() > 3 && c.compare(c.size() - 3, 3, " PK") == 0;
    if (key) c.resize(c.size() - 3);
    // "id INTEGER PK" becomes "id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL". SQLite accepts
    // AUTOINCREMENT only on an INTEGER PRIMARY KEY, so keys of other names or types get the bare
    // form.
    if (key) c += c == "id INTEGER" ? " PRIMARY KEY AUTOINCREMENT" : " PRIMARY KEY";
    sql += (i ? ", " : "") + c + " NOT NULL";
  }
  return sql + ");";
}

// Spells the live layout the way the golden lists do, so the two compare as plain strings. Column
// order counts too: SQLite adds a column at the end of its table, which is why an old table has to
// be a leading part of the golden list.
std::string ColumnsOf(sqlite3* db, const std::string& table) {
  std::string out;
  for (const std::string& row :
       Rows(db, "SELECT name, type, pk FROM pragma_table_info('" + table + "')")) {
    // A row reads "name|type|pk", with pk 0 outside the key. Each column needs a declared type,
    // because an empty field is dropped and the pk would no longer be at f[2].
    std::vector<std::string> f = nbase::SplitNonEmpty(row, "|");
    out += (out.empty() ? "" : ", ") + f[0] + " " + f[1] + (f[2] != "0" ? " PK" : "");
  }
  return out;
}

std::string SingleValue(sqlite3* db, const std::string& sql) {
  std::vector<std::string> rows = Rows(db, sql);
  // With no row or several, the text carries the row count, so a failed comparison shows what the
  // query found instead of reading past the vector.
  return rows.size() == 1 ? rows[0] : "rows: " + std::to_string(rows.size());
}

class DataDBUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Automatic extensions run when a connection opens, so this has to come before OpenKeyed. The
    // list is process-wide and SQLite ignores an entry it already has, so repeating the call for
    // each test does no harm.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(ZpRegisterStandInTokenizer));
    options_.cipher_key = "upgrade key";
    // The file is written with the same key and cipher settings that Open() later passes to
    // DataDB; a difference between them would make the file unreadable there.
    options_.cipher = ndb::test::FastParams(ndb::CipherParams::Version4());
    path_ = dir_.File("old.db");
    sqlite3* db = ndb::test::OpenKeyed(path_, options_.cipher_key, options_.cipher);
    ASSERT_NE(db, nullptr);
    // The golden list has only the current names, so the two old names are put back by hand;
    // otherwise the rename steps would find nothing to do.
    std::string operations = OldTable("operations", 12);
    operations = nbase::ReplaceAll(operations, "belong_cluster_type", "belong_container_type");
    operations =
        nbase::ReplaceAll(operations, "belong_local_cluster_id", "belong_local_container_id");
    const std::string todo_row =
        "'101', 'me', 'n1', '', '%s', '', 'body', 'off', 'off', '2024', '5', '7', '%s', '3', "
        "'off', '%s', 'u1', 1, 2, %d, 0, 0, 0, 0, 'text'";
    // The template has several '%s' marks, so each replacement matches a mark together with its
    // neighbours: the one before '3' is the hour, and the one between 'off' and 'u1' is the
    // desktop popup. Changing those neighbours in the template means changing the patterns here.
    auto todo = [&](const char* id, const char* hour, const char* popup, int deleted) {
      return "INSERT INTO todo_items VALUES(" +
             nbase::ReplaceAll(
                 nbase::ReplaceAll(
                     nbase::ReplaceAll(nbase::ReplaceAll(todo_row, "'%s', '', 'body'",
                                                         std::string("'") + id + "', '', 'body'"),
                                       "'%s', '3'", std::string("'") + hour + "', '3'"),
                     "'off', '%s', 'u1'", std::string("'off', '") + popup + "', 'u1'"),
                 "%d", std::to_string(deleted)) +
             ");";
    };
    const std::string container_row =
        "'101', 'me', 'personal', 'solo', 'on', 'theme1', '%s', '', 'name', 'body', '%s', '', '', "
        "'', "
        "%s, 1, 2, 0, 10, 20, 300, 400, 'auto', 'off', 'text'";
    // Each replace takes the leftmost mark still there, so the calls must follow the order in the
    // row: id, top, top_at. The last goes in unquoted and has to be a number.
    auto container = [&](const char* id, const char* top, const char* top_at) {
      std::string row = container_row;
      row.replace(row.find("%s"), 2, id);
      row.replace(row.find("%s"), 2, top);
      row.replace(row.find("%s"), 2, top_at);
      return "INSERT INTO container_normal VALUES(" + row + ");";
    };
    const std::string sql =
        operations + OldTable("todo_items", 25) + OldTable("container_normal", 25) +
        OldTable("container_todo", 23) + OldTable("container_timeaxis", 23) +
        OldTable("container_type_misc", 4) + OldTable("super_combined_container", 8) +
        OldTable("combined_container", 7) + OldTable("login_histories", 7) +
        OldTable("user_keys", 5) + OldTable("type_combined_v1", 28) +
        OldTable("user_normal_notes", 31) + OldTable("team_normal_notes", 28) +
        OldTable("super_combined_v1", 29) + OldTable("misc_trigger", 2) +
        OldTable("transparence_info", 3) +
        "INSERT INTO operations VALUES(1, '101', 'op1', 'me', 'note', 'todo_note', 'n1', 'add', "
        "'{}', 'wait_sync', 5, '');" +
        todo("i1", "9", "on", 0) + todo("i2", "x", "on", 0) + todo("i3", "9", "on", 5) +
        todo("i4", "9", "off", 0) + container("c1", "", "0") + container("c2", "", "9") +
        container("c3", "on", "0") +
        "INSERT INTO container_todo VALUES('101', 'me', 'private', 'off', 'on', 't', 'n1', '', "
        "'n', "
        "'on', '', '', '', 0, 1, 2, 0, 10, 20, 300, 400, 'auto', 'off');"
        "INSERT INTO super_combined_container VALUES('1', 1, 2, 300, 400, 'auto', 'off', 'on');"
        "INSERT INTO user_normal_notes SELECT 'u1', '', '', '', 'b', 0, '', 0, 'me', 't', "
        "'theme1', 'off', 0, 'white', 'solo', 'on', 'off', 0, 1, 2, 3, 0, 0, 0, 470, 540, "
        "'auto', 'off', 'off', 0, 'hello';"
        "INSERT INTO super_combined_v1 SELECT 1, 'off', 0, 0, 470, 540, 'auto', 'off', 'off', '', "
        "'off', 'off', '', 'on', 'off', 'off', '', 'all', 'on', 'off', '', '', 'off', '', 'off', "
        "'', '', '', '';"
        "INSERT INTO misc_trigger VALUES('old_type_combined_update_to_super_combined_once', "
        "'off');"
        "INSERT INTO transparence_info VALUES('1', 'on', 5);";
    // A fatal failure in SetUp keeps the test body from running, so no test judges a half-seeded
    // file.
    ASSERT_EQ(Exec(db, sql), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // Opens whatever |path_| names at the time, so a test can point it at another file first. A
  // failed open is recorded but does not stop the test, and the object is returned all the same.
  std::unique_ptr<DataDB> Open() {
    auto db = std::make_unique<DataDB>(options_);
    int32_t code = -1;
    std::u16string message;
    EXPECT_TRUE(db->Open(nbase::Utf8ToWide(path_), &code, &message)) << nbase::WideToUtf8(message);
    return db;
  }

  ndb::test::ScratchDir dir_;
  DataDBOptions options_;
  std::string path_;
};

TEST_F(DataDBUpgradeTest, OldLayoutGainsCurrentColumnsOnce) {
  auto db = Open();
  sqlite3* h = db->db().handle();
  // This covers tables SetUp never made as well, such as misc, which the open has to create.
  for (const auto& [table, columns] : test::GoldenColumns()) {
    std::string expected = columns;
    // Added later with the declared type INT; the same integer affinity.
    if (std::string(table) == "type_combined_v1") {
      expected = nbase::ReplaceAll(expected, "next_theme_idx BIGINT", "next_theme_idx INT");
    }
    EXPECT_EQ(ColumnsOf(h, table), expected) << table;
  }
  // The indexes a long list's first page and the start walk, made for the
  // notes there.
  EXPECT_EQ(SingleValue(h,
                        "SELECT count(*) FROM sqlite_master WHERE type='index' AND (name LIKE "
                        "'user_%_order_index' OR name LIKE 'user_%_pinned_index' OR name LIKE "
                        "'user_%_shown_index')"),
            "16");
  // The notes found there are counted once, by the kept counts.
  EXPECT_EQ(SingleValue(h,
                        "SELECT group_concat(note_table || ' ' || n) FROM (SELECT note_table, "
                        "sum(n) AS n FROM user_note_counts GROUP BY 1 ORDER BY 1)"),
            SingleValue(h,
                        "SELECT group_concat(t || ' ' || n) FROM (SELECT 'user_normal_notes' AS "
                        "t, count(*) AS n FROM user_normal_notes WHERE delete_at=0 UNION ALL "
                        "SELECT 'user_todo_notes', count(*) FROM user_todo_notes WHERE "
                        "delete_at=0)"));
  // The values written under the two old column names must be readable under the new ones, with
  // the column after them undisturbed.
  EXPECT_EQ(SingleValue(h,
                        "SELECT belong_cluster_type, belong_local_cluster_id, operation FROM "
                        "operations"),
            "todo_note|n1|add");
  EXPECT_EQ(
      SingleValue(h, "SELECT vscroll_pos, text FROM user_normal_notes WHERE local_note_id='u1'"),
      "0|hello");
  // The old notes are converted after their columns and values were fixed.
  EXPECT_EQ(Rows(h,
                 "SELECT local_note_id, pos_width, single_show, custom_theme, custom_bg_color, "
                 "custom_style, local_at FROM user_normal_notes WHERE local_note_id LIKE 'c%' "
                 "ORDER BY 1"),
            (std::vector<std::string>{"c1|468|off|off|4278190080|white|0",
                                      "c2|468|off|off|4278190080|white|0",
                                      "c3|468|off|off|4278190080|white|0"}));
  // The container rows are moved, not copied: once c1 to c3 are notes, their source table is
  // empty.
  EXPECT_EQ(SingleValue(h, "SELECT count(*) FROM container_normal"), "0");
  EXPECT_EQ(SingleValue(h, "SELECT display, pos_width, privacy FROM user_todo_notes"),
            "solo|468|on");
  EXPECT_EQ(SingleValue(h,
                        "SELECT pos_width, local_folder_id, is_folder_all FROM "
                        "super_combined_container"),
            "468||");
  // The seeded transparence of 5 comes out as 10, while the switch beside it keeps its value.
  EXPECT_EQ(SingleValue(h, "SELECT transparent, transparence FROM transparence_info"), "on|10");
  EXPECT_EQ(SingleValue(h, "SELECT enable FROM super_combined_v1"), "on");
  // The second trigger was seeded as off and the first not at all; both must stand at on after the
  // open.
  EXPECT_EQ(Rows(h,
                 "SELECT type, onoff FROM misc_trigger WHERE type IN "
                 "('has_upgraded_note_form_width', "
                 "'old_type_combined_update_to_super_combined_once') ORDER BY 1"),
            (std::vector<std::string>{"has_upgraded_note_form_width|on",
                                      "old_type_combined_update_to_super_combined_once|on"}));
  // Old reminders become one-time notify rules; others stay as they were.
  EXPECT_EQ(Rows(h,
                 "SELECT local_item_id, notify_sms, notify_desktop_popup, notify_year, "
                 "notify_month, notify_day, notify_hour, notify_minute, "
                 "notify_predefined_aheads, constant_pattern, constant_at, closed FROM "
                 "user_todo_items ORDER BY 1"),
            (std::vector<std::string>{
                "i1|off|on|2024|5|7|9|3|right|once|2024-05-07 09:03:00|off",
                "i2|off|on|2024|5|7|0|3|right|once|2024-05-07 00:03:00|off",
                "i3|off|on|2024|5|7|9|3||||off",
                "i4|off|off|2024|5|7|9|3||||off",
            }));

  // The user's later choices survive the next open; nothing is widened twice.
  ASSERT_EQ(Exec(h, "UPDATE super_combined_v1 SET enable='off'"), SQLITE_OK);
  // Assigning Open()'s result directly would open the file a second time before the first DataDB
  // was destroyed. The reset also leaves |h| dangling, so it is fetched again below.
  db.reset();
  db = Open();
  h = db->db().handle();
  // The first open turned this on from a seeded off. A one-time change that ran again would
  // overwrite the off set just above.
  EXPECT_EQ(SingleValue(h, "SELECT enable FROM super_combined_v1"), "off");
  EXPECT_EQ(SingleValue(h, "SELECT pos_width FROM super_combined_container"), "468");
  EXPECT_EQ(SingleValue(h,
                        "SELECT group_concat(pos_width) FROM user_normal_notes WHERE "
                        "local_note_id LIKE 'c%'"),
            "468,468,468");
  // Only i1 and i2 became one-time rules, and the second open must not convert i3 or i4 either.
  EXPECT_EQ(SingleValue(h, "SELECT count(*) FROM user_todo_items WHERE constant_pattern='once'"),
            "2");
}

// A first run makes its file from the tables' statements alone: a column
// step that ran there would read the whole layout back (an ALTER reparses
// every table) on the path to the first window.
TEST(DataDBLayoutTest, TheTablesStatementsLeaveNoColumnStepToRun) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  for (const std::string& statement : CreateTableStatements()) {
    ASSERT_EQ(Exec(db, statement), SQLITE_OK) << statement;
  }
  // True when the table has a column of the step's name; a missing table gives a count of 0 and so
  // false.
  const auto has = [&](const ColumnUpgradeStep& step) {
    return SingleValue(db, "SELECT count(*) FROM pragma_table_info('" + step.table +
                               "') WHERE name='" + step.column + "'") == "1";
  };
  for (const ColumnUpgradeStep& step : AddColumnSteps()) {
    EXPECT_TRUE(has(step)) << step.table << "." << step.column;
  }
  // For a rename, |column| is the old name. Finding it in a new table would mean the step still
  // had work to do.
  for (const ColumnUpgradeStep& step : RenameColumnSteps()) {
    EXPECT_FALSE(has(step)) << step.table << "." << step.column;
  }
  sqlite3_close(db);
}

TEST_F(DataDBUpgradeTest, PlainOldFileIsEncryptedOnOpen) {
  const std::string plain = dir_.File("plain.db");
  sqlite3* db = ndb::test::OpenKeyed(plain, "", options_.cipher);
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(Exec(db, OldTable("misc", 2) + "INSERT INTO misc VALUES('1', 'user7');"), SQLITE_OK);
  sqlite3_close(db);
  // Open() now works on the plain file, and the old.db that SetUp wrote plays no part in this
  // test.
  path_ = plain;
  auto data_db = Open();
  EXPECT_EQ(SingleValue(data_db->db().handle(), "SELECT last_logined_user_id FROM misc"), "user7");
  // An unencrypted SQLite file begins with this text. Searching from position 0 backwards matches
  // only at the very start, so a result other than 0 means the header is no longer plain.
  EXPECT_NE(ndb::test::ReadFileBytes(plain).rfind("SQLite format 3", 0), 0u);
}

}  // namespace
}  // namespace zettrapad
