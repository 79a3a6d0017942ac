/*
 * Keeps the state behind the calendar: whose items are shown (all, the user's own or a team's),
 * the view type and the date range. Loading rebuilds the state from a stored row, replaces choices
 * that cannot be used and works the range out from today. Moving back or forward changes only the
 * range, by a step that depends on the view type. A month view has no month field: the month is
 * read back from the range, so a range set for that view must come from GetMonthViewRange.
 */
#include "src/module/data/calendar_data/calendar_filter.h"

#include "kit/base/format.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/team_data/team_members.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/time_ranges.h"

namespace zettrapad {
namespace {

const std::u16string kAllMembers = u"全部成员";

using runtime_shortcuts::IsLoggedOut;

// Guards the load against a stored type that matches no known view; such a row opens as the day
// view.
bool IsKnownViewType(const std::u16string& type) {
  const AppConstants& c = *gAppConstants;
  return type == c.calendar_view_day || type == c.calendar_view_3day ||
         type == c.calendar_view_week || type == c.calendar_view_month;
}

// Widens a range to whole weeks (weekday 1 is Monday, 0 Sunday).
DateIdRange WidenToWeeks(DateIdRange range) {
  // September 2024 runs from a Sunday to a Monday, so its start goes back six days to 26 August
  // and its end forward six days to 6 October. Neither loop needs more than six steps.
  while (DayOfWeek(range.start.year, range.start.month, range.start.day) != 1) {
    range.start = AddDaysToDate(range.start, -1);
  }
  while (DayOfWeek(range.end.year, range.end.month, range.end.day) != 0) {
    range.end = AddDaysToDate(range.end, 1);
  }
  return range;
}

void ClearTeamFields(CalendarFilterState* state) {
  state->team_id.clear();
  state->team_name.clear();
  state->my_team_role.clear();
  state->crew_num = 0;
  ResetCalendarMemberFilter(state);
  state->not_assigned = false;
}

}  // namespace

DateIdRange GetCalendarRange(const CalendarFilterState& state) {
  return DateIdRange{state.begin_date, state.end_date};
}

void SetCalendarRange(const DateIdRange& range, CalendarFilterState* state) {
  state->begin_date = range.start;
  state->end_date = range.end;
}

// Leaves not_assigned as it is; ClearTeamFields resets that flag itself.
void ResetCalendarMemberFilter(CalendarFilterState* state) {
  state->all_crews = true;
  state->crew_user_id.clear();
  state->crew_avatar.clear();
  state->crew_display_name = kAllMembers;
}

void ResetCalendarFilter(CalendarFilterState* state, const DateIdInfo& today) {
  if (!IsValidDateId(today)) return;
  const bool user_only = IsLoggedOut() || !HasAnyTeam();
  state->is_all = !user_only;
  state->is_user = user_only;
  ClearTeamFields(state);
  state->calendar_view_type = gAppConstants->calendar_view_day;
  state->include_other_user_item = true;
  state->include_privacy_item = false;
  SetCalendarRange({today, today}, state);
}

void MakeUserCalendarFilter(const std::u16string& view_type, bool include_privacy_item,
                            CalendarFilterState* out, const DateIdInfo& today) {
  out->is_all = false;
  out->is_user = true;
  ClearTeamFields(out);
  out->calendar_view_type = view_type;
  out->include_other_user_item = false;
  out->include_privacy_item = include_privacy_item;
  // Must come last, because the range is worked out from the view type set above.
  UpdateCalendarRange(out, today);
}

void LoadCalendarFilter(CalendarFilterState* out, const DateIdInfo& today) {
  CalendarFilterState state = *out;
  ResetCalendarFilter(&state, today);
  CalendarFilterRow row;
  if (!Runtime::GetInstance().data_db().GetCalendarFilter(&row)) {
    MakeUserCalendarFilter(gAppConstants->calendar_view_day, false, &state, today);
    *out = state;
    return;
  }
  const std::u16string view = IsKnownViewType(row.calendar_view_type)
                                  ? row.calendar_view_type
                                  : gAppConstants->calendar_view_day;
  const bool privacy = IsSettingOn(row.include_privacy_item);
  TeamDataRecord team;
  // An "all" row read while logged out falls to the next branch and becomes the user's own
  // calendar with its privacy setting kept. A team row whose team cannot be used gives the user's
  // calendar too, but with include_privacy_item off.
  if (IsSettingOn(row.is_all) && !IsLoggedOut()) {
    state.is_all = true;
    state.is_user = false;
    ClearTeamFields(&state);
    state.calendar_view_type = view;
    state.include_other_user_item = IsSettingOn(row.include_other_user_item);
    state.include_privacy_item = privacy;
    UpdateCalendarRange(&state, today);
  } else if (IsSettingOn(row.is_all) || IsSettingOn(row.is_user)) {
    MakeUserCalendarFilter(view, privacy, &state, today);
  } else if (row.team_id.empty() || IsLoggedOut() || !GetTeamRecord(row.team_id, &team)) {
    MakeUserCalendarFilter(view, false, &state, today);
  } else {
    state.is_all = false;
    state.is_user = false;
    ClearTeamFields(&state);
    // Name, role and size come from the present team record, since the row holds only the id. No
    // member choice is stored either, so a team view opens on all members.
    state.team_id = team.team_id;
    state.team_name = team.team_name;
    state.my_team_role = team.my_team_role;
    state.crew_num = team.crew_num;
    state.calendar_view_type = view;
    state.include_other_user_item = true;
    state.include_privacy_item = false;
    UpdateCalendarRange(&state, today);
  }
  *out = state;
}

// The dates, the chosen member and not_assigned are not written; LoadCalendarFilter starts them
// afresh. The fixed id makes each save address the same row.
bool SaveCalendarFilter(const CalendarFilterState& state) {
  CalendarFilterRow row;
  row.id = 1;
  row.is_all = OnOff(state.is_all);
  row.is_user = OnOff(state.is_user);
  row.team_id = state.team_id;
  row.calendar_view_type = state.calendar_view_type;
  row.include_other_user_item = OnOff(state.include_other_user_item);
  row.include_privacy_item = OnOff(state.include_privacy_item);
  return Runtime::GetInstance().data_db().SetCalendarFilter(row);
}

// The flags rank: |is_all| wins over |is_user|, and the team is looked at only when neither is
// set. A single chosen member must still belong to that team.
bool IsCalendarFilterValid(const CalendarFilterState& state) {
  if (state.is_all) return !IsLoggedOut() && HasAnyTeam();
  if (state.is_user) return true;
  TeamDataRecord team;
  if (!GetTeamRecord(state.team_id, &team)) return false;
  if (state.all_crews || state.not_assigned) return true;
  return HasTeamCrew(state.team_id, state.crew_user_id);
}

void UpdateCalendarRange(CalendarFilterState* state, const DateIdInfo& today) {
  const AppConstants& c = *gAppConstants;
  const std::u16string& type = state->calendar_view_type;
  // An unknown type, or a month that cannot be shown, returns before the state is written and so
  // keeps the old range.
  DateIdRange range = GetCalendarRange(*state);
  if (type == c.calendar_view_day) {
    range = {today, today};
  } else if (type == c.calendar_view_3day) {
    range = {AddDaysToDate(today, -1), AddDaysToDate(today, 1)};
  } else if (type == c.calendar_view_week) {
    SetThisWeekRange(&range, today);
  } else if (type == c.calendar_view_month) {
    if (!GetMonthViewRange(today.year, today.month, &range)) return;
  } else {
    return;
  }
  SetCalendarRange(range, state);
}

bool GetMonthViewRange(int year, int month, DateIdRange* out) {
  if (year < 0 || month < 1 || month > 12) return false;
  const DateIdRange month_range{{year, month, 1}, {year, month, DaysInMonth(year, month)}};
  if (!IsValidDateRange(month_range)) return false;
  *out = WidenToWeeks(month_range);
  return true;
}

// Walks forward from the start to the first day numbered 1: 26 August 2024 reaches 1 September, so
// the view is September's. A start on the 1st ends the walk at once, and the step limit bounds it
// for any other range.
void GetRangeMonth(const DateIdRange& range, int* year, int* month) {
  DateIdInfo date = range.start;
  // A month view starts at most six days before the 1st.
  for (int step = 0; date.day != 1 && step < 31; ++step) date = AddDaysToDate(date, 1);
  *year = date.year;
  *month = date.month;
}

namespace {

void MoveCalendarRange(CalendarFilterState* state, int direction) {
  const AppConstants& c = *gAppConstants;
  const std::u16string& type = state->calendar_view_type;
  DateIdRange range = GetCalendarRange(*state);
  if (type == c.calendar_view_day || type == c.calendar_view_3day || type == c.calendar_view_week) {
    // The three-day view moves by a single day, so two of its days stay in sight: 9 to 11
    // September becomes 10 to 12 going forward.
    const int days = type == c.calendar_view_week ? 7 * direction : direction;
    range = {AddDaysToDate(range.start, days), AddDaysToDate(range.end, days)};
  } else if (type == c.calendar_view_month) {
    int year = 0, month = 0;
    GetRangeMonth(range, &year, &month);
    // The range is built anew from the month, because month views differ in length: September 2024
    // takes 42 days, October 35. |direction| is -1 or 1, so one wrap is enough: December plus one
    // gives 13, which becomes January of the next year.
    month += direction;
    if (month < 1) {
      month = 12;
      --year;
    } else if (month > 12) {
      month = 1;
      ++year;
    }
    if (!GetMonthViewRange(year, month, &range)) return;
  } else {
    return;
  }
  SetCalendarRange(range, state);
}

std::u16string DateText(const DateIdInfo& date) {
  return nbase::FormatWideString(u"%04d-%02d-%02d", date.year, date.month, date.day);
}

}  // namespace

void MoveCalendarRangeBack(CalendarFilterState* state) { MoveCalendarRange(state, -1); }
void MoveCalendarRangeForward(CalendarFilterState* state) { MoveCalendarRange(state, 1); }

std::u16string GetCalendarViewName(const CalendarFilterState& state) {
  const AppConstants& c = *gAppConstants;
  const std::u16string& type = state.calendar_view_type;
  if (type == c.calendar_view_day) return c.calendar_view_day_label;
  if (type == c.calendar_view_3day) return c.calendar_view_3day_label;
  if (type == c.calendar_view_week) return c.calendar_view_week_label;
  if (type == c.calendar_view_month) return c.calendar_view_month_label;
  return {};
}

std::u16string GetCalendarRangeTitle(const CalendarFilterState& state) {
  const AppConstants& c = *gAppConstants;
  const std::u16string& type = state.calendar_view_type;
  if (type == c.calendar_view_day) return DateText(state.begin_date);
  if (type == c.calendar_view_3day || type == c.calendar_view_week) {
    return DateText(state.begin_date) + u"~" + DateText(state.end_date);
  }
  if (type == c.calendar_view_month) {
    // Names the month the view is for, not that of its first day: a range starting on 26 August
    // 2024 is titled 2024年09月.
    int year = 0, month = 0;
    GetRangeMonth(GetCalendarRange(state), &year, &month);
    return nbase::FormatWideString(u"%04d年%02d月", year, month);
  }
  return {};
}

}  // namespace zettrapad
