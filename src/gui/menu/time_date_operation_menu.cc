/*
 * Shows two neighbouring months and reports one date range, taken either from a quick button or
 * from two day picks. first_ and last_ hold the highlighted range, begin_month_ and end_month_ the
 * months in view, with end_month_ one after begin_month_; SetDateRange sets all four and
 * navigation moves just the months. Both then call RenderCalendarMonth, which writes a date into
 * each cell, and OnCalendarDaySelected reads that date back. Both ways of choosing end in Choose,
 * which closes the menu and posts the callback. InitWindow has to run first, as it finds the
 * calendars.
 */
#include "src/gui/menu/time_date_operation_menu.h"

#include <algorithm>
#include <tuple>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/lunar_calendar.h"
#include "src/tool/time/time_ranges.h"

namespace zettrapad {
namespace {

using DayCell = ui::OptionTemplate<ui::Box>;

// Six rows of seven days, numbered from 1 as in the layout's control names.
constexpr int kCellCount = 42;
// Five full rows take cells 1 to 35, so the sixth starts at 36.
constexpr int kSixthRowFirstCell = 36;
constexpr char16_t kDayPrefix[] = u"square_ob_calendar_day_";

struct QuickRange {
  const char16_t* button;
  const char16_t* label;
};
constexpr QuickRange kQuickRanges[] = {
    {u"btn_expired", u"已过期"},   {u"btn_yesterday", u"昨天"},  {u"btn_today", u"今天"},
    {u"btn_tomorrowday", u"明天"}, {u"btn_last_week", u"上周"},  {u"btn_this_week", u"本周"},
    {u"btn_next_week", u"下周"},   {u"btn_last_month", u"上月"}, {u"btn_this_month", u"本月"},
    {u"btn_next_month", u"下月"},
};

// Month buttons and their image prefixes; the first of each pair moves the
// calendars, the second only looks like it could.
struct MonthButton {
  const char16_t* name;
  const char16_t* prefix;
  bool navigates;
};
// In practice the left calendar goes back and the right one goes forward. The four inner buttons
// get their images but no click handler, since either side moves both calendars.
constexpr MonthButton kMonthButtons[] = {
    {u"btn_begin_prev_year", u"btn_prev_year_", true},
    {u"btn_end_prev_year", u"btn_prev_year_", false},
    {u"btn_begin_prev_month", u"btn_prev_month_", true},
    {u"btn_end_prev_month", u"btn_prev_month_", false},
    {u"btn_begin_next_month", u"btn_next_month_", false},
    {u"btn_end_next_month", u"btn_next_month_", true},
    {u"btn_begin_next_year", u"btn_next_year_", false},
    {u"btn_end_next_year", u"btn_next_year_", true},
};

// Holds the replacement set by SetTodayForTesting for all menus of the process; while it is empty,
// MenuToday asks the real calendar.
std::function<DateIdInfo()>& TodayOverride() {
  static std::function<DateIdInfo()> today;
  return today;
}
DateIdInfo MenuToday() { return TodayOverride() ? TodayOverride()() : GetTodayDate(); }

std::u16string MenuFolder() { return GetThemeFreeCommonFolder() + u"menu/statistics_todo_note/"; }

int MinYear() { return gAppConstants->min_year; }
int MaxYear() { return gAppConstants->max_year; }
DateIdInfo EarliestDate() { return {MinYear(), 1, 1}; }
DateIdInfo LatestDate() { return {MaxYear(), 12, 31}; }

// The tuple orders dates by year, then month, then day. It holds references into d, so it must not
// outlive the date; Before compares within one expression.
auto Key(const DateIdInfo& d) { return std::tie(d.year, d.month, d.day); }
bool Before(const DateIdInfo& a, const DateIdInfo& b) { return Key(a) < Key(b); }

// Pulls a date to the nearer end of the allowed years; dates within them come back unchanged.
DateIdInfo Clamp(const DateIdInfo& date) {
  if (Before(date, EarliestDate())) return EarliestDate();
  if (Before(LatestDate(), date)) return LatestDate();
  return date;
}
bool InBounds(const DateIdInfo& date) {
  return !Before(date, EarliestDate()) && !Before(LatestDate(), date);
}

// Numbers months without gaps so that stepping over a year's end is plain arithmetic. January 2025
// is 2025 * 12 + 0 = 24300; one less is 24299, which YearOf and MonthOf turn back into 2024 and
// 12.
int MonthIndex(int year, int month) { return year * 12 + (month - 1); }
int YearOf(int index) { return index / 12; }
int MonthOf(int index) { return index % 12 + 1; }

// Turns a day number back into a date, which lets the grid run over month and year ends by adding
// one per cell.
DateIdInfo DateOfDays(int64_t days) {
  DateIdInfo date{};
  CivilFromDays(days, &date.year, &date.month, &date.day);
  return date;
}

DateRangeSelection Named(const DateIdInfo& begin, const DateIdInfo& end, const char16_t* label) {
  DateRangeSelection selection;
  selection.begin = begin;
  selection.end = end;
  selection.is_named = true;
  selection.label = label;
  return selection;
}

DateRangeSelection Named(const DateIdRange& range, const char16_t* label) {
  return Named(range.start, range.end, label);
}

DateRangeSelection QuickSelection(const std::u16string& button) {
  // Read once, so that all the ranges below start from the same day.
  const DateIdInfo today = MenuToday();
  const DateIdInfo yesterday = AddDaysToDate(today, -1);
  const DateIdInfo tomorrow = AddDaysToDate(today, 1);
  // Runs from the first allowed day to yesterday, both included; today does not count as expired.
  if (button == u"btn_expired") return Named(EarliestDate(), yesterday, u"已过期");
  if (button == u"btn_yesterday") return Named(yesterday, yesterday, u"昨天");
  if (button == u"btn_today") return Named(today, today, u"今天");
  if (button == u"btn_tomorrowday") return Named(tomorrow, tomorrow, u"明天");
  if (button == u"btn_last_week") return Named(GetLastWeekRange(today), u"上周");
  if (button == u"btn_this_week") return Named(GetThisWeekRange(today), u"本周");
  if (button == u"btn_next_week") return Named(GetNextWeekRange(today), u"下周");
  if (button == u"btn_last_month") return Named(GetLastMonthRange(today), u"上月");
  if (button == u"btn_this_month") return MakeThisMonthSelection(today);
  // Reached by any name not listed above. A new quick button needs its own line before this one,
  // or it would deliver next month.
  return Named(GetNextMonthRange(today), u"下月");
}

ui::Label* CellLabel(ui::Box* cell, const char16_t* name) {
  return dynamic_cast<ui::Label*>(cell->FindSubControl(name));
}

}  // namespace

TimeDateOperationMenu::TimeDateOperationMenu(ChooseCallback on_choose, MenuCallback on_shown,
                                             MenuCallback on_closed)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      on_choose_(std::move(on_choose)) {}

void TimeDateOperationMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  const int scale = GetScalePercent();
  const std::u16string folder = MenuFolder();
  for (const QuickRange& quick : kQuickRanges) {
    const std::u16string name = quick.button;
    if (ui::Control* button = FindControl(name)) {
      // name is captured by value because the handler outlives this loop.
      button->AttachClick(
          ToWeakCallback([this, name](ui::EventArgs*) { return OnQuickButton(name); }));
    }
    SetWindowButtonStateImages(this, name, scale, folder, u"btn_calendar_quick_button_", false,
                               {8, 8, 8, 8});
  }
  for (const MonthButton& month : kMonthButtons) {
    const std::u16string name = month.name;
    ui::Control* button = FindControl(name);
    if (button && month.navigates) {
      button->AttachClick(
          ToWeakCallback([this, name](ui::EventArgs*) { return OnCalendarNavigate(name); }));
    }
    SetWindowButtonStateImages(this, name, scale, folder, month.prefix);
  }
  begin_label_ = dynamic_cast<ui::Label*>(FindControl(u"label_begin_year_and_month"));
  end_label_ = dynamic_cast<ui::Label*>(FindControl(u"label_end_year_and_month"));
  begin_calendar_ = dynamic_cast<ui::Box*>(FindControl(u"vb_calendar_begin"));
  end_calendar_ = dynamic_cast<ui::Box*>(FindControl(u"vb_calendar_end"));
  for (ui::Box* calendar : {begin_calendar_, end_calendar_}) {
    // A missing calendar is tolerated here and again in RenderCalendarMonth, so the other one
    // still works.
    if (!calendar) continue;
    for (int i = 1; i <= kCellCount; ++i) {
      const std::u16string name = nbase::FormatWideString(u"opt_calendar_day%d", i);
      auto* cell = dynamic_cast<DayCell*>(calendar->FindSubControl(name));
      if (!cell) continue;
      ui::AttachPick(cell, ToWeakCallback([this](ui::EventArgs* args) {
                       return OnCalendarDaySelected(args);
                     }));
      SetSubOptionStateImages(calendar, name, scale, folder, kDayPrefix);
    }
  }
  const DateIdInfo today = MenuToday();
  const DateIdRange last_month = GetLastMonthRange(today);
  const DateIdRange this_month = GetThisMonthRange(today);
  DateRangeSelection initial;
  // Until a range is given, both visible months are marked: from the first day of last month to
  // the last day of this one.
  initial.begin = last_month.start;
  initial.end = this_month.end;
  SetDateRange(initial);
}

