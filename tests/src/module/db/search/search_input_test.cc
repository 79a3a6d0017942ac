// What the keyword search does with keywords that look like syntax and with
// statements that fail: LIKE wildcards typed by the user are plain text, and
// a kind search whose statement fails reports it instead of answering with
// fewer hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/module/db/search/search_test_fixture.h"

namespace zettrapad::search_test {
namespace {

// Titles come in pairs: the second of each is what a keyword aimed at the first would also hit if
// its sign were read as syntax. As LIKE patterns, 50% would also find "500 items" and a_b would
// find "axb plan"; with a backslash as the escape sign, k\s would mean ks and find "backslash".
class SearchInputTest : public SearchAllNotesTest {
 protected:
  void SetUp() override {
    // Must run first: it opens the file and sets h_, which the inserts below write through.
    SearchAllNotesTest::SetUp();
    for (const auto& [id, title] :
         std::vector<std::pair<std::string, std::string>>{{"p1", "50% off"},
                                                          {"p2", "500 items"},
                                                          {"p3", "a_b plan"},
                                                          {"p4", "axb plan"},
                                                          {"p5", "back\\slash"},
                                                          {"p6", "backslash"}}) {
      ASSERT_EQ(InsertRow(h_, "user_remind_notes", {{"local_note_id", id}, {"title", title}}),
                SQLITE_OK);
    }
  }
};

TEST_F(SearchInputTest, LikeWildcardsInTheKeywordAreText) {
  struct Case {
    std::string keyword;
    std::vector<std::string> hits;
  } cases[] = {
      {"50%", {"title:remind_note:p1:50% off"}},
      {"%", {"title:remind_note:p1:50% off"}},
      {"a_b", {"title:remind_note:p3:a_b plan"}},
      {"_", {"title:remind_note:p3:a_b plan"}},
      {"k\\s", {"title:remind_note:p5:back\\slash"}},
      {"%%", {}},
      {"5_0", {}},
  };
  // The whole list is compared, so an extra hit fails as well as a missing one. The two empty
  // cases hold no literal match: read as wildcards, %% would match every title and 5_0 would match
  // "500 items".
  for (const Case& c : cases) EXPECT_EQ(Search(c.keyword, true), c.hits) << c.keyword;
}

TEST_F(SearchInputTest, FailedStatementFailsTheKindAndTheSearch) {
  struct Case {
    const char* drop;
    bool (DataDB::*kind)(const std::u16string&, bool, std::vector<SearchHitRecord>*);
  } cases[] = {
      {"DROP TABLE search_user_normal_notes_fts", &DataDB::SearchNormalNotes},
      {"DROP TABLE search_team_todo_items_fts", &DataDB::SearchTodoNotes},
      {"DROP TABLE user_remind_notes", &DataDB::SearchRemindNotes},
      {"ALTER TABLE team_timeaxis_items RENAME TO moved", &DataDB::SearchTimeAxisNotes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drop);
    // A new directory for each case gives it a new file, so a table dropped by one case is still
    // there for the next.
    ndb::test::ScratchDir dir;
    path_ = dir.File("account.db");
    db_ = Open();
    // Goes through the handle of the db_ just opened; h_ was taken in SetUp from the connection
    // that db_ replaced.
    ASSERT_EQ(ndb::test::Exec(db_->db().handle(), c.drop), SQLITE_OK);
    std::vector<SearchHitRecord> hits;
    // Team rows are asked for because two of the cases break a team table.
    EXPECT_FALSE((db_.get()->*c.kind)(u"report", true, &hits));
    hits.clear();
    EXPECT_FALSE(db_->SearchAllNotes(u"report", true, &hits));
  }
}

TEST_F(SearchInputTest, NothingFoundIsSuccess) {
  std::vector<SearchHitRecord> hits;
  // An empty result still returns true, which is how a caller tells it from the failures tested
  // above.
  EXPECT_TRUE(db_->SearchAllNotes(u"nowhere", true, &hits));
  EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace zettrapad::search_test
