// Repeat occurrences of to-do items and the plans that complete them.
#include "src/module/data/todo_item_data/todo_item_occurrences.h"

#include <gtest/gtest.h>

#include "src/module/data/todo_item_data/assignment_extra_data.h"
#include "src/module/data/todo_item_data/todo_item_plan.h"
#include "tests/src/module/data/todo_item_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad::test {
namespace {

// Months and days are not padded: 6 May 2024 reads 2024-5-6 here, while the constant_at texts read
// 2024-05-06.
std::string Show(const DateIdInfo& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}
// Keeps the order of the vector, so the tests also check the order in which dates are produced. An
// empty vector gives an empty string.
std::string Show(const std::vector<DateIdInfo>& dates) {
  std::string text;
  for (const DateIdInfo& d : dates) text += (text.empty() ? "" : " ") + Show(d);
  return text;
}

// Builds an open personal item in memory. constant_at is the occurrence the item currently stands
// at, and from is the day its repeat starts. Counts, weekday masks and date lists keep their
// defaults, so each test sets those its pattern needs.
TodoItemData::ItemCommonExData Repeating(const std::u16string& pattern, const std::u16string& over,
                                         const std::u16string& constant_at, DateIdInfo from) {
  TodoItemData::ItemCommonExData item;
  item.item = ItemIdInfoType{false, u"a", u"", u""};
  item.done = u"off";
  item.closed = u"off";
  item.constant_pattern = pattern;
  item.constant_over_pattern = over;
  item.constant_at = constant_at;
  item.constant_year_from = from.year;
  item.constant_month_from = from.month;
  item.constant_day_from = from.day;
  return item;
}

// Sets the zone for the whole test, so that conversions between dates and timestamps do not depend
// on the machine.
class TodoOccurrencesTest : public TodoItemTest {
 protected:
  ScopedTimeZone zone_{kZoneShanghai};
};

TEST_F(TodoOccurrencesTest, DatesOfARange) {
  const DateIdRange may{{2024, 5, 1}, {2024, 5, 31}};
  // Mondays and Sundays for two weeks from Wednesday 1 May: the repeat ends
  // on Tuesday the 14th.
  auto weekly = Repeating(u"every_week", u"times", u"2024-05-01", {2024, 5, 1});
  // Bit 0 stands for Monday and bit 6 for Sunday, so the mask is 65.
  weekly.constant_days_of_week = 1 | (1 << 6);
  weekly.constant_times = 2;
  auto finished = weekly;
  finished.done = u"on";
  // A finished item no longer repeats. Of the four weekly dates only the one it stands at is left.
  finished.constant_at = u"2024-05-06";
  auto daily = Repeating(u"every_day", u"times", u"", {2024, 5, 1});
  daily.constant_times = 3;
  auto daily_on = daily;
  // The listing starts at the current occurrence, but the end is still counted from the first day.
  // Three days from 1 May end on 3 May, which leaves 2 and 3 May.
  daily_on.constant_at = u"2024-05-02 09:00:00";
  auto unreadable = daily;
  // Text that is not a date makes the listing fail. It is not treated like the empty text of
  // daily, which starts at the first day.
  unreadable.constant_at = u"sometime";
  auto plain = Repeating(u"", u"", u"2024-05-20", {});
  // Without a pattern the day of creation counts, not constant_at, so the listing shows 5 May and
  // not 20 May.
  plain.create_at = T(2024, 5, 5, 10) * int64_t{1000000};
  auto dates = Repeating(u"date", u"", u"2024-05-03", {});
  // The double space and the word soon are skipped. 1 May is before the base of 3 May, and 1 June
  // is outside the range. The two dates left keep the order of the text, so 9 May comes before 3
  // May.
  dates.constant_dates = u"2024-05-01  2024-05-09 soon 2024-05-03 2024-06-01";
  auto monthly = Repeating(u"every_month", u"never", u"2024-01-31", {2024, 1, 31});
  // Bit 0 of the month mask is January. February has no 31st, so that month gives only its first
  // day, and nothing is moved to a neighbouring date.
  monthly.constant_months_of_year = (1 << 1) | (1 << 4);  // February and May
  monthly.constant_days_of_month = (1 << 0) | (1 << 30);  // the 1st and the 31st
  auto lunar = Repeating(u"every_lunar_year", u"", u"2024-01-01", {});
  // The day is read in the lunar calendar: the 15th day of the eighth month falls on 17 September
  // in 2024.
  lunar.constant_days_of_year = u"08-15";
  auto solar = Repeating(u"every_solar_year", u"", u"", {});
  // The unreadable part is skipped and the others are kept. With no constant_at, the listing
  // starts at the beginning of the range.
  solar.constant_days_of_year = u"05-20 bad 12-25";
  auto unknown = Repeating(u"every_hour", u"never", u"2024-05-01", {2024, 5, 1});

  const struct {
    const char* name;
    TodoItemData::ItemCommonExData item;
    DateIdRange range;
    bool ok;
    std::string dates;
  } cases[] = {
      {"weekly two times", weekly, may, true, "2024-5-5 2024-5-6 2024-5-12 2024-5-13"},
      {"finished: its own date", finished, may, true, "2024-5-6"},
      {"daily three times", daily, may, true, "2024-5-1 2024-5-2 2024-5-3"},
      {"daily from its occurrence", daily_on, may, true, "2024-5-2 2024-5-3"},
      {"unreadable occurrence", unreadable, may, false, ""},
      {"no repeat: the day made", plain, may, true, "2024-5-5"},
      {"no repeat outside", plain, {{2024, 6, 1}, {2024, 6, 30}}, true, ""},
      {"listed dates from the base", dates, may, true, "2024-5-9 2024-5-3"},
      {"monthly days that exist",
       monthly,
       {{2024, 1, 1}, {2024, 5, 31}},
       true,
       "2024-2-1 2024-5-1 2024-5-31"},
      {"lunar 8-15", lunar, {{2024, 1, 1}, {2024, 12, 31}}, true, "2024-9-17"},
      {"solar days from the range start",
       solar,
       {{2024, 1, 1}, {2024, 12, 31}},
       true,
       "2024-5-20 2024-12-25"},
      {"reversed range", daily, {{2024, 5, 2}, {2024, 5, 1}}, false, ""},
      {"unknown pattern", unknown, may, false, ""},
  };
  for (const auto& c : cases) {
    // The vector starts with a marker date that prints as 2002-1-1. A successful call has to
    // replace it, and a failed call has to leave it.
    std::vector<DateIdInfo> out{kNoDateChosen};
    EXPECT_EQ(ListTodoItemOccurrenceDates(&out, c.item, c.range, {}), c.ok) << c.name;
    // For a failing case both sides become empty strings, so this line checks only the successful
    // ones. The marker check below covers the rest.
    EXPECT_EQ(c.ok ? Show(out) : std::string(), c.ok ? c.dates : "") << c.name;
    if (!c.ok) {
      EXPECT_EQ(Show(out), "2002-1-1") << c.name << ": output untouched";
    }
  }
}

TEST_F(TodoOccurrencesTest, RepeatEnds) {
  auto monthly = Repeating(u"every_month", u"times", u"", {2024, 2, 29});
  // For a monthly repeat one time spans a year, so the repeat ends in February 2025 and not a
  // month after its start.
  monthly.constant_times = 1;
  int64_t end = 0;
  ASSERT_TRUE(GetEveryMonthRepeatEnd(monthly, &end));
  EXPECT_EQ(end, T(2025, 2, 28, 23, 59, 59)) << "29 February of a common year is the 28th";

  auto weekly = Repeating(u"every_week", u"times", u"", {2024, 5, 1});
  // For a weekly repeat one time is seven days, the first day included. Two times from 1 May end
  // with the last second of 14 May.
  weekly.constant_times = 2;
  ASSERT_TRUE(GetEveryWeekRepeatEnd(weekly, &end));
  EXPECT_EQ(end, T(2024, 5, 14, 23, 59, 59));
  // A count of zero gives no end, so the call fails. It does not mean that the repeat goes on
  // forever.
  weekly.constant_times = 0;
  EXPECT_FALSE(GetEveryWeekRepeatEnd(weekly, &end));
  weekly.constant_over_pattern = u"never";
  ASSERT_TRUE(GetEveryWeekRepeatEnd(weekly, &end));
  // A repeat that never ends still gets a last moment, the end of 2099, so callers always have a
  // finite limit.
  EXPECT_EQ(end, T(2099, 12, 31, 23, 59, 59));
  weekly.constant_over_pattern = u"date";
  EXPECT_FALSE(GetEveryWeekRepeatEnd(weekly, &end)) << "no valid last day";

  std::set<int> weekdays;
  weekly.constant_days_of_week = 1 | (1 << 6);
  ASSERT_TRUE(GetEveryWeekDays(weekly, &weekdays));
  // The result numbers Sunday as 0 and Monday as 1, unlike the mask, where Monday is bit 0 and
  // Sunday bit 6.
  EXPECT_EQ(weekdays, (std::set<int>{0, 1}));
  // The item repeats by month, so a question about its weekdays is refused.
  EXPECT_FALSE(GetEveryWeekDays(monthly, &weekdays));
}

// The item runs from 1 to 3 May. The questions probe both sides of that span: the next occurrence,
// whether a day belongs to the repeat, and the last day.
TEST_F(TodoOccurrencesTest, SingleQuestions) {
  auto daily = Repeating(u"every_day", u"times", u"2024-05-01 09:30:00", {2024, 5, 1});
  daily.constant_times = 3;
  daily.notify_desktop_popup = u"on";
  daily.notify_hour = 9;
  daily.notify_minute = 30;
  std::u16string next;
  ASSERT_TRUE(NextTodoItemConstantAt(daily, daily.constant_at, &next));
  EXPECT_EQ(Text(next), "2024-05-02 09:30:00");
  // The third day is the last one, so the call returns false. It still writes its output, so a
  // caller has to look at the result to tell a next occurrence from the current one.
  EXPECT_FALSE(NextTodoItemConstantAt(daily, u"2024-05-03 09:30:00", &next));
  EXPECT_EQ(Text(next), "2024-05-03 09:30:00") << "no later occurrence: the current text";

  EXPECT_TRUE(IsTodoItemOccurrenceDate(daily, {2024, 5, 3}));
  EXPECT_FALSE(IsTodoItemOccurrenceDate(daily, {2024, 5, 4}));
  EXPECT_FALSE(IsTodoItemOccurrenceDate(daily, {2024, 4, 30}));
  DateIdInfo last = kNoDateChosen;
  ASSERT_TRUE(GetTodoItemLastOccurrenceDate(daily, &last));
  EXPECT_EQ(Show(last), "2024-5-3");

  auto once = Repeating(u"once", u"", u"2024-05-01", {});
  EXPECT_TRUE(IsTodoItemOccurrenceDate(once, {2024, 5, 1}));
  EXPECT_FALSE(IsTodoItemOccurrenceDate(once, {2024, 5, 2})) << "a single date has no next";
  auto plain = Repeating(u"", u"", u"", {});
  // With neither a repeat nor a date, any day is accepted. The last occurrence is then the day
  // passed in by the caller, here 7 July.
  EXPECT_TRUE(IsTodoItemOccurrenceDate(plain, {2030, 1, 1}));
  ASSERT_TRUE(GetTodoItemLastOccurrenceDate(plain, &last, {2024, 7, 7}));
  EXPECT_EQ(Show(last), "2024-7-7");
  // A closed item has no occurrences left, so even 1 May, its current one, is refused.
  daily.closed = u"on";
  EXPECT_FALSE(IsTodoItemOccurrenceDate(daily, {2024, 5, 1}));
  EXPECT_FALSE(GetTodoItemLastOccurrenceDate(daily, &last));
}

// Completing on 20 May an item that still stands at 6 May makes one finished copy for each Monday
// on the way: 6, 13 and 20 May. The item itself is not marked done but moves on to 27 May.
// overdue_count is 2 because the chosen day is not overdue.
TEST_F(TodoOccurrencesTest, CompletingAWeeklyItemLateDoesEachOccurrence) {
  auto weekly = Repeating(u"every_week", u"never", u"2024-05-06", {2024, 5, 6});
  weekly.constant_days_of_week = 1;  // Mondays
  TodoItemDoPlan plan;
  ASSERT_TRUE(MakeTodoItemDoPlanAt(weekly, {2024, 5, 20}, 500, &plan));
  EXPECT_FALSE(plan.has_do_info);
  EXPECT_TRUE(plan.has_constant_at);
  EXPECT_EQ(Text(plan.constant_at), "2024-05-27");
  EXPECT_EQ(plan.overdue_count, 2u);
  ASSERT_EQ(plan.occurrences.size(), 3u);
  const char* texts[] = {"2024-05-06", "2024-05-13", "2024-05-20"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Text(plan.occurrences[i].constant_at), texts[i]);
    // The done times go up by one per copy, 500, 501 and 502, so the copies remain distinct and in
    // order. They share one update time.
    EXPECT_EQ(plan.occurrences[i].done_at, 500 + static_cast<int64_t>(i));
    EXPECT_EQ(plan.occurrences[i].update_at, 500);
  }
  // Each copy is dated to midnight of its own occurrence, in microseconds, and not to the moment
  // of completion.
  EXPECT_EQ(plan.occurrences[1].create_at, T(2024, 5, 13) * int64_t{1000000});

