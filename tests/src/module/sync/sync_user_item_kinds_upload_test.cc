// The time-axis, to-do and settings uploads against the stand-in: refusals,
// the create chains and the order of their items, completions that send what
// the change recorded, a refused text kept, and a round through a second data
// folder of the same account.
#include "kit/base/format.h"
#include "src/module/client/account_clients.h"
#include "src/module/client/item_clients.h"
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

class SyncUserItemKindsUploadTest : public SyncUserUploadTest {
 protected:
  void SetUp() override {
    SyncUserUploadTest::SetUp();
    SyncSession session = manager->session();
    session.keep_refused_item_content = [this](const ItemIdInfoType& item,
                                               const std::u16string& text) {
      kept.push_back(item.local_item_id + u":" + text);
      return true;
    };
    session.apply_user_info = [this](const APIUserInfo& user) { applied.push_back(user.user_id); };
    manager->SetSession(std::move(session));
  }
  void AxisNote(const std::u16string& local, const std::u16string& folder = u"",
                const std::u16string& reversed = u"on") {
    UserTimeAxisNoteRecord note;
    note.local_note_id = local;
    note.local_folder_id = folder;
    note.user_id = u"u1";
    note.title = u"axis " + local;
    note.privacy = u"off";
    note.reversed = reversed;
    ASSERT_TRUE(db.SaveUserTimeAxisNotesFromServer({note}, {}, {}));
  }
  void AxisItem(const std::u16string& local, const std::u16string& note, int64_t complete_at) {
    UserTimeAxisItemRecord item;
    item.local_item_id = local;
    item.local_note_id = note;
    item.user_id = u"u1";
    item.content = u"item " + local;
    item.priority = u"ui";
    item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
    item.remind_year = 2030;
    item.remind_month = 1;
    item.remind_day = 1;
    item.complete_at = complete_at;
    ASSERT_TRUE(db.SaveUserTimeAxisItemsFromServer({item}, {}, {}));
  }
  // Where each of |texts| stands in |body|, in order; -1 for one not there.
  static std::vector<size_t> Places(const std::string& body, const Strings& texts) {
    std::vector<size_t> places;
    for (const auto& text : texts) places.push_back(body.find(text));
    return places;
  }
  static bool Ascending(const std::vector<size_t>& places) {
    for (size_t i = 0; i < places.size(); ++i) {
      if (places[i] == std::string::npos || (i > 0 && places[i] < places[i - 1])) return false;
    }
    return true;
  }
  UserTodoItemRecord Todo(const std::u16string& local) {
    UserTodoItemRecord row;
    EXPECT_TRUE(db.GetUserTodoItem(local, &row, true));
    return row;
  }
  // The service's to-do items of u1: "content|done|sort".
  Strings ServiceTodoItems() {
    const auto answer = testing::Call(ApiClientForUserTodoNote::GetInstance(),
                                      &ApiClientForUserTodoNote::GetUserTodoChunks,
                                      As(0, GetUserTodoChunksRequest()));
    Strings items;
    for (const auto& item : answer.chunks) {
      items.push_back(nbase::WideToUtf8(item.content + u"|" + item.done) + "|" +
                      std::to_string(item.sort));
    }
    std::sort(items.begin(), items.end());
    return items;
  }

  std::vector<std::u16string> kept;
  std::vector<std::u16string> applied;
};

