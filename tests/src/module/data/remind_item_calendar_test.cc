// Remind items on calendar days: the days a pattern falls on in two zones that
// switch to summer time on different days, and the three collectors' filters.
#include "src/module/data/remind_item_data/remind_item_calendar.h"

#include <gtest/gtest.h>

#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/tool/time/lunar_calendar.h"
#include "tests/src/module/data/data_test_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad::test {
namespace {

// The year is left out of the text, which is enough here because every range in the table lies
// within 2024.
std::string Days(const std::vector<DateIdInfo>& days) {
  std::string text;
  for (const DateIdInfo& d : days) {
    if (!text.empty()) text += " ";
    text += std::to_string(d.month) + "-" + std::to_string(d.day);
  }
  return text;
}

// The hour is set before the change runs, so a case can still override it, as the one with hour 24
// does. Cases that don't touch it get a valid time of day and test the date logic alone.
RemindItemData::ItemCommonData Item(const std::u16string& pattern, auto change) {
  RemindItemData::ItemCommonData item;
  item.remind_pattern = pattern;
  item.remind_hour = 8;
  change(item);
  return item;
}

TEST(RemindCalendarDatesTest, PatternsInBothZones) {
  auto none = [](auto&) {};
  struct Case {
    const char* name;
    RemindItemData::ItemCommonData item;
    DateIdInfo start, end, today;
    // The expected return value. An unknown pattern or a reversed range gives false, while an
    // impossible date or hour in a known pattern gives true with no days.
    bool ok;
    std::string days;
  };
  const DateIdInfo mar1{2024, 3, 1}, mar31{2024, 3, 31}, feb1{2024, 2, 1}, apr30{2024, 4, 30};
  // Bit 0 of the weekday mask is Monday and bit 6 is Sunday: mask 1 from 1 to 12 March 2024 gives
  // the Mondays 4 and 11. Month bits count from day 1, so bit 30 matches only 31 March between
  // February and April. Repeating daily items start at today: a range of 8 to 12 March with today
  // on the 9th gives 9 to 12. A single date is not cut that way and still shows when today is in
  // 2025.
  const Case cases[] = {
      {"every day from today, across the switch days",
       Item(u"every_day", none),
       {2024, 3, 8},
       {2024, 3, 12},
       {2024, 3, 9},
       true,
       "3-9 3-10 3-11 3-12"},
      {"Sunday bit", Item(u"every_week", [](auto& i) { i.remind_days_of_week = 1 << 6; }), mar1,
       mar31, mar1, true, "3-3 3-10 3-17 3-24 3-31"},
      {"loop uses the weekday bits",
       Item(u"loop", [](auto& i) { i.remind_days_of_week = 1, i.remind_hour_to = 9; }),
       mar1,
       {2024, 3, 12},
       mar1,
       true,
       "3-4 3-11"},
      {"bit 30 only on 31sts",
       Item(u"every_month", [](auto& i) { i.remind_days_of_month = 1LL << 30; }), feb1, apr30, feb1,
       true, "3-31"},
      {"bit 0 on firsts", Item(u"every_month", [](auto& i) { i.remind_days_of_month = 1; }), feb1,
       apr30, feb1, true, "2-1 3-1 4-1"},
      {"empty day mask", Item(u"every_month", none), feb1, apr30, feb1, true, ""},
      {"solar year",
       Item(u"every_solar_year", [](auto& i) { i.remind_month = 3, i.remind_day = 10; }), feb1,
       apr30, feb1, true, "3-10"},
      {"once, in a past range",
       Item(u"once", [](auto& i) { i.remind_year = 2024, i.remind_month = 3, i.remind_day = 10; }),
       mar1,
       mar31,
       {2025, 1, 1},
       true,
       "3-10"},
      {"every day, past range", Item(u"every_day", none), mar1, mar31, {2025, 1, 1}, true, ""},
      {"once, month 13",
       Item(u"once", [](auto& i) { i.remind_year = 2024, i.remind_month = 13, i.remind_day = 1; }),
       mar1, mar31, mar1, true, ""},
      {"hour 24", Item(u"every_day", [](auto& i) { i.remind_hour = 24; }), mar1, mar31, mar1, true,
       ""},
      {"lunar day 31",
       Item(u"every_lunar_year", [](auto& i) { i.remind_month = 1, i.remind_day = 31; }),
       {2024, 1, 1},
       {2024, 12, 31},
       {2024, 1, 1},
       true,
       ""},
      {"unknown pattern", Item(u"weekly", none), mar1, mar31, mar1, false, ""},
      {"unusable range", Item(u"every_day", none), mar31, mar1, mar1, false, ""},
  };
  // One expected list serves both zones, because the result is made of calendar days and must not
  // shift with the zone's offset or a 23-hour day.
  for (const char* zone : {kZoneShanghai, kZoneNewYork}) {
    ScopedTimeZone pinned(zone);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(zone) + ": " + c.name);
      // The odd date put in beforehand shows what the call does with old content: on success it
      // must be gone, even when no day matches.
      std::vector<DateIdInfo> days = {{1999, 1, 1}};
      ASSERT_EQ(GetRemindItemDatesInRangeAsOf(&days, c.item, c.start, c.end, c.today), c.ok);
      if (c.ok) {
        EXPECT_EQ(Days(days), c.days);
      } else {
        // A refused call leaves the output as it was, so the 1 January put in above is still
        // there.
        EXPECT_EQ(Days(days), "1-1");
      }
    }
  }
}

