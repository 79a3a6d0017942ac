#include <algorithm>
#include <functional>

#include "src/module/decision/personal_managers.h"
#include "src/module/decision/user_note_managers.h"
#include "src/module/decision/user_todo_note_manager.h"
#include "tests/src/module/decision/personal_ops_fixture.h"

namespace zettrapad::test {
namespace {

DecisionManagerForUserRemindNote& Remind() {
  return DecisionManagerForUserRemindNote::GetInstance();
}
DecisionManagerForUserTimeAxisNote& Axis() {
  return DecisionManagerForUserTimeAxisNote::GetInstance();
}
DecisionManagerForUserTodoNote& Todo() { return DecisionManagerForUserTodoNote::GetInstance(); }

template <class Info>
ItemsReorderDetailsOf<Info> OneEntry(const std::u16string& id, Info before, Info after) {
  ItemsReorderDetailsOf<Info> details;
  details.update_at = 77;
  details.item_modify_infos.push_back({id, before, after});
  return details;
}

class UserItemManagersTest : public PersonalOpsTest {
 protected:
  // Note "n" of each list kind with item "i".
  void StoreNotesAndItems() {
    ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"n")));
    ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), u"n")));
    ASSERT_TRUE(Db().InsertUserTodoNote(UserRow(UserTodoNoteTable(), u"n")));
    StoreRemindItem(u"i", u"n");
    StoreTimeAxisItem(u"i", u"n");
    StoreTodoItem(u"i", u"n");
  }
  static UserTodoItemRecord StoredTodoItem(const std::u16string& id) {
    UserTodoItemRecord item;
    EXPECT_TRUE(Db().GetUserTodoItem(id, &item, true));
    return item;
  }
  static UserTimeAxisItemRecord StoredTimeAxisItem(const std::u16string& id) {
    UserTimeAxisItemRecord item;
    EXPECT_TRUE(Db().GetUserTimeAxisItem(id, &item, true));
    return item;
  }
  template <class Info>
  static Info NewItemOf(const std::u16string& note) {
    Info item;
    item.local_note_id = note;
    item.local_item_id = u"new";
    item.content = u"新";
    return item;
  }
};

// One local item operation: what it changes, the log row it adds and what a
// failing writer answers.
struct ItemCase {
  const char* name;
  std::function<void(const ResultCallbackList&)> call;
  const char* changed_sql;
  const char* changed;
  const char* operation;
  const char* failure;
};