  // 21 May is a Tuesday. The plan keeps its earlier values, so a caller has to check the result
  // before using it.
  EXPECT_FALSE(MakeTodoItemDoPlanAt(weekly, {2024, 5, 21}, 500, &plan)) << "not an occurrence";
  EXPECT_EQ(Text(plan.constant_at), "2024-05-27") << "plan untouched";
}

// A personal item is completed in place and needs no copy. A part of an assigned item is recorded
// as a finished copy. On the last occurrence there is no next date, so constant_at stays at 3 May.
// The personal item then takes that day as its own creation time, while for a team item the day
// goes into the copy and has_create_at stays false.
TEST_F(TodoOccurrencesTest, PlansByOwnerAndAssignment) {
  auto last_day = Repeating(u"every_day", u"times", u"2024-05-03", {2024, 5, 1});
  last_day.constant_times = 3;
  auto plain = Repeating(u"", u"", u"", {});
  // A value that no date in this test produces, so the copy of the team item shows that it took
  // its creation time from the item.
  plain.create_at = 777;
  auto team = plain;
  team.item = ItemIdInfoType{true, u"", u"T", u"t"};
  team.notify_user_ids = u"all";
  auto finished_part = team;
  // The account is already among those who finished, so it has nothing left to complete and gets
  // no plan.
  finished_part.over_user_ids = u"x," + kAccount;
  auto others = team;
  others.notify_user_ids = u"x,y";
  auto team_last = last_day;
  team_last.item = team.item;
  team_last.notify_user_ids = kAccount;

  const struct {
    const char* name;
    TodoItemData::ItemCommonExData item;
    bool ok;
    // The defaults let the refused cases give only a name, an item and false. The loop stops at
    // the result for those and never compares the other fields.
    bool has_do_info = false, has_constant_at = false, has_create_at = false;
    std::string constant_at{};
    int64_t create_at = 0;
    std::vector<int64_t> copies{};  // create_at of each done copy
  } cases[] = {
      {"personal without repeat", plain, true, true, false, false, "", 0, {}},
      {"last occurrence, personal",
       last_day,
       true,
       true,
       true,
       true,
       "2024-05-03",
       T(2024, 5, 3) * 1000000,
       {}},
      {"assigned to all", team, true, true, false, false, "", 0, {777}},
      {"my part finished", finished_part, false},
      {"assigned to others", others, false},
      {"last occurrence, my part",
       team_last,
       true,
       true,
       true,
       false,
       "2024-05-03",
       0,
       {T(2024, 5, 3) * 1000000}},
  };
  for (const auto& c : cases) {
    TodoItemDoPlan plan;
    EXPECT_EQ(MakeTodoItemDoPlanAt(c.item, {2024, 5, 3}, 900, &plan), c.ok) << c.name;
    if (!c.ok) continue;
    EXPECT_EQ(plan.has_do_info, c.has_do_info) << c.name;
    EXPECT_EQ(plan.has_constant_at, c.has_constant_at) << c.name;
    EXPECT_EQ(plan.has_create_at, c.has_create_at) << c.name;
    EXPECT_EQ(Text(plan.constant_at), c.constant_at) << c.name;
    EXPECT_EQ(plan.create_at, c.create_at) << c.name;
    std::vector<int64_t> copies;
    for (const auto& o : plan.occurrences) {
      copies.push_back(o.create_at);
      EXPECT_EQ(o.done_at, 900) << c.name;
    }
    EXPECT_EQ(copies, c.copies) << c.name;
  }
  // An item that is already done cannot be completed a second time.
  auto done = plain;
  done.done = u"on";
  TodoItemDoPlan plan;
  EXPECT_FALSE(MakeTodoItemDoPlanAt(done, {2024, 5, 3}, 900, &plan));
}