// In a year whose eighth month is repeated as a leap month, a yearly lunar date in that month
// falls on two solar days. The year is searched for with the calendar's own function instead of
// being written in.
TEST(RemindCalendarDatesTest, LunarDateInALeapEighthMonthYear) {
  int year = 2000;
  while (LunarLeapMonth(year) != 8 && year < 2100) ++year;
  // Without this check, a search that found nothing would go on to test the year 2100 as if it had
  // a leap eighth month.
  ASSERT_LT(year, 2100);
  auto item = Item(u"every_lunar_year", [](auto& i) { i.remind_month = 8, i.remind_day = 15; });
  std::vector<DateIdInfo> days;
  ASSERT_TRUE(
      GetRemindItemDatesInRangeAsOf(&days, item, {year, 1, 1}, {year, 12, 31}, {year, 1, 1}));
  ASSERT_EQ(days.size(), 2u) << Days(days);
  // Both days are converted back. The leap month is expected to report the plain number 8, so the
  // two results look alike in lunar terms.
  for (const DateIdInfo& d : days) {
    int month = 0, day = 0;
    SolarDateToLunar(d.year, d.month, d.day, &month, &day);
    EXPECT_EQ(month, 8);
    EXPECT_EQ(day, 15);
  }
}

// The team items differ only in whom they name, and the personal items only in the note they
// belong to. A missing id in a result therefore points to one filter rule.
class RemindCalendarTest : public DataTest {
 protected:
  // The base set-up runs first because the lines after it already store rows.
  void SetUp() override {
    DataTest::SetUp();
    StoreTeam(u"T");
    ASSERT_TRUE(Db().InsertTeamRemindNote(TeamRow(TeamRemindNoteTable(), u"T", u"tn")));
    UserRemindNoteRecord open = UserRow(UserRemindNoteTable(), u"open");
    ASSERT_TRUE(Db().InsertUserRemindNote(open));
    UserRemindNoteRecord secret = UserRow(UserRemindNoteTable(), u"secret");
    secret.privacy = u"on";
    ASSERT_TRUE(Db().InsertUserRemindNote(secret));
    UserRemindNoteRecord hidden = UserRow(UserRemindNoteTable(), u"hidden");
    // The item in this note appears in none of the expected lists, whatever the filter flags and
    // the unlocking.
    hidden.visibility = u"off";
    ASSERT_TRUE(Db().InsertUserRemindNote(hidden));
    // Every item reminds every day, so each shows on every day from today on.
    StoreTeamItem(u"mine", kAccount);
    StoreTeamItem(u"other", u"someone-else");
    StoreTeamItem(u"everyone", u"all");
    StoreTeamItem(u"nobody", u"");
    StoreUserItem(u"a", u"open");
    StoreUserItem(u"p", u"secret");
    StoreUserItem(u"h", u"hidden");
    // The collectors take no "today" argument, so the tests ask for the current day. A fixed date
    // would give no entries once it was past, since daily items show only from today on.
    int y = 0, m = 0, d = 0;
    SplitSecondsToDate(GetCurrentSeconds(), &y, &m, &d);
    today_ = {y, m, d};
  }
  static void StoreTeamItem(const std::u16string& id, const std::u16string& users) {
    TeamRemindItemRecord item;
    item.remote_item_id = id;
    item.team_id = u"T";
    item.remote_note_id = u"tn";
    item.remind_pattern = u"every_day";
    item.remind_user_ids = users;
    // The first test expects this to come back as an entry time of 5, that is, microseconds turned
    // into seconds.
    item.create_at = 5'000'000;
    ASSERT_TRUE(Db().InsertTeamRemindItem(item));
  }
  static void StoreUserItem(const std::u16string& id, const std::u16string& note) {
    UserRemindItemRecord item;
    item.local_item_id = id;
    item.local_note_id = note;
    item.remind_pattern = u"every_day";
    ASSERT_TRUE(Db().InsertUserRemindItem(item));
  }
  // Gives the ids in the order collected, so the comparisons check the order as well. With any
  // number of days other than one it returns the count instead, and an empty map reads "days: 0".
  std::string Today(const DateItemMap& map) {
    if (map.size() != 1) return "days: " + std::to_string(map.size());
    std::string ids;
    for (const CalendarDateItem& e : map.begin()->second) {
      ids += (ids.empty() ? "" : " ") +
             Text(e.item.item.is_team ? e.item.item.remote_item_id : e.item.item.local_item_id);
    }
    return ids;
  }
  DateIdInfo today_;
};

