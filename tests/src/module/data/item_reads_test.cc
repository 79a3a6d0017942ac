// Remind and time-axis item reads: records, selections split by owner, the
// reminder snapshot, the sort of a new item and the texts of a reminder.
#include <gtest/gtest.h>

#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

// Stores remind and time-axis rows and checks what the data module's read functions return for
// them, then checks the reminder text functions on records built in memory. The Store helpers
// write rows from short ids, User and Team build selections from the same ids, and Ids turns
// results back into plain strings to compare. Stored rows, the guest flag and broken tables carry
// over from step to step within a test, so the order of steps matters. The RemindTextsTest cases
// use neither the fixture nor stored rows.
class ItemReadsTest : public DataTest {
 protected:
  // The remote id and the content derive from the local id, so "a" gives "remote-a" and "content
  // a", and a test can tell which field a read handed back. A delete_at other than 0 makes the row
  // a deleted item.
  static void StoreUserRemindItem(const std::u16string& id, const std::u16string& note,
                                  int64_t sort = 1, const std::u16string& popup = u"on",
                                  int64_t delete_at = 0) {
    UserRemindItemRecord item;
    item.local_item_id = id;
    item.remote_item_id = u"remote-" + id;
    item.local_note_id = note;
    item.user_id = kAccount;
    item.remind_desktop_popup = popup;
    item.remind_pattern = u"once";
    item.content = u"content " + id;
    item.sort = sort;
    item.delete_at = delete_at;
    item.next_remind_at = 100;
    // A fatal assertion in a helper returns from the helper only. The calling test runs on, so
    // after a failed insert the later checks fail too and this is the message to read first.
    ASSERT_TRUE(Db().InsertUserRemindItem(item));
  }
  static void StoreTeamRemindItem(const std::u16string& id, const std::u16string& team,
                                  const std::u16string& note, const std::u16string& popup = u"on") {
    TeamRemindItemRecord item;
    item.remote_item_id = id;
    item.team_id = team;
    item.remote_note_id = note;
    item.remind_desktop_popup = popup;
    item.remind_user_ids = u"u1,u2";
    item.content = u"content " + id;
    // Every team remind item has sort 3; NextSortCountsDeletedItems relies on it when it expects
    // 4.
    item.sort = 3;
    ASSERT_TRUE(Db().InsertTeamRemindItem(item));
  }
  // complete_at and create_at are parameters because the list order test ranks items by them; the
  // other tests pass 0 and 1.
  static void StoreUserTimeAxisItem(const std::u16string& id, const std::u16string& note,
                                    int64_t complete_at, int64_t create_at) {
    UserTimeAxisItemRecord item;
    item.local_item_id = id;
    item.remote_item_id = u"remote-" + id;
    item.local_note_id = note;
    item.user_id = kAccount;
    item.remind_desktop_popup = u"on";
    item.priority = u"ui";
    item.complete_at = complete_at;
    item.create_at = create_at;
    ASSERT_TRUE(Db().InsertUserTimeAxisItem(item));
  }
  // The note is always "tn", which the resolver test expects back as the owning team note.
  static void StoreTeamTimeAxisItem(const std::u16string& id, const std::u16string& team) {
    TeamTimeAxisItemRecord item;
    item.remote_item_id = id;
    item.team_id = team;
    item.remote_note_id = u"tn";
    item.remind_desktop_popup = u"on";
    item.remind_user_ids = u"all";
    ASSERT_TRUE(Db().InsertTeamTimeAxisItem(item));
  }
  // The fields run: team flag, local item id, team id, remote item id. A personal id fills only
  // the local one, a team id only the last two.
  static ItemIdInfoType User(const std::u16string& id) { return {false, id, u"", u""}; }
  static ItemIdInfoType Team(const std::u16string& team, const std::u16string& id) {
    return {true, u"", team, id};
  }
  // Takes full and common records alike, since both carry their id in a member called item.
  template <class Item>
  static std::vector<std::string> Ids(const std::vector<Item>& items) {
    std::vector<std::string> ids;
    for (const Item& item : items) {
      // Team items are known by their remote id and personal ones by their local id, so the two
      // kinds can stand in one list, as in {"a", "t1"}.
      ids.push_back(Text(item.item.is_team ? item.item.remote_item_id : item.item.local_item_id));
    }
    return ids;
  }
};

