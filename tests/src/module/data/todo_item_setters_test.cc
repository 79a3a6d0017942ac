// The to-do item setters over rows in the account database and fake managers:
// what each hands its manager, what it backs up and tells the windows, and
// what reaches the callback (always in a later UI task).
#include <gtest/gtest.h>

#include "src/core/app_constants.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_constant_notify.h"
#include "src/module/data/todo_item_data/todo_item_results.h"
#include "src/module/db/records/operation_infos.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/data/table_backed_managers.h"
#include "tests/src/module/data/todo_item_fixture.h"

namespace zettrapad::test {
namespace {

// Switches and the done and closed states are stored as the texts "on" and "off", not as booleans,
// so the tests compare text.
const std::u16string kOn = u"on";
const std::u16string kOff = u"off";

// The notices go into the same vector as the manager calls, backups and callbacks, so one
// comparison of that vector checks both what happened and in which order across all of them.
class TodoHooks : public RecordingHooks {
 public:
  explicit TodoHooks(std::vector<std::string>* events) : RecordingHooks(events), events_(events) {}
  void DispatchNotesChanged(const std::vector<NoteIdInfoExType>& notes) override {
    for (const NoteIdInfoExType& note : notes) {
      const VirtualNoteIdInfoType& list = note.virtual_note;
      events_->push_back(note.is_virtual ? "notify list " +
                                               (list.is_team ? Text(u"team:" + list.team_id)
                                                             : std::string("user")) +
                                               " " + Text(list.virtual_key)
                                         : "notify " + IdText(note.note));
    }
  }
  void DispatchItemsChanged(const std::vector<ItemIdInfoExType>& items) override {
    for (const ItemIdInfoExType& item : items) {
      events_->push_back(
          "item " + Text(item.note_type) + " " +
          Text(item.item.is_team ? item.item.remote_item_id : item.item.local_item_id));
    }
  }
  void ShowTrayBalloon(std::u16string_view text) override {
    events_->push_back("balloon " + Text(std::u16string(text)));
  }

 private:
  std::vector<std::string>* events_;
};

// Stands in for the real backup. The event is recorded before the answer is given, so a backup
// that reports failure is still seen in the event list.
class NamedBackups : public NoteBackupPort {
 public:
  explicit NamedBackups(std::vector<std::string>* events) : events_(events) {}
  bool BackupNote(const NoteIdInfoType& note) override {
    events_->push_back("backup " + IdText(note));
    return ok;
  }
  // Set to false by a test to make the backups that follow report failure; what the setter does
  // next is then checked through the log and the callback.
  bool ok = true;

 private:
  std::vector<std::string>* events_;
};

class TodoSetterTest : public TodoItemTest {
 protected:
  // The base fixture is set up first, so the hooks and the backup port given here are the last
  // ones registered. Both are registered by pointer and belong to the fixture, which lives until
  // the test is over.
  void SetUp() override {
    TodoItemTest::SetUp();
    SetDataWindowHooks(&todo_hooks_);
    RegisterNoteBackupPort(&backups_);
  }

  // The assertion sits in a helper, so a failed insert ends this function but not the test that
  // called it; the test then runs on without the note.
  static void StoreTeamNote(const std::u16string& team, const std::u16string& id) {
    ASSERT_TRUE(Db().InsertTeamTodoNote(TeamRow(TeamTodoNoteTable(), team, id)));
  }

  // Runs the UI loop and answers the events since the last call.
  std::vector<std::string> Run() {
    // The loop must run before the events are taken, because callbacks and notices arrive in
    // posted tasks. Events recorded during the setter call itself are still in the vector and come
    // out first.
    RunUi();
    std::vector<std::string> out = std::move(events_);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared to make the
    // next Run start from nothing.
    events_.clear();
    return out;
  }

  template <class T>
  const T& Last(const std::string& operation) {
    // T has to be the type the fake manager recorded under this operation name. The result is a
    // reference into the recorder, not a copy.
    return managers_.calls.Last<T>(operation);
  }
  // Makes one named operation answer with failure and the given message while the other operations
  // keep their outcomes. Setting an empty outcome, {}, makes the operation succeed again, as the
  // move tests do.
  void Fail(const std::string& operation, const std::u16string& message) {
    managers_.calls.SetOutcome(operation, {false, message});
  }

