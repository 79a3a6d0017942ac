// To-do item reads: records of both owners, where an item lives, a note's
// items in display order, selections, done ids, the sort of a new item, the
// reminder's snapshot and the dates of constant_at.
#include <gtest/gtest.h>

#include "src/tool/time/date_ids.h"
#include "tests/src/module/data/todo_item_fixture.h"

namespace zettrapad::test {
namespace {

using TodoItemReadsTest = TodoItemTest;

// Stores one item of each owner and reads it first through its owner's own function, then through
// GetTodoItemData, which fills one common record for both.
TEST_F(TodoItemReadsTest, RecordsCarryTheFormOfTheirOwner) {
  UserTodoItemRecord user = UserItem(u"a", u"n1");
  user.done = u"on";
  user.done_at = 77;
  user.constant_pattern = u"every_day";
  user.top_at = 5;
  user.next_remind_at = 99;
  Store(user);
  Store(TeamItem(u"t1", u"T", u"tn"));

  UserTodoItemCommonExData read;
  ASSERT_TRUE(GetUserTodoItemData(u"a", &read));
  EXPECT_EQ(Text(read.user_id), Text(kAccount));
  EXPECT_EQ(Text(read.local_note_id), "n1");
  EXPECT_EQ(Text(read.remote_item_id), "remote-a");
  EXPECT_EQ(Text(read.item.local_item_id), "a");
  EXPECT_TRUE(read.item.remote_item_id.empty()) << "the row's remote id stays out of the item id";
  EXPECT_EQ(Text(read.content), "content a");
  EXPECT_EQ(read.done_at, 77);
  EXPECT_EQ(read.top_at, 5);
  EXPECT_EQ(read.next_remind_at, 99);
  EXPECT_EQ(Text(read.constant_pattern), "every_day");

  TeamTodoItemCommonExData team;
  ASSERT_TRUE(GetTeamTodoItemData(u"t1", &team));
  EXPECT_TRUE(team.item.is_team);
  EXPECT_EQ(Text(team.item.team_id), "T");
  EXPECT_EQ(Text(team.remote_note_id), "tn");
  EXPECT_EQ(Text(team.notify_user_ids), "u1,u2");

  TodoItemData::ItemCommonExData data;
  // The record is filled beforehand to show that reading a personal item clears the assignment
  // fields. Otherwise a record reused after a team item would keep that item's assignees.
  data.notify_user_ids = u"stale";
  ASSERT_TRUE(GetTodoItemData(User(u"a"), &data));
  EXPECT_TRUE(data.notify_user_ids.empty() && data.over_user_ids.empty() &&
              data.assignment_extra_data.empty());
  EXPECT_EQ(data.done_at, 77);
  ASSERT_TRUE(GetTodoItemData(Team(u"T", u"t1"), &data));
  EXPECT_EQ(Text(data.notify_user_ids), "u1,u2");
  EXPECT_EQ(Text(data.over_user_ids), "u1");
  EXPECT_EQ(Text(data.assignment_extra_data), "{}");

  UserTodoItemRecord gone = UserItem(u"gone", u"n1");
  // A deleted row is still in the table but must read like one that was never there.
  gone.delete_at = 5;
  Store(gone);
  EXPECT_FALSE(GetUserTodoItemData(u"gone", &read));
  EXPECT_FALSE(GetTodoItemData(User(u"missing"), &data));
  EXPECT_EQ(Text(data.notify_user_ids), "u1,u2") << "a failed read leaves the record";
}

// The note of an item can be asked for alone or together with its data, and both ways must agree.
// An empty note id leads to the inbox list of the item's own team, or to the personal inbox.
TEST_F(TodoItemReadsTest, AnItemWithoutNoteLivesInItsOwnersInbox) {
  Store(UserItem(u"inbox", u""));
  Store(UserItem(u"noted", u"n1"));
  Store(TeamItem(u"t-inbox", u"T", u""));
  Store(TeamItem(u"t-noted", u"T", u"tn"));
  // The expected texts are NoteText's: "list" with the list's name and team for a virtual note,
  // otherwise the note's type and owner. The personal inbox has no team, hence the blank at the
  // end.
  const struct {
    ItemIdInfoType item;
    std::string note;
  } cases[] = {
      {User(u"inbox"), "list todo_box "},
      {User(u"noted"), "todo_note user:n1"},
      {Team(u"T", u"t-inbox"), "list todo_box T"},
      {Team(u"T", u"t-noted"), "todo_note team:T/tn"},
  };
  for (const auto& c : cases) {
    NoteIdInfoExType note;
    ASSERT_TRUE(GetTodoItemNoteIdEx(c.item, &note)) << c.note;
    EXPECT_EQ(NoteText(note), c.note);
    TodoItemData::ItemCommonExData data;
    NoteIdInfoExType with_data;
    ASSERT_TRUE(GetTodoItemDataAndNote(c.item, &data, &with_data)) << c.note;
    EXPECT_EQ(NoteText(with_data), c.note);
    // An inbox is a virtual list but still carries the note type of to-do notes.
    if (note.is_virtual) {
      EXPECT_EQ(Text(note.virtual_note.note_type), "todo_note");
    }
  }
  NoteIdInfoExType note;
  EXPECT_FALSE(GetTodoItemNoteIdEx(User(u"missing"), &note));
  EXPECT_FALSE(IsTodoItemAvailable(User(u"missing")));
}

TEST_F(TodoItemReadsTest, NoteItemsFollowTheFrontSetting) {
  // Open untopped items of sort 1, 2, 3 and a tie on sort 2 told apart by
  // create_at; one pinned, one done and one abandoned item.
  UserTodoItemRecord items[] = {UserItem(u"s1", u"n"),        UserItem(u"s2-old", u"n", 2),
                                UserItem(u"s2-new", u"n", 2), UserItem(u"s3", u"n", 3),
                                UserItem(u"pin", u"n", 9),    UserItem(u"done", u"n", 4),
                                UserItem(u"closed", u"n", 5)};
  // By index: 1 and 2 are the tied s2-old and s2-new, 4 is the pinned item, 5 the done one and 6
  // the abandoned one.
  items[1].create_at = 10;
  items[2].create_at = 20;
  items[4].top_at = 50;
  items[5].done = u"on";
  items[5].done_at = 100;
  // An abandoned item has closed set and not done, yet with its done_at it is listed among the
  // finished ones.
  items[6].closed = u"on";
  items[6].done_at = 200;
  for (const auto& item : items) Store(item);
  Store(UserItem(u"other", u"elsewhere"));

  // In front, the higher sort comes first and ties go oldest first; otherwise both are reversed,
  // and the pinned item leads either way despite its sort of 9. Split off, finished items go by
  // done_at, latest first: closed at 200, done at 100. Unsplit, they stay in sort order after s3,
  // done with 4 and closed with 5.
  const struct {
    bool in_front;
    bool split;
    std::string list1;
    std::string list2;
  } cases[] = {
      {true, true, "pin,s3,s2-old,s2-new,s1", "closed,done"},
      {false, true, "pin,s1,s2-new,s2-old,s3", "closed,done"},
      {false, false, "pin,s1,s2-new,s2-old,s3,done,closed", ""},
  };
  for (const auto& c : cases) {
    SetInFront(c.in_front);
    // Each list starts with a blank record, so the read must replace the contents and not append.
    // In the unsplit case the second list must end up empty.
    UserTodoItemList list1{UserTodoItemCommonExData{}};
    UserTodoItemList list2{UserTodoItemCommonExData{}};
    ASSERT_TRUE(ReadUserTodoItemsOfNote(u"n", c.split, &list1, &list2));
    EXPECT_EQ(Ids(list1), c.list1) << c.in_front << c.split;
    EXPECT_EQ(Ids(list2), c.list2) << c.in_front << c.split;
  }

  SetInFront(true);
  UserTodoItemList all;
  ASSERT_TRUE(ReadAllUserTodoItemsOfNote(u"n", &all));
  EXPECT_EQ(Ids(all), "pin,s3,s2-old,s2-new,s1,closed,done");
  // The setting is still in front here, so the ascending result shows that this read ignores it.
  // Finished items come last in both reads.
  ASSERT_TRUE(ReadUserTodoItemsOfNoteInOrder(u"n", &all));
  EXPECT_EQ(Ids(all), "pin,s1,s2-new,s2-old,s3,closed,done") << "whatever the setting";

  TodoItemList open, finished;
  ASSERT_TRUE(GetTodoItemsOfNote(UserId(u"todo_note", u"n"), true, &open, &finished));
  EXPECT_EQ(Ids(open), "pin,s3,s2-old,s2-new,s1");
  EXPECT_EQ(Ids(finished), "closed,done");
  // An empty note id is refused for either owner and doesn't fall back to the inbox.
  EXPECT_FALSE(GetTodoItemsOfNote(UserId(u"todo_note", u""), true, &open, &finished));
  EXPECT_FALSE(GetTodoItemsOfNote(TeamId(u"todo_note", u"T", u""), true, &open, &finished));
}

TEST_F(TodoItemReadsTest, TeamNoteItemsCarryTheirAssignment) {
  TeamTodoItemRecord items[] = {TeamItem(u"a", u"T", u"tn", 1), TeamItem(u"b", u"T", u"tn", 2),
                                TeamItem(u"c", u"T", u"tn", 3)};
  items[2].done = u"on";
  items[2].done_at = 5;
  // Differs from the fixture's usual assignees, so the check below proves that the value comes
  // from this very row.
  items[1].notify_user_ids = u"all";
  for (const auto& item : items) Store(item);
  // Another team's note has the same remote id tn, so the reads must match on team and note
  // together.
  Store(TeamItem(u"x", u"X", u"tn"));
  // Fixes the direction of the sort: with the setting on, a and b would come out as b,a.
  SetInFront(false);

  TeamTodoItemList all;
  ASSERT_TRUE(ReadAllTeamTodoItemsOfNote(u"T", u"tn", &all));
  EXPECT_EQ(Ids(all), "a,b,c");
  ASSERT_TRUE(ReadTeamTodoItemsOfNoteInOrder(u"T", u"tn", &all));
  EXPECT_EQ(Ids(all), "a,b,c");
  TodoItemList open, finished;
  ASSERT_TRUE(GetTodoItemsOfNote(TeamId(u"todo_note", u"T", u"tn"), true, &open, &finished));
  EXPECT_EQ(Ids(open), "a,b");
  // Stops the test before open[1] is read from a list that is too short.
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(Text(open[1].notify_user_ids), "all");
  EXPECT_EQ(Ids(finished), "c");
}

// A selection may hold personal items or those of one team, never a mixture. The result keeps the
// order of the ids asked for: b,a although a was stored first.
TEST_F(TodoItemReadsTest, SelectionsAreOfOneOwner) {
  Store(UserItem(u"a", u"n"));
  Store(UserItem(u"b", u""));
  Store(TeamItem(u"t1", u"T", u"tn"));
  Store(TeamItem(u"t2", u"T", u""));
  Store(TeamItem(u"x1", u"X", u"xn"));
  // The defaults let the refused cases leave out their results. "all missing" names both owners
  // and still succeeds with nothing, because ids that aren't found don't count towards the owner.
  const struct {
    const char* name;
    std::vector<ItemIdInfoType> ids;
    bool ok;
    std::string team{};
    std::string teams{};
    std::string users{};
  } cases[] = {
      {"personal", {User(u"b"), User(u"missing"), User(u"a")}, true, "", "", "b,a"},
      {"one team", {Team(u"T", u"t2"), Team(u"T", u"t1")}, true, "T", "t2,t1", ""},
      {"all missing", {User(u"missing"), Team(u"T", u"gone")}, true, "", "", ""},
      {"personal then team", {User(u"a"), Team(u"T", u"t1")}, false},
      {"team then personal", {Team(u"T", u"t1"), User(u"a")}, false},
      {"two teams", {Team(u"T", u"t1"), Team(u"X", u"x1")}, false},
  };
  for (const auto& c : cases) {
    // The team and the personal list start with visible contents, so a refused call can be seen to
    // leave them alone and a successful one to replace them.
    std::u16string team = u"before";
    TeamTodoItemList teams;
    UserTodoItemList users{UserTodoItemCommonExData{}};
    EXPECT_EQ(ReadTodoItemsOfSelection(c.ids, &team, &teams, &users), c.ok) << c.name;
    if (!c.ok) {
      EXPECT_EQ(Text(team), "before") << c.name;
      EXPECT_EQ(users.size(), 1u) << c.name;
      // After a refusal there are no results to compare.
      continue;
    }
    EXPECT_EQ(Text(team), c.team) << c.name;
    EXPECT_EQ(Ids(teams), c.teams) << c.name;
    EXPECT_EQ(Ids(users), c.users) << c.name;
  }
}

TEST_F(TodoItemReadsTest, DoneIdsOfNotesAndInboxes) {
  UserTodoItemRecord done = UserItem(u"done", u"n");
  // Only done_at is set, not the done flag, in all three finished items: the time alone makes an
  // item count as done here.
  done.done_at = 5;
  UserTodoItemRecord inbox_done = UserItem(u"inbox-done", u"");
  inbox_done.done_at = 6;
  TeamTodoItemRecord team_done = TeamItem(u"t-done", u"T", u"");
  team_done.done_at = 7;
  Store(done);
  Store(inbox_done);
  Store(team_done);
  Store(UserItem(u"open", u"n"));

  NoteIdInfoExType personal_inbox, team_inbox, today, note, remind;
  MakeTodoInboxNoteIdInfoEx(u"", &personal_inbox);
  MakeTodoInboxNoteIdInfoEx(u"T", &team_inbox);
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  note.note = UserId(u"todo_note", u"n");
  // Has the same id n as the to-do note but another type, so it must be refused even though items
  // with that note id exist.
  remind.note = UserId(u"remind_note", u"n");
  const struct {
    const char* name;
    NoteIdInfoExType note;
    bool ok;
    std::string ids;
  } cases[] = {
      {"note", note, true, "done"},
      {"personal inbox", personal_inbox, true, "inbox-done"},
      {"team inbox", team_inbox, true, "t-done"},
      {"other list", today, false, ""},
      {"other kind", remind, false, ""},
  };
  for (const auto& c : cases) {
    std::vector<ItemIdInfoType> ids;
    EXPECT_EQ(GetDoneTodoItemIdsOfNoteEx(c.note, &ids), c.ok) << c.name;
    std::string text;
    // The ids are joined without a separator, which is enough because each case expects one id at
    // most.
    for (const auto& id : ids) text += Text(id.is_team ? id.remote_item_id : id.local_item_id);
    EXPECT_EQ(text, c.ids) << c.name;
  }
}

// The next sort is the highest one in use plus 1, and a deleted item still holds its number. Note
// n has a live item at 3 and a deleted one at 7, so the answer is 8, not 4.
TEST_F(TodoItemReadsTest, NextSortCountsDeletedItems) {
  UserTodoItemRecord deleted = UserItem(u"gone", u"n", 7);
  deleted.delete_at = 9;
  Store(deleted);
  Store(UserItem(u"a", u"n", 3));
  Store(UserItem(u"inbox", u"", 4));
  // Belongs to the team's note tn. The team's inbox must not see its 11 and starts at 1.
  Store(TeamItem(u"t", u"T", u"tn", 11));

  NoteIdInfoExType note, inbox, team_inbox, today;
  note.note = UserId(u"todo_note", u"n");
  MakeTodoInboxNoteIdInfoEx(u"", &inbox);
  MakeTodoInboxNoteIdInfoEx(u"T", &team_inbox);
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  const struct {
    const char* name;
    NoteIdInfoExType note;
    bool ok;
    int64_t sort;
  } cases[] = {
      {"deleted rows count", note, true, 8},
      {"personal inbox", inbox, true, 5},
      {"team without items", team_inbox, true, 1},
      {"not an inbox", today, false, -1},
  };
  for (const auto& c : cases) {
    // Set to a value that no successful call gives here, so the refused case shows that sort was
    // left alone.
    int64_t sort = -1;
    EXPECT_EQ(GetTodoNoteNextSort(c.note, &sort), c.ok) << c.name;
    EXPECT_EQ(sort, c.sort) << c.name;
  }
  int64_t sort = 0;
  EXPECT_TRUE(GetTeamTodoNoteNextSort(u"T", u"tn", &sort));
  EXPECT_EQ(sort, 12);
  EXPECT_TRUE(GetUserTodoNoteNextSort(u"never", &sort));
  EXPECT_EQ(sort, 1);
  // Makes the query itself fail. The call still succeeds, so a new item gets a sort even when the
  // table can't be read.
  BreakTable("user_todo_items");
  EXPECT_TRUE(GetUserTodoNoteNextSort(u"n", &sort));
  EXPECT_EQ(sort, 1) << "an unreadable maximum falls back to 1";
}

TEST_F(TodoItemReadsTest, ReminderSnapshotTakesPopUpItems) {
  UserTodoItemRecord popup = UserItem(u"popup", u"n");
  popup.notify_desktop_popup = u"on";
  popup.done_at = 3;  // finished items are left to the reminder's own check
  UserTodoItemRecord sms = UserItem(u"sms", u"n");
  // Asks for a text message only, so it must not appear among the pop-up items.
  sms.notify_sms = u"on";
  TeamTodoItemRecord team = TeamItem(u"t", u"T", u"tn");
  team.notify_desktop_popup = u"on";
  Store(popup);
  Store(sms);
  Store(team);

  TodoItemList items;
  // Personal items come before team ones in the snapshot, and a team item brings its assignees
  // along.
  ASSERT_TRUE(CollectTodoItemsForReminder(&items));
  EXPECT_EQ(Ids(items), "popup,t");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(Text(items[1].notify_user_ids), "u1,u2");
  EXPECT_TRUE(items[0].notify_user_ids.empty());

  SetGuest(true);
  ASSERT_TRUE(CollectTodoItemsForReminder(&items));
  EXPECT_EQ(Ids(items), "popup") << "logged out: personal items only";

  // Logged in again first: a guest's snapshot takes personal items only, so the broken team table
  // matters only after this.
  SetGuest(false);
  BreakTable("team_todo_items");
  // One unreadable table fails the whole call, although the personal items could still be read.
  EXPECT_FALSE(CollectTodoItemsForReminder(&items));
  EXPECT_EQ(Ids(items), "popup") << "a failed read leaves the snapshot";
}

TEST_F(TodoItemReadsTest, PrivateNotesHideTheirItemsWhileLocked) {
  StoreTodoNote(u"open-note");
  StoreTodoNote(u"private", u"on");
  // An item without a note has nothing to lock it. An item whose note can't be found counts as
  // locked, so in doubt it stays hidden.
  const struct {
    const char* note;
    bool unlocked;
  } cases[] = {{"", true}, {"open-note", true}, {"private", false}, {"missing", false}};
  for (const auto& c : cases) {
    // The item itself is never stored; only the note named in the record is looked up.
    EXPECT_EQ(IsUserTodoItemNoteUnlocked(UserItem(u"a", nbase::Utf8ToWide(c.note))), c.unlocked)
        << c.note;
  }
  SetAllPrivateNotesUnlocked(true);
  EXPECT_TRUE(IsUserTodoItemNoteUnlocked(UserItem(u"a", u"private")));
}

TEST_F(TodoItemReadsTest, ConstantDatesAndRepeatKeys) {
  TodoItemData::TodoItemCommonData item;
  // The time of day is dropped and months and days may lack their leading zero. 2024-02-30 has the
  // right form but is no real day, so it gives no date, like an empty or unreadable text.
  const struct {
    const char16_t* constant_at;
    DateIdInfo date;
  } dates[] = {
      {u"2024-03-05 09:30:00", {2024, 3, 5}},
      {u"2024-3-5", {2024, 3, 5}},
      {u"", kNoDateChosen},
      {u"soon", kNoDateChosen},
      {u"2024-02-30", kNoDateChosen},
  };
  for (const auto& c : dates) {
    item.constant_at = c.constant_at;
    EXPECT_TRUE(IsSameDate(GetTodoItemConstantDate(item), c.date)) << Text(c.constant_at);
  }
  EXPECT_EQ(DateTextToSeconds(u""), 0);
  // The time of day is ignored here too: 09:30 gives the same seconds as the start of that day.
  EXPECT_EQ(DateTextToSeconds(u"2024-03-05 09:30:00"), DateStartSeconds({2024, 3, 5}));

  // constant_at still holds 2024-02-30 from the loop above, so a repeat is recognised by its
  // pattern alone, whether or not the date is usable.
  for (const char16_t* key : {u"once", u"date", u"every_day", u"every_week", u"every_month",
                              u"every_lunar_year", u"every_solar_year"}) {
    item.constant_pattern = key;
    EXPECT_TRUE(HasTodoItemRepeat(item)) << Text(key);
  }
  item.constant_at = u"2030-01-02";
  item.constant_pattern = u"every_day";
  EXPECT_TRUE(IsSameDate(GetTodoItemShownDate(item), {2030, 1, 2}));
  // Keys must match exactly: an unknown period and a capital letter both count as no repeat.
  for (const char16_t* key : {u"", u"every_hour", u"Once"}) {
    item.constant_pattern = key;
    EXPECT_FALSE(HasTodoItemRepeat(item)) << Text(key);
  }
  // Today's date is read before and after the call, so the check also holds when midnight passes
  // in between. The item still has the date 2030-01-02, but its last pattern, "Once", is no
  // repeat, so that date isn't shown.
  const DateIdInfo before = GetTodayDate();
  const DateIdInfo shown = GetTodoItemShownDate(item);
  EXPECT_TRUE(IsSameDate(shown, before) || IsSameDate(shown, GetTodayDate()))
      << "no pattern: today";
}

}  // namespace
}  // namespace zettrapad::test
