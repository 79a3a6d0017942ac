// The calendar view's filter: all items, the user's own, or one team's (of
// every member, of nobody, or of one member); the view type ("day", "3day",
// "week", "month") and the dates it shows. The main window keeps the state;
// this builds its default, loads and saves the stored row (the range and the
// team's and member's names are never stored: a load computes the range
// around today), checks that a state still makes sense, steps the range and
// makes the header texts.
//
// Functions that depend on today take it as a last argument defaulting to the
// clock's. UI thread.
#pragma once

#include <string>

#include "src/core/view_records.h"
#include "src/module/db/bookkeeping_records.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {

using CalendarFilterState = ItemSettingPartA;
using CalendarFilterRow = CalendarFilterRecord;

// The default: today's day view of everything, or of the user's own items
// while logged out or without a team.
void ResetCalendarFilter(CalendarFilterState* state, const DateIdInfo& today = GetTodayDate());
void ResetCalendarMemberFilter(CalendarFilterState* state);
void MakeUserCalendarFilter(const std::u16string& view_type, bool include_privacy_item,
                            CalendarFilterState* out, const DateIdInfo& today = GetTodayDate());
// An unreadable row gives the user's day view; an unknown view type "day";
// a stored team that is gone, or being logged out, the user's filter.
void LoadCalendarFilter(CalendarFilterState* out, const DateIdInfo& today = GetTodayDate());
bool SaveCalendarFilter(const CalendarFilterState& state);
bool IsCalendarFilterValid(const CalendarFilterState& state);

// The range of the view type around today; an unknown type leaves it.
void UpdateCalendarRange(CalendarFilterState* state, const DateIdInfo& today = GetTodayDate());
// One day, one week or one month back or forward, by the view type.
void MoveCalendarRangeBack(CalendarFilterState* state);
void MoveCalendarRangeForward(CalendarFilterState* state);
// The month's days widened to whole weeks, Monday to Sunday.
bool GetMonthViewRange(int year, int month, DateIdRange* out);
// The month a range displays: that of its first 1st.
void GetRangeMonth(const DateIdRange& range, int* year, int* month);
DateIdRange GetCalendarRange(const CalendarFilterState& state);
void SetCalendarRange(const DateIdRange& range, CalendarFilterState* state);

// "日视图" …; empty for an unknown type.
std::u16string GetCalendarViewName(const CalendarFilterState& state);
// "2024-05-10", "2024-05-09~2024-05-11" or "2024年05月"; empty for an
// unknown type.
std::u16string GetCalendarRangeTitle(const CalendarFilterState& state);

}  // namespace zettrapad
