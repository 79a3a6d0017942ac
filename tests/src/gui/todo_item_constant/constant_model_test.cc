// The repeat editor's model without its window: the rule checks of stored
// records, the cleared record, loading records (with repairs) and confirming
// them, and the page helpers' texts and calendars.
#include "src/gui/todo_item_constant/constant_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "src/gui/todo_item_constant/constant_rules.h"
#include "src/tool/time/lunar_calendar.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/gui/todo_item_constant/constant_test_values.h"

namespace zettrapad::test {
namespace {

// A record every check passes, as the editor writes an every-day repeat.
ConstantData GoodRecord() {
  // Fields of several patterns are filled at once, so the same record can be handed to each
  // pattern's rule check and a case needs to spoil only the field it is about.
  ConstantData d;
  d.notify_sms = u"off";
  d.notify_desktop_popup = u"on";
  d.notify_mobile_popup = u"off";
  d.notify_year = 2021;
  d.notify_month = 5;
  d.notify_day = 6;
  d.notify_hour = 8;
  d.notify_minute = 30;
  d.notify_user_ids = Uid(u'a');
  d.notify_predefined_aheads = u"right";
  d.constant_pattern = u"every_day";
  // The three numbers are bit masks with the lowest bit set: Monday, the 1st of the month and
  // January. Wednesday would be bit 2, so Monday with Wednesday is stored as 5.
  d.constant_days_of_week = 1;
  d.constant_days_of_month = 1;
  d.constant_months_of_year = 1;
  d.constant_days_of_year = u"02-03";
  d.constant_dates = u"2021-01-02";
  // The start, the reminder date and constant_at name the same day, so loading this record as an
  // every-day repeat finds nothing to swap and no repeats already used up. Tests that want a
  // repair move one of them away.
  d.constant_year_from = 2021;
  d.constant_month_from = 5;
  d.constant_day_from = 6;
  d.constant_over_pattern = u"never";
  d.constant_at = u"2021-05-06 08:30:00";
  return d;
}

// Collects the program's log lines while a test runs and wraps loading and confirming, so that a
// test reads as record in, state changed, record or message out.
class ConstantModelTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The observer captures this fixture and sees every line the log reports; just those
    // containing LV_APP are kept, so lines of other kinds don't disturb the counts the tests make.
    nbase::Log::SetObserverForTesting([this](const std::string& line) {
      if (line.find("LV_APP") != std::string::npos) app_lines_.push_back(line);
    });
  }
  void TearDown() override {
    // The observer holds a pointer to the fixture, so it is removed before the fixture goes away;
    // a later log line would otherwise write into a destroyed vector.
    nbase::Log::SetObserverForTesting({});
    GuiTest::TearDown();
  }

  // A null data stands for an item without a stored repeat, and null members for a personal item
  // rather than a team's. The reference is the moment from which defaults and next dates are
  // worked out.
  ConstantEditState Load(const ConstantData* data, int64_t reference,
                         const std::vector<TeamCrewData>* members = nullptr) {
    ConstantEditState state;
    LoadConstantState(members, data, &reference, &state);
    return state;
  }

  // Confirm that must succeed.
  ConstantData Confirm(const ConstantEditState& state) {
    ConstantData out;
    std::u16string message;
    // EXPECT is used because ASSERT macros can't be used in a function that returns a value. After
    // a failure the test goes on with whatever the result holds, and the refusal text is printed
    // to explain it.
    EXPECT_TRUE(ComputeConstantResult(state, &out, &message)) << Text(message);
    return out;
  }
  // The counterpart of Confirm: the state must be refused, and the message meant for the user is
  // handed back for comparison.
  std::u16string Refusal(const ConstantEditState& state) {
    ConstantData out;
    std::u16string message;
    EXPECT_FALSE(ComputeConstantResult(state, &out, &message));
    return message;
  }

  // Makes one ordinary member per letter and keeps the given order, so a test can pass letters
  // unsorted and check that the model sorts the ids itself.
  static std::vector<TeamCrewData> Members(const std::vector<char16_t>& letters) {
    std::vector<TeamCrewData> members;
    for (char16_t c : letters) {
      TeamCrewData m;
      m.user_id = Uid(c);
      m.nickname = std::u16string(u"n") + c;
      m.team_role = u"team_member";
      members.push_back(m);
    }
    return members;
  }

  // Lines pile up over the whole test, including those logged while loading. A test that counts
  // them clears the vector just before the step it measures.
  std::vector<std::string> app_lines_;
};