TEST_F(SyncUserItemKindsUploadTest, RowsThatCannotBeSentAreRefused) {
  AxisNote(u"A");
  AxisItem(u"unsent", u"A", 1);
  TodoNote(u"T");
  TodoItem(u"local only", u"T", 1);
  TodoItem(u"gone", u"T", 2);
  Exec("UPDATE user_todo_items SET delete_at=9");
  Exec("UPDATE user_todo_items SET remote_item_id='R' WHERE local_item_id='gone'");
  UserTodoItemModifyUndoneDetails still_done, before_all, at_top;
  still_done.local_item_id = before_all.local_item_id = at_top.local_item_id = u"gone";
  still_done.modify_info.done = u"on";
  before_all.modify_info.sort = -1;
  UserItemsDeleteDetails local_only;
  local_only.local_item_ids = {u"local only"};
  UserTodoItemsModifySortDetails sort_none;
  sort_none.item_modify_infos.emplace_back().local_item_id = u"none";
  struct Case {
    int64_t row;
    const char* why;
  };
  const Case cases[] = {
      {NoteOp<UserNoteDeleteDetails>(c.opr_user_timeaxis_note_delete, u"A"), "内部错误"},
      {ItemOp<UserItemModifyPriorityDetails>(c.opr_user_timeaxis_item_modify_priority, u"unsent"),
       "内部错误"},
      {Op(c.opr_user_todo_items_delete, local_only), "这些事项已经不需要删除了"},
      {Op(c.opr_user_todo_item_modify_undone, still_done), "内部错误"},
      {Op(c.opr_user_todo_item_modify_undone, before_all), "内部错误"},
      {Op(c.opr_user_todo_item_modify_undone, at_top), "事项已经不存在"},
      {ItemOp<UserTodoItemDoDetails>(c.opr_user_todo_item_do, u"gone"), "事项已经不存在"},
      {Op(c.opr_user_todo_items_modify_sort, sort_none), "这些事项已经不需要修改了"},
  };
  Upload(30);
  for (const Case& test : cases) {
    EXPECT_EQ(RowState(test.row), RefusedState(test.why)) << test.why;
  }
  EXPECT_TRUE(standin_.server().RequestLog().empty());
  EXPECT_TRUE(Raw("SELECT 1 FROM user_todo_items WHERE local_item_id='local only'").empty());
}

// A note in a new folder under a new parent goes in one recursive request;
// a note at the top in a plain create, its items in the kind's order.
TEST_F(SyncUserItemKindsUploadTest, NewNotesGoUpWithTheirFoldersAndTheirItemsInOrder) {
  Folders({Folder(u"P"), Folder(u"F", u"P"), Folder(u"Q"), Folder(u"G", u"Q")});
  AxisNote(u"filed", u"F");
  AxisItem(u"f1", u"filed", 1);
  AxisNote(u"top");
  AxisItem(u"early", u"top", 100);
  AxisItem(u"late", u"top", 300);
  AxisItem(u"middle", u"top", 200);
  TodoNote(u"T");
  TodoItem(u"sort2", u"T", 2);
  TodoItem(u"done", u"T", 0, 0, 50);
  TodoItem(u"sort1", u"T", 1);
  TodoItem(u"pinned", u"T", 9, 7);
  TodoNote(u"U", u"G");
  TodoItem(u"u1", u"U", 1);
  NoteOp<UserTimeAxisNoteNewDetails>(c.opr_user_timeaxis_note_new, u"filed");
  NoteOp<UserTimeAxisNoteNewDetails>(c.opr_user_timeaxis_note_new, u"top");
  NoteOp<UserTodoNoteNewDetails>(c.opr_user_todo_note_new, u"T");
  NoteOp<UserTodoNoteNewDetails>(c.opr_user_todo_note_new, u"U");
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  const auto axis_chain = Sent("/api/v1/user/windows/timeline_notes/create");
  ASSERT_EQ(axis_chain.size(), 1u);
  EXPECT_TRUE(Ascending(Places(
      axis_chain[0].body, {"\"local_folder_id\":\"F\"", "\"local_folder_id\":\"P\"", "item f1"})));
  const auto axis = Sent("/api/v1/user/timeline_note/create");
  ASSERT_EQ(axis.size(), 1u);
  EXPECT_TRUE(Ascending(Places(axis[0].body, {"item late", "item middle", "item early"})))
      << "a reversed note lists its latest item first";
  const auto todo = Sent("/api/v1/user/todo_note/create");
  ASSERT_EQ(todo.size(), 1u);
  EXPECT_TRUE(
      Ascending(Places(todo[0].body, {"item pinned", "item sort1", "item sort2", "item done"})));
  const auto todo_chain = Sent("/api/v1/user/windows/todo_notes/create");
  ASSERT_EQ(todo_chain.size(), 1u);
  EXPECT_TRUE(
      Ascending(Places(todo_chain[0].body, {"\"local_folder_id\":\"G\"",
                                            "\"local_folder_id\":\"Q\"", "todo U", "item u1"})));
  EXPECT_EQ(Raw("SELECT count(*) FROM user_timeaxis_items WHERE remote_item_id = ''")[0], "0");
  EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_items WHERE remote_item_id = ''")[0], "0");
  EXPECT_EQ(Raw("SELECT count(*) FROM user_folders WHERE remote_folder_id = ''")[0], "0");
}

