#include <algorithm>
#include <functional>

#include "tests/src/module/decision/team_list_ops_fixture.h"

namespace zettrapad::test {
namespace {

constexpr char kTop[] = "/api/v1/team/todo_chunks/modify_top";
constexpr char kSort[] = "/api/v1/team/todo_chunks/modify_sort";
constexpr char kCreate[] = "/api/v1/team/todo_chunk/create";
constexpr char kDo[] = "/api/v1/team/todo_chunk/do";

class TeamTodoManagerTest : public TeamListOpsTest {
 protected:
  ResultTextCallback TextRecorder(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message, const std::u16string& id) {
      events_.push_back(name + (ok ? " true " : " false ") + Text(message));
      created_ = Text(id);
    };
  }
  TeamTodoItemCreateParams NewItem(const std::u16string& note, int64_t top_at, int64_t sort) {
    return {team_, note, Content(u"新"), top_at, sort, 300, 301};
  }
  std::vector<std::string> Column(const std::u16string& note, const std::string& column) {
    return Raw("SELECT " + column + " FROM team_todo_items WHERE remote_note_id='" + Text(note) +
               "' ORDER BY create_at, remote_item_id");
  }
  std::vector<std::string> Row(const std::string& id, const std::string& columns) {
    return Raw("SELECT " + columns + " FROM team_todo_items WHERE remote_item_id='" + id + "'");
  }
  TeamTodoItemRecord Stored(const std::string& id) {
    TeamTodoItemRecord row;
    EXPECT_TRUE(Db().GetTeamTodoItem(nbase::Utf8ToWide(id), &row, true));
    return row;
  }
  // The completion of |id| leaving copies of it, done.
  TeamTodoItemDoContent Completion(const std::string& id, int copies, bool done_flag = true) {
    TeamTodoItemDoContent content;
    content.team_id = team_;
    content.remote_item_id = nbase::Utf8ToWide(id);
    content.update_at = 400;
    content.modify_info.has_do_info = done_flag;
    content.modify_info.done = u"on";
    content.modify_info.closed = u"off";
    content.modify_info.done_at = 401;
    content.modify_info.doer_id = u"u1";
    for (int n = 0; n < copies; ++n) {
      TeamTodoItemRecord copy = Stored(id);
      copy.remote_item_id.clear();
      copy.done = u"on";
      copy.content = Content(u"完成");
      content.done_items.push_back(copy);
    }
    return content;
  }