// The checks look at the form and range of stored fields, not at whether a date exists: 02-30
// passes even as a solar month-day, and weekday mask 128 passes although no weekday has that bit.
// Such records are dealt with when loading or confirming.
TEST_F(ConstantModelTest, RuleChecksLogTheFirstBrokenRuleOnce) {
  struct Case {
    const char* what;
    std::function<void(ConstantData*)> change;
    std::function<bool(const ConstantData&)> check;
    bool passes;
    const char* logged;  // part of the one line of a failure
  } cases[] = {
      {"good remind", [](ConstantData*) {}, CheckRemindRules, true, ""},
      {"sms switch", [](ConstantData* d) { d->notify_sms = u"On"; }, CheckRemindRules, false,
       "notify_sms：On"},
      {"mobile switch", [](ConstantData* d) { d->notify_mobile_popup.clear(); }, CheckRemindRules,
       false, "notify_mobile_popup："},
      {"hour 24", [](ConstantData* d) { d->notify_hour = 24; }, CheckRemindRules, false,
       "notify_hour：24"},
      {"minute -1", [](ConstantData* d) { d->notify_minute = -1; }, CheckRemindRules, false,
       "notify_minute：-1"},
      {"personal has no recipients", [](ConstantData* d) { d->notify_user_ids.clear(); },
       CheckRemindRules, false, "notify_user_ids："},
      {"all recipients", [](ConstantData* d) { d->notify_user_ids = u"all"; }, CheckRemindRules,
       true, ""},
      {"two recipients", [](ConstantData* d) { d->notify_user_ids = Uid(u'a') + u"," + Uid(u'b'); },
       CheckRemindRules, true, ""},
      {"recipient with a space",
       [](ConstantData* d) { d->notify_user_ids = Uid(u'a') + u", " + Uid(u'b'); },
       CheckRemindRules, false, "notify_user_ids"},
      {"two aheads", [](ConstantData* d) { d->notify_predefined_aheads = u"1h 1d"; },
       CheckRemindRules, true, ""},
      {"ahead 1H", [](ConstantData* d) { d->notify_predefined_aheads = u"1H"; }, CheckRemindRules,
       false, "notify_predefined_aheads：1H"},
      {"ahead 2h", [](ConstantData* d) { d->notify_predefined_aheads = u"right 2h"; },
       CheckRemindRules, false, "notify_predefined_aheads：right 2h"},
      {"no ahead", [](ConstantData* d) { d->notify_predefined_aheads.clear(); }, CheckRemindRules,
       false, "notify_predefined_aheads"},
      {"at with time", [](ConstantData*) {}, CheckEveryDayPatternRules, true, ""},
      {"at date only", [](ConstantData* d) { d->constant_at = u"2021-05-06"; },
       CheckEveryDayPatternRules, true, ""},
      {"at 2021-5-6", [](ConstantData* d) { d->constant_at = u"2021-5-6"; },
       CheckEveryDayPatternRules, false, "constant_at：2021-5-6"},
      {"at 8:30", [](ConstantData* d) { d->constant_at = u"2021-05-06 8:30"; },
       CheckEveryDayPatternRules, false, "constant_at"},
      {"at with T", [](ConstantData* d) { d->constant_at = u"2021-05-06T08:30:00"; },
       CheckEveryDayPatternRules, false, "constant_at"},
      {"at 1999", [](ConstantData* d) { d->constant_at = u"1999-12-31"; },
       CheckEveryDayPatternRules, false, "constant_at：1999-12-31"},
      {"from year", [](ConstantData* d) { d->constant_year_from = 1999; },
       CheckEveryDayPatternRules, false, "constant_year_from：1999"},
      {"from day", [](ConstantData* d) { d->constant_day_from = 32; }, CheckEveryWeekPatternRules,
       false, "constant_day_from：32"},
      {"empty end", [](ConstantData* d) { d->constant_over_pattern.clear(); },
       CheckEveryMonthPatternRules, false, "constant_over_pattern："},
      {"end date 2100",
       [](ConstantData* d) {
         // The end date is looked at only when the record ends by date, so the pattern is switched
         // along with it. Month and day are valid, which leaves the year 2100 as the one broken
         // rule.
         d->constant_over_pattern = u"date";
         d->constant_year_to = 2100;
         d->constant_month_to = 1;
         d->constant_day_to = 1;
       },
       CheckEveryDayPatternRules, false, "constant_year_to：2100"},
      {"end never ignores the end date", [](ConstantData* d) { d->constant_year_to = 2100; },
       CheckEveryDayPatternRules, true, ""},
      {"negative count", [](ConstantData* d) { d->constant_times = -1; }, CheckEveryDayPatternRules,
       false, "-1"},
      {"no weekday", [](ConstantData* d) { d->constant_days_of_week = 0; },
       CheckEveryWeekPatternRules, false, "constant_days_of_week：0"},
      {"weekday beyond Sunday", [](ConstantData* d) { d->constant_days_of_week = 128; },
       CheckEveryWeekPatternRules, true, ""},
      {"no month", [](ConstantData* d) { d->constant_months_of_year = 0; },
       CheckEveryMonthPatternRules, false, "constant_months_of_year"},
      {"no month day", [](ConstantData* d) { d->constant_days_of_month = 0; },
       CheckEveryMonthPatternRules, false, "constant_days_of_month：0"},
      {"two dates", [](ConstantData* d) { d->constant_dates = u"2021-01-02 2021-03-04"; },
       CheckDatePatternRules, true, ""},
      {"dates trailing space", [](ConstantData* d) { d->constant_dates = u"2021-01-02 "; },
       CheckDatePatternRules, false, "constant_dates"},
      {"dates double space", [](ConstantData* d) { d->constant_dates = u"2021-01-02  2021-03-04"; },
       CheckDatePatternRules, false, "constant_dates"},
      {"dates comma", [](ConstantData* d) { d->constant_dates = u"2021-01-02,2021-03-04"; },
       CheckDatePatternRules, false, "constant_dates"},
      {"02-30 solar", [](ConstantData* d) { d->constant_days_of_year = u"02-30"; },
       CheckEverySolarYearPatternRules, true, ""},
      {"02-30 lunar", [](ConstantData* d) { d->constant_days_of_year = u"02-30"; },
       CheckEveryLunarYearPatternRules, true, ""},
      {"13-01", [](ConstantData* d) { d->constant_days_of_year = u"13-01"; },
       CheckEverySolarYearPatternRules, false, "constant_days_of_year：13-01"},
      {"2-3", [](ConstantData* d) { d->constant_days_of_year = u"2-3"; },
       CheckEveryLunarYearPatternRules, false, "constant_days_of_year：2-3"},
      {"once", [](ConstantData*) {}, CheckOncePatternRules, true, ""},
      {"once year", [](ConstantData* d) { d->notify_year = 2100; }, CheckOncePatternRules, false,
       "notify_year：2100"},
      {"once day", [](ConstantData* d) { d->notify_day = 0; }, CheckOncePatternRules, false,
       "notify_day：0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh good record, so the change of one case can't make a later one
    // fail for the wrong reason.
    ConstantData d = GoodRecord();
    c.change(&d);
    // The lines of the previous case are dropped here; otherwise the count of exactly one line
    // would fail from the second broken case on.
    app_lines_.clear();
    EXPECT_EQ(c.check(d), c.passes);
    if (c.passes) {
      EXPECT_TRUE(app_lines_.empty());
    } else {
      // This has to be an ASSERT, since the next line reads element 0, which doesn't exist when
      // nothing was logged.
      ASSERT_EQ(app_lines_.size(), 1u);
      EXPECT_NE(app_lines_[0].find(c.logged), std::string::npos) << app_lines_[0];
    }
  }
  // End patterns are compared with case, like the switches and the advance keys in the table
  // above.
  EXPECT_TRUE(IsValidOverPattern(u"times"));
  EXPECT_FALSE(IsValidOverPattern(u"Times"));
}

TEST_F(ConstantModelTest, ResetClearsEverythingButTheRecipients) {
  ConstantData d = GoodRecord();
  // These two fields are empty or zero in the good record, so they are filled first; otherwise the
  // test couldn't tell whether Reset clears them.
  d.notify_custom_aheads = u"x";
  d.constant_times = 4;
  d.Reset();
  // Whatever is not set below keeps the default of a new record. Reset therefore has to bring the
  // repeat fields back to those defaults, while the schedule gets switches spelled off and the
  // date 2000-01-01.
  ConstantData expected;
  expected.notify_sms = expected.notify_desktop_popup = expected.notify_mobile_popup = u"off";
  expected.notify_year = 2000;
  expected.notify_month = 1;
  expected.notify_day = 1;
  expected.notify_user_ids = Uid(u'a');
  using Schedule = const TodoItemScheduleData&;
  using Repeat = const TodoItemRepeatData&;
  // The record is compared through its two base parts separately, so a failure tells whether the
  // schedule or the repeat was not cleared.
  EXPECT_TRUE(static_cast<Schedule>(d) == static_cast<Schedule>(expected));
  EXPECT_TRUE(static_cast<Repeat>(d) == static_cast<Repeat>(expected));
  EXPECT_EQ(d.notify_user_ids, Uid(u'a'));
}

TEST_F(ConstantModelTest, WithoutRecordTheDateOfReferenceIsConfirmed) {
  // With no record the state offers a repeat on the reference day alone with the reminder off.
  // That is why constant_at below is a bare date without a time.
  ConstantData personal = Confirm(Load(nullptr, At(2021, 5, 6)));
  EXPECT_EQ(personal.constant_pattern, u"date");
  EXPECT_EQ(personal.constant_dates, u"2021-05-06");
  EXPECT_EQ(personal.constant_at, u"2021-05-06");
  // Joining the three switches checks all of them in one comparison; a single one left on or empty
  // changes the text.
  EXPECT_EQ(personal.notify_sms + personal.notify_desktop_popup + personal.notify_mobile_popup,
            u"offoffoff");
  EXPECT_EQ(personal.notify_hour, 0);
  EXPECT_EQ(personal.notify_user_ids, kAccount);

  // Hash-map order must not change the text: ascending ids.
  std::vector<TeamCrewData> members = Members({u'c', u'a', u'b'});
  ConstantData team = Confirm(Load(nullptr, At(2021, 5, 6), &members));
  EXPECT_EQ(team.notify_user_ids, Uid(u'a') + u"," + Uid(u'b') + u"," + Uid(u'c'));
}

// Recipients are confirmed as an explicit list of current members: the stored word all is spelled
// out into ids, and an empty list stays empty instead of being filled with everybody.
TEST_F(ConstantModelTest, TeamRecipientsFollowTheRecord) {
  std::vector<TeamCrewData> members = Members({u'a', u'b', u'c'});
  struct Case {
    std::u16string stored;
    std::u16string confirmed;
  } cases[] = {
      {u"", u""},
      {Uid(u'c') + u"," + Uid(u'x'), Uid(u'c')},  // a member who left is dropped
      {u"all", Uid(u'a') + u"," + Uid(u'b') + u"," + Uid(u'c')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.stored));
    ConstantData d = GoodRecord();
    d.notify_user_ids = c.stored;
    EXPECT_EQ(Confirm(Load(&d, At(2021, 5, 6), &members)).notify_user_ids, c.confirmed);
  }
}