TEST_F(UserItemManagersTest, ChangesWriteTheRowWithItsLogRowOrNothing) {
  const std::vector<ItemCase> cases = {
      {"remind add",
       [](auto& l) {
         UserRemindItemsNewDetails d;
         d.created_items = {NewItemOf<RemindItemInfoRecord>(u"n")};
         Remind().AddItems(l, d);
       },
       "SELECT group_concat(body) FROM user_remind_items WHERE local_item_id='new'", "新",
       "user_remind_items_new", "创建失败"},
      {"remind content and remind",
       [](auto& l) {
         UserRemindItemModifyContentAndRemindDetails d;
         d.local_item_id = u"i";
         d.update_at = 77;
         d.modify_info.content = u"新";
         d.modify_info.next_remind_at = 99;
         Remind().ModifyItemContentAndRemind(l, d);
       },
       "SELECT body || ',' || next_remind_at FROM user_remind_items", "新,99",
       "user_remind_item_modify_content_and_remind", "修改数据失败"},
      {"remind top",
       [](auto& l) { Remind().ModifyItemsTop(l, OneEntry<ItemTopInfo>(u"i", {0}, {9})); },
       "SELECT top_at FROM user_remind_items", "9", "user_remind_items_modify_top", "修改数据失败"},
      {"remind tsort",
       [](auto& l) {
         Remind().ModifyItemsTsort(l, OneEntry<ItemTopSortInfo>(u"i", {0, 0}, {9, 8}));
       },
       "SELECT top_at || ',' || sort FROM user_remind_items", "9,8",
       "user_remind_items_modify_tsort", "修改数据失败"},
      {"remind delete",
       [](auto& l) {
         Remind().DeleteItems(l, {5, {u"i"}}, false);
       },
       "SELECT delete_at FROM user_remind_items", "5", "user_remind_items_delete", "修改数据失败"},
      {"time-axis add",
       [](auto& l) {
         UserTimeAxisItemsNewDetails d;
         d.created_items = {NewItemOf<TimeAxisItemInfoRecord>(u"n")};
         Axis().AddItems(l, d);
       },
       "SELECT group_concat(body) FROM user_timeaxis_items WHERE local_item_id='new'", "新",
       "user_timeaxis_items_new", "创建失败"},
      {"time-axis modify",
       [](auto& l) {
         UserTimeAxisItemModifyDetails d;
         d.update_at = 77;
         d.pre_modify_info = StoredTimeAxisItem(u"i");
         d.modify_info = d.pre_modify_info;
         d.modify_info.content = u"新";
         Axis().ModifyItem(l, d);
       },
       "SELECT body FROM user_timeaxis_items", "新", "user_timeaxis_item_modify", "修改数据失败"},
      {"time-axis remind",
       [](auto& l) {
         UserTimeAxisItemModifyRemindDetails d;
         d.local_item_id = u"i";
         d.update_at = 77;
         d.modify_info.remind_year = 2031;
         d.modify_info.complete_at = 12;
         Axis().ModifyItemRemind(l, d);
       },
       "SELECT remind_year || ',' || complete_at FROM user_timeaxis_items", "2031,12",
       "user_timeaxis_item_modify_remind", "修改数据失败"},
      {"time-axis priority",
       [](auto& l) {
         UserItemModifyPriorityDetails d;
         d.local_item_id = u"i";
         d.modify_info.priority = u"ui";
         Axis().ModifyItemPriority(l, d);
       },
       "SELECT priority FROM user_timeaxis_items", "ui", "user_timeaxis_item_modify_priority",
       "修改数据失败"},
      {"time-axis delete",
       [](auto& l) {
         Axis().DeleteItems(l, {5, {u"i"}}, false);
       },
       "SELECT delete_at FROM user_timeaxis_items", "5", "user_timeaxis_items_delete",
       "修改数据失败"},
      {"to-do add", [](auto& l) { Todo().AddItems(l, {NewItemOf<TodoItemInfo>(u"n")}); },
       "SELECT group_concat(body) FROM user_todo_items WHERE local_item_id='new'", "新",
       "user_todo_items_new", "创建失败"},
      {"to-do modify all",
       [](auto& l) {
         UserTodoItemModifyAllDetails d;
         d.update_at = 77;
         d.pre_modify_info = StoredTodoItem(u"i");
         d.modify_info = d.pre_modify_info;
         d.modify_info.content = u"新";
         Todo().ModifyItemAll(l, d);
       },
       "SELECT body FROM user_todo_items", "新", "user_todo_item_modify_all", "修改数据失败"},
      {"to-do undone",
       [](auto& l) {
         UserTodoItemModifyUndoneDetails d;
         d.local_item_id = u"i";
         d.modify_info.done = u"off";
         d.modify_info.closed = u"off";
         Todo().ModifyItemUndone(l, d);
       },
       "SELECT done || closed FROM user_todo_items", "offoff", "user_todo_item_modify_undone",
       "修改数据失败"},
      {"to-do content",
       [](auto& l) {
         UserTodoItemModifyContentDetails d;
         d.local_item_id = u"i";
         d.modify_info.content = u"新";
         Todo().ModifyItemContent(l, d);
       },
       "SELECT body FROM user_todo_items", "新", "user_todo_item_modify_content", "修改数据失败"},
      {"to-do constant and notify",
       [](auto& l) {
         UserTodoItemModifyConstantAndNotifyDetails d;
         d.local_item_id = u"i";
         d.modify_info.constant_pattern = u"day";
         d.modify_info.next_remind_at = 99;
         Todo().ModifyItemConstantAndNotify(l, d);
       },
       "SELECT constant_pattern || ',' || next_remind_at FROM user_todo_items", "day,99",
       "user_todo_item_modify_constant_and_notify", "修改数据失败"},
      {"to-do priority",
       [](auto& l) {
         UserItemModifyPriorityDetails d;
         d.local_item_id = u"i";
         d.modify_info.priority = u"ui";
         Todo().ModifyItemPriority(l, d);
       },
       "SELECT priority FROM user_todo_items", "ui", "user_todo_item_modify_priority",
       "修改数据失败"},
      {"to-do top",
       [](auto& l) { Todo().ModifyItemsTop(l, OneEntry<ItemTopInfo>(u"i", {0}, {9})); },
       "SELECT top_at FROM user_todo_items", "9", "user_todo_items_modify_top", "修改数据失败"},
      {"to-do tsort",
       [](auto& l) {
         Todo().ModifyItemsTsort(l, OneEntry<ItemTopSortInfo>(u"i", {0, 0}, {9, 8}));
       },
       "SELECT top_at || ',' || sort FROM user_todo_items", "9,8", "user_todo_items_modify_tsort",
       "修改数据失败"},
      {"to-do delete",
       [](auto& l) {
         Todo().DeleteItems(l, {5, {u"i"}}, false);
       },
       "SELECT delete_at FROM user_todo_items", "5", "user_todo_items_delete", "修改数据失败"},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAll();
    StoreNotesAndItems();
    const std::vector<std::string> before = Raw(c.changed_sql);
    c.call({Recorder("first"), Recorder("second")});
    EXPECT_TRUE(events_.empty()) << "answered inside the call";
    RunUi();
    EXPECT_EQ(events_, (std::vector<std::string>{"first true 操作成功", "second true 操作成功"}));
    EXPECT_EQ(Raw(c.changed_sql), std::vector<std::string>{c.changed});
    EXPECT_EQ(Raw("SELECT operation || '|' || operation_state || '|' || operater FROM "
                  "operations_v1"),
              std::vector<std::string>{std::string(c.operation) + "|wait_sync|" + Text(kAccount)});

    // A log row that cannot be written takes the change with it.
    ClearAll();
    StoreNotesAndItems();
    FailOn("INSERT", "operations_v1");
    c.call({Recorder()});
    Exec("DROP TRIGGER temp.injected_failure");
    RunUi();
    EXPECT_EQ(events_, std::vector<std::string>{std::string("callback false ") + c.failure});
    EXPECT_EQ(Raw(c.changed_sql), before);
    EXPECT_TRUE(LogRows().empty());
  }
}

