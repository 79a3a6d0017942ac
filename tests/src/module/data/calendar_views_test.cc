// The calendar filter, the to-do gatherers of the calendar and the quadrant,
// the calendar's item map and day boxes, and the quadrant lists.
#include <gtest/gtest.h>

#include "src/config/app_config.h"
#include "src/config/global_config.h"
#include "src/module/data/calendar_data/calendar_filter.h"
#include "src/module/data/calendar_data/calendar_item_map.h"
#include "src/module/data/calendar_data/quadrant_data.h"
#include "src/module/data/todo_item_data/todo_item_views.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/db/crew_record.h"
#include "src/runtime/account_database_files.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/data/todo_item_fixture.h"

namespace zettrapad::test {
namespace {

// As the last day of a Monday-based week, 2024-2-26..2024-3-3, this date would expose a range that
// starts its weeks on Sunday.
constexpr DateIdInfo kDay{2024, 3, 3};  // a Sunday

// Turns a local wall-clock time into the microseconds that create_at and done_at hold. The
// calendar's own item times are in seconds, so comparisons with them divide by 1000000.
int64_t Micros(const DateIdInfo& d, int hour, int minute = 0) {
  return MakeSecondsFromLocalTime(d.year, d.month, d.day, hour, minute, 0) * 1000000;
}

// Month and day are not padded: 3 March 2024 reads "2024-3-3", unlike the padded titles that the
// code under test produces.
std::string DateText(const DateIdInfo& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

std::string RangeText(const CalendarFilterState& s) {
  return DateText(s.begin_date) + ".." + DateText(s.end_date);
}

std::string ItemId(const ItemIdInfoType& item) {
  // A team item is named by its remote id and a personal one by its local id, so both kinds can
  // stand in one expected string.
  return Text(item.is_team ? item.remote_item_id : item.local_item_id);
}

// "date: ids | date: ids" of a map.
std::string MapText(const DateItemMap& map) {
  std::string text;
  for (const auto& [date, items] : map) {
    // A day with an empty list still prints its date and colon, so "2024-3-3:" (entry present, no
    // items) can be told from "" (no entries).
    text += (text.empty() ? "" : " | ") + DateText(date) + ":";
    for (const CalendarDateItem& entry : items) text += " " + ItemId(entry.item.item);
  }
  return text;
}

// Builds to-do, reminder and timeline rows in the test database and checks what the calendar and
// quadrant code makes of them. The row builders only return records; Store or an Insert call puts
// them in the database. Tests compare flattened text, so order and missing entries show up as well
// as contents.
class CalendarViewsTest : public TodoItemTest {
 protected:
  void SetUp() override {
    TodoItemTest::SetUp();
    // Reminder and timeline items end up in the same calendar and quadrant lists as to-do items,
    // so rows left in these tables would change the expected texts.
    for (const char* table : {"crews", "user_remind_items", "user_timeaxis_items",
                              "team_remind_items", "team_timeaxis_items"}) {
      Exec(std::string("DELETE FROM ") + table);
    }
    AppConfig& config = Runtime::GetInstance().app_config();
    // The settings live in singletons that outlast the test, so their values are kept here and put
    // back in TearDown.
    saved_calendar_done_ = config.calendar_done_item_visibility_enable;
    saved_quadrant_done_ = config.quadrant_done_item_visibility_enable;
    saved_over_assign_ = GlobalConfig::GetInstance().show_over_assign_todo_item_onoff;
    // Every test starts with finished items shown and then turns a setting off itself where that
    // is the point.
    config.calendar_done_item_visibility_enable = u"on";
    config.quadrant_done_item_visibility_enable = u"on";
    GlobalConfig::GetInstance().show_over_assign_todo_item_onoff = u"on";
  }
  void TearDown() override {
    AppConfig& config = Runtime::GetInstance().app_config();
    config.calendar_done_item_visibility_enable = saved_calendar_done_;
    config.quadrant_done_item_visibility_enable = saved_quadrant_done_;
    GlobalConfig::GetInstance().show_over_assign_todo_item_onoff = saved_over_assign_;
    TodoItemTest::TearDown();
  }

  // A team the user is a member of (teams without a role are never listed).
  static void StoreMyTeam(const std::u16string& team_id) {
    StoreTeam(team_id);
    Exec("UPDATE teams SET my_team_role='team_member' WHERE team_id='" + Text(team_id) + "'");
  }
  static void StoreCrew(const std::u16string& team_id, const std::u16string& user_id) {
    CrewRecord crew;
    // Joining team and user keeps the id distinct when one user is stored in several teams.
    crew.crew_id = team_id + u"-" + user_id;
    crew.team_id = team_id;
    crew.user_id = user_id;
    crew.nickname = u"n-" + user_id;
    ASSERT_TRUE(Db().InsertCrew({crew}));
  }
  // Notes: "n" shown, "hidden" hidden, "secret" private; team note "tn".
  void StoreNotes() {
    StoreTodoNote(u"n");
    StoreTodoNote(u"secret", u"on");
    UserTodoNoteRecord hidden = UserRow(UserTodoNoteTable(), u"hidden");
    hidden.visibility = u"off";
    ASSERT_TRUE(Db().InsertUserTodoNote(hidden));
    // The team note belongs to a team with a role, since otherwise its items would never be listed
    // and the tests on scope would prove nothing.
    StoreMyTeam(u"T");
    ASSERT_TRUE(Db().InsertTeamTodoNote(TeamRow(TeamTodoNoteTable(), u"T", u"tn")));
  }
  // An open item without repeat, made at |hour| of |day|.
  static UserTodoItemRecord MadeAt(const std::u16string& id, const std::u16string& note,
                                   const DateIdInfo& day, int hour,
                                   const std::u16string& priority = u"nuni") {
    // The default priority "nuni" puts an item in the quadrant's fourth list, lists[3].
    UserTodoItemRecord item = UserItem(id, note);
    item.create_at = Micros(day, hour);
    item.priority = priority;
    return item;
  }
  static TeamTodoItemRecord TeamMadeAt(const std::u16string& id, const std::u16string& users,
                                       const DateIdInfo& day, int hour) {
    TeamTodoItemRecord item = TeamItem(id, u"T", u"tn");
    // An empty list of users makes the item one that is assigned to nobody.
    item.notify_user_ids = users;
    item.over_user_ids = u"";
    item.create_at = Micros(day, hour);
    return item;
  }
  template <class Row>
  static Row Finished(Row item, const DateIdInfo& day, int hour, const std::u16string& doer = u"") {
    // Only the completion fields change; create_at stays, and it still decides the calendar day on
    // which the finished item appears. Taking the row by value lets one template serve personal
    // and team records.
    item.done = u"on";
    item.done_at = Micros(day, hour);
    item.doer_id = doer;
    return item;
  }

  std::u16string saved_calendar_done_;
  std::u16string saved_quadrant_done_;
  std::u16string saved_over_assign_;
};

// ---- the calendar filter

TEST_F(CalendarViewsTest, FilterLoadsWhatStillMakesSense) {
  StoreMyTeam(u"T");
  Exec("UPDATE teams SET crew_num=4, my_team_role='team_manager'");
  struct Case {
    const char* name;
    const char* row;  // is_all, is_user, team_id, view, others, privacy
    bool logged_out;
    const char* expected;  // scope view others privacy range
  };
  // The stored scope is kept only if it is still usable. Everything and a team both fall back to
  // the user's own items when logged out, and so does a team that is gone. The user scope turns
  // others off, while a team turns them on. A row that names a team loads with privacy off even
  // after the fallback. An unknown view becomes "day", and the month range is widened to whole
  // weeks: 26 February to 31 March.
  const Case cases[] = {
      {"unknown view type", "'off','on','','year','off','on'", false,
       "user day off on 2024-3-3..2024-3-3"},
      {"all", "'on','off','','week','off','on'", false, "all week off on 2024-2-26..2024-3-3"},
      {"all while logged out", "'on','off','','3day','on','on'", true,
       "user 3day off on 2024-3-2..2024-3-4"},
      {"team", "'off','off','T','month','off','on'", false,
       "team:T/团队T/team_manager/4 month on off 2024-2-26..2024-3-31"},
      {"team that is gone", "'off','off','gone','week','on','on'", false,
       "user week off off 2024-2-26..2024-3-3"},
      {"team while logged out", "'off','off','T','day','on','on'", true,
       "user day off off 2024-3-3..2024-3-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exec(std::string("UPDATE calendar_filter SET (is_all, is_user, team_id, calendar_view_type, "
                     "include_other_user_item, include_privacy_item) = (") +
         c.row + ")");
    // Set on each pass, because the case before may have left the session logged out.
    SetGuest(c.logged_out);
    CalendarFilterState state;
    LoadCalendarFilter(&state, kDay);
    const std::string scope =
        state.is_all ? "all"
        : state.is_user
            ? "user"
            : "team:" + Text(state.team_id + u"/" + state.team_name + u"/" + state.my_team_role) +
                  "/" + std::to_string(state.crew_num);
    EXPECT_EQ(scope + " " + Text(state.calendar_view_type) + " " +
                  (state.include_other_user_item ? "on" : "off") + " " +
                  (state.include_privacy_item ? "on" : "off") + " " + RangeText(state),
              c.expected);
    // The choice of member is not among the stored columns, so every load starts from all members.
    EXPECT_TRUE(state.all_crews);
    EXPECT_EQ(state.crew_display_name, u"全部成员");
  }

  SetGuest(false);
  // With the table unreadable the filter falls back to the user's own items in the day view,
  // although team T would make a reset choose everything.
  BreakTable("calendar_filter");
  CalendarFilterState state;
  LoadCalendarFilter(&state, kDay);
  EXPECT_TRUE(state.is_user);
  EXPECT_EQ(state.calendar_view_type, u"day");
}

TEST_F(CalendarViewsTest, FilterSavesWhatItLoads) {
  StoreMyTeam(u"T");
  CalendarFilterState state;
  ResetCalendarFilter(&state, kDay);
  EXPECT_TRUE(state.is_all) << "a user with a team sees everything";
  // The scope has three states: is_all, is_user, or neither, in which case team_id counts.
  // Clearing is_all after the reset therefore selects the team set on the next line.
  state.is_all = false;
  state.team_id = u"T";
  state.calendar_view_type = u"week";
  state.include_privacy_item = true;
  ASSERT_TRUE(SaveCalendarFilter(state));
  // Saving writes the privacy flag as it stands, "on", even for a team; it is loading that turns
  // it off for a team row.
  EXPECT_EQ(Raw("SELECT is_all, is_user, team_id, calendar_view_type, include_other_user_item, "
                "include_privacy_item FROM calendar_filter"),
            std::vector<std::string>{"off|off|T|week|on|on"});
  CalendarFilterState loaded;
  LoadCalendarFilter(&loaded, kDay);
  EXPECT_EQ(loaded.team_id, u"T");
  EXPECT_EQ(loaded.calendar_view_type, u"week");

  Exec("DELETE FROM teams");
  // The state still says week and team T, so this also checks that a reset clears earlier choices:
  // the view returns to a single day.
  ResetCalendarFilter(&state, kDay);
  EXPECT_TRUE(state.is_user) << "without a team only the user's own items";
  EXPECT_EQ(RangeText(state), "2024-3-3..2024-3-3");
}

TEST_F(CalendarViewsTest, FilterValidity) {
  StoreMyTeam(u"T");
  StoreCrew(u"T", u"m");
  CalendarFilterState state;
  ResetCalendarFilter(&state, kDay);
  EXPECT_TRUE(IsCalendarFilterValid(state));
  SetGuest(true);
  EXPECT_FALSE(IsCalendarFilterValid(state)) << "everything needs a login";
  SetGuest(false);

  state.is_all = false;
  state.team_id = u"T";
  state.all_crews = false;
  state.crew_user_id = u"m";
  EXPECT_TRUE(IsCalendarFilterValid(state));
  // The filter itself is unchanged here; validity is looked up in the database on each call.
  Exec("DELETE FROM crews");
  EXPECT_FALSE(IsCalendarFilterValid(state)) << "the member left";
  // Asking for unassigned items needs no member, so the missing crew row no longer matters. The
  // team must still exist, as the last check shows.
  state.not_assigned = true;
  EXPECT_TRUE(IsCalendarFilterValid(state));
  state.team_id = u"gone";
  EXPECT_FALSE(IsCalendarFilterValid(state));
}

TEST_F(CalendarViewsTest, RangesStepByTheirView) {
  DateIdRange range;
  // February 2021 runs from a Monday to a Sunday, exactly four weeks, so nothing is added at
  // either end.
  ASSERT_TRUE(GetMonthViewRange(2021, 2, &range));
  EXPECT_EQ(DateText(range.start) + ".." + DateText(range.end), "2021-2-1..2021-2-28");
  // The opposite extreme: with the 1st on a Sunday and the 30th on a Monday, six days are added on
  // both sides, giving 6 + 30 + 6 = 42 days, or six weeks.
  ASSERT_TRUE(GetMonthViewRange(2024, 9, &range)) << "1 September 2024 is a Sunday";
  EXPECT_EQ(DateText(range.start) + ".." + DateText(range.end), "2024-8-26..2024-10-6");
  // A month outside the calendar is refused instead of rolling over into the next year.
  EXPECT_FALSE(GetMonthViewRange(2024, 13, &range));

  CalendarFilterState state;
  state.calendar_view_type = u"month";
  UpdateCalendarRange(&state, {2024, 1, 15});
  EXPECT_EQ(GetCalendarRangeTitle(state), u"2024年01月");
  // The range now begins on 27 November, yet the title must name December, so the title can't
  // simply take the month of begin_date. The step also crosses the year.
  MoveCalendarRangeBack(&state);
  EXPECT_EQ(GetCalendarRangeTitle(state), u"2023年12月");
  EXPECT_EQ(RangeText(state), "2023-11-27..2023-12-31");
  MoveCalendarRangeForward(&state);
  MoveCalendarRangeForward(&state);
  EXPECT_EQ(GetCalendarRangeTitle(state), u"2024年02月");

  state.calendar_view_type = u"3day";
  UpdateCalendarRange(&state, {2024, 5, 10});
  EXPECT_EQ(GetCalendarRangeTitle(state), u"2024-05-09~2024-05-11");
  // The three-day view moves by one day, not three: 9 to 11 May becomes 10 to 12 May, so
  // neighbouring ranges overlap.
  MoveCalendarRangeForward(&state);
  EXPECT_EQ(GetCalendarRangeTitle(state), u"2024-05-10~2024-05-12");
  EXPECT_EQ(GetCalendarViewName(state), u"3日视图");

  state.calendar_view_type = u"week";
  // 10 May 2024 is a Friday in the week 6 to 12 May, and one step back gives 29 April to 5 May.
  UpdateCalendarRange(&state, {2024, 5, 10});
  MoveCalendarRangeBack(&state);
  EXPECT_EQ(RangeText(state), "2024-4-29..2024-5-5");

  state.calendar_view_type = u"day";
  UpdateCalendarRange(&state, {2024, 5, 10});
  MoveCalendarRangeBack(&state);
  EXPECT_EQ(GetCalendarRangeTitle(state), u"2024-05-09");

  state.calendar_view_type = u"year";
  // Both calls must leave the range of the day view, 9 May, as it is.
  MoveCalendarRangeBack(&state);
  UpdateCalendarRange(&state, {2030, 1, 1});
  EXPECT_EQ(RangeText(state), "2024-5-9..2024-5-9") << "an unknown view changes nothing";
  EXPECT_EQ(GetCalendarRangeTitle(state), u"");
  EXPECT_EQ(GetCalendarViewName(state), u"");
}

// ---- the calendar gatherers and map

TEST_F(CalendarViewsTest, CalendarOpenAndFinishedItems) {
  StoreNotes();
  Store(MadeAt(u"open", u"n", kDay, 10));
  // Made on 3 March and finished on the 5th. It is found by a range covering just the 3rd and
  // listed there, while its time is that of the 5th.
  Store(Finished(MadeAt(u"done", u"n", kDay, 9), {2024, 3, 5}, 8));
  Store(MadeAt(u"inbox", u"", kDay, 11));
  Store(MadeAt(u"hidden", u"hidden", kDay, 10));
  Store(MadeAt(u"secret", u"secret", kDay, 10));
  // One hour before the range begins, to check the lower edge.
  Store(MadeAt(u"before", u"n", {2024, 3, 2}, 23));

  DateItemMap open, finished;
  ASSERT_TRUE(GatherUserCalendarTodoItems({kDay, kDay, true}, &open, &finished));
  EXPECT_EQ(MapText(open), "2024-3-3: open inbox") << "a locked private note stays hidden";
  EXPECT_EQ(MapText(finished), "2024-3-3: done");
  EXPECT_EQ(finished.begin()->second[0].time, Micros({2024, 3, 5}, 8) / 1000000)
      << "finished items go by their done time";

  // Private items need both the unlocked note and the third field set to true. The calls before
  // and after this one each lack one of the two, and the item is missing from both.
  UnlockPrivateNote(UserId(u"todo_note", u"secret"));
  ASSERT_TRUE(GatherUserCalendarTodoItems({kDay, kDay, true}, &open, &finished));
  EXPECT_EQ(MapText(open), "2024-3-3: open secret inbox");
  ASSERT_TRUE(GatherUserCalendarTodoItems({kDay, kDay, false}, &open, &finished));
  EXPECT_EQ(MapText(open), "2024-3-3: open inbox");

  // The finished map still holds "done" from the call before, so an empty text also shows that a
  // gatherer clears what it was given.
  Runtime::GetInstance().app_config().calendar_done_item_visibility_enable = u"off";
  ASSERT_TRUE(GatherUserCalendarTodoItems({kDay, kDay, false}, &open, &finished));
  EXPECT_EQ(MapText(finished), "");

  // The empty entry is a marker: a cleared map would print "". The range that follows ends before
  // it begins, which counts as success and leaves the maps alone.
  open[kDay] = {};
  EXPECT_TRUE(GatherUserCalendarTodoItems({kDay, {2024, 3, 1}, false}, &open, &finished));
  EXPECT_EQ(MapText(open), "2024-3-3:") << "an unusable range changes nothing";

  BreakTable("user_todo_items");
  // A failed read returns false, and the same marker shows that the map was not cleared on the
  // way.
  EXPECT_FALSE(GatherUserCalendarTodoItems({kDay, kDay, false}, &open, &finished));
  EXPECT_EQ(MapText(open), "2024-3-3:");
}

TEST_F(CalendarViewsTest, CalendarOtherUsersAndLoggingOut) {
  StoreNotes();
  Store(TeamMadeAt(u"t-mine", kAccount, kDay, 8));
  Store(TeamMadeAt(u"t-other", u"someone", kDay, 8));
  Store(TeamMadeAt(u"t-nobody", u"", kDay, 8));
  // The item is assigned to nobody but was finished by someone else. For finished items the doer
  // decides whose they are, so it is hidden together with other users' items, whereas the open
  // unassigned item stays visible.
  Store(Finished(TeamMadeAt(u"t-done-other", u"", kDay, 8), kDay, 9, u"someone"));
  Store(MadeAt(u"p", u"n", kDay, 8));

  DateItemMap open, finished;
  ASSERT_TRUE(GatherAllCalendarTodoItems({kDay, kDay, false, false}, &open, &finished));
  EXPECT_EQ(MapText(open), "2024-3-3: t-mine t-nobody p");
  EXPECT_EQ(MapText(finished), "");
  ASSERT_TRUE(GatherAllCalendarTodoItems({kDay, kDay, true, false}, &open, &finished));
  EXPECT_EQ(MapText(open), "2024-3-3: t-mine t-other t-nobody p");
  EXPECT_EQ(MapText(finished), "2024-3-3: t-done-other");

  // Logging out removes team items even though the filter still asks for other users' items.
  SetGuest(true);
  ASSERT_TRUE(GatherAllCalendarTodoItems({kDay, kDay, true, false}, &open, &finished));
  EXPECT_EQ(MapText(open), "2024-3-3: p");
  EXPECT_EQ(MapText(finished), "");
}

TEST_F(CalendarViewsTest, CalendarTeamMembers) {
  StoreNotes();
  // Every day from 1 March; u1 is at 4 March, u2 still at the default 2 March.
  TeamTodoItemRecord daily = TeamMadeAt(u"daily", u"u1,u2", kDay, 8);
  daily.constant_pattern = u"every_day";
  daily.constant_year_from = 2024;
  daily.constant_month_from = 3;
  daily.constant_day_from = 1;
  daily.constant_over_pattern = u"never";
  // The item's own position is 2 March, so no occurrence appears on the 1st although the repeat
  // starts there. The progress data moves u1 alone on to the 4th; u2 has no entry and keeps the
  // default.
  daily.constant_at = u"2024-03-02";
  daily.assignment_extra_data =
      u"{\"default_constant_at\":\"2024-03-02\",\"progress\":[{\"user_id\":\"u1\","
      u"\"constant_at\":\"2024-03-04\"}]}";
  Store(daily);
  Store(TeamMadeAt(u"nobody", u"", kDay, 8));
  Store(Finished(TeamMadeAt(u"done-by-u1", u"", kDay, 8), kDay, 9, u"u1"));

  const DateIdInfo mar5{2024, 3, 5};
  struct Case {
    const char* name;
    bool all, unassigned;
    std::u16string member;
    std::string open, finished;
  };
  // For every member the daily item runs from the earliest open position, 2 March, and is listed
  // once a day though two users share it. With u1 chosen it begins on the 4th, and the finished
  // item is found through its doer, since it has no assigned users. With nobody chosen that same
  // item is left out.
  const Case cases[] = {
      {"every member", true, false, u"",
       "2024-3-2: daily | 2024-3-3: daily nobody | 2024-3-4: daily | 2024-3-5: daily",
       "2024-3-3: done-by-u1"},
      {"nobody", false, true, u"", "2024-3-3: nobody", ""},
      {"u1's own occurrences", false, false, u"u1", "2024-3-4: daily | 2024-3-5: daily",
       "2024-3-3: done-by-u1"},
      {"u2", false, false, u"u2",
       "2024-3-2: daily | 2024-3-3: daily | 2024-3-4: daily | 2024-3-5: daily", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DateItemMap open, finished;
    ASSERT_TRUE(GatherTeamCalendarTodoItems(
        {{2024, 3, 2}, mar5, u"T", c.all, c.unassigned, c.member}, &open, &finished));
    EXPECT_EQ(MapText(open), c.open);
    EXPECT_EQ(MapText(finished), c.finished);
  }

  Exec("UPDATE team_todo_items SET over_user_ids='u1' WHERE remote_item_id='daily'");
  DateItemMap open, finished;
  ASSERT_TRUE(
      GatherTeamCalendarTodoItems({kDay, kDay, u"T", false, false, u"u1"}, &open, &finished));
  EXPECT_EQ(MapText(open), "") << "u1 finished their part";
}

TEST_F(CalendarViewsTest, MapOrdersByPriorityThenTimeFinishedLast) {
  StoreNotes();
  Store(MadeAt(u"nui-09", u"n", kDay, 9, u"nui"));
  Store(MadeAt(u"ui-18", u"n", kDay, 18, u"ui"));
  Store(MadeAt(u"ui-07", u"n", kDay, 7, u"ui"));
  // A priority that the map doesn't know: this item is missing from the expected order below,
  // although it is open and falls on the day.
  Store(MadeAt(u"odd", u"n", kDay, 6, u"urgent"));
  // Made earlier and finished earlier than done-late. The expected order puts the later completion
  // first, the reverse of the order by time among open items.
  Store(Finished(MadeAt(u"done-early", u"n", kDay, 1), kDay, 10));
  Store(Finished(MadeAt(u"done-late", u"n", kDay, 2), kDay, 20));
  // Gives 4 March an entry consisting of nothing but a finished item.
  Store(Finished(MadeAt(u"only-done", u"n", {2024, 3, 4}, 1), {2024, 3, 4}, 10));
  // Equal times go by id.
  Store(MadeAt(u"uni-b", u"n", kDay, 12, u"uni"));
  // Stored after uni-b, so an order that merely followed insertion would fail.
  Store(MadeAt(u"uni-a", u"n", kDay, 12, u"uni"));
  UserRemindNoteRecord remind_note = UserRow(UserRemindNoteTable(), u"rn");
  ASSERT_TRUE(Db().InsertUserRemindNote(remind_note));
  UserRemindItemRecord remind;
  remind.local_item_id = u"remind";
  remind.local_note_id = u"rn";
  remind.remind_pattern = u"once";
  remind.remind_year = kDay.year;
  remind.remind_month = kDay.month;
  remind.remind_day = kDay.day;
  // Five o'clock is earlier than the prioritised items listed before it, which shows that priority
  // outranks time. The reminder has no priority set.
  remind.remind_hour = 5;
  ASSERT_TRUE(Db().InsertUserRemindItem(remind));

  CalendarFilterState filter;
  MakeUserCalendarFilter(u"3day", false, &filter, {2024, 3, 3});
  DateItemMap map;
  ASSERT_TRUE(BuildCalendarItemMap(filter, &map));
  std::vector<ItemIdInfoExType> ids;
  GetDateItemIds(map, kDay, &ids);
  std::string text;
  for (const ItemIdInfoExType& id : ids) text += ItemId(id.item) + " ";
  EXPECT_EQ(text, "ui-07 ui-18 nui-09 uni-a uni-b remind done-late done-early ");
  GetDateItemIds(map, {2024, 3, 4}, &ids);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0].item.local_item_id, u"only-done");
  // The vector still holds only-done from the call above; a day without an entry must empty it.
  GetDateItemIds(map, {2030, 1, 1}, &ids);
  EXPECT_TRUE(ids.empty());

  BreakTable("user_todo_items");
  EXPECT_FALSE(BuildCalendarItemMap(filter, &map));
  // The two entries are 3 and 4 March, as built before the table was broken.
  EXPECT_EQ(map.size(), 2u) << "a failing gatherer leaves the map";
}

// The view keeps one map for its refreshes: whatever it held, a rebuild gives
// what a build into a new map gives.
TEST_F(CalendarViewsTest, RebuildingAKeptMapMatchesANewOne) {
  StoreNotes();
  Store(MadeAt(u"a", u"n", kDay, 9, u"ui"));
  Store(MadeAt(u"b", u"n", {2024, 3, 4}, 9, u"nui"));
  // The unknown priority keeps the item out of the list but not its day out of the map, hence the
  // bare "2024-3-2:" in the expected text.
  Store(MadeAt(u"odd", u"n", {2024, 3, 2}, 6, u"urgent"));
  Store(Finished(MadeAt(u"done", u"n", kDay, 1), kDay, 10));
  CalendarFilterState filter;
  MakeUserCalendarFilter(u"3day", false, &filter, {2024, 3, 3});
  DateItemMap fresh;
  ASSERT_TRUE(BuildCalendarItemMap(filter, &fresh));
  ASSERT_EQ(MapText(fresh), "2024-3-2: | 2024-3-3: a done | 2024-3-4: b");

  // Carries an id that is in no table, so any entry that survives a rebuild shows up in the text.
  const CalendarDateItem stale{{u"todo_note", {false, u"stale", u"", u""}}, 1, u"ui"};
  struct Case {
    const char* name;
    DateItemMap kept;
  };
  // The last case covers what reusing a map can get wrong: days outside 2 to 4 March must vanish,
  // an entry on the 2nd must become empty, and three entries on the 3rd must shrink to two without
  // a stale tail.
  Case cases[] = {
      {"empty", {}},
      {"the same build", fresh},
      {"longer lists and days the range lacks",
       {{{2024, 3, 1}, {stale}},
        {{2024, 3, 2}, {stale}},
        {kDay, {stale, stale, stale}},
        {{2024, 3, 9}, {}}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(BuildCalendarItemMap(filter, &c.kept));
    EXPECT_EQ(MapText(c.kept), MapText(fresh));
    // Repeated on the map just rebuilt, to show that a refresh without changes doesn't add items a
    // second time.
    ASSERT_TRUE(BuildCalendarItemMap(filter, &c.kept));
    EXPECT_EQ(MapText(c.kept), MapText(fresh)) << "built twice";
  }
}

TEST_F(CalendarViewsTest, DayBox) {
  {
    // The guard lives in its own block so that the database is released before the holidays are
    // loaded.
    AnonymousDataDBGuard guard;
    ASSERT_TRUE(guard.Acquire());
    ASSERT_TRUE(guard.db()->ReplaceHolidays({{u"2024-03-03", u"节日甲,节日乙", u"", u"holiday"}}));
  }
  // Loaded holidays are kept outside the test object. They are dropped here so the new row is
  // read, and again at the end so it doesn't reach other tests.
  ResetLoadedHolidaysForTesting();
  LoadHolidays();
  CalendarDayInfo info;
  GetCalendarDayInfo(kDay, &info);
  EXPECT_EQ(info.weekday_name, u"周日");
  EXPECT_EQ(info.short_date, u"03.03");
  // The lunar year began on 10 February 2024, which makes 3 March its 23rd day.
  EXPECT_EQ(info.lunar_day, u"廿三");
  EXPECT_TRUE(info.holiday.has_text);
  // The stored text lists two names separated by a comma, and the box shows just the first.
  EXPECT_EQ(info.holiday.text, u"节日甲");
  GetCalendarDayInfo({2024, 3, 5}, &info);
  EXPECT_EQ(info.short_date, u"03.05");
  EXPECT_FALSE(info.holiday.has_text);
  // 30 February doesn't exist. The struct is still filled from 5 March, so the empty name shows
  // that old values are cleared.
  GetCalendarDayInfo({2024, 2, 30}, &info);
  EXPECT_EQ(info.weekday_name, u"");
  ResetLoadedHolidaysForTesting();
}

// ---- the quadrant

TEST_F(CalendarViewsTest, QuadrantFilterDefaultsAndValidity) {
  QuadrantFilter filter;
  ResetQuadrantFilter(&filter, kDay);
  EXPECT_TRUE(filter.is_user) << "no team: the user's own items";
  // The default is the plain month of the given day, without the added days of the calendar's
  // month view, which would start on 26 February.
  EXPECT_EQ(DateText(filter.range.begin) + ".." + DateText(filter.range.end),
            "2024-3-1..2024-3-31");
  EXPECT_EQ(filter.range.label, u"本月");
  EXPECT_TRUE(filter.all_crews);
  EXPECT_TRUE(filter.include_other_user_item);
  StoreMyTeam(u"T");
  ResetQuadrantFilter(&filter, kDay);
  EXPECT_TRUE(filter.is_all);
  EXPECT_TRUE(IsQuadrantFilterValid(filter));

  filter.is_all = false;
  filter.team_id = u"T";
  filter.all_crews = false;
  filter.crew_user_id = u"";
  // With neither all members nor unassigned items selected, an empty member id leaves nothing to
  // look for.
  EXPECT_FALSE(IsQuadrantFilterValid(filter)) << "no member chosen";
  filter.not_assigned = true;
  EXPECT_TRUE(IsQuadrantFilterValid(filter));
  filter.not_assigned = false;
  StoreCrew(u"T", u"m");
  filter.crew_user_id = u"m";
  EXPECT_TRUE(IsQuadrantFilterValid(filter));
  // The member m exists, but in T; the team is checked too.
  filter.team_id = u"gone";
  EXPECT_FALSE(IsQuadrantFilterValid(filter));
  SetGuest(true);
  ResetQuadrantFilter(&filter, kDay);
  EXPECT_TRUE(filter.is_user);
}

TEST_F(CalendarViewsTest, QuadrantListsByWindowAndTime) {
  StoreNotes();
  QuadrantFilter filter;
  ResetQuadrantFilter(&filter, kDay);
  filter.range.begin = {2024, 3, 1};
  // The range ends on the day most items are made, to test that this last day counts in full.
  filter.range.end = kDay;
  Store(MadeAt(u"at-0900", u"n", kDay, 9, u"ui"));
  Store(MadeAt(u"at-0800", u"n", kDay, 8, u"ui"));
  Store(MadeAt(u"last-minute", u"n", kDay, 23, u"ui"));
  // Adds 59 minutes in microseconds, moving the item from 23:00 to 23:59. Together with next-day
  // at 00:00 it marks both sides of the end of the range.
  Exec(
      "UPDATE user_todo_items SET create_at=create_at+59*60000000 WHERE "
      "local_item_id='last-minute'");
  Store(MadeAt(u"next-day", u"n", {2024, 3, 4}, 0, u"ui"));
  // Finished on 2 March and done-tue on the 3rd; the later one is listed first, and both come
  // after the open items.
  Store(Finished(MadeAt(u"done-mon", u"n", kDay, 1, u"ui"), {2024, 3, 2}, 10));
  Store(Finished(MadeAt(u"done-tue", u"n", kDay, 1, u"ui"), kDay, 10));
  Store(MadeAt(u"hidden", u"hidden", kDay, 9, u"ui"));
  Store(MadeAt(u"nuni", u"n", kDay, 9, u"nuni"));
  ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), u"tan")));
  UserTimeAxisItemRecord axis;
  axis.local_item_id = u"axis";
  axis.local_note_id = u"tan";
  axis.priority = u"ui";
  axis.remind_year = kDay.year;
  axis.remind_month = kDay.month;
  axis.remind_day = kDay.day;
  // Half past eight lies between two to-do items, so the expected order shows that different kinds
  // of item are merged by time and not listed kind by kind.
  axis.remind_hour = 8;
  axis.remind_minute = 30;
  ASSERT_TRUE(Db().InsertUserTimeAxisItem(axis));