// Of the four entries, 2024-01-05 lies before the record's next date 2024-02-10 and bad is no
// date, so both go. The next date itself is kept, and the rest come out in ascending order
// although they were stored out of order.
TEST_F(ConstantModelTest, DateRecordDropsDatesBeforeItsNextDate) {
  ConstantData d = GoodRecord();
  d.constant_pattern = u"date";
  d.constant_dates = u"2024-01-05 2024-03-01 2024-02-10 bad";
  d.constant_at = u"2024-02-10 08:00:00";
  ConstantEditState state = Load(&d, At(2021, 5, 6));
  EXPECT_EQ(state.dates, (std::set<std::u16string>{u"2024-02-10", u"2024-03-01"}));
  ConstantData out = Confirm(state);
  EXPECT_EQ(out.constant_dates, u"2024-02-10 2024-03-01");
  // The time comes from the reminder's hour and minute, 8 and 30, not from the 08:00:00 stored in
  // constant_at: confirming builds this field anew.
  EXPECT_EQ(out.constant_at, u"2024-02-10 08:30:00");

  // Nothing left: the next date alone.
  d.constant_dates = u"2024-01-05";
  EXPECT_EQ(Load(&d, At(2021, 5, 6)).dates, (std::set<std::u16string>{u"2024-02-10"}));
}

