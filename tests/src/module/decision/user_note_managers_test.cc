#include "src/module/decision/user_note_managers.h"

#include <functional>

#include "src/module/decision/personal_managers.h"
#include "src/module/decision/user_todo_note_manager.h"
#include "tests/src/module/decision/personal_ops_fixture.h"

namespace zettrapad::test {
namespace {

UserNoteModifyTitleDetails Title(const std::u16string& id, const std::u16string& title) {
  UserNoteModifyTitleDetails d;
  d.local_note_id = id;
  d.update_at = 77;
  d.modify_info.title = title;
  return d;
}

// One manager and the table its notes live in.
struct KindCase {
  const char* key;
  const char* table;
  const char* log_prefix;
  int obj_type;
  std::function<void(const std::u16string& id)> store;
  std::function<void(const ResultCallbackList&, const UserNoteModifyTitleDetails&)> title;
  std::function<void(const ResultCallbackList&, const UserNoteDeleteDetails&, bool)> remove;
  std::function<void(const ResultCallbackList&, const UserNoteModifyTopDetails&)> top;
};

class UserNoteManagersTest : public PersonalOpsTest {
 protected:
  static std::vector<KindCase> Kinds();
};

std::vector<KindCase> UserNoteManagersTest::Kinds() {
  auto* normal = &DecisionManagerForUserNormalNote::GetInstance();
  auto* remind = &DecisionManagerForUserRemindNote::GetInstance();
  auto* axis = &DecisionManagerForUserTimeAxisNote::GetInstance();
  auto* todo = &DecisionManagerForUserTodoNote::GetInstance();
  return {
      {"normal_note", "user_normal_notes", "user_normal_note", 2,
       [](const std::u16string& id) {
         ASSERT_TRUE(Db().InsertUserNormalNote(UserRow(UserNormalNoteTable(), id)));
       },
       [=](auto& l, auto& d) { normal->ModifyTitle(l, d); },
       [=](auto& l, auto& d, bool r) { normal->DeleteNote(l, d, r); },
       [=](auto& l, auto& d) { normal->ModifyTop(l, d); }},
      {"remind_note", "user_remind_notes", "user_remind_note", 5,
       [](const std::u16string& id) {
         ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), id)));
       },
       [=](auto& l, auto& d) { remind->ModifyTitle(l, d); },
       [=](auto& l, auto& d, bool r) { remind->DeleteNote(l, d, r); },
       [=](auto& l, auto& d) { remind->ModifyTop(l, d); }},
      {"timeline_note", "user_timeaxis_notes", "user_timeaxis_note", 7,
       [](const std::u16string& id) {
         ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), id)));
       },
       [=](auto& l, auto& d) { axis->ModifyTitle(l, d); },
       [=](auto& l, auto& d, bool r) { axis->DeleteNote(l, d, r); },
       [=](auto& l, auto& d) { axis->ModifyTop(l, d); }},
      {"todo_note", "user_todo_notes", "user_todo_note", 3,
       [](const std::u16string& id) {
         ASSERT_TRUE(Db().InsertUserTodoNote(UserRow(UserTodoNoteTable(), id)));
       },
       [=](auto& l, auto& d) { todo->ModifyTitle(l, d); },
       [=](auto& l, auto& d, bool r) { todo->DeleteNote(l, d, r); },
       [=](auto& l, auto& d) { todo->ModifyTop(l, d); }},
  };
}

TEST_F(UserNoteManagersTest, ChangesWriteTheRowAndItsLogRowAndAnswerLater) {
  for (const KindCase& kind : Kinds()) {
    SCOPED_TRACE(kind.key);
    ClearAll();
    kind.store(u"n");
    kind.title({Recorder("first"), Recorder("second")}, Title(u"n", u"新标题"));
    EXPECT_TRUE(events_.empty()) << "answered inside the call";
    RunUi();
    EXPECT_EQ(events_, (std::vector<std::string>{"first true 操作成功", "second true 操作成功"}));
    EXPECT_EQ(Raw(std::string("SELECT title, update_at FROM ") + kind.table),
              std::vector<std::string>{"新标题|77"});
    EXPECT_EQ(LogRows(), std::vector<std::string>{std::string(kind.log_prefix) +
                                                  "_modify_title|wait_sync|" + Text(kAccount) +
                                                  "|" + std::to_string(kind.obj_type) + ":n:1"});

    // An empty list still writes.
    UserNoteModifyTopDetails top;
    top.local_note_id = u"n";
    top.modify_info.top_at = 9;
    kind.top({}, top);
    RunUi();
    EXPECT_EQ(Raw(std::string("SELECT top_at FROM ") + kind.table), std::vector<std::string>{"9"});
    EXPECT_EQ(LogRows().size(), 2u);
  }
}

TEST_F(UserNoteManagersTest, RefusalsChangeNothing) {
  for (const KindCase& kind : Kinds()) {
    SCOPED_TRACE(kind.key);
    ClearAll();
    kind.store(u"n");
    Exec(std::string("UPDATE ") + kind.table + " SET title='旧'");
    events_.clear();
    kind.title({Recorder()}, Title(u"missing", u"x"));
    FailOn("INSERT", "operations_v1");
    kind.title({Recorder()}, Title(u"n", u"x"));
    kind.remove({Recorder()}, UserNoteDeleteDetails{u"n", 5}, false);
    Exec("DROP TRIGGER temp.injected_failure");
    RunUi();
    EXPECT_EQ(events_,
              (std::vector<std::string>{"callback false 便签已经不存在",
                                        "callback false 修改数据失败", "callback false 删除失败"}));
    EXPECT_EQ(Raw(std::string("SELECT title, delete_at FROM ") + kind.table),
              std::vector<std::string>{"旧|0"});
    EXPECT_TRUE(LogRows().empty());
  }
}

