// A note's order read alone (the ids, from an index) against its whole read,
// and the records read back by their ids, personal and team.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/config/app_config.h"
#include "src/module/data/todo_item_data/todo_item_lists.h"
#include "tests/src/module/data/todo_item_fixture.h"

namespace zettrapad::test {
namespace {

class TodoItemIdsTest : public TodoItemTest {
 protected:
  static std::string IdText(const std::vector<ItemIdInfoType>& ids) {
    std::string out;
    for (const ItemIdInfoType& id : ids) {
      if (!out.empty()) out += ",";
      out += Text(id.is_team ? id.team_id + u"/" + id.remote_item_id : id.local_item_id);
    }
    return out;
  }
  // What a row shows and orders by, item by item.
  static std::string Shown(const TodoItemList& items) {
    std::string out;
    for (const auto& item : items) {
      out += Text(item.content) + "|" + std::to_string(item.sort) + "|" +
             std::to_string(item.top_at) + "|" + std::to_string(item.done_at) + "|" +
             Text(item.item.team_id) + ";";
    }
    return out;
  }
  // Pinned, sorted with ties by creation, finished, deleted, another note's.
  template <class Row, class Make>
  static void StoreList(const Make& make) {
    const struct {
      const char16_t* id;
      int64_t sort, top_at, create_at, done_at, delete_at;
      const char16_t* note;
    } rows[] = {
        {u"a", 3, 0, 1000, 0, 0, u"n"},
        {u"b", 1, 0, 1000, 0, 0, u"n"},
        {u"c-new", 2, 0, 2000, 0, 0, u"n"},
        {u"c-old", 2, 0, 1000, 0, 0, u"n"},
        {u"pin-old", 5, 10, 1000, 0, 0, u"n"},
        {u"pin-new", 4, 20, 1000, 0, 0, u"n"},
        {u"done-1", 1, 0, 1000, 10, 0, u"n"},
        {u"done-2", 2, 0, 1000, 20, 0, u"n"},
        {u"gone", 1, 0, 1000, 0, 5, u"n"},
        {u"other", 1, 0, 1000, 0, 0, u"m"},
        // Equal in every key: in the order stored, not by their ids.
        {u"tie-z", 7, 0, 1000, 0, 0, u"n"},
        {u"tie-a", 7, 0, 1000, 0, 0, u"n"},
    };
    for (const auto& r : rows) {
      Row item = make(r.id, r.note, r.sort);
      item.top_at = r.top_at;
      item.create_at = r.create_at;
      item.done_at = r.done_at;
      if (r.done_at) item.done = u"on";
      item.delete_at = r.delete_at;
      Store(item);
    }
  }
};

TEST_F(TodoItemIdsTest, ANotesOrderAloneIsItsWholeReadsAndItsRecordsReadBack) {
  StoreList<UserTodoItemRecord>(
      [](auto id, auto note, int64_t sort) { return UserItem(id, note, sort); });
  StoreList<TeamTodoItemRecord>(
      [](auto id, auto note, int64_t sort) { return TeamItem(id, u"T", note, sort); });
  NoteIdInfoExType personal, team;
  personal.note = UserId(u"todo_note", u"n");
  MakeTeamNoteIdInfo(u"todo_note", u"T", u"n", &team.note);
  for (const NoteIdInfoExType* note : {&personal, &team}) {
    for (const char16_t* arrange : {u"on", u"off"}) {
      for (bool in_front : {false, true}) {
        const std::string where = Text(arrange) + (in_front ? " in front " : " ") +
                                  (note->note.is_team ? "team" : "personal");
        Runtime::GetInstance().app_config().auto_arrange_todo_item = arrange;
        SetInFront(in_front);
        TodoItemGroups whole;
        std::vector<TodoItemIdGroup> ids;
        ASSERT_TRUE(GroupTodoItemsByDate(*note, &whole)) << where;
        ASSERT_TRUE(GroupTodoItemIdsOfNote(*note, &ids)) << where;
        ASSERT_EQ(ids.size(), 2u) << where;
        for (size_t g = 0; g < 2; ++g) {
          EXPECT_EQ(ids[g].label, whole[g].label) << where;
          std::vector<ItemIdInfoType> expected;
          for (const auto& item : whole[g].items) expected.push_back(item.item);
          EXPECT_EQ(IdText(ids[g].ids), IdText(expected)) << where << " group " << g;
          if (g == 0) {
            const std::string order = IdText(expected);
            EXPECT_LT(order.find("tie-z"), order.find("tie-a")) << where << ": " << order;
          }
          TodoItemList read;
          std::vector<size_t> gone;
          ASSERT_TRUE(ReadTodoItemsByIds(ids[g].ids, &read, &gone)) << where;
          EXPECT_TRUE(gone.empty()) << where;
          EXPECT_EQ(Shown(read), Shown(whole[g].items)) << where << " group " << g;
        }
      }
    }
  }

  // Ids whose items are gone (deleted, never there, another team's) give
  // none, their places told.
  TodoItemList read;
  std::vector<size_t> gone;
  ASSERT_TRUE(ReadTodoItemsByIds(
      {User(u"b"), User(u"gone"), Team(u"T", u"a"), User(u"never"), Team(u"U", u"a"), User(u"a")},
      &read, &gone));
  EXPECT_EQ(Ids(read), "b,a,a");
  EXPECT_EQ(gone, (std::vector<size_t>{1, 3, 4}));
  EXPECT_EQ(Text(read[1].item.team_id), "T");

  NoteIdInfoExType inbox;
  MakeTodoInboxNoteIdInfoEx(u"", &inbox);
  std::vector<TodoItemIdGroup> ids;
  EXPECT_FALSE(GroupTodoItemIdsOfNote(inbox, &ids)) << "a virtual list is read whole";
  personal.note.local_note_id.clear();
  EXPECT_FALSE(GroupTodoItemIdsOfNote(personal, &ids));
}

}  // namespace
}  // namespace zettrapad::test