TEST_F(ItemReadsTest, FullRecordsSayWhereTheItemLives) {
  StoreUserRemindItem(u"a", u"n1");
  StoreTeamRemindItem(u"t1", u"T", u"tn");
  RemindItemData::ItemFullData item;
  ASSERT_TRUE(GetUserRemindItemData(u"a", &item));
  EXPECT_EQ(Text(item.owner_id), Text(kAccount));
  EXPECT_EQ(Text(item.owner_note_id), "n1");
  EXPECT_EQ(Text(item.remote_item_id), "remote-a");
  EXPECT_TRUE(item.remind_user_ids.empty());
  EXPECT_EQ(Text(item.body), "content a");
  // The record of the personal read is reused on purpose: remote_item_id still holds "remote-a"
  // here, so finding it empty below shows that a successful read resets fields that a team item
  // does not fill.
  ASSERT_TRUE(GetTeamRemindItemData(u"t1", &item));
  EXPECT_TRUE(item.item.is_team);
  EXPECT_EQ(Text(item.owner_id), "T");
  EXPECT_EQ(Text(item.remind_user_ids), "u1,u2");
  EXPECT_TRUE(item.remote_item_id.empty());

  NoteIdInfoType note;
  ASSERT_TRUE(GetRemindItemNoteId(Team(u"T", u"t1"), &note));
  EXPECT_EQ(IdText(note), "team:T/tn");
  EXPECT_EQ(Text(note.note_type), "remind_note");
  EXPECT_FALSE(GetUserRemindItemData(u"missing", &item));
  EXPECT_EQ(Text(item.owner_id), "T") << "a failed read leaves the record as it was";

  // The row exists but is deleted (delete_at 5), and a deleted item must not lead to its note.
  StoreUserRemindItem(u"gone", u"n1", 2, u"on", 5);
  EXPECT_FALSE(GetRemindItemNoteId(User(u"gone"), &note));
}