void TimeDateOperationMenu::SetTodayForTesting(std::function<DateIdInfo()> today) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodayOverride() = std::move(today);
}

// Clamps both dates and puts them in order, then shows the month of the later one on the right.
// Begin 2025-03-10 with end 2025-01-05 becomes January 5 to March 10, with February and March in
// view, so the start of a long range may lie outside the two calendars.
void TimeDateOperationMenu::SetDateRange(const DateRangeSelection& selection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const DateIdInfo a = Clamp(selection.begin);
  const DateIdInfo b = Clamp(selection.end);
  first_ = Before(b, a) ? b : a;
  last_ = Before(b, a) ? a : b;
  end_month_ = MonthIndex(last_.year, last_.month);
  // If last_ lies in January of the first allowed year, the left calendar shows the December
  // before it; RenderCalendarMonth disables that month's days through InBounds.
  begin_month_ = end_month_ - 1;
  RenderCalendarMonth(begin_calendar_, begin_label_, begin_month_);
  RenderCalendarMonth(end_calendar_, end_label_, end_month_);
}

bool TimeDateOperationMenu::OnQuickButton(const std::u16string& name) {
  // Checked before Choose, which calls the callback unchecked. Without a callback the menu stays
  // open.
  if (!on_choose_) return true;
  Choose(QuickSelection(name));
  return true;
}