  QuadrantData data;
  ASSERT_TRUE(GetQuadrantData(filter, &data));
  std::string ui;
  for (const QuadrantItemEntry& entry : data.lists[0]) ui += ItemId(entry.item) + " ";
  EXPECT_EQ(ui, "at-0800 axis at-0900 last-minute done-tue done-mon ");
  EXPECT_EQ(data.lists[0][1].note_type, u"timeline_note");
  // The item with priority "nuni" lands in the fourth list, while "ui" fills the first.
  ASSERT_EQ(data.lists[3].size(), 1u);
  EXPECT_TRUE(data.lists[1].empty());

  Runtime::GetInstance().app_config().quadrant_done_item_visibility_enable = u"off";
  ASSERT_TRUE(GetQuadrantData(filter, &data));
  // Of the six entries the two finished ones drop out.
  EXPECT_EQ(data.lists[0].size(), 4u);

  BreakTable("user_todo_items");
  // The to-do table fails while the timeline table still works; the lists must keep the previous
  // result and not take on a partial one.
  EXPECT_FALSE(GetQuadrantData(filter, &data));
  EXPECT_EQ(data.lists[0].size(), 4u) << "a failing collector leaves the lists";
  EXPECT_EQ(data.lists[3].size(), 1u);
}

TEST_F(CalendarViewsTest, QuadrantScopes) {
  StoreNotes();
  Store(TeamMadeAt(u"t-mine", kAccount, kDay, 8));
  Store(TeamMadeAt(u"t-other", u"someone", kDay, 8));
  Store(TeamMadeAt(u"t-nobody", u"", kDay, 8));
  Store(MadeAt(u"p", u"n", kDay, 9));
  QuadrantFilter filter;
  ResetQuadrantFilter(&filter, kDay);
  // Captures the filter by reference, so each call sees the edits made just before it, and starts
  // from fresh data so no result carries over. It uses EXPECT_TRUE because an ASSERT can't be used
  // in a lambda that returns a value.
  const auto nuni = [&] {
    QuadrantData data;
    EXPECT_TRUE(GetQuadrantData(filter, &data));
    std::string ids;
    for (const QuadrantItemEntry& entry : data.lists[3]) ids += ItemId(entry.item) + " ";
    return ids;
  };
  EXPECT_EQ(nuni(), "t-mine t-nobody t-other p ") << "equal times go by item id";
  // Unassigned team items don't count as another user's, so just t-other disappears.
  filter.include_other_user_item = false;
  EXPECT_EQ(nuni(), "t-mine t-nobody p ");
  filter.is_all = false;
  filter.team_id = u"T";
  filter.not_assigned = true;
  filter.all_crews = false;
  EXPECT_EQ(nuni(), "t-nobody ");
  filter.not_assigned = false;
  filter.crew_user_id = u"someone";
  EXPECT_EQ(nuni(), "t-other ");
  // The team and member are still set from the step above, but is_user takes precedence over them.
  filter.is_user = true;
  EXPECT_EQ(nuni(), "p ");
  filter.is_user = false;
  filter.is_all = true;
  SetGuest(true);
  EXPECT_EQ(nuni(), "p ") << "logged out: personal items only";
}

TEST_F(CalendarViewsTest, RelativeDayLabels) {
  // Two days either side of 12 July have names. From the third day on the date is shown, without
  // the year when it is the current one, "07-15", and with it otherwise, "2023-07-15".
  const std::pair<DateIdInfo, const char16_t*> cases[] = {
      {{2024, 7, 10}, u"前天"},       {{2024, 7, 11}, u"昨天"}, {{2024, 7, 12}, u"今天"},
      {{2024, 7, 13}, u"明天"},       {{2024, 7, 14}, u"后天"}, {{2024, 7, 15}, u"07-15"},
      {{2023, 7, 15}, u"2023-07-15"},
  };
  for (const auto& [date, label] : cases) {
    EXPECT_EQ(GetRelativeDayLabel(date, {2024, 7, 12}), label) << DateText(date);
  }
}

}  // namespace
}  // namespace zettrapad::test
