// The quadrant's date range picker and the done list's date menu with a fixed
// today, and the to-do item detail popup, on their real layouts.
#include <gtest/gtest.h>

#include "kit/base/format.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "src/app/openers/item_menu_openers.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/item_panel_menus.h"
#include "src/gui/menu/done_todo_date_menu.h"
#include "src/gui/menu/time_date_operation_menu.h"
#include "src/gui/menu/todo_item_detail_menu.h"
#include "src/gui/note/note_item_menus.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"
#include "tests/src/gui/menu/note_menus_fixture.h"

namespace zettrapad::test {
namespace {

using DayCell = ui::OptionTemplate<ui::Box>;

// Dates are compared as text, so a failed check prints a readable day: {2024, 3, 1} becomes
// "2024-03-01". The buffer holds the ten characters of a four-digit year's date plus the
// terminator.
std::string Day(const DateIdInfo& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

// Folds the range and its kind into one string, so a single comparison covers both. A quick
// button's result ends in its label, as in "2024-03-11..2024-03-17 本周", and a range made from two
// day cells ends in "picked".
std::string Describe(const DateRangeSelection& s) {
  return Day(s.begin) + ".." + Day(s.end) + (s.is_named ? " " + Text(s.label) : " picked");
}

// Sets the two ends exactly as given, neither sorted nor clamped. Tests pass reversed and
// out-of-range dates through it to see the menu put them right.
DateRangeSelection Range(DateIdInfo begin, DateIdInfo end) {
  DateRangeSelection range;
  range.begin = begin;
  range.end = end;
  return range;
}

// Drives the picker through its real controls: cells and buttons are looked up by name in the
// side's grid, and results come back through the callback into chosen_. A side is the string
// "begin" or "end", which is spliced into the control names.
class DateRangeMenuTest : public NoteMenusTest {
 protected:
  void SetUp() override {
    NoteMenusTest::SetUp();
    ui::RegisterProgramControls();
    // A Wednesday in the middle of a month. Tests that depend on the weekday or a month's edge set
    // their own day before they open the menu.
    SetToday({2024, 3, 13});
  }
  void TearDown() override {
    // Only a menu that is still open is closed here. TakeChosen has already dropped the pointer of
    // one that closed itself after a choice.
    if (menu_) menu_->Close();
    // The clock hook belongs to the class and not to this fixture, so it has to be cleared or the
    // fixed day would carry over into later tests.
    TimeDateOperationMenu::SetTodayForTesting(nullptr);
    NoteMenusTest::TearDown();
  }
  void SetToday(DateIdInfo today) {
    // The date is captured by value because the menu calls this function long after SetToday has
    // returned.
    TimeDateOperationMenu::SetTodayForTesting([today] { return today; });
  }
  TimeDateOperationMenu* Open(const DateRangeSelection& range) {
    // The callback writes into this fixture, so the menu must not report anything after the
    // fixture is gone.
    menu_ = ShowTimeDateOperationMenu(
        {10, 10}, range, [this](const DateRangeSelection& s) { chosen_.push_back(Describe(s)); });
    return menu_;
  }
  // A choice closes the menu.
  std::vector<std::string> TakeChosen() {
    // The UI queue is run first, so that a choice still under way has arrived before chosen_ is
    // read. Without a choice menu_ stays usable and the test can go on picking.
    RunUi();
    if (!chosen_.empty()) menu_ = nullptr;
    // The list is emptied as it is returned, so each call reports only what was chosen since the
    // last one.
    return std::exchange(chosen_, {});
  }
  ui::Box* Calendar(const char16_t* side) {
    return dynamic_cast<ui::Box*>(menu_->FindControl(std::u16string(u"vb_calendar_") + side));
  }
  // Cells are numbered 1 to 42, six rows of seven. Both grids use the same cell names, so the
  // search has to start from the side's own calendar and not from the window.
  DayCell* Cell(const char16_t* side, int n) {
    return dynamic_cast<DayCell*>(
        Calendar(side)->FindSubControl(u"opt_calendar_day" + nbase::Utf8ToWide(std::to_string(n))));
  }
  // A cell carries two labels, lab_yang_date with the solar day and lab_yin_date with the lunar
  // one. The named label must exist in the cell, as the result is used unchecked.
  std::u16string CellText(const char16_t* side, int n, const char16_t* label) {
    return dynamic_cast<ui::Label*>(Cell(side, n)->FindSubControl(label))->GetText();
  }
  std::u16string Title(const char16_t* side) {
    return dynamic_cast<ui::Label*>(
               menu_->FindControl(std::u16string(u"label_") + side + u"_year_and_month"))
        ->GetText();
  }
  // The sixth row holds cells 36 to 42 and is shown only for months that reach it.
  bool SixthRow(const char16_t* side) {
    return Calendar(side)->FindSubControl(u"hb_calendar_mweek6")->IsVisible();
  }
  // The cell of |day| inside the shown month of |side|.
  DayCell* CellOfDay(const char16_t* side, int day) {
    // The enabled check keeps days of neighbouring months out. In the grid of March 2024, cell 5
    // is February 29 and disabled, so asking for day 29 passes it by and finds March 29 in cell
    // 34. The result is null if the month has no such enabled day, and callers use it unchecked.
    for (int n = 1; n <= 42; ++n) {
      DayCell* cell = Cell(side, n);
      auto* data = dynamic_cast<DateCtrlBindData*>(cell->GetUserDataBase());
      if (cell->IsEnabled() && data && data->day == day) return cell;
    }
    return nullptr;
  }
  void Press(const char16_t* name) {
    ui::Control* control = menu_->FindControl(name);
    // A failed assertion leaves only this helper. The test itself carries on, without the click.
    ASSERT_NE(control, nullptr) << Text(name);
    control->SendEvent(ui::kEventClick);
    RunUi();
  }

  TimeDateOperationMenu* menu_ = nullptr;
  std::vector<std::string> chosen_;
};

TEST_F(DateRangeMenuTest, QuickRangesCountFromToday) {
  // Weeks run from Monday to Sunday, so Sunday March 17 still belongs to the week of the 11th,
  // while the 18th starts a new one. The expired range starts at the first supported day and ends
  // yesterday. The other rows cross a leap day or a year's end.
  const struct {
    DateIdInfo today;
    const char16_t* button;
    const char* range;
  } cases[] = {
      {{2024, 3, 17}, u"btn_this_week", "2024-03-11..2024-03-17 本周"},  // a Sunday
      {{2024, 3, 18}, u"btn_this_week", "2024-03-18..2024-03-24 本周"},  // a Monday
      {{2024, 3, 18}, u"btn_last_week", "2024-03-11..2024-03-17 上周"},
      {{2024, 3, 18}, u"btn_next_week", "2024-03-25..2024-03-31 下周"},
      {{2024, 3, 1}, u"btn_expired", "2000-01-01..2024-02-29 已过期"},
      {{2024, 3, 1}, u"btn_yesterday", "2024-02-29..2024-02-29 昨天"},
      {{2024, 12, 31}, u"btn_tomorrowday", "2025-01-01..2025-01-01 明天"},
      {{2024, 3, 1}, u"btn_today", "2024-03-01..2024-03-01 今天"},
      {{2024, 1, 10}, u"btn_last_month", "2023-12-01..2023-12-31 上月"},
      {{2024, 2, 10}, u"btn_this_month", "2024-02-01..2024-02-29 本月"},
      {{2024, 12, 10}, u"btn_next_month", "2025-01-01..2025-01-31 下月"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.button));
    SetToday(c.today);
    // Each case opens with the same range, so the differing results can come only from today and
    // the button.
    Open(Range({2024, 3, 1}, {2024, 3, 5}));
    Press(c.button);
    EXPECT_EQ(TakeChosen(), std::vector<std::string>{c.range});
  }
}

TEST_F(DateRangeMenuTest, TwoPicksInEitherOrderMakeOneRange) {
  Open(Range({2024, 3, 1}, {2024, 3, 5}));
  // The right grid shows the month of the range's end and the left one the month before it, even
  // though this range lies wholly in March.
  EXPECT_EQ(Title(u"begin"), u"2024年 02月");
  EXPECT_EQ(Title(u"end"), u"2024年 03月");
  CellOfDay(u"end", 10)->Activate();
  // One pick is held back until there is a second. The cell only shows as selected meanwhile.
  EXPECT_TRUE(TakeChosen().empty());
  EXPECT_TRUE(CellOfDay(u"end", 10)->IsSelected());
  CellOfDay(u"end", 2)->Activate();
  EXPECT_EQ(TakeChosen(), std::vector<std::string>{"2024-03-02..2024-03-10 picked"});

  // The same day twice is a one-day range, also a day shown selected as an end
  // of the current range.
  for (int day : {10, 1, 5}) {
    SCOPED_TRACE(day);
    Open(Range({2024, 3, 1}, {2024, 3, 5}));
    CellOfDay(u"end", day)->Activate();
    CellOfDay(u"end", day)->Activate();
    EXPECT_EQ(TakeChosen(), std::vector<std::string>{nbase::StringPrintf(
                                "2024-03-%02d..2024-03-%02d picked", day, day)});
  }
}

TEST_F(DateRangeMenuTest, WithoutACallbackNothingHappensAndTheMenuStays) {
  menu_ = ShowTimeDateOperationMenu({10, 10}, Range({2024, 3, 1}, {2024, 3, 5}), nullptr);
  Press(u"btn_today");
  CellOfDay(u"end", 3)->Activate();
  CellOfDay(u"end", 4)->Activate();
  RunUi();
  // Finding a control shows that the menu still has its content after a button and a full pair of
  // picks.
  EXPECT_NE(menu_->FindControl(u"btn_today"), nullptr);
}

TEST_F(DateRangeMenuTest, TheGridMarksTheRangeAndShowsLunarDays) {
  // March 2024 starts on a Friday: the grid opens on Sunday 2024-02-25.
  Open(Range({2024, 3, 12}, {2024, 3, 4}));
  // The range was handed over backwards, the 12th before the 4th, and the menu keeps it sorted.
  EXPECT_EQ(Day(menu_->first_date()), "2024-03-04");
  EXPECT_EQ(Day(menu_->last_date()), "2024-03-12");
  // March 1 sits in cell 6, so day d is in cell d + 5: the 10th in cell 15 and the 31st in cell
  // 36. Cells 1 to 5 are February days and disabled.
  EXPECT_EQ(CellText(u"end", 1, u"lab_yang_date"), u"25");
  EXPECT_FALSE(Cell(u"end", 1)->IsEnabled());
  int lunar_month = 0, lunar_day = 0;
  SolarDateToLunar(2024, 3, 10, &lunar_month, &lunar_day);
  EXPECT_EQ(CellText(u"end", 15, u"lab_yang_date"), u"10");
  // The first check ties the cell to the converter, the next one to a fixed text, so a mistake in
  // the converter cannot hide by appearing on both sides.
  EXPECT_EQ(CellText(u"end", 15, u"lab_yin_date"), GetLunarDayName(lunar_day));
  EXPECT_EQ(CellText(u"end", 15, u"lab_yin_date"), u"初一");  // 2024-03-10 is lunar 2-1
  EXPECT_TRUE(CellOfDay(u"end", 4)->IsSelected());
  EXPECT_TRUE(CellOfDay(u"end", 12)->IsSelected());
  // Only the two ends are selected. Days between them are marked by using the hover picture as
  // their normal one, so IsSelected says nothing about them.
  EXPECT_FALSE(CellOfDay(u"end", 8)->IsSelected());
  EXPECT_NE(CellOfDay(u"end", 8)->GetStateImage(ui::kControlStateNormal).find(u"hover"),
            std::u16string::npos);
  EXPECT_EQ(dynamic_cast<ui::Label*>(CellOfDay(u"end", 4)->FindSubControl(u"lab_yang_date"))
                ->GetStateTextColor(ui::kControlStateNormal),
            u"white");
  EXPECT_TRUE(SixthRow(u"end"));  // March 31 falls on cell 36
  // September 2024 starts on a Sunday; February 2015 fills exactly four rows.
  menu_->SetDateRange(Range({2024, 9, 3}, {2024, 9, 3}));
  EXPECT_EQ(CellText(u"end", 1, u"lab_yang_date"), u"1");
  EXPECT_TRUE(Cell(u"end", 1)->IsEnabled());
  // February 2015 starts on a Sunday and has 28 days, which fill cells 1 to 28. Cell 29 is
  // therefore March 1 and disabled.
  menu_->SetDateRange(Range({2015, 2, 3}, {2015, 2, 3}));
  EXPECT_EQ(CellText(u"end", 1, u"lab_yang_date"), u"1");
  EXPECT_FALSE(Cell(u"end", 29)->IsEnabled());
  EXPECT_FALSE(SixthRow(u"end"));
}

TEST_F(DateRangeMenuTest, DatesStayInsideTheSupportedYears) {
  Open(Range({1990, 5, 5}, {2000, 1, 20}));
  // The start in 1990 is pulled up to the first supported day, while the end in January 2000 stays
  // as it is.
  EXPECT_EQ(Day(menu_->first_date()), "2000-01-01");
  // The left grid may show this one month before the supported years, because it has to stand next
  // to January 2000. Its 1999 days are disabled instead.
  EXPECT_EQ(Title(u"begin"), u"1999年 12月");
  for (int n = 1; n <= 42; ++n) {
    auto* data = dynamic_cast<DateCtrlBindData*>(Cell(u"begin", n)->GetUserDataBase());
    ASSERT_NE(data, nullptr);
    if (data->year == 1999) {
      EXPECT_FALSE(Cell(u"begin", n)->IsEnabled()) << n;
    }
  }
  // With the left grid already at its limit, stepping back by a month or a year must change
  // nothing.
  Press(u"btn_begin_prev_month");
  Press(u"btn_begin_prev_year");
  EXPECT_EQ(Title(u"begin"), u"1999年 12月");
  // A 1999 day handed over anyway is no pick.
  Cell(u"begin", 10)->SetEnabled(true);
  Cell(u"begin", 10)->Activate();
  CellOfDay(u"end", 5)->Activate();
  EXPECT_TRUE(TakeChosen().empty());

  menu_->SetDateRange(Range({2099, 11, 1}, {2150, 1, 1}));
  EXPECT_EQ(Day(menu_->last_date()), "2099-12-31");
  EXPECT_EQ(Title(u"end"), u"2099年 12月");
  Press(u"btn_end_next_month");
  Press(u"btn_end_next_year");
  EXPECT_EQ(Title(u"end"), u"2099年 12月");
  // The two grids move together and stay one month apart: November and December 2099 become the
  // same months of 2098, though the button belongs to the left grid.
  Press(u"btn_begin_prev_year");
  EXPECT_EQ(Title(u"begin"), u"2098年 11月");
  EXPECT_EQ(Title(u"end"), u"2098年 12月");
  Press(u"btn_end_next_month");
  EXPECT_EQ(Title(u"begin"), u"2098年 12月");
  EXPECT_EQ(Title(u"end"), u"2099年 01月");
  EXPECT_EQ(Day(menu_->last_date()), "2099-12-31");  // navigating keeps the range
}

// Local seconds of a day's first or last second, and back.
int64_t At(DateIdInfo d, bool last = false) {
  // Ranges of the done list include their last second, so a single day runs from 00:00:00 to
  // 23:59:59 local time.
  return last ? MakeSecondsFromLocalTime(d.year, d.month, d.day, 23, 59, 59)
              : MakeSecondsFromLocalTime(d.year, d.month, d.day, 0, 0, 0);
}
// Converts the seconds to days and back, and adds a note if either end is not exactly on a day's
// edge. A range ending at noon on March 10 would read "..2024-03-10 (not whole days)" and so fail
// its comparison. A failed conversion gets the note too.
std::string Span(int64_t begin, int64_t end) {
  DateIdInfo first{}, last{};
  const bool whole = UnixTimeToDate(&first, begin) && UnixTimeToDate(&last, end) &&
                     begin == At(first) && end == At(last, true);
  return Day(first) + ".." + Day(last) + (whole ? "" : " (not whole days)");
}

// Same approach as for the picker, but this menu reports two times in seconds without a label, and
// its cells are plain options whose text is the day number.
class DoneDateMenuTest : public NoteMenusTest {
 protected:
  void SetUp() override {
    NoteMenusTest::SetUp();
    ui::RegisterProgramControls();
    SetToday({2024, 3, 13});
  }
  void TearDown() override {
    DoneTodoNoteDateOperationMenu::SetNowForTesting(nullptr);
    NoteMenusTest::TearDown();
  }
  static void SetToday(DateIdInfo today) {
    // Noon is not on a day's edge, so the menu has to work out the first and last second of the
    // day itself. Span would flag a range that merely took over the current time.
    const int64_t noon = MakeSecondsFromLocalTime(today.year, today.month, today.day, 12, 0, 0);
    DoneTodoNoteDateOperationMenu::SetNowForTesting([noon] { return noon; });
  }
  DoneTodoNoteDateOperationMenu* Open(bool with_callback = true) {
    // Left empty when no callback is wanted, which is how the menu is opened with nothing to
    // report to.
    DoneTodoNoteDateOperationMenu::RangeCallback on_range;
    if (with_callback) {
      on_range = [this](int64_t begin, int64_t end) { chosen_.push_back(Span(begin, end)); };
    }
    menu_ = ShowDoneTodoNoteDateOperationMenu({10, 10}, std::move(on_range), nullptr, nullptr);
    return menu_;
  }
  // menu_ is left alone here, even after a choice has closed the menu. A test must call Open again
  // before it uses the cells once more.
  std::vector<std::string> TakeChosen() {
    RunUi();
    return std::exchange(chosen_, {});
  }
  ui::Box* Grid(const char16_t* side) {
    return dynamic_cast<ui::Box*>(menu_->FindControl(std::u16string(u"vb_calendar_") + side));
  }
  ui::Option* Cell(const char16_t* side, int n) {
    return dynamic_cast<ui::Option*>(
        Grid(side)->FindSubControl(u"opt_calendar_day" + nbase::Utf8ToWide(std::to_string(n))));
  }
  ui::Option* CellOfDay(const char16_t* side, int day) {
    for (int n = 1; n <= 42; ++n) {
      ui::Option* cell = Cell(side, n);
      // The day number alone is ambiguous, since a grid can show the 28th of two months. Only the
      // enabled one belongs to the month in the title.
      if (cell->IsEnabled() && cell->GetText() == nbase::Utf8ToWide(std::to_string(day))) {
        return cell;
      }
    }
    return nullptr;
  }
  std::string Title(const char16_t* side) {
    return Text(dynamic_cast<ui::Label*>(
                    menu_->FindControl(std::u16string(u"label_") + side + u"_year_and_month"))
                    ->GetText());
  }
  bool SixthRow(const char16_t* side) {
    return Grid(side)->FindSubControl(u"hb_calendar_mweek6")->IsVisible();
  }
  void Press(const char16_t* name) {
    ui::Control* control = menu_->FindControl(name);
    ASSERT_NE(control, nullptr) << Text(name);
    control->SendEvent(ui::kEventClick);
    RunUi();
  }
  // The texts of the quick buttons a user sees ("btn_next_month" steps the
  // right grid here and shows no text).
  static std::string QuickButtons(ui::CMenuWnd* menu) {
    std::string out;
    // The output follows the order of this list and not the layout, so the expected text does not
    // depend on where the buttons stand.
    for (const char16_t* name : {u"btn_expired", u"btn_yesterday", u"btn_today", u"btn_tomorrowday",
                                 u"btn_last_week", u"btn_this_week", u"btn_next_week",
                                 u"btn_last_month", u"btn_this_month", u"btn_next_month"}) {
      auto* button = menu ? dynamic_cast<ui::Button*>(menu->FindControl(name)) : nullptr;
      // Buttons that are missing, hidden or without text are skipped, and a null menu gives an
      // empty string.
      if (!button || !button->IsVisible() || button->GetText().empty()) continue;
      out += (out.empty() ? "" : " ") + Text(button->GetText());
    }
    return out;
  }

