// The seven pattern pages of the repeat editor.
#include <string>
#include <vector>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/core/tab_box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/todo_item_constant/constant_menus.h"
#include "src/gui/todo_item_constant/todo_item_constant_form.h"
#include "src/tool/time/lunar_calendar.h"

namespace zettrapad {

enum class PageKind { kCalendar, kWeek, kMonth, kYear };

struct TodoItemConstantForm::Page {
  std::u16string key;
  PageKind kind;
  std::u16string cell_format;  // the day cells' names, %d from 1
  int cells = 0;
  bool options = false;  // option cells (one day) rather than check boxes
  std::u16string list;   // the list of chosen dates, if any
  const char16_t* text_id;

  std::u16string prefix() const { return u"constant_" + key; }
  std::u16string box() const { return u"vb_" + prefix(); }
  std::u16string Name(const char16_t* head, const char16_t* tail) const {
    return head + prefix() + tail;
  }
  std::u16string Cell(int n) const { return nbase::FormatWideString(cell_format, n); }
};

namespace {

const AppConstants& PageConstants() { return GetAppConstants(); }

std::u16string SettingFolder() { return GetThemeFreeFolder() + u"item_setting/"; }

void SetCellSelected(ui::Control* cell, bool selected) {
  if (auto* box = dynamic_cast<ui::CheckBox*>(cell)) box->SetCheck(selected, false);
  if (auto* option = dynamic_cast<ui::Option*>(cell)) option->Selected(selected, false);
}

void SetPageText(ui::Window* window, const std::u16string& name, const std::u16string& text) {
  SetWindowControlText(window, name, text);
}

void SetPageShown(ui::Window* window, const std::u16string& name, bool shown) {
  if (ui::Control* control = window->FindControl(name)) control->SetVisible(shown);
}

}  // namespace

const std::vector<TodoItemConstantForm::Page>& TodoItemConstantForm::Pages() {
  static const std::vector<Page> pages = [] {
    const AppConstants& c = PageConstants();
    return std::vector<Page>{
        {c.constant_pattern_date, PageKind::kCalendar, u"cb_constant_date_day%d", 42, false,
         u"tb_constant_date_days", u"STRID_TODO_CONSTANT_FORM_PATTERN_DATE"},
        {c.constant_pattern_every_day, PageKind::kCalendar, u"opt_constant_every_day_day%d", 42,
         true, u"", u"STRID_TODO_CONSTANT_FORM_PATTERN_EVERY_DAY"},
        {c.constant_pattern_every_week, PageKind::kWeek, u"", 0, false, u"",
         u"STRID_TODO_CONSTANT_FORM_PATTERN_EVERY_WEEK"},
        {c.constant_pattern_every_month, PageKind::kMonth, u"cb_constant_every_month_day%d", 31,
         false, u"", u"STRID_TODO_CONSTANT_FORM_PATTERN_EVERY_MONTH"},
        {c.constant_pattern_every_solar_year, PageKind::kYear,
         u"cb_constant_every_solar_year_day%d", 31, false, u"tb_constant_every_solar_year_days",
         u"STRID_TODO_CONSTANT_FORM_PATTERN_EVERY_SOLAR_YEAR"},
        {c.constant_pattern_every_lunar_year, PageKind::kYear,
         u"cb_constant_every_lunar_year_day%d", 30, false, u"tb_constant_every_lunar_year_days",
         u"STRID_TODO_CONSTANT_FORM_PATTERN_EVERY_LUNAR_YEAR"},
        {c.constant_pattern_once, PageKind::kCalendar, u"opt_constant_once_day%d", 42, true, u"",
         u"STRID_TODO_CONSTANT_FORM_PATTERN_ONCE"},
    };
  }();
  return pages;
}

const TodoItemConstantForm::Page* TodoItemConstantForm::PageOf(const std::u16string& key) const {
  for (const Page& page : Pages()) {
    if (page.key == key) return &page;
  }
  return nullptr;
}

void TodoItemConstantForm::BuildPage(const Page& page) {
  if (FindControl(page.box())) return;
  auto* container = dynamic_cast<ui::TabBox*>(FindControl(u"tb_constant_container"));
  auto* addition = dynamic_cast<ui::TabBox*>(FindControl(u"tb_constant_container_addition"));
  if (!container || !addition) return;
  const std::u16string layout = u"todo_item_constant/vqx_todo_item_constant_form_" + page.key;
  ui::Box* main = ui::CreateBoxFromLayout(layout + u".xml", {}, GetScalePercent());
  ui::Box* lower = ui::CreateBoxFromLayout(layout + u"_addition.xml", {}, GetScalePercent());
  if (!main || !lower) {
    delete main;
    delete lower;
    return;
  }
  main->SetName(page.box());
  lower->SetName(page.box() + u"_addition");
  container->Add(main);
  addition->Add(lower);
  switch (page.kind) {
    case PageKind::kCalendar:
      BindCalendarPage(page);
      break;
    case PageKind::kWeek:
      BindWeekPage();
      break;
    case PageKind::kMonth:
      BindMonthPage();
      break;
    case PageKind::kYear:
      BindCalendarPage(page);
      break;
  }
  if (ui::Control* end = FindControl(page.Name(u"btn_", u"_select_over_pattern_menu"))) {
    std::u16string kind = page.key;
    end->AttachClick([this, kind](ui::EventArgs* args) {
      OpenOverPatternMenu(kind, args ? args->pSender : nullptr);
      return true;
    });
  }
  ApplyPageTheme(page);
}

void TodoItemConstantForm::BindCalendarPage(const Page& page) {
  const std::u16string key = page.key;
  auto bind = [&](const char16_t* tail, std::function<void()> action) {
    if (ui::Control* button = FindControl(page.Name(u"btn_", tail))) {
      button->AttachClick([action](ui::EventArgs*) {
        action();
        return true;
      });
    }
  };
  bind(u"_prev_month", [this, key] { StepPageMonth(*PageOf(key), -1); });
  bind(u"_next_month", [this, key] { StepPageMonth(*PageOf(key), 1); });
  bind(u"_select_today", [this, key] { SelectToday(*PageOf(key)); });
  for (int n = 1; n <= page.cells; ++n) {
    ui::Control* cell = FindControl(page.Cell(n));
    if (!cell) continue;
    cell->AttachSelect([this, key, cell](ui::EventArgs*) {
      OnCalendarCell(*PageOf(key), cell, true);
      return true;
    });
    if (!page.options) {
      cell->AttachUnSelect([this, key, cell](ui::EventArgs*) {
        OnCalendarCell(*PageOf(key), cell, false);
        return true;
      });
    }
  }
}

void TodoItemConstantForm::BindWeekPage() {
  static const char16_t* const kDays[] = {u"monday", u"tuesday",  u"wednesday", u"thursday",
                                          u"friday", u"saturday", u"sunday"};
  const std::u16string key = PageConstants().constant_pattern_every_week;
  for (int k = 0; k < 7; ++k) {
    ui::Control* box = FindControl(std::u16string(u"cb_constant_every_week_") + kDays[k]);
    if (!box) continue;
    box->AttachSelect([this, k, key](ui::EventArgs*) {
      state_.weekdays |= 1 << k;
      ShowPage(key);
      return true;
    });
    box->AttachUnSelect([this, k, key](ui::EventArgs*) {
      state_.weekdays &= ~(1 << k);
      ShowPage(key);
      return true;
    });
  }
}

void TodoItemConstantForm::BindMonthPage() {
  const std::u16string key = PageConstants().constant_pattern_every_month;
  for (int d = 1; d <= 31; ++d) {
    ui::Control* box = FindControl(nbase::FormatWideString(u"cb_constant_every_month_day%d", d));
    if (!box) continue;
    box->AttachSelect([this, d, key](ui::EventArgs*) {
      state_.month_days |= 1 << (d - 1);
      ShowPage(key);
      return true;
    });
    box->AttachUnSelect([this, d, key](ui::EventArgs*) {
      state_.month_days &= ~(1 << (d - 1));
      ShowPage(key);
      return true;
    });
  }
  for (const char16_t* name : {u"btn_constant_every_month_single_line_months_select_month_menu",
                               u"btn_constant_every_month_multiline_months_select_month_menu"}) {
    if (ui::Control* button = FindControl(name)) {
      button->AttachClick([this](ui::EventArgs* args) {
        OpenMonthMenu(args ? args->pSender : nullptr);
        return true;
      });
    }
  }
}

void TodoItemConstantForm::ShowPage(const std::u16string& key) {
  if (state_.pattern != key) return;
  const Page* page = PageOf(key);
  if (!page) return;
  BuildPage(*page);
  SetPageText(this, u"label_constant_pattern", ui::LanguageTable::GetText(page->text_id));
  auto* container = dynamic_cast<ui::TabBox*>(FindControl(u"tb_constant_container"));
  auto* addition = dynamic_cast<ui::TabBox*>(FindControl(u"tb_constant_container_addition"));
  if (container) container->SelectItem(page->box());
  if (addition) addition->SelectItem(page->box() + u"_addition");
  if (auto* remind = dynamic_cast<ui::CheckBox*>(FindControl(u"cb_remind_switch"))) {
    if (remind->IsChecked() != state_.remind_on) remind->SetCheck(state_.remind_on, true);
  }
  switch (page->kind) {
    case PageKind::kCalendar:
      DrawCalendarPage(*page);
      break;
    case PageKind::kWeek:
      DrawWeekPage();
      break;
    case PageKind::kMonth:
      DrawMonthPage();
      break;
    case PageKind::kYear:
      DrawYearPage(*page);
      break;
  }
}

void TodoItemConstantForm::DrawCalendarPage(const Page& page) {
  const AppConstants& c = PageConstants();
  const DateTime& month = page.key == c.constant_pattern_date        ? state_.date_month
                          : page.key == c.constant_pattern_every_day ? state_.every_day_month
                                                                     : state_.once_month;
  ConstantMonthGrid grid = BuildConstantMonthGrid(month.year(), month.month());
  SetPageText(this, page.Name(u"label_", u"_year_and_month"), grid.title);
  SetPageShown(this, page.Name(u"hb_", u"_mweek6"), grid.show_sixth_row);
  const bool every_day = page.key == c.constant_pattern_every_day;
  const std::u16string style_folder = SettingFolder();
  for (int n = 1; n <= page.cells; ++n) {
    ui::Control* cell = FindControl(page.Cell(n));
    if (!cell) continue;
    const ConstantCalendarCell& day = grid.cells[n - 1];
    SetCellSelected(cell, false);
    cell->SetDataID(day.date);
    if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(cell)) {
      label->SetText(nbase::FormatWideString(u"%d", day.day));
    }
    cell->SetEnabled(day.enabled);
    if (!day.enabled) continue;
    bool selected = false;
    if (page.key == c.constant_pattern_date) {
      selected = state_.dates.contains(day.date);
    } else if (every_day) {
      int style = EveryDayCellStyle(day.date, state_.every_day_start, state_.every_day_end);
      cell->SetClass(style == 3 ? u"template_constant_every_day_calendar_days"
                                : u"template_constant_every_day_calendar_day");
      if (auto* option = dynamic_cast<ui::Option*>(cell)) {
        SetOptionStateImages(
            option, GetScalePercent(),
            style_folder + nbase::FormatWideString(u"constant_day_style%d/", style),
            u"ob_constant_day_");
      }
      selected = style == 1;
    } else {
      selected = day.date == state_.once_date;
    }
    SetCellSelected(cell, selected);
  }
  if (page.key == c.constant_pattern_date) {
    std::vector<std::u16string> entries(state_.dates.begin(), state_.dates.end());
    DrawDateList(page.list, entries, entries, page.key);
  } else if (every_day) {
    SetPageText(this, u"label_constant_every_day_from", EveryDayStartText(state_.every_day_start));
    std::u16string end = ConstantEndText(page.key, state_.every_day_end);
    if (!end.empty()) SetPageText(this, u"label_constant_every_day_over_pattern", end);
  } else {
    SetPageText(this, u"label_constant_once_date", state_.once_date);
  }
}

