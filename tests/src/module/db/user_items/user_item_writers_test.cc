// The change writers of the personal items: creation, the list writers, one
// table over the single-item changes of the three kinds, completion and
// reopening, the kept edit, the whole-item change, soft deletion and the move
// to a team.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/module/db/record_builders.h"
#include "tests/src/module/db/user_items/user_items_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

// Runs the writers behind a user's own changes and checks two results: the item rows and the
// operations_v1 row that describes the change. Store seeds the items without logging, so log
// counts start at zero in each test. Failures are forced with a trigger or an id that has no row,
// and must leave both items and log as they were. Single-item writers share one table of cases,
// built by ItemChanges and run in a loop that resets the tables for each case. Keeping or
// restoring an edit and moving items to a team are the writes here that log nothing.
class UserItemWritersTest : public UserItemsTest {
 protected:
  // Builds a creation element for note n1 with its reminder switches off. Tests turn on what they
  // need afterwards.
  static TodoItemInfo NewTodo(const std::string& id) {
    TodoItemInfo info;
    info.local_note_id = u"n1";
    info.local_item_id = U(id);
    info.content = Content("new " + id);
    info.priority = u"ui";
    info.done = u"off";
    info.closed = u"off";
    info.notify_sms = u"off";
    info.notify_desktop_popup = u"off";
    info.notify_mobile_popup = u"off";
    // A marker that must not reach the row. Creation computes its own time, which is 0 for an item
    // whose reminders are off, so a stored 999 would mean the element's value was copied.
    info.next_remind_at = 999;
    info.create_at = 5;
    info.update_at = 6;
    return info;
  }
};

TEST_F(UserItemWritersTest, CreationBuildsEachItemAndLogsEveryOne) {
  UserTodoItemsNewDetails details;
  details.created_items = {NewTodo("a"), NewTodo("b")};
  // A reminder on a date far ahead: the builder's time, not the element's.
  TodoItemInfo& reminded = details.created_items[1];
  // One switch is enough for a reminder time; SMS and the mobile popup stay off.
  reminded.notify_desktop_popup = u"on";
  reminded.notify_year = 2099;
  reminded.notify_month = 5;
  reminded.notify_day = 6;
  reminded.notify_hour = 7;
  reminded.notify_predefined_aheads = u"right";
  reminded.constant_pattern = u"once";
  reminded.constant_at = u"2099-05-06 07:00:00";
  // The expected time comes from the same builder, so this test shows that creation uses the
  // builder's result, not that the result itself is right.
  const int64_t expected = MakeUserTodoItemRecord(reminded, u"me", u"n1").next_remind_at;
  // Without these two guards the row check could pass for the wrong reason: 0 is also what an item
  // without a reminder gets, and 999 is what the element carries.
  ASSERT_NE(expected, 0);
  ASSERT_NE(expected, 999);

  ASSERT_TRUE(db.UserTodoItemsNew(details, u"me"));
  EXPECT_EQ(Raw("SELECT local_item_id, user_id, remote_item_id, delete_at, next_remind_at, text "
                "FROM user_todo_items ORDER BY 1"),
            (Ids{"a|me||0|0|new a", "b|me||0|" + std::to_string(expected) + "|new b"}));
  // The whole call makes one log row with an entry per item, in list order, and 0 marks an insert.
  EXPECT_EQ(LogInfos(), Ids{"user_todo_items_new|" + Infos({{4, "a", 0}, {4, "b", 0}})});
}