// Standing at 7 May with today at 10 May, the item is behind by 7, 8 and 9 May, so the overdue
// count is 3 and the latest occurrence is today. The plan moves on to 11 May and keeps the time
// 08:00.
TEST_F(TodoOccurrencesTest, OverdueInfoCatchesUpToToday) {
  auto daily = Repeating(u"every_day", u"never", u"2024-05-07 08:00:00", {2024, 5, 1});
  daily.notify_sms = u"on";
  daily.notify_hour = 8;
  TodoItemOverdueInfo info;
  ASSERT_TRUE(MakeTodoItemOverdueInfoAt(daily, {2024, 5, 10}, 100, &info));
  EXPECT_EQ(Show(info.current), "2024-5-7");
  EXPECT_EQ(Show(info.latest), "2024-5-10");
  EXPECT_EQ(info.plan.overdue_count, 3u);
  EXPECT_EQ(Text(info.plan.constant_at), "2024-05-11 08:00:00");

  ASSERT_TRUE(MakeTodoItemOverdueInfoAt(daily, {2024, 5, 2}, 100, &info));
  EXPECT_EQ(Show(info.latest), "2024-5-7") << "a future occurrence is its own latest";
  EXPECT_EQ(info.plan.overdue_count, 0u);

  // An item without a repeat and without a date takes today as both its current and its latest
  // occurrence.
  auto plain = Repeating(u"", u"", u"", {});
  ASSERT_TRUE(MakeTodoItemOverdueInfoAt(plain, {2024, 5, 2}, 100, &info));
  EXPECT_EQ(Show(info.current) + " " + Show(info.latest), "2024-5-2 2024-5-2");
  // A repeating item needs a current occurrence to measure from, so an empty one makes the call
  // fail instead of using today.
  daily.constant_at.clear();
  EXPECT_FALSE(MakeTodoItemOverdueInfoAt(daily, {2024, 5, 2}, 100, &info));
}

}  // namespace
}  // namespace zettrapad::test