void TodoItemConstantForm::DrawWeekPage() {
  static const char16_t* const kDays[] = {u"monday", u"tuesday",  u"wednesday", u"thursday",
                                          u"friday", u"saturday", u"sunday"};
  for (int k = 0; k < 7; ++k) {
    SetCellSelected(FindControl(std::u16string(u"cb_constant_every_week_") + kDays[k]),
                    (state_.weekdays & (1 << k)) != 0);
  }
  std::u16string end =
      ConstantEndText(PageConstants().constant_pattern_every_week, state_.every_week_end);
  if (!end.empty()) SetPageText(this, u"label_constant_every_week_over_pattern", end);
}

void TodoItemConstantForm::DrawMonthPage() {
  for (int d = 1; d <= 31; ++d) {
    SetCellSelected(FindControl(nbase::FormatWideString(u"cb_constant_every_month_day%d", d)),
                    (state_.month_days & (1 << (d - 1))) != 0);
  }
  ConstantMonthLines lines = BuildConstantMonthLines(state_.months);
  SetPageShown(this, u"hb_constant_every_month_single_line_months", lines.single_line);
  SetPageShown(this, u"hb_constant_every_month_multiline_months", !lines.single_line);
  if (lines.single_line) {
    SetPageText(this, u"label_constant_every_month_single_line_months_line1", lines.line1);
  } else {
    SetPageText(this, u"label_constant_every_month_multiline_months_line1", lines.line1);
    SetPageText(this, u"label_constant_every_month_multiline_months_line2", lines.line2);
  }
  std::u16string end =
      ConstantEndText(PageConstants().constant_pattern_every_month, state_.every_month_end);
  if (!end.empty()) SetPageText(this, u"label_constant_every_month_over_pattern", end);
}