TEST_F(UserItemWritersTest, CreatedRemindAndTimeAxisItemsTakeTheBuildersTimes) {
  // The expected time further down is worked out from year, month, day, hour and minute, which
  // only name a fixed moment within a time zone. Pinning it keeps the numbers the same on any
  // machine.
  ScopedTimeZone pinned(kZoneShanghai);
  UserRemindItemsNewDetails remind;
  remind.created_items.resize(1);
  RemindItemInfoRecord& r = remind.created_items[0];
  r.local_note_id = u"n1";
  r.local_item_id = u"r";
  r.content = u"not json";
  // The switches read On with a capital letter, and the stored time is expected to be 0: neither
  // the moment in 2099 nor the element's 999.
  r.remind_sms = r.remind_desktop_popup = r.remind_mobile_popup = u"On";
  r.remind_pattern = u"once";
  r.remind_year = 2099;
  r.remind_month = r.remind_day = 1;
  r.next_remind_at = 999;
  ASSERT_TRUE(db.UserRemindItemsNew(remind, u"me"));
  EXPECT_EQ(ItemColumns("user_remind_items", "user_id, next_remind_at, body, text", "r"),
            "me|0|not json|");

  UserTimeAxisItemsNewDetails axis;
  // Both elements share one date and differ only in the mobile popup switch, so any difference
  // between their rows comes from that switch.
  axis.created_items.resize(2);
  for (TimeAxisItemInfoRecord& a : axis.created_items) {
    a.local_note_id = u"n1";
    a.remind_sms = a.remind_desktop_popup = u"off";
    a.remind_mobile_popup = u"on";
    a.remind_year = 2099;
    a.remind_month = 3;
    a.remind_day = 4;
    a.remind_hour = 5;
    a.remind_minute = 6;
    a.next_remind_at = a.complete_at = 999;
  }
  axis.created_items[0].local_item_id = u"ahead";
  axis.created_items[1].local_item_id = u"off";
  axis.created_items[1].remind_mobile_popup = u"off";
  ASSERT_TRUE(db.UserTimeAxisItemsNew(axis, u"me"));
  const std::string at = std::to_string(T(2099, 3, 4, 5, 6));
  // Switching the reminder off clears next_remind_at only. complete_at still follows the date, so
  // the second row reads 0 and then the same moment as the first.
  EXPECT_EQ(Raw("SELECT local_item_id, next_remind_at, complete_at FROM user_timeaxis_items "
                "ORDER BY 1"),
            (Ids{"ahead|" + at + "|" + at, "off|0|" + at}));
  EXPECT_EQ(LogInfos(),
            (Ids{"user_remind_items_new|" + Infos({{6, "r", 0}}),
                 "user_timeaxis_items_new|" + Infos({{8, "ahead", 0}, {8, "off", 0}})}));
}

TEST_F(UserItemWritersTest, AFailingInsertLeavesNoItemAndNoLogRow) {
  UserTodoItemsNewDetails details;
  details.created_items = {NewTodo("a"), NewTodo("b"), NewTodo("c")};
  // b is the middle one of three, so a has normally gone in by the time the insert fails. The zero
  // row count shows that it was taken back.
  FailOn("INSERT", "user_todo_items", "NEW.local_item_id='b'");
  EXPECT_FALSE(db.UserTodoItemsNew(details, u"me"));
  EXPECT_EQ(Count("user_todo_items"), "0");
  EXPECT_EQ(Count("operations_v1"), "0");
  EXPECT_TRUE(LoggedOnly("个人待办数据块：插入数据出现错误，错误码为19，ID为b")) << AllLines();
}

TEST_F(UserItemWritersTest, EmptyListsAreRefused) {
  Store(std::vector<UserTodoItemRecord>{Todo("a")});
  // Each {} makes a details object whose list is empty. The label is printed on failure, since the
  // lambdas can't be told apart otherwise.
  const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
      {"todo new", [&] { return db.UserTodoItemsNew({}, u"me"); }},
      {"todo top", [&] { return db.UserTodoItemsModifyTop({}, u"me"); }},
      {"todo tsort", [&] { return db.UserTodoItemsModifyTsort({}, u"me"); }},
      {"todo sort", [&] { return db.UserTodoItemsModifySort({}, u"me"); }},
      {"todo delete", [&] { return db.UserTodoItemsDelete({}, u"me"); }},
      {"remind new", [&] { return db.UserRemindItemsNew({}, u"me"); }},
      {"remind top", [&] { return db.UserRemindItemsModifyTop({}, u"me"); }},
      {"remind tsort", [&] { return db.UserRemindItemsModifyTsort({}, u"me"); }},
      {"remind delete", [&] { return db.UserRemindItemsDelete({}, u"me"); }},
      {"time-axis new", [&] { return db.UserTimeAxisItemsNew({}, u"me"); }},
      {"time-axis delete", [&] { return db.UserTimeAxisItemsDelete({}, u"me"); }},
  };
  // A full snapshot of the one stored row, update_at included, shows that a refused call did not
  // touch it in passing.
  const std::string before = ItemColumns("user_todo_items", "*", "a");
  for (const auto& [name, call] : calls) EXPECT_FALSE(call()) << name;
  EXPECT_EQ(ItemColumns("user_todo_items", "*", "a"), before);
  EXPECT_EQ(Count("operations_v1"), "0");
}