TEST_F(UserItemManagersTest, NewItemsGoOnlyIntoLiveNotes) {
  StoreNotesAndItems();
  Exec("UPDATE user_remind_notes SET delete_at=3");
  UserRemindItemsNewDetails remind;
  remind.created_items = {NewItemOf<RemindItemInfoRecord>(u"n")};
  Remind().AddItems({Recorder("deleted note")}, remind);
  UserTimeAxisItemsNewDetails axis;
  axis.created_items = {NewItemOf<TimeAxisItemInfoRecord>(u"n"),
                        NewItemOf<TimeAxisItemInfoRecord>(u"missing")};
  axis.created_items[1].local_item_id = u"new2";
  Axis().AddItems({Recorder("one missing of two")}, axis);
  Todo().AddItems({Recorder("to-do missing")}, {NewItemOf<TodoItemInfo>(u"missing")});
  Todo().AddItems({Recorder("empty")}, {});
  // A to-do item without a note goes to the inbox.
  Todo().AddItems({Recorder("inbox")}, {NewItemOf<TodoItemInfo>(u"")});
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"deleted note false 便签已经不存在",
                                               "one missing of two false 便签已经不存在",
                                               "to-do missing false 便签已经不存在",
                                               "empty false 创建失败", "inbox true 操作成功"}));
  EXPECT_EQ(Raw("SELECT count(*) FROM user_remind_items"), std::vector<std::string>{"1"});
  EXPECT_EQ(Raw("SELECT count(*) FROM user_timeaxis_items"), std::vector<std::string>{"1"});
  EXPECT_EQ(Raw("SELECT local_item_id, local_note_id FROM user_todo_items ORDER BY local_item_id"),
            (std::vector<std::string>{"i|n", "new|"}));
  EXPECT_EQ(Raw("SELECT operation FROM operations_v1"),
            std::vector<std::string>{"user_todo_items_new"});
}