void TodoItemConstantForm::DrawYearPage(const Page& page) {
  const bool solar = page.key == PageConstants().constant_pattern_every_solar_year;
  const int month = solar ? state_.solar_month : state_.lunar_month;
  const std::set<std::u16string>& chosen = solar ? state_.solar_days : state_.lunar_days;
  SetPageText(this, page.Name(u"label_", u"_month"),
              solar ? nbase::FormatWideString(u"%d月", month) : ConstantLunarMonthName(month));
  const bool valid = month >= 1 && month <= 12;
  for (int n = 1; n <= page.cells; ++n) {
    ui::Control* cell = FindControl(page.Cell(n));
    if (!cell) continue;
    SetCellSelected(cell, false);
    std::u16string id = valid ? nbase::FormatWideString(u"%02d-%02d", month, n) : u"";
    cell->SetDataID(id);
    SetCellSelected(cell, !id.empty() && chosen.contains(id));
    if (solar) cell->SetVisible(n <= SolarPageMonthDays(month));
  }
  std::vector<std::u16string> entries(chosen.begin(), chosen.end());
  std::vector<std::u16string> texts;
  for (const std::u16string& entry : entries) {
    texts.push_back(solar ? entry : ConstantLunarRowText(entry));
  }
  DrawDateList(page.list, entries, texts, page.key);
}

