// The indexed keyword search against the scan it replaced, over a generated
// corpus: for each query of a table (words, inner parts of words, letters
// with digits, long runs, case, one and two characters, Chinese of one to four
// characters, pinyin), the hits of SearchAllNotes are exactly those of the
// old statements, which test the text with LIKE, in the same order.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/module/db/search_rank.h"
#include "tests/src/module/db/search/search_test_fixture.h"

namespace zettrapad::search_test {
namespace {

const char* const kWords[] = {
    "Meeting", "meet", "budget",        "iPhone15",
    "v2",      "x",    "release",       "ABCdef",
    "report",  "e",    "2024",          "hy",
    "base64",  "qq",   "déjà",          "ｉｐｈｏｎｅ",
    "a_b",     "50%",  "mixedCASEword", "supercalifragilisticexpialidocious"};
const char* const kHan[] = {"会", "议", "项", "目", "计", "划", "预", "算", "中", "国"};
const char* const kSeparators[] = {" ", " ", ", ", "，", "-", "\n", "", "."};

class Generator {
 public:
  uint32_t Next(uint32_t bound) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % bound;
  }
  // Words, Chinese characters and numbers with and without separators, so
  // that runs of letters and digits meet and long runs occur.
  std::string Text(int pieces) {
    std::string text;
    for (int i = 0; i < pieces; ++i) {
      const uint32_t pick = Next(10);
      if (pick < 4) {
        text += kWords[Next(std::size(kWords))];
      } else if (pick < 8) {
        for (uint32_t k = 1 + Next(3); k > 0; --k) text += kHan[Next(std::size(kHan))];
      } else {
        text += std::to_string(Next(3000));
      }
      text += kSeparators[Next(std::size(kSeparators))];
    }
    return text;
  }

 private:
  uint32_t state_ = 7;
};

class SearchEqualityTest : public SearchDBTest {
 protected:
  void SetUp() override {
    SearchDBTest::SetUp();
    db_ = Open();
    h_ = db_->db().handle();
    Generator g;
    ASSERT_EQ(ndb::test::Exec(h_, "BEGIN"), SQLITE_OK);
    for (int i = 0; i < 150; ++i) {
      const std::string n = std::to_string(i);
      ASSERT_EQ(InsertRow(h_, "user_normal_notes",
                          {{"local_note_id", "n" + n},
                           {"title", g.Text(2)},
                           {"text", g.Text(4 + static_cast<int>(g.Next(12)))},
                           {"body", "body n" + n},
                           {"create_at", std::to_string(g.Next(50))},
                           {"delete_at", g.Next(10) == 0 ? "3" : "0"}}),
                SQLITE_OK);
      ASSERT_EQ(InsertRow(h_, "user_todo_items",
                          {{"local_item_id", "i" + n},
                           {"text", g.Text(1 + static_cast<int>(g.Next(6)))},
                           {"body", "body i" + n},
                           {"create_at", std::to_string(g.Next(50))}}),
                SQLITE_OK);
    }
    ASSERT_EQ(ndb::test::Exec(h_, "COMMIT"), SQLITE_OK);
    // Some rows change after they were indexed.
    ASSERT_EQ(ndb::test::Exec(h_,
                              "UPDATE user_normal_notes SET text = 'now MEETING2024 会议' WHERE "
                              "local_note_id IN ('n1', 'n2');"
                              "UPDATE user_normal_notes SET delete_at = 9 WHERE local_note_id = "
                              "'n3';"
                              "DELETE FROM user_todo_items WHERE local_item_id = 'i4'"),
              SQLITE_OK);
  }