TEST_F(UserItemWritersTest, ListWritersApplyEveryEntryOrNone) {
  Store(std::vector<UserTodoItemRecord>{Todo("a"), Todo("b")});
  Store(std::vector<UserRemindItemRecord>{Remind("r1"), Remind("r2")});
  UserItemsModifyTsortDetails tsort;
  tsort.update_at = 70;
  // Each entry's last pair is top_at and then sort, so b gets 11 and 12. Naming b before a lets
  // the log check tell list order from id order.
  tsort.item_modify_infos = {{u"b", {}, {11, 12}}, {u"a", {}, {0, 13}}};
  ASSERT_TRUE(db.UserTodoItemsModifyTsort(tsort, u"me"));
  EXPECT_EQ(Raw("SELECT local_item_id, top_at, sort, update_at FROM user_todo_items ORDER BY 1"),
            (Ids{"a|0|13|70", "b|11|12|70"}));
  UserTodoItemsModifySortDetails sort;
  sort.update_at = 71;
  // This writer takes sort alone: a keeps its top_at of 0 while sort goes to -4, a negative value
  // that must survive.
  sort.item_modify_infos = {{u"a", {}, {-4}}};
  ASSERT_TRUE(db.UserTodoItemsModifySort(sort, u"me"));
  EXPECT_EQ(ItemColumns("user_todo_items", "top_at, sort, update_at", "a"), "0|-4|71");
  UserItemsModifyTopDetails top;
  top.update_at = 72;
  // 1 << 40 is 1099511627776, far beyond 32 bits, so a top_at narrowed on its way to the column
  // would show up in the row check.
  top.item_modify_infos = {{u"r2", {}, {int64_t{1} << 40}}, {u"r1", {}, {5}}};
  ASSERT_TRUE(db.UserRemindItemsModifyTop(top, u"me"));
  EXPECT_EQ(Raw("SELECT local_item_id, top_at, update_at FROM user_remind_items ORDER BY 1"),
            (Ids{"r1|5|72", "r2|1099511627776|72"}));
  EXPECT_EQ(LogInfos(),
            (Ids{"user_todo_items_modify_tsort|" + Infos({{4, "b", 1}, {4, "a", 1}}),
                 "user_todo_items_modify_sort|" + Infos({{4, "a", 1}}),
                 "user_remind_items_modify_top|" + Infos({{6, "r2", 1}, {6, "r1", 1}})}));

  // An entry without a row refuses the whole list.
  top.update_at = 73;
  // r1 has a row and comes first, so its change to 6 may already be made when gone is found to
  // have none. The row must still read 5 and 72, from the earlier call.
  top.item_modify_infos = {{u"r1", {}, {6}}, {u"gone", {}, {7}}};
  // Drops what earlier calls logged, so that the check below judges this call alone.
  lines.clear();
  EXPECT_FALSE(db.UserRemindItemsModifyTop(top, u"me"));
  EXPECT_EQ(ItemColumns("user_remind_items", "top_at, update_at", "r1"), "5|72");
  EXPECT_TRUE(LoggedOnly("个人提醒事项：更新数据出现错误，错误码为101，条目ID为gone"))
      << AllLines();
  EXPECT_EQ(Count("operations_v1"), "3");
}

