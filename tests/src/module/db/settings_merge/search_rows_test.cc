// The keyword search over rows the table writers made: the plain text the
// writers derive from the content is what the search finds.
#include <string>
#include <vector>

#include "tests/src/module/db/search/search_test_fixture.h"

namespace zettrapad::search_test {
namespace {

std::u16string Content(const std::u16string& text) {
  return u"{\"content\":[{\"type\":0,\"text\":\"" + text + u"\"}]}";
}

class SearchWrittenRowsTest : public SearchAllNotesTest {
 protected:
  void SetUp() override {
    SearchAllNotesTest::SetUp();
    path_ = dir_.File("written.db");
    written_ = Open();

    UserNormalNoteNewDetails normal;
    normal.local_note_id = u"n1";
    normal.title = u"abc weekly";
    normal.content = Content(u"notes on abc and 会议纪要");
    normal.create_at = 10;
    ASSERT_TRUE(written_->UserNormalNoteNew(normal, u"me"));
    normal.local_note_id = u"n2";
    normal.title = u"plain";
    normal.content = Content(u"xa-by, then abc");
    normal.create_at = 20;
    ASSERT_TRUE(written_->UserNormalNoteNew(normal, u"me"));

    UserTodoNoteNewDetails todo;
    todo.local_note_id = u"d1";
    todo.title = u"abc list";
    todo.create_at = 30;
    int64_t created = 0;
    for (const char16_t* id : {u"i1", u"i2", u"i3"}) {
      UserTodoItemRow item;
      item.local_item_id = id;
      item.create_at = ++created;
      item.content = Content(id == std::u16string(u"i3") ? u"nothing" : u"buy abc");
      todo.items.push_back(item);
    }
    ASSERT_TRUE(written_->UserTodoNoteNew(todo, u"me"));

    TeamNormalNoteRecord team;
    team.remote_note_id = u"r1";
    team.team_id = u"t1";
    team.title = u"team abc";
    team.content = Content(u"team text");
    ASSERT_TRUE(written_->AddTeamNormalNote(team));
  }

  std::unique_ptr<DataDB> written_;
};

std::string Body(const std::u16string& text) { return nbase::WideToUtf8(Content(text)); }

TEST_F(SearchWrittenRowsTest, HitsOfWrittenNotesAndItems) {
  const std::string kN2 = "note_content:normal_note:n2:" + Body(u"xa-by, then abc");
  const std::string kD1 = "title:todo_note:d1:abc list";
  const std::string kI1 = "item_content:todo_note:i1:" + Body(u"buy abc");
  const std::string kI2 = "item_content:todo_note:i2:" + Body(u"buy abc");
  struct Case {
    std::string keyword;
    bool include_team;
    std::vector<std::string> hits;
  } cases[] = {
      // Title and text of n1 match: one hit, as its title; team hits first;
      // a to-do note's title and two of its items (newest first): three hits.
      {"abc",
       true,
       {"title:normal_note:r1@t1:team abc", "title:normal_note:n1:abc weekly", kN2, kD1, kI2, kI1}},
      {"abc", false, {"title:normal_note:n1:abc weekly", kN2, kD1, kI2, kI1}},
      // A CJK keyword finds the text through the full-text index alone.
      {"会议", false, {"note_content:normal_note:n1:" + Body(u"notes on abc and 会议纪要")}},
      // A keyword with a hyphen skips the text scan: the inside of "xa-by" is
      // no word of the index, so the substring alone finds nothing.
      {"a-b", false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Search(c.keyword, c.include_team, written_.get()), c.hits) << c.keyword;
  }
}

}  // namespace
}  // namespace zettrapad::search_test
