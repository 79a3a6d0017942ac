// The notice row reader against a notices_v1 table.
#include <gtest/gtest.h>

#include "kit/db/sqlite_db.h"
#include "kit/db/sqlite_statement.h"
#include "src/module/db/records/notice_define.h"

namespace zettrapad {
namespace {

// Inserts one row and reads it back through ReadNoticeRow. SELECT * yields the columns in table
// order, so the order in CREATE TABLE is part of what is checked.
TEST(ReadNoticeRowTest, ReadsEveryColumnByPosition) {
  ndb::SQLiteDB db;
  ASSERT_TRUE(db.Open(":memory:"));
  ASSERT_EQ(db.Exec("CREATE TABLE notices_v1 (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                    "data_version TEXT NOT NULL, notice_type TEXT NOT NULL, "
                    "notice_briefs TEXT NOT NULL, object_details TEXT NOT NULL, "
                    "read TEXT NOT NULL, create_at BIGINT NOT NULL, read_at BIGINT NOT NULL, "
                    "delete_at BIGINT NOT NULL)"),
            SQLITE_OK);
  NoticeContentDetails details;
  details.content = u"团队已解散";
  ndb::SQLiteStatement insert;
  ASSERT_EQ(db.Query(insert,
                     "INSERT INTO notices_v1 (data_version, notice_type, notice_briefs, "
                     "object_details, read, create_at, read_at, delete_at) "
                     "VALUES ('101', 'team_deleted', ?, ?, 'off', 1700000000, 0, 3)"),
            SQLITE_OK);
  // Parameter numbers start at 1 and count only the question marks: 1 is notice_briefs and 2 is
  // object_details.
  insert.BindText16(1, u"团队解散通知");
  insert.BindText16(2, details.ToJson());
  // An INSERT yields no rows, so success is SQLITE_DONE and not SQLITE_ROW.
  ASSERT_EQ(insert.NextRow(), SQLITE_DONE);

  ndb::SQLiteStatement select;
  ASSERT_EQ(db.Query(select, "SELECT * FROM notices_v1"), SQLITE_OK);
  ASSERT_EQ(select.NextRow(), SQLITE_ROW);
  NoticeV1Record record;
  ReadNoticeRow(select, record);
  // The leading 1 is the id SQLite gives the first row of the new table. The three times differ,
  // so a mix-up between them would show.
  NoticeV1Record expected{
      1, u"101", u"team_deleted", u"团队解散通知", details.ToJson(), u"off", 1700000000, 0, 3};
  EXPECT_EQ(record, expected);
  // Only content was set, yet the stored text opens with data_version.
  EXPECT_TRUE(record.object_details.starts_with(u"{\"data_version\":"));
}

}  // namespace
}  // namespace zettrapad