// One change of one item: how to make it, what the row holds after it.
struct ItemChange {
  // Name expected in the operation column of the log.
  const char* operation;
  const char* table;
  int obj_type;
  // Select list read after the change. It may name columns the writer must leave alone, to prove
  // that they stayed.
  std::string columns;
  // Values joined with | in the order of columns; an empty value leaves two bars side by side or a
  // bar at the end.
  std::string after;
  // Takes the id at call time, so one case can be tried on a stored item and on an id without a
  // row.
  std::function<bool(DataDB&, const std::u16string& id)> write;
};

// Wraps a member function of DataDB and its prepared details into the callable that ItemChange
// holds. It fits details that carry local_item_id at the top level; a writer whose id sits inside
// modify_info needs its own lambda.
template <class Details, class Writer>
std::function<bool(DataDB&, const std::u16string&)> Writes(Writer writer, Details details) {
  // Capturing by value lets the callable outlive the locals of ItemChanges. It is mutable because
  // each call writes the id into the captured details.
  return [=](DataDB& db, const std::u16string& id) mutable {
    details.local_item_id = id;
    return (db.*writer)(details, u"me");
  };
}

// Builds the cases with a different update_at per details object, from 81 to 85. The content case
// expects original_content empty and its save time 0: the loop plants a kept edit before each
// change, and new content has to end it.
std::vector<ItemChange> ItemChanges() {
  UserTodoItemModifyContentDetails content;
  content.update_at = 81;
  // A character outside ASCII checks that body and text are both stored as correct UTF-8.
  content.modify_info.content = u"{\"content\":[{\"type\":0,\"text\":\"新\"}]}";
  UserItemModifyPriorityDetails priority;
  priority.update_at = 82;
  priority.modify_info.priority = u"nuni";
  UserRemindItemModifyContentAndRemindDetails remind;
  remind.update_at = 83;
  remind.modify_info.content = u"not json";
  remind.modify_info.remind_sms = u"on";
  remind.modify_info.remind_pattern = u"loop";
  remind.modify_info.remind_year = 2030;
  // Equals -17179869184, which fits neither 32 bits nor an unsigned type, so it catches a column
  // bound with the wrong width or sign.
  remind.modify_info.remind_interval = -(int64_t{1} << 34);
  remind.modify_info.next_remind_at = 1234;
  UserTimeAxisItemModifyRemindDetails axis_remind;
  axis_remind.update_at = 84;
  axis_remind.modify_info.remind_mobile_popup = u"on";
  axis_remind.modify_info.remind_minute = 59;
  axis_remind.modify_info.next_remind_at = 55;
  axis_remind.modify_info.complete_at = 66;
  UserTimeAxisItemModifyDetails axis;
  axis.update_at = 85;
  axis.modify_info.content = u"{\"content\":[{\"type\":0,\"text\":\"axis\"}]}";
  axis.modify_info.priority = u"uni";
  axis.modify_info.remind_day = 3;
  axis.modify_info.next_remind_at = 77;
  axis.modify_info.complete_at = 88;
  axis.modify_info.create_at = 1;  // not written
  axis.modify_info.user_id = u"other";
  return {
      {"user_todo_item_modify_content", "user_todo_items", 4,
       "body, text, original_content, original_content_save_at, update_at",
       nbase::WideToUtf8(content.modify_info.content) + "|新||0|81",
       Writes(&DataDB::UserTodoItemModifyContent, content)},
      {"user_todo_item_modify_priority", "user_todo_items", 4, "priority, update_at", "nuni|82",
       Writes(&DataDB::UserTodoItemModifyPriority, priority)},
      {"user_remind_item_modify_content_and_remind", "user_remind_items", 6,
       "body, text, remind_sms, remind_pattern, remind_year, remind_interval, next_remind_at, "
       "update_at",
       "not json||on|loop|2030|-17179869184|1234|83",
       Writes(&DataDB::UserRemindItemModifyContentAndRemind, remind)},
      {"user_timeaxis_item_modify_remind", "user_timeaxis_items", 8,
       "remind_mobile_popup, remind_minute, next_remind_at, complete_at, update_at, priority",
       "on|59|55|66|84|x:priority", Writes(&DataDB::UserTimeAxisItemModifyRemind, axis_remind)},
      {"user_timeaxis_item_modify_priority", "user_timeaxis_items", 8, "priority, update_at",
       "nuni|82", Writes(&DataDB::UserTimeAxisItemModifyPriority, priority)},
      {"user_timeaxis_item_modify", "user_timeaxis_items", 8,
       "text, priority, remind_day, next_remind_at, complete_at, update_at, create_at, user_id",
       "axis|uni|3|77|88|85|" + std::to_string(test::DistinctNumber(15, 1)) + "|x:user_id",
       [axis](DataDB& db, const std::u16string& id) mutable {
         // The id of this change sits in modify_info beside the new values, not at the top level
         // of the details, so Writes can't set it.
         axis.modify_info.local_item_id = id;
         return db.UserTimeAxisItemModify(axis, u"me");
       }},
  };
}

