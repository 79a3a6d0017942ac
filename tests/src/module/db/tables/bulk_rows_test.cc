// Many whole rows inserted at once (as a download saves them): they go in in
// their order with their full-text entries, and a row that fails takes the
// whole batch with it and is the one the log names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/search_hit_record.h"
#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"

namespace zettrapad {
namespace {

class BulkRowsTest : public BookkeepingTest {
 protected:
  static std::vector<UserNormalNoteRecord> Notes(int from, int to, const std::u16string& word) {
    std::vector<UserNormalNoteRecord> notes;
    for (int n = from; n < to; ++n) {
      UserNormalNoteRecord note;
      note.local_note_id = u"n" + nbase::Utf8ToWide(std::to_string(n));
      note.remote_note_id = note.local_note_id;
      note.title = u"标题" + note.local_note_id;
      note.content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + word + u"\"}]}";
      notes.push_back(std::move(note));
    }
    return notes;
  }
  size_t Hits(const std::u16string& keyword) {
    std::vector<SearchHitRecord> hits;
    EXPECT_TRUE(db.SearchNormalNotes(keyword, false, &hits));
    return hits.size();
  }
};

TEST_F(BulkRowsTest, RowsGoInInTheirOrderAndCanBeFound) {
  {
    DataDB::WholeWriteScope scope(db);
    ASSERT_TRUE(db.InsertUserNormalNotes(Notes(0, 300, u"苹果")));
    ASSERT_TRUE(scope.Commit());
  }
  // A second batch finds the staging table empty again.
  ASSERT_TRUE(db.InsertUserNormalNotes(Notes(300, 302, u"香蕉")));
  const std::vector<std::string> ids =
      Raw("SELECT local_note_id FROM user_normal_notes ORDER BY rowid");
  ASSERT_EQ(ids.size(), 302u);
  EXPECT_EQ(ids.front(), "n0");
  EXPECT_EQ(ids[299], "n299");
  EXPECT_EQ(ids.back(), "n301");
  EXPECT_EQ(Raw("SELECT text FROM user_normal_notes WHERE local_note_id='n5'"),
            std::vector<std::string>{"苹果"});
  EXPECT_EQ(Hits(u"苹果"), 300u);
  EXPECT_EQ(Hits(u"香蕉"), 2u);
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(BulkRowsTest, AFailingRowTakesTheBatchBackAndIsNamed) {
  ASSERT_TRUE(db.InsertUserNormalNotes(Notes(150, 151, u"旧")));
  lines.clear();
  {
    DataDB::WholeWriteScope scope(db);
    EXPECT_FALSE(db.InsertUserNormalNotes(Notes(0, 300, u"苹果")));
    scope.Rollback();
  }
  EXPECT_TRUE(LoggedOnly("个人普通便签：插入数据出现错误，错误码为19，ID为n150")) << AllLines();
  EXPECT_EQ(Count("user_normal_notes"), "1");
  EXPECT_EQ(Hits(u"苹果"), 0u);
  // What failed left nothing staged behind.
  lines.clear();
  ASSERT_TRUE(db.InsertUserNormalNotes(Notes(0, 100, u"苹果")));
  EXPECT_EQ(Count("user_normal_notes"), "101");
  EXPECT_TRUE(lines.empty()) << AllLines();
}

}  // namespace
}  // namespace zettrapad