namespace zettrapad::test {
namespace {

// Builds a team item that stands at 6 May, a Monday. ids is the comma-separated list of assignees,
// and extra is the JSON text with the progress of each. An empty pattern gives an assigned item
// without a repeat.
TodoItemData::ItemCommonExData Assigned(const std::u16string& pattern, const std::u16string& ids,
                                        const std::u16string& extra) {
  TodoItemData::ItemCommonExData item = Repeating(pattern, u"never", u"2024-05-06", {2024, 5, 6});
  item.item = ItemIdInfoType{true, u"", u"T", u"t"};
  item.constant_days_of_week = 1;  // Mondays
  item.notify_user_ids = ids;
  item.assignment_extra_data = extra;
  return item;
}

using TodoAssignmentTest = TodoOccurrencesTest;

// A record has to survive writing and reading unchanged. The reader refuses a missing progress
// list, a list of the wrong type, and an entry without its date. An empty default date is valid
// and serves items without a repeat.
TEST_F(TodoAssignmentTest, RecordReadsStrictly) {
  const std::u16string made = MakeAssignmentExtraDataJson(u"2024-05-06");
  EXPECT_EQ(Text(made), R"({"default_constant_at":"2024-05-06","progress":[]})");
  TodoItemData::AssignmentExtraDataInfo info;
  ASSERT_TRUE(ParseAssignmentExtraData(&info, made));
  EXPECT_EQ(Text(info.default_constant_at), "2024-05-06");
  info.progress.push_back({u"a", u"2024-05-13"});
  TodoItemData::AssignmentExtraDataInfo back;
  ASSERT_TRUE(ParseAssignmentExtraData(&back, WriteJsonText(info)));
  EXPECT_EQ(back, info);

  const struct {
    const char16_t* text;
    bool ok;
  } texts[] = {{uR"({"default_constant_at":"x"})", false},
               {uR"({"default_constant_at":"x","progress":{}})", false},
               {uR"({"default_constant_at":"x","progress":[{"user_id":"a"}]})", false},
               {u"not json", false},
               {uR"({"default_constant_at":"","progress":[]})", true}};
  for (const auto& c : texts) {
    // Starts from a filled record, so a reader that failed halfway after changing a field would be
    // noticed.
    TodoItemData::AssignmentExtraDataInfo read = info;
    EXPECT_EQ(ParseAssignmentExtraData(&read, c.text), c.ok) << Text(c.text);
    if (!c.ok) {
      EXPECT_EQ(read, info) << "untouched";
    }
  }
}

// Only b has a progress entry and stands at 13 May. a and c have none, so both count from the
// default of 6 May.
TEST_F(TodoAssignmentTest, StatesProgressAndWhoStandsForTheItem) {
  const std::u16string extra =
      uR"({"default_constant_at":"2024-05-06","progress":[{"user_id":"b","constant_at":"2024-05-13"}]})";
  auto weekly = Assigned(u"every_week", u"a,b,c", extra);

  std::u16string picked;
  ASSERT_TRUE(PickAssignmentUser(weekly, &picked));
  // a and c are equally far behind, and a comes first in the list.
  EXPECT_EQ(Text(picked), "a") << "furthest behind, pending first";
  EXPECT_EQ(Text(GetAssignmentConstantAtOfUser(weekly, u"b")), "2024-05-13");
  EXPECT_EQ(Text(GetAssignmentConstantAtOfUser(weekly, u"c")), "2024-05-06");
  AssignmentProgressSummary summary;
  ASSERT_TRUE(GetAssignmentProgressSummary(&summary, weekly, {2024, 5, 13}));
  // a and c stand at the same date, so the one finished assignee is b.
  EXPECT_EQ(summary.finished_count, 1);
  EXPECT_EQ(summary.assignee_count, 3);
  EXPECT_FALSE(summary.i_am_assignee);

  // The base of the listing: the assignee still behind, or the chosen member's own.
  EXPECT_EQ(Text(GetTodoItemOccurrenceBase(weekly, {true, u""})), "2024-05-06");
  EXPECT_EQ(Text(GetTodoItemOccurrenceBase(weekly, {false, u"b"})), "2024-05-13");
  EXPECT_EQ(Text(GetTodoItemOccurrenceBase(weekly, {false, u""})), "2024-05-06");
  std::vector<DateIdInfo> dates;
  ASSERT_TRUE(
      ListTodoItemOccurrenceDates(&dates, weekly, {{2024, 5, 1}, {2024, 5, 20}}, {false, u"b"}));
  // b has already passed 6 May, so the listing starts at 13 May. The next Monday after 20 May is
  // outside the range.
  EXPECT_EQ(Show(dates), "2024-5-13 2024-5-20");

  // Without a repeat there is no date to move to, so the mere presence of an entry marks the part
  // as finished. That leaves b as the one to stand for the item.
  auto plain = Assigned(
      u"", u"a,b", uR"({"default_constant_at":"","progress":[{"user_id":"a","constant_at":""}]})");
  ASSERT_TRUE(GetAssignmentProgressSummary(&summary, plain, {2024, 5, 13}));
  EXPECT_EQ(summary.finished_count, 1);
  EXPECT_EQ(summary.assignee_count, 2);
  ASSERT_TRUE(PickAssignmentUser(plain, &picked));
  EXPECT_EQ(Text(picked), "b");

  // Unreadable progress is handled in two ways. Questions about a date fall back to the item's own
  // constant_at, while picking a user and summing up progress fail.
  auto broken = Assigned(u"every_week", u"a,b", u"{broken");
  EXPECT_EQ(Text(GetAssignmentConstantAtOfUser(broken, u"a")), "2024-05-06");
  EXPECT_FALSE(PickAssignmentUser(broken, &picked));
  EXPECT_FALSE(GetAssignmentProgressSummary(&summary, broken, {2024, 5, 13}))
      << "unreadable: assigned without progress";
  EXPECT_EQ(Text(GetTodoItemOccurrenceBase(broken, {true, u""})), "2024-05-06");
  AssignmentStates states;
  // States are built per named assignee, and the word all names none, so the call fails.
  EXPECT_FALSE(BuildAssignmentStates(&states, Assigned(u"every_week", u"all", extra)));
  // A single progress date that cannot be read refuses the whole record.
  EXPECT_FALSE(BuildAssignmentStates(
      &states,
      Assigned(
          u"every_week", u"a",
          uR"({"default_constant_at":"2024-05-06","progress":[{"user_id":"a","constant_at":"later"}]})")));
  ASSERT_TRUE(BuildAssignmentStates(&states, Assigned(u"every_week", u"a,,b", extra)));
  EXPECT_EQ(states.states.size(), 2u) << "an empty part of the list is no assignee";

  // The account is listed but has no progress entry, so its date is the default of 6 May. For
  // weekly, which does not list the account, the date passed in comes back.
  auto mine = Assigned(u"every_week", u"a," + kAccount, extra);
  EXPECT_TRUE(IsTodoItemAssignedToMe(mine));
  EXPECT_EQ(Show(GetMyAssignmentDate(mine, {2024, 6, 1})), "2024-5-6");
  EXPECT_EQ(Show(GetMyAssignmentDate(weekly, {2024, 6, 1})), "2024-6-1");
}

}  // namespace
}  // namespace zettrapad::test
