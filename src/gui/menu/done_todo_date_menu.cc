/*
 * Turns a click on a quick button, or two clicks on calendar days, into one begin and end pair in
 * seconds. InitWindow finds the controls, binds them and fills both grids; OnNavigate then shifts
 * one grid's month and refills it. Every day cell carries its date as its data id, which
 * OnDaySelected reads back, with first_day_ holding the first pick until the second comes. Both
 * routes meet in Report, which closes the menu and posts the result. A month is kept as a single
 * running number, so steps across a year's end are plain additions.
 */
#include "src/gui/menu/done_todo_date_menu.h"

#include <algorithm>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/time_ranges.h"

namespace zettrapad {
namespace {

using DayOption = ui::OptionTemplate<ui::Control>;

// Six rows of seven days fit every month: the worst case, 31 days starting in a row's last column,
// needs 6 + 31 = 37 cells.
constexpr int kCellCount = 42;
constexpr int kSixthRowFirstCell = 35;  // counted from 0

using RangeAt = bool (*)(int64_t now, int64_t* begin, int64_t* end);
// Adapter for the table below: GetMonthRange takes the time as its last argument, while RangeAt
// wants it first.
bool ThisMonthAt(int64_t now, int64_t* begin, int64_t* end) {
  return GetMonthRange(begin, end, now);
}
struct QuickRange {
  const char16_t* button;
  RangeAt range;
};
constexpr QuickRange kQuickRanges[] = {
    {u"btn_today", GetTodayRangeAt},        {u"btn_yesterday", GetYesterdayRangeAt},
    {u"btn_this_week", GetThisWeekRangeAt}, {u"btn_last_week", GetLastWeekRangeAt},
    {u"btn_this_month", ThisMonthAt},       {u"btn_last_month", GetLastMonthRangeAt},
};

struct MonthButton {
  const char16_t* name;
  const char16_t* prefix;
};
constexpr MonthButton kMonthButtons[] = {
    {u"btn_prev_year", u"btn_prev_year_"},
    {u"btn_prev_month", u"btn_prev_month_"},
    {u"btn_next_month", u"btn_next_month_"},
    {u"btn_next_year", u"btn_next_year_"},
};

// One clock for all menus of this type; an empty function means the real time.
std::function<int64_t()>& NowOverride() {
  static std::function<int64_t()> now;
  return now;
}
int64_t MenuNow() { return NowOverride() ? NowOverride()() : GetCurrentSeconds(); }

// Months counted from January of year 0. March 2024 is 2024 * 12 + 2 = 24290; back again, 24290 /
// 12 = 2024 and 24290 % 12 + 1 = 3.
int MonthIndex(int year, int month) { return year * 12 + (month - 1); }
int YearOf(int index) { return index / 12; }
int MonthOf(int index) { return index % 12 + 1; }
// Keeps the opening months in range; without it the left grid could start one month before January
// of min_year.
int ClampMonth(int index) {
  return std::clamp(index, MonthIndex(gAppConstants->min_year, 1),
                    MonthIndex(gAppConstants->max_year, 12));
}

// Cell names count from 1, while FillMonthGrid counts from 0 and adds 1.
std::u16string CellName(int number) {
  return nbase::FormatWideString(u"opt_calendar_day%d", number);
}

// The last second of the local day |date| names.
bool DayEndSeconds(const std::u16string& date, int64_t* end) {
  int year = 0, month = 0, day = 0;
  // On failure *end is left as it was.
  if (!ParseDateFromDateTimeText(date, &year, &month, &day)) return false;
  *end = MakeSecondsFromLocalTime(year, month, day, 23, 59, 59);
  return true;
}

}  // namespace

DoneTodoNoteDateOperationMenu::DoneTodoNoteDateOperationMenu(RangeCallback on_range,
                                                             MenuCallback on_shown,
                                                             MenuCallback on_closed)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      on_range_(std::move(on_range)) {}

void DoneTodoNoteDateOperationMenu::SetNowForTesting(std::function<int64_t()> now) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NowOverride() = std::move(now);
}

void DoneTodoNoteDateOperationMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeCommonFolder() + u"menu/statistics_todo_note/";
  for (const QuickRange& quick : kQuickRanges) {
    const std::u16string name = quick.button;
    if (ui::Control* button = FindControl(name)) {
      button->AttachClick(
          ToWeakCallback([this, name](ui::EventArgs*) { return OnQuickButton(name); }));
    }
    SetWindowButtonStateImages(this, name, scale, folder, u"btn_calendar_quick_button_", false,
                               {8, 8, 8, 8});
  }
  for (const MonthButton& month : kMonthButtons) {
    const std::u16string name = month.name;
    if (ui::Control* button = FindControl(name)) {
      button->AttachClick(
          ToWeakCallback([this, name](ui::EventArgs*) { return OnNavigate(name); }));
    }
    SetWindowButtonStateImages(this, name, scale, folder, month.prefix);
  }
  begin_label_ = dynamic_cast<ui::Label*>(FindControl(u"label_begin_year_and_month"));
  end_label_ = dynamic_cast<ui::Label*>(FindControl(u"label_end_year_and_month"));
  begin_grid_ = dynamic_cast<ui::Box*>(FindControl(u"vb_calendar_begin"));
  end_grid_ = dynamic_cast<ui::Box*>(FindControl(u"vb_calendar_end"));
  for (ui::Box* grid : {begin_grid_, end_grid_}) {
    if (!grid) continue;
    for (int k = 1; k <= kCellCount; ++k) {
      auto* cell = dynamic_cast<DayOption*>(grid->FindSubControl(CellName(k)));
      if (!cell) continue;
      ui::AttachPick(cell,
                     ToWeakCallback([this](ui::EventArgs* args) { return OnDaySelected(args); }));
      SetSubOptionStateImages(grid, CellName(k), scale, folder, u"ob_calendar_day_");
    }
  }
  DateIdInfo today{};
  // If the clock's value is not a usable date, the menu opens on January of min_year; the clamp
  // then gives both grids that same month.
  if (!UnixTimeToDate(&today, MenuNow())) today = {gAppConstants->min_year, 1, 1};
  const int this_month = MonthIndex(today.year, today.month);
  // In January 2024 this is 24288 - 1 = 24287, which reads back as December 2023.
  left_month_ = ClampMonth(this_month - 1);
  right_month_ = ClampMonth(this_month);
  FillMonthGrid(left_month_, begin_grid_, begin_label_);
  FillMonthGrid(right_month_, end_grid_, end_label_);
}

bool DoneTodoNoteDateOperationMenu::OnQuickButton(const std::u16string& name) {
  for (const QuickRange& quick : kQuickRanges) {
    if (name != quick.button) continue;
    int64_t begin = 0;
    int64_t end = 0;
    // on_range_ must be tested before Report, which closes the menu and calls the callback without
    // looking. A range that cannot be worked out reports nothing.
    if (quick.range(MenuNow(), &begin, &end) && on_range_) Report(begin, end);
  }
  return true;
}

// The limit is checked before the new month is stored, so a refused step leaves grid and index in
// agreement. With min_year 2000, a year back from May 2000 is 24004 - 12 = 23992, year 1999, and
// is ignored. first_day_ survives the step, so a range may run between months that were not shown
// together.
bool DoneTodoNoteDateOperationMenu::OnNavigate(const std::u16string& name) {
  if (name == u"btn_prev_year" || name == u"btn_prev_month") {
    const int left = left_month_ - (name == u"btn_prev_year" ? 12 : 1);
    if (YearOf(left) < gAppConstants->min_year) return true;
    left_month_ = left;
    FillMonthGrid(left_month_, begin_grid_, begin_label_);
  } else {
    const int right = right_month_ + (name == u"btn_next_year" ? 12 : 1);
    if (YearOf(right) > gAppConstants->max_year) return true;
    right_month_ = right;
    FillMonthGrid(right_month_, end_grid_, end_label_);
  }
  return true;
}

