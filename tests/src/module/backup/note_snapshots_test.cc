/*
 * Checks the JSON that note and item snapshots are written to and read from, without a database.
 * ToJson output is compared as full text where key order matters, by member counts where
 * completeness matters, and by a round trip through FromJson elsewhere. FromJson is lenient and
 * fills an existing object, leaving most unreadable members as they were, so tests set marker
 * values first. ReadWhole is strict: it refuses damaged text and appends the items it reads to
 * those already there.
 */
#include "src/module/db/records/note_snapshots.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/base/string_util.h"
#include "src/module/data/note_data/note_bundles.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {
namespace {

std::string Text(const std::u16string& text) { return nbase::WideToUtf8(text); }

// The title holds a quote and a line break so that escaping is exercised as well. remote_note_id
// is left empty on purpose, since that decides whether its key is written.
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
  UserRemindNoteSnapshot note = RemindNote();
  note.remote_note_id = u"r1";
  // Fixes the order and presence of the keys: empty strings and zeros are written out, and a note
  // without a folder has no "folder" key but still an empty "items" array.
  EXPECT_EQ(Text(note.ToJson()),
            R"({"local_note_id":"n1","user_id":"u1","remote_note_id":"r1","title":"标题\"\n",)"
            R"("theme":"","custom_theme":"","custom_bg_color":0,"custom_style":"","display":"",)"
            R"("visibility":"","privacy":"off","top_at":5,"create_at":0,"update_at":0,)"
            R"("fold_at":0,"pos_left":0,"pos_top":0,"pos_width":0,"pos_height":0,)"
            R"("edge_hide":"","fixed":"","single_show":"","local_sort":9,)"
            R"("has_folder":false,"items":[]})");
  // Without the service's id the key is left out, as entries stored before it
  // was kept were written, and such an entry reads whole.
  EXPECT_EQ(Text(RemindNote().ToJson()).find("remote_note_id"), std::string::npos);
  UserRemindNoteSnapshot back;
  EXPECT_TRUE(back.FromJson(RemindNote().ToJson()));
  EXPECT_EQ(back, RemindNote());
}

TEST(NoteSnapshotsTest, TimeAxisNoteKeysFolderAndItemsInOrder) {
  UserTimeAxisNoteSnapshot s;
  s.reversed = u"on";
  s.has_folder = true;
  // The folder is written as an object of its own, placed between "has_folder" and "items".
  s.folder.local_folder_id = u"f";
  s.items.resize(2);
  // The completion times run from high to low, so the equality below would fail if writing or
  // reading sorted the items.
  s.items[0].complete_at = 20;
  s.items[1].complete_at = 10;
  const std::string text = Text(s.ToJson());
  // "reversed" belongs to time-axis notes alone in these texts and stands between "fixed" and
  // "single_show", keys that the kinds share.
  EXPECT_LT(text.find(R"("fixed":"")"), text.find(R"("reversed":"on")"));
  EXPECT_LT(text.find(R"("reversed":"on")"), text.find(R"("single_show")"));
  EXPECT_NE(text.find(R"("has_folder":true,"folder":{"local_folder_id":"f",)"
                      R"("parent_local_folder_id":"","folder_name":"","folder_icon":"",)"
                      R"("create_at":0,"fold_at":0,"expand_onoff":""},"items":[)"),
            std::string::npos);
  // A personal note is written without deletion stamps, while the team texts further down do have
  // them.
  EXPECT_EQ(text.find("delete_at"), std::string::npos);
  UserTimeAxisNoteSnapshot back;
  back.FromJson(s.ToJson());
  EXPECT_EQ(back, s);
  // Comparing the text as well as the object also catches a difference in what is written that
  // equality of fields would not show.
  EXPECT_EQ(back.ToJson(), s.ToJson());
}

TEST(NoteSnapshotsTest, EveryKindWritesWhatItReads) {
  UserNormalNoteSnapshot normal;
  normal.local_note_id = u"n";
  // The content is itself JSON but is stored as a string, so its quotes are escaped and it must
  // come back as the same text.
  normal.content = u"{\"x\":1}";
  normal.vscroll_pos = 3;
  normal.has_folder = true;
  normal.folder.folder_name = u"夹";
  UserTodoNoteSnapshot todo;
  todo.items.resize(1);
  todo.items[0].doer_id = u"d";
  todo.items[0].constant_at = u"2024-01-01 10:00";
  UserTodoItemsSnapshot todo_items;
  // The items belong to notes a, b and a again. Equality after the round trip shows that they are
  // not grouped by note.
  todo_items.items.resize(3);
  todo_items.items[0].local_note_id = u"a";
  todo_items.items[1].local_note_id = u"b";
  todo_items.items[2].local_note_id = u"a";
  todo_items.items[2].local_item_id = u"i3";
  UserRemindItemsSnapshot remind_items;
  remind_items.items.resize(1);
  remind_items.items[0].remind_interval = 15;

  const auto round_trip = [](const auto& record) {
    // decltype(record) is a const reference; decay_t strips both so that back is a fresh object
    // that can be filled.
    std::decay_t<decltype(record)> back;
    back.FromJson(record.ToJson());
    EXPECT_EQ(back, record);
  };
  round_trip(normal);
  round_trip(todo);
  round_trip(todo_items);
  round_trip(remind_items);
  // A document of loose items names the note of each item first, since there is no surrounding
  // note to tell it.
  EXPECT_EQ(Text(todo_items.ToJson())
                .rfind(R"({"items":[{"local_note_id":"a","local_item_id":"",)"
                       R"("user_id":"","content":"",)",
                       0),
            0u);
}