void TodoItemConstantForm::DrawDateList(const std::u16string& list_name,
                                        const std::vector<std::u16string>& entries,
                                        const std::vector<std::u16string>& texts,
                                        const std::u16string& kind) {
  auto* list = dynamic_cast<ui::Box*>(FindControl(list_name));
  if (!list) return;
  for (size_t i = 0; i < entries.size(); ++i) {
    auto* row = static_cast<size_t>(list->GetCount()) > i
                    ? dynamic_cast<ui::Box*>(list->GetItemAt(i))
                    : nullptr;
    if (!row) {
      row = CreateDateItem(kind);
      if (!row) return;
      list->Add(row);
    }
    row->SetVisible(true);
    if (ui::Control* remove = row->FindSubControl(u"btn_remove")) remove->SetDataID(entries[i]);
    if (auto* label =
            dynamic_cast<ui::LabelTemplate<ui::Control>*>(row->FindSubControl(u"label_content"))) {
      label->SetText(texts[i]);
    }
  }
  for (size_t i = entries.size(); i < static_cast<size_t>(list->GetCount()); ++i) {
    ui::Control* row = list->GetItemAt(i);
    row->SetVisible(false);
    if (auto* box = dynamic_cast<ui::Box*>(row)) {
      if (ui::Control* remove = box->FindSubControl(u"btn_remove")) remove->SetDataID(u"");
    }
  }
}