TEST_F(ConstantModelTest, EveryDayRecordsAreRepaired) {
  ConstantData d = GoodRecord();
  // With this switch off no reminder channel is left on, so the confirmed constant_at carries no
  // time.
  d.notify_desktop_popup = u"off";
  d.constant_over_pattern = u"date";
  d.constant_year_to = 2021;
  d.constant_month_to = 5;
  d.constant_day_to = 1;
  // The stored start 2021-05-06 lies after the stored end 2021-05-01. Loading exchanges the two
  // instead of dropping one, so the repeat runs from the 1st to the 6th.
  ConstantEditState swapped = Load(&d, At(2021, 5, 6));
  EXPECT_EQ(swapped.every_day_start, u"2021-05-01");
  EXPECT_EQ(swapped.every_day_end.end_date, u"2021-05-06");
  ConstantData out = Confirm(swapped);
  EXPECT_EQ(out.constant_at, u"2021-05-01");
  EXPECT_EQ(out.constant_day_to, 6);

  struct Case {
    int64_t stored;
    int loaded;
  } counts[] = {{10, 7}, {0, 1}, {500, 100}};
  for (const Case& c : counts) {
    SCOPED_TRACE(c.stored);
    ConstantData t = GoodRecord();
    t.constant_over_pattern = u"times";
    t.constant_times = c.stored;
    t.constant_year_from = 2024;
    t.constant_month_from = 1;
    // For the count of 10 the repeat starts on 1 January while its next date is the 4th: the 1st,
    // 2nd and 3rd are used up and 7 remain. The other counts start on the 4th itself, so nothing
    // is subtracted and only the limits act.
    t.constant_day_from = c.stored == 10 ? 1 : 4;
    t.constant_at = u"2024-01-04";
    ConstantEditState state = Load(&t, At(2021, 5, 6));
    EXPECT_EQ(state.every_day_end.times, c.loaded);
    EXPECT_EQ(Confirm(state).constant_times, c.loaded);
  }
}

// A record that breaks several rules still opens, each bad field being replaced on its own. The
// logged lines stay at one per check, although both the weekdays and the end are broken for the
// week and the hour, minute and advances for the reminder.
TEST_F(ConstantModelTest, BrokenRecordsOpenWithRepairs) {
  ConstantData d = GoodRecord();
  d.constant_pattern = u"every_week";
  d.constant_days_of_week = -3;
  d.constant_over_pattern = u"sometimes";
  d.notify_hour = 40;
  d.notify_minute = -2;
  d.notify_predefined_aheads = u"2h  1d";
  app_lines_.clear();
  ConstantEditState state = Load(&d, At(2024, 3, 18));  // a Monday
  EXPECT_EQ(app_lines_.size(), 2u);                     // the week check and the reminder check
  EXPECT_EQ(state.pattern, u"every_week");
  // The negative mask is replaced by the weekday of the reference. It is a Monday, hence bit 0 and
  // the value 1; another reference day would need another value here.
  EXPECT_EQ(state.weekdays, 1);
  EXPECT_EQ(state.every_week_end.over_pattern, u"never");
  // Hour and minute are pulled to the nearest allowed value, 40 to 23 and -2 to 0, rather than
  // reset to a default.
  EXPECT_EQ(state.hour, 23);
  EXPECT_EQ(state.minute, 0);
  // The unknown advance 2h and the empty piece between the two spaces are skipped, and the
  // readable 1d survives.
  EXPECT_EQ(state.aheads, (std::set<std::u16string>{u"1d"}));

  ConstantData unknown = GoodRecord();
  unknown.constant_pattern = u"every_hour";
  EXPECT_EQ(Load(&unknown, At(2024, 3, 18)).pattern, u"date");

  ConstantData solar = GoodRecord();
  solar.constant_pattern = u"every_lunar_year";
  // Neither entry can be a lunar month-day: lunar months have at most 30 days, and there is no
  // month 13. With both dropped, the lunar date of the reference day takes their place, so the set
  // isn't left empty.
  solar.constant_days_of_year = u"02-31 13-01";
  LunarDate lunar;
  ASSERT_TRUE(SolarDateToLunarDate(2024, 3, 18, &lunar));
  EXPECT_EQ(
      Load(&solar, At(2024, 3, 18)).lunar_days,
      (std::set<std::u16string>{nbase::FormatWideString(u"%02d-%02d", lunar.month, lunar.day)}));
}