// Moves both months together and checks just the side that leads: the left one against the first
// year, the right one against the last. From January and February 2025, one month back gives left
// 24299 and right 24300, December 2024 and January 2025. A refused step changes nothing, and the
// marked range stays as it was.
bool TimeDateOperationMenu::OnCalendarNavigate(const std::u16string& name) {
  if (name == u"btn_begin_prev_year" || name == u"btn_begin_prev_month") {
    const int left = begin_month_ - (name == u"btn_begin_prev_year" ? 12 : 1);
    if (YearOf(left) < MinYear()) return true;
    begin_month_ = left;
    end_month_ = left + 1;
  } else {
    // Taken for every other name, so just the two forward buttons may be wired to this handler
    // besides the two above.
    const int right = end_month_ + (name == u"btn_end_next_year" ? 12 : 1);
    if (YearOf(right) > MaxYear()) return true;
    end_month_ = right;
    begin_month_ = right - 1;
  }
  RenderCalendarMonth(begin_calendar_, begin_label_, begin_month_);
  RenderCalendarMonth(end_calendar_, end_label_, end_month_);
  return true;
}

bool TimeDateOperationMenu::OnCalendarDaySelected(ui::EventArgs* args) {
  auto* cell = args ? dynamic_cast<DayCell*>(args->pSender) : nullptr;
  // Ignores an event that leaves the cell unselected, so clearing a day does not count as a pick.
  if (!cell || !cell->IsSelected()) return true;
  // The date is the one bound at the last render. The cell's number would not do, as the same cell
  // stands for another day after navigation.
  auto* data = dynamic_cast<DateCtrlBindData*>(cell->GetUserDataBase());
  if (!data) return true;
  const DateIdInfo date{data->year, data->month, data->day};
  // A cell of the bordering years is disabled; a pick of one is refused too.
  if (!InBounds(date)) return true;
  // The first pick is just remembered. It is left alone by navigation, so the second one may lie
  // in a month that was not in view with it.
  if (!has_first_pick_) {
    first_pick_ = date;
    has_first_pick_ = true;
    return true;
  }
  if (!on_choose_) return true;
  DateRangeSelection picked;
  MakePickedDateRange(first_pick_, date, &picked);
  Choose(picked);
  return true;
}

// The callback and the range are copied into the task, so it does not touch the menu that has just
// been told to close. Callers must have checked on_choose_.
void TimeDateOperationMenu::Choose(const DateRangeSelection& selection) {
  Close();
  nbase::PostTaskToThread(kUiThreadNumber,
                          [callback = on_choose_, selection] { callback(selection); });
}

