// The repeat-pattern editor's editing state without its window: loading a
// repeat record into the state (with repairs of what breaks the rules),
// the page steps that change it, the texts the pages show, and confirm, which
// checks the state and builds the result record with the next repeat date.
// UI thread; reads the signed-in user's id for a personal item's recipient.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/core/view_records.h"
#include "src/module/data/team_data/team_members.h"
#include "src/tool/time/date_time.h"

namespace zettrapad {

// A team member who may be reminded.
struct ConstantRemindUser : TeamCrewData {
  bool selected = false;
};

using ConstantRemindUsers = std::unordered_map<std::u16string, ConstantRemindUser>;

// How a periodic pattern ends.
struct ConstantEndState {
  std::u16string over_pattern;  // "never", "times" or "date"
  std::u16string end_date{};    // "%d-%02d-%02d" for "date"
  int times = 0;
};

struct ConstantEditState {
  bool team = false;
  std::u16string my_team_role;
  std::u16string pattern;
  DateTime reference;
  bool remind_on = false;
  int hour = 0;
  int minute = 0;
  std::set<std::u16string> channels;
  std::set<std::u16string> aheads;
  ConstantRemindUsers candidates;

  std::set<std::u16string> dates;
  DateTime date_month;

  std::u16string every_day_start;
  ConstantEndState every_day_end;
  DateTime every_day_month;

  int weekdays = 0;  // bit 0 Monday ... bit 6 Sunday
  ConstantEndState every_week_end;

  int months = 0;      // bit 0 January
  int month_days = 0;  // bit n: day n + 1
  ConstantEndState every_month_end;

  std::set<std::u16string> solar_days;  // "MM-DD"
  int solar_month = 1;
  std::set<std::u16string> lunar_days;  // lunar "MM-DD"
  int lunar_month = 1;

  std::u16string once_date;
  DateTime once_month;
};

// Fills |state| from the defaults and then from |data| (null: defaults only).
// |members| non-null marks a team item; |reference_seconds| null means now.
// A stored record is first run through its rule checks (logged only).
void LoadConstantState(const std::vector<TeamCrewData>* members, const ConstantData* data,
                       const int64_t* reference_seconds, ConstantEditState* state);

// Confirm: on success the result record; else false with the one message to
// show. |state| is not changed.
bool ComputeConstantResult(const ConstantEditState& state, ConstantData* out,
                           std::u16string* message);

// Page steps. Each answers the tip to show, empty when there is none.
std::u16string AddSpecifiedDate(ConstantEditState* state, const std::u16string& date);
void SetEveryDayStart(ConstantEditState* state, const std::u16string& date);
// The end chosen in the end menu or its windows for the page of |kind|.
void SetEndNever(ConstantEditState* state, const std::u16string& kind);
void SetEndTimes(ConstantEditState* state, const std::u16string& kind, int times);
void SetEndDate(ConstantEditState* state, const std::u16string& kind, const std::u16string& date);
ConstantEndState* EndStateOf(ConstantEditState* state, const std::u16string& kind);

// One month of a Sunday-first calendar: 42 cells from the Sunday on or before
// the 1st.
struct ConstantCalendarCell {
  int year = 0;
  int month = 0;
  int day = 0;
  bool enabled = false;  // in the shown month
  std::u16string date;   // "%d-%02d-%02d"
};
struct ConstantMonthGrid {
  std::u16string title;  // "%d年 %02d月"
  std::array<ConstantCalendarCell, 42> cells;
  bool show_sixth_row = false;
};
ConstantMonthGrid BuildConstantMonthGrid(int year, int month);

// One month back or on, the day clamped; wraps between January 2000 and
// December 2099.
DateTime StepConstantMonth(const DateTime& shown, int delta);
// 1..12 cycling.
int StepYearPageMonth(int month, int delta);

// Every-day cells: 1 the start day, 3 the days it repeats on after it, 2 the rest.
int EveryDayCellStyle(const std::u16string& date, const std::u16string& start,
                      const ConstantEndState& end);
// The end label of the page of |kind|; empty for an unknown end.
std::u16string ConstantEndText(const std::u16string& kind, const ConstantEndState& end);
std::u16string EveryDayStartText(const std::u16string& start);

// The every-month page's month text: one line, or two.
struct ConstantMonthLines {
  bool single_line = true;
  std::u16string line1;
  std::u16string line2;
};
ConstantMonthLines BuildConstantMonthLines(int months);

// Cells of the solar page: 29 for February.
int SolarPageMonthDays(int month);
// "正月" ... "腊月"; empty outside 1..12.
std::u16string ConstantLunarMonthName(int month);
// "初一" ... "廿十" (day 20) ... "三十"; empty outside 1..30.
std::u16string ConstantLunarDayName(int day);
// A lunar list row: "MM-DD" named; an entry that cannot be split is logged and
// gives an empty text.
std::u16string ConstantLunarRowText(const std::u16string& entry);

// The advance keys in their fixed order, and the labels joined as the section
// shows them; |label_of| gives a key's text.
const std::vector<std::u16string>& ConstantAheadKeys();
std::u16string JoinAheadLabels(
    const std::set<std::u16string>& aheads,
    const std::function<std::u16string(const std::u16string&)>& label_of);
std::u16string JoinChannelLabels(
    const std::set<std::u16string>& channels,
    const std::function<std::u16string(const std::u16string&)>& label_of);

// The selected candidates by ascending user id, the signed-in user first.
std::vector<ConstantRemindUser> SortedSelectedRecipients(const ConstantRemindUsers& users);
// Every candidate in that order.
std::vector<ConstantRemindUser> SortedRecipients(const ConstantRemindUsers& users);
std::u16string RecipientCountText(const ConstantRemindUsers& users);

// A reminder time field after typing: its last two characters read leniently
// (no digit gives 0).
int ParseConstantTimeField(const std::u16string& text);
std::u16string FormatConstantTimeField(int value);

// The repeat count window's check: the count, or false with its message.
bool CheckRepeatCountInput(const std::u16string& kind, const std::u16string& text, int* count,
                           std::u16string* message);
// The count window's prompt by kind.
std::u16string RepeatCountPrompt(const std::u16string& kind);

}  // namespace zettrapad