TEST_F(RemindCalendarTest, AllItemsHonourMembersPrivacyLocksAndGuests) {
  DateItemMap map;
  CalendarItemFilter filter{today_, today_, false, false};
  ASSERT_TRUE(CollectRemindItemsByDate(filter, &map));
  // With both flags off, an item naming someone else is left out, but one for "all" and one naming
  // nobody stay. Team items come before personal ones.
  EXPECT_EQ(Today(map), "mine everyone nobody a");
  const CalendarDateItem& first = map.begin()->second.front();
  EXPECT_EQ(Text(first.item.note_type), "remind_note");
  EXPECT_EQ(first.time, 5);
  // The stored item sets no priority, and this is the value its entry is expected to carry.
  EXPECT_EQ(Text(first.priority), "nuni");

  filter.include_other_user_item = true;
  filter.include_privacy_item = true;
  // The same map is passed again without being emptied. Each successful collection has to replace
  // the content, or the ids would appear twice.
  ASSERT_TRUE(CollectRemindItemsByDate(filter, &map));
  EXPECT_EQ(Today(map), "mine other everyone nobody a") << "a locked private note stays hidden";
  // A private item needs both the filter flag and an unlocked note. The flag alone was not enough
  // in the call before.
  UnlockPrivateNote(UserId(u"remind_note", u"secret"));
  ASSERT_TRUE(CollectRemindItemsByDate(filter, &map));
  EXPECT_EQ(Today(map), "mine other everyone nobody a p");

  // As a guest the team items disappear, while personal items stay and the note unlocked earlier
  // remains unlocked.
  SetGuest(true);
  ASSERT_TRUE(CollectRemindItemsByDate(filter, &map));
  EXPECT_EQ(Today(map), "a p");
  // The last flag is off, so the private item is left out although its note is unlocked.
  UserCalendarItemFilter user{today_, today_, false};
  ASSERT_TRUE(CollectUserRemindItemsByDate(user, &map));
  EXPECT_EQ(Today(map), "a");

  // The end now lies before the start. The call still returns true but must not write: the map
  // keeps "a" from the personal collection, where a fresh run of this filter would have given "a
  // p".
  filter.end_date = {today_.year - 1, 1, 1};
  ASSERT_TRUE(CollectRemindItemsByDate(filter, &map));
  EXPECT_EQ(Today(map), "a") << "an unusable range leaves the map as it was";
}

