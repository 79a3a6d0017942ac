// The groups of the to-do lists: real notes, the date lists around a fixed
// today, assigned to me, the inbox, and the done list day by day.
#include "src/module/data/todo_item_data/todo_item_lists.h"

#include <gtest/gtest.h>

#include "src/config/app_config.h"
#include "src/tool/time/time_format.h"
#include "tests/src/module/data/todo_item_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad::test {
namespace {

class TodoItemListsTest : public TodoItemTest {
 protected:
  // An open personal item due at |due| (seconds), of |note|.
  static void StoreDue(const std::u16string& id, int64_t due, const std::u16string& note = u"n",
                       int64_t done_at = 0) {
    // The due time is given in seconds and stored as date text, but done_at is stored as passed
    // and counts microseconds. Zero leaves the item open.
    UserTodoItemRecord item = UserItem(id, note);
    item.constant_at = FormatSecondsAsDateTime(due);
    item.done_at = done_at;
    if (done_at != 0) item.done = u"on";
    Store(item);
  }

  // Declared before today_, because members are initialized in declaration order and today_ should
  // be computed with the zone already set.
  ScopedTimeZone zone_{kZoneShanghai};
  const int64_t today_ = T(2024, 5, 15);
};

// Each list returns two groups, and the dates sit on the borders between them. 604800 seconds are
// seven days, so week-inside is due at 00:00 on 8 May and still counts as recently overdue, while
// week-edge, one second earlier, falls into the older group. For coming items the first group runs
// from 16 May to 22 May, so 23 May at 00:00 opens the second.
TEST_F(TodoItemListsTest, DateListsAroundToday) {
  const int64_t t = today_;
  StoreTodoNote(u"n");
  StoreDue(u"yesterday-2330", T(2024, 5, 14, 23, 30));
  StoreDue(u"week-edge", t - 1 - 604800);
  StoreDue(u"week-inside", t - 604800);
  StoreDue(u"today-9", T(2024, 5, 15, 9));
  StoreDue(u"tomorrow-0", T(2024, 5, 16));
  StoreDue(u"next-week-edge", T(2024, 5, 23));
  // Due on 1 May but completed at 01:00 today. It is listed by its completion time and does not
  // count as overdue.
  StoreDue(u"done-today", T(2024, 5, 1), u"n", (t + 3600) * int64_t{1000000});
  // Without a due date the item appears in none of the three lists.
  Store(UserItem(u"no-date", u"n"));
  // Items of a private note stay out of the lists while the note is locked, so this one is missing
  // until the unlock below.
  StoreTodoNote(u"secret", u"on");
  StoreDue(u"private", T(2024, 5, 14, 8), u"secret");

  const struct {
    const char* name;
    // The three readers share one signature: the team id (empty for personal items), the two
    // groups to fill, and the start of today in seconds.
    bool (*read)(const std::u16string&, TodoItemList*, TodoItemList*, int64_t);
    std::string first, second;
  } cases[] = {
      {"today", &GetTodayTodoItems, "today-9", "done-today"},
      {"overdue", &GetExpiredTodoItems, "yesterday-2330,week-inside", "week-edge"},
      {"coming", &GetComingTodoItems, "tomorrow-0", "next-week-edge"},
  };
  for (const auto& c : cases) {
    TodoItemList first, second;
    ASSERT_TRUE(c.read(u"", &first, &second, t)) << c.name;
    EXPECT_EQ(Ids(first), c.first) << c.name;
    EXPECT_EQ(Ids(second), c.second) << c.name;
  }

  // Once unlocked, the item due on 14 May at 08:00 takes its place between 23:30 that day and 8
  // May, as the latest due time comes first.
  SetAllPrivateNotesUnlocked(true);
  TodoItemList recent, older;
  ASSERT_TRUE(GetExpiredTodoItems(u"", &recent, &older, t));
  EXPECT_EQ(Ids(recent), "yesterday-2330,private,week-inside") << "unlocked: shown again";
}

TEST_F(TodoItemListsTest, TeamListsAssignmentAndInbox) {
  TeamTodoItemRecord mine = TeamItem(u"mine", u"T", u"tn");
  // The word all includes the test account, so this item is assigned to it without naming it.
  mine.notify_user_ids = u"all";
  TeamTodoItemRecord others = TeamItem(u"others", u"T", u"tn");
  others.notify_user_ids = u"x,y";
  // The empty note id puts this item in the team's inbox as well, which is why it turns up again
  // in the second inbox group below.
  TeamTodoItemRecord named = TeamItem(u"named", u"T", u"");
  named.notify_user_ids = u"x," + kAccount;
  named.done_at = 9;
  named.done = u"on";
  TeamTodoItemRecord due = TeamItem(u"due", u"T", u"tn");
  due.constant_at = FormatSecondsAsDateTime(T(2024, 5, 15, 10));
  for (const auto& item : {mine, others, named, due}) Store(item);
  Store(UserItem(u"inbox-a", u"", 1));
  Store(UserItem(u"inbox-b", u"", 2));

  TodoItemList first, second;
  ASSERT_TRUE(GetAssignedToMeTodoItems(u"T", &first, &second));
  EXPECT_EQ(Ids(first), "mine");
  EXPECT_EQ(Ids(second), "named");
  // Assignment exists only inside a team, so an empty team id is refused. The personal assign_me
  // list fails in the same way below.
  EXPECT_FALSE(GetAssignedToMeTodoItems(u"", &first, &second));
  ASSERT_TRUE(GetTodayTodoItems(u"T", &first, &second, today_));
  EXPECT_EQ(Ids(first), "due");

  SetInFront(true);
  ASSERT_TRUE(GetTodoInboxItems(u"", &first, &second));
  EXPECT_EQ(Ids(first), "inbox-b,inbox-a");
  ASSERT_TRUE(GetTodoInboxItems(u"T", &first, &second));
  EXPECT_EQ(Ids(first), "");
  EXPECT_EQ(Ids(second), "named");

  NoteIdInfoExType personal_assign, team_assign, inbox, done;
  MakeUserVirtualNoteIdInfo(u"todo_note", u"assign_me", &personal_assign.virtual_note);
  personal_assign.is_virtual = true;
  MakeTeamVirtualNoteIdInfo(u"todo_note", u"assign_me", u"T", &team_assign.virtual_note);
  team_assign.is_virtual = true;
  MakeTodoInboxNoteIdInfoEx(u"", &inbox);
  MakeTodoDoneNoteIdInfoEx(u"", &done);
  TodoItemGroups groups;
  EXPECT_FALSE(GroupTodoItemsByDate(personal_assign, &groups));
  // The done list is not divided into open and finished items. GetDoneTodoListGroups handles it,
  // day by day.
  EXPECT_FALSE(GroupTodoItemsByDate(done, &groups));
  ASSERT_TRUE(GroupTodoItemsByDate(team_assign, &groups));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(Text(groups[1].label), "已完成 / 已放弃");
  ASSERT_TRUE(GroupTodoItemsByDate(inbox, &groups));
  EXPECT_EQ(Ids(groups[0].items), "inbox-b,inbox-a");
  EXPECT_TRUE(groups[1].items.empty()) << "both groups even when empty";
}

// Items 0 to 2 are open, 3 and 4 are done. The count is 5 with either arrange setting. Only the
// grouping changes: the second group holds the two done items when arranging is on, and is present
// but empty when it is off.
TEST_F(TodoItemListsTest, NoteGroupsCountTheSameEitherWay) {
  for (int i = 0; i < 5; ++i) {
    UserTodoItemRecord item = UserItem(u"i" + nbase::Utf8ToWide(std::to_string(i)), u"n", i);
    if (i >= 3) {
      item.done = u"on";
      item.done_at = 100 + i;
    }
    Store(item);
  }
  NoteIdInfoExType note;
  note.note = UserId(u"todo_note", u"n");
  SetInFront(false);
  for (const char16_t* arrange : {u"on", u"off"}) {
    Runtime::GetInstance().app_config().auto_arrange_todo_item = arrange;
    int64_t count = 0;
    ASSERT_TRUE(CountTodoItemsOfList(note, &count));
    EXPECT_EQ(count, 5) << Text(arrange);
    TodoItemGroups groups;
    ASSERT_TRUE(GroupTodoItemsByDate(note, &groups));
    EXPECT_EQ(groups[1].items.size(), IsSettingOn(arrange) ? 2u : 0u) << Text(arrange);
  }
  // A real note without an id names no list, so counting fails instead of giving zero.
  note.note.local_note_id.clear();
  int64_t count = 0;
  EXPECT_FALSE(CountTodoItemsOfList(note, &count));
}

// Days run from newest to oldest, and within a day the latest completion comes first. Days without
// items get no group. The item done on 8 January lies past the range, and the one of 2 January is
// missing because its note is private and locked.
TEST_F(TodoItemListsTest, DoneListGroupsByDay) {
  // done_at counts microseconds, while the range limits passed below are in seconds.
  const int64_t micros = 1000000;
  StoreTodoNote(u"n");
  StoreDue(u"fri-late", T(2024, 1, 1), u"n", T(2024, 1, 5, 22) * micros);
  StoreDue(u"fri-early", T(2024, 1, 1), u"n", T(2024, 1, 5, 8) * micros);
  StoreDue(u"mon", T(2024, 1, 1), u"n", T(2024, 1, 1, 8) * micros);
  StoreDue(u"outside", T(2024, 1, 1), u"n", T(2024, 1, 8, 8) * micros);
  StoreTodoNote(u"secret", u"on");
  StoreDue(u"private", T(2024, 1, 1), u"secret", T(2024, 1, 2, 8) * micros);

  NoteIdInfoExType done, today;
  MakeTodoDoneNoteIdInfoEx(u"", &done);
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  std::u16string range;
  TodoItemGroups groups;
  ASSERT_TRUE(
      GetDoneTodoListGroups(done, &range, T(2024, 1, 1), T(2024, 1, 7, 23, 59, 59), &groups));
  EXPECT_EQ(Text(range), "2024.1.1 ~ 2024.1.7");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(Text(groups[0].label), "2024.1.5 周五");
  EXPECT_EQ(Ids(groups[0].items), "fri-late,fri-early");
  EXPECT_EQ(Text(groups[1].label), "2024.1.1 周一");
  // Only the done list can be grouped by day, so the today list is refused.
  EXPECT_FALSE(GetDoneTodoListGroups(today, &range, 0, 1, &groups));
}

}  // namespace
}  // namespace zettrapad::test