ui::Box* TodoItemConstantForm::CreateDateItem(const std::u16string& kind) {
  ui::Box* row = ui::CreateBoxFromLayout(
      u"todo_item_constant/vqx_todo_item_constant_form_date_item.xml", {}, GetScalePercent());
  if (!row) return nullptr;
  ApplyDateItemTheme(row);
  if (ui::Control* remove = row->FindSubControl(u"btn_remove")) {
    remove->AttachClick([this, kind, remove](ui::EventArgs*) {
      OnDateRemoved(kind, remove->GetDataID());
      return true;
    });
  }
  return row;
}

void TodoItemConstantForm::ApplyDateItemTheme(ui::Box* row) {
  SetSubButtonStateImages(row, u"btn_remove", GetScalePercent(), SettingFolder(), u"btn_remove_");
}

void TodoItemConstantForm::OnCalendarCell(const Page& page, ui::Control* cell, bool selected) {
  const AppConstants& c = PageConstants();
  const std::u16string date = cell->GetDataID();
  if (date.empty()) return;
  if (page.kind == PageKind::kYear) {
    std::set<std::u16string>& chosen =
        page.key == c.constant_pattern_every_solar_year ? state_.solar_days : state_.lunar_days;
    if (selected) {
      chosen.insert(date);
    } else {
      chosen.erase(date);
    }
  } else if (page.key == c.constant_pattern_date) {
    if (selected) {
      std::u16string tip = AddSpecifiedDate(&state_, date);
      if (!tip.empty()) {
        SetCellSelected(cell, false);
        ShowTip(tip);
        return;
      }
    } else {
      state_.dates.erase(date);
    }
  } else if (page.key == c.constant_pattern_every_day) {
    SetEveryDayStart(&state_, date);
  } else {
    state_.once_date = date;
  }
  ShowPage(page.key);
}

void TodoItemConstantForm::OnDateRemoved(const std::u16string& kind, const std::u16string& entry) {
  const AppConstants& c = PageConstants();
  if (entry.empty()) return;
  if (kind == c.constant_pattern_date) state_.dates.erase(entry);
  if (kind == c.constant_pattern_every_solar_year) state_.solar_days.erase(entry);
  if (kind == c.constant_pattern_every_lunar_year) state_.lunar_days.erase(entry);
  ShowPage(kind);
}

