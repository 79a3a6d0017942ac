// What a to-do item's row shows under its text, and the item detail view.
#include "src/module/data/todo_item_data/todo_item_details.h"

#include <gtest/gtest.h>

#include "src/config/app_config.h"
#include "src/module/db/crew_record.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/data/todo_item_fixture.h"

namespace zettrapad::test {
namespace {

// Passed to the builders in place of the current day, so that labels such as 昨天 do not depend on
// when the test runs.
constexpr DateIdInfo kToday{2024, 3, 3};

using SettingKey = std::u16string AppConfig::*;
// Pointers to members let saving, setting and restoring walk the same settings in the same order,
// so a setting added here is covered by all three.
constexpr SettingKey kRowSettings[] = {
    &AppConfig::show_undone_todo_item_constant_info,
    &AppConfig::show_undone_todo_item_notify_info,
    &AppConfig::show_undone_todo_item_notify_user_info,
    &AppConfig::show_undone_todo_item_creater,
    &AppConfig::show_no_constant_undone_todo_item_create_time,
    &AppConfig::show_done_todo_item_create_time,
    &AppConfig::show_done_todo_item_done_time,
};

// Starts each test with every row setting on, a team T holding the note tn, and a personal note n,
// both notes with known titles.
class TodoItemDetailsTest : public TodoItemTest {
 protected:
  void SetUp() override {
    TodoItemTest::SetUp();
    Exec("DELETE FROM crews");
    // The values have to be saved before SetRowSettings overwrites them, because the config
    // belongs to the Runtime singleton and outlives the test.
    for (SettingKey key : kRowSettings) saved_.push_back(Config().*key);
    SetRowSettings(u"on");
    StoreTeam(u"T");
    // Without a WHERE clause this changes every team row, as the title updates below do for their
    // tables.
    Exec("UPDATE teams SET my_team_role='team_member'");
    ASSERT_TRUE(Db().InsertTeamTodoNote(TeamRow(TeamTodoNoteTable(), u"T", u"tn")));
    Exec("UPDATE team_todo_notes SET title='团队便签'");
    StoreTodoNote(u"n");
    Exec("UPDATE user_todo_notes SET title='我的便签'");
  }
  // Runs even when an ASSERT in SetUp fails. The settings are saved ahead of the first ASSERT
  // there, so saved_ already has an entry for each index.
  void TearDown() override {
    for (size_t i = 0; i < std::size(kRowSettings); ++i) Config().*kRowSettings[i] = saved_[i];
    TodoItemTest::TearDown();
  }
  static AppConfig& Config() { return Runtime::GetInstance().app_config(); }
  static void SetRowSettings(const std::u16string& value) {
    for (SettingKey key : kRowSettings) Config().*key = value;
  }
  // Derives the other fields from the user id: u2 becomes the crew c-u2 with the nickname n-u2 in
  // team T.
  static void StoreCrew(const std::u16string& user_id, const std::u16string& avatar) {
    CrewRecord crew;
    crew.crew_id = u"c-" + user_id;
    crew.team_id = u"T";
    crew.user_id = user_id;
    crew.nickname = u"n-" + user_id;
    crew.avatar = avatar;
    ASSERT_TRUE(Db().InsertCrew({crew}));
  }
  // A daily item whose current occurrence is |constant_at|.
  static TodoItemData::ItemCommonExData Daily(const std::u16string& constant_at) {
    // The row is converted directly and never stored, so these items need no database read.
    UserTodoItemRecord row = UserItem(u"daily", u"n");
    row.constant_pattern = u"every_day";
    row.constant_year_from = 2024;
    row.constant_month_from = 3;
    row.constant_day_from = 1;
    row.constant_over_pattern = u"never";
    row.constant_at = constant_at;
    TodoItemData::ItemCommonExData item;
    FillTodoItemDataFromUserRecord(row, &item);
    return item;
  }
  // Goes through the database, so the item must have been stored first. A failed read is recorded
  // as a failure, but the test continues with a default item.
  static TodoItemData::ItemCommonExData Read(const ItemIdInfoType& id) {
    TodoItemData::ItemCommonExData item;
    EXPECT_TRUE(GetTodoItemData(id, &item));
    return item;
  }

