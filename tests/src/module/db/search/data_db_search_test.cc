// The search indexes of a DataDB file with the real tokenizer library: what
// they hold through inserts, deletes, restores and rebuilds, and what the
// keyword search finds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"
#include "src/module/db/search_order_index.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/module/db/search/search_test_fixture.h"

namespace zettrapad::search_test {
namespace {

// One content table and its index.
struct IndexCase {
  // The content table: Insert and Update write here, and its triggers carry the change into both
  // indexes.
  std::string table;
  // Word index of the table. SubstringIndex() derives the name of the second index from it, and
  // "_docsize" is added to reach its FTS5 shadow table.
  std::string index;
  // Column whose values the tests use as row names: the remote id in the team tables, the local id
  // in the user tables.
  std::string id_column;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so a
// failed case shows its table name instead of the bytes of the struct.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.table; }

// Each TEST_P below runs once for each IndexCase. The helpers paste their arguments into SQL
// unescaped, so ids, queries and keywords must hold no single quote. Neither Find nor FindParts
// filters on delete_at, so a deleted row left in an index shows up in the result.
class SearchIndexTest : public SearchDBTest, public ::testing::WithParamInterface<IndexCase> {
 protected:
  void SetUp() override {
    SearchDBTest::SetUp();
    db_ = Open();
    h_ = db_->db().handle();
  }

  // The ids the index finds for |query|, comma-separated in id order.
  std::string Find(const std::string& query) {
    const IndexCase& c = GetParam();
    // The inner SELECT sorts the ids before they are joined, and ifnull turns the NULL that
    // group_concat gives for no rows into an empty string. With rows a and b both holding 会议, the
    // result is "a,b".
    return Single(h_, "SELECT ifnull(group_concat(" + c.id_column + "), '') FROM (SELECT " +
                          c.id_column + " FROM " + c.index + " WHERE text MATCH simple_query('" +
                          query + "') ORDER BY 1)");
  }
  // The assignments are raw SQL, so one call can change text and delete_at in a single statement.
  // A failed ASSERT leaves only this helper: the calling test is marked failed but runs on.
  void Update(const std::string& id, const std::string& assignments) {
    const IndexCase& c = GetParam();
    ASSERT_EQ(ndb::test::Exec(h_, "UPDATE " + c.table + " SET " + assignments + " WHERE " +
                                      c.id_column + " = '" + id + "'"),
              SQLITE_OK);
  }
  // Hands back the SQLite code instead of asserting, so that the caller's own ASSERT_EQ can end
  // the test.
  int Insert(const std::string& id, const std::string& text, const std::string& delete_at) {
    return InsertRow(h_, GetParam().table,
                     {{GetParam().id_column, id}, {"text", text}, {"delete_at", delete_at}});
  }
  // The ids the substring index names for |keyword|, as Find gives them.
  std::string FindParts(const std::string& keyword) {
    const IndexCase& c = GetParam();
    // The substring index gives only rowids here and the ids are read from the content table. An
    // entry left behind for a row that is gone from the table would therefore not appear; the test
    // of _docsize covers that.
    return Single(h_, "SELECT ifnull(group_concat(" + c.id_column + "), '') FROM (SELECT " +
                          c.id_column + " FROM " + c.table + " WHERE rowid IN (SELECT rowid FROM " +
                          SubstringIndex(c.index) + " WHERE " + SubstringIndex(c.index) +
                          " MATCH simple_substring_query('" + keyword + "')) ORDER BY 1)");
  }
  // The codes of the integrity checks of both indexes.
  std::string IntegrityCheck() {
    std::string codes;
    // FTS5 takes commands as an insert into the column named like the table. The codes are joined
    // with the word index first, so "0,0" means SQLITE_OK from both.
    for (const std::string& f : {GetParam().index, SubstringIndex(GetParam().index)}) {
      codes += (codes.empty() ? "" : ",") +
               std::to_string(ndb::test::Exec(
                   h_, "INSERT INTO " + f + "(" + f + ") VALUES('integrity-check')"));
    }
    return codes;
  }