TEST_F(UserItemManagersTest, ChangesOfOneItemNeedItLive) {
  StoreNotesAndItems();
  UserRemindItemModifyContentAndRemindDetails remind;
  remind.local_item_id = u"missing";
  Remind().ModifyItemContentAndRemind({Recorder("remind")}, remind);
  UserTimeAxisItemModifyDetails modify;
  modify.pre_modify_info = StoredTimeAxisItem(u"i");
  modify.modify_info.local_item_id = u"missing";
  Axis().ModifyItem({Recorder("modify")}, modify);
  Exec("UPDATE user_timeaxis_items SET delete_at=4");
  UserTimeAxisItemModifyRemindDetails axis_remind;
  axis_remind.local_item_id = u"i";
  Axis().ModifyItemRemind({Recorder("deleted")}, axis_remind);
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"remind false 数据块已经不存在",
                                               "modify false 数据块已经不存在",
                                               "deleted false 数据块已经不存在"}));
  EXPECT_TRUE(LogRows().empty());
}

TEST_F(UserItemManagersTest, LocalOnlyChangesWriteNoLogRow) {
  StoreNotesAndItems();
  Exec("UPDATE user_todo_items SET original_content='kept', original_content_save_at=3");
  const ItemNextRemindAtChange next{u"i", 77, 0, 1234};
  Remind().SetItemNextRemindAt({Recorder("remind")}, next);
  Axis().SetItemNextRemindAt({Recorder("axis")}, next);
  Todo().SetItemNextRemindAt({Recorder("todo")}, next);
  Todo().RestoreItemOriginalContent({Recorder("restore")}, u"i");
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"remind true 操作成功", "axis true 操作成功",
                                               "todo true 操作成功", "restore true 操作成功"}));
  for (const char* table : {"user_remind_items", "user_timeaxis_items", "user_todo_items"}) {
    EXPECT_EQ(Raw(std::string("SELECT next_remind_at || ',' || update_at FROM ") + table),
              std::vector<std::string>{"1234,77"})
        << table;
  }
  EXPECT_EQ(Raw("SELECT body || ',' || original_content FROM user_todo_items"),
            std::vector<std::string>{"kept,"});
  EXPECT_TRUE(LogRows().empty());
}

TEST_F(UserItemManagersTest, DeleteKeepsTheItemsInTheRecycleBinOrRefuses) {
  using Delete = std::function<void(const ResultCallbackList&, const UserItemsDeleteDetails&)>;
  const std::vector<std::pair<const char*, Delete>> kinds = {
      {"user_remind_items", [](auto& l, auto& d) { Remind().DeleteItems(l, d, true); }},
      {"user_timeaxis_items", [](auto& l, auto& d) { Axis().DeleteItems(l, d, true); }},
      {"user_todo_items", [](auto& l, auto& d) { Todo().DeleteItems(l, d, true); }},
  };
  for (const auto& [table, remove] : kinds) {
    SCOPED_TRACE(table);
    ClearAll();
    StoreNotesAndItems();
    remove({Recorder("bin")}, {5, {u"i"}});
    RunUi();
    EXPECT_EQ(Raw(std::string("SELECT delete_at FROM ") + table), std::vector<std::string>{"5"});
    EXPECT_EQ(Raw("SELECT state FROM recycles_v1"), std::vector<std::string>{"wait_recover"});

    ClearAll();
    StoreNotesAndItems();
    FailOn("INSERT", "recycles_v1");
    remove({Recorder("failed")}, {5, {u"i"}});
    Exec("DROP TRIGGER temp.injected_failure");
    remove({Recorder("all gone")}, {5, {u"missing"}});
    RunUi();
    EXPECT_EQ(events_, (std::vector<std::string>{"failed false 修改数据失败",
                                                 "all gone false 数据块已经不存在"}));
    EXPECT_EQ(Raw(std::string("SELECT delete_at FROM ") + table), std::vector<std::string>{"0"});
    EXPECT_TRUE(LogRows().empty());
    EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1"), std::vector<std::string>{"0"});

    // One of the items went meanwhile: the others go, into the bin.
    ClearAll();
    StoreNotesAndItems();
    remove({Recorder("one gone")}, {5, {u"missing", u"i"}});
    RunUi();
    EXPECT_EQ(events_, std::vector<std::string>{"one gone true 操作成功"});
    EXPECT_EQ(Raw(std::string("SELECT delete_at FROM ") + table), std::vector<std::string>{"5"});
    EXPECT_EQ(Raw("SELECT state FROM recycles_v1"), std::vector<std::string>{"wait_recover"});
    const std::vector<std::string> log = LogRows();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].find("missing"), std::string::npos) << log[0];
  }
}