  // saved_[i] is the earlier value of kRowSettings[i].
  std::vector<std::u16string> saved_;
};

// With today at 3 March, 2 March is past and red, and 5 March is two days ahead and blue. 6 March
// is three days ahead, so it loses its word and shows as 03-06 in gray.
TEST_F(TodoItemDetailsTest, OccurrenceDateColours) {
  const struct {
    const char16_t* constant_at;
    const char16_t* label;
    const char16_t* colour;
  } cases[] = {
      {u"2024-03-02", u"昨天", u"item_description_text_color_red"},
      {u"2024-03-05", u"后天", u"item_description_text_color_blue"},
      {u"2024-03-06", u"03-06", u"item_description_text_color_gray"},
  };
  for (const auto& c : cases) {
    TodoItemUndoneDescription d;
    BuildUndoneTodoItemDescription(Daily(c.constant_at), &d, kToday);
    EXPECT_TRUE(d.show_repeat);
    EXPECT_EQ(d.repeat_label, u"每日");
    // UserItem builds its row with SMS, desktop and mobile reminders all off.
    EXPECT_TRUE(d.notify_off);
    EXPECT_TRUE(d.has_date);
    EXPECT_EQ(d.date_text, c.label);
    EXPECT_EQ(d.date_color, c.colour);
    EXPECT_FALSE(d.show_create_time) << "a repeating item shows no creation time";
  }
}

// The only assignee is someone other than the test account. The repeat and the progress therefore
// still show, while the date, which would be the account's own, does not.
TEST_F(TodoItemDetailsTest, RowOfATeamItemAssignedToOthers) {
  TeamTodoItemRecord row = TeamItem(u"t", u"T", u"tn");
  row.constant_pattern = u"every_day";
  row.constant_year_from = 2024;
  row.constant_month_from = 3;
  row.constant_day_from = 1;
  row.constant_over_pattern = u"never";
  row.constant_at = u"2024-03-03";
  row.notify_user_ids = u"someone";
  row.over_user_ids = u"";
  // An empty progress list leaves the assignee at the default occurrence, which is today, so 0 of
  // 1 have finished.
  row.assignment_extra_data = u"{\"default_constant_at\":\"2024-03-03\",\"progress\":[]}";
  row.creater_id = u"someone";
  row.creater_nickname = u"某人";
  TodoItemData::ItemCommonExData item;
  FillTodoItemDataFromTeamRecord(row, &item);
  TodoItemUndoneDescription d;
  BuildUndoneTodoItemDescription(item, &d, kToday);
  EXPECT_TRUE(d.show_repeat);
  EXPECT_FALSE(d.has_date) << "the occurrence is someone else's";
  EXPECT_TRUE(d.show_progress);
  EXPECT_EQ(d.assignee_count, 1);
  EXPECT_EQ(d.finished_count, 0);
  EXPECT_EQ(d.progress_color, u"item_description_text_color_gray");
  EXPECT_FALSE(d.assigned_to_me);
  EXPECT_TRUE(d.show_creator);

  // The same description object is filled again, so the builder has to clear the flags that the
  // first call set.
  SetRowSettings(u"off");
  BuildUndoneTodoItemDescription(item, &d, kToday);
  EXPECT_FALSE(d.show_repeat || d.has_date || d.show_notify_time || d.show_progress ||
               d.show_creator || d.show_create_time);
  TodoItemRowDescription row_description;
  NoteIdInfoExType note_list;
  // This is a real note's own list, where the row does not name the note.
  MakeUserNoteIdInfo(u"todo_note", u"n", &note_list.note);
  BuildTodoItemRowDescription(item, note_list, &row_description, kToday);
  EXPECT_TRUE(row_description.is_undone);
  EXPECT_FALSE(row_description.show_note_name);
}

// An item with an empty note id belongs to the inbox and is labelled 收集箱. Whether the label
// appears depends on the list being shown: the today list names the note, the inbox list does not.
TEST_F(TodoItemDetailsTest, VirtualListsNameTheItemsNote) {
  Store(UserItem(u"boxed", u""));
  Store(UserItem(u"noted", u"n"));
  NoteIdInfoExType today;
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  TodoItemRowDescription d;
  BuildTodoItemRowDescription(Read(User(u"boxed")), today, &d, kToday);
  EXPECT_TRUE(d.show_note_name);
  EXPECT_EQ(d.note_name, u"收集箱");
  EXPECT_TRUE(d.note_is_personal);
  EXPECT_FALSE(d.note_is_team);
  BuildTodoItemRowDescription(Read(User(u"noted")), today, &d, kToday);
  EXPECT_EQ(d.note_name, u"我的便签");
  EXPECT_TRUE(d.note_is_personal);
  NoteIdInfoExType inbox;
  MakeTodoInboxNoteIdInfoEx(u"", &inbox);
  BuildTodoItemRowDescription(Read(User(u"noted")), inbox, &d, kToday);
  EXPECT_FALSE(d.show_note_name) << "the inbox names no note";

  UserTodoItemRecord done = UserItem(u"done", u"n");
  // Closed is on while done stays off, which is how an abandoned item differs from a completed
  // one. It still leaves the undone state and shows its done time.
  done.closed = u"on";
  done.done_at = 2000000;
  Store(done);
  BuildTodoItemRowDescription(Read(User(u"done")), today, &d, kToday);
  EXPECT_FALSE(d.is_undone);
  EXPECT_TRUE(d.done.show_done_time);
  EXPECT_FALSE(d.done.is_done) << "abandoned";
  EXPECT_FALSE(d.done.show_doer) << "a personal item has no doer";
}

TEST_F(TodoItemDetailsTest, DetailOfAPersonalItem) {
  Store(UserItem(u"p", u"n"));
  TodoItemDetailInfo info;
  ASSERT_TRUE(BuildTodoItemDetailInfoOfItem(Read(User(u"p")), kToday, &info));
  EXPECT_FALSE(info.has_assignment || info.has_doer || info.has_creator || info.is_finished);
  EXPECT_FALSE(info.create_time.empty());
  EXPECT_NE(info.location.find(u"我的便签"), std::u16string::npos);

  // The item itself can still be read, but its note is gone, so the detail fails. The preset
  // location shows that a failed call leaves the output alone.
  TodoItemDetailInfo kept;
  kept.location = u"kept";
  Exec("DELETE FROM user_todo_notes");
  EXPECT_FALSE(BuildTodoItemDetailInfoOfItem(Read(User(u"p")), kToday, &kept));
  EXPECT_EQ(kept.location, u"kept");
}

// The three assignees cover the three ways to get a name: the account itself becomes 我自己, u2 is
// found in the crews table, and left has no crew row, so it becomes 未知账号 without an avatar.
TEST_F(TodoItemDetailsTest, DetailNamesMembersAssigneesDoerAndCreator) {
  StoreCrew(kAccount, u"avatar/me.png");
  StoreCrew(u"u2", u"avatar/u2.png");
  TeamTodoItemRecord open = TeamItem(u"open", u"T", u"tn");
  open.notify_user_ids = kAccount + u",u2,left";
  open.over_user_ids = u"";
  open.assignment_extra_data = u"{\"default_constant_at\":\"2024-03-03\",\"progress\":[]}";
  open.creater_id = kAccount;
  Store(open);
  TodoItemDetailInfo info;
  ASSERT_TRUE(BuildTodoItemDetailInfoOfItem(Read(Team(u"T", u"open")), kToday, &info));
  ASSERT_TRUE(info.has_assignment);
  EXPECT_EQ(info.assignment.members[kAccount].display_name, u"我自己");
  EXPECT_EQ(info.assignment.members[u"u2"].avatar, u"avatar/u2.png");
  EXPECT_EQ(info.assignment.members[u"left"].display_name, u"未知账号");
  EXPECT_EQ(info.assignment.members[u"left"].avatar, u"");
  EXPECT_TRUE(info.has_creator);
  EXPECT_EQ(info.creator.display_name, u"我自己");
  EXPECT_FALSE(info.has_doer);
  EXPECT_NE(info.location.find(u"团队便签"), std::u16string::npos);

  TeamTodoItemRecord done = TeamItem(u"done", u"T", u"tn");
  done.done = u"on";
  done.done_at = 3000000;
  // No crew row exists for this doer, so the name comes from the nickname and username kept in the
  // item. The phone number keeps its first three and last four digits: 13812345678 becomes
  // 138****5678.
  done.doer_id = u"gone";
  done.doer_nickname = u"老张";
  done.doer_username = u"13812345678";
  done.creater_id = u"u2";
  Store(done);
  // info still holds the assignment of the open item, so the call must reset it.
  ASSERT_TRUE(BuildTodoItemDetailInfoOfItem(Read(Team(u"T", u"done")), kToday, &info));
  EXPECT_FALSE(info.has_assignment) << "a finished item shows no progress";
  ASSERT_TRUE(info.has_doer);
  EXPECT_EQ(info.doer.display_name, u"老张(138****5678)") << "from the item, masked";
  EXPECT_EQ(info.creator.avatar, u"avatar/u2.png");
  EXPECT_FALSE(info.done_time.empty());

  // In a personal list the team's members are not looked up.
  NoteIdInfoExType today;
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  ASSERT_TRUE(BuildTodoItemDetailInfo(true, today, Read(Team(u"T", u"open")), kToday, &info));
  EXPECT_FALSE(info.has_assignment || info.has_creator);
  // The list and the item are the same in both calls, so the first argument alone decides whether
  // the team id is given.
  EXPECT_EQ(GetTodoItemTeamId(true, today, Read(Team(u"T", u"open"))), u"");
  EXPECT_EQ(GetTodoItemTeamId(false, today, Read(Team(u"T", u"open"))), u"T");
}

}  // namespace
}  // namespace zettrapad::test