  // Both members take the address of events_, which is inherited. Base parts are constructed
  // earlier and destroyed later than these members, so the pointer is valid for their whole life.
  TodoHooks todo_hooks_{&events_};
  NamedBackups backups_{&events_};
};

using Events = std::vector<std::string>;

TEST_F(TodoSetterTest, CreateChecksTheNoteAndBacksUpAndTellsItAfterTheManager) {
  StoreTodoNote(u"n1");
  // No note "gone" is stored, so the setter refuses before it reaches the manager: the callback is
  // the sole event. Even this immediate refusal is posted, which is why the vector is still empty
  // right after the call.
  CreateUserTodoItem(u"gone", {u"text", 0, 3, u"i1"}, Recorder());
  EXPECT_TRUE(events_.empty()) << "the outcome never comes inside the call";
  EXPECT_EQ(Run(), (Events{"callback false 便签已经不存在"}));

  // The braces hold text, top_at, sort and item id in that order: 9 arrives at the manager as
  // top_at and 3 as sort. The whole event list is compared, so an extra or missing backup or
  // notice fails as well.
  CreateUserTodoItem(u"n1", {u"text", 9, 3, u"i1"}, Recorder());
  EXPECT_EQ(Run(), (Events{"user todo CreateItem", "backup user:n1", "notify user:n1",
                           "callback true 操作成功"}));
  const auto& params = Last<UserTodoItemCreateParams>("user todo CreateItem");
  EXPECT_EQ(params.local_note_id, u"n1");
  EXPECT_EQ(params.local_item_id, u"i1");
  EXPECT_EQ(params.top_at, 9);
  EXPECT_EQ(params.sort, 3);
  // The time comes from the clock, so the test can ask just that it is set and that creation and
  // update carry the same value.
  EXPECT_NE(params.create_at, 0);
  EXPECT_EQ(params.create_at, params.update_at);

  // The inbox needs no note; its list is told, and nothing is backed up.
  CreateUserTodoItem(u"", {u"text", 0, 1, u"i2"}, Recorder());
  EXPECT_EQ(Run(), (Events{"user todo CreateItem", "notify list user todo_box",
                           "callback true 操作成功"}));

  // When the manager fails, the note is neither backed up nor told, and the manager's own message
  // reaches the callback unchanged.
  Fail("user todo CreateItem", u"创建数据失败");
  CreateUserTodoItem(u"n1", {u"text", 0, 1, u"i3"}, Recorder());
  EXPECT_EQ(Run(), (Events{"user todo CreateItem", "callback false 创建数据失败"}));
}

TEST_F(TodoSetterTest, TeamCreateChecksTheTeamOfTheNoteAndPassesTheNewId) {
  StoreTeamNote(u"t1", u"tn1");
  std::vector<std::string> texts;
  // The team setter's callback has a third argument, the id of the new item. It is printed in
  // brackets, so "[]" shows that a refused call hands over an empty id.
  auto callback = [&](bool ok, const std::u16string& message, const std::u16string& text) {
    events_.push_back(std::string(ok ? "callback true " : "callback false ") + Text(message) +
                      " [" + Text(text) + "]");
  };
  // The note tn1 exists but belongs to t1, so asking for it under t2 is an internal error. An id
  // that is not stored at all gets the other message, that the note no longer exists.
  CreateTeamTodoItem(u"t2", u"tn1", {u"text", 0, 1, u""}, callback);
  CreateTeamTodoItem(u"t1", u"gone", {u"text", 0, 1, u""}, callback);
  EXPECT_EQ(Run(), (Events{"callback false 内部错误 []", "callback false 便签已经不存在 []"}));

  // The fourth value of the outcome is the id the manager reports for the new item; it must come
  // out unchanged in the callback's third argument.
  managers_.calls.SetOutcome("team todo CreateItem", {true, u"操作成功", {}, u"r-new"});
  // Both calls are made before one Run. Both manager calls come first, then the backup and
  // notices, and the two callbacks last. The second call names no note, so it goes to the inbox of
  // t1, which is told but has no backup.
  CreateTeamTodoItem(u"t1", u"tn1", {u"text", 0, 1, u""}, callback);
  CreateTeamTodoItem(u"t1", u"", {u"text", 0, 1, u""}, callback);
  EXPECT_EQ(Run(), (Events{"team todo CreateItem", "team todo CreateItem", "backup team:t1/tn1",
                           "notify team:t1/tn1", "notify list team:t1 todo_box",
                           "callback true 操作成功 [r-new]", "callback true 操作成功 [r-new]"}));
  EXPECT_EQ(Last<TeamTodoItemCreateParams>("team todo CreateItem").team_id, u"t1");
}

TEST_F(TodoSetterTest, ListCreateBacksUpAndTellsEachNoteOnceInIdOrder) {
  // The note n2 comes first and also twice, so neither the input order nor one round per item
  // could give the expected list. Each note is backed up and then told before the next one is
  // handled, while the manager gets all three items in one call.
  std::vector<TodoItemInfo> items(3);
  items[0].local_note_id = u"n2";
  items[1].local_note_id = u"n1";
  items[2].local_note_id = u"n2";
  CreateUserTodoItems(items, Recorder());
  EXPECT_EQ(Run(), (Events{"user todo AddItems", "backup user:n1", "notify user:n1",
                           "backup user:n2", "notify user:n2", "callback true 操作成功"}));

  // A failed backup is only logged.
  backups_.ok = false;
  // The item id is empty because the item is new. A full record goes to the manager as
  // ChunkCreate, not as the CreateItem used for the short form.
  CreateTeamTodoItemFromInfo(TeamItem(u"", u"t1", u"tn1"), Recorder());
  EXPECT_EQ(Run(), (Events{"team todo ChunkCreate", "backup team:t1/tn1", "notify team:t1/tn1",
                           "callback true 操作成功"}));
  ASSERT_FALSE(log_.empty());
  // The failure shows up in the log alone: the notice still goes out after the failed backup and
  // the callback still reports success.
  EXPECT_NE(log_.back().find("便签备份失败"), std::string::npos);
}

TEST_F(TodoSetterTest, ModifyAllHandsTheStoredRowAsBefore) {
  UserTodoItemRecord stored = UserItem(u"i1", u"n1");
  Store(stored);
  UserTodoItemRecord changed = stored;
  changed.content = u"new";
  // The caller passes just the changed record. The earlier content in the manager's details must
  // therefore be read from the table before the manager is called.
  ModifyUserTodoItemAll(changed, Recorder());
  EXPECT_EQ(Run(), (Events{"user todo ModifyItemAll", "backup user:n1", "notify user:n1",
                           "callback true 操作成功"}));
  const auto& details = Last<UserTodoItemModifyAllDetails>("user todo ModifyItemAll");
  EXPECT_EQ(details.pre_modify_info.content, stored.content);
  EXPECT_EQ(details.modify_info.content, u"new");

  TeamTodoItemRecord team = TeamItem(u"r1", u"t1", u"tn1");
  // Without a stored row there is no earlier state to hand over, so the call ends before the
  // manager. The same record goes through once it has been stored.
  ModifyTeamTodoItemAll(team, Recorder());  // not stored (deleted meanwhile)
  EXPECT_EQ(Run(), (Events{"callback false 数据块已经不存在"}));
  Store(team);
  ModifyTeamTodoItemAll(team, Recorder());
  EXPECT_EQ(Run(), (Events{"team todo ChunkModify", "backup team:t1/tn1", "notify team:t1/tn1",
                           "callback true 操作成功"}));
}

TEST_F(TodoSetterTest, ContentChangeBacksUpOnlyWhenAsked) {
  Store(UserItem(u"i1", u"n1"));
  Store(TeamItem(u"r1", u"t1", u""));
  // Empty content is refused even though i1 exists, with a different message from the one for a
  // missing item. Neither call reaches the manager.
  ModifyTodoItem(Recorder(), User(u"i1"), u"", true);
  ModifyTodoItem(Recorder(), User(u"gone"), u"x", true);
  EXPECT_EQ(Run(), (Events{"callback false 内部错误", "callback false 数据块已经不存在"}));

  // The last argument asks for a backup. With false, the note n1 is told about the new text but no
  // backup event appears.
  ModifyTodoItem(Recorder(), User(u"i1"), u"new", false);
  EXPECT_EQ(Run(), (Events{"user todo ModifyItemContent", "notify user:n1 text of user:i1",
                           "callback true 操作成功"}));
  const auto& details = Last<UserTodoItemModifyContentDetails>("user todo ModifyItemContent");
  EXPECT_EQ(details.pre_modify_info.content, u"content i1");
  EXPECT_EQ(details.modify_info.content, u"new");

  // A backup is asked for, yet none is made: r1 has no note id, so it lies in the team's inbox and
  // the inbox list is told instead. The item is found although the id comes without a team.
  ModifyTodoItem(Recorder(), Team(u"", u"r1"), u"new", true);
  EXPECT_EQ(Run(),
            (Events{"team todo ChunkModifyContent",
                    "notify list team:t1 todo_box text of team:t1/r1", "callback true 操作成功"}));
  const auto& content = Last<TeamTodoItemModifyContentOnly>("team todo ChunkModifyContent");
  EXPECT_EQ(content.team_id, u"t1") << "the team comes from the row";
  EXPECT_EQ(content.old_value, u"content r1");
}

TEST_F(TodoSetterTest, RefusedContentKeepsTheFirstOriginal) {
  Store(TeamItem(u"r1", u"t1", u"tn1"));
  const ItemIdInfoType team = Team(u"t1", u"r1");
  // This function writes the row itself and answers by its return value, so no manager call or
  // callback shows among the events. The refused text becomes the content, and the body it
  // replaces is kept as the original.
  ASSERT_TRUE(SaveTodoItemOriginalContent(team, u"refused 1"));
  TeamTodoItemRecord row;
  ASSERT_TRUE(Db().GetTeamTodoItem(u"r1", &row, false));
  EXPECT_EQ(row.content, u"refused 1");
  EXPECT_EQ(row.original_content, u"content r1");
  const int64_t first_save = row.original_content_save_at;
  // A second refusal replaces the content but must leave the original alone. If it stored the
  // current body again, the original would become "refused 1", and "content r1" would be lost.
  ASSERT_TRUE(SaveTodoItemOriginalContent(team, u"refused 2"));
  ASSERT_TRUE(Db().GetTeamTodoItem(u"r1", &row, false));
  EXPECT_EQ(row.content, u"refused 2");
  EXPECT_EQ(row.original_content, u"content r1");
  // Two saves can fall on the same clock value, so the time is only required not to go backwards.
  EXPECT_GE(row.original_content_save_at, first_save);
  // Each successful save queues one item notice, so two saves give two. They are posted like other
  // notices and show up after Run.
  EXPECT_EQ(Run(), (Events{"item todo_note r1", "item todo_note r1"}));
  EXPECT_FALSE(SaveTodoItemOriginalContent(Team(u"t1", u"gone"), u"x"));

  // Restoring, unlike saving, goes through the manager and reports to a callback. The fake manager
  // does not change the row, so the test checks the call and the notice and not the content.
  RestoreTodoItemOriginalContent(team, Recorder());
  EXPECT_EQ(Run(), (Events{"team todo ChunkRestoreOriginalContent", "item todo_note r1",
                           "callback true 操作成功"}));
}

TEST_F(TodoSetterTest, PersonalDraftKeepsWhatTheServiceLastHad) {
  Store(UserItem(u"i1", u"n1"));
  Store(UserItem(u"i2", u"n1"));
  // A local save of i1 is waiting for its upload: the body is already the
  // text the service will refuse.
  UserTodoItemModifyContentDetails save;
  // Two edits are stored one after the other: "content i1" to "edited", then "edited" to "edited
  // again". The kept original must be the start of this chain, neither the present body "edited
  // again" nor the middle step "edited".
  save.local_item_id = u"i1";
  save.update_at = 5;
  save.pre_modify_info.content = u"content i1";
  save.modify_info.content = u"edited";
  ASSERT_TRUE(Db().UserTodoItemModifyContent(save, kAccount));
  save.pre_modify_info.content = u"edited";
  save.modify_info.content = u"edited again";
  ASSERT_TRUE(Db().UserTodoItemModifyContent(save, kAccount));

  ASSERT_TRUE(SaveTodoItemOriginalContent(User(u"i1"), u"edited again"));
  UserTodoItemRecord row;
  ASSERT_TRUE(Db().GetUserTodoItem(u"i1", &row, false));
  EXPECT_EQ(row.original_content, u"content i1") << "the oldest pending change's before";
  EXPECT_EQ(row.content, u"edited again");

  // Nothing pending for i2: its body is kept.
  ASSERT_TRUE(SaveTodoItemOriginalContent(User(u"i2"), u"refused"));
  ASSERT_TRUE(Db().GetUserTodoItem(u"i2", &row, false));
  EXPECT_EQ(row.original_content, u"content i2");

  RestoreTodoItemOriginalContent(User(u"i2"), Recorder());
  Run();
  // For a personal item the manager receives the bare local item id, not a details record.
  EXPECT_EQ(Last<std::u16string>("user todo RestoreItemOriginalContent"), u"i2");
}

TEST_F(TodoSetterTest, ReminderChangeComputesTheNextReminderAndKeepsTheAssignment) {
  TeamTodoItemRecord team = TeamItem(u"r1", u"t1", u"tn1");
  // These three fields belong to the assignment. The new setting replaces the assigned users, u1
  // and u2 by u3, while the over_user_ids and the extra data must be carried over from the stored
  // row or they would be lost.
  team.notify_user_ids = u"u1,u2";
  team.over_user_ids = u"u1";
  team.assignment_extra_data = u"{\"progress\":[]}";
  Store(team);
  Store(UserItem(u"i1", u"n1"));

  ConstantData setting;
  const TodoItemNotifyData defaults = DefaultTodoConstantAndNotifyInfo();
  // The defaults are assigned through the two base parts, so only the schedule and repeat fields
  // are copied. The remaining fields of the setting, such as notify_user_ids, are left as they
  // were.
  static_cast<TodoItemScheduleData&>(setting) = defaults;
  static_cast<TodoItemRepeatData&>(setting) = defaults;
  setting.notify_user_ids = u"u3";
  ModifyTodoItemConstantAndNotify(Team(u"t1", u"r1"), setting, Recorder());
  EXPECT_EQ(Run(), (Events{"team todo ChunkModifyConstantAndNotify", "item todo_note r1",
                           "callback true 操作成功"}));
  const auto& content =
      Last<TeamTodoItemModifyConstantAndNotifyContent>("team todo ChunkModifyConstantAndNotify");
  EXPECT_EQ(content.old_value.notify_user_ids, u"u1,u2");
  EXPECT_EQ(content.old_value.next_remind_at, team.next_remind_at);
  EXPECT_EQ(content.new_value.notify_user_ids, u"u3");
  EXPECT_EQ(content.new_value.over_user_ids, u"u1");
  EXPECT_EQ(content.new_value.assignment_extra_data, team.assignment_extra_data);
  EXPECT_EQ(content.new_value.next_remind_at, 0) << "every switch off";

  // A reminder on time at a date to come.
  setting.notify_desktop_popup = kOn;
  setting.notify_hour = 23;
  setting.notify_minute = 59;
  // The lead "right" means no lead: the reminder falls on the occurrence itself. With a single
  // occurrence at 2099-01-01 23:59:00 the computed next reminder must be exactly that moment, and
  // a date so far ahead does not slip into the past.
  setting.notify_predefined_aheads = u"right";
  setting.constant_pattern = u"once";
  setting.constant_at = u"2099-01-01 23:59:00";
  ModifyTodoItemConstantAndNotify(User(u"i1"), setting, Recorder());
  Run();
  const auto& details =
      Last<UserTodoItemModifyConstantAndNotifyDetails>("user todo ModifyItemConstantAndNotify");
  EXPECT_EQ(details.modify_info.notify_desktop_popup, kOn);
  EXPECT_EQ(details.modify_info.next_remind_at, DateTimeTextToSeconds(u"2099-01-01 23:59:00"));

  // The item is looked up before anything is computed or sent, so a missing one ends with the
  // callback alone.
  ModifyTodoItemConstantAndNotify(User(u"gone"), setting, Recorder());
  EXPECT_EQ(Run(), (Events{"callback false 数据块已经不存在"}));
}

TEST_F(TodoSetterTest, NextReminderGoesStraightToTheManagerAndAssignmentIsForTeams) {
  Store(UserItem(u"i1", u"n1"));
  Store(TeamItem(u"r1", u"t1", u"tn1"));
  Fail("user todo SetItemNextRemindAt", u"修改数据失败");
  // The time is handed over as given, without looking at switches or repeats. Neither the failing
  // nor the succeeding call sends a notice or makes a backup.
  SetTodoItemNextRemindAt(User(u"i1"), Recorder(), 1234);
  EXPECT_EQ(Run(), (Events{"user todo SetItemNextRemindAt", "callback false 修改数据失败"}));
  EXPECT_EQ(Last<ItemNextRemindAtChange>("user todo SetItemNextRemindAt").next_remind_at, 1234);
  SetTodoItemNextRemindAt(Team(u"t1", u"r1"), Recorder(), 99);
  EXPECT_EQ(Run(), (Events{"team todo ChunkModifyNextRemindAt", "callback true 操作成功"}));

  // Personal items have no assignees, so the call is refused before any manager is reached.
  ModifyTeamTodoItemNotifyUsers(User(u"i1"), u"u1", Recorder());
  EXPECT_EQ(Run(), (Events{"callback false 内部错误"}));
  ModifyTeamTodoItemNotifyUsers(Team(u"t1", u"r1"), u"all", Recorder());
  EXPECT_EQ(Run(), (Events{"team todo ChunkModifyNotifyUsers", "item todo_note r1",
                           "callback true 操作成功"}));
  EXPECT_EQ(
      Last<TeamTodoItemModifyNotifyUsersContent>("team todo ChunkModifyNotifyUsers").new_value,
      u"all");
}

TEST_F(TodoSetterTest, PriorityTakesOnlyTheFourKeys) {
  Store(UserItem(u"i1", u"n1"));
  // None of these three texts gets as far as the manager; each ends as an internal error. The key
  // is checked before the call and not corrected or replaced by a default.
  for (const char16_t* bad : {u"UI", u"", u"urgent"}) {
    ModifyTodoItemPriority(User(u"i1"), bad, Recorder());
    EXPECT_EQ(Run(), (Events{"callback false 内部错误"})) << Text(bad);
  }
  ModifyTodoItemPriority(User(u"i1"), u"uni", Recorder());
  EXPECT_EQ(Run(), (Events{"user todo ModifyItemPriority", "item todo_note i1",
                           "callback true 操作成功"}));
  const auto& details = Last<UserItemModifyPriorityDetails>("user todo ModifyItemPriority");
  EXPECT_EQ(details.modify_info.priority, u"uni");
}

TEST_F(TodoSetterTest, PinningGivesDistinctTimesAfterNowFirstLatest) {
  for (const char16_t* id : {u"i1", u"i2", u"i3"}) Store(UserItem(id, u"n1"));
  const int64_t before = GetCurrentTimeMicros();
  // The missing item is dropped from what the manager gets but is still among the notices. One
  // missing item does not refuse the call as long as another one is found.
  ModifyTodoItemsTop({User(u"i2"), User(u"gone"), User(u"i1"), User(u"i3")}, true, Recorder());
  EXPECT_EQ(Run(), (Events{"user todo ModifyItemsTop", "item todo_note i2", "item todo_note gone",
                           "item todo_note i1", "item todo_note i3", "callback true 操作成功"}));
  const auto& details = Last<UserItemsModifyTopDetails>("user todo ModifyItemsTop");
  ASSERT_EQ(details.item_modify_infos.size(), 3u) << "a vanished item is left out";
  EXPECT_EQ(details.item_modify_infos[0].local_item_id, u"i2");
  // The pin times count down from the number of items found: with three left, i2 gets t + 3, i1
  // gets t + 2 and i3 gets t + 1. The missing item uses up no step, and no two items share a time.
  const int64_t t = details.update_at;
  EXPECT_GE(t, before);
  EXPECT_EQ(details.item_modify_infos[0].modify_info.top_at, t + 3);
  EXPECT_EQ(details.item_modify_infos[1].modify_info.top_at, t + 2);
  EXPECT_EQ(details.item_modify_infos[2].modify_info.top_at, t + 1);

  Store(TeamItem(u"r1", u"t1", u"tn1"));
  Store(TeamItem(u"r2", u"t1", u"tn1"));
  Store(TeamItem(u"r3", u"t2", u"tn2"));
  // Unpinning writes 0 as top_at for each item, so here the order of the list has no effect on the
  // values.
  ModifyTodoItemsTop({Team(u"t1", u"r1"), Team(u"t1", u"r2")}, false, Recorder());
  Run();
  const auto& content = Last<TeamTodoItemsModifyTopContent>("team todo ChunksModifyTop");
  EXPECT_EQ(content.team_id, u"t1");
  ASSERT_EQ(content.entries.size(), 2u);
  EXPECT_EQ(content.entries[0].top_at, 0);
  EXPECT_EQ(content.entries[1].top_at, 0);

  // One call serves one space: personal and team items together are refused, and so are items of
  // two teams. A list in which no item is found at all fails with a message of its own.
  const struct {
    std::vector<ItemIdInfoType> items;
    const char* outcome;
  } refused[] = {
      {{User(u"i1"), Team(u"t1", u"r1")}, "callback false 内部错误"},
      {{Team(u"t1", u"r1"), Team(u"t2", u"r3")}, "callback false 内部错误"},
      {{User(u"gone")}, "callback false 获取数据失败"},
  };
  for (const auto& c : refused) {
    ModifyTodoItemsTop(c.items, true, Recorder());
    EXPECT_EQ(Run(), (Events{c.outcome}));
  }
}

TEST_F(TodoSetterTest, ReorderingUnpinsAndNeedsEveryItem) {
  UserTodoItemRecord pinned = UserItem(u"i1", u"n1", 4);
  pinned.top_at = 77;
  Store(pinned);
  Store(UserItem(u"i2", u"n1", 5));
  // Each item comes with its new sort value, which is stored as given. The pin of i1 goes from 77
  // to 0, and the old 77 stays in the values from before the change.
  ModifyTodoItemsSort({{User(u"i1"), 20}, {User(u"i2"), 10}}, Recorder());
  EXPECT_EQ(Run(), (Events{"user todo ModifyItemsTsort", "item todo_note i1", "item todo_note i2",
                           "callback true 操作成功"}));
  const auto& details = Last<UserItemsModifyTsortDetails>("user todo ModifyItemsTsort");
  ASSERT_EQ(details.item_modify_infos.size(), 2u);
  EXPECT_EQ(details.item_modify_infos[0].pre_modify_info.top_at, 77);
  EXPECT_EQ(details.item_modify_infos[0].modify_info.top_at, 0);
  EXPECT_EQ(details.item_modify_infos[0].modify_info.sort, 20);
  EXPECT_EQ(details.item_modify_infos[1].pre_modify_info.sort, 5);
  EXPECT_EQ(details.item_modify_infos[1].modify_info.sort, 10);

  // Unlike pinning, reordering refuses the whole list when a single item is missing, so i1 is not
  // given a new place either.
  ModifyTodoItemsSort({{User(u"i1"), 1}, {User(u"gone"), 2}}, Recorder());
  EXPECT_EQ(Run(), (Events{"callback false 内部错误"}));
}

TEST_F(TodoSetterTest, ImageChangeSavesTheContentInALaterTaskOrShowsABalloon) {
  UserTodoItemRecord item = UserItem(u"i1", u"n1");
  item.content =
      u"{\"version\":1,\"content\":[{\"type\":1,\"filepath\":\"a.png\"},"
      u"{\"type\":1,\"filepath\":\"b.png\"},{\"type\":1,\"filepath\":\"a.png\"}]}";
  Store(item);
  // The function takes no callback, so each failure is reported by one balloon. The rows cover an
  // old path without a name, a new path that ends in a slash and so has no file name, a missing
  // item, and an image the content does not hold.
  const struct {
    std::u16string old_path, new_path;
    ItemIdInfoType item;
    const char* balloon;
  } failures[] = {
      {u"", u"c.png", User(u"i1"), "balloon 获取原图像名称失败"},
      {u"a.png", u"dir/", User(u"i1"), "balloon 获取新图像名称失败"},
      {u"a.png", u"c.png", User(u"gone"), "balloon 获取数据失败"},
      {u"x.png", u"c.png", User(u"i1"), "balloon 原图像已不存在，本次保存失败"},
  };
  for (const auto& f : failures) {
    ReplaceTodoItemImage(f.old_path, 0, f.new_path, f.item);
    EXPECT_EQ(Run(), (Events{f.balloon})) << Text(f.old_path);
  }
  // Only the file name of the path counts, so "/pics/a.png" matches "a.png". The 1 counts from
  // zero among the images of that name, not among all entries: the third entry is replaced and the
  // list becomes a, b, c.
  ReplaceTodoItemImage(u"/pics/a.png", 1, u"c.png", User(u"i1"));
  // Not even the manager has been called at this point; the whole change runs in a later task.
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(Run(), (Events{"user todo ModifyItemContent", "backup user:n1",
                           "notify user:n1 text of user:i1"}));
  const std::u16string saved =
      Last<UserTodoItemModifyContentDetails>("user todo ModifyItemContent").modify_info.content;
  EXPECT_NE(saved.find(u"\"b.png\""), std::u16string::npos);
  EXPECT_NE(saved.find(u"\"a.png\""), std::u16string::npos) << "the first a.png stays";
  EXPECT_NE(saved.find(u"\"c.png\""), std::u16string::npos);

  Fail("user todo ModifyItemContent", u"修改数据失败");
  // The fake manager stored nothing earlier, so the first a.png can still be found in the row. A
  // failure in the manager shows its message in a balloon, with no backup and no notice.
  ReplaceTodoItemImage(u"a.png", 0, u"c.png", User(u"i1"));
  EXPECT_EQ(Run(), (Events{"user todo ModifyItemContent", "balloon 修改数据失败"}));
}

TEST_F(TodoSetterTest, ReopeningResetsTheItemAndPlacesItLast) {
  UserTodoItemRecord open = UserItem(u"i0", u"n1");
  Store(open);
  // Reopening needs an item that is done or closed, so the open i0 is refused with its own
  // message. The missing item gets another one, and the manager is called for neither.
  ModifyTodoItemUndone(Recorder(), User(u"i0"));
  ModifyTodoItemUndone(Recorder(), User(u"gone"));
  EXPECT_EQ(Run(),
            (Events{"callback false 未完成的数据块不能进行该操作", "callback false 获取数据失败"}));

  UserTodoItemRecord done = UserItem(u"i1", u"n1", 3);
  done.done = kOn;
  done.done_at = 50;
  done.top_at = 60;
  done.constant_pattern = u"every_week";
  done.notify_desktop_popup = kOn;
  Store(done);
  // The deleted item has the highest sort of the note, 40. If deleted rows were passed over, i1
  // would be the highest at 3 and the reopened item would get 4 instead of 41.
  UserTodoItemRecord deleted = UserItem(u"i2", u"n1", 40);
  deleted.delete_at = 9;
  Store(deleted);
  ModifyTodoItemUndone(Recorder(), User(u"i1"));
  EXPECT_EQ(Run(),
            (Events{"user todo ModifyItemUndone", "item todo_note i1", "callback true 操作成功"}));
  const auto& details = Last<UserTodoItemModifyUndoneDetails>("user todo ModifyItemUndone");
  // The details carry both states: the row as stored, including its finish time, pin and repeat,
  // and the reset one. Reopening therefore also drops the repeat and the reminder, not just the
  // done mark.
  EXPECT_EQ(details.pre_modify_info.done, kOn);
  EXPECT_EQ(details.pre_modify_info.done_at, 50);
  EXPECT_EQ(details.pre_modify_info.top_at, 60);
  EXPECT_EQ(details.pre_modify_info.constant_pattern, u"every_week");
  EXPECT_EQ(details.modify_info.done, kOff);
  EXPECT_EQ(details.modify_info.closed, kOff);
  EXPECT_EQ(details.modify_info.done_at, 0);
  EXPECT_EQ(details.modify_info.doer_id, u"");
  EXPECT_EQ(static_cast<const TodoItemNotifyData&>(details.modify_info),
            DefaultTodoConstantAndNotifyInfo());
  EXPECT_EQ(details.modify_info.next_remind_at, 0);
  EXPECT_EQ(details.modify_info.top_at, 0);
  EXPECT_EQ(details.modify_info.sort, 41) << "after every item, deleted ones too";

  TeamTodoItemRecord team = TeamItem(u"r1", u"t1", u"");
  // Closed is set here without done, so an abandoned item can be reopened as well as a completed
  // one.
  team.closed = kOn;
  team.notify_user_ids = u"all";
  team.over_user_ids = u"u1";
  team.assignment_extra_data = u"{}";
  Store(team);
  ModifyTodoItemUndone(Recorder(), Team(u"t1", u"r1"));
  Run();
  const auto& content = Last<TeamTodoItemUnDoneContent>("team todo ChunkModifyUnDone");
  EXPECT_EQ(content.old_value.notify_user_ids, u"all");
  // Reopening a team item also clears the assignment: the stored "all" remains in the old value,
  // but the new value names nobody.
  EXPECT_EQ(content.new_value.notify_user_ids, u"");
  EXPECT_EQ(content.new_value.over_user_ids, u"");
  EXPECT_EQ(content.new_value.assignment_extra_data, u"");
  // The item's own row counts when the last place is looked up. It is the single item of the
  // inbox, so it moves to 2 and not to the 1 that an empty list would give.
  EXPECT_EQ(content.new_value.sort, 2);
}

TEST_F(TodoSetterTest, DeleteBacksUpOnlyNotesThatKeepItemsAndTellsThemAll) {
  Store(UserItem(u"a1", u"n1"));
  Store(UserItem(u"a2", u"n1"));
  Store(UserItem(u"b1", u"n2"));
  Store(UserItem(u"b2", u"n2"));
  Store(UserItem(u"c1", u""));
  // The fake manager leaves the rows alone, so they are marked deleted by hand between this call
  // and Run. The check for notes that still hold items runs in the later task and so sees n2
  // empty; marking the rows after Run would come too late.
  DeleteTodoItems(Recorder(), {User(u"b1"), User(u"b2"), User(u"a1"), User(u"c1")});
  // The manager's work: n2 is emptied, n1 keeps a2.
  Exec("UPDATE user_todo_items SET delete_at=1 WHERE local_item_id IN ('a1','b1','b2','c1')");
  // Two items of n2 were deleted but n2 is told once. The inbox list comes first, then the notes
  // in id order, and the inbox and the emptied n2 have no backup.
  EXPECT_EQ(Run(), (Events{"user todo DeleteItems", "backup user:n1", "notify list user todo_box",
                           "notify user:n1", "notify user:n2", "callback true 操作成功"}));
  const auto& details = Last<UserItemsDeleteDetails>("user todo DeleteItems");
  EXPECT_EQ(details.local_item_ids, (std::vector<std::u16string>{u"b1", u"b2", u"a1", u"c1"}));

  // The item a1 is already marked deleted. That counts as success, without a manager call or any
  // notice.
  DeleteTodoItems(Recorder(), {User(u"a1")});
  EXPECT_EQ(Run(), (Events{"callback true 操作成功"})) << "nothing left to delete";

  Store(TeamItem(u"r1", u"t1", u""));
  // Personal and team items cannot be deleted in one call. The refusal comes before any manager
  // call, so neither item is touched, and r1 can be deleted on its own next.
  DeleteTodoItems(Recorder(), {User(u"a2"), Team(u"t1", u"r1")});
  EXPECT_EQ(Run(), (Events{"callback false 内部错误"}));
  DeleteTodoItems(Recorder(), {Team(u"t1", u"r1")});
  EXPECT_EQ(Run(), (Events{"team todo ChunksDelete", "notify list team:t1 todo_box",
                           "callback true 操作成功"}));
}

TEST_F(TodoSetterTest, PersonalMoveCopiesThenDeletesTheSources) {
  StoreTodoNote(u"dest");
  UserTodoItemRecord old = UserItem(u"d0", u"dest", 7);
  old.delete_at = 3;  // deleted rows still hold their sort
  Store(old);
  Store(UserItem(u"d1", u"dest", 2));
  Store(UserItem(u"a1", u"n1"));
  Store(UserItem(u"a2", u"n1"));
  // The events fall into three rounds: creating the copies in dest, deleting the sources in n1,
  // and a closing round for the destination followed by the source notes. That is why dest is
  // backed up three times and told three times.
  MoveTodoItemsToNote(Recorder(), {User(u"a1"), User(u"d1"), User(u"a2")},
                      UserId(u"todo_note", u"dest"));
  // The fake managers write nothing, so n1 keeps its items and is backed up;
  // d1, skipped, still makes dest one of the sources.
  EXPECT_EQ(Run(),
            (Events{"user todo AddItems", "backup user:dest", "notify user:dest",
                    "user todo DeleteItems", "backup user:n1", "notify user:n1", "backup user:dest",
                    "backup user:dest", "backup user:n1", "notify user:dest", "notify user:dest",
                    "notify user:n1", "callback true 操作成功"}));
  const auto& copies = Last<std::vector<TodoItemInfo>>("user todo AddItems");
  ASSERT_EQ(copies.size(), 2u) << "d1 is there already";
  EXPECT_EQ(copies[0].content, u"content a1");
  EXPECT_EQ(copies[0].local_note_id, u"dest");
  EXPECT_NE(copies[0].local_item_id, u"a1");
  // The highest sort in dest is 7, held by the deleted d0, so the copies get 8 and 9. Counting
  // from the live d1 with sort 2 would have given 3 and 4.
  EXPECT_EQ(copies[0].sort, 8);
  EXPECT_EQ(copies[1].sort, 9);
  EXPECT_EQ(copies[0].top_at, 0);
  EXPECT_EQ(copies[0].creater_id, kAccount);
  // The delete list holds the original ids of the copied items. The skipped d1 must not be in it,
  // or it would vanish from the note without a copy.
  EXPECT_EQ(Last<UserItemsDeleteDetails>("user todo DeleteItems").local_item_ids,
            (std::vector<std::u16string>{u"a1", u"a2"}));

  // Into the note they are in: nothing to do.
  MoveTodoItemsToNote(Recorder(), {User(u"d1")}, UserId(u"todo_note", u"dest"));
  // Backups or notices may still come here, so the test checks just that the call ends well and
  // that no copies are created.
  const Events nothing = Run();
  EXPECT_EQ(nothing.back(), "callback true 操作成功");
  EXPECT_EQ(std::count(nothing.begin(), nothing.end(), "user todo AddItems"), 0);
}

TEST_F(TodoSetterTest, PersonalMoveLeavesNoCopyWhenTheSourcesStay) {
  StoreTodoNote(u"dest");
  Store(UserItem(u"a1", u"n1"));
  Fail("user todo AddItems", u"创建失败");
  MoveTodoItemsToNote(Recorder(), {User(u"a1")}, UserId(u"todo_note", u"dest"));
  // If the copies cannot be created, the move stops there and the sources are not deleted.
  EXPECT_EQ(Run(), (Events{"user todo AddItems", "callback false 创建失败"}));

  managers_.calls.SetOutcome("user todo AddItems", {});
  Fail("user todo DeleteItems", u"修改数据失败");
  MoveTodoItemsToNote(Recorder(), {User(u"a1")}, UserId(u"todo_note", u"dest"));
  // The copies exist but the sources could not be removed, so the copies are taken out again by
  // the unrecycled delete. Without that step the item would be in both notes. The callback gets
  // the message of the failed deletion.
  EXPECT_EQ(Run(), (Events{"user todo AddItems", "backup user:dest", "notify user:dest",
                           "user todo DeleteItems", "user todo DeleteItems unrecycled",
                           "callback false 修改数据失败"}));
  const auto& copies = Last<std::vector<TodoItemInfo>>("user todo AddItems");
  // The id to remove is that of the new copy, not a1; taking the source id here would delete the
  // user's item.
  EXPECT_EQ(Last<UserItemsDeleteDetails>("user todo DeleteItems unrecycled").local_item_ids,
            (std::vector<std::u16string>{copies[0].local_item_id}));
}

TEST_F(TodoSetterTest, MovesBetweenSpacesBuildTheDestinationRecords) {
  // The inbox move further down needs the row of t1, since a team that is not stored is refused.
  // The move into the note tn3 goes through without a stored row for t2.
  StoreTeam(u"t1");
  StoreTeamNote(u"t1", u"tn1");
  StoreTeamNote(u"t1", u"tn2");
  StoreTeamNote(u"t2", u"tn3");
  StoreTodoNote(u"dest");
  TeamTodoItemRecord assigned = TeamItem(u"r1", u"t1", u"tn1", 5);
  assigned.notify_user_ids = u"u1";
  assigned.creater_id = u"creator";
  Store(assigned);
  Store(UserItem(u"a1", u"n1"));

  // Within the team: creator and assignees stay.
  MoveTodoItemsToNote(Recorder(), {Team(u"t1", u"r1")}, TeamId(u"todo_note", u"t1", u"tn2"));
  EXPECT_EQ(Run(), (Events{"team todo ChunksMoveToTeam", "backup team:t1/tn2", "backup team:t1/tn1",
                           "notify team:t1/tn2", "notify team:t1/tn1", "callback true 操作成功"}));
  // The manager receives complete records for the destination. The new record keeps the content of
  // the assignment but has an empty remote item id, so it cannot be taken for the source item.
  const TeamTodoItemRecord& same =
      Last<TeamTodoItemsMoveToTeamContent>("team todo ChunksMoveToTeam").items.at(0);
  EXPECT_EQ(same.creater_id, u"creator");
  EXPECT_EQ(same.notify_user_ids, u"u1");
  EXPECT_EQ(same.remote_note_id, u"tn2");
  EXPECT_EQ(same.remote_item_id, u"");

  // Into another team: the mover is the creator, nobody is assigned.
  MoveTodoItemsToNote(Recorder(), {Team(u"t1", u"r1")}, TeamId(u"todo_note", u"t2", u"tn3"));
  Run();
  const auto& other = Last<TeamTodoItemsMoveToTeamContent>("team todo ChunksMoveToTeam");
  EXPECT_EQ(other.to_team_id, u"t2");
  EXPECT_EQ(other.from_item_ids, (std::vector<std::u16string>{u"r1"}));
  // The fake manager moved nothing, so r1 is still in t1 and can serve as the source again.
  // Crossing into another team replaces the creator by the current account and clears the
  // assignees.
  EXPECT_EQ(other.items.at(0).creater_id, kAccount);
  EXPECT_EQ(other.items.at(0).notify_user_ids, u"");

  // Within the same note: nothing moves.
  MoveTodoItemsToNote(Recorder(), {Team(u"t1", u"r1")}, TeamId(u"todo_note", u"t1", u"tn1"));
  EXPECT_EQ(Run().back(), "callback true 操作成功");
  EXPECT_FALSE(managers_.calls.Called("team todo ChunksMoveToUser"));

  // From a team to a personal note the record becomes a personal one with a local id made up at
  // once. The note dest has no items yet, so the sort starts at 1.
  MoveTodoItemsToNote(Recorder(), {Team(u"t1", u"r1")}, UserId(u"todo_note", u"dest"));
  Run();
  const auto& to_user = Last<TeamTodoItemsMoveToUserContent>("team todo ChunksMoveToUser");
  EXPECT_EQ(to_user.local_note_id, u"dest");
  EXPECT_EQ(to_user.items.at(0).sort, 1);
  EXPECT_FALSE(to_user.items.at(0).local_item_id.empty());

  MoveTodoItemsToInbox(Recorder(), {User(u"a1")}, u"t1");
  EXPECT_EQ(Run(),
            (Events{"user todo MoveItemsToTeam", "backup user:n1", "notify list team:t1 todo_box",
                    "notify user:n1", "callback true 操作成功"}));
  const auto& to_team = Last<UserTodoItemsMoveToTeamContent>("user todo MoveItemsToTeam");
  EXPECT_EQ(to_team.to_note_id, u"");
  // Each source is named by both its ids, local and remote. Only n1 is backed up, since the
  // destination is an inbox and has no note behind it.
  EXPECT_EQ(to_team.item_ids.at(0),
            (std::pair<std::u16string, std::u16string>{u"a1", u"remote-a1"}));
  EXPECT_EQ(to_team.items.at(0).creater_id, kAccount);

  // An empty note id is refused for both spaces: the inbox has its own function. The other rows
  // are a missing note, a missing item, and sources from two spaces at once.
  const struct {
    std::vector<ItemIdInfoType> items;
    NoteIdInfoType destination;
    const char* outcome;
  } refused[] = {
      {{User(u"a1")}, UserId(u"todo_note", u""), "callback false 内部错误"},
      {{User(u"a1")}, TeamId(u"todo_note", u"t1", u""), "callback false 内部错误"},
      {{User(u"a1")}, UserId(u"todo_note", u"gone"), "callback false 获取数据失败"},
      {{User(u"gone")}, UserId(u"todo_note", u"dest"), "callback false 获取数据失败"},
      {{User(u"a1"), Team(u"t1", u"r1")}, UserId(u"todo_note", u"dest"), "callback false 内部错误"},
  };
  for (const auto& c : refused) {
    MoveTodoItemsToNote(Recorder(), c.items, c.destination);
    EXPECT_EQ(Run(), (Events{c.outcome})) << c.outcome;
  }
  MoveTodoItemsToInbox(Recorder(), {User(u"a1")}, u"no-team");
  EXPECT_EQ(Run(), (Events{"callback false 获取数据失败"}));
}

TEST_F(TodoSetterTest, GuestIdentityIsEmpty) {
  EXPECT_EQ(GetCurrentUserIdentity().user_id, kAccount);
  Runtime::GetInstance().UpdateSession(
      [](RuntimeSession* s) { s->account_id = gAppConstants->anonymous_account_id; });
  const CurrentUserIdentity guest = GetCurrentUserIdentity();
  // The account is put back before the results are checked, so whatever follows runs under the
  // usual account again.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->account_id = kAccount; });
  EXPECT_EQ(guest.user_id, u"");
  EXPECT_EQ(guest.user_name, u"");
  EXPECT_EQ(guest.nickname, u"");
}

// Needs no fixture: the functions work on the values passed in, without table or managers.
TEST(TodoConstantNotifyTest, TheNextReminderComesFromTheSwitchesAndTheRepeat) {
  TodoItemNotifyData block = DefaultTodoConstantAndNotifyInfo();
  EXPECT_EQ(block.notify_sms, u"off");
  EXPECT_EQ(block.notify_year, 2000);
  EXPECT_EQ(block.notify_month, 1);
  EXPECT_EQ(ComputeTodoNotifyTime(block), 0);
  block.notify_predefined_aheads = u"right";
  block.notify_hour = 8;
  block.constant_pattern = u"once";
  block.constant_at = u"2099-03-04 08:00:00";
  EXPECT_EQ(ComputeTodoNotifyTime(block), 0) << "every switch off";
  // One switch turned on is enough. Before this line the same date and repeat gave 0, the value
  // for no reminder.
  block.notify_mobile_popup = u"on";
  const int64_t expected = DateTimeTextToSeconds(u"2099-03-04 08:00:00");
  EXPECT_EQ(ComputeTodoNotifyTime(block), expected);
  // The reminder's own date fields and custom leads take no part.
  block.notify_year = 2050;
  block.notify_day = 9;
  block.notify_custom_aheads = u"5m";
  EXPECT_EQ(ComputeTodoNotifyTime(block), expected);

  TeamTodoItemConstantAndNotifyInfo team;
  team.notify_user_ids = u"u1";
  team.over_user_ids = u"u2";
  team.assignment_extra_data = u"{}";
  // Copies the reminder and repeat fields alone, so the assignment already in the target stays.
  // Resetting follows the same limit: over_user_ids is still there after the reset.
  CopyTodoConstantAndNotifyInfo(block, &team);
  EXPECT_EQ(static_cast<const TodoItemNotifyData&>(team), block);
  EXPECT_EQ(team.notify_user_ids, u"u1");
  EXPECT_EQ(team.assignment_extra_data, u"{}");
  ResetTodoConstantAndNotifyInfo(&team);
  EXPECT_EQ(ComputeTodoNotifyTime(team), 0);
  EXPECT_EQ(team.over_user_ids, u"u2");
}

// Stored dates and expected dates are both built here, so comparing them as text is exact.
std::u16string DateText(const DateIdInfo& date) {
  return FormatDateText(date.year, date.month, date.day);
}

class TodoDoTest : public TodoSetterTest {
 protected:
  // A daily personal item of n1 whose occurrence was |days_late| days ago.
  static UserTodoItemRecord DailyItem(const std::u16string& id, int64_t days_late) {
    UserTodoItemRecord item = UserItem(id, u"n1");
    item.constant_pattern = u"every_day";
    item.constant_over_pattern = u"never";
    // With days_late of 2 the current occurrence is the day before yesterday, and the repeat
    // starts on that same day. Dates count from today, so the tests do not depend on the day they
    // run.
    const DateIdInfo from = AddDaysToDate(GetTodayDate(), -days_late);
    item.constant_at = DateText(from);
    item.constant_year_from = from.year;
    item.constant_month_from = from.month;
    item.constant_day_from = from.day;
    return item;
  }
  static std::u16string DayText(int64_t offset) {
    return DateText(AddDaysToDate(GetTodayDate(), offset));
  }
};

TEST_F(TodoDoTest, CompletingCatchesUpOverdueOccurrencesAsDoneCopies) {
  Store(DailyItem(u"i1", 2));
  Store(UserItem(u"other", u"n1", 5));
  // The item is two days late, so the occurrences of two days ago, yesterday and today become
  // three copies, and the item itself moves on to tomorrow. The flags ask for done, not abandoned,
  // and for all overdue days, not just the given one.
  DoTodoItem(Recorder(), User(u"i1"), false, GetTodayDate(), false);
  EXPECT_EQ(Run(), (Events{"user todo DoItem", "notify user:n1", "callback true 操作成功"}));
  const auto& details = Last<UserTodoItemDoDetails>("user todo DoItem");
  // A repeating item stays open: only its date changes, and the done state is written to the
  // copies.
  EXPECT_FALSE(details.modify_info.has_do_info);
  EXPECT_TRUE(details.modify_info.has_constant_at);
  EXPECT_EQ(details.modify_info.constant_at, DayText(1));
  EXPECT_EQ(details.pre_modify_info.constant_at, DayText(-2));
  ASSERT_EQ(details.done_item_infos.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const UserTodoItemRecord& copy = details.done_item_infos[k];
    EXPECT_EQ(copy.constant_at, DayText(static_cast<int64_t>(k) - 2));
    // The highest sort in the note is 5, from "other", so the copies get 6, 7 and 8.
    EXPECT_EQ(copy.sort, 6 + static_cast<int64_t>(k)) << "after every item of the note";
    EXPECT_EQ(copy.done, kOn);
    EXPECT_EQ(copy.closed, kOff);
    EXPECT_EQ(copy.local_note_id, u"n1");
    EXPECT_EQ(copy.creater_id, kAccount);
    EXPECT_EQ(copy.doer_id, kAccount);
    EXPECT_EQ(copy.constant_pattern, u"every_day") << "a copy keeps the repeat";
    EXPECT_NE(copy.local_item_id, u"i1");
  }
  // Copies made in one go get finish times one apart, so the order of the occurrences can be told
  // from the times.
  EXPECT_EQ(details.done_item_infos[1].done_at, details.done_item_infos[0].done_at + 1);

  // Only the asked occurrence, abandoned.
  DoTodoItem(Recorder(), User(u"i1"), true, GetTodayDate(), true);
  Run();
  // The earlier call stored nothing, so the item is still two days late. With the last flag set,
  // today alone is copied, and the copy takes sort 6 again.
  const auto& skipped = Last<UserTodoItemDoDetails>("user todo DoItem");
  ASSERT_EQ(skipped.done_item_infos.size(), 1u);
  EXPECT_EQ(skipped.done_item_infos[0].constant_at, DayText(0));
  EXPECT_EQ(skipped.done_item_infos[0].closed, kOn);
  EXPECT_EQ(skipped.done_item_infos[0].sort, 6);
}

TEST_F(TodoDoTest, ItemsWithoutRepeatAreDoneWholeAndTheGuestLeavesNoName) {
  Store(UserItem(u"i1", u""));
  Runtime::GetInstance().UpdateSession(
      [](RuntimeSession* s) { s->account_id = gAppConstants->anonymous_account_id; });
  DoTodoItem(Recorder(), User(u"i1"), true, GetTodayDate(), false);
  // The account is put back before Run, so the empty doer id shows that the identity is taken
  // during the call and not in the later task.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->account_id = kAccount; });
  EXPECT_EQ(Run(),
            (Events{"user todo DoItem", "notify list user todo_box", "callback true 操作成功"}));
  const auto& details = Last<UserTodoItemDoDetails>("user todo DoItem");
  EXPECT_TRUE(details.modify_info.has_do_info);
  // Abandoning sets closed and leaves done off, but the finish time is still written. Without a
  // repeat the state goes onto the item itself and there are no copies.
  EXPECT_EQ(details.modify_info.done, kOff);
  EXPECT_EQ(details.modify_info.closed, kOn);
  EXPECT_NE(details.modify_info.done_at, 0);
  EXPECT_EQ(details.modify_info.doer_id, u"");
  EXPECT_FALSE(details.modify_info.has_constant_at);
  EXPECT_TRUE(details.done_item_infos.empty());
}

TEST_F(TodoDoTest, AssignedTeamItemsAreDoneOnlyByAssigneesStillAtIt) {
  // The assignment is checked before over_user_ids: in the third row the account is listed there
  // but is not assigned, and the message is the one about the missing assignment. Without any
  // assignee the item is open to everybody.
  const struct {
    const char16_t* assigned;
    const char16_t* over;
    const char* outcome;
  } cases[] = {
      {u"u1,u2", u"", "callback false 不能完成或者放弃未指派给自己的事项"},
      {u"all", kAccount.c_str(), "callback false 你已完成该指派事项"},
      {u"u1", kAccount.c_str(), "callback false 不能完成或者放弃未指派给自己的事项"},
      {u"all", u"u1", "team todo ChunkDo"},
      {u"", u"", "team todo ChunkDo"},
  };
  for (const auto& c : cases) {
    // Each case stores the same id r1 again, so the earlier row has to go first.
    Exec("DELETE FROM team_todo_items");
    TeamTodoItemRecord item = TeamItem(u"r1", u"t1", u"");
    item.notify_user_ids = c.assigned;
    item.over_user_ids = c.over;
    Store(item);
    DoTodoItem(Recorder(), Team(u"t1", u"r1"), false, GetTodayDate(), false);
    // A refused case has the callback as its first event and an accepted one the manager call, so
    // the first event alone decides.
    EXPECT_EQ(Run().at(0), c.outcome) << Text(c.assigned) << " / " << Text(c.over);
  }
  // Assigned to everybody: the doer's occurrence becomes a copy with the
  // item's assignment, in the team's inbox.
  const auto& content = Last<TeamTodoItemDoContent>("team todo ChunkDo");
  EXPECT_EQ(content.team_id, u"t1");
  EXPECT_TRUE(content.modify_info.has_do_info);
}

TEST_F(TodoDoTest, RefusalsChangeNothing) {
  UserTodoItemRecord done = UserItem(u"done", u"n1");
  done.done = kOn;
  Store(done);
  Store(DailyItem(u"daily", 0));
  // The daily item is due today, so yesterday lies before its current occurrence and cannot be
  // completed. The finished item is refused with its own message, and none of the three calls
  // reaches the manager.
  const struct {
    ItemIdInfoType item;
    DateIdInfo date;
    const char* outcome;
  } cases[] = {
      {User(u"gone"), GetTodayDate(), "callback false 获取数据失败"},
      {User(u"done"), GetTodayDate(), "callback false 已完成的数据块不能进行该操作"},
      {User(u"daily"), AddDaysToDate(GetTodayDate(), -1), "callback false 操作失败"},
  };
  for (const auto& c : cases) {
    DoTodoItem(Recorder(), c.item, false, c.date, false);
    EXPECT_EQ(Run(), (Events{c.outcome})) << c.outcome;
  }
}

TEST_F(TodoDoTest, TheReminderCompletesTheCurrentOrTheLatestOccurrence) {
  Store(DailyItem(u"i1", 3));
  // With the last flag true, the latest due occurrence is completed. The item is three days late,
  // but there is one copy, for today, and the item jumps to tomorrow without copies for the days
  // between.
  DoTodoItemFromRemind(User(u"i1"), false, Recorder(), true);
  Run();
  // Taken by value, so it does not depend on the recorder once the second call records the same
  // operation.
  const auto caught_up = Last<UserTodoItemDoDetails>("user todo DoItem");
  ASSERT_EQ(caught_up.done_item_infos.size(), 1u);
  EXPECT_EQ(caught_up.done_item_infos[0].constant_at, DayText(0));
  EXPECT_EQ(caught_up.modify_info.constant_at, DayText(1));

  // With false, the occurrence the item stands on is completed. The row is still three days back,
  // since the fake wrote nothing, so the copy is for that day and the item moves one day on and
  // stays overdue.
  DoTodoItemFromRemind(User(u"i1"), false, Recorder(), false);
  Run();
  const auto& current = Last<UserTodoItemDoDetails>("user todo DoItem");
  ASSERT_EQ(current.done_item_infos.size(), 1u);
  EXPECT_EQ(current.done_item_infos[0].constant_at, DayText(-3));
  EXPECT_EQ(current.modify_info.constant_at, DayText(-2));

  DoTodoItemFromRemind(User(u"gone"), false, Recorder(), true);
  EXPECT_EQ(Run(), (Events{"callback false 获取数据失败"}));
}

TEST_F(TodoDoTest, TheTableWriterStoresTheCopiesAndTheMovedItem) {
  TableBackedUserTodoManager manager;
  RegisterDecisionManagerPort(&manager);
  Store(DailyItem(u"i1", 2));
  DoTodoItem(Recorder(), User(u"i1"), false, GetTodayDate(), false);
  EXPECT_EQ(Run(), (Events{"notify user:n1", "callback true 操作成功"}));
  UserTodoItemRecord row;
  ASSERT_TRUE(Db().GetUserTodoItem(u"i1", &row, false));
  EXPECT_EQ(row.constant_at, DayText(1));
  EXPECT_EQ(row.done, kOff);
  // The three copies are done rows, for two days ago, yesterday and today, while the item itself
  // stays open at tomorrow.
  EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_items WHERE local_note_id='n1' AND done='on'"),
            (std::vector<std::string>{"3"}));
  // The whole completion is one stored operation, not one per copy.
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1 WHERE operation='user_todo_item_do'"),
            (std::vector<std::string>{"1"}));
}

TEST_F(TodoSetterTest, NewItemDataTakesTheDefaults) {
  TodoItemData::ItemCommonExData item;
  item.item = User(u"kept");
  item.notify_sms = kOn;
  item.done = kOn;
  item.over_user_ids = u"u1";
  // The 12 becomes the sort. Fields the caller had filled are set back to their defaults, the
  // assignment included, but the item id is kept, so it can be set before this call.
  InitNewTodoItemData(&item, 12);
  EXPECT_EQ(item.item.local_item_id, u"kept");
  EXPECT_EQ(static_cast<const TodoItemNotifyData&>(item), DefaultTodoConstantAndNotifyInfo());
  EXPECT_EQ(item.over_user_ids, u"");
  EXPECT_EQ(item.priority, u"nuni");
  EXPECT_EQ(item.done, kOff);
  EXPECT_EQ(item.creater_id, kAccount);
  EXPECT_EQ(item.sort, 12);
  EXPECT_NE(item.create_at, 0);
  EXPECT_EQ(item.create_at, item.update_at);
  // A new item's content is not an empty text but already holds a structure with a version key.
  EXPECT_NE(item.content.find(u"\"version\""), std::u16string::npos);
}

}  // namespace
}  // namespace zettrapad::test