// A new to-do item: the places it takes are freed first, each shift a change
// of its own.
TEST_F(UserItemManagersTest, CreateItemMakesRoomThenInserts) {
  struct Case {
    const char* name;
    int64_t top_at;
    int64_t sort;
    std::vector<std::string> operations;
    std::vector<std::string> rows;  // local_item_id|top_at|sort
  };
  const std::vector<Case> cases = {
      {"free place", 0, 5, {"user_todo_items_new"}, {"a|0|1", "b|0|10", "p|50|2", "x|0|5"}},
      {"sort taken",
       0,
       10,
       {"user_todo_items_modify_sort", "user_todo_items_new"},
       {"a|0|1", "b|0|110", "p|50|2", "x|0|10"}},
      {"pinned place taken",
       50,
       2,
       {"user_todo_items_modify_top", "user_todo_items_modify_sort", "user_todo_items_new"},
       {"a|0|1", "b|0|110", "p|150|102", "x|50|2"}},
      {"pinned above every other",
       60,
       3,
       {"user_todo_items_new"},
       {"a|0|1", "b|0|10", "p|50|2", "x|60|3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAll();
    ASSERT_TRUE(Db().InsertUserTodoNote(UserRow(UserTodoNoteTable(), u"n")));
    StoreTodoItem(u"a", u"n", 0, 1);
    StoreTodoItem(u"b", u"n", 0, 10);
    StoreTodoItem(u"p", u"n", 50, 2);
    StoreTodoItem(u"other", u"m", 50, 10);  // another note's items stay
    Todo().CreateItem({Recorder("first"), Recorder("second")},
                      {u"n", u"x", u"{\"text\":1}", c.top_at, c.sort, 70, 71});
    RunUi();
    EXPECT_EQ(events_, (std::vector<std::string>{"first true 创建成功", "second true 创建成功"}));
    EXPECT_EQ(Raw("SELECT operation FROM operations_v1 ORDER BY id"), c.operations);
    EXPECT_EQ(Raw("SELECT local_item_id || '|' || top_at || '|' || sort FROM user_todo_items "
                  "WHERE local_note_id='n' ORDER BY local_item_id"),
              c.rows);
    EXPECT_EQ(Raw("SELECT top_at || '|' || sort FROM user_todo_items WHERE local_item_id='other'"),
              std::vector<std::string>{"50|10"});
  }

  // The new item's defaults.
  EXPECT_EQ(Raw("SELECT priority, done, closed, notify_desktop_popup, next_remind_at, creater_id, "
                "create_at, update_at, delete_at FROM user_todo_items WHERE local_item_id='x'"),
            std::vector<std::string>{"nuni|off|off|off|0|" + Text(kAccount) + "|70|71|0"});
}

TEST_F(UserItemManagersTest, CreateItemRefusals) {
  ASSERT_TRUE(Db().InsertUserTodoNote(UserRow(UserTodoNoteTable(), u"n")));
  StoreTodoItem(u"a", u"n", 0, 10);
  Todo().CreateItem({Recorder("gone")}, {u"missing", u"x", u"c", 0, 1, 70, 70});
  // The shift cannot be written: no item either.
  FailOn("UPDATE", "user_todo_items");
  Todo().CreateItem({Recorder("shift")}, {u"n", u"y", u"c", 0, 10, 70, 70});
  RunUi();
  Exec("DROP TRIGGER temp.injected_failure");
  // Without a note the item goes to the inbox, no note is read.
  Todo().CreateItem({Recorder("inbox")}, {u"", u"z", u"c", 0, 1, 70, 70});
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"gone false 便签已经不存在",
                                               "shift false 修改数据失败", "inbox true 创建成功"}));
  EXPECT_EQ(Raw("SELECT local_item_id FROM user_todo_items ORDER BY local_item_id"),
            (std::vector<std::string>{"a", "z"}));
}

