// The change writers of the personal notes (one table over the 28), the
// move, the delete, the window-state and order setters and the normal note's
// content.
#include <functional>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "tests/src/module/db/tables/user_notes_fixture.h"

namespace zettrapad {
namespace {

// The writers of one kind.
struct KindWriters {
  const char* table;
  const char* prefix;  // of the operation names
  int obj_type;
  bool (DataDB::*theme)(const UserNoteModifyThemeDetails&, const std::u16string&);
  bool (DataDB::*privacy)(const UserNoteModifyPrivacyDetails&, const std::u16string&);
  bool (DataDB::*title)(const UserNoteModifyTitleDetails&, const std::u16string&);
  bool (DataDB::*visibility)(const UserNoteModifyVisibilityDetails&, const std::u16string&);
  bool (DataDB::*top)(const UserNoteModifyTopDetails&, const std::u16string&);
  bool (DataDB::*move)(const UserNoteMoveDetails&, const std::u16string&);
  bool (DataDB::*remove)(const UserNoteDeleteDetails&, const std::u16string&);
};

#define ZP_KIND_WRITERS(Kind, table, prefix, obj_type)                                 \
  KindWriters {                                                                        \
    table, prefix, obj_type, &DataDB::User##Kind##NoteModifyTheme,                     \
        &DataDB::User##Kind##NoteModifyPrivacy, &DataDB::User##Kind##NoteModifyTitle,  \
        &DataDB::User##Kind##NoteModifyVisibility, &DataDB::User##Kind##NoteModifyTop, \
        &DataDB::User##Kind##NoteMoveToUser, &DataDB::User##Kind##NoteDelete           \
  }

const std::vector<KindWriters>& Kinds() {
  static const std::vector<KindWriters> kinds = {
      ZP_KIND_WRITERS(Normal, "user_normal_notes", "user_normal_note_", 2),
      ZP_KIND_WRITERS(Todo, "user_todo_notes", "user_todo_note_", 3),
      ZP_KIND_WRITERS(Remind, "user_remind_notes", "user_remind_note_", 5),
      ZP_KIND_WRITERS(TimeAxis, "user_timeaxis_notes", "user_timeaxis_note_", 7),
  };
  return kinds;
}

// One change of a note: how to make it, what the row holds after it.
struct Change {
  const char* operation;  // after the kind's prefix
  int opr_type;
  std::string columns;
  std::string after;
  // Writes the change of |id|; the payload's JSON into |details|.
  std::function<bool(DataDB&, const KindWriters&, const std::u16string& id, std::u16string*)> write;
};

template <class Details, class Writer>
bool Write(DataDB& db, Writer writer, Details details, const std::u16string& id,
           std::u16string* json) {
  details.local_note_id = id;
  *json = details.ToJson();
  return (db.*writer)(details, u"me");
}

std::vector<Change> Changes() {
  UserNoteModifyThemeDetails theme;
  theme.update_at = 5000;
  theme.pre_modify_info.theme = u"old";
  theme.modify_info = {u"theme9", u"custom9", -(int64_t{1} << 35), u"style9"};
  UserNoteModifyPrivacyDetails privacy;
  privacy.update_at = 5001;
  privacy.modify_info.privacy = u"on";
  UserNoteModifyTitleDetails title;
  title.update_at = 5002;
  title.modify_info.title = u"标题 'x'";
  UserNoteModifyVisibilityDetails visibility;
  visibility.update_at = 5003;
  visibility.modify_info.visibility = u"off";
  UserNoteModifyTopDetails top;
  top.update_at = 5004;
  top.modify_info.top_at = int64_t{1} << 42;
  UserNoteMoveDetails move;
  move.update_at = 5005;
  move.modify_info = {u"f1", 77};
  UserNoteDeleteDetails remove;
  remove.delete_at = 6000;
  return {
      {"modify_theme", 1, "theme, custom_theme, custom_bg_color, custom_style, update_at",
       "theme9|custom9|-34359738368|style9|5000",
       [=](DataDB& db, const KindWriters& k, const std::u16string& id, std::u16string* json) {
         return Write(db, k.theme, theme, id, json);
       }},
      {"modify_privacy", 1, "privacy, update_at", "on|5001",
       [=](DataDB& db, const KindWriters& k, const std::u16string& id, std::u16string* json) {
         return Write(db, k.privacy, privacy, id, json);
       }},
      {"modify_title", 1, "title, update_at", "标题 'x'|5002",
       [=](DataDB& db, const KindWriters& k, const std::u16string& id, std::u16string* json) {
         return Write(db, k.title, title, id, json);
       }},
      {"modify_visibility", 1, "visibility, update_at", "off|5003",
       [=](DataDB& db, const KindWriters& k, const std::u16string& id, std::u16string* json) {
         return Write(db, k.visibility, visibility, id, json);
       }},
      {"modify_top", 1, "top_at, update_at", "4398046511104|5004",
       [=](DataDB& db, const KindWriters& k, const std::u16string& id, std::u16string* json) {
         return Write(db, k.top, top, id, json);
       }},
      {"move_to_user", 1, "local_folder_id, remote_folder_id, fold_at, update_at", "f1|r1|77|5005",
       [=](DataDB& db, const KindWriters& k, const std::u16string& id, std::u16string* json) {
         return Write(db, k.move, move, id, json);
       }},
      // update_at stays as the move before it left it.
      {"delete", 2, "delete_at, update_at", "6000|5005",
       [=](DataDB& db, const KindWriters& k, const std::u16string& id, std::u16string* json) {
         return Write(db, k.remove, remove, id, json);
       }},
  };
}

class UserNoteWritersTest : public UserNotesTest {};

TEST_F(UserNoteWritersTest, EveryWriterChangesItsRowAndLogsItsOperation) {
  StoreNotes(u"n1");
  StoreFolder(u"f1", u"r1", 0);
  for (const KindWriters& kind : Kinds()) {
    for (const Change& change : Changes()) {
      const std::string name = std::string(kind.prefix) + change.operation;
      SCOPED_TRACE(name);
      const std::string before = Column(kind.table, "*");
      std::u16string json;
      lines.clear();

      // A log row that cannot be written takes the change back.
      FailOn("INSERT", "operations_v1");
      EXPECT_FALSE(change.write(db, kind, u"n1", &json));
      Exec("DROP TRIGGER fail_operations_v1_INSERT");
      EXPECT_EQ(Column(kind.table, "*"), before);
      // A note that does not exist writes nothing.
      EXPECT_FALSE(change.write(db, kind, u"missing", &json));
      EXPECT_EQ(Count("operations_v1"), "0");
      EXPECT_EQ(lines.size(), 2u) << AllLines();

      ASSERT_TRUE(change.write(db, kind, u"n1", &json));
      EXPECT_EQ(Column(kind.table, change.columns), change.after);
      const std::string infos =
          "{\"opr_infos\":[{\"obj_type\":" + std::to_string(kind.obj_type) +
          ",\"obj_id\":\"n1\",\"opr_type\":" + std::to_string(change.opr_type) + "}]}";
      EXPECT_EQ(LogRows(),
                std::vector<std::string>{name + "|" + infos + "|" + nbase::WideToUtf8(json)});
      Exec("DELETE FROM operations_v1");
    }
  }
}

TEST_F(UserNoteWritersTest, MoveTakesOnlyALiveFolder) {
  StoreNotes(u"n1");
  StoreFolder(u"new", u"", 0);  // not uploaded yet
  StoreFolder(u"binned", u"r2", 99);
  UserNoteMoveDetails move;
  move.local_note_id = u"n1";
  move.update_at = 10;
  move.modify_info = {u"new", 11};
  ASSERT_TRUE(db.UserTodoNoteMoveToUser(move, u"me"));
  EXPECT_EQ(Column("user_todo_notes", "local_folder_id, remote_folder_id, fold_at"), "new||11");

  move.modify_info = {u"", 12};
  ASSERT_TRUE(db.UserTodoNoteMoveToUser(move, u"me"));
  EXPECT_EQ(Column("user_todo_notes", "local_folder_id, remote_folder_id, fold_at"), "||12");

  ExpectFailures({
      {"missing folder",
       [&] {
         move.modify_info = {u"gone", 13};
         return db.UserTodoNoteMoveToUser(move, u"me");
       },
       "个人文件夹：查询数据出现错误，错误码101，ID为gone"},
      {"folder in the recycle bin",
       [&] {
         move.modify_info = {u"binned", 14};
         return db.UserTodoNoteMoveToUser(move, u"me");
       },
       "个人文件夹：查询数据出现错误，错误码101，ID为binned"},
  });
  EXPECT_EQ(Column("user_todo_notes", "local_folder_id, fold_at"), "|12");
  EXPECT_EQ(Count("operations_v1"), "2");
}

TEST_F(UserNoteWritersTest, DeleteMarksEveryItemOfTheNote) {
  StoreNotes(u"n1");
  ASSERT_TRUE(db.InsertUserRemindItem(Item(UserRemindItemTable(), u"live", u"n1")));
  ASSERT_TRUE(db.InsertUserRemindItem(Item(UserRemindItemTable(), u"earlier", u"n1", 55)));
  ASSERT_TRUE(db.InsertUserRemindItem(Item(UserRemindItemTable(), u"other", u"n2")));
  const std::string note_update_at = Column("user_remind_notes", "update_at");
  UserNoteDeleteDetails remove;
  remove.local_note_id = u"n1";
  remove.delete_at = 9000;
  ASSERT_TRUE(db.UserRemindNoteDelete(remove, u"me"));
  EXPECT_EQ(Column("user_remind_notes", "delete_at, update_at"), "9000|" + note_update_at);
  EXPECT_EQ(Raw("SELECT local_item_id, delete_at FROM user_remind_items ORDER BY local_item_id"),
            (std::vector<std::string>{"earlier|9000", "live|9000", "other|0"}));

  // A failing item mark leaves the note live too.
  FailOn("UPDATE", "user_timeaxis_items");
  ASSERT_TRUE(db.InsertUserTimeAxisItem(Item(UserTimeAxisItemTable(), u"t", u"n1")));
  EXPECT_FALSE(db.UserTimeAxisNoteDelete(remove, u"me"));
  EXPECT_EQ(Column("user_timeaxis_notes", "delete_at"), "0");
  EXPECT_EQ(Count("operations_v1"), "1");
}

TEST_F(UserNoteWritersTest, PlacementShiftsTheLiveNotesOfEveryKind) {
  StoreNotes(u"a", 1);
  StoreNotes(u"b", 5);
  StoreNotes(u"c", 9);
  Exec("UPDATE user_remind_notes SET delete_at=1 WHERE local_note_id='b'");
  auto sorts = [&] {
    std::string all;
    for (const char* table :
         {"user_normal_notes", "user_todo_notes", "user_remind_notes", "user_timeaxis_notes"}) {
      for (const std::string& row : Raw(std::string("SELECT local_note_id || local_sort FROM ") +
                                        table + " ORDER BY local_note_id")) {
        all += (all.empty() ? "" : " ") + row;
      }
    }
    return all;
  };
  ASSERT_TRUE(db.PlaceUserTodoNoteInLocalSort(u"c", 5, true));
  EXPECT_EQ(sorts(), "a1 b6 c10 a1 b6 c5 a1 b5 c10 a1 b6 c10");
  ASSERT_TRUE(db.PlaceUserNormalNoteInLocalSort(u"a", 6, false));
  EXPECT_EQ(sorts(), "a6 b5 c10 a0 b5 c4 a0 b5 c10 a0 b5 c10");

  // When the last table's shift fails, none has moved.
  const std::string before = sorts();
  FailOn("UPDATE", "user_timeaxis_notes");
  EXPECT_FALSE(db.PlaceUserRemindNoteInLocalSort(u"a", 3, true));
  EXPECT_EQ(sorts(), before);
  EXPECT_EQ(Count("operations_v1"), "0");
}

TEST_F(UserNoteWritersTest, WindowStateStaysLocal) {
  StoreNotes(u"n1");
  const std::string update_at = Column("user_todo_notes", "update_at");
  UserNoteFlagChange flag;
  flag.local_note_id = u"n1";
  flag.update_at = 777;
  flag.new_value = u"on";
  UserNotePositionChange position;
  position.local_note_id = u"n1";
  position.update_at = 777;
  position.new_value = {-5, int64_t{1} << 33, 300, 400};
  ASSERT_TRUE(db.SetUserTodoNoteSingleShow(flag));
  ASSERT_TRUE(db.SetUserTodoNoteFixed(flag));
  flag.new_value = u"auto";
  ASSERT_TRUE(db.SetUserTodoNoteEdgeHide(flag));
  ASSERT_TRUE(db.SetUserTodoNotePosition(position));
  EXPECT_EQ(Column("user_todo_notes",
                   "single_show, fixed, edge_hide, pos_left, pos_top, pos_width, pos_height, "
                   "update_at"),
            "on|on|auto|-5|8589934592|300|400|" + update_at);

  flag.new_value = u"off";
  ASSERT_TRUE(db.SetUserTimeAxisNoteReversed(flag));
  EXPECT_EQ(Column("user_timeaxis_notes", "reversed, update_at"), "off|777");
  EXPECT_EQ(Count("operations_v1"), "0");

  FailOn("UPDATE", "user_normal_notes");
  ExpectFailures({{"single show", [&] { return db.SetUserNormalNoteSingleShow(flag); },
                   "个人普通便签：更新数据出现错误，错误码为19，ID为n1"}});
}

TEST_F(UserNoteWritersTest, ContentChangeKeepAndRestore) {
  StoreNotes(u"n1");
  UserNormalNoteOriginalContentChange keep;
  keep.local_note_id = u"n1";
  keep.new_value = {u"draft", u"first", 123};
  ASSERT_TRUE(db.SaveUserNormalNoteOriginalContent(keep));
  const std::string text = Column("user_normal_notes", "text");
  EXPECT_EQ(
      Column("user_normal_notes", "body, original_content, original_content_save_at, update_at"),
      "draft|first|123|1000");

  ASSERT_TRUE(db.RestoreUserNormalNoteOriginalContent(u"n1"));
  EXPECT_EQ(
      Column("user_normal_notes", "body, original_content, original_content_save_at, update_at"),
      "first||0|1000");
  EXPECT_EQ(Column("user_normal_notes", "text"), text);
  // Nothing kept: the body stays.
  ASSERT_TRUE(db.RestoreUserNormalNoteOriginalContent(u"n1"));
  EXPECT_EQ(Column("user_normal_notes", "body"), "first");
  EXPECT_EQ(Count("operations_v1"), "0");

  ASSERT_TRUE(db.SaveUserNormalNoteOriginalContent(keep));
  UserNormalNoteModifyContentDetails content;
  content.local_note_id = u"n1";
  content.update_at = 4444;
  content.modify_info = {uR"({"content":[{"type":0,"text":"新"},{"type":2}]})", 4444};
  ASSERT_TRUE(db.UserNormalNoteModifyContent(content, u"me"));
  EXPECT_EQ(Column("user_normal_notes",
                   "local_at, original_content, original_content_save_at, text, update_at"),
            "4444||0|新|4444");
  ASSERT_EQ(LogRows().size(), 1u);
  EXPECT_TRUE(LogRows()[0].starts_with("user_normal_note_modify_content|")) << LogRows()[0];

  content.modify_info.content = u"{broken";
  ASSERT_TRUE(db.UserNormalNoteModifyContent(content, u"me"));
  EXPECT_EQ(Column("user_normal_notes", "body, text"), "{broken|");

  Exec("BEGIN");
  ASSERT_TRUE(db.SetUserNormalNoteVscrollPos(u"n1", -(int64_t{1} << 40)));
  Exec("COMMIT");
  EXPECT_EQ(Column("user_normal_notes", "vscroll_pos"), "-1099511627776");
}

}  // namespace
}  // namespace zettrapad