  // The hits of the statements that scanned the text, in their order: titles
  // by LIKE, text by LIKE (keywords of ASCII letters and digits only), then the
  // full-text index (by rank; the matches of one character newest row first,
  // before its text test); each note or item once.
  std::vector<std::string> OldPath(const std::string& keyword) {
    std::string like = "%";
    for (char c : keyword) {
      if (c == '%' || c == '_' || c == '\\') like.push_back('\\');
      like.push_back(c);
    }
    like += "%";
    bool alnum = !keyword.empty();
    for (char c : keyword) alnum = alnum && std::isalnum(static_cast<unsigned char>(c));
    const std::string escape = " ESCAPE '\\' ORDER BY create_at DESC";
    const bool one_char = nbase::Utf8ToWide(keyword).size() == 1;
    const std::string ranked = one_char ? " ORDER BY rowid DESC" : " ORDER BY rank";
    struct Step {
      std::string sql;
      std::string field;
      bool runs;
    } steps[] = {
        {"SELECT local_note_id FROM user_normal_notes WHERE delete_at = 0 AND title LIKE ?2" +
             escape,
         "title", true},
        {"SELECT local_note_id FROM user_normal_notes WHERE delete_at = 0 AND text LIKE ?2" +
             escape,
         "note_content", alnum},
        {"SELECT local_note_id FROM search_user_normal_notes_fts WHERE text MATCH "
         "simple_query(?1)" +
             ranked,
         "note_content", true},
        {"SELECT local_item_id FROM user_todo_items WHERE delete_at = 0 AND text LIKE ?2" + escape,
         "item_content", alnum},
        {"SELECT local_item_id FROM search_user_todo_items_fts WHERE text MATCH "
         "simple_query(?1)" +
             ranked,
         "item_content", true},
    };
    // One character's matches come before its text test.
    if (one_char) {
      std::swap(steps[1], steps[2]);
      std::swap(steps[3], steps[4]);
    }
    std::vector<std::string> hits;
    std::set<std::string> seen;
    for (const Step& step : steps) {
      if (!step.runs) continue;
      sqlite3_stmt* stmt = nullptr;
      EXPECT_EQ(sqlite3_prepare_v2(h_, step.sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
      sqlite3_bind_text(stmt, 1, keyword.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(stmt, 2, like.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string id = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (seen.insert(id).second) hits.push_back(step.field + ":" + id);
      }
      sqlite3_finalize(stmt);
    }
    return hits;
  }

  static std::vector<std::string> Describe(const std::vector<SearchHitRecord>& found,
                                           bool with_text) {
    std::vector<std::string> hits;
    for (const SearchHitRecord& hit : found) {
      hits.push_back(nbase::WideToUtf8(
          hit.field + u":" +
          (hit.is_note ? hit.note.note.local_note_id : hit.item.item.local_item_id) +
          (with_text ? u":" + hit.text : u"")));
    }
    return hits;
  }

  std::vector<std::string> NewPath(const std::string& keyword, bool with_text = false) {
    std::vector<SearchHitRecord> found;
    EXPECT_TRUE(db_->SearchAllNotes(nbase::Utf8ToWide(keyword), false, &found));
    return Describe(found, with_text);
  }

  // The whole list read a page of |rows| at a time, up to the first page that
  // is not full.
  std::vector<std::string> Paged(const std::string& keyword, size_t rows) {
    std::vector<SearchHitRecord> found;
    for (size_t first = 0;; first += rows) {
      std::vector<SearchHitRecord> page;
      EXPECT_TRUE(db_->SearchNotesPage(nbase::Utf8ToWide(keyword), false, first, rows, &page));
      EXPECT_LE(page.size(), rows);
      found.insert(found.end(), page.begin(), page.end());
      if (page.size() < rows) break;
    }
    return Describe(found, true);
  }

  std::unique_ptr<DataDB> db_;
  sqlite3* h_ = nullptr;
};

const char* const kQueries[] = {
    // words, prefixes, inner parts and ends of words, case
    "meeting", "MEET", "eeti", "ting", "udge", "get", "release", "elea", "abcdef", "cDe",
    // letters with digits, digits inside numbers, long runs and their parts
    "iphone15", "phone1", "e15", "v2", "2024", "024", "64", "base64", "mixedcaseword",
    "supercalifragilistic", "califragilisticexpiali", "docious", "expialidociousx", "meeting2024",
    "g2024", "eet", "supercalifra", "supercalifrag", "ocious",
    // one and two characters
    "e", "x", "2", "hy", "qq", "15", "ab",
    // Chinese of one to four characters, present and absent
    "会", "议", "会议", "项目计划", "目计", "预算中国", "议会", "国会议",
    // pinyin and initials, and English words that read as pinyin
    "huiyi", "hy", "xmjh", "yusuan", "zhongguo", "budget",
    // mixed, punctuation, wildcards, misses
    "会议 meeting", "iphone 项目", "huiyi yusuan", "a_b", "50%", "%", "_", "déjà", "ｉｐｈｏｎｅ",
    "zzz", "nothinghere"};

TEST_F(SearchEqualityTest, IndexedSearchFindsWhatTheScanFound) {
  for (const char* query : kQueries) {
    EXPECT_EQ(NewPath(query), OldPath(query)) << query;
  }
}

// A page is its slice of the whole list: the rows a page leaves out still
// count, and a row hit twice is still one hit, whichever page saw it first.
TEST_F(SearchEqualityTest, PagesAreSlicesOfTheWholeList) {
  for (const char* query : kQueries) {
    const std::vector<std::string> whole = NewPath(query, true);
    for (size_t rows : {5, 40, 1000}) EXPECT_EQ(Paged(query, rows), whole) << query << rows;
  }
  std::vector<SearchHitRecord> page;
  EXPECT_TRUE(db_->SearchNotesPage(u"meeting", false, 100000, 10, &page));
  EXPECT_TRUE(page.empty());
  EXPECT_TRUE(db_->SearchNotesPage(u"meeting", false, 0, 0, &page));
  EXPECT_TRUE(page.empty());
  EXPECT_TRUE(db_->SearchNotesPage(u"meeting", false, 1, SIZE_MAX, &page));
  std::vector<std::string> after_first = NewPath("meeting", true);
  ASSERT_FALSE(after_first.empty());
  after_first.erase(after_first.begin());
  EXPECT_EQ(Describe(page, true), after_first);
}

// The rank worked out from one pass over the matches orders them as the
// engine's ORDER BY rank does, ties included, for every query: one term with
// its phrases' rows counted among the matches, several with them counted
// over the whole index.
TEST_F(SearchEqualityTest, RankFromOnePassIsTheEnginesRank) {
  const char* const more[] = {"hotel",      "xiangmujihua", "zhong",       "z",
                              "shi",        "xmjh",         "jhysz",       "release 会议",
                              "hy meeting", "会 议",        "zhong hotel", "e 2024 会"};
  std::vector<std::string> queries(std::begin(kQueries), std::end(kQueries));
  queries.insert(queries.end(), std::begin(more), std::end(more));
  for (const std::string& query : queries) {
    const std::string terms = Single(h_, "SELECT simple_query_terms('" + query + "')");
    if (terms == "0") continue;
    const std::string phrase_rows = terms == "1" ? "0" : "1";
    for (const char* index : {"search_user_normal_notes_fts", "search_user_todo_items_fts"}) {
      const std::string i = index;
      const std::string match = " FROM " + i + " WHERE text MATCH simple_query(?)";
      SearchRank rank;
      sqlite3_stmt* stmt = nullptr;
      const std::string data = "SELECT rowid, simple_rank_data(" + i + ", 1, " + phrase_rows + ")";
      ASSERT_EQ(sqlite3_prepare_v2(h_, (data + match).c_str(), -1, &stmt, nullptr), SQLITE_OK);
      sqlite3_bind_text(stmt, 1, query.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        EXPECT_TRUE(rank.Add(sqlite3_column_int64(stmt, 0), sqlite3_column_blob(stmt, 1),
                             static_cast<size_t>(sqlite3_column_bytes(stmt, 1)), true));
      }
      sqlite3_finalize(stmt);
      std::vector<std::string> ranked;
      for (int64_t rowid : rank.Order()) ranked.push_back(std::to_string(rowid));
      sqlite3_stmt* engine = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(h_, ("SELECT rowid" + match + " ORDER BY rank").c_str(), -1,
                                   &engine, nullptr),
                SQLITE_OK);
      sqlite3_bind_text(engine, 1, query.c_str(), -1, SQLITE_TRANSIENT);
      std::vector<std::string> expected;
      while (sqlite3_step(engine) == SQLITE_ROW) {
        expected.push_back(std::to_string(sqlite3_column_int64(engine, 0)));
      }
      sqlite3_finalize(engine);
      EXPECT_EQ(ranked, expected) << query << " in " << index;
    }
  }
  SearchRank malformed;
  const int64_t short_blob[2] = {1, 2};
  EXPECT_FALSE(malformed.Add(1, short_blob, sizeof(short_blob), true));
  const int64_t wrong_count[5] = {10, 100, 7, 3, 1};  // says three phrases, holds one
  EXPECT_FALSE(malformed.Add(1, wrong_count, sizeof(wrong_count), true));
  // Every row with its phrases' rows or none without them.
  SearchRank mixed;
  const int64_t with_rows[6] = {10, 100, 7, 1, 2, 4};
  const int64_t without_rows[5] = {10, 100, 7, 1, 2};
  EXPECT_TRUE(mixed.Add(1, with_rows, sizeof(with_rows), true));
  EXPECT_FALSE(mixed.Add(2, without_rows, sizeof(without_rows), true));
}

// A row's size is found whatever order the look-ups come in: the rowid
// order of matches, with gaps and rowids that have no size, backwards, and
// jumps both ways.
TEST(IndexRowSizesTest, FindAnswersLookUpsInAnyOrder) {
  IndexRowSizes::Sizes sizes;
  for (int64_t rowid = 3; rowid < 400; rowid += 1 + rowid % 5)
    sizes.emplace_back(rowid, rowid * 10);
  auto expected = [&](int64_t rowid) {
    for (const auto& [id, tokens] : sizes) {
      if (id == rowid) return tokens;
    }
    return int64_t{-1};
  };
  std::vector<std::vector<int64_t>> orders(4);
  for (int64_t rowid = 0; rowid < 410; ++rowid) orders[0].push_back(rowid);
  orders[1].assign(orders[0].rbegin(), orders[0].rend());
  for (const auto& [id, tokens] : sizes) orders[2].push_back(id);
  for (int64_t k = 0; k < 200; ++k) orders[3].push_back((k * 97) % 410);
  for (const std::vector<int64_t>& order : orders) {
    size_t from = 0;
    for (int64_t rowid : order) {
      EXPECT_EQ(IndexRowSizes::Find(sizes, rowid, &from), expected(rowid)) << rowid;
    }
  }
  size_t from = 0;
  EXPECT_EQ(IndexRowSizes::Find({}, 5, &from), -1);
}

// An order sorted only as far as it is read gives the whole sort's order,
// equal keys in their places' order, however it is read: in order, a page
// far on first, the last row first, and again from the start.
TEST(RankedOrderTest, ReadsAsTheWholeSortInAnyOrder) {
  std::vector<std::pair<double, size_t>> keyed;
  std::vector<int64_t> rowids;
  for (size_t r = 0; r < 1000; ++r) {
    rowids.push_back(static_cast<int64_t>(5000 - r * 3));
    if (r % 7 == 3) continue;                                      // a row not listed
    keyed.emplace_back(-static_cast<double>((r * 7919) % 37), r);  // many equal keys
  }
  std::vector<std::pair<double, size_t>> sorted = keyed;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::vector<std::vector<size_t>> reads = {
      {0, 1, 2, 49, 50, 99, 100, 500, 856},
      {600, 0, 63, 64, 65, 856},
      {856, 0, 1, 2},
      {130, 129, 128, 127, 64, 500, 501},
  };
  for (const std::vector<size_t>& read : reads) {
    RankedOrder order(keyed, rowids);
    ASSERT_EQ(order.size(), sorted.size());
    for (size_t i : read) {
      ASSERT_LT(i, sorted.size());
      EXPECT_EQ(order.At(i), rowids[sorted[i].second])
          << "row " << i << " of a read from " << read[0];
    }
    for (size_t i = 0; i < sorted.size(); ++i)
      EXPECT_EQ(order.At(i), rowids[sorted[i].second]) << i;
  }
  RankedOrder plain(std::vector<int64_t>{9, 3, 7});
  EXPECT_EQ(plain.size(), 3u);
  EXPECT_EQ(plain.At(1), 3);
}

// Chinese matches exactly the characters typed, contiguous, wherever they
// stand in a run: the index answers what LIKE on the text answers.
TEST_F(SearchEqualityTest, ChineseFindsTheCharactersAsTyped) {
  for (const char* query : {"会", "议", "国", "会议", "议会", "中国", "项目计划", "划预算",
                            "会议会", "国中国", "算会议项"}) {
    for (const char* table : {"user_normal_notes", "user_todo_items"}) {
      const std::string t = table;
      const std::string id = t == "user_todo_items" ? "local_item_id" : "local_note_id";
      const std::string index = "search_" + t + "_fts";
      const std::string q = std::string("'") + query + "'";
      EXPECT_EQ(Rows(h_, "SELECT " + id + " FROM " + index + " WHERE text MATCH simple_query(" + q +
                             ") ORDER BY 1"),
                Rows(h_, "SELECT " + id + " FROM " + t + " WHERE delete_at = 0 AND text LIKE '%' " +
                             "|| " + q + " || '%' ORDER BY 1"))
          << query << " in " << table;
    }
  }
}

}  // namespace
}  // namespace zettrapad::search_test
