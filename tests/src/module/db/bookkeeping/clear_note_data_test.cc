// Clearing all note data empties notes, items, their sync state, backups,
// the recycle bin, the operation log and notices, and nothing else.
#include <map>
#include <string>
#include <vector>

#include "bookkeeping_test.h"

namespace zettrapad {
namespace {

// Seeds the bookkeeping tables, calls ClearAllNoteData and compares row counts before and after.
// The two name lists drive this: tables in the first must drop to zero, tables in the second must
// keep their count. The fixture builds its rows from each table's own column list, takes a
// snapshot of the counts and queries the full-text index for a known word. One test checks a
// successful clearing; the other makes the DELETE fail in one table at a time and expects the
// whole snapshot to stay as it was.
const char* const kCleared[] = {
    "user_folders",        "team_folders",        "user_normal_notes",   "team_normal_notes",
    "user_todo_notes",     "user_todo_items",     "team_todo_notes",     "team_todo_items",
    "user_remind_notes",   "user_remind_items",   "team_remind_notes",   "team_remind_items",
    "user_timeaxis_notes", "user_timeaxis_items", "team_timeaxis_notes", "team_timeaxis_items",
    "user_note_sync_ats",  "user_item_sync_ats",  "team_note_sync_ats",  "team_item_sync_ats",
    "backups_v1",          "recycles_v1",         "operations_v1",       "notices_v1"};

const char* const kKept[] = {"misc",
                             "misc_trigger",
                             "misc_int64",
                             "reconfirm_ignore",
                             "personal",
                             "teams",
                             "crews",
                             "tab_sorts",
                             "main_form_params",
                             "calendar_filter",
                             "super_combined_v1",
                             "type_combined_v1",
                             "login_histories",
                             "user_keys",
                             "holidays",
                             "container_type_misc",
                             "custom_theme_customized_colors",
                             "custom_theme_fixed_colors"};

class DbClearNoteDataTest : public BookkeepingTest {
 protected:
  // One row of |table| with every column set: numbers 0, texts |tag| (the
  // searchable text "apple").
  void InsertRow(const std::string& table, const std::string& tag = "x") {
    // Both lists grow in the same loop pass, so the nth name belongs to the nth value. Columns id
    // INTEGER and text TEXT give "id, text" and "0, 'apple'".
    std::string columns, values;
    for (const std::string& row :
         Raw("SELECT name || '|' || type FROM pragma_table_info('" + table + "')")) {
      const std::string name = row.substr(0, row.find('|'));
      const std::string type = row.substr(row.find('|') + 1);
      columns += (columns.empty() ? "" : ", ") + name;
      // The number test comes first: a column whose declared type contains INT gets 0 whatever its
      // name is. Among the others, the one called text gets the searchable word.
      const bool number = type.find("INT") != std::string::npos;
      values += (values.empty() ? "" : ", ") + (number           ? std::string("0")
                                                : name == "text" ? "'apple'"
                                                                 : "'" + tag + "'");
    }
    Exec("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")");
  }
  // Fills the cleared tables and some of the kept ones. The kept tables left out here are still
  // counted, with whatever rows the database already holds.
  void FillEveryTable() {
    for (const char* table : kCleared) InsertRow(table);
    for (const char* table :
         {"misc", "teams", "crews", "tab_sorts", "login_histories", "user_keys", "holidays",
          "custom_theme_customized_colors", "custom_theme_fixed_colors"}) {
      InsertRow(table);
    }
  }
  // Counts stay text, as Count returns them, so a whole map can be compared with == and one entry
  // with a literal such as "0".
  std::map<std::string, std::string> Counts() {
    std::map<std::string, std::string> counts;
    for (const char* table : kCleared) counts[table] = Count(table);
    for (const char* table : kKept) counts[table] = Count(table);
    return counts;
  }
  // A bare count(*) yields one row even without a match, so taking element 0 is valid on an empty
  // index too.
  std::string Hits() {
    return Raw(
        "SELECT count(*) FROM search_user_normal_notes_fts WHERE "
        "search_user_normal_notes_fts MATCH 'apple'")[0];
  }
};

TEST_F(DbClearNoteDataTest, EmptiesNoteDataAndKeepsSettings) {
  EXPECT_TRUE(db.ClearAllNoteData()) << "already empty";
  FillEveryTable();
  // FillEveryTable does not name the index table, so this hit shows that the inserted note reached
  // the index. Without it the "0" after clearing would prove nothing.
  ASSERT_EQ(Hits(), "1");
  std::map<std::string, std::string> before = Counts();
  EXPECT_TRUE(db.ClearAllNoteData());
  for (const char* table : kCleared) EXPECT_EQ(Count(table), "0") << table;
  for (const char* table : kKept) EXPECT_EQ(Count(table), before[table]) << table;
  // Guards the comparison above: a kept table that was empty from the start would pass as "0"
  // equal to "0".
  EXPECT_NE(before["type_combined_v1"], "0");
  EXPECT_EQ(Hits(), "0");
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(DbClearNoteDataTest, AFailingTableLeavesEverything) {
  // Each round blocks DELETE on one table, so the clearing has to stop there and give back the
  // rows it had already removed from other tables.
  FillEveryTable();
  const std::map<std::string, std::string> before = Counts();
  struct Case {
    const char* table;
    // The full log line expected, with the table's own label. 19 is SQLITE_CONSTRAINT, the code a
    // statement gets when a trigger aborts it.
    const char* line;
  } cases[] = {
      {"user_folders", "个人文件夹：清空数据出现错误，错误码为19"},
      {"team_remind_items", "团队提醒事项：清空数据出现错误，错误码为19"},
      {"team_item_sync_ats", "团队事项同步计数：清空数据出现错误，错误码为19"},
      {"backups_v1", "备份记录：清空数据出现错误，错误码为19"},
      {"recycles_v1", "回收记录：清空数据出现错误，错误码为19"},
      {"operations_v1", "操作记录：清空数据出现错误，错误码为19"},
      {"notices_v1", "通知中心：删除数据出现错误，错误码为19"},
  };
  for (const Case& c : cases) {
    // LoggedOnly looks at the collected lines, so those of the previous round have to go first.
    lines.clear();
    FailOn("DELETE", c.table);
    EXPECT_FALSE(db.ClearAllNoteData()) << c.table;
    EXPECT_TRUE(LoggedOnly(c.line)) << c.table << "\n" << AllLines();
    // Compares all listed tables, not just the failing one, so a partial clearing would show up
    // here.
    EXPECT_EQ(Counts(), before) << c.table;
    // The trigger would otherwise stay and fail the next round in the wrong table, with the wrong
    // log line.
    Exec(std::string("DROP TRIGGER fail_") + c.table + "_DELETE");
  }
  // The index has to come through the failed attempts as well; the row counts above do not cover
  // it.
  EXPECT_EQ(Hits(), "1");
}

}  // namespace
}  // namespace zettrapad