bool DoneTodoNoteDateOperationMenu::OnDaySelected(ui::EventArgs* args) {
  auto* cell = args ? dynamic_cast<DayOption*>(args->pSender) : nullptr;
  if (!cell || !cell->IsEnabled()) return true;
  const std::u16string day = cell->GetDataID();
  if (day.empty()) return true;
  // The first pick is only remembered; the comparison waits for the second.
  if (first_day_.empty()) {
    first_day_ = day;
    return true;
  }
  int64_t held = 0;
  int64_t picked = 0;
  if (!ParseDateToSeconds(first_day_, &held) || !ParseDateToSeconds(day, &picked)) return true;
  // Puts the days in order. Picking 20 March and then 5 March gives the start of the 5th to
  // 23:59:59 on the 20th; picking one day twice gives that whole day.
  const bool held_first = held <= picked;
  int64_t end = 0;
  if (!DayEndSeconds(held_first ? day : first_day_, &end)) return true;
  if (on_range_) Report(held_first ? held : picked, end);
  return true;
}

// The callback is copied into the task because the closing menu may be deleted before the task
// runs.
void DoneTodoNoteDateOperationMenu::Report(int64_t begin, int64_t end) {
  Close();
  nbase::PostTaskToThread(kUiThreadNumber,
                          [callback = on_range_, begin, end] { callback(begin, end); });
}

void DoneTodoNoteDateOperationMenu::FillMonthGrid(int month_index, ui::Box* grid,
                                                  ui::Label* label) {
  const int year = YearOf(month_index);
  const int month = MonthOf(month_index);
  if (label) label->SetText(nbase::FormatWideString(u"%d年 %02d月", year, month));
  if (!grid) return;
  ui::Control* sixth_row = grid->FindSubControl(u"hb_calendar_mweek6");
  if (sixth_row) sixth_row->SetVisible(false);
  const int64_t first_day = DaysFromCivil(year, month, 1);
  // Steps back to the Sunday on or before the 1st. 1 March 2024 is a Friday, so the grid starts 5
  // days earlier, on 25 February, and the 31st lands in cell 35, which brings up the sixth row.
  const int64_t start = first_day - DayOfWeek(year, month, 1);
  for (int k = 0; k < kCellCount; ++k) {
    auto* cell = dynamic_cast<DayOption*>(grid->FindSubControl(CellName(k + 1)));
    if (!cell) continue;
    int y = 0, m = 0, d = 0;
    CivilFromDays(start + k, &y, &m, &d);
    // Cells are reused from month to month, so the old month's mark has to be cleared.
    cell->Selected(false, false);
    cell->SetDataID(nbase::FormatWideString(u"%d-%02d-%02d", y, m, d));
    cell->SetText(nbase::FormatWideString(u"%d", d));
    // Days of the neighbouring months keep their text but are disabled, and OnDaySelected ignores
    // them.
    const bool in_month = y == year && m == month;
    cell->SetEnabled(in_month);
    // The row's first cell decides for the whole row: dates only grow, so if this one is past the
    // month the rest are too.
    if (k == kSixthRowFirstCell && in_month && sixth_row) sixth_row->SetVisible(true);
  }
}

DoneTodoNoteDateOperationMenu* ShowDoneTodoNoteDateOperationMenu(
    ui::UiPoint point, DoneTodoNoteDateOperationMenu::RangeCallback on_range,
    ui::CMenuWnd::MenuCallback on_shown, ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new DoneTodoNoteDateOperationMenu(std::move(on_range), std::move(on_shown),
                                                 std::move(on_closed));
  if (!OpenMenuWindow(menu, kDoneTodoDateMenuLayout, point)) return nullptr;
  menu->Show();
  return menu;
}

}  // namespace zettrapad