TEST_F(UserItemWritersTest, EverySingleItemChangeWritesItsColumnsAndOneLogRow) {
  for (const ItemChange& change : ItemChanges()) {
    SCOPED_TRACE(change.operation);
    // Each case starts from the same three rows and an empty log, so a leftover of the case before
    // can't satisfy or spoil its checks.
    for (const char* table : {"user_todo_items", "user_remind_items", "user_timeaxis_items"}) {
      Exec(std::string("DELETE FROM ") + table);
    }
    Exec("DELETE FROM operations_v1");
    Store(std::vector<UserTodoItemRecord>{Todo("x")});
    Store(std::vector<UserRemindItemRecord>{Remind("x")});
    Store(std::vector<UserTimeAxisItemRecord>{TimeAxis("x")});
    Exec("UPDATE user_todo_items SET original_content='kept', original_content_save_at=9");
    const std::string before = ItemColumns(change.table, "*", "x");
    lines.clear();

    // Here the item's own update can succeed and only the log insert fails. An unchanged row then
    // proves that the two are saved together or not at all.
    FailOn("INSERT", "operations_v1");
    EXPECT_FALSE(change.write(db, u"x"));
    Exec("DROP TRIGGER fail_operations_v1_INSERT");
    EXPECT_EQ(ItemColumns(change.table, "*", "x"), before);
    // An item without a row is no change.
    EXPECT_FALSE(change.write(db, u"missing"));
    EXPECT_EQ(Count("operations_v1"), "0");

    ASSERT_TRUE(change.write(db, u"x"));
    EXPECT_EQ(ItemColumns(change.table, change.columns, "x"), change.after);
    EXPECT_EQ(LogInfos(),
              Ids{std::string(change.operation) + "|" + Infos({{change.obj_type, "x", 1}})});
  }
}

TEST_F(UserItemWritersTest, ConstantAndNotifyWritesTheReminderAndRepeatColumns) {
  Store(std::vector<UserTodoItemRecord>{Todo("x")});
  UserTodoItemRecord expected;
  // The baseline is read from the database and then edited by hand like the change itself.
  // Comparing whole records at the end shows both that the wanted fields moved and that no other
  // field did.
  ASSERT_TRUE(db.GetUserTodoItem(u"x", &expected, false));
  UserTodoItemModifyConstantAndNotifyDetails change;
  change.local_item_id = u"x";
  change.update_at = 90;
  // The fixture fills text columns with the item id in front, as in x:priority, so the texts taken
  // from this record differ from those stored in x.
  UserTodoItemRecord values = Todo("values");
  // The cast copies just the reminder and repeat part of the record, leaving the other fields of
  // modify_info alone.
  static_cast<TodoItemNotifyData&>(change.modify_info) = values;
  // Set after the copy, so that 91 stands whatever the copied part holds.
  change.modify_info.next_remind_at = 91;
  ASSERT_TRUE(db.UserTodoItemModifyConstantAndNotify(change, u"me"));
  static_cast<TodoItemNotifyData&>(expected) = values;
  expected.next_remind_at = 91;
  expected.update_at = 90;
  UserTodoItemRecord read;
  ASSERT_TRUE(db.GetUserTodoItem(u"x", &read, false));
  EXPECT_EQ(read, expected);
}

