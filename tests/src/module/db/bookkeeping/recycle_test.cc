// The recycle bin: entries added, listed, restored, deleted and emptied.
#include <functional>
#include <string>
#include <vector>

#include "bookkeeping_test.h"

namespace zettrapad {
namespace {

using DbRecycleTest = BookkeepingTest;

// Adds recycle bin entries that differ in id, removal time and state, then checks what the
// listings and raw rows show. Restoring marks an entry as recovered and keeps its row, whereas
// deleting and clearing remove rows. The row listing must match the waiting records in order and
// carry a text derived from each entry's operation and details, which is also stored in the table.
// Calls on absent ids succeed, while a repeated id or a closed database is refused.
RecycleV1Record Entry(const std::u16string& id, int64_t removed_at,
                      const std::u16string& state = u"wait_recover") {
  return {u"recycle_user_todo_note", u"{\"note\":{}}", state, id, u"me", removed_at, 0};
}

// Reduces records to their ids in the order given, so one comparison checks both selection and
// order.
std::vector<std::u16string> Ids(const std::vector<RecycleV1Record>& records) {
  std::vector<std::u16string> ids;
  for (const RecycleV1Record& r : records) ids.push_back(r.recycle_id);
  return ids;
}

TEST_F(DbRecycleTest, WaitingEntriesNewestFirst) {
  // Inserted out of time order, so that insertion order cannot pass for sorting. The recovered
  // entry has the latest time, 40, and would come first if the state were not filtered.
  for (const RecycleV1Record& r : {Entry(u"old", 10), Entry(u"new", 30), Entry(u"mid", 20),
                                   Entry(u"done", 40, u"recovered")}) {
    EXPECT_TRUE(db.AddRecycleRecord(r));
  }
  std::vector<RecycleV1Record> got;
  EXPECT_TRUE(db.GetRecycleRecordsByState(&got));
  EXPECT_EQ(Ids(got), (std::vector<std::u16string>{u"new", u"mid", u"old"}));
  EXPECT_EQ(got[0], Entry(u"new", 30));

  // The second argument is the time of restoring; the state itself is not passed, as this call
  // sets "recovered".
  EXPECT_TRUE(db.SetRecycleRecordState(u"mid", 99));
  got.clear();
  db.GetRecycleRecordsByState(&got);
  EXPECT_EQ(Ids(got), (std::vector<std::u16string>{u"new", u"old"}));
  got.clear();
  EXPECT_TRUE(db.GetRecycleRecords(&got));
  // This listing does not filter by state: three entries added as waiting plus one added as
  // recovered.
  EXPECT_EQ(got.size(), 4u) << "a restored entry keeps its row";
  EXPECT_EQ(Raw("SELECT state, recovered_at FROM recycles_v1 WHERE recycle_id='mid'"),
            std::vector<std::string>{"recovered|99"});
}

// The list reads the waiting entries in the same order as the records,
// with the text each row shows; one second's entries newest inserted first.
TEST_F(DbRecycleTest, ListRowsAreTheWaitingEntriesWithTheirTexts) {
  // Shares the removal time 20 with the block entry below, which sets up the tie that insertion
  // order has to decide.
  RecycleV1Record titled = Entry(u"titled", 20);
  titled.operation = u"recycle_user_normal_note";
  titled.object_details = u"{\"title\":\"周报\"}";
  RecycleV1Record block = Entry(u"block", 20);
  block.operation = u"recycle_team_todo_items";
  // The content field holds JSON written as a string inside the outer JSON, so the text is reached
  // by parsing twice.
  block.object_details =
      uR"({"items":[{"content":"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"买菜\"}]}"}]})";
  RecycleV1Record unknown = Entry(u"unknown", 5);
  unknown.operation = u"recycle_something_else";
  for (const RecycleV1Record& r :
       {Entry(u"old", 10), titled, block, unknown, Entry(u"done", 40, u"recovered")}) {
    ASSERT_TRUE(db.AddRecycleRecord(r));
  }
  std::vector<RecycleV1Record> records;
  ASSERT_TRUE(db.GetRecycleRecordsByState(&records));
  // Times are 20, 20, 10 and 5. Within the tie, block was inserted after titled and so comes
  // first.
  EXPECT_EQ(Ids(records), (std::vector<std::u16string>{u"block", u"titled", u"old", u"unknown"}));
  std::vector<RecycleListRow> expected;
  for (const RecycleV1Record& r : records) {
    // The expected rows are computed from the full records, so the short listing cannot drift away
    // from what RecycleRowText makes of the same entry.
    expected.push_back({r.recycle_id, r.operation, RecycleRowText(r), r.removed_at});
  }
  std::vector<RecycleListRow> rows;
  EXPECT_TRUE(db.GetRecycleListRows(&rows));
  EXPECT_EQ(rows, expected);
  ASSERT_EQ(rows.size(), 4u);
  // Literal texts back up the computed ones, which would agree with the listing even if the shared
  // function were wrong. An untitled note shows a placeholder, an unknown operation an empty text.
  EXPECT_EQ(rows[0].text, u"买菜");
  EXPECT_EQ(rows[1].text, u"周报");
  EXPECT_EQ(rows[2].text, u"未命名");
  EXPECT_EQ(rows[3].text, u"");
}