  DoneTodoNoteDateOperationMenu* menu_ = nullptr;
  std::vector<std::string> chosen_;
};

TEST_F(DoneDateMenuTest, BothOpenersShowTheSixQuickRangesOfDoneItems) {
  WindowOpeners openers;
  FillItemMenuOpeners(&openers);
  std::vector<std::string> ranges;
  // One recorder serves both openers, so the order of its entries also shows which menu reported
  // which range.
  const auto record = [&](int64_t begin, int64_t end) { ranges.push_back(Span(begin, end)); };
  GetDoneTodoDateMenuOpener()({10, 10}, 100, record, nullptr, nullptr);
  EXPECT_EQ(QuickButtons(Shown()), "昨天 今天 上周 本周 上月 本月");
  // This choice closes the first menu, so that Shown() below can only return the one from the
  // second opener.
  Click(u"btn_today");
  GetItemPanelMenus().ShowDoneTodoDateOperationMenu({10, 10}, 100, record);
  ui::CMenuWnd* menu = Shown();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(QuickButtons(menu), "昨天 今天 上周 本周 上月 本月");
  EXPECT_EQ(
      Text(dynamic_cast<ui::Label*>(menu->FindControl(u"label_begin_year_and_month"))->GetText()),
      "2024年 02月");
  Click(u"btn_last_week");
  // Today is Wednesday March 13, so last week runs from Monday the 4th to Sunday the 10th.
  EXPECT_EQ(ranges, (std::vector<std::string>{"2024-03-13..2024-03-13", "2024-03-04..2024-03-10"}));
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(DoneDateMenuTest, QuickRangesCountFromToday) {
  // The same calendar rules as in the picker, checked here down to the second by Span: Monday
  // weeks, the leap day as yesterday of March 1, and December 2023 as last month in January 2024.
  const struct {
    DateIdInfo today;
    const char16_t* button;
    const char* range;
  } cases[] = {
      {{2024, 3, 1}, u"btn_today", "2024-03-01..2024-03-01"},
      {{2024, 3, 1}, u"btn_yesterday", "2024-02-29..2024-02-29"},
      {{2024, 3, 17}, u"btn_this_week", "2024-03-11..2024-03-17"},  // a Sunday
      {{2024, 3, 18}, u"btn_this_week", "2024-03-18..2024-03-24"},  // a Monday
      {{2024, 3, 18}, u"btn_last_week", "2024-03-11..2024-03-17"},
      {{2024, 2, 10}, u"btn_this_month", "2024-02-01..2024-02-29"},
      {{2024, 1, 10}, u"btn_last_month", "2023-12-01..2023-12-31"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.button));
    SetToday(c.today);
    Open();
    Press(c.button);
    EXPECT_EQ(TakeChosen(), std::vector<std::string>{c.range});
  }
}

TEST_F(DoneDateMenuTest, TwoPicksMakeOneRangeInEitherOrderAndAcrossTheGrids) {
  Open();
  EXPECT_EQ(Title(u"begin"), "2024年 02月");
  EXPECT_EQ(Title(u"end"), "2024年 03月");
  CellOfDay(u"end", 10)->Activate();
  EXPECT_TRUE(TakeChosen().empty());
  CellOfDay(u"end", 2)->Activate();
  EXPECT_EQ(TakeChosen(), std::vector<std::string>{"2024-03-02..2024-03-10"});

  Open();
  CellOfDay(u"begin", 7)->Activate();
  CellOfDay(u"begin", 7)->Activate();
  EXPECT_EQ(TakeChosen(), std::vector<std::string>{"2024-02-07..2024-02-07"});

  // The first pick outlives a month step, and the second may be in the other grid.
  Open();
  // March 20, 2024 is remembered as a date and not as a cell, as the step below gives the cells
  // other dates. February 14, 2023 is earlier, so the second pick becomes the start of the range.
  CellOfDay(u"end", 20)->Activate();
  Press(u"btn_prev_year");
  EXPECT_EQ(Title(u"begin"), "2023年 02月");
  CellOfDay(u"begin", 14)->Activate();
  EXPECT_EQ(TakeChosen(), std::vector<std::string>{"2023-02-14..2024-03-20"});
}

TEST_F(DoneDateMenuTest, TheGridsShowTheirMonthsFromSundayAndGreyTheNeighbours) {
  // September 2024 starts on a Sunday, August 2024 (31 days) on a Thursday;
  // March 2025 (31 days) on a Saturday; February 2015 fills four rows.
  SetToday({2024, 9, 5});
  Open();
  EXPECT_EQ(Text(Cell(u"end", 1)->GetText()), "1");
  EXPECT_TRUE(Cell(u"end", 1)->IsEnabled());
  // The cell's data id holds its full date, which tells equal day numbers of different months
  // apart.
  EXPECT_EQ(Cell(u"end", 1)->GetDataID(), u"2024-09-01");
  // September's 30 days start in cell 1 and end in cell 30, so the sixth row is not needed.
  EXPECT_FALSE(SixthRow(u"end"));
  EXPECT_EQ(Text(Cell(u"begin", 1)->GetText()), "28");  // July 28
  EXPECT_FALSE(Cell(u"begin", 1)->IsEnabled());
  // A greyed day handed over anyway is no pick.
  Cell(u"begin", 1)->Selected(true, true);
  CellOfDay(u"end", 3)->Activate();
  // If the greyed July 28 had counted, September 3 would have completed a range. It is only the
  // first pick, so the menu is still open and has to be closed by hand before the next one.
  EXPECT_TRUE(TakeChosen().empty());
  menu_->Close();
  RunUi();

  SetToday({2025, 3, 5});
  Open();
  // March 1, 2025 is in cell 7, so day d is in cell d + 6. The 30th and 31st fall on cells 36 and
  // 37 and need the sixth row.
  EXPECT_EQ(Cell(u"end", 36)->GetDataID(), u"2025-03-30");
  EXPECT_TRUE(SixthRow(u"end"));
  EXPECT_FALSE(Cell(u"end", 38)->IsEnabled());  // April 1
  EXPECT_EQ(Title(u"begin"), "2025年 02月");
  // Ten single steps lead from February 2025 to February 2015, whose 28 days fill cells 1 to 28.
  for (int i = 0; i < 10; ++i) Press(u"btn_prev_year");
  EXPECT_EQ(Title(u"begin"), "2015年 02月");
  EXPECT_EQ(Cell(u"begin", 1)->GetDataID(), u"2015-02-01");
  EXPECT_FALSE(Cell(u"begin", 29)->IsEnabled());
  EXPECT_FALSE(SixthRow(u"begin"));
}

TEST_F(DoneDateMenuTest, TheGridsStopAtTheSupportedYears) {
  SetToday({2000, 1, 20});
  Open();
  // The left grid would normally show the month before today's, but December 1999 is out of range
  // here, so it shows January 2000 itself.
  EXPECT_EQ(Title(u"begin"), "2000年 01月");
  Press(u"btn_prev_month");
  Press(u"btn_prev_year");
  EXPECT_EQ(Title(u"begin"), "2000年 01月");
  Press(u"btn_next_month");
  // Here the right grid steps forward without the left one, unlike in the picker, where both move
  // together.
  EXPECT_EQ(Title(u"end"), "2000年 02月");
  EXPECT_EQ(Title(u"begin"), "2000年 01月");
  menu_->Close();
  RunUi();

  SetToday({2099, 12, 3});
  Open();
  EXPECT_EQ(Title(u"end"), "2099年 12月");
  Press(u"btn_next_month");
  Press(u"btn_next_year");
  EXPECT_EQ(Title(u"end"), "2099年 12月");
  Press(u"btn_prev_month");
  // The left grid opened on November, so one step back gives October. The steps refused at the
  // upper limit have not moved it.
  EXPECT_EQ(Title(u"begin"), "2099年 10月");
}

TEST_F(DoneDateMenuTest, WithoutACallbackNothingIsReportedAndTheMenuStays) {
  Open(false);
  Press(u"btn_today");
  CellOfDay(u"end", 3)->Activate();
  CellOfDay(u"end", 4)->Activate();
  RunUi();
  // The menu on screen must still be the one opened above, after a quick button and two picks.
  EXPECT_EQ(Shown(), menu_);
}

class DetailMenuTest : public NoteMenusTest {
 protected:
  void SetUp() override {
    NoteMenusTest::SetUp();
    ui::RegisterProgramControls();
  }
  // Builds an assignment for today with |count| people named m0, m1 and so on. Each id is entered
  // in the assignees, the states and the members alike, and finished_users stays empty for the
  // test to fill.
  static TodoItemDetailInfo Assigned(int count) {
    TodoItemDetailInfo info;
    info.has_assignment = true;
    info.assignment.date = GetTodayDate();
    for (int i = 0; i < count; ++i) {
      const std::u16string id = u"m" + nbase::Utf8ToWide(std::to_string(i));
      info.assignment.assignees.push_back(id);
      info.assignment.states.states[id] = {id, false, false, kNoDateChosen};
      info.assignment.members[id] = {id, u"name-" + id, u""};
    }
    return info;
  }
  // A control that is missing counts as not visible, so a false result does not tell the two
  // apart.
  static bool Visible(ui::Window* menu, const char16_t* name) {
    ui::Control* control = menu->FindControl(name);
    return control && control->IsVisible();
  }
};

TEST_F(DetailMenuTest, ThePopupShowsTheSectionsTheItemHas) {
  TodoItemDetailInfo info = Assigned(7);
  // The account comes last, after seven others. It makes eight assignees, and with m1 two of them
  // are finished.
  info.assignment.assignees.push_back(kAccount);
  info.assignment.states.states[kAccount] = {kAccount, false, true, GetTodayDate()};
  info.assignment.members[kAccount] = {kAccount, u"我自己", u""};
  info.assignment.finished_users = {kAccount, u"m1"};
  info.has_repeat = true;
  info.repeat.title = u"每天";
  info.location = u"收集箱";
  TodoItemDetailMenu* menu = ShowTodoItemDetailMenu({10, 10}, {10, 0, 200, 10}, info);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Shown(), menu);
  EXPECT_TRUE(Visible(menu, u"hbox_constant_info"));
  EXPECT_FALSE(Visible(menu, u"hbox_remind_info"));
  EXPECT_TRUE(Visible(menu, u"hbox_assign_info"));
  EXPECT_FALSE(Visible(menu, u"hbox_done_info"));
  const auto text = [&](ui::Control* in, const char16_t* name) {
    return dynamic_cast<ui::Label*>(dynamic_cast<ui::Box*>(in)->FindSubControl(name))->GetText();
  };
  // The repeat has a title but no dates were set, so the section is shown with a placeholder for
  // them.
  EXPECT_EQ(text(menu->FindControl(u"hbox_constant_info"), u"label_constant_dates"), u"--");
  // The brief row shows the account's own state, although it is the last of the eight assignees.
  ui::Control* brief = menu->FindControl(u"hbox_assign_user_brief_info");
  EXPECT_EQ(brief->GetDataID(), kAccount);
  EXPECT_EQ(text(brief, u"label_user_info"), u"我自己");
  // This menu runs on the real date, so the expected text is built from today. On March 5 it would
  // end in "03-05".
  const DateIdInfo today = GetTodayDate();
  char short_form[8];
  std::snprintf(short_form, sizeof short_form, "%02d-%02d", today.month, today.day);
  EXPECT_EQ(text(brief, u"label_date_time_info"), u"已完成到 " + nbase::Utf8ToWide(short_form));
  EXPECT_EQ(text(menu->FindControl(u"hbox_progress_info"), u"label_completed_count"), u"2");
  // Eight assignees less two finished ones leave six.
  EXPECT_EQ(text(menu->FindControl(u"hbox_progress_info"), u"label_uncompleted_count"), u"6");
  EXPECT_EQ(text(menu->FindControl(u"hbox_belong_info"), u"label_belong_to"), u"收集箱");