TEST_F(UserItemWritersTest, ReopeningWritesItsThirtyFiveColumns) {
  UserTodoItemRecord item = Todo("x");
  // The item starts out completed at 500, so the reset of done_at to 0 is a visible change.
  item.done = u"on";
  item.done_at = 500;
  Store({item});
  UserTodoItemRecord expected;
  ASSERT_TRUE(db.GetUserTodoItem(u"x", &expected, false));
  const UserTodoItemRecord values = Todo("values");
  UserTodoItemModifyUndoneDetails change;
  change.local_item_id = u"x";
  change.update_at = 95;
  static_cast<TodoItemNotifyData&>(change.modify_info) = values;
  static_cast<TodoItemDoneData&>(change.modify_info) = values;
  // These single values follow the two copies so that they win over anything copied. Reopening
  // also places the item again, through top_at and sort.
  change.modify_info.done_at = 0;
  change.modify_info.next_remind_at = 96;
  change.modify_info.top_at = 97;
  change.modify_info.sort = -98;
  ASSERT_TRUE(db.UserTodoItemModifyUndone(change, u"me"));
  static_cast<TodoItemNotifyData&>(expected) = values;
  static_cast<TodoItemDoneData&>(expected) = values;
  expected.done_at = 0;
  expected.next_remind_at = 96;
  expected.top_at = 97;
  expected.sort = -98;
  expected.update_at = 95;
  UserTodoItemRecord read;
  ASSERT_TRUE(db.GetUserTodoItem(u"x", &read, false));
  EXPECT_EQ(read, expected);
  EXPECT_EQ(LogInfos(), Ids{"user_todo_item_modify_undone|" + Infos({{4, "x", 1}})});
}

TEST_F(UserItemWritersTest, APlainCompletionChangesTheSevenDoneColumns) {
  Store(std::vector<UserTodoItemRecord>{Todo("x")});
  UserTodoItemRecord expected;
  ASSERT_TRUE(db.GetUserTodoItem(u"x", &expected, false));
  UserTodoItemDoDetails done;
  done.local_item_id = u"x";
  done.update_at = 100;
  // This flag has the completion fields written. The one for constant_at stays clear, so x must
  // keep the constant_at it had, although the details carry another.
  done.modify_info.has_do_info = true;
  done.modify_info.done = u"on";
  done.modify_info.closed = u"off";
  done.modify_info.done_at = 101;
  done.modify_info.doer_id = u"doer";
  done.modify_info.doer_nickname = u"nick";
  done.modify_info.doer_username = u"user";
  done.modify_info.constant_at = u"2030-01-01 00:00:00";  // flag clear: not written
  ASSERT_TRUE(db.UserTodoItemDo(done, u"me"));
  expected.done = u"on";
  expected.closed = u"off";
  expected.done_at = 101;
  expected.doer_id = u"doer";
  expected.doer_nickname = u"nick";
  expected.doer_username = u"user";
  expected.update_at = 100;
  UserTodoItemRecord read;
  ASSERT_TRUE(db.GetUserTodoItem(u"x", &read, false));
  EXPECT_EQ(read, expected);
  EXPECT_EQ(LogInfos(), Ids{"user_todo_item_do|" + Infos({{4, "x", 1}})});

  // Nothing set and nothing added is no change.
  EXPECT_FALSE(db.UserTodoItemDo(UserTodoItemDoDetails{}, u"me"));
  // The refused call leaves the count at the one row of the completion above.
  EXPECT_EQ(Count("operations_v1"), "1");
}