TEST(NoteSnapshotsTest, ReadingRules) {
  struct Case {
    const char* name;
    std::u16string text;
    // A plain function pointer, which the lambdas below convert to because they capture nothing. A
    // check can therefore look only at the snapshot it is given.
    void (*check)(const UserRemindNoteSnapshot&);
  };
  // One bad part does not spoil the rest: a wrong folder, item or member is passed over and
  // reading goes on. Only a root that is no object, or text that does not parse as a whole, leaves
  // the snapshot entirely as it was.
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
         // Of six elements the number, null, string and empty array are dropped, so "b" moves from
         // index 5 to index 1.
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
         // 5.0 is written as a fraction and so is not taken as an integer, although its value is
         // whole; the field keeps its initial 0.
         EXPECT_EQ(s.create_at, 0);
         EXPECT_EQ(s.top_at, 5);
         // The number 1 is not accepted as true.
         EXPECT_FALSE(s.has_folder);
         // Negative integers are valid, so this is the one member of the text that is taken.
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
         // Each element starts from a new item, so the 4 of the first does not carry over to the
         // second.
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
    // The markers make a skipped member visible: "keep" is still there if the title was not taken
    // from the text.
    s.title = u"keep";
    s.top_at = 5;
    s.FromJson(c.text);
    c.check(s);
  }
}

TEST(NoteSnapshotsTest, NormalNoteScrollPositionReadsAsZeroWhenAbsent) {
  UserNormalNoteSnapshot s;
  // An exception to the rule that an absent member leaves its field alone: the 8 set here is reset
  // to 0, while the title is read as usual.
  s.vscroll_pos = 8;
  s.FromJson(uR"({"title":"t"})");
  EXPECT_EQ(s.vscroll_pos, 0);
  EXPECT_EQ(s.title, u"t");
}

// Members of the root and of the first element of "items".
struct Members {
  // Zero also stands for "not there": a normal note has no "items", so its second number stays 0.
  size_t root = 0;
  size_t item = 0;
  bool operator==(const Members&) const = default;
};
// Text that does not parse gives two zeros, which match none of the expected counts. The root is
// taken to be an object, as ToJson writes it.
Members Count(const std::u16string& text) {
  JsonDocument document;
  Members m;
  if (!ParseJson(text, document)) return m;
  m.root = document.MemberCount();
  const JsonValue* items = nullptr;
  if (GetJsonArray(document, u"items", &items) && !items->Empty())
    m.item = (*items)[0].MemberCount();
  return m;
}

// One default item is enough for counting, because members are written out even when empty or
// zero. It works for a type that has an items vector.
template <class Snapshot>
Snapshot WithOneItem() {
  Snapshot s;
  s.items.resize(1);
  return s;
}