// Redraws one calendar from scratch. The cells are reused, so each is first reset to a plain day,
// then given its date, and marked last if it lies in the range; a mark set before the reset would
// be lost.
void TimeDateOperationMenu::RenderCalendarMonth(ui::Box* calendar, ui::Label* label,
                                                int month_index) {
  const int year = YearOf(month_index);
  const int month = MonthOf(month_index);
  if (label) label->SetText(nbase::FormatWideString(u"%04d年 %02d月", year, month));
  if (!calendar) return;
  ui::Control* sixth_row = calendar->FindSubControl(u"hb_calendar_mweek6");
  if (!sixth_row) return;
  // Hidden first and shown again in the loop if the month reaches that far.
  sixth_row->SetVisible(false);
  const int64_t first_day = DaysFromCivil(year, month, 1);
  // Goes back from the 1st by its weekday number, so that cell 1 is the first day of that week.
  // With a weekday number of 3, cells 1 to 3 belong to the previous month and the 1st falls on
  // cell 4.
  const int64_t grid_start = first_day - DayOfWeek(year, month, 1);
  for (int i = 1; i <= kCellCount; ++i) {
    const std::u16string name = nbase::FormatWideString(u"opt_calendar_day%d", i);
    auto* cell = dynamic_cast<DayCell*>(calendar->FindSubControl(name));
    if (!cell) continue;
    ui::Label* yang = CellLabel(cell, u"lab_yang_date");
    ui::Label* yin = CellLabel(cell, u"lab_yin_date");
    if (!yang || !yin) continue;
    const DateIdInfo date = DateOfDays(grid_start + i - 1);
    SetCalendarDayImages(calendar, name, kDayPrefix, false);
    yang->SetStateTextColor(ui::kControlStateNormal, u"black");
    yin->SetStateTextColor(ui::kControlStateNormal, u"calendar_yin_text_color");
    // The false second argument keeps this from being reported as a selection, which
    // OnCalendarDaySelected would take for a pick.
    cell->Selected(false, false);
    yang->SetText(nbase::FormatWideString(u"%d", date.day));
    int lunar_month = 0;
    int lunar_day = 0;
    SolarDateToLunar(date.year, date.month, date.day, &lunar_month, &lunar_day);
    // The cell shows the lunar day alone; the lunar month is filled in because the call needs
    // somewhere to put it.
    yin->SetText(LunarDayNameTable{}[lunar_day]);
    // Bound for disabled cells as well, so the date always agrees with the number shown.
    cell->SetUserDataBase(new DateCtrlBindData(date.year, date.month, date.day));
    const bool in_month = date.year == year && date.month == month;
    const bool enabled = in_month && InBounds(date);
    // With a weekday number of 6, cell 36 is day 36 - 6 = 30, so a month that has a 30th needs the
    // row. With 2 it would be day 34, which falls in the next month, and the row stays hidden.
    if (in_month && i == kSixthRowFirstCell) sixth_row->SetVisible(true);
    for (ui::Control* control : {static_cast<ui::Control*>(cell), static_cast<ui::Control*>(yang),
                                 static_cast<ui::Control*>(yin)}) {
      control->SetEnabled(enabled);
    }
    // Days of the neighbouring months stay plain even inside the range; otherwise a day such as
    // March 31 could be marked both in March and among April's leading cells.
    if (!enabled) continue;
    if (Before(date, first_) || Before(last_, date)) continue;
    // The ends are drawn as selected with white text, the days between them with the in-range
    // image. A range of one day has just this case.
    if (IsSameDate(date, first_) || IsSameDate(date, last_)) {
      cell->Selected(true, false);
      yang->SetStateTextColor(ui::kControlStateNormal, u"white");
      yin->SetStateTextColor(ui::kControlStateNormal, u"white");
    } else {
      SetCalendarDayImages(calendar, name, kDayPrefix, true);
    }
  }
}

// Sets the images for all states. in_range changes one of them: at rest the cell uses the "hover"
// picture, so days within the range look highlighted without being selected.
void TimeDateOperationMenu::SetCalendarDayImages(ui::Box* calendar, const std::u16string& cell,
                                                 const std::u16string& prefix, bool in_range) {
  auto* option = dynamic_cast<DayCell*>(FindSubControlByName(calendar, cell));
  if (!option) return;
  const int scale = GetScalePercent();
  const std::u16string folder = MenuFolder();
  const auto image = [&](const char16_t* state) {
    return BuildPngImageAttribute(scale, folder, prefix + state);
  };
  option->SetStateImage(ui::kControlStateNormal, image(in_range ? u"hover" : u"default"));
  option->SetStateImage(ui::kControlStateHot, image(u"hover"));
  option->SetStateImage(ui::kControlStateDisabled, image(u"disabled"));
  option->SetSelectedStateImage(ui::kControlStateNormal, image(u"select"));
  option->SetSelectedStateImage(ui::kControlStateHot, image(u"select"));
}

TimeDateOperationMenu* ShowTimeDateOperationMenu(ui::UiPoint point,
                                                 const DateRangeSelection& current,
                                                 TimeDateOperationMenu::ChooseCallback on_choose,
                                                 ui::CMenuWnd::MenuCallback on_shown,
                                                 ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu =
      new TimeDateOperationMenu(std::move(on_choose), std::move(on_shown), std::move(on_closed));
  if (!menu->Init(kCalendarRangeSelectMenuLayout, point, ui::CMenuWnd::kPopupDown, false)) {
    return nullptr;
  }
  // Comes after Init, because the calendars must have been found and the default range of
  // InitWindow would otherwise win, and before Show, so the menu first appears with the caller's
  // range.
  menu->SetDateRange(current);
  menu->Show();
  return menu;
}

}  // namespace zettrapad