TEST_F(UserItemWritersTest, ARepeatingCompletionAddsTheDoneOccurrencesAndMovesTheItemOn) {
  Store(std::vector<UserTodoItemRecord>{Todo("x")});
  UserTodoItemDoDetails done;
  done.local_item_id = u"x";
  done.update_at = 200;
  // Only the repeat flag is set: x moves on to its next occurrence and keeps its own done value,
  // while the finished occurrences travel as separate items.
  done.modify_info.has_constant_at = true;
  done.modify_info.constant_at = u"2030-02-02 09:00:00";
  done.modify_info.next_remind_at = 201;
  for (const char* id : {"d1", "d2"}) {
    UserTodoItemRecord occurrence = Todo(id);
    // The remote id, user and delete_at given here must not be stored. The new rows belong to the
    // acting user, have no remote ids and are live; done_at 202 is kept.
    occurrence.remote_item_id = u"remote";
    occurrence.user_id = u"someone";
    occurrence.done_at = 202;
    occurrence.delete_at = 3;
    done.done_item_infos.push_back(occurrence);
  }
  ASSERT_TRUE(db.UserTodoItemDo(done, u"me"));
  // d1 and d2 keep the update_at they came with, while x takes the 200 of the change.
  EXPECT_EQ(Raw("SELECT local_item_id, user_id, remote_item_id, remote_note_id, delete_at, "
                "done_at, constant_at, update_at FROM user_todo_items ORDER BY 1"),
            (Ids{"d1|me|||0|202||" + std::to_string(test::DistinctNumber(46, 1)),
                 "d2|me|||0|202||" + std::to_string(test::DistinctNumber(46, 1)),
                 "x|x:user_id|x:remote_item_id|x:remote_note_id|0|0|2030-02-02 09:00:00|200"}));
  EXPECT_EQ(ItemColumns("user_todo_items", "next_remind_at, done", "x"), "201|x:done");
  // The moved item comes first with 1, followed by the added occurrences with 0, in one log row.
  EXPECT_EQ(LogInfos(),
            Ids{"user_todo_item_do|" + Infos({{4, "x", 1}, {4, "d1", 0}, {4, "d2", 0}})});
}

TEST_F(UserItemWritersTest, TheKeptEditIsSavedRestoredAndEndedByAContentChange) {
  Store(std::vector<UserTodoItemRecord>{Todo("x"), Todo("y")});
  const std::string update_at = ItemColumns("user_todo_items", "update_at", "x");
  UserTodoItemOriginalContentChange keep;
  keep.local_item_id = u"x";
  // In order: the edited content, the content to fall back to, and the time of saving. Restoring
  // puts the second back into body and clears the kept copy and its time.
  keep.new_value = {Content("edited"), Content("text of x"), 300};
  ASSERT_TRUE(db.SaveUserTodoItemOriginalContent(keep));
  // The search text keeps the content from before the edit.
  EXPECT_EQ(ItemColumns("user_todo_items", "text, original_content_save_at, update_at", "x"),
            "text of x|300|" + update_at);
  ASSERT_TRUE(db.RestoreUserTodoItemOriginalContent(u"x"));
  EXPECT_EQ(ItemColumns("user_todo_items", "body, original_content, original_content_save_at", "x"),
            nbase::WideToUtf8(Content("text of x")) + "||0");

  // With nothing kept the item stays as it is.
  const std::string y = ItemColumns("user_todo_items", "*", "y");
  // Restoring succeeds even when nothing is kept, so success does not mean that the item changed.
  ASSERT_TRUE(db.RestoreUserTodoItemOriginalContent(u"y"));
  EXPECT_EQ(ItemColumns("user_todo_items", "*", "y"), y);
  EXPECT_EQ(Count("operations_v1"), "0");
}

TEST_F(UserItemWritersTest, AWholeItemChangeStoresTheRecordsOwnUpdateAt) {
  Store(std::vector<UserTodoItemRecord>{Todo("x")});
  UserTodoItemModifyAllDetails all;
  // Differs from the record's 401 on purpose: the row must end with 401, and the 400 of the
  // details must not reach it.
  all.update_at = 400;
  all.modify_info = Todo("x");
  all.modify_info.content = Content("whole");
  all.modify_info.update_at = 401;
  all.modify_info.priority = u"uni";
  ASSERT_TRUE(db.UserTodoItemModifyAll(all, u"me"));
  UserTodoItemRecord read;
  ASSERT_TRUE(db.GetUserTodoItem(u"x", &read, false));
  EXPECT_EQ(read, all.modify_info);
  EXPECT_EQ(ItemColumns("user_todo_items", "text", "x"), "whole");
  EXPECT_EQ(LogInfos(), Ids{"user_todo_item_modify_all|" + Infos({{4, "x", 1}})});

  // Only the id changes, so the refusal comes from the row that is not there, and the log stays at
  // one entry.
  all.modify_info.local_item_id = u"missing";
  EXPECT_FALSE(db.UserTodoItemModifyAll(all, u"me"));
  EXPECT_EQ(Count("operations_v1"), "1");
}

