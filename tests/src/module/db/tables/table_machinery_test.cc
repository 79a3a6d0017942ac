// The column tables against the schema of a new and of an upgraded file, whole
// rows written and read back through them, the plain text beside the content,
// the log lines of the row helpers, and the shape of a personal change (its
// statements and its operation-log row stand or fall together).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/change_writer.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"
#include "src/utils/json_accessors.h"
#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"
#include "tests/src/module/db/tables/table_test_rows.h"

namespace zettrapad {
namespace {

using test::FillDistinct;

// "name TYPE" of each column, in table order.
template <class R>
std::vector<std::string> Described(const TableLayout<R>& layout) {
  std::vector<std::string> out;
  for (const TableColumn<R>& column : layout.columns()) {
    out.push_back(column.name + " " + column.sql_type());
  }
  return out;
}

// The layouts have different record types and cannot share a list. Reduced to names and texts they
// can, which lets the tests loop over them.
struct TableDescription {
  std::string table;
  std::vector<std::string> columns;
};

std::vector<TableDescription> AllTables() {
  std::vector<TableDescription> all;
  // A generic lambda, since each layout is a type of its own. A table that is not added here is
  // left out of the schema comparisons for both the new and the upgraded file.
  auto add = [&](const auto& layout) { all.push_back({layout.table(), Described(layout)}); };
  add(PersonalTable());
  add(TeamTable());
  add(CrewTable());
  add(UserFolderTable());
  add(TeamFolderTable());
  add(UserNormalNoteTable());
  add(TeamNormalNoteTable());
  add(UserTodoNoteTable());
  add(UserRemindNoteTable());
  add(UserTimeAxisNoteTable());
  add(TeamTodoNoteTable());
  add(TeamRemindNoteTable());
  add(TeamTimeAxisNoteTable());
  add(UserTodoItemTable());
  add(TeamTodoItemTable());
  add(UserRemindItemTable());
  add(TeamRemindItemTable());
  add(UserTimeAxisItemTable());
  add(TeamTimeAxisItemTable());
  return all;
}

std::vector<std::string> SchemaColumns(sqlite3* db, const std::string& table) {
  std::vector<std::string> out;
  for (const std::string& row :
       ndb::test::Rows(db, "SELECT name, type FROM pragma_table_info('" + table + "')")) {
    // The row helper joins values with a bar, so "title|TEXT" has to become "title TEXT" to match
    // the form Described gives.
    out.push_back(nbase::ReplaceAll(row, "|", " "));
  }
  return out;
}

class TableMachineryTest : public BookkeepingTest {
 protected:
  // Reads the one row of |sql| with |reader|.
  template <class R>
  R ReadOne(const std::string& sql, void (*reader)(const ndb::SQLiteStatement&, R&)) {
    // Further rows would overwrite the same record, which is why the rows are counted and exactly
    // one is demanded.
    R record;
    int rows = 0;
    EXPECT_TRUE(db.ReadRows(sql, {},
                            [&](const ndb::SQLiteStatement& row) {
                              reader(row, record);
                              ++rows;
                            },
                            {}));
    EXPECT_EQ(rows, 1) << sql;
    return record;
  }

