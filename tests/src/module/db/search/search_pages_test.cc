// Result pages read after the first: the whole order of a keyword's full-text
// matches is worked out once and later pages take their rows from it, so the
// pages must still be slices of the whole list, for keywords searched in turn
// and across changes of the file by this connection or another.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/src/module/db/search/search_test_fixture.h"

namespace zettrapad::search_test {
namespace {

const char* const kPieces[] = {"会议",   "项目", "计划", "回忆", "黄油", "西安", "meeting",
                               "review", "2024", "你好", "周报", "，",   " ",    "huiyi"};

class SearchPagesTest : public SearchAllNotesTest {
 protected:
  void SetUp() override {
    SearchAllNotesTest::SetUp();
    ASSERT_EQ(ndb::test::Exec(h_, "BEGIN"), SQLITE_OK);
    uint32_t state = 5;
    auto next = [&](uint32_t bound) {
      state = state * 1664525u + 1013904223u;
      return (state >> 8) % bound;
    };
    for (int i = 0; i < 120; ++i) {
      std::string title;
      std::string text;
      for (uint32_t k = 1 + next(2); k > 0; --k) title += kPieces[next(std::size(kPieces))];
      for (uint32_t k = 2 + next(14); k > 0; --k) text += kPieces[next(std::size(kPieces))];
      ASSERT_EQ(InsertRow(h_, "user_normal_notes",
                          {{"local_note_id", "p" + std::to_string(i)},
                           {"title", title},
                           {"text", text},
                           {"body", "body p" + std::to_string(i)},
                           {"create_at", std::to_string(next(40))}}),
                SQLITE_OK);
    }
    ASSERT_EQ(ndb::test::Exec(h_, "COMMIT"), SQLITE_OK);
  }

  std::vector<std::string> Page(DataDB& db, const std::string& keyword, size_t first,
                                size_t count) {
    std::vector<SearchHitRecord> hits;
    EXPECT_TRUE(db.SearchNotesPage(nbase::Utf8ToWide(keyword), true, first, count, &hits));
    return Describe(hits);
  }
  std::vector<std::string> Slice(const std::vector<std::string>& whole, size_t first,
                                 size_t count) {
    if (first >= whole.size()) return {};
    return std::vector<std::string>(
        whole.begin() + static_cast<ptrdiff_t>(first),
        whole.begin() + static_cast<ptrdiff_t>(std::min(whole.size(), first + count)));
  }
};

// Chinese, full pinyin, initials, a title word, an English word and a keyword
// of two terms, each read a page at a time while the others are searched in
// between: every page is the slice of that keyword's whole list.
TEST_F(SearchPagesTest, PagesOfKeywordsSearchedInTurnAreSlicesOfTheirLists) {
  const std::vector<std::string> keywords = {"会议", "huiyi",   "hy",        "xm",
                                             "周报", "meeting", "会议 2024", "xian"};
  std::vector<std::vector<std::string>> wholes;
  for (const std::string& keyword : keywords) {
    wholes.push_back(Search(keyword, true));
    EXPECT_GT(wholes.back().size(), 7u) << keyword;
  }
  constexpr size_t kRows = 7;
  for (size_t first = 0; first < 140; first += kRows) {
    for (size_t k = 0; k < keywords.size(); ++k) {
      EXPECT_EQ(Page(*db_, keywords[k], first, kRows), Slice(wholes[k], first, kRows))
          << keywords[k] << " from " << first;
    }
  }
}

// A change between two pages is in the next page's list: by this connection,
// and by another one on the same file.
TEST_F(SearchPagesTest, APageAfterAChangeReadsTheChangedFile) {
  std::unique_ptr<DataDB> other = Open();
  struct Case {
    const char* name;
    sqlite3* writer;
  } cases[] = {{"this connection", h_}, {"another connection", other->db().handle()}};
  int added = 0;
  for (const Case& c : cases) {
    ASSERT_FALSE(Page(*db_, "huiyi", 0, 5).empty());
    const std::string id = "added" + std::to_string(++added);
    ASSERT_EQ(
        InsertRow(
            c.writer, "user_normal_notes",
            {{"local_note_id", id}, {"title", "x"}, {"text", "会议会议"}, {"body", "body " + id}}),
        SQLITE_OK);
    const std::vector<std::string> whole = Search("huiyi", true);
    EXPECT_NE(
        std::find(whole.begin(), whole.end(), "note_content:normal_note:" + id + ":body " + id),
        whole.end())
        << c.name;
    for (size_t first : {0, 5, 60}) {
      EXPECT_EQ(Page(*db_, "huiyi", first, 5), Slice(whole, first, 5)) << c.name << first;
    }
    // Deleted, it leaves the pages again.
    ASSERT_EQ(ndb::test::Exec(c.writer,
                              "UPDATE user_normal_notes SET delete_at = 7 WHERE "
                              "local_note_id = '" +
                                  id + "'"),
              SQLITE_OK);
    const std::vector<std::string> after = Search("huiyi", true);
    EXPECT_EQ(Page(*db_, "huiyi", 0, SIZE_MAX), after) << c.name;
  }
}

}  // namespace
}  // namespace zettrapad::search_test