// Choosing a member also brings in items for "all" and items naming nobody. With no member chosen
// and neither flag set, nothing matches, not even the unassigned item.
TEST_F(RemindCalendarTest, TeamMemberFilters) {
  struct Case {
    const char* name;
    bool all, unassigned;
    std::u16string member;
    std::string ids;
  };
  const Case cases[] = {
      {"all members", true, false, u"", "mine other everyone nobody"},
      {"unassigned only", false, true, u"", "nobody"},
      {"one member", false, false, u"someone-else", "other everyone nobody"},
      {"no member chosen", false, false, u"", "days: 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DateItemMap map;
    TeamCalendarItemFilter filter{today_, today_, u"T", c.all, c.unassigned, c.member};
    ASSERT_TRUE(CollectTeamRemindItemsByDate(filter, &map));
    EXPECT_EQ(Today(map), c.ids);
  }
}

// These items have one fixed date each, so no current day is needed. The team items sit at 10, 11
// and 12 o'clock, which lets the time range tests tell them apart.
class TimeAxisCalendarTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StoreTeam(u"T");
    ASSERT_TRUE(Db().InsertTeamTimeAxisNote(TeamRow(TeamTimeAxisNoteTable(), u"T", u"tn")));
    ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), u"open")));
    UserTimeAxisNoteRecord secret = UserRow(UserTimeAxisNoteTable(), u"secret");
    secret.privacy = u"on";
    ASSERT_TRUE(Db().InsertUserTimeAxisNote(secret));
    StoreTeamItem(u"mine", kAccount, 10);
    StoreTeamItem(u"other", u"someone-else", 11);
    StoreTeamItem(u"nobody", u"", 12);
    StoreUserItem(u"a", u"open", 2001, 10);  // long past
    StoreUserItem(u"p", u"secret", 2024, 10);
  }
  static void StoreTeamItem(const std::u16string& id, const std::u16string& users, int64_t hour) {
    TeamTimeAxisItemRecord item;
    item.remote_item_id = id;
    item.team_id = u"T";
    item.remote_note_id = u"tn";
    item.remind_year = 2024, item.remind_month = 3, item.remind_day = 10;
    item.remind_hour = hour;
    item.priority = u"ui";
    item.remind_user_ids = users;
    ASSERT_TRUE(Db().InsertTeamTimeAxisItem(item));
  }
  static void StoreUserItem(const std::u16string& id, const std::u16string& note, int64_t year,
                            int64_t hour) {
    UserTimeAxisItemRecord item;
    item.local_item_id = id;
    item.local_note_id = note;
    item.remind_year = year, item.remind_month = 3, item.remind_day = 10;
    item.remind_hour = hour;
    item.priority = u"ui";
    ASSERT_TRUE(Db().InsertUserTimeAxisItem(item));
  }
  // Only the year is printed for a day, which is enough because all items fall on 10 March and
  // differ in year alone.
  static std::string Listed(const DateItemMap& map) {
    std::string text;
    for (const auto& [day, entries] : map) {
      text += (text.empty() ? "" : " | ") + std::to_string(day.year) + ":";
      for (const CalendarDateItem& e : entries) {
        text += " " +
                Text(e.item.item.is_team ? e.item.item.remote_item_id : e.item.item.local_item_id);
      }
    }
    return text;
  }
  // A template, so it accepts any element type that holds its ids in a member called item.
  template <class Item>
  static std::string Ids(const std::vector<Item>& items) {
    std::string text;
    for (const Item& i : items) {
      text += (text.empty() ? "" : " ") +
              Text(i.item.is_team ? i.item.remote_item_id : i.item.local_item_id);
    }
    return text;
  }
};

