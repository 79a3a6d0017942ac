// A file opened with the search tables' making and checks left for later
// (DataDBOptions::search_upkeep_later), as the session's file opens before
// the first window: what is written, removed or damaged before the upkeep
// runs is what the search finds after it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kit/db/sqlite_auto_transaction.h"
#include "src/module/db/search_order_index.h"
#include "tests/src/module/db/search/search_test_fixture.h"

namespace zettrapad::search_test {
namespace {

class SearchUpkeepLaterTest : public SearchDBTest {
 protected:
  // The file as an earlier open left it: tables made and checked.
  void MakeFile() { Open(); }
  std::unique_ptr<DataDB> OpenLater() {
    DataDBOptions later = options_;
    later.search_upkeep_later = true;
    auto db = std::make_unique<DataDB>(later);
    int32_t code = -1;
    std::u16string message;
    EXPECT_TRUE(db->Open(nbase::Utf8ToWide(path_), &code, &message)) << nbase::WideToUtf8(message);
    return db;
  }
  // The full-text tables and their triggers; the plain order indexes are
  // made at every open.
  static std::string SearchTables(sqlite3* h) {
    return Single(h,
                  "SELECT count(*) FROM sqlite_master WHERE type<>'index' AND name LIKE 'search%'");
  }
  static std::string OrderIndexes(sqlite3* h) {
    return Single(h,
                  "SELECT count(*) FROM sqlite_master WHERE type='index' AND name LIKE 'search%'");
  }
  // The ids of the hits, in the search's order.
  static std::string Found(DataDB& db, const std::u16string& keyword) {
    std::vector<SearchHitRecord> hits;
    EXPECT_TRUE(db.SearchAllNotes(keyword, true, &hits));
    std::string ids;
    for (const SearchHitRecord& hit : hits) {
      const NoteIdInfoType& note = hit.note.note;
      ids += (ids.empty() ? "" : ",") +
             nbase::WideToUtf8(note.is_team ? note.remote_note_id : note.local_note_id);
    }
    return ids;
  }
  static void AddNote(sqlite3* h, const std::string& id, const std::string& title) {
    ASSERT_EQ(
        InsertRow(h, "user_normal_notes",
                  {{"local_note_id", id}, {"title", title}, {"text", title}, {"create_at", id}}),
        SQLITE_OK);
  }
  static void AddTeamNote(sqlite3* h, const std::string& id, const std::string& team) {
    ASSERT_EQ(InsertRow(h, "team_normal_notes",
                        {{"remote_note_id", id},
                         {"team_id", team},
                         {"title", "团队周报"},
                         {"text", "团队周报"},
                         {"create_at", id}}),
              SQLITE_OK);
  }
};

// A new file has no search tables until the upkeep: a note saved before it is
// found after it, whether a search runs it or it ran behind the window, and a
// note saved after it is found through the triggers.
TEST_F(SearchUpkeepLaterTest, NotesSavedBeforeTheTablesExistAreFound) {
  for (const bool upkeep_first : {false, true}) {
    SCOPED_TRACE(upkeep_first ? "upkeep, then search" : "the search runs the upkeep");
    path_ = dir_.File(upkeep_first ? "first.db" : "search.db");
    auto db = OpenLater();
    sqlite3* h = db->db().handle();
    EXPECT_TRUE(db->IsSearchUpkeepPending());
    EXPECT_EQ(SearchTables(h), "0");
    // Reads of the note and item tables plan alike before and after the upkeep.
    const std::set<std::string> made(SearchOrderIndexStatements().begin(),
                                     SearchOrderIndexStatements().end());
    EXPECT_EQ(OrderIndexes(h), std::to_string(made.size()));
    AddNote(h, "1", "周报 one");
    if (upkeep_first) {
      EXPECT_TRUE(db->RunSearchUpkeep());
    }
    EXPECT_EQ(Found(*db, u"周报"), "1");
    // A search makes the tables and leaves the check to the upkeep.
    EXPECT_EQ(db->IsSearchUpkeepPending(), !upkeep_first);
    EXPECT_NE(SearchTables(h), "0");
    AddNote(h, "2", "周报 two");
    EXPECT_EQ(Found(*db, u"周报"), "2,1");
    EXPECT_TRUE(db->RunSearchUpkeep()) << "nothing left";
  }
}

// The integrity check waits for the upkeep too, which fills the damaged index
// again from the live rows.
TEST_F(SearchUpkeepLaterTest, ADamagedIndexIsFilledAgainByTheUpkeep) {
  const std::string check =
      "INSERT INTO search_user_normal_notes_fts(search_user_normal_notes_fts) "
      "VALUES('integrity-check')";
  {
    auto db = Open();
    sqlite3* h = db->db().handle();
    for (int i = 0; i < 300; ++i)
      AddNote(h, std::to_string(i), "word" + std::to_string(i) + " 周报");
    ndb::test::Exec(h, "DELETE FROM search_user_normal_notes_fts_data WHERE id > 10");
    ASSERT_EQ(ndb::test::Exec(h, check), SQLITE_CORRUPT);
  }
  auto db = OpenLater();
  sqlite3* h = db->db().handle();
  EXPECT_EQ(ndb::test::Exec(h, check), SQLITE_CORRUPT) << "the open leaves the check";
  EXPECT_TRUE(db->RunSearchUpkeep());
  EXPECT_EQ(ndb::test::Exec(h, check), SQLITE_OK);
  EXPECT_EQ(Single(h,
                   "SELECT count(*) FROM search_user_normal_notes_fts WHERE "
                   "search_user_normal_notes_fts MATCH simple_query('zhoubao')"),
            "300");
}

// A team's rows and all notes removed before the upkeep, in a new file and in
// one whose tables exist: the search finds only what is left.
TEST_F(SearchUpkeepLaterTest, RowsRemovedBeforeTheUpkeepAreNotFound) {
  for (const bool made : {false, true}) {
    SCOPED_TRACE(made ? "tables made before" : "new file");
    path_ = dir_.File(made ? "made.db" : "new.db");
    if (made) MakeFile();
    auto db = OpenLater();
    sqlite3* h = db->db().handle();
    AddTeamNote(h, "r1", "t1");
    AddTeamNote(h, "r2", "t2");
    AddNote(h, "3", "周报");
    EXPECT_TRUE(db->DeleteTeamData(u"t1"));
    EXPECT_TRUE(db->IsSearchUpkeepPending());
    EXPECT_EQ(Found(*db, u"周报"), "r2,3");
    EXPECT_TRUE(db->ClearAllNoteData());
    EXPECT_EQ(Found(*db, u"周报"), "");
    AddNote(h, "4", "周报");
    EXPECT_EQ(Found(*db, u"周报"), "4");
  }
}

// Inside a transaction of its caller the upkeep waits (a rollback would undo
// the tables it made); a closed file leaves it to the next open.
TEST_F(SearchUpkeepLaterTest, TheUpkeepWaitsOutATransactionAndEndsWithTheFile) {
  auto db = OpenLater();
  {
    ndb::SQLiteAutoTransaction transaction(&db->db());
    EXPECT_FALSE(db->RunSearchUpkeep());
    EXPECT_TRUE(db->IsSearchUpkeepPending());
    transaction.Rollback();
  }
  EXPECT_TRUE(db->Close());
  EXPECT_FALSE(db->IsSearchUpkeepPending());
  EXPECT_TRUE(db->RunSearchUpkeep());
  int32_t code = -1;
  std::u16string message;
  ASSERT_TRUE(db->Open(nbase::Utf8ToWide(path_), &code, &message));
  EXPECT_TRUE(db->IsSearchUpkeepPending());
  EXPECT_EQ(SearchTables(db->db().handle()), "0");
  EXPECT_TRUE(db->RunSearchUpkeep());
  EXPECT_NE(SearchTables(db->db().handle()), "0");
}

}  // namespace
}  // namespace zettrapad::search_test