// An entry an earlier program stored has an empty row text: listing makes
// it and keeps it.
TEST_F(DbRecycleTest, AnEntryWithoutItsRowTextGetsItWhenListed) {
  RecycleV1Record titled = Entry(u"titled", 20);
  titled.operation = u"recycle_user_normal_note";
  titled.object_details = u"{\"title\":\"周报\"}";
  ASSERT_TRUE(db.AddRecycleRecord(titled));
  ASSERT_TRUE(db.AddRecycleRecord(Entry(u"plain", 10)));
  // Blanks the text that adding had stored, which puts both rows in the state of an entry saved
  // without one.
  Exec("UPDATE recycles_v1 SET list_text=''");
  std::vector<RecycleListRow> rows;
  EXPECT_TRUE(db.GetRecycleListRows(&rows));
  EXPECT_EQ(rows,
            (std::vector<RecycleListRow>{{u"titled", titled.operation, u"周报", 20},
                                         {u"plain", u"recycle_user_todo_note", u"未命名", 10}}));
  // Read straight from the table, oldest first: the listing wrote the texts back and did not just
  // return them.
  EXPECT_EQ(Raw("SELECT list_text FROM recycles_v1 ORDER BY removed_at"),
            (std::vector<std::string>{"未命名", "周报"}));
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(DbRecycleTest, RemovingEntries) {
  db.AddRecycleRecord(Entry(u"a", 1));
  db.AddRecycleRecord(Entry(u"b", 2, u"recovered"));
  EXPECT_TRUE(db.DeleteRecycleRecord(u"a"));
  // An id without a row is no failure, neither for deleting nor for restoring, and no row is
  // created for it.
  EXPECT_TRUE(db.DeleteRecycleRecord(u"none"));
  EXPECT_TRUE(db.SetRecycleRecordState(u"none", 5));
  EXPECT_EQ(Count("recycles_v1"), "1");
  // Adds a waiting entry beside the recovered one that is left, so clearing meets both states.
  db.AddRecycleRecord(Entry(u"c", 3));
  EXPECT_TRUE(db.ClearRecycleRecords());
  EXPECT_EQ(Count("recycles_v1"), "0") << "waiting and restored entries alike";
  EXPECT_TRUE(db.InsertRecycleRecords({}));
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(DbRecycleTest, ARepeatedIdIsRefusedAndLogged) {
  EXPECT_TRUE(db.AddRecycleRecord(Entry(u"same", 1)));
  EXPECT_FALSE(db.AddRecycleRecord(Entry(u"same", 2)));
  EXPECT_TRUE(LoggedOnly("回收记录：插入数据出现错误，错误码为19，ID为same")) << AllLines();
  // Time 1 belongs to the first entry: the refused insert did not overwrite it.
  EXPECT_EQ(Raw("SELECT removed_at FROM recycles_v1"), std::vector<std::string>{"1"});
}

TEST_F(DbRecycleTest, FailuresNameTheEntry) {
  CloseDb();
  // Calls on one entry put its id in the log line; clearing concerns the whole table and logs the
  // code alone.
  ExpectFailures({
      {"add", [&] { return db.AddRecycleRecord(Entry(u"x", 1)); },
       "回收记录：插入数据出现错误，错误码为21，ID为x"},
      {"state", [&] { return db.SetRecycleRecordState(u"x", 1); },
       "回收记录：更新数据出现错误，错误码为21，ID为x"},
      {"delete", [&] { return db.DeleteRecycleRecord(u"x"); },
       "回收记录：删除回收记录出现错误，错误码为21，ID为x"},
      {"clear", [&] { return db.ClearRecycleRecords(); }, "回收记录：清空数据出现错误，错误码为21"},
  });
  std::vector<RecycleV1Record> got;
  EXPECT_FALSE(db.GetRecycleRecords(&got));
  EXPECT_FALSE(db.GetRecycleRecordsByState(&got));
  std::vector<RecycleListRow> rows;
  EXPECT_FALSE(db.GetRecycleListRows(&rows));
}

}  // namespace
}  // namespace zettrapad