TEST_F(UserItemWritersTest, DeletedItemsStayAsRowsSeenOnlyWhenAskedFor) {
  Store(std::vector<UserTodoItemRecord>{Todo("a"), Todo("b")});
  Store(std::vector<UserTimeAxisItemRecord>{TimeAxis("t")});
  UserItemsDeleteDetails remove;
  remove.delete_at = 500;
  // Passed as b and then a, and the log entry keeps that order.
  remove.local_item_ids = {u"b", u"a"};
  ASSERT_TRUE(db.UserTodoItemsDelete(remove, u"me"));
  UserTodoItemRecord read;
  // The last argument asks for deleted items too. Without it a marked row counts as not found.
  EXPECT_FALSE(db.GetUserTodoItem(u"a", &read, false));
  ASSERT_TRUE(db.GetUserTodoItem(u"a", &read, true));
  EXPECT_EQ(read.delete_at, 500);
  Store(std::vector<UserRemindItemRecord>{Remind("r")});
  remove.local_item_ids = {u"r"};
  ASSERT_TRUE(db.UserRemindItemsDelete(remove, u"me"));
  EXPECT_EQ(ItemColumns("user_remind_items", "delete_at", "r"), "500");
  // t has a row and gone has none. One unknown id refuses the whole deletion, so t stays live and
  // no third log row appears.
  remove.local_item_ids = {u"t", u"gone"};
  EXPECT_FALSE(db.UserTimeAxisItemsDelete(remove, u"me"));
  EXPECT_EQ(ItemColumns("user_timeaxis_items", "delete_at", "t"), "0");
  EXPECT_EQ(LogInfos(), (Ids{"user_todo_items_delete|" + Infos({{4, "b", 2}, {4, "a", 2}}),
                             "user_remind_items_delete|" + Infos({{6, "r", 2}})}));
}

TEST_F(UserItemWritersTest, AMoveToATeamIsAllOrNothing) {
  Store(std::vector<UserTodoItemRecord>{Todo("a"), Todo("b")});
  TeamTodoItemRecord team_item;
  team_item.remote_item_id = u"ra";
  team_item.team_id = u"t1";
  UserItemsMoveToTeamInfo move;
  move.delete_at = 600;
  move.item_ids = {{u"a", u"ra"}, {u"b", u"rb"}};

  // The trigger hits the second team item, so the first may already be inserted. Afterwards no
  // team row may remain and neither personal item may be marked.
  FailOn("INSERT", "team_todo_items", "NEW.remote_item_id='rb'");
  TeamTodoItemRecord second = team_item;
  second.remote_item_id = u"rb";
  EXPECT_FALSE(db.MoveUserTodoItemsToTeam(move, {team_item, second}));
  EXPECT_EQ(Raw("SELECT local_item_id, delete_at FROM user_todo_items ORDER BY 1"),
            (Ids{"a|0", "b|0"}));
  EXPECT_EQ(Count("team_todo_items"), "0");

  Exec("DROP TRIGGER fail_team_todo_items_INSERT");
  // The personal rows stay in their table, marked with the move's delete_at of 600, and the team
  // items are added as new rows.
  ASSERT_TRUE(db.MoveUserTodoItemsToTeam(move, {team_item, second}));
  EXPECT_EQ(Raw("SELECT local_item_id, delete_at FROM user_todo_items ORDER BY 1"),
            (Ids{"a|600", "b|600"}));
  EXPECT_EQ(Count("team_todo_items"), "2");
  EXPECT_EQ(Count("operations_v1"), "0");
  // An empty move counts as success, unlike the list writers above, which refuse an empty list.
  EXPECT_TRUE(db.MoveUserRemindItemsToTeam({}, {}));
}

}  // namespace
}  // namespace zettrapad