  std::string created_;
};

TEST_F(TeamTodoManagerTest, CreateItemMakesRoomOnlyWhereAnItemHoldsThePlace) {
  const struct {
    const char* name;
    int64_t top_at, sort;
    std::vector<std::string> sent;
    std::vector<std::string> sorts, tops;
  } cases[] = {
      {"no tie", 0, 150, {kCreate}, {"100", "200"}, {"0", "5000"}},
      {"a sort tie", 0, 100, {kSort, kCreate}, {"200", "300"}, {"0", "5000"}},
      {"a pin and a sort tie", 5000, 200, {kTop, kSort, kCreate}, {"100", "300"}, {"0", "5100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    const std::u16string note = TodoNoteWith({100, 200}, {0, 5000});
    const std::vector<std::string> before = ItemIds("team_todo_items", note);
    Todo().CreateItem({TextRecorder("create")}, NewItem(note, c.top_at, c.sort));
    Serve();
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(events_, std::vector<std::string>{"create true 创建成功"});
    std::vector<std::string> old;
    for (const std::string& id : before) old.push_back(Row(id, "sort").at(0));
    EXPECT_EQ(old, c.sorts);
    old.clear();
    for (const std::string& id : before) old.push_back(Row(id, "top_at").at(0));
    EXPECT_EQ(old, c.tops);
    EXPECT_EQ(Row(created_, "remote_note_id, sort, creater_id, priority, done"),
              std::vector<std::string>{Text(note) + "|" + std::to_string(c.sort) + "|" +
                                       Text(Runtime::GetInstance().GetAccountId()) + "|nuni|off"});
  }
}

TEST_F(TeamTodoManagerTest, CreateItemFailures) {
  const std::u16string note = TodoNoteWith({100});
  StoreTeam(u"other");
  ASSERT_TRUE(Db().InsertTeamTodoNote(TeamRow(TeamTodoNoteTable(), u"other", u"elsewhere")));
  Todo().CreateItem({TextRecorder("another team")}, NewItem(u"elsewhere", 0, 1));
  Todo().CreateItem({TextRecorder("no note")}, NewItem(u"gone", 0, 1));
  RunUi();
  EXPECT_TRUE(Sent().empty());
  RefuseNext(kCreate);
  Todo().CreateItem({TextRecorder("refused")}, NewItem(note, 0, 100));
  Serve();
  EXPECT_EQ(Column(note, "sort"), std::vector<std::string>{"200"}) << "the room made stays";
  FailNext(kSort, 404);
  Todo().CreateItem({TextRecorder("offline")}, NewItem(note, 0, 200));
  Serve();
  EXPECT_EQ(events_, (std::vector<std::string>{
                         "another team false 内部错误", "no note false 便签已经不存在",
                         "refused false 创建数据失败", std::string("offline false ") + kNetwork}));
  EXPECT_EQ(ItemIds("team_todo_items", note).size(), 1u);
  EXPECT_TRUE(created_.empty());
}

TEST_F(TeamTodoManagerTest, CompletionStoresTheItemAndItsDoneCopiesTogether) {
  const std::u16string note = TodoNoteWith({100, 200});
  const std::string item = ItemIds("team_todo_items", note)[0];
  const std::string other = ItemIds("team_todo_items", note)[1];
  // A draft being edited here and a delete mark stay.
  Exec(
      "UPDATE team_todo_items SET original_content='accepted', body='draft', delete_at=77 "
      "WHERE remote_item_id='" +
      item + "'");
  Todo().ChunkDo({Recorder("two copies")}, Completion(item, 2));
  Serve();
  EXPECT_EQ(events_, std::vector<std::string>{"two copies true 操作成功"});
  EXPECT_EQ(Row(item, "done, doer_id, body, delete_at"),
            std::vector<std::string>{"on|u1|draft|77"});
  EXPECT_EQ(Row(item, "original_content").at(0), Text(Content(u"事")));
  EXPECT_EQ(Raw("SELECT count(*) FROM team_todo_items WHERE done='on' AND delete_at=0"),
            std::vector<std::string>{"2"});

  // The same copy answered twice (a sync brought it meanwhile): one row.
  standin::Fault repeat;
  repeat.kind = standin::Fault::Kind::kRepeatRecord;
  repeat.path = kDo;
  repeat.after_handler = true;
  standin_.server().AddFault(repeat);
  events_.clear();
  Todo().ChunkDo({Recorder("repeated")}, Completion(other, 1));
  Serve();
  EXPECT_EQ(events_, std::vector<std::string>{"repeated true 操作成功"});
  EXPECT_EQ(Raw("SELECT count(*) FROM team_todo_items WHERE done='on' AND delete_at=0"),
            std::vector<std::string>{"4"});
}

TEST_F(TeamTodoManagerTest, CompletionAndReopenBodies) {
  const std::u16string note = TodoNoteWith({100});
  const std::string item = ItemIds("team_todo_items", note)[0];
  Todo().ChunkDo({Recorder()}, Completion(item, 0, false));
  Serve();
  std::vector<std::string> keys = LastBodyKeys();
  EXPECT_EQ(std::ranges::count(keys, "done") + std::ranges::count(keys, "doer_id"), 0);
  EXPECT_NE(LastBody().find("\"done_chunks\":[]"), std::string::npos) << LastBody();

  TeamTodoItemUnDoneContent reopen;
  reopen.team_id = team_;
  reopen.remote_item_id = nbase::Utf8ToWide(item);
  reopen.new_value.done = reopen.new_value.closed = u"off";
  reopen.new_value.sort = 900;
  reopen.new_value.notify_user_ids = u"not sent";
  Todo().ChunkModifyUnDone({Recorder()}, reopen);
  Serve();
  keys = LastBodyKeys();
  std::ranges::sort(keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"chunk_id", "closed", "done", "sort", "team_id"}));
  EXPECT_EQ(Sent().back(), kDo);
  EXPECT_EQ(Row(item, "done, sort"), std::vector<std::string>{"off|900"});
  EXPECT_EQ(events_,
            (std::vector<std::string>{"callback true 操作成功", "callback true 操作成功"}));
}

TEST_F(TeamTodoManagerTest, AnswersThatNameSomethingElseWriteNothing) {
  const std::u16string note = TodoNoteWith({100});
  const std::string item = ItemIds("team_todo_items", note)[0];
  const std::vector<std::string> before = Row(item, "*");
  // The service knows the item, this device no longer does.
  Exec("DELETE FROM team_todo_items");
  Todo().ChunkDo({Recorder("not stored")}, [&] {
    TeamTodoItemDoContent c;
    c.team_id = team_;
    c.remote_item_id = nbase::Utf8ToWide(item);
    c.modify_info.has_do_info = true;
    c.modify_info.done = u"on";
    return c;
  }());
  Serve();
  EXPECT_EQ(events_, std::vector<std::string>{"not stored false 获取数据失败"});
  EXPECT_TRUE(ItemIds("team_todo_items", note).empty());
}

// A whole-item change: the record must agree with itself and with the row.
TEST_F(TeamTodoManagerTest, WholeChangeChecksItsRecordFirst) {
  const std::u16string note = TodoNoteWith({100});
  const std::string item = ItemIds("team_todo_items", note)[0];
  const TeamTodoItemRecord row = Stored(item);
  const auto change = [&] {
    TeamTodoItemModifyAllContent c;
    c.team_id = team_;
    c.remote_item_id = row.remote_item_id;
    c.update_at = 500;
    c.old_value = c.new_value = row;
    c.new_value.content = Content(u"改了");
    c.new_value.notify_user_ids = u"u1";
    return c;
  };
  const struct {
    const char* name;
    std::function<void(TeamTodoItemModifyAllContent*)> damage;
    const char* text;
  } cases[] = {
      {"another team in the record", [](auto* c) { c->team_id = u"x"; }, "内部错误"},
      {"another item in the old values", [](auto* c) { c->old_value.remote_item_id = u"x"; },
       "内部错误"},
      {"another team in the new values", [](auto* c) { c->new_value.team_id = u"x"; }, "内部错误"},
      {"no stored row",
       [](auto* c) {
         c->remote_item_id = c->old_value.remote_item_id = c->new_value.remote_item_id = u"x";
       },
       "获取数据失败"},
      {"another note than stored", [](auto* c) { c->new_value.remote_note_id = u"x"; }, "内部错误"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    TeamTodoItemModifyAllContent content = change();
    c.damage(&content);
    Todo().ChunkModify({Recorder()}, content);
    RunUi();
    EXPECT_EQ(events_, std::vector<std::string>{std::string("callback false ") + c.text});
  }
  EXPECT_TRUE(Sent().empty());
  // Accepted: the row is what the service answered, live again.
  Exec("UPDATE team_todo_items SET delete_at=3");
  events_.clear();
  Todo().ChunkModify({Recorder()}, change());
  Serve();
  EXPECT_EQ(events_, std::vector<std::string>{"callback true 操作成功"});
  EXPECT_EQ(Row(item, "body, notify_user_ids, delete_at"),
            std::vector<std::string>{Text(Content(u"改了")) + "|u1|0"});
}

TEST_F(TeamTodoManagerTest, RefusedTextStaysAsADraft) {
  const std::u16string note = TodoNoteWith({100});
  const std::string item = ItemIds("team_todo_items", note)[0];
  const auto edit = [&](const char16_t* text) {
    TeamTodoItemModifyContentOnly c;
    c.team_id = team_;
    c.remote_item_id = nbase::Utf8ToWide(item);
    c.update_at = 600;
    c.new_value = Content(text);
    return c;
  };
  const TeamTodoItemRestoreContent restore{team_, nbase::Utf8ToWide(item), 650};
  Todo().ChunkRestoreOriginalContent({Recorder("restore without a draft")}, restore);
  RunUi();
  EXPECT_EQ(Row(item, "body, original_content"),
            std::vector<std::string>{Text(Content(u"事")) + "|"});
  for (const char16_t* text : {u"一稿", u"二稿"}) {
    RefuseNext("/api/v1/team/todo_chunk/modify_content");
    Todo().ChunkModifyContent({Recorder("refused")}, edit(text));
    Serve();
  }
  EXPECT_EQ(Row(item, "body, original_content"),
            std::vector<std::string>{Text(Content(u"二稿")) + "|" + Text(Content(u"事"))});
  Todo().ChunkRestoreOriginalContent({Recorder("restore")}, restore);
  RunUi();
  EXPECT_EQ(Row(item, "body, original_content"),
            std::vector<std::string>{Text(Content(u"事")) + "|"});
  RefuseNext("/api/v1/team/todo_chunk/modify_content");
  Todo().ChunkModifyContent({Recorder("refused")}, edit(u"三稿"));
  Serve();
  Todo().ChunkModifyContent({Recorder("accepted")}, edit(u"四稿"));
  Serve();
  EXPECT_EQ(Row(item, "body, original_content, update_at"),
            std::vector<std::string>{Text(Content(u"四稿")) + "||600"});
  std::erase_if(events_, [](const std::string& e) { return e.starts_with("notify"); });
  EXPECT_EQ(events_,
            (std::vector<std::string>{"restore without a draft true 操作成功", "refused false 不行",
                                      "refused false 不行", "restore true 操作成功",
                                      "refused false 不行", "accepted true 操作成功"}));
}

TEST_F(TeamTodoManagerTest, AssigneesPriorityDeletesAndMovesToAPersonalNote) {
  const std::u16string note = TodoNoteWith({100, 200});
  const std::vector<std::string> items = ItemIds("team_todo_items", note);
  TeamTodoItemModifyNotifyUsersContent users;
  users.team_id = team_;
  users.remote_item_id = nbase::Utf8ToWide(items[0]);
  users.new_value = u"u1,u2";
  Todo().ChunkModifyNotifyUsers({Recorder("assignees")}, users);
  TeamTodoItemModifyPriorityContent priority;
  priority.team_id = team_;
  priority.remote_item_id = nbase::Utf8ToWide(items[0]);
  priority.update_at = 700;
  priority.new_value = u"ui";
  Todo().ChunkModifyPriority({Recorder("priority")}, priority);
  Serve();
  EXPECT_EQ(Row(items[0], "notify_user_ids, priority"), std::vector<std::string>{"u1,u2|ui"});

  ASSERT_TRUE(Db().InsertUserTodoNote(UserRow(UserTodoNoteTable(), u"mine")));
  TeamTodoItemsMoveToUserContent move;
  move.update_at = 800;
  move.team_id = team_;
  move.remote_item_ids = {nbase::Utf8ToWide(items[1])};
  move.local_note_id = u"mine";
  TodoItemInfo& mine = move.items.emplace_back();
  mine.local_item_id = u"p1";
  mine.content = Content(u"私");
  mine.priority = u"nuni";
  mine.done = mine.closed = u"off";
  mine.notify_sms = mine.notify_desktop_popup = mine.notify_mobile_popup = u"off";
  Todo().ChunksMoveToUser({Recorder("to me")}, move);
  Serve();
  EXPECT_EQ(Raw("SELECT local_item_id FROM user_todo_items WHERE delete_at=0"),
            std::vector<std::string>{"p1"});

  Todo().ChunksDelete({Recorder("delete")}, {team_, 900, {nbase::Utf8ToWide(items[0])}}, true);
  Serve();
  EXPECT_TRUE(ItemIds("team_todo_items", note).empty());
  EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1"), std::vector<std::string>{"1"});
  EXPECT_EQ(events_, (std::vector<std::string>{"assignees true 操作成功", "priority true 操作成功",
                                               "to me true 操作成功", "delete true 操作成功"}));
}

}  // namespace
}  // namespace zettrapad::test