  auto* rows = dynamic_cast<ui::Box*>(menu->FindControl(u"tb_assign_user"));
  ASSERT_EQ(rows->GetCount(), 8);
  TodoItemDetailInfo fewer = Assigned(5);
  // Seven finished ids against five assignees would give minus two open ones. The count must stop
  // at zero.
  fewer.assignment.finished_users = {u"m0", u"m1", u"m2", u"m3", u"m4", u"x", u"y"};
  // The same window is filled again, so anything left from the first item would show up in the
  // checks below.
  menu->ShowItemDetail(fewer);
  int shown = 0;
  for (int i = 0; i < rows->GetCount(); ++i) {
    if (rows->GetItemAt(i)->IsVisible()) ++shown;
    if (i >= 5) {
      // Rows past the fifth must lose their user id as well as being hidden, or they would still
      // stand for people of the previous item.
      EXPECT_TRUE(rows->GetItemAt(i)->GetDataID().empty()) << i;
    }
  }
  EXPECT_EQ(shown, 5);
  EXPECT_EQ(text(menu->FindControl(u"hbox_progress_info"), u"label_uncompleted_count"), u"0");
  // The second item has no repeat, so the section shown for the first one must be hidden again.
  EXPECT_FALSE(Visible(menu, u"hbox_constant_info"));
}

}  // namespace
}  // namespace zettrapad::test
