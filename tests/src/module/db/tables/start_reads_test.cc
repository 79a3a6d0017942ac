// What the start reads of a long-kept home, and a list's page of to-do rows,
// go by an index, not by a look at every live row.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"

namespace zettrapad {
namespace {

using StartReadsTest = BookkeepingTest;

TEST_F(StartReadsTest, TheShownNotesReadWalksOnlyTheShownNotes) {
  for (const char* kind : {"normal", "todo", "remind", "timeaxis"}) {
    const std::string table = std::string("user_") + kind + "_notes";
    // EXPLAIN QUERY PLAN does not run the statement, so the open placeholders and the empty table
    // do not matter.
    const std::vector<std::string> plan = Raw("EXPLAIN QUERY PLAN SELECT * FROM " + table +
                                              " WHERE single_show=? AND visibility=? AND "
                                              "delete_at=0");
    // One plan row means one step: no second table and no separate sort.
    ASSERT_EQ(plan.size(), 1u) << table;
    EXPECT_TRUE(plan[0].ends_with("|SEARCH " + table + " USING INDEX " + table +
                                  "_shown_index (single_show=? AND visibility=? AND delete_at=?)"))
        << plan[0];
  }
}

// The plans of the statements |read| runs on |db|.
std::vector<std::string> PlansOf(sqlite3* db, const std::function<void()>& read) {
  // Runs the read under a trace that notes the SQL text, then asks for the plan of each noted
  // statement. The plans are thus those of the real queries, not of copies kept in the test.
  std::vector<std::string> statements;
  sqlite3_trace_v2(
      db, SQLITE_TRACE_STMT,
      [](unsigned, void* seen, void* statement, void*) {
        // The list arrives through the context pointer, as a C callback cannot capture. The text
        // is copied because it belongs to the statement and dies with it.
        static_cast<std::vector<std::string>*>(seen)->push_back(
            sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        return 0;
      },
      &statements);
  read();
  // The trace must end before the loop below: its EXPLAIN statements would be traced too and would
  // grow the list while it is being walked.
  sqlite3_trace_v2(db, 0, nullptr, nullptr);
  std::vector<std::string> plans;
  for (const std::string& sql : statements) {
    for (std::string& row : ndb::test::Rows(db, "EXPLAIN QUERY PLAN " + sql)) {
      plans.push_back(sql + " => " + row);
    }
  }
  return plans;
}

TEST_F(StartReadsTest, AListsPageOfToDoRowsIsReadByItsItemsIds) {
  struct Case {
    const char* table;
    std::function<bool()> read;
  };
  const Case cases[] = {
      {"user_todo_items",
       [this] {
         std::vector<UserTodoItemRecord> rows;
         return db.GetUserTodoItemsByIds({u"a", u"b", u"c"}, &rows);
       }},
      {"team_todo_items",
       [this] {
         std::vector<TeamTodoItemRecord> rows;
         return db.GetTeamTodoItemsByIds(u"team", {u"a", u"b", u"c"}, &rows);
       }},
  };
  for (const Case& c : cases) {
    bool read = false;
    const std::vector<std::string> plans = PlansOf(db.db().handle(), [&] { read = c.read(); });
    EXPECT_TRUE(read) << c.table;
    // Three ids and one plan row: the items are fetched by one statement, not by one for each id.
    ASSERT_EQ(plans.size(), 1u) << c.table;
    // SQLite gives the name sqlite_autoindex_<table>_1 to the index it builds itself for a PRIMARY
    // KEY or UNIQUE constraint.
    EXPECT_NE(plans[0].find(std::string("SEARCH ") + c.table + " USING INDEX sqlite_autoindex_" +
                            c.table + "_1 ("),
              std::string::npos)
        << plans[0];
  }
}

}  // namespace
}  // namespace zettrapad
