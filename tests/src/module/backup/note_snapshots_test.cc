#include "src/module/db/records/note_snapshots.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

std::string Text(const std::u16string& text) { return nbase::WideToUtf8(text); }

UserRemindNoteSnapshot RemindNote() {
  UserRemindNoteSnapshot s;
  s.local_note_id = u"n1";
  s.user_id = u"u1";
  s.title = u"标题\"\n";
  s.privacy = u"off";
  s.top_at = 5;
  s.local_sort = 9;
  return s;
}

TEST(NoteSnapshotsTest, PersonalRemindNoteWithoutFolderOrItems) {
  EXPECT_EQ(Text(RemindNote().ToJson()),
            R"({"local_note_id":"n1","user_id":"u1","title":"标题\"\n","theme":"",)"
            R"("custom_theme":"","custom_bg_color":0,"custom_style":"","display":"",)"
            R"("visibility":"","privacy":"off","top_at":5,"create_at":0,"update_at":0,)"
            R"("fold_at":0,"pos_left":0,"pos_top":0,"pos_width":0,"pos_height":0,)"
            R"("edge_hide":"","fixed":"","single_show":"","local_sort":9,)"
            R"("has_folder":false,"items":[]})");
}

TEST(NoteSnapshotsTest, TimeAxisNoteKeysFolderAndItemsInOrder) {
  UserTimeAxisNoteSnapshot s;
  s.reversed = u"on";
  s.has_folder = true;
  s.folder.local_folder_id = u"f";
  s.items.resize(2);
  s.items[0].complete_at = 20;
  s.items[1].complete_at = 10;
  const std::string text = Text(s.ToJson());
  EXPECT_LT(text.find(R"("fixed":"")"), text.find(R"("reversed":"on")"));
  EXPECT_LT(text.find(R"("reversed":"on")"), text.find(R"("single_show")"));
  EXPECT_NE(text.find(R"("has_folder":true,"folder":{"local_folder_id":"f",)"
                      R"("parent_local_folder_id":"","folder_name":"","folder_icon":"",)"
                      R"("create_at":0,"fold_at":0,"expand_onoff":""},"items":[)"),
            std::string::npos);
  EXPECT_EQ(text.find("delete_at"), std::string::npos);
  UserTimeAxisNoteSnapshot back;
  back.FromJson(s.ToJson());
  EXPECT_EQ(back, s);
  EXPECT_EQ(back.ToJson(), s.ToJson());
}

TEST(NoteSnapshotsTest, EveryKindWritesWhatItReads) {
  UserNormalNoteSnapshot normal;
  normal.local_note_id = u"n";
  normal.content = u"{\"x\":1}";
  normal.vscroll_pos = 3;
  normal.has_folder = true;
  normal.folder.folder_name = u"夹";
  UserTodoNoteSnapshot todo;
  todo.items.resize(1);
  todo.items[0].doer_id = u"d";
  todo.items[0].constant_at = u"2024-01-01 10:00";
  UserTodoItemsSnapshot todo_items;
  todo_items.items.resize(3);
  todo_items.items[0].local_note_id = u"a";
  todo_items.items[1].local_note_id = u"b";
  todo_items.items[2].local_note_id = u"a";
  todo_items.items[2].local_item_id = u"i3";
  UserRemindItemsSnapshot remind_items;
  remind_items.items.resize(1);
  remind_items.items[0].remind_interval = 15;

  const auto round_trip = [](const auto& record) {
    std::decay_t<decltype(record)> back;
    back.FromJson(record.ToJson());
    EXPECT_EQ(back, record);
  };
  round_trip(normal);
  round_trip(todo);
  round_trip(todo_items);
  round_trip(remind_items);
  EXPECT_EQ(Text(todo_items.ToJson()).rfind(R"({"items":[{"local_note_id":"a","local_item_id":"",)"
                                            R"("user_id":"","content":"",)",
                                            0),
            0u);
}

TEST(NoteSnapshotsTest, ReadingRules) {
  struct Case {
    const char* name;
    std::u16string text;
    void (*check)(const UserRemindNoteSnapshot&);
  };
  const Case cases[] = {
      {"a folder that is no object still leaves the items to read",
       uR"({"title":"t","has_folder":true,"folder":null,"items":[{"content":"c"}]})",
       [](const UserRemindNoteSnapshot& s) {
         EXPECT_EQ(s.title, u"t");
         EXPECT_TRUE(s.has_folder);
         EXPECT_TRUE(s.folder.folder_name.empty());
         ASSERT_EQ(s.items.size(), 1u);
         EXPECT_EQ(s.items[0].content, u"c");
       }},
      {"a missing folder still leaves the items to read",
       uR"({"has_folder":true,"items":[{"content":"c"}]})",
       [](const UserRemindNoteSnapshot& s) { EXPECT_EQ(s.items.size(), 1u); }},
      {"an element of items that is no object is left out",
       uR"({"items":[1,{"content":"a"},null,"x",[],{"content":"b"}]})",
       [](const UserRemindNoteSnapshot& s) {
         ASSERT_EQ(s.items.size(), 2u);
         EXPECT_EQ(s.items[1].content, u"b");
       }},
      {"a folder is not read while has_folder is false",
       uR"({"has_folder":false,"folder":{"folder_name":"x"},"items":[]})",
       [](const UserRemindNoteSnapshot& s) {
         EXPECT_FALSE(s.has_folder);
         EXPECT_TRUE(s.folder.folder_name.empty());
       }},
      {"members of another type keep the field",
       uR"({"title":7,"create_at":5.0,"top_at":"5","has_folder":1,"local_sort":-1})",
       [](const UserRemindNoteSnapshot& s) {
         EXPECT_EQ(s.title, u"keep");
         EXPECT_EQ(s.create_at, 0);
         EXPECT_EQ(s.top_at, 5);
         EXPECT_FALSE(s.has_folder);
         EXPECT_EQ(s.local_sort, -1);
       }},
      {"items that are no array add nothing; items keep their order",
       uR"({"items":{"content":"c"}})",
       [](const UserRemindNoteSnapshot& s) { EXPECT_TRUE(s.items.empty()); }},
      {"an item without a member takes zero, not the one before",
       uR"({"items":[{"remind_interval":4},{"content":"b"}]})",
       [](const UserRemindNoteSnapshot& s) {
         ASSERT_EQ(s.items.size(), 2u);
         EXPECT_EQ(s.items[0].remind_interval, 4);
         EXPECT_EQ(s.items[1].remind_interval, 0);
         EXPECT_EQ(s.items[1].content, u"b");
       }},
      {"a text that is no object changes nothing", u"[1]",
       [](const UserRemindNoteSnapshot& s) { EXPECT_EQ(s.title, u"keep"); }},
      {"trailing text changes nothing", uR"({"title":"x"} 1)",
       [](const UserRemindNoteSnapshot& s) { EXPECT_EQ(s.title, u"keep"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserRemindNoteSnapshot s;
    s.title = u"keep";
    s.top_at = 5;
    s.FromJson(c.text);
    c.check(s);
  }
}

TEST(NoteSnapshotsTest, NormalNoteScrollPositionReadsAsZeroWhenAbsent) {
  UserNormalNoteSnapshot s;
  s.vscroll_pos = 8;
  s.FromJson(uR"({"title":"t"})");
  EXPECT_EQ(s.vscroll_pos, 0);
  EXPECT_EQ(s.title, u"t");
}

}  // namespace
}  // namespace zettrapad
