/*
 * Checks what a connection's change journal tells a reader who took a mark earlier: the watched
 * rows changed since then, in order, or that the changes are not known. The fixture opens a plain
 * file, watches tables a and b and leaves a third unwatched as a control. The tests take a mark
 * with Now(), change the database and hand the mark to Since(). An empty list there means that
 * nothing changed, while nullopt means the reader has to read everything again, so the two must
 * not be mixed up.
 */
#include "kit/db/row_change_journal.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db_test_util.h"
#include "kit/db/sqlite_auto_transaction.h"
#include "kit/db/sqlite_db.h"

namespace ndb {
namespace {

using Changes = std::vector<std::pair<int, int64_t>>;

class RowChangeJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.Open(path_, "", SQLiteDB::kDefaultOpenFlags));
    ASSERT_EQ(db_.Exec("CREATE TABLE a(x); CREATE TABLE b(x); CREATE TABLE other(x)"), SQLITE_OK);
    // The tables exist before they are watched. The tests compare with the numbers returned here
    // and assume no numbering of their own.
    a_ = journal().Watch("a");
    b_ = journal().Watch("b");
  }
  RowChangeJournal& journal() { return db_.row_changes(); }
  // The changes since |mark|, or nothing when they are not known.
  std::optional<Changes> Since(const RowChangeJournal::Mark& mark) {
    std::vector<RowChangeJournal::Change> changes;
    if (!journal().ChangesSince(mark, &changes)) return std::nullopt;
    Changes out;
    for (const auto& change : changes) out.emplace_back(change.table, change.rowid);
    return out;
  }

  // The order matters: path_ is made from dir_, and db_ is destroyed first, so the file is closed
  // before its folder goes.
  test::ScratchDir dir_;
  const std::string path_ = dir_.File("j.db");
  SQLiteDB db_;
  int a_ = -1;
  int b_ = -1;
};

TEST_F(RowChangeJournalTest, ReportsTheWatchedRowsChangedSinceAMarkInOrder) {
  ASSERT_EQ(db_.Exec("INSERT INTO a VALUES(1),(2); INSERT INTO b VALUES(3)"), SQLITE_OK);
  // Taken after the first inserts, so rows 1 and 2 of a and row 1 of b are not reported as
  // inserted.
  const RowChangeJournal::Mark mark = journal().Now();
  EXPECT_EQ(Since(mark), Changes{});
  ASSERT_EQ(db_.Exec("UPDATE a SET x=5 WHERE rowid=2; INSERT INTO other VALUES(1); "
                     "DELETE FROM b WHERE rowid=1; INSERT INTO a VALUES(9)"),
            SQLITE_OK);
  // The update gives {a_, 2}, the delete {b_, 1}, and the insert gets the next rowid, {a_, 3}. The
  // row in the unwatched table leaves no entry.
  EXPECT_EQ(Since(mark), (Changes{{a_, 2}, {b_, 1}, {a_, 3}}));
  // Watching a table again gives the number it already has.
  EXPECT_EQ(journal().Watch("b"), b_);
}

TEST_F(RowChangeJournalTest, EmptyingAWatchedTableReportsEveryRow) {
  ASSERT_EQ(db_.Exec("INSERT INTO a VALUES(1),(2); INSERT INTO other VALUES(1)"), SQLITE_OK);
  const RowChangeJournal::Mark mark = journal().Now();
  // SQLite can empty a table without visiting its rows when DELETE has no WHERE, and then its
  // update hook is not called. The rows must be reported all the same.
  ASSERT_EQ(db_.Exec("DELETE FROM a; DELETE FROM other"), SQLITE_OK);
  EXPECT_EQ(Since(mark), (Changes{{a_, 1}, {a_, 2}}));
  EXPECT_EQ(test::Rows(db_.handle(), "SELECT count(*) FROM a")[0], "0");
}