// A selection may hold personal items or items of one team, never both and never two teams. On
// success, team names the owning team and stays empty for personal items.
TEST_F(ItemReadsTest, SelectionsSplitByOwner) {
  StoreUserRemindItem(u"a", u"n1");
  StoreUserRemindItem(u"b", u"n1");
  StoreTeamRemindItem(u"t1", u"T", u"tn");
  StoreTeamRemindItem(u"t2", u"T", u"tn");
  StoreTeamRemindItem(u"x1", u"X", u"xn");
  struct Case {
    const char* name;
    std::vector<ItemIdInfoType> ids;
    bool ok;
    std::string team;
    std::vector<std::string> teams;
    std::vector<std::string> users;
  };
  // Results keep the order of the selection: "b", "a" comes back that way although "a" was stored
  // first. A repeated id counts once, at its first place, so a, b, a gives a, b. Ids that cannot
  // be read are dropped without failing the call; the "all unreadable" row names a personal and a
  // team id and still succeeds, so owners are compared only among items that were read.
  const Case cases[] = {
      {"personal", {User(u"b"), User(u"a")}, true, "", {}, {"b", "a"}},
      {"one team", {Team(u"T", u"t2"), Team(u"T", u"t1")}, true, "T", {"t2", "t1"}, {}},
      {"mixed", {User(u"a"), Team(u"T", u"t1")}, false, "", {}, {}},
      {"mixed, team first", {Team(u"T", u"t1"), User(u"a")}, false, "", {}, {}},
      {"two teams", {Team(u"T", u"t1"), Team(u"X", u"x1")}, false, "", {}, {}},
      {"all unreadable", {User(u"no"), Team(u"T", u"none")}, true, "", {}, {}},
      {"named twice", {User(u"a"), User(u"b"), User(u"a")}, true, "", {}, {"a", "b"}},
      {"empty", {}, true, "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The outputs start with values no case expects, so a success has to overwrite them and a
    // refusal has to leave them alone.
    std::u16string team = u"before";
    std::vector<RemindItemData::ItemFullData> teams(1), users(1);
    ASSERT_EQ(SplitRemindItemsByOwner(c.ids, &team, &teams, &users), c.ok);
    if (!c.ok) {
      EXPECT_EQ(Text(team), "before");
      EXPECT_EQ(teams.size(), 1u);
      // For a refused selection the expected lists in the table are only fillers and are not
      // compared.
      continue;
    }
    EXPECT_EQ(Text(team), c.team);
    EXPECT_EQ(Ids(teams), c.teams);
    EXPECT_EQ(Ids(users), c.users);
  }

  StoreUserTimeAxisItem(u"ta", u"tn1", 0, 1);
  StoreTeamTimeAxisItem(u"tt", u"T");
  std::u16string team;
  std::vector<TimeAxisItemData::ItemFullData> teams, users;
  // Time-axis items follow the same rule as remind items: mixed owners are refused and a repeated
  // id gives one record.
  EXPECT_FALSE(SplitTimeAxisItemsByOwner({User(u"ta"), Team(u"T", u"tt")}, &team, &teams, &users));
  ASSERT_TRUE(SplitTimeAxisItemsByOwner({User(u"ta"), User(u"ta")}, &team, &teams, &users));
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(Text(users[0].remote_item_id), "remote-ta");
  EXPECT_EQ(Text(users[0].priority), "ui");
}

TEST_F(ItemReadsTest, ResolversGiveItemsAndTheirNotes) {
  StoreUserRemindItem(u"a", u"n2");
  StoreUserRemindItem(u"b", u"n1");
  StoreUserRemindItem(u"c", u"n2");
  StoreTeamRemindItem(u"t1", u"T", u"tn");
  std::u16string team = u"before";
  std::vector<std::u16string> teams, users;
  // "kept" must be gone after the first call, which shows that the set is replaced and not added
  // to.
  std::set<std::u16string> team_notes, user_notes = {u"kept"};
  // No item "gone" is stored in this test, so it drops out. The other three keep their order,
  // while their notes fall together: c and a are in n2 and b is in n1, which gives two notes for
  // three items.
  ASSERT_TRUE(CollectRemindItemIds({User(u"c"), User(u"gone"), User(u"b"), User(u"a")}, &team,
                                   &teams, &users, &team_notes, &user_notes));
  EXPECT_EQ(team, u"");
  EXPECT_EQ(users, (std::vector<std::u16string>{u"c", u"b", u"a"}));
  EXPECT_EQ(user_notes, (std::set<std::u16string>{u"n1", u"n2"}));
  EXPECT_TRUE(teams.empty());
  EXPECT_FALSE(CollectRemindItemIds({User(u"a"), Team(u"T", u"t1")}, &team, &teams, &users,
                                    &team_notes, &user_notes));
  EXPECT_EQ(users.size(), 3u) << "a refused selection leaves the outputs";

  StoreTeamTimeAxisItem(u"tt", u"T");
  std::vector<TimeAxisItemData::ItemFullData> axis_teams, axis_users;
  // The sets of the earlier calls are passed in again, so the empty user_notes below shows that a
  // team selection also clears the personal side.
  ASSERT_TRUE(CollectTimeAxisItemRecords({Team(u"T", u"tt")}, &team, &axis_teams, &axis_users,
                                         &team_notes, &user_notes));
  EXPECT_EQ(team, u"T");
  EXPECT_EQ(team_notes, (std::set<std::u16string>{u"tn"}));
  EXPECT_TRUE(user_notes.empty());
}

// Of the five rows, t2 and b have their popup off and c is deleted, which leaves t1 and a. The
// team row is stored first but listed last, so the order comes from the read and not from the
// inserts.
TEST_F(ItemReadsTest, ReminderSnapshotTakesPopupItemsPersonalFirstAndTeamOnlySignedIn) {
  StoreTeamRemindItem(u"t1", u"T", u"tn");
  StoreTeamRemindItem(u"t2", u"T", u"tn", u"off");
  StoreUserRemindItem(u"a", u"n1");
  StoreUserRemindItem(u"b", u"n1", 2, u"off");
  StoreUserRemindItem(u"c", u"n1", 3, u"on", 9);
  std::vector<RemindItemData::ItemCommonData> items;
  ASSERT_TRUE(CollectRemindItemsForReminder(&items));
  EXPECT_EQ(Ids(items), (std::vector<std::string>{"a", "t1"}));
  // The team rows stay in the database for a guest; only the snapshot leaves them out.
  SetGuest(true);
  ASSERT_TRUE(CollectRemindItemsForReminder(&items));
  EXPECT_EQ(Ids(items), (std::vector<std::string>{"a"}));
  // Signing in again has to come before the table breaks. A guest's list holds no team items, so
  // the failure expected next depends on being signed in.
  SetGuest(false);

  // One unreadable table fails the whole snapshot; the caller does not get a success with the
  // personal items alone.
  BreakTable("team_remind_items");
  EXPECT_FALSE(CollectRemindItemsForReminder(&items));
  EXPECT_EQ(Ids(items), (std::vector<std::string>{"a"})) << "a failed read keeps the old list";

  StoreUserTimeAxisItem(u"ta", u"tn1", 0, 1);
  StoreTeamTimeAxisItem(u"tt", u"T");
  std::vector<TimeAxisItemData::ItemCommonData> axis;
  // The time-axis snapshot still succeeds here, so it does not depend on the broken remind table.
  ASSERT_TRUE(CollectTimeAxisItemsForReminder(&axis));
  EXPECT_EQ(Ids(axis), (std::vector<std::string>{"ta", "tt"}));
}

// Later axis times come first: 200, then 100, then the two items with 0. Those tie, and the later
// create_at wins, so 4 stands before 3.
TEST_F(ItemReadsTest, TimeAxisListsFollowAxisTimeThenCreation) {
  StoreUserTimeAxisItem(u"early", u"n", 100, 1);
  StoreUserTimeAxisItem(u"late", u"n", 200, 2);
  StoreUserTimeAxisItem(u"tie-old", u"n", 0, 3);
  StoreUserTimeAxisItem(u"tie-new", u"n", 0, 4);
  std::vector<TimeAxisItemData::ItemCommonData> items;
  ASSERT_TRUE(GetTimeAxisItemsOfNote(UserId(u"timeline_note", u"n"), true, &items));
  EXPECT_EQ(Ids(items), (std::vector<std::string>{"late", "early", "tie-new", "tie-old"}));
  // Starting at -1 shows that the count is really written: a note without items is a success with
  // 0, not a failure.
  int64_t count = -1;
  ASSERT_TRUE(CountTimeAxisItemsOfNote(UserId(u"timeline_note", u"empty"), &count));
  EXPECT_EQ(count, 0);
}

// A new item gets one more than the highest sort in its note, and 1 in an empty note.
TEST_F(ItemReadsTest, NextSortCountsDeletedItems) {
  int64_t sort = 0;
  ASSERT_TRUE(GetNextRemindItemSort(UserId(u"remind_note", u"n1"), &sort));
  EXPECT_EQ(sort, 1);
  StoreUserRemindItem(u"a", u"n1", 5);
  // The deleted item holds the highest sort, so the next is 7 + 1 = 8; counting only live items
  // would give 5 + 1 = 6.
  StoreUserRemindItem(u"b", u"n1", 7, u"on", 123);
  ASSERT_TRUE(GetNextRemindItemSort(UserId(u"remind_note", u"n1"), &sort));
  EXPECT_EQ(sort, 8);
  StoreTeamRemindItem(u"t1", u"T", u"tn");
  ASSERT_TRUE(GetNextRemindItemSort(TeamId(u"remind_note", u"T", u"tn"), &sort));
  EXPECT_EQ(sort, 4);
  // A table that cannot be read counts like an empty note: the call still succeeds and gives 1.
  BreakTable("user_remind_items");
  ASSERT_TRUE(GetNextRemindItemSort(UserId(u"remind_note", u"n1"), &sort));
  EXPECT_EQ(sort, 1);
}

// The base date is 2024-03-05 09:07; its one-digit month, day, hour and minute make the zero
// padding visible in the expected texts.
RemindItemData::ItemCommonData Pattern(const std::u16string& pattern) {
  RemindItemData::ItemCommonData item;
  item.remind_pattern = pattern;
  item.remind_year = 2024;
  item.remind_month = 3;
  item.remind_day = 5;
  item.remind_hour = 9;
  item.remind_minute = 7;
  return item;
}

TEST(RemindTextsTest, RepeatPatternTexts) {
  struct Case {
    // An empty second or third stands for a text that is not shown, so the matching has_ flag must
    // come back false.
    const char* name;
    RemindItemData::ItemCommonData item;
    std::string label, text, second, third;
  };
  // Works on a copy and returns it, so a table row can change a field or two inside its
  // initializer.
  auto with = [](RemindItemData::ItemCommonData item, auto change) {
    change(item);
    return item;
  };
  // An interval of 90 minutes is 1 hour 30 minutes. Day masks start at bit 0: 0x41 has bits 0 and
  // 6 set, the first and last day of a week that starts on Monday, and bits 0 and 30 are the 1st
  // and 31st of a month. Lunar day 1 of month 12 is 十二月初一, while day 31 has no lunar name, so only
  // the month is left. An unknown pattern leaves label and text untouched.
  const Case cases[] = {
      {"once", Pattern(u"once"), "单次", "2024-03-05 09:07", "", ""},
      {"loop", with(Pattern(u"loop"), [](auto& i) { i.remind_interval = 90; }), "循环",
       "每隔1小时30分钟", "", ""},
      {"every day", Pattern(u"every_day"), "每天", "09:07", "", ""},
      {"every week", with(Pattern(u"every_week"), [](auto& i) { i.remind_days_of_week = 0x41; }),
       "每周", "周1周日", "09:07", ""},
      {"every month",
       with(Pattern(u"every_month"), [](auto& i) { i.remind_days_of_month = 1 | (1LL << 30); }),
       "每月", "1号31号", "09:07", ""},
      {"solar year", Pattern(u"every_solar_year"), "每年", "阳历", "03月05日", "09:07"},
      {"lunar year",
       with(Pattern(u"every_lunar_year"), [](auto& i) { i.remind_month = 12, i.remind_day = 1; }),
       "每年", "农历", "十二月初一", "09:07"},
      {"lunar day 31",
       with(Pattern(u"every_lunar_year"), [](auto& i) { i.remind_month = 1, i.remind_day = 31; }),
       "每年", "农历", "一月", "09:07"},
      {"unknown", Pattern(u"weekly"), "keep", "keep", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string label = u"keep", text = u"keep", second, third;
    // Both flags start true, so patterns with fewer texts have to clear them.
    bool has_second = true, has_third = true;
    GetRepeatPatternTexts(c.item, &label, &text, &has_second, &second, &has_third, &third);
    EXPECT_EQ(Text(label), c.label);
    EXPECT_EQ(Text(text), c.text);
    EXPECT_EQ(has_second, !c.second.empty());
    if (has_second) {
      EXPECT_EQ(Text(second), c.second);
    }
    EXPECT_EQ(has_third, !c.third.empty());
    if (has_third) {
      EXPECT_EQ(Text(third), c.third);
    }
  }
}

TEST(RemindTextsTest, WayTextsAndContentDocuments) {
  // The first argument is the SMS switch, yet its text stands in the middle when all three are on,
  // so the order of the texts is not that of the arguments.
  EXPECT_EQ(Text(GetRemindWayText(u"on", u"off", u"off")), "短信");
  EXPECT_EQ(Text(GetRemindWayText(u"off", u"on", u"on")), "弹窗+通知");
  EXPECT_EQ(Text(GetRemindWayText(u"on", u"on", u"on")), "弹窗+短信+通知");
  // Only the exact text "on" switches a way on; "ON" and an empty value count as off.
  EXPECT_EQ(Text(GetRemindWayText(u"ON", u"", u"off")), "");

  // The expected value is a raw string, so \n in it is the two-character JSON escape. The \r of
  // the input is dropped and the line break stays.
  EXPECT_EQ(Text(MakeItemContentJson(u"a\r\nb")),
            R"({"version":"101","content":[{"type":0,"text":"a\nb"}]})");
  // Text made only of carriage returns ends up empty and gives the same document as empty text,
  // without any content entry.
  EXPECT_EQ(Text(MakeItemContentJson(u"\r\r")), R"({"version":"101","content":[]})");
  EXPECT_EQ(Text(MakeItemContentJson(u"")), R"({"version":"101","content":[]})");

  TimeAxisItemData::ItemCommonData axis;
  axis.remind_year = 2024, axis.remind_month = 3, axis.remind_day = 5;
  axis.remind_hour = 14, axis.remind_minute = 30;
  EXPECT_EQ(Text(GetTimeAxisItemTimeText(axis)), "2024-03-05 周二 14:30");
  // No weekday exists for month 13. The numbers are still printed as they are, and the empty
  // weekday leaves two spaces in a row.
  axis.remind_month = 13;
  EXPECT_EQ(Text(GetTimeAxisItemTimeText(axis)), "2024-13-05  14:30");
  EXPECT_EQ(Text(GetSolarTimeTextAt(MakeSecondsFromLocalTime(2024, 3, 5, 14, 30, 0))),
            "阳历  03月05日  14:30");
}

TEST(RemindTextsTest, OnceExpiryAndTimesOfADate) {
  // The same minute as in Pattern. A one-time reminder counts as expired from that very second on,
  // but not one second earlier.
  int64_t at = MakeSecondsFromLocalTime(2024, 3, 5, 9, 7, 0);
  EXPECT_TRUE(IsOnceRemindExpired(Pattern(u"once"), at));
  EXPECT_FALSE(IsOnceRemindExpired(Pattern(u"once"), at - 1));
  EXPECT_FALSE(IsOnceRemindExpired(Pattern(u"every_day"), at + 100000));
  RemindItemData::ItemCommonData bad = Pattern(u"once");
  // A date that does not exist counts as expired whatever the time, here even at second 1.
  bad.remind_month = 13;
  EXPECT_TRUE(IsOnceRemindExpired(bad, 1));

  const DateIdInfo day{2024, 3, 5};
  EXPECT_EQ(Text(GetRemindTimeTextOfDate(Pattern(u"every_week"), day)), "09:07");
  EXPECT_EQ(Text(GetRemindTimeTextOfDate(Pattern(u"weekly"), day)), "");

  // The window from 9:00 to 10:00 with a step of 30 minutes puts slots at 9:00 and 9:30.
  RemindItemData::ItemCommonData loop = Pattern(u"loop");
  loop.remind_hour_from = 9, loop.remind_minute_from = 0;
  loop.remind_hour_to = 10, loop.remind_minute_to = 0;
  loop.remind_interval = 30;
  auto at_time = [](int hour, int minute) {
    return MakeSecondsFromLocalTime(2024, 3, 5, hour, minute, 0);
  };
  struct Case {
    const char* name;
    int64_t interval;
    int64_t now;
    DateIdInfo date;
    std::string text;
  };
  // For today the answer is the first slot not before now: 9:10 gives 09:30, and 9:30 itself still
  // counts. Another date starts from its first slot whatever the time is now. "00:00" means that
  // no slot is left. With interval 0 only the first slot exists, so it is given at 8:00 and is
  // gone at 9:10.
  const Case cases[] = {
      {"today between slots", 30, at_time(9, 10), day, "09:30"},
      {"today on a slot", 30, at_time(9, 30), day, "09:30"},
      {"today after the last", 30, at_time(10, 10), day, "00:00"},
      {"another day", 30, at_time(10, 10), {2024, 3, 6}, "09:00"},
      {"interval 0, first slot passed", 0, at_time(9, 10), day, "00:00"},
      {"interval 0, first slot to come", 0, at_time(8, 0), day, "09:00"},
      {"negative interval", -5, at_time(9, 10), day, "00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loop.remind_interval = c.interval;
    EXPECT_EQ(Text(GetLoopRemindTimeTextAt(loop, c.date, c.now)), c.text);
  }
  // The table left its last interval, -5, in the shared item. It has to be valid again so that the
  // next check fails on the end hour alone.
  loop.remind_interval = 30;
  // An end hour of 24 is out of range and gives "00:00", although at 8:00 the 9:00 slot would
  // still be ahead.
  loop.remind_hour_to = 24;
  EXPECT_EQ(Text(GetLoopRemindTimeTextAt(loop, day, at_time(8, 0))), "00:00");
  EXPECT_EQ(Text(GetLoopRemindTimeTextAt(Pattern(u"once"), day, at_time(8, 0))), "00:00");
}

}  // namespace
}  // namespace zettrapad::test