  std::unique_ptr<DataDB> db_;
  // Belongs to db_ and is usable only while db_ is open.
  sqlite3* h_ = nullptr;
};

// Walks rows through the changes of delete_at and text, alone and in one statement. The indexes
// have separate update triggers for the two columns, so each combination has to leave exactly one
// entry for a live row and none for a deleted one.
TEST_P(SearchIndexTest, HoldsExactlyTheRowsNotDeleted) {
  ASSERT_EQ(Insert("a", "会议纪要 alpha", "0"), SQLITE_OK);
  ASSERT_EQ(Insert("b", "会议安排 beta", "0"), SQLITE_OK);
  ASSERT_EQ(Insert("c", "会议 born deleted", "7"), SQLITE_OK);
  EXPECT_EQ(Find("会议"), "a,b");
  // "lph" lies inside "alpha" and starts no word, so it is the substring index that answers. "orn"
  // occurs only in "born" of row c, which was inserted already deleted.
  EXPECT_EQ(FindParts("lph"), "a");
  EXPECT_EQ(FindParts("orn"), "");

  Update("a", "delete_at = 5");  // to the recycle bin
  // "huiyi" is the pinyin of 会议, so this tests the removal of row a and the pinyin match together.
  EXPECT_EQ(Find("huiyi"), "b");
  // Neither update makes the row live, so the indexes must not change. Taking a row out of an FTS5
  // index a second time, or with a text other than the one indexed, can damage the index; the
  // integrity check below looks for that.
  Update("a", "delete_at = 6");        // marked again while deleted
  Update("a", "text = 'gamma 会谈'");  // edited while deleted
  EXPECT_EQ(Find("gamma"), "");
  EXPECT_EQ(IntegrityCheck(), "0,0");

  Update("a", "delete_at = 0");  // restored, with the text it has now
  EXPECT_EQ(Find("gamma"), "a");
  EXPECT_EQ(Find("alpha"), "");
  EXPECT_EQ(FindParts("amm"), "a");
  EXPECT_EQ(FindParts("lph"), "");
  // Restore and edit in one statement: row c was never indexed, so there is no old text to take
  // out and only "delta" goes in.
  Update("c", "delete_at = 0, text = 'delta'");
  EXPECT_EQ(Find("delta"), "c");
  // delete_at is assigned the value it already has. The row stays live, and its old text must
  // still give way to the new one.
  Update("b", "text = 'epsilon', delete_at = 0");
  EXPECT_EQ(Find("beta"), "");
  EXPECT_EQ(Find("epsilon"), "b");
  // Edit and delete in one statement: the old "epsilon" has to leave the index and "zeta" must
  // never enter it.
  Update("b", "text = 'zeta', delete_at = 9");
  EXPECT_EQ(Find("zeta"), "");
  EXPECT_EQ(FindParts("eta"), "");
  EXPECT_EQ(FindParts("elt"), "c");

  // At this point a and c are live and b is deleted, so the delete triggers run for rows that are
  // in the indexes and for one that is not.
  ASSERT_EQ(ndb::test::Exec(h_, "DELETE FROM " + GetParam().table), SQLITE_OK);
  EXPECT_EQ(IntegrityCheck(), "0,0");
  // FTS5 keeps one _docsize row for each indexed document. Counting them shows leftovers that Find
  // could not name, since the content rows are gone.
  EXPECT_EQ(Single(h_, "SELECT count(*) FROM " + GetParam().index + "_docsize"), "0");
}

TEST_P(SearchIndexTest, RebuildKeepsDeletedRowsOut) {
  // The two rows differ only in delete_at, so nothing but that column can keep "gone" out. A
  // rebuild reads the rows anew instead of following the triggers, so the rule is tested there
  // separately.
  ASSERT_EQ(Insert("live", "shared words", "0"), SQLITE_OK);
  ASSERT_EQ(Insert("gone", "shared words", "3"), SQLITE_OK);
  ASSERT_TRUE(db_->RebuildSearchIndexes());
  EXPECT_EQ(Find("shared"), "live");
  EXPECT_EQ(FindParts("hare"), "live");
  EXPECT_EQ(IntegrityCheck(), "0,0");
}

INSTANTIATE_TEST_SUITE_P(
    AllIndexes, SearchIndexTest,
    ::testing::Values(
        IndexCase{"team_normal_notes", "search_team_normal_notes_fts", "remote_note_id"},
        IndexCase{"user_normal_notes", "search_user_normal_notes_fts", "local_note_id"},
        IndexCase{"team_todo_items", "search_team_todo_items_fts", "remote_item_id"},
        IndexCase{"user_todo_items", "search_user_todo_items_fts", "local_item_id"},
        IndexCase{"team_remind_items", "search_team_remind_items_fts", "remote_item_id"},
        IndexCase{"user_remind_items", "search_user_remind_items_fts", "local_item_id"},
        IndexCase{"team_timeaxis_items", "search_team_timeaxis_items_fts", "remote_item_id"},
        IndexCase{"user_timeaxis_items", "search_user_timeaxis_items_fts", "local_item_id"}));

// Either index of a table found damaged at open is made again, both from the
// live rows.
TEST_F(SearchDBTest, CorruptIndexIsRebuiltAtOpenFromTheLiveRows) {
  // Gives the hits of both indexes as "words,substrings": "daiban" is the pinyin of 待办, and "ord"
  // lies inside "word0", "word1" and so on. Both are counted in each round, whichever index was
  // damaged.
  const std::string found =
      "SELECT (SELECT count(*) FROM search_user_todo_items_fts WHERE text MATCH "
      "simple_query('daiban')) || ',' || (SELECT count(*) FROM "
      "search_user_todo_items_substrings_fts WHERE search_user_todo_items_substrings_fts MATCH "
      "simple_substring_query('ord'))";
  for (const std::string index :
       {"search_user_todo_items_fts", "search_user_todo_items_substrings_fts"}) {
    SCOPED_TRACE(index);
    // Each round gets a file of its own, so the second starts with both indexes intact.
    path_ = dir_.File(index + ".db");
    const std::string check = "INSERT INTO " + index + "(" + index + ") VALUES('integrity-check')";
    {
      // The inner scope closes the database, so the Open after it meets the damaged file afresh.
      auto db = Open();
      sqlite3* h = db->db().handle();
      for (int i = 0; i < 300; ++i) {
        // Odd rows are deleted and even ones live: of 300 rows 150 must be found, where an index
        // rebuilt from the whole table would give 300.
        ASSERT_EQ(InsertRow(h, "user_todo_items",
                            {{"local_item_id", "i" + std::to_string(i)},
                             {"text", "word" + std::to_string(i) + " 待办"},
                             {"delete_at", i % 2 ? "9" : "0"}}),
                  SQLITE_OK);
      }
      // In an FTS5 _data table the low ids hold the averages and the structure record, and the
      // leaves have larger ones. This removes the leaves but keeps the structure that refers to
      // them. The check that follows proves the damage, so the result here is not tested.
      ndb::test::Exec(h, "DELETE FROM " + index + "_data WHERE id > 10");
      ASSERT_EQ(ndb::test::Exec(h, check), SQLITE_CORRUPT);
    }
    auto db = Open();
    sqlite3* h = db->db().handle();
    EXPECT_EQ(ndb::test::Exec(h, check), SQLITE_OK);
    EXPECT_EQ(Single(h, found), "150,150");
  }
}

// Files whose triggers index deleted rows (as an earlier program wrote them)
// get the current triggers and an index of the live rows at the next open.
TEST_F(SearchDBTest, OldTriggersAreReplacedAndTheIndexSetRight) {
  {
    auto db = Open();
    sqlite3* h = db->db().handle();
    // The replacement trigger lacks the test of new.delete_at, so the insert below puts a deleted
    // row into the index.
    ASSERT_EQ(ndb::test::Exec(
                  h,
                  "DROP TRIGGER user_normal_notes_ai; "
                  "CREATE TRIGGER user_normal_notes_ai AFTER INSERT ON user_normal_notes BEGIN "
                  "INSERT INTO search_user_normal_notes_fts(rowid, text, local_note_id, title, "
                  "body) VALUES(new.rowid, new.text, new.local_note_id, new.title, new.body); "
                  "END"),
              SQLITE_OK);
    ASSERT_EQ(InsertRow(h, "user_normal_notes",
                        {{"local_note_id", "n1"}, {"text", "回收站里的便签"}, {"delete_at", "4"}}),
              SQLITE_OK);
    // Confirms the starting state: without this hit, the count of 0 after reopening would prove
    // nothing.
    ASSERT_EQ(Single(h,
                     "SELECT count(*) FROM search_user_normal_notes_fts WHERE text MATCH "
                     "simple_query('回收站')"),
              "1");
  }
  auto db = Open();
  sqlite3* h = db->db().handle();
  EXPECT_EQ(Single(h,
                   "SELECT count(*) FROM search_user_normal_notes_fts WHERE text MATCH "
                   "simple_query('回收站')"),
            "0");
  // sqlite_master keeps the text of the trigger, so this shows that the trigger itself was
  // replaced and not only the index cleared.
  EXPECT_EQ(Single(h,
                   "SELECT sql LIKE '%WHERE new.delete_at = 0%' FROM sqlite_master WHERE "
                   "name = 'user_normal_notes_ai'"),
            "1");
  // The total fits four triggers (_ai, _au_text, _au_delete_at, _ad) on each of eight text tables
  // and three (_title_ai, _title_au, _title_ad) on each of eight note tables: 32 + 24 = 56. GLOB
  // is used because it takes "_" literally, where LIKE would match any character. A new index or
  // trigger changes this number here and in the next test.
  EXPECT_EQ(Single(h,
                   "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name NOT GLOB "
                   "'*_count_*'"),
            "56");
}

// Triggers missing from a file whose indexes are current are made again at the
// next open, whichever index or kind of trigger they belong to.
TEST_F(SearchDBTest, MissingTriggersAreMadeAgainAtOpen) {
  // One trigger of each kind on the text tables and two of the title triggers, spread over team
  // and user tables and all four note kinds.
  const char* const kDropped[] = {"team_normal_notes_ai",           "user_todo_items_au_text",
                                  "team_remind_items_au_delete_at", "user_timeaxis_items_ad",
                                  "team_todo_notes_title_au",       "user_normal_notes_title_ad"};
  {
    auto db = Open();
    for (const char* trigger : kDropped) {
      ASSERT_EQ(ndb::test::Exec(db->db().handle(), std::string("DROP TRIGGER ") + trigger),
                SQLITE_OK)
          << trigger;
    }
  }
  auto db = Open();
  sqlite3* h = db->db().handle();
  for (const char* trigger : kDropped) {
    EXPECT_EQ(Single(h, std::string("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND "
                                    "name = '") +
                            trigger + "'"),
              "1")
        << trigger;
  }
  // The total is tested too: the dropped triggers are back, and no others came with them.
  EXPECT_EQ(Single(h,
                   "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name NOT GLOB "
                   "'*_count_*'"),
            "56");
}

// A file whose index an earlier program made with another token layout, and
// without a substring index, gets both made and filled from the rows at the
// next open, once.
TEST_F(SearchDBTest, IndexOfAnEarlierLayoutIsMadeAgainOnce) {
  // "1,1" means that both indexes hold the row and "0,0" that both are empty. "eeti" is found
  // inside "meeting" only by the substring index.
  const std::string count_found =
      "SELECT (SELECT count(*) FROM search_user_normal_notes_fts WHERE text MATCH "
      "simple_query('meeting')) || ',' || (SELECT count(*) FROM "
      "search_user_normal_notes_substrings_fts WHERE search_user_normal_notes_substrings_fts MATCH "
      "simple_substring_query('eeti'))";
  // 'delete-all' empties an FTS5 index and leaves the content table alone, so the rows stay
  // available for a refill.
  const std::string empty_both =
      "INSERT INTO search_user_normal_notes_fts(search_user_normal_notes_fts) "
      "VALUES('delete-all');"
      "INSERT INTO search_user_normal_notes_substrings_fts("
      "search_user_normal_notes_substrings_fts) VALUES('delete-all')";
  {
    auto db = Open();
    sqlite3* h = db->db().handle();
    ASSERT_EQ(InsertRow(h, "user_normal_notes",
                        {{"local_note_id", "n1"}, {"text", "meeting notes"}, {"delete_at", "0"}}),
              SQLITE_OK);
    ASSERT_EQ(ndb::test::Exec(h, empty_both), SQLITE_OK);
    // The word index is made again with the tokenizer argument 6, while the test below expects 7,
    // and nothing is inserted into it. A hit after reopening can therefore only come from a fill
    // from the rows.
    ASSERT_EQ(ndb::test::Exec(h,
                              "DROP TABLE search_user_normal_notes_substrings_fts;"
                              "DROP TABLE search_user_normal_notes_fts; "
                              "CREATE VIRTUAL TABLE search_user_normal_notes_fts USING fts5( text, "
                              "local_note_id UNINDEXED, title UNINDEXED, body UNINDEXED, content = "
                              "'user_normal_notes', tokenize = 'simple 6' )"),
              SQLITE_OK);
  }
  {
    auto db = Open();
    sqlite3* h = db->db().handle();
    EXPECT_EQ(Single(h, count_found), "1,1");
    // The doubled quotes stand for single ones inside the SQL literal, so the pattern looks for
    // tokenize = 'simple 7'.
    EXPECT_EQ(Single(h,
                     "SELECT sql LIKE '%tokenize = ''simple 7''%' FROM sqlite_master WHERE name = "
                     "'search_user_normal_notes_fts'"),
              "1");
    // Emptied by hand: indexes of the current layout are not refilled at open.
    ASSERT_EQ(ndb::test::Exec(h, empty_both), SQLITE_OK);
  }
  auto db = Open();
  // This is the "once" of the test: another fill at this open would give "1,1" again.
  EXPECT_EQ(Single(db->db().handle(), count_found), "0,0");
}

// An encrypted file keeps bytes of every page for the cipher: the index's
// leaves are made to fit what is left, so none spills into a second page.
TEST_F(SearchDBTest, IndexLeavesFitThePagesOfTheFile) {
  struct Case {
    const char* name;
    std::string key;
    ndb::CipherParams cipher;
    const char* leaf;  // the stored leaf size; empty: FTS5's own
  };
  const Case cases[] = {
      {"plain", "", ndb::CipherParams::Version4(), ""},
      {"version 4", "k", ndb::test::FastParams(ndb::CipherParams::Version4()), "3970"},
      {"version 3", "k", ndb::test::FastParams(ndb::CipherParams::Version3()), "930"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case makes a new file. Key and cipher are set before Open, because the leaf size has to
    // suit the pages of the file being opened.
    path_ = dir_.File(std::string(c.name) + ".db");
    options_.cipher_key = c.key;
    options_.cipher = c.cipher;
    auto db = Open();
    sqlite3* h = db->db().handle();
    // One transaction for all rows spares 300 separate commits.
    ASSERT_EQ(ndb::test::Exec(h, "BEGIN"), SQLITE_OK);
    // A fixed start value gives the same texts in every run, so the layout of the index can be
    // repeated.
    uint32_t state = 5;
    for (int i = 0; i < 300; ++i) {
      std::string text = "meeting ";
      for (int k = 0; k < 150; ++k) {
        // A linear congruential generator; the unsigned arithmetic wraps at 2^32, which is well
        // defined. The shift by 8 below drops the low bits, whose pattern repeats soonest.
        state = state * 1664525u + 1013904223u;
        // Gives a code point from 0x4E00 to 0x59B7, a range where UTF-8 takes three bytes. Within
        // this loop c hides the Case of the outer loop.
        const uint32_t c = 0x4E00 + (state >> 8) % 3000;
        // Builds the UTF-8 bytes by hand: 0x4E00 becomes E4 B8 80, from its top four, middle six
        // and low six bits.
        text += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F))};
        // Adds a Latin word at k = 0, 10, ... 140, so 15 in each row, with numbers from 0 to 996.
        if (k % 10 == 0) text += " w" + std::to_string(state % 997) + " ";
      }
      // delete_at is not given; the rows must still count as live, since the search below expects
      // all 300.
      ASSERT_EQ(InsertRow(h, "user_normal_notes",
                          {{"local_note_id", "n" + std::to_string(i)}, {"text", text}}),
                SQLITE_OK);
    }
    ASSERT_EQ(ndb::test::Exec(h, "COMMIT"), SQLITE_OK);
    // FTS5 stores options that were set in its _config table. No 'pgsz' row means that the size
    // was never set, and ifnull makes that an empty string.
    EXPECT_EQ(Single(h,
                     "SELECT ifnull((SELECT v FROM search_user_normal_notes_fts_config WHERE k = "
                     "'pgsz'), '')"),
              c.leaf);
    // dbstat gives one row for each page. A count of leaf pages above zero shows that the name
    // matches and there is data, so the zero overflow pages below mean something.
    EXPECT_NE(Single(h,
                     "SELECT count(*) FROM dbstat WHERE name = 'search_user_normal_notes_fts_data' "
                     "AND pagetype = 'leaf'"),
              "0");
    EXPECT_EQ(Single(h,
                     "SELECT count(*) FROM dbstat WHERE name = 'search_user_normal_notes_fts_data' "
                     "AND pagetype = 'overflow'"),
              "0");
    std::vector<SearchHitRecord> hits;
    // The limit of 1000 is above the 300 rows, so one page must hold every hit.
    EXPECT_TRUE(db->SearchNotesPage(u"meeting", false, 0, 1000, &hits));
    EXPECT_EQ(hits.size(), 300u);
  }
}

// The title search reads a narrow index of the live notes' titles in its
// order, not every page of the notes.
TEST_F(SearchDBTest, TitleSearchReadsOnlyTheTitleIndex) {
  auto db = Open();
  for (const char* kind : {"normal", "todo", "remind", "timeaxis"}) {
    for (const std::string& columns :
         {std::string("team_id, remote_note_id"), std::string("local_note_id")}) {
      const std::string table =
          std::string(columns == "local_note_id" ? "user_" : "team_") + kind + "_notes";
      const std::vector<std::string> plan =
          Rows(db->db().handle(), "EXPLAIN QUERY PLAN SELECT " + columns + ", title FROM " + table +
                                      " WHERE delete_at = 0 AND title LIKE '%a%' ESCAPE '\\' "
                                      "ORDER by create_at DESC");
      // A single step means there is no temporary B-tree for ORDER BY: the index already gives the
      // order. "COVERING" means that the table itself is not read. The pattern starts with a
      // wildcard and cannot narrow the search, so delete_at is the only term used to seek.
      ASSERT_EQ(plan.size(), 1u) << table;
      EXPECT_TRUE(plan[0].ends_with("|SEARCH " + table + " USING COVERING INDEX search_title_" +
                                    table + " (delete_at=?)"))
          << plan[0];
    }
  }
}

// A keyword of three characters or more reads only the notes whose titles
// the trigram index names; the index follows every title through edits and
// removal, deleted notes included (the search tests delete_at).
TEST_F(SearchDBTest, TitleIndexNamesTheNotesToTest) {
  auto db = Open();
  sqlite3* h = db->db().handle();
  // NOT INDEXED bars the named indexes of the table but still allows the lookup by rowid, which is
  // what the plan has to show. Only the first step is tested, since the subquery and the sort add
  // steps of their own.
  const std::vector<std::string> plan =
      Rows(h,
           "EXPLAIN QUERY PLAN SELECT rowid, local_note_id, title FROM user_todo_notes NOT INDEXED "
           "WHERE delete_at = 0 AND rowid IN (SELECT rowid FROM search_user_todo_notes_titles_fts "
           "WHERE search_user_todo_notes_titles_fts MATCH '\"abc\"') AND title LIKE '%abc%' "
           "ESCAPE '\\' ORDER by create_at DESC");
  ASSERT_FALSE(plan.empty());
  EXPECT_TRUE(plan[0].ends_with("|SEARCH user_todo_notes USING INTEGER PRIMARY KEY (rowid=?)"))
      << plan[0];
  // d1 and d2 hold "report" in different case, d3 holds it but is deleted, and d4 gets it only by
  // the update further down.
  for (const auto& [id, title, deleted] : {std::tuple{"d1", "Weekly Report", "0"},
                                           {"d2", "report 周报汇总", "0"},
                                           {"d3", "old report", "7"},
                                           {"d4", "shopping", "0"}}) {
    ASSERT_EQ(InsertRow(h, "user_todo_notes",
                        {{"local_note_id", id}, {"title", title}, {"delete_at", deleted}}),
              SQLITE_OK);
  }
  // Enough other notes that the index, not the scan, answers for a title
  // found in a few of them.
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(InsertRow(h, "user_todo_notes",
                        {{"local_note_id", "f" + std::to_string(i)}, {"title", "groceries"}}),
              SQLITE_OK);
  }
  // "rep" is in the titles of d1, d2 and d3, the deleted one included, so the count is 3 among 44
  // notes. LIMIT 5 ends the count as soon as the bound of 4 is passed.
  EXPECT_EQ(Single(h,
                   "SELECT (SELECT count(*) FROM (SELECT 1 FROM search_user_todo_notes_titles_fts "
                   "WHERE search_user_todo_notes_titles_fts MATCH 'rep' LIMIT 5)) <= 4"),
            "1");
  // Keeps only the title hits of personal to-do notes and sorts their ids, so the expectations do
  // not depend on the order of the results.
  auto titles = [&](const std::string& keyword) {
    std::vector<SearchHitRecord> hits;
    EXPECT_TRUE(db->SearchTodoNotes(nbase::Utf8ToWide(keyword), false, &hits));
    std::vector<std::string> ids;
    for (const SearchHitRecord& hit : hits) {
      if (hit.field == u"title") ids.push_back(nbase::WideToUtf8(hit.note.note.local_note_id));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  using Ids = std::vector<std::string>;
  // Case is ignored, and d3 stays out although the title index names it, because the search tests
  // delete_at.
  EXPECT_EQ(titles("REPORT"), (Ids{"d1", "d2"}));
  EXPECT_EQ(titles("周报汇"), (Ids{"d2"}));
  EXPECT_EQ(titles("rep"), (Ids{"d1", "d2"}));
  EXPECT_EQ(titles("re"), (Ids{"d1", "d2"}));  // two characters: the titles are scanned
  // One statement for each way a title's hits can change: d4 gains the word, d1 loses it, d3 is
  // restored with its title untouched, and d2 is removed.
  ASSERT_EQ(ndb::test::Exec(h,
                            "UPDATE user_todo_notes SET title = 'shopping report' WHERE "
                            "local_note_id = 'd4';"
                            "UPDATE user_todo_notes SET title = 'weekly' WHERE local_note_id = "
                            "'d1';"
                            "UPDATE user_todo_notes SET delete_at = 0 WHERE local_note_id = 'd3';"
                            "DELETE FROM user_todo_notes WHERE local_note_id = 'd2'"),
            SQLITE_OK);
  EXPECT_EQ(titles("report"), (Ids{"d3", "d4"}));
  EXPECT_EQ(titles("weekly"), (Ids{"d1"}));
  // Asks the index directly: the search could not show an entry left over from d2, as that row no
  // longer exists.
  EXPECT_EQ(Single(h,
                   "SELECT count(*) FROM search_user_todo_notes_titles_fts WHERE "
                   "search_user_todo_notes_titles_fts MATCH '\"周报汇\"'"),
            "0");
}

// A file made before the title index gets it made and filled at the next
// open, once, and its text indexes are left as they are.
TEST_F(SearchDBTest, TitleIndexIsAddedToAnOlderFileOnce) {
  {
    auto db = Open();
    sqlite3* h = db->db().handle();
    ASSERT_EQ(InsertRow(h, "user_normal_notes",
                        {{"local_note_id", "n1"}, {"title", "budget plan"}, {"text", "meeting"}}),
              SQLITE_OK);
    // Leaves the file without the title index and its insert trigger. The text index is emptied as
    // a marker: if the next open refilled it, "meeting" would be found.
    ASSERT_EQ(ndb::test::Exec(h,
                              "DROP TABLE search_user_normal_notes_titles_fts;"
                              "DROP TRIGGER user_normal_notes_title_ai;"
                              "INSERT INTO search_user_normal_notes_fts("
                              "search_user_normal_notes_fts) VALUES('delete-all')"),
              SQLITE_OK);
  }
  // The two trigrams both come from "budget" and must both be in a title for it to count.
  const std::string found_title =
      "SELECT count(*) FROM search_user_normal_notes_titles_fts WHERE "
      "search_user_normal_notes_titles_fts MATCH '\"dge\" AND \"get\"'";
  {
    auto db = Open();
    sqlite3* h = db->db().handle();
    EXPECT_EQ(Single(h, found_title), "1");
    // The text index, emptied by hand, was not refilled.
    EXPECT_EQ(Single(h,
                     "SELECT count(*) FROM search_user_normal_notes_fts WHERE text MATCH "
                     "simple_query('meeting')"),
              "0");
    // The second note shows that the dropped insert trigger is back: n1 came from the fill, while
    // n2 can enter the index only as it is written.
    ASSERT_EQ(InsertRow(h, "user_normal_notes",
                        {{"local_note_id", "n2"}, {"title", "budget two"}, {"text", "x"}}),
              SQLITE_OK);
    EXPECT_EQ(Single(h, found_title), "2");
    ASSERT_EQ(ndb::test::Exec(h,
                              "INSERT INTO search_user_normal_notes_titles_fts("
                              "search_user_normal_notes_titles_fts) VALUES('delete-all')"),
              SQLITE_OK);
  }
  auto db = Open();
  // The index emptied above stays empty, so its presence alone is enough to stop another fill.
  EXPECT_EQ(Single(db->db().handle(), found_title), "0");
}

// The text of items is walked newest first in an index of the live rows, so
// a result page ends the walk without sorting every row hit.
TEST_F(SearchDBTest, ItemTextIsWalkedInTheOrderIndex) {
  auto db = Open();
  for (const char* kind : {"todo", "remind", "timeaxis"}) {
    for (const char* owner : {"user_", "team_"}) {
      const std::string table = std::string(owner) + kind + "_items";
      // INDEXED BY makes the statement fail if that index cannot be used, so a missing or unfit
      // index leaves no plan. Every SQLite index carries the rowid, which is why selecting only
      // that is covered.
      const std::vector<std::string> plan =
          Rows(db->db().handle(), "EXPLAIN QUERY PLAN SELECT rowid FROM " + table +
                                      " INDEXED BY search_order_" + table +
                                      " WHERE delete_at = 0 ORDER by create_at DESC");
      // A single step again shows that no separate sort is needed.
      ASSERT_EQ(plan.size(), 1u) << table;
      EXPECT_TRUE(plan[0].ends_with("|SEARCH " + table + " USING COVERING INDEX search_order_" +
                                    table + " (delete_at=?)"))
          << plan[0];
    }
  }
}

TEST_F(SearchDBTest, RebuildWithoutConnectionFailsWithTheFirstIndexMessage) {
  // The object is made but never opened, so it has no connection to work with.
  DataDB db(options_);
  std::vector<std::string> lines;
  // The observer refers to the local vector and has to be taken off before that goes away. The
  // call in between is tested with EXPECT, not ASSERT, so a failure there still reaches the reset.
  nbase::Log::SetObserverForTesting([&](const std::string& line) { lines.push_back(line); });
  EXPECT_FALSE(db.RebuildSearchIndexes());
  nbase::Log::SetObserverForTesting(nullptr);
  // One line, not one for each index: the rebuild ends at the first failure.
  ASSERT_EQ(lines.size(), 1u);
  // 21 is SQLITE_MISUSE, which SQLite returns for a null connection. The message names the index
  // of the team normal notes, the first in line.
  EXPECT_NE(lines[0].find("团队普通便签搜索索引：删除数据出现错误，错误码为21"), std::string::npos);
}

// One hit object is filled four times on purpose: each call has to clear what the previous one
// left, such as the local id when a team id takes its place.
TEST(SearchHitTest, TeamIdDecidesPersonalOrTeamIds) {
  SearchHitRecord hit;
  MakeNoteSearchHit(u"title", u"todo_note", u"", u"n1", u"标题", &hit);
  EXPECT_TRUE(hit.is_note);
  EXPECT_FALSE(hit.note.is_virtual);
  EXPECT_FALSE(hit.note.note.is_team);
  EXPECT_EQ(hit.note.note.local_note_id, u"n1");
  EXPECT_EQ(hit.note.note.note_type, u"todo_note");
  EXPECT_EQ(hit.text, u"标题");

  MakeNoteSearchHit(u"note_content", u"normal_note", u"t1", u"r1", u"body", &hit);
  EXPECT_TRUE(hit.note.note.is_team);
  EXPECT_EQ(hit.note.note.team_id, u"t1");
  EXPECT_EQ(hit.note.note.remote_note_id, u"r1");
  EXPECT_EQ(hit.note.note.local_note_id, u"");

  MakeItemSearchHit(u"item_content", u"remind_note", u"", u"i1", u"x", &hit);
  EXPECT_FALSE(hit.is_note);
  EXPECT_EQ(hit.field, u"item_content");
  EXPECT_EQ(hit.item.note_type, u"remind_note");
  EXPECT_FALSE(hit.item.item.is_team);
  EXPECT_EQ(hit.item.item.local_item_id, u"i1");
  // An item hit after a note hit must also reset the note half of the record, not just the is_note
  // flag.
  EXPECT_EQ(hit.note.note.local_note_id, u"");  // the previous note hit is gone

  MakeItemSearchHit(u"item_content", u"remind_note", u"t2", u"r2", u"x", &hit);
  EXPECT_TRUE(hit.item.item.is_team);
  EXPECT_EQ(hit.item.item.team_id, u"t2");
  EXPECT_EQ(hit.item.item.remote_item_id, u"r2");
  EXPECT_EQ(hit.item.item.local_item_id, u"");
}

TEST_F(SearchAllNotesTest, FindsTitlesTextsAndItemsInKindOrder) {
  struct Case {
    std::string keyword;
    bool include_team;
    // Each string reads field, note type, id and text, with "@" and the team id after a remote id:
    // "title:normal_note:r1@t1:团队周报". The order counts: team before personal within a kind, and
    // the kinds as normal, to-do, remind, timeline.
    std::vector<std::string> hits;
  } cases[] = {
      // Title and text of one note: one hit, as its title.
      {"周报", false, {"title:normal_note:n1:周报"}},
      {"周报", true, {"title:normal_note:r1@t1:团队周报", "title:normal_note:n1:周报"}},
      {"搜索", false, {"note_content:normal_note:n1:body n1"}},
      {"sousuo",
       true,
       {"note_content:normal_note:r1@t1:body r1", "note_content:normal_note:n1:body n1"}},
      {"report", false, {"title:normal_note:n2:report draft"}},
      // A to-do note title and two of its items: three hits.
      {"shopping",
       false,
       {"title:todo_note:d1:shopping list", "item_content:todo_note:di2:body di2",
        "item_content:todo_note:di1:body di1"}},
      {"水果", false, {"item_content:todo_note:di2:body di2"}},
      {"开会", false, {"item_content:remind_note:ri1:body ri1"}},
      {"kaihui",
       true,
       {"item_content:remind_note:ri1:body ri1", "item_content:timeline_note:tr1@t1:body tr1"}},
      {"xmkh", true, {"item_content:timeline_note:tr1@t1:body tr1"}},
      {"已删除", true, {}},
      {"nothing here", true, {}},
  };
  for (const Case& c : cases) {
    // "sousuo" and "kaihui" are the pinyin of 搜索 and 开会 and have to find the same personal rows as
    // the characters do.
    EXPECT_EQ(Search(c.keyword, c.include_team), c.hits) << c.keyword;
  }
}

// Pages of one hit, across kinds and from team to personal rows, give the
// whole list; a note hit by its title and its text is one hit on one page.
TEST_F(SearchAllNotesTest, OneHitPagesGiveTheWholeList) {
  for (const char* keyword : {"周报", "sousuo", "shopping", "kaihui", "rep", "e", "nothing"}) {
    std::vector<SearchHitRecord> hits;
    for (size_t first = 0; first < 20; ++first) {
      // Each call adds its page to the same vector, so after 20 calls it holds the whole list,
      // provided a keyword has at most 20 hits. Calls past the end must succeed and add nothing.
      EXPECT_TRUE(db_->SearchNotesPage(nbase::Utf8ToWide(keyword), true, first, 1, &hits));
    }
    EXPECT_EQ(Describe(hits), Search(keyword, true)) << keyword;
  }
}

TEST_F(SearchAllNotesTest, KeywordIsNeverSyntax) {
  // The result of the plain keyword 搜索; with quotes, a star, brackets, a caret or a colon around
  // it the result must be the same.
  const std::vector<std::string> found = {"note_content:normal_note:n1:body n1"};
  for (const char* keyword : {"搜索\"", "\"搜索", "搜索*", "(搜索)", "^搜索", "搜索:"}) {
    EXPECT_EQ(Search(keyword, false), found) << keyword;
  }
  // The single quote would end an SQL string if the keyword were pasted in. The search finds
  // nothing, and the three notes are still there.
  EXPECT_EQ(Search("'; DROP TABLE user_normal_notes; --", true), std::vector<std::string>{});
  EXPECT_EQ(Single(h_, "SELECT count(*) FROM user_normal_notes"), "3");
}

TEST_F(SearchAllNotesTest, RestoredNoteIsFoundAgain) {
  ASSERT_EQ(ndb::test::Exec(h_,
                            "UPDATE user_normal_notes SET delete_at = 0 WHERE "
                            "local_note_id = 'n3'"),
            SQLITE_OK);
  // n3 was deleted until the update, so this hit depends on the trigger for delete_at putting its
  // text into the index.
  EXPECT_EQ(Search("删除", false), std::vector<std::string>{"note_content:normal_note:n3:body n3"});
}

// Makes one kind of search fail on demand. It works because SearchAllNotes reaches the to-do notes
// through this virtual method.
class FailingTodoSearchDB : public DataDB {
 public:
  using DataDB::DataDB;
  bool SearchTodoNotes(const std::u16string&, bool, std::vector<SearchHitRecord>*) override {
    return false;
  }
};

TEST_F(SearchAllNotesTest, FailedKindKeepsTheHitsBeforeIt) {
  // Closes the fixture's own database before the same file is opened through the subclass; h_ must
  // not be used after this.
  db_.reset();
  auto db = Open<FailingTodoSearchDB>();
  std::vector<SearchHitRecord> hits;
  EXPECT_FALSE(db->SearchAllNotes(u"周报", false, &hits));
  // Normal notes are searched before to-do notes, so their hit is already in the vector when the
  // failure comes, and it must not be cleared.
  EXPECT_EQ(Describe(hits), std::vector<std::string>{"title:normal_note:n1:周报"});
}

}  // namespace
}  // namespace zettrapad::search_test