// What the engine does not report makes every earlier mark unknown.
TEST_F(RowChangeJournalTest, UnreportedChangesMakeEarlierMarksUnknown) {
  ASSERT_EQ(db_.Exec("INSERT INTO a VALUES(1)"), SQLITE_OK);
  // The cases run in order on one database: the temporary a must exist before it is dropped, and
  // renaming a comes last because no later case could use that name.
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"marked by the owner", [&] { journal().MarkAllChanged(); }},
      {"a rollback", [&] { ASSERT_EQ(db_.Exec("BEGIN; INSERT INTO a VALUES(1); ROLLBACK"), 0); }},
      {"a rollback to a savepoint",
       [&] {
         // The inner guard works as a savepoint: its rollback drops the row while the outer
         // transaction goes on and commits.
         SQLiteAutoTransaction outer(&db_);
         SQLiteAutoTransaction inner(&db_);
         ASSERT_EQ(db_.Exec("INSERT INTO a VALUES(1)"), SQLITE_OK);
         EXPECT_TRUE(inner.Rollback());
         EXPECT_TRUE(outer.Commit());
       }},
      {"another connection's commit",
       [&] {
         // This connection's hooks do not see a commit made by another one.
         sqlite3* other = test::OpenKeyed(path_, "", CipherParams::Version4());
         ASSERT_NE(other, nullptr);
         EXPECT_EQ(test::Exec(other, "INSERT INTO b VALUES(7)"), SQLITE_OK);
         sqlite3_close(other);
       }},
      {"reopened", [&] { ASSERT_TRUE(db_.Open(path_, "", SQLiteDB::kDefaultOpenFlags)); }},
      {"a temporary table hides a watched one",
       [&] { ASSERT_EQ(db_.Exec("CREATE TEMP TABLE a(y)"), SQLITE_OK); }},
      {"the hiding table dropped", [&] { ASSERT_EQ(db_.Exec("DROP TABLE temp.a"), SQLITE_OK); }},
      {"a watched table dropped",
       [&] {
         // The new table has the old name, but its rows have nothing to do with those reported
         // before.
         ASSERT_EQ(db_.Exec("DROP TABLE b"), SQLITE_OK);
         EXPECT_FALSE(db_.DoesTableExist("b"));
         ASSERT_EQ(db_.Exec("CREATE TABLE b(x)"), SQLITE_OK);
       }},
      {"a watched table renamed", [&] { ASSERT_EQ(db_.Exec("ALTER TABLE a RENAME TO c"), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RowChangeJournal::Mark mark = journal().Now();
    c.change();
    EXPECT_EQ(Since(mark), std::nullopt);
    // Only earlier marks are lost: one taken after the change works again at once.
    EXPECT_EQ(Since(journal().Now()), Changes{});
  }
  ASSERT_TRUE(db_.Close());
  // Epoch 0 is what a closed connection gives, and a default mark is refused as well.
  EXPECT_EQ(journal().Now().epoch, 0u);
  EXPECT_EQ(Since(RowChangeJournal::Mark{}), std::nullopt);
}

// A reader that keeps what it read for one connection and then asks with
// its mark while another connection is in use (an account switched) learns
// nothing from it, however alike the two journals' histories are.
TEST_F(RowChangeJournalTest, AMarkOfAnotherConnectionIsUnknown) {
  SQLiteDB second;
  ASSERT_TRUE(second.Open(dir_.File("k.db"), "", SQLiteDB::kDefaultOpenFlags));
  const RowChangeJournal::Mark theirs = second.row_changes().Now();
  const RowChangeJournal::Mark ours = journal().Now();
  ASSERT_NE(theirs.epoch, 0u);
  EXPECT_NE(theirs.epoch, ours.epoch);
  // Rejected by its epoch, while this connection's own mark still gives an empty list.
  EXPECT_EQ(Since(theirs), std::nullopt);
  EXPECT_EQ(Since(ours), Changes{});
}

TEST_F(RowChangeJournalTest, AMarkOlderThanTheKeptChangesIsUnknown) {
  const RowChangeJournal::Mark mark = journal().Now();
  // One transaction spares a commit for each insert.
  ASSERT_EQ(db_.Exec("BEGIN"), SQLITE_OK);
  // The <= makes one insert more than the journal keeps, so the first change after the mark is
  // gone and a partial list would mislead.
  for (size_t i = 0; i <= RowChangeJournal::kKeptChanges; ++i) {
    ASSERT_EQ(db_.Exec("INSERT INTO a VALUES(1)"), SQLITE_OK);
  }
  ASSERT_EQ(db_.Exec("COMMIT"), SQLITE_OK);
  EXPECT_EQ(Since(mark), std::nullopt);
}

}  // namespace
}  // namespace ndb