// The next date is the first day on or after the reference that fits the chosen pattern, so the
// reference day counts when it fits.
TEST_F(ConstantModelTest, NextDatesOfThePeriodicPatterns) {
  struct Case {
    const char* what;
    int64_t reference;
    std::function<void(ConstantEditState*)> choose;
    std::u16string constant_at;
  } cases[] = {
      {"Sunday from a Monday", At(2024, 3, 18),
       [](ConstantEditState* s) {
         s->pattern = u"every_week";
         // Bit 6 is Sunday, the last day of a week that begins on Monday. From Monday 18 March the
         // search goes six days on to the 24th.
         s->weekdays = 1 << 6;
       },
       u"2024-03-24"},
      {"the reference day itself", At(2024, 3, 18),
       [](ConstantEditState* s) {
         s->pattern = u"every_week";
         s->weekdays = 1 | (1 << 2);
       },
       u"2024-03-18"},
      {"March and May on the 10th", At(2024, 3, 20),
       [](ConstantEditState* s) {
         s->pattern = u"every_month";
         // Month bits start at January and day bits at the 1st, so these are March, May and the
         // 10th. On 20 March this year's 10 March is over, which leaves 10 May.
         s->months = (1 << 2) | (1 << 4);
         s->month_days = 1 << 9;
       },
       u"2024-05-10"},
      {"29 February from 2023-03-01", At(2023, 3, 1),
       [](ConstantEditState* s) {
         s->pattern = u"every_solar_year";
         // 2023 has no such day, so the search must go on into the leap year 2024 rather than
         // settle for 28 February or 1 March.
         s->solar_days = {u"02-29"};
       },
       u"2024-02-29"},
      {"today's month-day", At(2023, 3, 1),
       [](ConstantEditState* s) {
         s->pattern = u"every_solar_year";
         s->solar_days = {u"01-01", u"03-01"};
       },
       u"2023-03-01"},
      {"solar wraps to next year", At(2023, 12, 20),
       [](ConstantEditState* s) {
         s->pattern = u"every_solar_year";
         // On 20 December both days of 2023 are over. The earliest of the next year wins, which is
         // 5 March and not 1 November.
         s->solar_days = {u"03-05", u"11-01"};
       },
       u"2024-03-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loading without a record gives a state that can be confirmed as it stands; the case then
    // sets only the pattern and its own days.
    ConstantEditState state = Load(nullptr, c.reference);
    c.choose(&state);
    ConstantData out = Confirm(state);
    EXPECT_EQ(out.constant_at, c.constant_at);
    EXPECT_EQ(out.constant_pattern, state.pattern);
  }
}

// A chosen lunar month-day doesn't say whether it means the ordinary or the leap month. When the
// ordinary month is too short for the day, the leap month of the same number supplies it.
TEST_F(ConstantModelTest, LunarSearchFallsBackToTheLeapMonth) {
  // A year whose leap month has the 30th its ordinary twin lacks.
  int year = 0, month = 0;
  for (int y = 2001; y < 2099 && year == 0; ++y) {
    int leap = LunarLeapMonth(y);
    // The ordinary month must have 29 days and its leap month 30. Were both to have 30, the search
    // would stop at the ordinary month and the fallback would go untested.
    if (leap != 0 && LunarMonthDays(y, leap) == 29 && LunarLeapMonthDays(y) == 30) {
      year = y;
      month = leap;
    }
  }
  ASSERT_NE(year, 0);
  // The search starts on the first day of that lunar year, so the sought 30th is still ahead. The
  // last argument chooses the ordinary month here and the leap month for the expected date below.
  DateTime first = DateTime::FromSeconds(LunarToSolarSeconds(year, 1, 1, 10, 0, false));
  ConstantEditState state = Load(nullptr, first.ToSeconds());
  state.pattern = u"every_lunar_year";
  state.lunar_days = {nbase::FormatWideString(u"%02d-30", month)};
  DateTime expected = DateTime::FromSeconds(LunarToSolarSeconds(year, month, 30, 0, 0, true));
  ConstantData out = Confirm(state);
  EXPECT_EQ(out.constant_at, expected.ToDateText());
  // The stored month-day stays as chosen, with no mark of the leap month; only constant_at shows
  // that the leap month was taken.
  EXPECT_EQ(out.constant_days_of_year, *state.lunar_days.begin());
}

// Each case takes a state that would be confirmed and spoils it in one respect. The expected texts
// are shown to the user, so a changed wording has to be changed here too.
TEST_F(ConstantModelTest, ConfirmRefusesWithOneMessage) {
  struct Case {
    const char* what;
    std::function<void(ConstantEditState*)> choose;
    std::u16string message;
  } cases[] = {
      {"no date", [](ConstantEditState* s) { s->dates.clear(); }, u"请选择重复日期"},
      {"no weekday",
       [](ConstantEditState* s) {
         s->pattern = u"every_week";
         s->weekdays = 0;
       },
       u"请选择每周的哪几天重复"},
      {"no month",
       [](ConstantEditState* s) {
         s->pattern = u"every_month";
         s->months = 0;
       },
       u"请选择月份"},
      {"no month day",
       [](ConstantEditState* s) {
         s->pattern = u"every_month";
         s->month_days = 0;
       },
       u"请选择每月的哪几天重复"},
      {"no lunar day",
       [](ConstantEditState* s) {
         s->pattern = u"every_lunar_year";
         s->lunar_days.clear();
       },
       u"请选择重复日期"},
      {"once without reminder", [](ConstantEditState* s) { s->pattern = u"once"; },
       u"单次重复必须开启提醒"},
      {"hour 24",
       [](ConstantEditState* s) {
         // A freshly loaded state has its reminder off, so it is switched on together with the bad
         // value to make the refusal concern a reminder that is in use.
         s->remind_on = true;
         s->hour = 24;
       },
       u"提醒时间只能设置为0点~23点"},
      {"hour -5",
       [](ConstantEditState* s) {
         s->remind_on = true;
         s->hour = -5;
       },
       u"提醒时间只能设置为0点~23点"},
      {"minute 60",
       [](ConstantEditState* s) {
         s->remind_on = true;
         s->minute = 60;
       },
       u"提醒时间只能设置为0分~59分"},
      {"no advance",
       [](ConstantEditState* s) {
         s->remind_on = true;
         s->aheads.clear();
       },
       u"请选择提前提醒的方式"},
      {"no channel",
       [](ConstantEditState* s) {
         s->remind_on = true;
         s->channels.clear();
       },
       u"请选择提醒的方式"},
      {"February 30 and 31",
       [](ConstantEditState* s) {
         s->pattern = u"every_month";
         s->months = 1 << 1;
         // Bits 29 and 30 are the 30th and the 31st. With February as the only month neither day
         // can ever come, which has a message of its own.
         s->month_days = (1 << 29) | (1 << 30);
       },
       u"只选择2月30号和31号，重复日期不存在，请重新编辑"},
      {"April and September 31",
       [](ConstantEditState* s) {
         s->pattern = u"every_month";
         // April and September both end on the 30th. The message lists all four months of 30 days
         // whichever of them are chosen.
         s->months = (1 << 3) | (1 << 8);
         s->month_days = 1 << 30;
       },
       u"只选择4月、6月、9月、11月的31号，重复日期不存在，请重新编辑"},
      {"February and April 31",
       [](ConstantEditState* s) {
         s->pattern = u"every_month";
         // February mixed with a month of 30 days fits neither of the two special messages, so the
         // search runs out of years and the general out-of-range text appears.
         s->months = (1 << 1) | (1 << 3);
         s->month_days = 1 << 30;
       },
       u"下一个重复日期已超出范围(2000年~2099年)，请重新编辑"},
      {"solar February 30 never comes",
       [](ConstantEditState* s) {
         s->pattern = u"every_solar_year";
         // The month-day can be read, unlike x-y in the next case, so it is refused only because
         // no year up to 2099 contains it.
         s->solar_days = {u"02-30"};
       },
       u"下一个重复日期已超出范围(2000年~2099年)，请重新编辑"},
      {"unreadable month-day",
       [](ConstantEditState* s) {
         s->pattern = u"every_solar_year";
         s->solar_days = {u"x-y"};
       },
       u"发现无法解析的日期，请删除后重新编辑"},
      {"date beyond 2099", [](ConstantEditState* s) { s->dates = {u"2100-01-01"}; },
       u"下一个重复日已超出最大日期范围（2000年~2099年），请重新编辑"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConstantEditState state = Load(nullptr, At(2024, 3, 18));
    c.choose(&state);
    // A refusal must leave the user's choices as they were, so that the editor can go on with
    // them; the copy lets the dates be compared afterwards.
    ConstantEditState before = state;
    EXPECT_EQ(Refusal(state), c.message);
    EXPECT_EQ(state.dates, before.dates);
  }
}

TEST_F(ConstantModelTest, ReminderFieldsOfTheResult) {
  // The last day of the supported range is used on purpose: 2099-12-31 at 23:59 must still be
  // accepted.
  ConstantEditState state = Load(nullptr, At(2099, 12, 31));
  state.remind_on = true;
  state.hour = 23;
  state.minute = 59;
  // The set sorts these as 10m, 1d, right, but the result reads right, 10m, 1d. The confirmed text
  // follows the advances' own order from none upwards, not the order of the set.
  state.aheads = {u"1d", u"right", u"10m"};
  state.channels = {u"sms", u"desktop_popup"};
  ConstantData out = Confirm(state);
  EXPECT_EQ(out.constant_at, u"2099-12-31 23:59:00");
  EXPECT_EQ(out.notify_predefined_aheads, u"right 10m 1d");
  EXPECT_EQ(out.notify_sms, u"on");
  EXPECT_EQ(out.notify_desktop_popup, u"on");
  EXPECT_EQ(out.notify_mobile_popup, u"off");
  EXPECT_EQ(out.notify_hour, 23);

  // A stored "once" switches the reminder on.
  ConstantData once = GoodRecord();
  once.constant_pattern = u"once";
  // All three channels are off now, so the reminder is on without any channel. The state opens
  // that way and is refused until a channel is picked.
  once.notify_desktop_popup = u"off";
  once.notify_day = 31;
  once.notify_month = 4;
  ConstantEditState loaded = Load(&once, At(2024, 3, 18));
  EXPECT_TRUE(loaded.remind_on);
  EXPECT_EQ(loaded.pattern, u"once");
  EXPECT_TRUE(loaded.channels.empty());
  EXPECT_EQ(Refusal(loaded), u"请选择提醒的方式");
  loaded.channels = {u"mobile_popup"};
  ConstantData confirmed = Confirm(loaded);
  EXPECT_EQ(confirmed.constant_at, u"2021-05-01 08:30:00");  // April 31 carried into May
  EXPECT_EQ(confirmed.notify_mobile_popup, u"on");
}

TEST_F(ConstantModelTest, PageSteps) {
  ConstantEditState state = Load(nullptr, At(2021, 5, 6));
  // The state already holds the reference day 2021-05-06, so eight more dates fill the limit of
  // nine and the next one is refused without being added.
  for (int day = 1; day <= 8; ++day) {
    EXPECT_EQ(AddSpecifiedDate(&state, nbase::FormatWideString(u"2021-06-%02d", day)), u"");
  }
  EXPECT_EQ(AddSpecifiedDate(&state, u"2021-07-01"), u"指定日期重复的日期不能超过9个");
  EXPECT_EQ(state.dates.size(), 9u);
  // Removing a date frees its place: the very date refused above is now accepted.
  state.dates.erase(u"2021-06-01");
  EXPECT_EQ(AddSpecifiedDate(&state, u"2021-07-01"), u"");

  SetEndDate(&state, u"every_day", u"2021-05-10");
  // The new start lies after the end of 2021-05-10, so the end is pulled along to the same day
  // instead of being left before the start.
  SetEveryDayStart(&state, u"2021-05-20");
  EXPECT_EQ(state.every_day_end.end_date, u"2021-05-20");
  // An end before the start exchanges the two: 2021-04-02 becomes the start and the former start
  // 2021-05-20 becomes the end. The calendar then turns to April to show the new start.
  SetEndDate(&state, u"every_day", u"2021-04-02");
  EXPECT_EQ(state.every_day_start, u"2021-04-02");
  EXPECT_EQ(state.every_day_end.end_date, u"2021-05-20");
  EXPECT_EQ(state.every_day_month.month(), 4);
  // Every pattern keeps an end of its own. The changes to the weekly end leave the every-day end
  // alone, as its text below still shows 20 May.
  SetEndTimes(&state, u"every_week", 5);
  EXPECT_EQ(ConstantEndText(u"every_week", state.every_week_end), u"5周后结束");
  SetEndNever(&state, u"every_week");
  EXPECT_EQ(ConstantEndText(u"every_week", state.every_week_end), u"永不结束");
  EXPECT_EQ(ConstantEndText(u"every_day", state.every_day_end), u"2021年 5月 20日 结束");
  EXPECT_EQ(EveryDayStartText(u"2021-04-02"), u"2021年 4月 2日 开始");
}

// Weeks begin on Sunday, and cells outside the month are filled from its neighbours but not
// enabled. August 2021 begins on a Sunday, so its first cell is already the 1st; May 2021 begins
// on a Saturday, so six days of April come first.
TEST_F(ConstantModelTest, MonthGrids) {
  struct Case {
    int year, month;
    std::u16string first_cell;
    bool first_enabled;
    std::u16string cell36;
    bool sixth_row;
    int enabled;
  } cases[] = {
      {2021, 8, u"2021-08-01", true, u"2021-09-05", false, 31},
      {2021, 2, u"2021-01-31", false, u"2021-03-07", false, 28},
      {2021, 5, u"2021-04-25", false, u"2021-05-30", true, 31},
      {2020, 8, u"2020-07-26", false, u"2020-08-30", true, 31},
      {2015, 2, u"2015-02-01", true, u"2015-03-08", false, 28},
      {2024, 2, u"2024-01-28", false, u"2024-03-03", false, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year * 100 + c.month);
    ConstantMonthGrid grid = BuildConstantMonthGrid(c.year, c.month);
    EXPECT_EQ(grid.cells[0].date, c.first_cell);
    EXPECT_EQ(grid.cells[0].enabled, c.first_enabled);
    // Index 35 is the first cell of the sixth row. That row is shown only when this cell still
    // belongs to the month, as 30 May 2021 does and 5 September, in the grid of August, does not.
    EXPECT_EQ(grid.cells[35].date, c.cell36);
    EXPECT_EQ(grid.show_sixth_row, c.sixth_row);
    int enabled = 0;
    // A bool adds as 0 or 1, so the sum must equal the number of days in the month.
    for (const ConstantCalendarCell& cell : grid.cells) enabled += cell.enabled;
    EXPECT_EQ(enabled, c.enabled);
  }
  EXPECT_EQ(BuildConstantMonthGrid(2021, 8).title, u"2021年 08月");

  // Stepping past either end of the range 2000 to 2099 comes out at the other end, with the day
  // kept.
  DateTime back = StepConstantMonth(DateTime(2000, 1, 15, 0, 0, 0), -1);
  EXPECT_EQ(back.ToDateText(), u"2099-12-15");
  DateTime on = StepConstantMonth(DateTime(2099, 12, 31, 0, 0, 0), 1);
  EXPECT_EQ(on.ToDateText(), u"2000-01-31");
  // February has no 31st, so the day is cut to the month's last one rather than carried into
  // March.
  EXPECT_EQ(StepConstantMonth(DateTime(2021, 3, 31, 0, 0, 0), -1).ToDateText(), u"2021-02-28");
  // The year page has months without a year, so stepping past December or January simply goes
  // round.
  EXPECT_EQ(StepYearPageMonth(12, 1), 1);
  EXPECT_EQ(StepYearPageMonth(1, -1), 12);
}

TEST_F(ConstantModelTest, EveryDayStylesAndMonthTexts) {
  // Three times from 2021-05-06 cover the 6th, 7th and 8th. The start has style 1, the other
  // repeated days style 3, and days before the start or after the last repeat style 2.
  ConstantEndState three{u"times", u"", 3};
  struct Style {
    std::u16string date;
    int style;
  } styles[] = {{u"2021-05-06", 1}, {u"2021-05-07", 3}, {u"2021-05-08", 3},
                {u"2021-05-05", 2}, {u"2021-05-09", 2}, {u"2021-04-30", 2}};
  for (const Style& s : styles) {
    EXPECT_EQ(EveryDayCellStyle(s.date, u"2021-05-06", three), s.style) << Text(s.date);
  }
  EXPECT_EQ(ConstantEndText(u"every_day", three), u"3次后结束");
  // Without an end every later day belongs to the repeat, even in the following year.
  EXPECT_EQ(EveryDayCellStyle(u"2022-01-01", u"2021-05-06", ConstantEndState{u"never"}), 3);

  // Bit 0 is January. Seven months from January to July fit one line, yet January to June with
  // October are also seven and need two, so the break does not depend on the number of months
  // alone.
  struct Lines {
    int months;
    bool single;
    std::u16string line1, line2;
  } lines[] = {
      {0x07f, true, u"1月/2月/3月/4月/5月/6月/7月", u""},
      {0x0ff, false, u"1月/2月/3月/4月/5月/6月/7月", u"8月"},
      {0x23f, false, u"1月/2月/3月/4月/5月/6月", u"10月"},
      {0xe00, true, u"10月/11月/12月", u""},
  };
  for (const Lines& l : lines) {
    ConstantMonthLines got = BuildConstantMonthLines(l.months);
    EXPECT_EQ(got.single_line, l.single) << l.months;
    EXPECT_EQ(got.line1, l.line1) << l.months;
    EXPECT_EQ(got.line2, l.line2) << l.months;
  }
  // The yearly page knows no year, so February offers its 29th at all times.
  EXPECT_EQ(SolarPageMonthDays(2), 29);
  EXPECT_EQ(SolarPageMonthDays(4), 30);
  EXPECT_EQ(ConstantLunarMonthName(11), u"冬月");
  EXPECT_EQ(ConstantLunarMonthName(12), u"腊月");
  EXPECT_EQ(ConstantLunarMonthName(13), u"");
  EXPECT_EQ(ConstantLunarRowText(u"01-20"), u"正月廿十");
  EXPECT_EQ(ConstantLunarRowText(u"12-30"), u"腊月三十");
  EXPECT_EQ(ConstantLunarRowText(u"03-11"), u"三月十一");
  // Earlier calls may have logged something; only the unreadable text below, which has no dash,
  // may account for the single line.
  app_lines_.clear();
  EXPECT_EQ(ConstantLunarRowText(u"0320"), u"");
  EXPECT_EQ(app_lines_.size(), 1u);
}

TEST_F(ConstantModelTest, ReminderSectionTexts) {
  auto label = [](const std::u16string& key) { return u"<" + key + u">"; };
  EXPECT_EQ(JoinAheadLabels({u"1d", u"right"}, label), u"<right> <1d>");
  EXPECT_EQ(JoinChannelLabels({u"sms", u"desktop_popup"}, label), u"<desktop_popup>、<sms>");

  // Only the last two characters count, so 123 gives 23. Text that is not a number gives 0, while
  // -5 stays negative and is left for confirming to refuse as out of range.
  struct Typed {
    std::u16string text;
    int value;
  } typed[] = {{u"1", 1}, {u"012", 12}, {u"123", 23}, {u"a", 0}, {u"0a", 0}, {u"-5", -5}};
  for (const Typed& t : typed) EXPECT_EQ(ParseConstantTimeField(t.text), t.value) << Text(t.text);
  EXPECT_EQ(FormatConstantTimeField(1), u"01");

  std::vector<TeamCrewData> members = Members({u'd', u'b', u'e', u'c'});
  TeamCrewData me;
  me.user_id = kAccount;
  members.push_back(me);
  ConstantEditState state = Load(nullptr, At(2021, 5, 6), &members);
  // Exactly two of the five candidates are selected, whatever loading had chosen before, so the
  // count text and the sorted list have known results.
  for (auto& [id, user] : state.candidates) user.selected = id == kAccount || id == Uid(u'e');
  EXPECT_EQ(RecipientCountText(state.candidates), u"已选2人 / 全部5人");
  std::vector<ConstantRemindUser> chosen = SortedSelectedRecipients(state.candidates);
  ASSERT_EQ(chosen.size(), 2u);
  // The account was added to the members last but comes first here, so the list does not follow
  // the order of the members.
  EXPECT_EQ(chosen[0].user_id, kAccount);
  EXPECT_EQ(chosen[1].user_id, Uid(u'e'));
}

// The kind decides the unit in the messages: times for every day, weeks for every week and years
// for every month. Blanks and control characters around the number are ignored, leading zeros are
// allowed, and full-width digits are refused.
TEST_F(ConstantModelTest, RepeatCountInput) {
  struct Case {
    std::u16string kind;
    std::u16string text;
    int count;  // 0: refused
    std::u16string message;
  } cases[] = {
      {u"every_week", u"", 0, u"请输入多少周"},
      {u"every_day", u" \t", 0, u"请输入次数"},
      {u"every_month", u"", 0, u"请输入多少年"},
      {u"every_day", u"  12\x1d ", 12, u""},
      {u"every_day", u"-1", 0, u"请输入数字"},
      {u"every_day", u"1.5", 0, u"请输入数字"},
      {u"every_day", u"1 2", 0, u"请输入数字"},
      {u"every_day", u"abc", 0, u"请输入数字"},
      {u"every_day", u"１２", 0, u"请输入数字"},
      {u"every_day", u"99999999999", 0, u"无法识别为数字，请重新输入"},
      {u"every_day", u"0000000000000000007", 7, u""},
      {u"every_day", u"100", 100, u""},
      {u"every_day", u"101", 0, u"最多100次数"},
      {u"every_week", u"101", 0, u"最多100周"},
      {u"every_month", u"101", 0, u"最多100年"},
      {u"every_day", u"0", 0, u"最少1次"},
      {u"every_week", u"0", 0, u"最少1周"},
      {u"every_month", u"00", 0, u"最少1年"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.kind + u" [" + c.text + u"]"));
    // No accepted count is negative, so -1 reveals a write: refused input must leave the caller's
    // count untouched.
    int count = -1;
    std::u16string message;
    EXPECT_EQ(CheckRepeatCountInput(c.kind, c.text, &count, &message), c.count != 0);
    // The message is compared only for refused input; for accepted input the table's empty text is
    // merely a filler.
    if (c.count != 0) {
      EXPECT_EQ(count, c.count);
    } else {
      EXPECT_EQ(message, c.message);
      EXPECT_EQ(count, -1);
    }
  }
}

}  // namespace
}  // namespace zettrapad::test