// A reorder naming an item whose row is gone (its deletion came down) sends
// the others' order: given up, the row would name them, and their downloads
// would wait behind it.
TEST_F(SyncUserItemKindsUploadTest, AReorderSkipsAnItemWhoseRowIsGone) {
  TodoNote(u"T");
  TodoItem(u"I", u"T", 4);
  TodoItem(u"J", u"T", 5);
  NoteOp<UserTodoNoteNewDetails>(c.opr_user_todo_note_new, u"T");
  Upload();
  Exec("UPDATE user_todo_items SET sort=9 WHERE local_item_id='I'");
  Exec("DELETE FROM user_todo_items WHERE local_item_id='J'");
  UserTodoItemsModifySortDetails sort;
  sort.item_modify_infos.emplace_back().local_item_id = u"J";
  sort.item_modify_infos.emplace_back().local_item_id = u"I";
  Op(c.opr_user_todo_items_modify_sort, sort);
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  EXPECT_EQ(Sent("/api/v1/user/todo_chunks/modify_sort").size(), 1u);
  EXPECT_EQ(ServiceTodoItems(), (Strings{"item I|off|9", "item J|off|5"}));
}

// A completion and its undoing send what the change recorded, not the row;
// the done copies take the ids of the answer.
TEST_F(SyncUserItemKindsUploadTest, ACompletionAndItsUndoingSendTheRecordedValues) {
  TodoNote(u"T");
  TodoItem(u"I", u"T", 4);
  NoteOp<UserTodoNoteNewDetails>(c.opr_user_todo_note_new, u"T");
  Upload();
  TodoItem(u"copy", u"T", 5);
  UserTodoItemDoDetails done = TodoDone(u"I", 77);
  done.modify_info.doer_username = u"me";
  done.done_item_infos = {Todo(u"copy")};
  Exec("UPDATE user_todo_items SET done='off', done_at=0 WHERE local_item_id='I'");
  Op(c.opr_user_todo_item_do, done);
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  const auto sent = Sent("/api/v1/user/todo_chunk/do");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].body.find("\"done\":\"on\""), std::string::npos) << sent[0].body;
  EXPECT_NE(sent[0].body.find("\"done_chunks\""), std::string::npos);
  EXPECT_FALSE(Todo(u"copy").remote_item_id.empty());
  EXPECT_EQ(Todo(u"I").done, u"on") << "the service's copy is written back";
  EXPECT_EQ(ServiceTodoItems(), (Strings{"item I|on|4", "item copy|off|5"}));

  UserTodoItemModifyUndoneDetails undone;
  undone.local_item_id = u"I";
  undone.modify_info.done = u"off";
  undone.modify_info.closed = u"off";
  undone.modify_info.sort = 0;
  const int64_t row = Op(c.opr_user_todo_item_modify_undone, undone);
  Upload();
  EXPECT_EQ(RowState(row), "");
  EXPECT_EQ(ServiceTodoItems(), (Strings{"item I|off|0", "item copy|off|5"}));
  EXPECT_EQ(Todo(u"I").sort, 0);
}

TEST_F(SyncUserItemKindsUploadTest, ARefusedToDoTextIsKeptRestorable) {
  TodoNote(u"T");
  TodoItem(u"I", u"T", 1);
  NoteOp<UserTodoNoteNewDetails>(c.opr_user_todo_note_new, u"T");
  Upload();
  RefuseText("/api/v1/user/todo_chunk/modify_content");
  Exec("UPDATE user_todo_items SET body='refused'");
  const int64_t row =
      ItemOp<UserTodoItemModifyContentDetails>(c.opr_user_todo_item_modify_content, u"I");
  Upload();
  EXPECT_EQ(RowState(row), "failed|ContentTooLong:too long");
  EXPECT_EQ(recorder.balloons,
            (std::vector<std::u16string>{nbase::FormatWideString(kUnsentChangesBalloon, 1)}));
  EXPECT_EQ(kept, std::vector<std::u16string>{u"I:refused"});
}

