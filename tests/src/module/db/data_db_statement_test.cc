// The single-statement pattern and the write scope that table methods share.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "tests/kit/db/db_test_util.h"

// Has the signature of an SQLite extension entry point, with C linkage so the name matches its
// definition. It supplies the tokenizer that the search tables are created with.
extern "C" int ZpRegisterStandInTokenizer(sqlite3* db, char** error, const void* api);

namespace zettrapad {
namespace {

// Gives each test a DataDB on a scratch file and collects the log lines in lines. SetUp leaves the
// database closed, so a test can look at the closed state first and then call OpenDb.
class DataDBStatementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list of automatic extensions belongs to the whole process, and adding the same entry
    // point again does nothing. The cast is what the SQLite call asks for; SQLite still passes the
    // three real arguments.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(ZpRegisterStandInTokenizer));
    (void)gAppConstants->setting_off;  // built first, so its own log lines come before
    nbase::Log::SetObserverForTesting([this](const std::string& line) { lines.push_back(line); });
  }
  // The observer holds this fixture's pointer, so it has to go before the fixture does.
  void TearDown() override { nbase::Log::SetObserverForTesting(nullptr); }

  void OpenDb() {
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(db.Open(nbase::Utf8ToWide(dir.File("s.db")), &code, &message));
    // Drops what the open itself logged, so that a test counts only the lines of its own
    // statements.
    lines.clear();
  }
  std::string Count(const char* table) {
    return ndb::test::Rows(db.db().handle(), std::string("SELECT count(*) FROM ") + table)[0];
  }
  // A personal change and its operation-log row; the log row fails when asked.
  bool ChangeWithLog(const std::u16string& id, bool log_fails) {
    // The scope commits when it is left without Rollback. The early returns below therefore have
    // to roll back by hand, or a half-done change would be kept.
    DataDB::WriteScope scope(db);
    if (!db.RunWrite("INSERT INTO misc (id, last_logined_user_id) VALUES (?, ?)", {id, u"u"},
                     {u"杂项：插入数据出现错误，错误码为{0}"})) {
      scope.Rollback();
      return false;
    }
    DataDB::WriteScope log_scope(db);
    // Nine values for the nine placeholders, in column order; the last one belongs to why_failed,
    // which is the one that goes missing when the failure is asked for.
    std::vector<DataDB::SqlValue> values = {u"101", u"[]", u"op",      u"{}", u"wait_sync",
                                            id,     u"me", int64_t{5}, u""};
    if (log_fails) values.pop_back();  // an unbound value is NULL: NOT NULL fails
    if (!db.RunWrite("INSERT INTO operations_v1 (data_version, related_object_opr_infos, "
                     "operation, operation_details, operation_state, operation_id, operater, "
                     "operation_at, why_failed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     values, {u"操作记录：插入数据出现错误，错误码为{0}"})) {
      // Rolls back the inner scope first, then the outer one, so the personal change goes away
      // together with its log row.
      log_scope.Rollback();
      scope.Rollback();
      return false;
    }
    return true;
  }

  static DataDBOptions Options() {
    DataDBOptions options;
    options.cipher_key = "k";
    options.cipher = ndb::test::FastParams(ndb::CipherParams::Version4());
    return options;
  }

  ndb::test::ScratchDir dir;
  // Members are initialised in this order, so options has to stay above db, which is built from
  // it.
  const DataDBOptions options = Options();
  DataDB db{options};
  std::vector<std::string> lines;
};

TEST_F(DataDBStatementTest, WriteSucceedsOnlyWhenDoneAndLogsCodeAndId) {
  DataDB closed(options);
  // This object was not opened, so the statement gives 21, SQLITE_MISUSE, and the code fills {0}
  // of the message.
  EXPECT_FALSE(closed.RunWrite("DELETE FROM misc", {}, {u"杂项：删除数据出现错误，错误码为{0}"}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("杂项：删除数据出现错误，错误码为21"), std::string::npos);

  OpenDb();
  const DataDB::FailureLog log{u"杂项：插入数据出现错误，错误码为{0}，ID为{1}", {u"7"}};
  EXPECT_TRUE(db.RunWrite("INSERT INTO misc VALUES (?, ?)", {u"7", std::string("utf8")}, log));
  // Id 7 is already there, so the key constraint gives code 19. The message takes the code for {0}
  // and the listed 7 for {1}.
  EXPECT_FALSE(db.RunWrite("INSERT INTO misc VALUES (?, ?)", {u"7", u"again"}, log));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("杂项：插入数据出现错误，错误码为19，ID为7"), std::string::npos);
  // The line names the source file that built the log entry, not the database class's own file.
  EXPECT_NE(lines[0].find("data_db_statement_test.cc"), std::string::npos);
  // An update that matches no row is a finished statement and so a success.
  EXPECT_TRUE(db.RunWrite("UPDATE misc SET id='8' WHERE id='none'", {}, log, false));
}

TEST_F(DataDBStatementTest, ReadersTellRowsFromNoneFromFailures) {
  OpenDb();
  std::vector<std::u16string> got;
  auto read = [&](const ndb::SQLiteStatement& row) { got.push_back(row.GetTextField16(0)); };
  const DataDB::FailureLog log{u"读取出现错误，错误码为{0}"};

  EXPECT_TRUE(db.ReadRow("SELECT onoff FROM misc_trigger WHERE type=?", {u"expand_done_todo_item"},
                         read, log));
  // No row also returns false, as a failure does; only the log tells the two apart, and here it
  // stays empty.
  EXPECT_FALSE(db.ReadRow("SELECT onoff FROM misc_trigger WHERE type=?", {u"none"}, read, log));
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(db.ReadRows("SELECT type FROM misc_trigger WHERE onoff=? ORDER BY type", {u"off"},
                          read, log));
  // ReadRows, in contrast, returns true when nothing matches. The reader ran once for "on" and
  // once for the single "off" row, which gives the two entries below.
  EXPECT_TRUE(db.ReadRows("SELECT type FROM misc_trigger WHERE onoff=?", {u"maybe"}, read, log));
  EXPECT_EQ(got, (std::vector<std::u16string>{u"on", u"do_not_merge_default_notes"}));
  EXPECT_FALSE(db.ReadRow("SELECT * FROM missing", {}, read, log));
  EXPECT_FALSE(db.ReadRows("SELECT * FROM missing", {}, read, log));
  ASSERT_EQ(lines.size(), 2u);
  // Code 1 is SQLITE_ERROR, from preparing a statement on a table that does not exist.
  EXPECT_NE(lines[1].find("读取出现错误，错误码为1"), std::string::npos);
}

TEST_F(DataDBStatementTest, ChangeAndLogRowStayTogetherAloneOrNested) {
  OpenDb();
  struct Case {
    const char* name;
    bool nested;
    bool log_fails;
    const char* misc;
    const char* log;
  } cases[] = {
      {"alone", false, false, "1", "1"},
      {"alone, log fails", false, true, "0", "0"},
      {"nested", true, false, "1", "1"},
      {"nested, log fails", true, true, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case commits, so the rows of the one before have to be cleared first.
    ASSERT_EQ(db.db().Exec("DELETE FROM misc; DELETE FROM operations_v1"), SQLITE_OK);
    if (c.nested) {
      // A caller's transaction that goes on after the writer and commits.
      DataDB::WriteScope caller(db);
      EXPECT_EQ(ChangeWithLog(u"n", c.log_fails), !c.log_fails);
      // 0 means a transaction is still open: neither a commit nor a rollback inside ChangeWithLog
      // may end the one the caller began.
      EXPECT_EQ(sqlite3_get_autocommit(db.db().handle()), 0);
      EXPECT_TRUE(db.RunWrite("INSERT INTO misc VALUES ('after', '')", {}, {}));
    } else {
      EXPECT_EQ(ChangeWithLog(u"n", c.log_fails), !c.log_fails);
    }
    // The caller's scope closed with its block, so its transaction has been committed by now.
    EXPECT_EQ(sqlite3_get_autocommit(db.db().handle()), 1);
    EXPECT_EQ(ndb::test::Rows(db.db().handle(), "SELECT count(*) FROM misc WHERE id='n'")[0],
              c.misc);
    // In the nested failing case both n and its log row are gone, while the caller's later row
    // "after" is kept.
    EXPECT_EQ(Count("operations_v1"), c.log);
    EXPECT_EQ(ndb::test::Rows(db.db().handle(), "SELECT count(*) FROM misc WHERE id='after'")[0],
              c.nested ? "1" : "0");
  }
}

}  // namespace
}  // namespace zettrapad