TEST_F(UserItemManagersTest, ModifyItemAllKeepsTheItemsIdentity) {
  StoreNotesAndItems();
  const auto change = [](std::function<void(UserTodoItemModifyAllDetails*)> edit) {
    UserTodoItemModifyAllDetails d;
    d.pre_modify_info = StoredTodoItem(u"i");
    d.modify_info = d.pre_modify_info;
    d.modify_info.content = u"新";
    edit(&d);
    return d;
  };
  Todo().ModifyItemAll({Recorder("ids differ")},
                       change([](auto* d) { d->pre_modify_info.local_item_id = u"other"; }));
  Todo().ModifyItemAll({Recorder("note")},
                       change([](auto* d) { d->modify_info.local_note_id = u"m"; }));
  Todo().ModifyItemAll({Recorder("owner")}, change([](auto* d) { d->modify_info.user_id = u"u"; }));
  Todo().ModifyItemAll({Recorder("remote")},
                       change([](auto* d) { d->modify_info.remote_item_id = u"r"; }));
  Todo().ModifyItemAll({Recorder("remote note")},
                       change([](auto* d) { d->modify_info.remote_note_id = u"r"; }));
  Todo().ModifyItemAll({Recorder("missing")}, change([](auto* d) {
                         d->pre_modify_info.local_item_id = d->modify_info.local_item_id = u"x";
                       }));
  RunUi();
  EXPECT_EQ(events_,
            (std::vector<std::string>{"ids differ false 内部错误", "note false 内部错误",
                                      "owner false 内部错误", "remote false 内部错误",
                                      "remote note false 内部错误", "missing false 获取数据失败"}));
  EXPECT_TRUE(LogRows().empty());

  // A deleted item is still rewritten.
  events_.clear();
  Exec("UPDATE user_todo_items SET delete_at=3");
  Todo().ModifyItemAll({Recorder("deleted")}, change([](auto*) {}));
  RunUi();
  EXPECT_EQ(events_, std::vector<std::string>{"deleted true 操作成功"});
  EXPECT_EQ(Raw("SELECT body FROM user_todo_items"), std::vector<std::string>{"新"});
}

TEST_F(UserItemManagersTest, DoItemWritesTheDoneCopiesInOneEntry) {
  StoreNotesAndItems();
  UserTodoItemDoDetails d;
  d.local_item_id = u"i";
  d.update_at = 77;
  d.modify_info.has_constant_at = true;
  d.modify_info.constant_at = u"2026-03-02";
  d.modify_info.next_remind_at = 500;
  for (const char16_t* id : {u"c1", u"c2"}) {
    UserTodoItemRecord copy = StoredTodoItem(u"i");
    copy.local_item_id = id;
    copy.remote_item_id.clear();
    copy.done = u"on";
    d.done_item_infos.push_back(copy);
  }
  Todo().DoItem({Recorder()}, d);
  RunUi();
  EXPECT_EQ(events_, std::vector<std::string>{"callback true 操作成功"});
  EXPECT_EQ(Raw("SELECT local_item_id || ',' || done FROM user_todo_items ORDER BY local_item_id"),
            (std::vector<std::string>{"c1,on", "c2,on", "i,i:done"}));
  EXPECT_EQ(Raw("SELECT constant_at || ',' || next_remind_at FROM user_todo_items WHERE "
                "local_item_id='i'"),
            std::vector<std::string>{"2026-03-02,500"});
  const std::vector<std::string> log = LogRows();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(std::count(log[0].begin(), log[0].end(), ','), 2) << log[0];
}

// A backup of note "n" holding items |ids|.
template <class Details>
Details BackupOf(const std::vector<std::u16string>& ids) {
  Details d;
  d.local_note_id = u"n";
  d.update_at = 88;
  for (const std::u16string& id : ids) {
    auto& row = d.modify_info.items.emplace_back();
    row.local_item_id = id;
    row.content = u"备";
  }
  return d;
}