TEST_F(SyncUserItemKindsUploadTest, SettingsSendTheLatestValues) {
  PersonalRecord personal;
  ASSERT_TRUE(db.GetPersonal(&personal));
  personal.uni_name = u"first";
  ASSERT_TRUE(db.UpdatePersonal(personal));
  UserModifyPriorityNameDetails rename;
  rename.priority = u"uni";
  Op(c.opr_user_modify_priority_name, rename);
  Op(c.opr_user_modify_priority_name, rename);
  UserModifyPriorityNameDetails unknown;
  unknown.priority = u"urgent";
  const int64_t refused = Op(c.opr_user_modify_priority_name, unknown);
  personal.uni_name = u"latest";
  ASSERT_TRUE(db.UpdatePersonal(personal));
  Upload();
  const auto sent = Sent("/api/v1/user/modify_priority_name");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_NE(sent[0].body.find("\"name\":\"latest\""), std::string::npos);
  EXPECT_NE(sent[1].body.find("\"name\":\"latest\""), std::string::npos);
  EXPECT_NE(sent[2].body.find("\"name\":\"nuni\""), std::string::npos) << sent[2].body;
  EXPECT_EQ(RowState(refused).rfind("failed|", 0), 0u) << "the service knows no such class";
}

// What one data folder makes reaches a second data folder of the same account.
TEST_F(SyncUserItemKindsUploadTest, ItemNotesAndSettingsMadeHereAreEqualInASecondDataFolder) {
  AxisNote(u"A");
  AxisItem(u"a1", u"A", 10);
  AxisItem(u"a2", u"A", 20);
  TodoNote(u"T");
  TodoItem(u"t1", u"T", 1);
  TodoItem(u"t2", u"T", 2);
  NoteOp<UserTimeAxisNoteNewDetails>(c.opr_user_timeaxis_note_new, u"A");
  NoteOp<UserTodoNoteNewDetails>(c.opr_user_todo_note_new, u"T");
  Upload();
  const UserTodoItemDoDetails done = TodoDone(u"t1", 5);
  Exec("UPDATE user_todo_items SET done='on', done_at=5 WHERE local_item_id='t1'");
  Op(c.opr_user_todo_item_do, done);
  PersonalRecord personal;
  ASSERT_TRUE(db.GetPersonal(&personal));
  personal.ui_name = u"now";
  personal.today_todo_theme = u"green";
  personal.default_folder_name = u"inbox";
  ASSERT_TRUE(db.UpdatePersonal(personal));
  Op(c.opr_user_settings_full_modify, UserModifyPriorityNameDetails());
  Upload();
  ASSERT_EQ(Raw("SELECT count(*) FROM operations_v1 WHERE operation_state != 'succeeded'")[0], "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));

  auto contents = [](DataDB& data) {
    Strings seen = ndb::test::Rows(
        data.db().handle(),
        "SELECT 'axis ' || n.title || ': ' || i.body || ' in ' || i.remind_year FROM "
        "user_timeaxis_items i JOIN user_timeaxis_notes n ON n.local_note_id = i.local_note_id "
        "UNION ALL SELECT 'todo ' || n.title || ': ' || i.body || ' ' || i.done || ' ' || "
        "i.done_at FROM user_todo_items i JOIN user_todo_notes n ON "
        "n.local_note_id = i.local_note_id "
        "UNION ALL SELECT 'settings ' || ui_name || ' ' || today_todo_theme || ' ' || "
        "default_folder_name FROM personal");
    std::sort(seen.begin(), seen.end());
    return seen;
  };
  const auto second =
      PullIntoSecondDataFolder({SyncManager::SyncUserData, SyncManager::SyncUserTimeAxisNotes,
                                SyncManager::SyncUserTimeAxisItems, SyncManager::SyncUserTodoNotes,
                                SyncManager::SyncUserTodoItems});
  EXPECT_EQ(contents(*second), contents(db));
  EXPECT_EQ(contents(*second).size(), 5u);
  EXPECT_EQ(applied, std::vector<std::u16string>{u"u1"});
}

}  // namespace
}  // namespace zettrapad::test
