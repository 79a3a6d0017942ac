// The operation log: which rows the upload takes, in which order, and that a
// change and its log row stay together.
#include <functional>
#include <string>
#include <vector>

#include "bookkeeping_test.h"

namespace zettrapad {
namespace {

// Drives the operation log, the queue of changes waiting to be uploaded, through adding, listing,
// changing state and replacing. The fixture makes rows that differ in account, state and operation
// name, and gets their ids from the connection right after each insert. The tests rely on those
// ids: listings are in id order, and ids must keep growing even after rows are removed. Triggers
// that reject one operation name show that a change and its log row, or a whole replacement list,
// are written together or not at all.
class DbOperationLogTest : public BookkeepingTest {
 protected:
  // Leaves id unset, since the table assigns it. The operation id is built from the name, so rows
  // of the same name share it.
  static OperationRecord Op(const std::u16string& operater, const std::u16string& state,
                            const std::u16string& name = u"user_folder_new") {
    OperationRecord op;
    op.related_object_opr_infos = u"[]";
    op.operation = name;
    op.operation_details = u"{\"a\":1}";
    op.operation_state = state;
    op.operation_id = u"id-" + name;
    op.operater = operater;
    op.operation_at = 1700000000;
    return op;
  }
  // Adds |op| and answers its id.
  int64_t Add(const OperationRecord& op) {
    EXPECT_TRUE(db.AddOperation(op));
    // The rowid belongs to the latest insert on this connection, so it must be read before
    // anything else is inserted.
    return sqlite3_last_insert_rowid(db.db().handle());
  }
  static std::vector<int64_t> Ids(const std::vector<OperationRecord>& ops) {
    std::vector<int64_t> ids;
    for (const OperationRecord& op : ops) ids.push_back(op.id);
    return ids;
  }
};

TEST_F(DbOperationLogTest, WaitingRowsOfOneAccountThirtyAtATimeInIdOrder) {
  std::vector<int64_t> mine;
  // 31 rows is one more than a single call hands out, so the limit shows. The extra failed and
  // succeeded rows come at i = 0, 10, 20 and 30.
  for (int i = 0; i < 31; ++i) {
    // Others' rows and finished rows interleave with the account's own.
    Add(Op(u"other", u"wait_sync"));
    mine.push_back(Add(Op(u"me", u"wait_sync")));
    if (i % 10 == 0) {
      Add(Op(u"me", u"failed"));
      Add(Op(u"me", u"succeeded"));
    }
  }
  std::vector<OperationRecord> got = {Op(u"kept", u"wait_sync")};
  EXPECT_TRUE(db.GetWaitingOperations(u"me", &got));
  // One row put in beforehand plus 30 fetched ones.
  ASSERT_EQ(got.size(), 31u) << "the list is appended to";
  got.erase(got.begin());
  // The oldest 30 are taken; the 31st has to wait for a later call.
  EXPECT_EQ(Ids(got), std::vector<int64_t>(mine.begin(), mine.begin() + 30));
  OperationRecord expected = Op(u"me", u"wait_sync");
  // The helper cannot know the id, so it is filled in before the whole records are compared.
  expected.id = mine[0];
  EXPECT_EQ(got[0], expected) << "every column read back in its field";
}

// The failed row is added before the waiting one, so a limit of 1 has to return the failed one:
// order goes by id, not by state.
TEST_F(DbOperationLogTest, PendingRowsAreWaitingAndFailedOnes) {
  const int64_t failed = Add(Op(u"me", u"failed"));
  Add(Op(u"me", u"succeeded"));
  const int64_t waiting = Add(Op(u"me", u"wait_sync"));
  Add(Op(u"other", u"wait_sync"));
  struct Case {
    int64_t limit;
    // Expected ids for each limit: -1 means no limit, 0 returns nothing, and 5 with two matching
    // rows returns both.
    std::vector<int64_t> ids;
  } cases[] = {{-1, {failed, waiting}}, {1, {failed}}, {5, {failed, waiting}}, {0, {}}};
  for (const Case& c : cases) {
    std::vector<OperationRecord> got;
    EXPECT_TRUE(db.GetPendingOperations(u"me", c.limit, &got));
    EXPECT_EQ(Ids(got), c.ids) << "limit " << c.limit;
  }
}

TEST_F(DbOperationLogTest, StatesAndTheRemovalOfSucceededRows) {
  const int64_t a = Add(Op(u"me", u"wait_sync", u"a"));
  const int64_t b = Add(Op(u"me", u"wait_sync", u"b"));
  const int64_t left_over = Add(Op(u"me", u"succeeded", u"c"));

  // Stores the state and the reason together; both are read back in one row below.
  EXPECT_TRUE(db.MarkOperationFailed(a, u"ParamError:bad"));
  EXPECT_EQ(
      Raw("SELECT operation_state, why_failed FROM operations_v1 WHERE id=" + std::to_string(a)),
      std::vector<std::string>{"failed|ParamError:bad"});
  EXPECT_TRUE(db.SetOperationState(a, u"wait_sync"));
  EXPECT_EQ(Raw("SELECT operation_state FROM operations_v1 WHERE id=" + std::to_string(a)),
            std::vector<std::string>{"wait_sync"});

  // The service holds b: its row goes, and so does the row left "succeeded".
  EXPECT_TRUE(db.MarkOperationSucceeded(b));
  // The call named b alone, yet the older succeeded row c went with it. Row a, waiting again, is
  // what remains.
  EXPECT_EQ(Raw("SELECT id FROM operations_v1"), std::vector<std::string>{std::to_string(a)});
  // Ids are never handed out again, so the upload order stays.
  const int64_t next = Add(Op(u"me", u"wait_sync", u"d"));
  // SQLite without AUTOINCREMENT would go on from the highest id still in the table, here a, and
  // hand out the id of b again. The new row would then no longer sort after everything logged
  // before it.
  EXPECT_GT(next, left_over);
  std::vector<OperationRecord> waiting;
  db.GetWaitingOperations(u"me", &waiting);
  // Row a failed and was set back to waiting, and keeps its old place ahead of the newer row.
  EXPECT_EQ(Ids(waiting), (std::vector<int64_t>{a, next}));

  // Ids without a row: done, nothing changed.
  EXPECT_TRUE(db.MarkOperationSucceeded(999));
  // The row of b is already gone, so a late failure report finds nothing to update and must not
  // bring it back.
  EXPECT_TRUE(db.MarkOperationFailed(b, u"late"));
  EXPECT_EQ(Count("operations_v1"), "2");
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(DbOperationLogTest, ChangeAndLogRowAreWrittenTogether) {
  // The trigger rejects one operation name only, so it can stay in place for both rounds: "fine"
  // passes and "boom" fails.
  FailOn("INSERT", "operations_v1", "NEW.operation='boom'");
  for (bool log_fails : {false, true}) {
    lines.clear();
    const std::u16string user = log_fails ? u"failing" : u"working";
    {
      // Holds the settings row and the log row in one unit. Leaving the inner block ends the
      // scope, which keeps the writes unless Rollback was called; the counts are read after that.
      DataDB::WriteScope scope(db);
      ASSERT_TRUE(db.RunWrite("INSERT INTO misc (id, last_logined_user_id) VALUES (?, ?)",
                              {user, user}, {u"杂项：插入数据出现错误，错误码为{0}"}, false));
      if (!db.AddOperation(Op(user, u"wait_sync", log_fails ? u"boom" : u"fine"))) {
        // The misc row was written without error before the log row failed, so without this call
        // it would stay with no log row beside it.
        scope.Rollback();
      }
    }
    // Both tables must agree: one row each, or none in either.
    const std::string want = log_fails ? "0" : "1";
    const std::string id = nbase::WideToUtf8(user);
    EXPECT_EQ(Raw("SELECT count(*) FROM misc WHERE id='" + id + "'")[0], want) << id;
    EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1 WHERE operater='" + id + "'")[0], want);
    // The single line comes from the failed insert; rolling back adds none of its own.
    EXPECT_EQ(lines.size(), log_fails ? 1u : 0u);
    if (log_fails) {
      EXPECT_TRUE(LoggedOnly("操作记录：插入数据出现错误，错误码为19"));
    }
  }
}

TEST_F(DbOperationLogTest, ReplacementIsWholeOrNothing) {
  Add(Op(u"me", u"wait_sync", u"old1"));
  // Rows of another account and in another state are replaced too: the new list stands for the
  // entire table.
  const int64_t highest = Add(Op(u"other", u"failed", u"old2"));
  FailOn("INSERT", "operations_v1", "NEW.operation='boom'");

  // The order of the cases matters. The failing one comes first and expects the original two rows;
  // the next replaces them, and the last empties the table.
  struct Case {
    const char* name;
    std::vector<std::u16string> names;
    bool ok;
    std::vector<std::string> rows;  // operation names in id order afterwards
  } cases[] = {
      {"a failing insert in the middle", {u"n1", u"boom", u"n3"}, false, {"old1", "old2"}},
      {"a list", {u"n1", u"n2"}, true, {"n1", "n2"}},
      {"an empty list", {}, true, {}},
  };
  for (const Case& c : cases) {
    lines.clear();
    std::vector<OperationRecord> list;
    for (const std::u16string& name : c.names) {
      list.push_back(Op(u"merged", u"wait_sync", name));
      // The same id on each record would collide if it were stored, so a successful list proves
      // the table numbers the rows itself.
      list.back().id = 1;  // ignored: the table gives ids
    }
    EXPECT_EQ(db.ReplaceOperations(list), c.ok) << c.name;
    EXPECT_EQ(Raw("SELECT operation FROM operations_v1 ORDER BY id"), c.rows) << c.name;
    if (!c.ok) {
      EXPECT_TRUE(LoggedOnly("操作记录：插入数据出现错误，错误码为19")) << AllLines();
    }
  }
  // The list's rows came after every id the table had held.
  EXPECT_EQ(Raw("SELECT min(seq) > " + std::to_string(highest) +
                " FROM sqlite_sequence WHERE name='operations_v1'"),
            std::vector<std::string>{"1"});
  db.ReplaceOperations({Op(u"merged", u"wait_sync", u"n1"), Op(u"merged", u"wait_sync", u"n2")});
  std::vector<OperationRecord> got;
  db.GetPendingOperations(u"merged", -1, &got);
  ASSERT_EQ(got.size(), 2u);
  // The table was empty before this replacement, yet the ids go on beyond the old ones, and the
  // two rows keep the order of the list.
  EXPECT_GT(got[0].id, highest);
  EXPECT_EQ(got[1].id, got[0].id + 1);
}

TEST_F(DbOperationLogTest, ClosedDatabaseFailsWithCode21) {
  CloseDb();
  // The succeeded call reports the update message, not a delete one. Replacing with an empty list
  // still fails, as the old rows have to be deleted first.
  ExpectFailures({
      {"state", [&] { return db.SetOperationState(1, u"failed"); },
       "操作记录：更新数据出现错误，错误码为21"},
      {"succeeded", [&] { return db.MarkOperationSucceeded(1); },
       "操作记录：更新数据出现错误，错误码为21"},
      {"failed", [&] { return db.MarkOperationFailed(1, u"x"); },
       "操作记录：更新数据出现错误，错误码为21"},
      {"add", [&] { return db.AddOperation(Op(u"me", u"wait_sync")); },
       "操作记录：插入数据出现错误，错误码为21"},
      {"replace", [&] { return db.ReplaceOperations({}); },
       "操作记录：删除数据出现错误，错误码为21"},
  });
  std::vector<OperationRecord> got;
  EXPECT_FALSE(db.GetWaitingOperations(u"me", &got));
  EXPECT_FALSE(db.GetPendingOperations(u"me", -1, &got));
  // A failed read adds nothing to the list.
  EXPECT_TRUE(got.empty());
}

}  // namespace
}  // namespace zettrapad