TEST_F(UserNoteManagersTest, DeleteKeepsTheNoteInTheRecycleBinOrRefuses) {
  for (const KindCase& kind : Kinds()) {
    SCOPED_TRACE(kind.key);
    ClearAll();
    kind.store(u"a");
    kind.store(u"b");
    kind.remove({Recorder("bin")}, UserNoteDeleteDetails{u"a", 5}, true);
    kind.remove({Recorder("plain")}, UserNoteDeleteDetails{u"b", 6}, false);
    RunUi();
    EXPECT_EQ(events_, (std::vector<std::string>{"bin true 操作成功", "plain true 操作成功"}));
    EXPECT_EQ(Raw(std::string("SELECT local_note_id, delete_at FROM ") + kind.table +
                  " ORDER BY local_note_id"),
              (std::vector<std::string>{"a|5", "b|6"}));
    EXPECT_EQ(
        Raw("SELECT operation, state FROM recycles_v1"),
        std::vector<std::string>{"recycle_" + std::string(kind.log_prefix) + "|wait_recover"});

    // The recycle row cannot be stored: neither the delete nor its log row stays.
    ClearAll();
    kind.store(u"c");
    FailOn("INSERT", "recycles_v1");
    kind.remove({Recorder("failed")}, UserNoteDeleteDetails{u"c", 7}, true);
    Exec("DROP TRIGGER temp.injected_failure");
    // The recycle row cannot be built (no such note): refused the same way.
    kind.remove({Recorder("unbuilt")}, UserNoteDeleteDetails{u"missing", 7}, true);
    RunUi();
    EXPECT_EQ(events_,
              (std::vector<std::string>{"failed false 删除失败", "unbuilt false 删除失败"}));
    EXPECT_EQ(Raw(std::string("SELECT delete_at FROM ") + kind.table),
              std::vector<std::string>{"0"});
    EXPECT_TRUE(LogRows().empty());
    EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1"), std::vector<std::string>{"0"});
  }
}

TEST_F(UserNoteManagersTest, NewNoteIsCentredAndPlacedInALiveFolder) {
  StoreUserFolder(u"f");
  auto& normal = DecisionManagerForUserNormalNote::GetInstance();
  normal.CreateNote({NoteRecorder()}, u"f", true, false);
  normal.CreateNote({NoteRecorder()}, u"gone", false, false);
  DecisionManagerForUserTimeAxisNote::GetInstance().CreateNote({NoteRecorder()}, u"", false, true);
  RunUi();
  ASSERT_EQ(events_.size(), 3u);
  EXPECT_EQ(events_[1], "callback false 文件夹已经不存在 empty");
  EXPECT_EQ(Raw("SELECT pos_left, pos_top, pos_width, pos_height, local_folder_id, privacy, "
                "substr(title, 1, 2), display, visibility, edge_hide, fixed, single_show FROM "
                "user_normal_notes"),
            std::vector<std::string>{"725|270|470|540|f|on|命名|solo|on|auto|off|off"});
  EXPECT_EQ(Raw("SELECT reversed, single_show, local_folder_id FROM user_timeaxis_notes"),
            std::vector<std::string>{"on|on|"});
  EXPECT_EQ(Raw("SELECT operation FROM operations_v1 ORDER BY id"),
            (std::vector<std::string>{"user_normal_note_new", "user_timeaxis_note_new"}));
  std::vector<std::string> ids = Raw("SELECT local_note_id FROM user_normal_notes");
  EXPECT_EQ(events_[0], "callback true 操作成功 user:" + ids[0]);
}

TEST_F(UserNoteManagersTest, ContentChangeDropsTheKeptTextAndRestoreLogsNothing) {
  UserNormalNoteRecord note = UserRow(UserNormalNoteTable(), u"n");
  note.original_content = u"kept";
  note.original_content_save_at = 3;
  ASSERT_TRUE(Db().InsertUserNormalNote(note));
  auto& normal = DecisionManagerForUserNormalNote::GetInstance();
  UserNormalNoteModifyContentDetails change;
  change.local_note_id = u"n";
  change.modify_info.content = u"{\"new\":1}";
  normal.ModifyContent({Recorder()}, change);
  RunUi();
  EXPECT_EQ(Raw("SELECT original_content, original_content_save_at FROM user_normal_notes"),
            std::vector<std::string>{"|0"});
  EXPECT_EQ(Raw("SELECT operation FROM operations_v1"),
            std::vector<std::string>{"user_normal_note_modify_content"});

  Exec("UPDATE user_normal_notes SET original_content='old'");
  normal.RestoreOriginalContent({Recorder()}, {u"n", 1});
  normal.RestoreOriginalContent({Recorder()}, {u"unknown", 1});
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"callback true 操作成功", "callback true 操作成功",
                                               "callback true 操作成功"}));
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), std::vector<std::string>{"1"});
}

TEST_F(UserNoteManagersTest, RegisteredAsTheDataLayersPorts) {
  RegisterPersonalManagers();
  EXPECT_EQ(&UserNormalNoteManager(), static_cast<DecisionManagerForUserNormalNotePort*>(
                                          &DecisionManagerForUserNormalNote::GetInstance()));
  EXPECT_EQ(&UserTimeAxisNoteManager(), static_cast<DecisionManagerForUserTimeAxisNotePort*>(
                                            &DecisionManagerForUserTimeAxisNote::GetInstance()));
}

}  // namespace
}  // namespace zettrapad::test