  // A whole record written, read back, overwritten (keys kept) and read again.
  template <class R>
  void ExpectRoundTrip(const TableLayout<R>& layout,
                       void (*reader)(const ndb::SQLiteStatement&, R&)) {
    SCOPED_TRACE(layout.table());
    R stored;
    // Gives each column a value of its own: texts are the prefix and the column name, numbers come
    // from the column's position and the round, 1 here and 2 below.
    FillDistinct(layout, stored, u"一");
    // Each column has a member of its own: no member is written by two columns.
    for (size_t i = 0; i < layout.columns().size(); ++i) {
      const TableColumn<R>& column = layout.columns()[i];
      if (column.kind == TableColumn<R>::Kind::kInteger) {
        // If two columns pointed at the same member, the later one would have overwritten the
        // value of the earlier, and the earlier would fail here. Writing and reading back alone
        // would not notice that.
        EXPECT_EQ(stored.*column.integer, test::DistinctNumber(i, 1)) << column.name;
      } else if (column.kind == TableColumn<R>::Kind::kText) {
        // Columns for which KeptEmpty is true are left empty by the filler, so they expect an
        // empty text in place of the prefix and name.
        EXPECT_EQ(nbase::WideToUtf8(stored.*column.text),
                  test::KeptEmpty(column.name) ? "" : "一:" + column.name);
      }
    }
    // A new file may already hold a row, as the personal table does, and ReadOne accepts just one.
    Exec("DELETE FROM " + layout.table());
    ASSERT_TRUE(InsertTableRow(db, layout, stored, u"insert {0}", u"id"));
    const std::string select = "SELECT * FROM " + layout.table();
    EXPECT_EQ(ReadOne(select, reader), stored);

    R changed;
    FillDistinct(layout, changed, u"二", 2);
    // The second fill changed the key columns too. The update finds its row by them, so they are
    // set back to the stored values; otherwise it would match no row and the old record would be
    // read back.
    for (size_t key : layout.key_indexes()) {
      const TableColumn<R>& column = layout.columns()[key];
      if (column.kind == TableColumn<R>::Kind::kInteger) {
        changed.*column.integer = stored.*column.integer;
      } else {
        changed.*column.text = stored.*column.text;
      }
    }
    ASSERT_TRUE(UpdateTableRow(db, layout, changed, u"update {0}", u"id"));
    // Since numbers and texts of the second round differ from the first, a column that the update
    // leaves out shows up with its old value.
    EXPECT_EQ(ReadOne(select, reader), changed);
    EXPECT_TRUE(lines.empty()) << AllLines();
  }
};

TEST_F(TableMachineryTest, ColumnTablesEqualTheSchemaOfANewFile) {
  for (const TableDescription& table : AllTables()) {
    // Comparing the lists in full checks names, types and order at once. A column added to the
    // schema but not to its layout fails here, and so does one in a different place.
    EXPECT_EQ(table.columns, SchemaColumns(db.db().handle(), table.table)) << table.table;
  }
}

// Each row of the kind table names tables of the schema, of its own owner,
// and its items' reminder switch is a column of its item table.
TEST_F(TableMachineryTest, TheKindTableNamesTheTablesAndColumnsOfTheSchema) {
  for (const auto& kind : kNoteKindTable) {
    for (const NoteKindFacts& row : kind) {
      SCOPED_TRACE(row.table);
      const bool personal = row.owner == NoteOwner::kUser;
      // The owner decides the prefix of the table and of the log name, so a row copied from the
      // personal to the team half with one of them left unchanged is caught.
      EXPECT_TRUE(std::string(row.table).starts_with(personal ? "user_" : "team_"));
      EXPECT_TRUE(std::u16string_view(row.name).starts_with(personal ? u"个人" : u"团队"));
      EXPECT_FALSE(SchemaColumns(db.db().handle(), row.table).empty());
      // Personal changes are logged, team changes are not.
      EXPECT_EQ(row.opr_new != nullptr, personal);
      const bool holds_items = row.kind != NoteKindId::kNormal;
      // This must stop the test and not just note the failure: a null item_table would otherwise
      // be turned into a std::string below, which is undefined.
      ASSERT_EQ(row.item_table != nullptr, holds_items);
      if (!holds_items) continue;
      EXPECT_TRUE(std::string(row.item_table).starts_with(personal ? "user_" : "team_"));
      const std::vector<std::string> columns = SchemaColumns(db.db().handle(), row.item_table);
      // The space closes the name. Schema entries read "name TYPE", so without it a longer column
      // name that merely begins the same way would pass.
      const std::string popup = std::string(row.popup_column) + " ";
      EXPECT_TRUE(std::any_of(columns.begin(), columns.end(), [&](const std::string& c) {
        return c.starts_with(popup);
      })) << row.popup_column;
    }
  }
}

TEST_F(TableMachineryTest, ColumnTablesEqualTheSchemaOfAnUpgradedFile) {
  // The normal-note tables as they were before vscroll_pos, each with a row.
  CloseDb();
  const std::string path = dir.File("old.db");
  // The file has to be written with the key and cipher that Options() hands to DataDB, or Open
  // below could not read it.
  sqlite3* raw = ndb::test::OpenKeyed(path, Options().cipher_key, Options().cipher);
  ASSERT_NE(raw, nullptr);
  std::string sql;
  for (const TableDescription& table : AllTables()) {
    // Just these two tables are put into the old file. The other tables have to be created by
    // Open, since the comparison after it walks the full list.
    if (table.table != "user_normal_notes" && table.table != "team_normal_notes") continue;
    // The loops below drop the last column by position. This check makes sure that it is
    // vscroll_pos they drop; if a later column is added to the layout, the test stops here and the
    // old shape has to be built in another way.
    ASSERT_EQ(table.columns.back(), "vscroll_pos BIGINT");
    sql += "CREATE TABLE " + table.table + " (";
    for (size_t i = 0; i + 1 < table.columns.size(); ++i) {
      // The first column becomes the primary key, and the others follow with their type from the
      // layout, all NOT NULL.
      sql += (i ? ", " : "") + table.columns[i] + (i == 0 ? " PRIMARY KEY" : "") + " NOT NULL";
    }
    sql += "); INSERT INTO " + table.table + " SELECT ";
    for (size_t i = 0; i + 1 < table.columns.size(); ++i) {
      const bool number = table.columns[i].ends_with("BIGINT");
      // The value depends on the column's position, so an upgrade that moves values to a
      // neighbouring column is noticed. Column 5 gets -1099511627781, which also does not fit 32
      // bits, and text column 4 gets 't4'.
      const int64_t value = -(int64_t{1} << 40) - static_cast<int64_t>(i);
      sql += (i ? ", " : "") + (number ? std::to_string(value) : "'t" + std::to_string(i) + "'");
    }
    sql += ";";
  }
  ASSERT_EQ(ndb::test::Exec(raw, sql), SQLITE_OK) << sqlite3_errmsg(raw);
  // Closed before DataDB opens the same file, so that the upgrade does not meet a second
  // connection.
  sqlite3_close(raw);

  DataDB upgraded(Options());
  int32_t code = 0;
  std::u16string message;
  ASSERT_TRUE(upgraded.Open(nbase::Utf8ToWide(path), &code, &message))
      << nbase::WideToUtf8(message);
  for (const TableDescription& table : AllTables()) {
    // Both ways to a current file are held to one list: the normal-note tables get there by the
    // added column, which must end up last as in a new file.
    EXPECT_EQ(table.columns, SchemaColumns(upgraded.db().handle(), table.table)) << table.table;
  }

  UserNormalNoteRecord note;
  ASSERT_TRUE(upgraded.ReadRow(
      "SELECT * FROM user_normal_notes", {},
      [&](const ndb::SQLiteStatement& row) { ReadUserNormalNoteRow(row, note); }, {}));
  // The old row had no such value; the added column has to read as 0 for it.
  EXPECT_EQ(note.vscroll_pos, 0);
  EXPECT_EQ(note.local_note_id, u"t0");
  // The fifth column, counted from 0 as number 4, is called body in the table and content in the
  // record.
  EXPECT_EQ(note.content, u"t4");  // body
  EXPECT_EQ(note.local_at, -(int64_t{1} << 40) - 5);
  // local_sort is column 29 here and column 26 in the team table, so the same formula gives a
  // different value for the team note below.
  EXPECT_EQ(note.local_sort, -(int64_t{1} << 40) - 29);
  TeamNormalNoteRecord team_note;
  ASSERT_TRUE(upgraded.ReadRow(
      "SELECT * FROM team_normal_notes", {},
      [&](const ndb::SQLiteStatement& row) { ReadTeamNormalNoteRow(row, team_note); }, {}));
  EXPECT_EQ(team_note.vscroll_pos, 0);
  EXPECT_EQ(team_note.local_sort, -(int64_t{1} << 40) - 26);
  upgraded.db().Close();
}

TEST_F(TableMachineryTest, WholeRowsComeBackAsTheyWereWritten) {
  ExpectRoundTrip(PersonalTable(), &ReadPersonalRow);
  ExpectRoundTrip(TeamTable(), &ReadTeamRow);
  ExpectRoundTrip(CrewTable(), &ReadCrewRow);
  ExpectRoundTrip(UserFolderTable(), &ReadUserFolderRow);
  ExpectRoundTrip(TeamFolderTable(), &ReadTeamFolderRow);
  ExpectRoundTrip(UserNormalNoteTable(), &ReadUserNormalNoteRow);
  ExpectRoundTrip(TeamNormalNoteTable(), &ReadTeamNormalNoteRow);
  ExpectRoundTrip(UserTodoNoteTable(), &ReadUserTodoNoteRow);
  // The remind-note tables are read by the to-do readers. This works because the template takes
  // its record type from the layout and the reader together; a pair with different record types
  // would not compile.
  ExpectRoundTrip(UserRemindNoteTable(), &ReadUserTodoNoteRow);
  ExpectRoundTrip(UserTimeAxisNoteTable(), &ReadUserTimeAxisNoteRow);
  ExpectRoundTrip(TeamTodoNoteTable(), &ReadTeamTodoNoteRow);
  ExpectRoundTrip(TeamRemindNoteTable(), &ReadTeamTodoNoteRow);
  ExpectRoundTrip(TeamTimeAxisNoteTable(), &ReadTeamTimeAxisNoteRow);
  ExpectRoundTrip(UserTodoItemTable(), &ReadUserTodoItemRow);
  ExpectRoundTrip(TeamTodoItemTable(), &ReadTeamTodoItemRow);
  ExpectRoundTrip(UserRemindItemTable(), &ReadUserRemindItemRow);
  ExpectRoundTrip(TeamRemindItemTable(), &ReadTeamRemindItemRow);
  ExpectRoundTrip(UserTimeAxisItemTable(), &ReadUserTimeAxisItemRow);
  ExpectRoundTrip(TeamTimeAxisItemTable(), &ReadTeamTimeAxisItemRow);
}

// Records with a JSON form name their fields like the columns (body is
// content): each column's value sits under the column's own name.
template <class R>
void ExpectColumnsNameTheirFields(const TableLayout<R>& layout) {
  SCOPED_TRACE(layout.table());
  R record;
  FillDistinct(layout, record, u"f");
  JsonDocument document;
  document.SetObject();
  record.ToJson(document, document);
  for (size_t i = 0; i < layout.columns().size(); ++i) {
    const TableColumn<R>& column = layout.columns()[i];
    // The one name that differs between table and JSON is body, whose value sits under content.
    const std::u16string key = nbase::Utf8ToWide(column.name == "body" ? "content" : column.name);
    if (column.kind == TableColumn<R>::Kind::kInteger) {
      int64_t value = 0;
      EXPECT_TRUE(GetJsonInt64(document, key, &value)) << column.name;
      EXPECT_EQ(value, test::DistinctNumber(i, 1)) << column.name;
    } else if (column.kind == TableColumn<R>::Kind::kText) {
      std::u16string value;
      EXPECT_TRUE(GetJsonString(document, key, &value)) << column.name;
      // Compared with the member the layout points to. For a kept-empty column this means that the
      // field must still be present in the JSON, with an empty text.
      EXPECT_EQ(value, record.*column.text) << column.name;
    }
  }
}

// A round trip also passes when two columns of the same type have swapped members in both the
// layout and the reader. The JSON names are a second source for what a member means and bring such
// a swap to light.
TEST_F(TableMachineryTest, EachColumnHoldsTheFieldOfItsName) {
  ExpectColumnsNameTheirFields(UserFolderTable());
  ExpectColumnsNameTheirFields(UserNormalNoteTable());
  ExpectColumnsNameTheirFields(UserTodoNoteTable());
  ExpectColumnsNameTheirFields(UserTimeAxisNoteTable());
  ExpectColumnsNameTheirFields(UserTodoItemTable());
  ExpectColumnsNameTheirFields(UserRemindItemTable());
  ExpectColumnsNameTheirFields(UserTimeAxisItemTable());
}

TEST_F(TableMachineryTest, TextColumnHoldsThePlainTextOfTheContent) {
  const std::u16string content =
      uR"({"content":[{"type":0,"text":"早上"},{"type":1,"text":"img"},{"type":0,"text":"好"}]})";
  UserNormalNoteRecord note;
  FillDistinct(UserNormalNoteTable(), note, u"n");
  note.local_note_id = u"n1";
  note.content = content;
  ASSERT_TRUE(db.InsertUserNormalNote(note));
  // The plain text joins the texts of the type 0 blocks, 早上 and 好, with nothing in between. The
  // type 1 block is skipped although it has a text member as well.
  EXPECT_EQ(Raw("SELECT text FROM user_normal_notes"), std::vector<std::string>{"早上好"});
  // The reader leaves text alone: the record's content is the body.
  EXPECT_EQ(ReadOne("SELECT * FROM user_normal_notes", &ReadUserNormalNoteRow), note);

  note.content = u"not json";
  ASSERT_TRUE(db.UpdateUserNormalNote(note));
  // Content that is not JSON is kept unchanged in body, and the text becomes empty, so the words
  // of the old content do not linger there. It is no error: the insert and the update return true
  // and no line is logged.
  EXPECT_EQ(Raw("SELECT body, text FROM user_normal_notes"), std::vector<std::string>{"not json|"});

  UserRemindItemRecord item;
  FillDistinct(UserRemindItemTable(), item, u"i");
  item.content = content;
  ASSERT_TRUE(db.InsertUserRemindItem(item));
  EXPECT_EQ(Raw("SELECT text FROM user_remind_items"), std::vector<std::string>{"早上好"});
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(TableMachineryTest, RowHelpersLogTheirTableAndId) {
  UserNormalNoteRecord normal;
  normal.local_note_id = u"n1";
  UserTodoItemRecord todo_item;
  todo_item.local_item_id = u"i1";
  TeamRemindNoteRecord team_note;
  team_note.remote_note_id = u"r1";
  UserFolderRecord folder;
  folder.local_folder_id = u"f1";
  // These first inserts have to succeed. The same records are inserted again below, and it is the
  // repeated key that makes SQLite answer 19.
  ASSERT_TRUE(db.InsertUserNormalNote(normal));
  ASSERT_TRUE(db.InsertUserTodoItem(todo_item));
  ASSERT_TRUE(db.InsertTeamRemindNote(team_note));
  ASSERT_TRUE(db.InsertUserFolder(folder));
  TeamNormalNoteRecord team_normal;
  team_normal.remote_note_id = u"r2";
  team_normal.team_id = u"team";
  // Gives the team shift below a row to change. A trigger fires per row, so a shift that touched
  // no row would succeed.
  ASSERT_TRUE(db.InsertTeamNormalNote(team_normal));
  ExpectFailures({
      {"duplicate note", [&] { return db.InsertUserNormalNote(normal); },
       "个人普通便签：插入数据出现错误，错误码为19，ID为n1"},
      {"duplicate item", [&] { return db.InsertUserTodoItems({todo_item}); },
       "个人待办数据块：插入数据出现错误，错误码为19，ID为i1"},
      {"duplicate team note", [&] { return db.InsertTeamRemindNote(team_note); },
       "团队提醒便签：插入数据出现错误，错误码为19，ID为r1"},
      {"duplicate folder", [&] { return db.InsertUserFolder(folder); },
       "个人文件夹：插入数据出现错误，错误码为19，ID为f1"},
  });
  // Triggers on UPDATE and DELETE may be set before the rows are added, since the inserts that
  // follow do not set them off.
  FailOn("UPDATE", "user_todo_notes");
  FailOn("UPDATE", "user_timeaxis_items");
  FailOn("DELETE", "user_remind_notes");
  FailOn("UPDATE", "team_normal_notes");
  Exec(
      "INSERT INTO user_todo_notes (local_note_id, remote_note_id, local_folder_id, "
      "remote_folder_id, user_id, title, theme, custom_theme, custom_bg_color, custom_style, "
      "display, visibility, privacy, top_at, create_at, update_at, fold_at, delete_at, pos_left, "
      "pos_top, pos_width, pos_height, edge_hide, fixed, single_show, local_sort) SELECT 't1', '', "
      "'', '', '', '', '', '', 0, '', '', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', '', 5");
  // The item x1 belongs to note a1, so it is matched both by the call that goes by the note and by
  // the one that goes by the item id.
  Exec(
      "INSERT INTO user_timeaxis_items (local_item_id, remote_item_id, local_note_id, "
      "remote_note_id, user_id, body, priority, remind_sms, remind_desktop_popup, "
      "remind_mobile_popup, remind_year, remind_month, remind_day, remind_hour, remind_minute, "
      "create_at, update_at, delete_at, next_remind_at, complete_at, text) SELECT 'x1', '', 'a1', "
      "'', '', '', '', '', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ''");
  // Copies t1 by position, which relies on both note tables having the same columns in the same
  // order. This is the row whose removal is made to fail.
  Exec("INSERT INTO user_remind_notes SELECT * FROM user_todo_notes");
  ExpectFailures({
      {"delete mark", [&] { return db.SetUserTodoNoteDeleteAt(u"t1", 7); },
       "个人待办便签：更新数据出现错误，错误码为19，条目ID为t1"},
      {"local sort", [&] { return db.SetUserTodoNoteLocalSort(u"t1", 7); },
       "个人待办便签：更新数据出现错误，错误码为19，ID为t1"},
      {"shift", [&] { return db.ShiftUserTodoNoteLocalSorts(0, true); },
       "个人待办便签：更新数据出现错误，错误码为19"},
      {"row removal", [&] { return db.DeleteUserRemindNote(u"t1"); },
       "个人提醒便签：更新数据出现错误，错误码为19，条目ID为t1"},
      {"items of note", [&] { return db.SetUserTimeAxisItemsDeleteAtOfNote(u"a1", 7); },
       "个人时间轴事项：更新数据出现错误，错误码为19，便签ID为a1"},
      {"item mark", [&] { return db.SetUserTimeAxisItemsDeleteAt({u"x1"}, 7); },
       "个人时间轴事项：更新数据出现错误，错误码为19，ID为x1"},
      {"team shift", [&] { return db.ShiftTeamNormalNoteLocalSorts(u"team", 0, false); },
       "团队普通便签：更新数据出现错误，错误码为19"},
  });
  // No row to match is no failure for the row helpers.
  lines.clear();
  // The update takes a list and gets one record with an empty id, which matches no row. The
  // helpers return true here, so a caller cannot learn from the result whether a row existed.
  EXPECT_TRUE(db.SetUserNormalNoteDeleteAt(u"missing", 7));
  EXPECT_TRUE(db.UpdateUserTimeAxisItem({UserTimeAxisItemRecord{}}));
  EXPECT_TRUE(db.DeleteTeamFolder(u"missing"));
  EXPECT_TRUE(lines.empty()) << AllLines();
}

class ChangeWriterTest : public TableMachineryTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since the insert below already uses the database.
    TableMachineryTest::SetUp();
    UserNormalNoteRecord note;
    note.local_note_id = u"n1";
    note.title = u"old";
    ASSERT_TRUE(db.InsertUserNormalNote(note));
  }
  // The smallest personal change: one statement, one log entry, one user. WriteChange gets the
  // statements and the log as two functions, and its result tells whether both parts were written.
  // The message is a template whose {1} is filled from the list of ids, here n1.
  bool Retitle(const std::u16string& title) {
    return WriteChange(
        db,
        [&] {
          return RunChangeStatement(db,
                                    "UPDATE user_normal_notes SET title=? WHERE local_note_id=?",
                                    {title, u"n1"}, {u"retitle {0} {1}", {u"n1"}});
        },
        [] {
          ChangeLog log;
          log.operation = u"user_normal_note_modify_title";
          log.operation_details = u"{}";
          AppendNoteOperation(&log.opr_infos, u"normal_note", u"n1", 1);
          return log;
        },
        u"me");
  }
  std::vector<std::string> Titles() { return Raw("SELECT title FROM user_normal_notes"); }
};

// time() reads the kernel's coarse clock, which trails system_clock by up to a tick at a second
// boundary; the bounds must come from the clock the writer reads.
int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TEST_F(ChangeWriterTest, StatementsAndLogRowAreWrittenTogether) {
  const int64_t before = SystemSeconds();
  ASSERT_TRUE(Retitle(u"new"));
  EXPECT_EQ(Titles(), std::vector<std::string>{"new"});
  std::vector<OperationRecord> operations;
  ASSERT_TRUE(db.GetPendingOperations(u"me", -1, &operations));
  // The exact count matters: one change gives one log row, and the fixture's own insert of the
  // note gave none.
  ASSERT_EQ(operations.size(), 1u);
  const OperationRecord& op = operations[0];
  EXPECT_EQ(op.data_version, u"101");
  EXPECT_EQ(op.operation, u"user_normal_note_modify_title");
  EXPECT_EQ(op.operation_state, u"wait_sync");
  // Checked by length here and by difference further down: two changes of the same note by the
  // same user must get separate ids.
  EXPECT_EQ(op.operation_id.size(), 36u);
  EXPECT_EQ(op.related_object_opr_infos,
            u"{\"opr_infos\":[{\"obj_type\":2,\"obj_id\":\"n1\",\"opr_type\":1}]}");
  // Both bounds are whole seconds like the stored value, so equality has to be allowed. A stamp in
  // milliseconds would be far above the upper bound.
  EXPECT_GE(op.operation_at, before);  // seconds
  EXPECT_LE(op.operation_at, SystemSeconds());
  ASSERT_TRUE(Retitle(u"newer"));
  // The second read returns the first operation again, as it is still pending, so without clearing
  // the list would hold three entries.
  operations.clear();
  ASSERT_TRUE(db.GetPendingOperations(u"me", -1, &operations));
  ASSERT_EQ(operations.size(), 2u);
  EXPECT_NE(operations[0].operation_id, operations[1].operation_id);
}

TEST_F(ChangeWriterTest, AFailedLogRowTakesTheChangeBackAlsoInsideACallersScope) {
  // The title update itself succeeds and the log insert after it fails, which is the order that
  // needs a rollback.
  FailOn("INSERT", "operations_v1");
  EXPECT_FALSE(Retitle(u"new"));
  EXPECT_EQ(Titles(), std::vector<std::string>{"old"});

  {
    DataDB::WriteScope caller(db);
    // The caller's own write, made before the change in the same scope. It serves as the marker
    // for how far the rollback inside Retitle reaches.
    ASSERT_TRUE(db.SetUserNormalNoteLocalSort(u"n1", 42));
    EXPECT_FALSE(Retitle(u"new"));
    // Only the change's own part is gone; the caller decides about its own.
  }
  // The title is back to old while 42 has stayed: the failed change undid its own statement and
  // left the enclosing scope usable. The caller's scope was closed without a further call, and its
  // write was kept.
  EXPECT_EQ(Raw("SELECT title, local_sort FROM user_normal_notes"),
            std::vector<std::string>{"old|42"});
  EXPECT_EQ(Count("operations_v1"), "0");
}

TEST_F(ChangeWriterTest, AStatementThatMatchesNoRowWritesNothing) {
  Exec("DELETE FROM user_normal_notes");
  // Here a statement without a matching row is a failure, unlike in the row helpers above, which
  // return true. Otherwise a change of a deleted note would leave a log row for something that did
  // not happen.
  EXPECT_FALSE(Retitle(u"new"));
  // The line comes from the template given to RunChangeStatement, with {1} replaced by n1. No
  // second line may follow from the log part, which is not written after a failed statement.
  EXPECT_TRUE(LoggedOnly("retitle 101 n1")) << AllLines();
  EXPECT_EQ(Count("operations_v1"), "0");
}

}  // namespace
}  // namespace zettrapad