// Unlike daily reminders, an item here shows on its own date even when that is long past, as the
// one from 2001 does.
TEST_F(TimeAxisCalendarTest, EachItemOnItsOneDay) {
  DateItemMap map;
  CalendarItemFilter all{{2000, 1, 1}, {2030, 1, 1}, false, true};
  ASSERT_TRUE(CollectTimeAxisItemsByDate(all, &map));
  EXPECT_EQ(Listed(map), "2001: a | 2024: mine nobody");
  ASSERT_EQ(map.rbegin()->second.size(), 2u);
  // The entry's time is the item's own local date and hour, not its creation time as with the
  // reminders.
  EXPECT_EQ(map.rbegin()->second[0].time, MakeSecondsFromLocalTime(2024, 3, 10, 10, 0, 0));
  EXPECT_EQ(Text(map.rbegin()->second[0].item.note_type), "timeline_note");
  UnlockPrivateNote(UserId(u"timeline_note", u"secret"));
  ASSERT_TRUE(CollectTimeAxisItemsByDate(all, &map));
  EXPECT_EQ(Listed(map), "2001: a | 2024: mine nobody p");

  struct Case {
    const char* name;
    bool all, unassigned;
    std::u16string member;
    std::string listed;
  };
  // Here a chosen member gets only items naming them. The reminder collector, asked the same way,
  // also returns the unassigned item.
  const Case cases[] = {
      {"all members", true, false, u"", "2024: mine other nobody"},
      {"unassigned only", false, true, u"", "2024: nobody"},
      {"a member leaves out who names nobody", false, false, u"someone-else", "2024: other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TeamCalendarItemFilter team{{2024, 3, 10}, {2024, 3, 10}, u"T", c.all, c.unassigned, c.member};
    ASSERT_TRUE(CollectTeamTimeAxisItemsByDate(team, &map));
    EXPECT_EQ(Listed(map), c.listed);
  }
}

TEST_F(TimeAxisCalendarTest, QuadrantBoundsAreInclusive) {
  const int64_t ten = MakeSecondsFromLocalTime(2024, 3, 10, 10, 0, 0);
  const int64_t eleven = MakeSecondsFromLocalTime(2024, 3, 10, 11, 0, 0);
  std::vector<TimeAxisItemData::ItemCommonData> items;
  // Start and end are the same second, so "mine" at exactly 10:00 is found only if both bounds
  // count as inside.
  ASSERT_TRUE(CollectTimeAxisItemsByPriority({ten, ten, true, false}, u"ui", &items));
  EXPECT_EQ(Ids(items), "mine");
  ASSERT_TRUE(CollectTimeAxisItemsByPriority({ten, eleven, false, false}, u"ui", &items));
  EXPECT_EQ(Ids(items), "mine");
  // No item has this priority, so the list must come back empty and lose the "mine" left by the
  // call before.
  ASSERT_TRUE(CollectTimeAxisItemsByPriority({ten, eleven, false, false}, u"nui", &items));
  EXPECT_EQ(Ids(items), "");
  // The end is 12:00, which puts the unassigned item inside the range. It is missing because it
  // doesn't name the member, not because of its time.
  ASSERT_TRUE(CollectTeamTimeAxisItemsByPriority({ten, eleven + 3600, u"T", false, false, kAccount},
                                                 u"ui", &items));
  EXPECT_EQ(Ids(items), "mine");
  SetGuest(true);
  // The range runs from 0 to far beyond 2024 and takes in every stored item. Being a guest removes
  // the team items, and nothing in this test unlocks the private note, so only "a" is left.
  ASSERT_TRUE(CollectTimeAxisItemsByPriority({0, eleven * 2, true, true}, u"ui", &items));
  EXPECT_EQ(Ids(items), "a") << "the private note is locked";
}

}  // namespace
}  // namespace zettrapad::test
