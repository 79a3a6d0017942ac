// The fixture of the to-do item tests: the data-layer fixture with the to-do
// item tables emptied too, the front and arrange settings restored, and
// makers of item rows and ids.
#pragma once

#include <string>
#include <vector>

#include "src/config/app_config.h"
#include "src/config/global_config.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/runtime.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {

// Both settings live in singletons, so a change would leak into later tests unless it is put back.
// A derived fixture that overrides SetUp or TearDown has to call these versions too, SetUp before
// its own work and TearDown after it.
class TodoItemTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    Exec("DELETE FROM user_todo_items");
    Exec("DELETE FROM team_todo_items");
    saved_in_front_ = GlobalConfig::GetInstance().create_todo_item_in_front_onoff;
    saved_arrange_ = Runtime::GetInstance().app_config().auto_arrange_todo_item;
  }
  void TearDown() override {
    GlobalConfig::GetInstance().create_todo_item_in_front_onoff = saved_in_front_;
    Runtime::GetInstance().app_config().auto_arrange_todo_item = saved_arrange_;
    DataTest::TearDown();
  }

  // When on, an item with a higher sort value is listed first: sort 2 comes before sort 1.
  static void SetInFront(bool on) {
    GlobalConfig::GetInstance().create_todo_item_in_front_onoff = on ? u"on" : u"off";
  }

  // A live, open personal item of |note| (the inbox when empty), no reminder.
  static UserTodoItemRecord UserItem(const std::u16string& id, const std::u16string& note,
                                     int64_t sort = 1) {
    // The local and remote ids differ on purpose, a and remote-a, so code that mixes them up finds
    // nothing or shows the wrong text.
    UserTodoItemRecord item = OpenItem<UserTodoItemRecord>(id, sort);
    item.local_item_id = id;
    item.remote_item_id = u"remote-" + id;
    item.local_note_id = note;
    item.user_id = kAccount;
    return item;
  }
  // A team item assigned to u1 and u2, u1 finished.
  static TeamTodoItemRecord TeamItem(const std::u16string& id, const std::u16string& team,
                                     const std::u16string& note, int64_t sort = 1) {
    TeamTodoItemRecord item = OpenItem<TeamTodoItemRecord>(id, sort);
    item.remote_item_id = id;
    item.team_id = team;
    item.remote_note_id = note;
    item.notify_user_ids = u"u1,u2";
    item.over_user_ids = u"u1";
    // An empty object has neither a default occurrence nor a progress list, so tests that look at
    // progress have to replace it.
    item.assignment_extra_data = u"{}";
    return item;
  }
  // Sets only fields that both row types have. The repeat fields and constant_at keep their
  // defaults, so the caller adds a date or a pattern where one is needed.
  template <class Row>
  static Row OpenItem(const std::u16string& id, int64_t sort) {
    Row item;
    item.content = u"content " + id;
    item.priority = u"nuni";
    item.done = u"off";
    item.closed = u"off";
    item.notify_sms = u"off";
    item.notify_desktop_popup = u"off";
    item.notify_mobile_popup = u"off";
    item.sort = sort;
    item.create_at = 1000;
    return item;
  }
  // ASSERT_TRUE returns from this helper only. After a failed insert the test is marked failed but
  // runs on.
  static void Store(const UserTodoItemRecord& item) { ASSERT_TRUE(Db().InsertUserTodoItem(item)); }
  static void Store(const TeamTodoItemRecord& item) { ASSERT_TRUE(Db().InsertTeamTodoItem(item)); }
  static void StoreTodoNote(const std::u16string& id, const std::u16string& privacy = u"off") {
    UserTodoNoteRecord note = UserRow(UserTodoNoteTable(), id);
    note.privacy = privacy;
    ASSERT_TRUE(Db().InsertUserTodoNote(note));
  }

  // The order is the team flag, the local item id, the team id and the remote item id. Personal
  // items fill the second value, team items the last two.
  static ItemIdInfoType User(const std::u16string& id) { return {false, id, u"", u""}; }
  static ItemIdInfoType Team(const std::u16string& team, const std::u16string& id) {
    return {true, u"", team, id};
  }
  // Joins the ids in list order, so a comparison checks the order as well as the content. An empty
  // list gives an empty string.
  template <class Item>
  static std::string Ids(const std::vector<Item>& items) {
    std::string ids;
    for (const Item& item : items) {
      if (!ids.empty()) ids += ",";
      ids += Text(item.item.is_team ? item.item.remote_item_id : item.item.local_item_id);
    }
    return ids;
  }
  // The assign_me list of team T reads "list assign_me T", while a real note reads as its type
  // followed by its id.
  static std::string NoteText(const NoteIdInfoExType& note) {
    if (note.is_virtual) {
      return Text(u"list " + note.virtual_note.virtual_key + u" " + note.virtual_note.team_id);
    }
    return Text(note.note.note_type + u" ") + IdText(note.note);
  }

 private:
  std::u16string saved_in_front_;
  std::u16string saved_arrange_;
};

}  // namespace zettrapad::test