// The backup restore of each list kind: the live items give way to the
// backup's in one entry, the note row untouched.
TEST_F(UserItemManagersTest, RecoverNotePutsBackTheBackupsItems) {
  using Recover =
      std::function<void(const ResultCallbackList&, const std::vector<std::u16string>&)>;
  struct Kind {
    std::string items;
    std::string notes;
    const char* operation;
    std::string item_type;
    std::function<void(const std::u16string&)> store;
    Recover recover;
  };
  const std::vector<Kind> kinds = {
      {"user_remind_items", "user_remind_notes", "user_remind_note_recover", "6",
       [](auto& id) { StoreRemindItem(id, u"n"); },
       [](auto& l, auto& ids) {
         Remind().RecoverNote(l, BackupOf<UserRemindNoteRecoverDetails>(ids));
       }},
      {"user_timeaxis_items", "user_timeaxis_notes", "user_timeaxis_note_recover", "8",
       [](auto& id) { StoreTimeAxisItem(id, u"n"); },
       [](auto& l, auto& ids) {
         Axis().RecoverNote(l, BackupOf<UserTimeAxisNoteRecoverDetails>(ids));
       }},
      {"user_todo_items", "user_todo_notes", "user_todo_note_recover", "4",
       [](auto& id) { StoreTodoItem(id, u"n"); },
       [](auto& l, auto& ids) {
         Todo().RecoverNote(l, BackupOf<UserTodoNoteRecoverDetails>(ids));
       }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.items);
    const std::string rows = "SELECT local_item_id || '|' || delete_at FROM " + k.items +
                             " WHERE local_note_id='n' ORDER BY local_item_id";
    const std::string note = "SELECT * FROM " + k.notes;

    // Nothing to put back.
    ClearAll();
    StoreNotesAndItems();
    Exec("DELETE FROM " + k.items);
    k.recover({Recorder("empty")}, {});
    RunUi();
    EXPECT_EQ(events_, std::vector<std::string>{"empty false 创建失败"});
    EXPECT_TRUE(LogRows().empty());

    // Two live items replaced by three from the backup; a deleted one stays.
    ClearAll();
    StoreNotesAndItems();
    Exec("DELETE FROM " + k.items);
    for (const char16_t* id : {u"a", u"b", u"gone"}) k.store(id);
    Exec("UPDATE " + k.items + " SET delete_at=5 WHERE local_item_id='gone'");
    const std::vector<std::string> note_before = Raw(note);
    k.recover({Recorder("first"), Recorder("second")}, {u"x", u"y", u"z"});
    EXPECT_TRUE(events_.empty()) << "answered inside the call";
    RunUi();
    EXPECT_EQ(events_, (std::vector<std::string>{"first true 操作成功", "second true 操作成功"}));
    EXPECT_EQ(Raw(rows), (std::vector<std::string>{"a|88", "b|88", "gone|5", "x|0", "y|0", "z|0"}));
    EXPECT_EQ(Raw("SELECT group_concat(body) FROM " + k.items + " WHERE delete_at=0"),
              std::vector<std::string>{"备,备,备"});
    EXPECT_EQ(Raw(note), note_before);
    const std::string t = k.item_type;
    EXPECT_EQ(LogRows(), std::vector<std::string>{std::string(k.operation) + "|wait_sync|" +
                                                  Text(kAccount) + "|" + t + ":x:0," + t + ":y:0," +
                                                  t + ":z:0," + t + ":a:2," + t + ":b:2"});

    // A write that fails, or live items that cannot be read, change nothing.
    ClearAll();
    StoreNotesAndItems();
    FailOn("INSERT", "operations_v1");
    k.recover({Recorder("write")}, {u"x"});
    Exec("DROP TRIGGER temp.injected_failure");
    BreakTable(k.items);
    k.recover({Recorder("read")}, {u"x"});
    Exec("DROP TABLE temp." + k.items);
    RunUi();
    EXPECT_EQ(events_,
              (std::vector<std::string>{"write false 创建失败", "read false 获取数据失败"}));
    EXPECT_EQ(Raw(rows), std::vector<std::string>{"i|0"});
    EXPECT_TRUE(LogRows().empty());
  }
}

TEST_F(UserItemManagersTest, RegisteredAsTheDataLayersPorts) {
  RegisterPersonalManagers();
  EXPECT_EQ(&UserTodoNoteManager(), static_cast<DecisionManagerForUserTodoNotePort*>(&Todo()));
  EXPECT_EQ(&UserRemindNoteManager(),
            static_cast<DecisionManagerForUserRemindNotePort*>(&Remind()));
}

}  // namespace
}  // namespace zettrapad::test