void TodoItemConstantForm::StepPageMonth(const Page& page, int delta) {
  const AppConstants& c = PageConstants();
  if (page.key == c.constant_pattern_date) {
    state_.date_month = StepConstantMonth(state_.date_month, delta);
  } else if (page.key == c.constant_pattern_every_day) {
    state_.every_day_month = StepConstantMonth(state_.every_day_month, delta);
  } else if (page.key == c.constant_pattern_once) {
    state_.once_month = StepConstantMonth(state_.once_month, delta);
  } else if (page.key == c.constant_pattern_every_solar_year) {
    state_.solar_month = StepYearPageMonth(state_.solar_month, delta);
  } else {
    state_.lunar_month = StepYearPageMonth(state_.lunar_month, delta);
  }
  ShowPage(page.key);
}

void TodoItemConstantForm::SelectToday(const Page& page) {
  const AppConstants& c = PageConstants();
  state_.reference = DateTime::Now();
  DateTime today(state_.reference.year(), state_.reference.month(), state_.reference.day(), 0, 0,
                 0);
  if (page.key == c.constant_pattern_date) state_.date_month = today;
  if (page.key == c.constant_pattern_every_day) state_.every_day_month = today;
  if (page.key == c.constant_pattern_once) state_.once_month = today;
  if (page.key == c.constant_pattern_every_solar_year) state_.solar_month = today.month();
  if (page.key == c.constant_pattern_every_lunar_year) {
    LunarDate lunar;
    if (SolarDateToLunarDate(today.year(), today.month(), today.day(), &lunar)) {
      state_.lunar_month = lunar.month;
    }
  }
  ShowPage(page.key);
}

void TodoItemConstantForm::ApplyPageTheme(const Page& page) {
  ui::Control* found = FindControl(page.box());
  auto* box = dynamic_cast<ui::Box*>(found);
  if (!box) return;
  const int scale = GetScalePercent();
  const std::u16string folder = SettingFolder();
  const AppConstants& c = PageConstants();
  SetSubButtonStateImages(box, page.Name(u"btn_", u"_prev_month"), scale, folder,
                          u"btn_prev_month_");
  SetSubButtonStateImages(box, page.Name(u"btn_", u"_next_month"), scale, folder,
                          u"btn_next_month_");
  if (page.options) {
    const std::u16string style =
        page.key == c.constant_pattern_once ? u"constant_day_style1/" : u"constant_day_style2/";
    for (int n = 1; n <= page.cells; ++n) {
      SetSubOptionStateImages(box, page.Cell(n), scale, folder + style, u"ob_constant_day_");
    }
  } else if (page.kind == PageKind::kWeek) {
    for (const char16_t* day :
         {u"monday", u"tuesday", u"wednesday", u"thursday", u"friday", u"saturday", u"sunday"}) {
      SetSubCheckBoxStateImages(box, std::u16string(u"cb_constant_every_week_") + day, scale,
                                folder, u"cb_constant_day_");
    }
  } else {
    for (int n = 1; n <= page.cells; ++n) {
      SetSubCheckBoxStateImages(box, page.Cell(n), scale, folder, u"cb_constant_day_");
    }
  }
  SetWindowButtonStateImages(this, page.Name(u"btn_", u"_select_over_pattern_menu"), scale, folder,
                             u"btn_constant_setting_");
  if (page.kind == PageKind::kMonth) {
    SetWindowButtonStateImages(this,
                               u"btn_constant_every_month_single_line_months_select_month_menu",
                               scale, folder, u"btn_constant_setting_");
    SetWindowButtonStateImages(this, u"btn_constant_every_month_multiline_months_select_month_menu",
                               scale, folder, u"btn_constant_setting_big_");
  }
  if (!page.list.empty()) {
    if (auto* list = dynamic_cast<ui::Box*>(FindControl(page.list))) {
      for (int i = 0; i < list->GetCount(); ++i) {
        if (auto* row = dynamic_cast<ui::Box*>(list->GetItemAt(i))) {
          ApplyDateItemTheme(row);
        } else {
          ZLOG_ERR(u"内部错误");
        }
      }
    }
  }
}

void TodoItemConstantForm::ApplyAllPageThemes() {
  for (const Page& page : Pages()) ApplyPageTheme(page);
}

}  // namespace zettrapad