TEST(NoteSnapshotsTest, EveryKindWritesAllItsMembers) {
  TeamNormalNoteSnapshot team_normal;
  // With has_folder set the "folder" key is written and counted. The other notes in the table have
  // no folder and are one key shorter for it.
  team_normal.has_folder = true;
  UserNormalNoteSnapshot user_normal;
  user_normal.has_folder = true;
  struct Case {
    const char* name;
    std::u16string text;
    Members members;
  };
  // The personal remind note has 24 members, the ones spelled out in the first test less
  // remote_note_id, which is empty here; a time-axis note has 25 because of "reversed". For a
  // personal to-do item the counts are 42 inside a note, 44 in a list of loose items and 41 in a
  // backup, and the other kinds show the same steps of two more and one less. Forgetting a new
  // field in one of the writers breaks that pattern.
  const Case cases[] = {
      {"personal normal note in a folder", user_normal.ToJson(), {27, 0}},
      {"team normal note in a folder", team_normal.ToJson(), {27, 0}},
      {"personal to-do note", WithOneItem<UserTodoNoteSnapshot>().ToJson(), {24, 42}},
      {"team to-do note", WithOneItem<TeamTodoNoteSnapshot>().ToJson(), {24, 46}},
      {"personal remind note", WithOneItem<UserRemindNoteSnapshot>().ToJson(), {24, 23}},
      {"team remind note", WithOneItem<TeamRemindNoteSnapshot>().ToJson(), {24, 25}},
      {"personal time-axis note", WithOneItem<UserTimeAxisNoteSnapshot>().ToJson(), {25, 15}},
      {"team time-axis note", WithOneItem<TeamTimeAxisNoteSnapshot>().ToJson(), {25, 17}},
      {"personal to-do items", WithOneItem<UserTodoItemsSnapshot>().ToJson(), {1, 44}},
      {"team to-do items", WithOneItem<TeamTodoItemsSnapshot>().ToJson(), {1, 48}},
      {"personal remind items", WithOneItem<UserRemindItemsSnapshot>().ToJson(), {1, 25}},
      {"team remind items", WithOneItem<TeamRemindItemsSnapshot>().ToJson(), {1, 27}},
      {"personal time-axis items", WithOneItem<UserTimeAxisItemsSnapshot>().ToJson(), {1, 17}},
      {"team time-axis items", WithOneItem<TeamTimeAxisItemsSnapshot>().ToJson(), {1, 19}},
      {"backup of personal to-do items", WithOneItem<TodoItemsBackup>().ToJson(), {1, 41}},
      {"backup of team to-do items", WithOneItem<TeamTodoItemsBackup>().ToJson(), {1, 45}},
      {"backup of personal remind items", WithOneItem<RemindItemsBackup>().ToJson(), {1, 22}},
      {"backup of team remind items", WithOneItem<TeamRemindItemsBackup>().ToJson(), {1, 24}},
      {"backup of personal time-axis items", WithOneItem<TimeAxisItemsBackup>().ToJson(), {1, 14}},
      {"backup of team time-axis items", WithOneItem<TeamTimeAxisItemsBackup>().ToJson(), {1, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Members m = Count(c.text);
    EXPECT_EQ(m.root, c.members.root);
    EXPECT_EQ(m.item, c.members.item);
  }
}

TEST(NoteSnapshotsTest, ItemDocumentsRoundTripAndAppend) {
  // A team backup item keeps its delete_at, so the 8 set below must survive, while the personal
  // to-do backup checked afterwards has no such key.
  TeamTodoItemsBackup todo = WithOneItem<TeamTodoItemsBackup>();
  todo.items[0].notify_user_ids = u"u1";
  todo.items[0].delete_at = 8;
  todo.items[0].constant_times = 3;
  TeamTodoItemsBackup back;
  ASSERT_TRUE(back.ReadWhole(todo.ToJson()));
  EXPECT_EQ(back, todo);
  EXPECT_EQ(Text(WithOneItem<TodoItemsBackup>().ToJson()).find("delete_at"), std::string::npos);

  // Shows that ReadWhole adds to the list: two items plus three give five, with "second" still at
  // index 1 and "third" following at index 2. A caller that wants just the items of the text has
  // to start from an empty object.
  TimeAxisItemsBackup two;
  two.items.resize(2);
  two.items[1].content = u"second";
  TimeAxisItemsBackup three;
  three.items.resize(3);
  three.items[0].content = u"third";
  ASSERT_TRUE(two.ReadWhole(three.ToJson()));
  ASSERT_EQ(two.items.size(), 5u);
  EXPECT_EQ(two.items[1].content, u"second");
  EXPECT_EQ(two.items[2].content, u"third");
  // A refused text must leave the list untouched, with no partly read items, so the size is still
  // five after the loop.
  for (const std::u16string& text : {std::u16string(uR"({"items":{}})"),
                                     std::u16string(uR"({"items":[{},]})"), std::u16string()}) {
    EXPECT_FALSE(two.ReadWhole(text)) << Text(text);
  }
  EXPECT_EQ(two.items.size(), 5u);
}

TEST(NoteSnapshotsTest, TeamTimeAxisNoteInAFolder) {
  TeamTimeAxisNoteSnapshot s;
  s.remote_note_id = u"r";
  s.team_id = u"T";
  s.title = u"a\"b\n\u001f轴";
  s.reversed = u"on";
  s.has_folder = true;
  s.folder.remote_folder_id = u"f";
  s.items.resize(1);
  s.items[0].remote_item_id = u"i";
  s.items[0].remind_user_ids = u"u1,u2";
  s.items[0].complete_at = 7;
  // Team keys say "remote" where the personal ones say "local", both for the note and for the
  // folder, and items carry remind_user_ids and delete_at in addition.
  EXPECT_EQ(Text(s.ToJson()),
            R"({"remote_note_id":"r","team_id":"T","title":"a\"b\n\u001F轴","theme":"",)"
            R"("custom_theme":"","custom_bg_color":0,"custom_style":"","display":"",)"
            R"("visibility":"","top_at":0,"create_at":0,"update_at":0,"fold_at":0,)"
            R"("delete_at":0,"pos_left":0,"pos_top":0,"pos_width":0,"pos_height":0,)"
            R"("edge_hide":"","fixed":"","reversed":"on","single_show":"","local_sort":0,)"
            R"("has_folder":true,"folder":{"remote_folder_id":"f",)"
            R"("parent_remote_folder_id":"","folder_name":"","folder_icon":"","create_at":0,)"
            R"("fold_at":0,"expand_onoff":""},"items":[{"remote_item_id":"i","content":"",)"
            R"("priority":"","remind_sms":"","remind_desktop_popup":"",)"
            R"("remind_mobile_popup":"","remind_year":0,"remind_month":0,"remind_day":0,)"
            R"("remind_hour":0,"remind_minute":0,"remind_user_ids":"u1,u2","create_at":0,)"
            R"("update_at":0,"delete_at":0,"next_remind_at":0,"complete_at":7}]})");
  TeamTimeAxisNoteSnapshot back;
  back.FromJson(s.ToJson());
  EXPECT_EQ(back.ToJson(), s.ToJson());
  EXPECT_EQ(back.items[0].remind_user_ids, u"u1,u2");

  // The personal reader takes the shared keys, not the team's ids.
  UserTimeAxisNoteSnapshot personal;
  // Matching goes by key name. The title and the items are shared, but "remote_note_id" does not
  // fill local_note_id, so a team text read as a personal note arrives without ids.
  personal.FromJson(s.ToJson());
  EXPECT_EQ(personal.title, s.title);
  EXPECT_TRUE(personal.local_note_id.empty());
  EXPECT_TRUE(personal.folder.local_folder_id.empty());
  ASSERT_EQ(personal.items.size(), 1u);
  EXPECT_EQ(personal.items[0].complete_at, 7);
}

TEST(NoteSnapshotsTest, TeamKindsWriteWhatTheyRead) {
  TeamTodoNoteSnapshot todo = WithOneItem<TeamTodoNoteSnapshot>();
  todo.items[0].notify_user_ids = u"u1";
  // JSON kept inside a string member; the last check of this test looks for its quotes in escaped
  // form.
  todo.items[0].assignment_extra_data = uR"({"k":"v"})";
  todo.items[0].constant_at = u"2024-01-01";
  TeamRemindItemsSnapshot remind = WithOneItem<TeamRemindItemsSnapshot>();
  remind.items[0].remote_note_id = u"n";
  remind.items[0].remind_interval = 5;
  TeamNormalNoteSnapshot normal;
  normal.content = u"c";
  normal.vscroll_pos = 4;
  // Compares the written texts, not the objects, so it shows that what is written once is written
  // the same after being read.
  const auto again = [](const auto& record) {
    std::decay_t<decltype(record)> back;
    back.FromJson(record.ToJson());
    EXPECT_EQ(back.ToJson(), record.ToJson());
  };
  again(todo);
  again(remind);
  again(normal);
  EXPECT_NE(Text(todo.ToJson()).find(R"("assignment_extra_data":"{\"k\":\"v\"}")"),
            std::string::npos);
}

TEST(NoteSnapshotsTest, MembersOfAnotherTypeOrFormAreNotTaken) {
  struct Case {
    std::u16string text;
    int64_t create_at;
    std::u16string title;
  };
  // 5.0 and 1e3 are whole in value but not written as integers, and 9223372036854775808 is 2^63,
  // one more than int64_t can hold, so create_at stays 3. For a key given twice the first value
  // counts, which gives "a" and not "b".
  const Case cases[] = {
      {uR"({"create_at":5.0})", 3, u"keep"},
      {uR"({"create_at":1e3})", 3, u"keep"},
      {uR"({"create_at":"5"})", 3, u"keep"},
      {uR"({"create_at":9223372036854775808})", 3, u"keep"},
      {uR"({"create_at":-1})", -1, u"keep"},
      {uR"({"title":7})", 3, u"keep"},
      {uR"({"title":"a","title":"b"})", 3, u"a"},
      {u"{\"title\":\"a\"}\u0000 trailing", 3, u"a"},
      {u"", 3, u"keep"},
      {u"null", 3, u"keep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.text));
    TeamRemindNoteSnapshot s;
    // Both markers differ from the type's defaults and from the values in the texts, so a field
    // that was cleared can be told from one that was left alone.
    s.create_at = 3;
    s.title = u"keep";
    s.FromJson(c.text);
    EXPECT_EQ(s.create_at, c.create_at);
    EXPECT_EQ(s.title, c.title);
  }
}

}  // namespace
}  // namespace zettrapad
