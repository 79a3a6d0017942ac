// The calendar view of the main window: entering it, the view-type label,
// the navigation, loading the shown range into the date boxes, the weekday
// columns shown, and the delayed relayout.
#include "src/gui/main/calendar/calendar_view.h"

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "src/core/app_constants.h"
#include "src/gui/main/calendar_cells.h"
#include "src/gui/main/main_form.h"
#include "src/module/data/calendar_data/calendar_item_map.h"
#include "src/module/data/calendar_data/view_snapshot.h"
#include "src/module/data/note_data/note_operations.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr int64_t kRelayoutDelayMs = 100;

struct ViewEntry {
  std::u16string AppConstants::*key;
  const char16_t* container;
  const char16_t* prev_tip;
  const char16_t* next_tip;
};
const ViewEntry kViews[] = {
    {&AppConstants::calendar_view_day, u"hbox_view_day", u"前一天", u"下一天"},
    {&AppConstants::calendar_view_3day, u"hbox_view_3day", u"往前3天", u"往后3天"},
    {&AppConstants::calendar_view_week, u"hbox_view_week", u"上一周", u"下一周"},
    {&AppConstants::calendar_view_month, u"hbox_view_month", u"上一个月", u"下一个月"},
};

const ViewEntry* FindView(const std::u16string& key) {
  for (const ViewEntry& view : kViews) {
    if (*gAppConstants.*view.key == key) return &view;
  }
  return nullptr;
}

ui::Box* CalendarView(MainForm* form) {
  return dynamic_cast<ui::Box*>(form->FindControl(u"vbox_calendar_view"));
}

ui::Control* FindInView(MainForm* form, const char16_t* name) {
  ui::Box* view = CalendarView(form);
  return view ? view->FindSubControl(name) : nullptr;
}

std::u16string Numbered(const char16_t* prefix, int n) {
  return prefix + nbase::Utf8ToWide(std::to_string(n));
}

// Settings count weekdays from Monday, as the columns do.
bool IsColumnShown(const std::set<int>& weekdays, int column) {
  return weekdays.count(column) != 0;
}

// The month a month range shows: that of its first 1st up to the end, else
// the start's.
void ShownMonth(const DateIdInfo& start, const DateIdInfo& end, int* year, int* month) {
  *year = start.year;
  *month = start.month;
  const int64_t days = CountDaysInRange({start, end});
  for (int64_t i = 0; i < days; ++i) {
    const DateIdInfo date = AddDaysToDate(start, i);
    if (date.day == 1) {
      *year = date.year;
      *month = date.month;
      return;
    }
  }
}

// Runs while the calendar is shown: the month's rows that fit, or the
// content width of the list views.
void RelayoutCalendarNow(MainForm* form, bool keep) {
  ui::Box* view = CalendarView(form);
  if (!view || !view->IsVisible()) return;
  const std::u16string& type = form->GetCalendarState().calendar_view_type;
  if (type == gAppConstants->calendar_view_month) {
    form->RelayoutCalendarMonth(keep);
  } else {
    std::vector<ui::Box*> boxes;
    if (form->GetCalendarDayBoxes(type, &boxes)) form->FitCalendarItemContentWidths(boxes);
  }
}

}  // namespace

void MainForm::OnCalendarSelected() {
  RefreshCalendarFilterHeader();
  RefreshCalendarViewTypeLabel();
  RefreshCalendarNavigation();
  RefreshCalendarView();
}

void MainForm::RefreshCalendarViewTypeLabel() {
  auto* button = dynamic_cast<ui::Box*>(FindInView(this, u"bb_calendar_view_type"));
  auto* label =
      button ? dynamic_cast<ui::Label*>(button->FindSubControl(u"label_content")) : nullptr;
  if (label) label->SetText(GetCalendarViewName(GetCalendarState()));
}

void MainForm::RefreshCalendarNavigation() {
  auto* bar = dynamic_cast<ui::Box*>(FindInView(this, u"hbox_date_setting_for_calendar_view"));
  if (!bar) return;
  ui::Control* prev = bar->FindSubControl(u"btn_prev");
  ui::Control* next = bar->FindSubControl(u"btn_next");
  auto* label = dynamic_cast<ui::Label*>(bar->FindSubControl(u"label_content"));
  const ViewEntry* view = FindView(GetCalendarState().calendar_view_type);
  if (!prev || !next || !label || !view) return;
  prev->SetToolTipText(view->prev_tip);
  next->SetToolTipText(view->next_tip);
  label->SetText(GetCalendarRangeTitle(GetCalendarState()));
}

bool MainForm::GetCalendarDayBoxes(const std::u16string& view_type, std::vector<ui::Box*>* boxes) {
  boxes->clear();
  return CollectCalendarDateCells(this, view_type, boxes);
}

bool MainForm::GetAllCalendarDayBoxes(std::vector<ui::Box*>* boxes) {
  boxes->clear();
  return CollectAllCalendarDateCells(this, boxes);
}

bool MainForm::GetCalendarItemLists(const std::u16string& view_type,
                                    std::vector<ui::ListBox*>* lists) {
  lists->clear();
  std::vector<ui::Box*> boxes;
  if (!GetCalendarDayBoxes(view_type, &boxes)) return false;
  for (ui::Box* box : boxes) {
    auto* list = dynamic_cast<ui::ListBox*>(box->FindSubControl(u"lb_items"));
    if (!list) {
      lists->clear();
      return false;
    }
    lists->push_back(list);
  }
  return true;
}

void MainForm::RefreshCalendarView() {
  const CalendarFilterState& state = GetCalendarState();
  for (const ViewEntry& view : kViews) {
    if (ui::Control* container = FindInView(this, view.container)) {
      container->SetVisible(*gAppConstants.*view.key == state.calendar_view_type);
    }
  }
  const ViewEntry* view = FindView(state.calendar_view_type);
  if (!view) return;
  const bool month = view->key == &AppConstants::calendar_view_month;

  // One read transaction for the map and every row's item.
  ViewSnapshot snapshot;
  const bool loaded = BuildCalendarItemMap(state, &calendar_items_);
  std::vector<ui::Box*> boxes;
  if (!loaded) {
    ShowTip(u"获取数据失败");
  } else if (GetCalendarDayBoxes(state.calendar_view_type, &boxes)) {
    CalendarViewData data;
    data.view_type = state.calendar_view_type;
    int year = 0, shown_month = 0;
    ShownMonth(state.begin_date, state.end_date, &year, &shown_month);
    DateIdInfo date = state.begin_date;
    for (ui::Box* box : boxes) {
      CalendarDayEntry entry;
      entry.box = box;
      entry.date = date;
      entry.other_month = month && (date.year != year || date.month != shown_month);
      if (const auto found = calendar_items_.find(date); found != calendar_items_.end()) {
        entry.items = &found->second;
      }
      data.entries.push_back(std::move(entry));
      date = AddDaysToDate(date, 1);
    }
    FillCalendarDayBoxes(data);
  }

  const std::set<int> weekdays = GetCalendarShownWeekdays();
  if (view->key == &AppConstants::calendar_view_week) {
    auto* week = dynamic_cast<ui::Box*>(FindInView(this, u"hbox_view_week"));
    for (int i = 0; week && i < 7; ++i) {
      ui::Control* box = week->FindSubControl(Numbered(u"box_weekday", i));
      ui::Control* spliter = week->FindSubControl(Numbered(u"control_spliter_weekday", i));
      if (!box || !spliter) continue;
      box->SetVisible(IsColumnShown(weekdays, i));
      spliter->SetVisible(IsColumnShown(weekdays, i));
    }
  } else if (month) {
    auto* container = dynamic_cast<ui::Box*>(FindInView(this, u"hbox_view_month"));
    for (int row = 0; container && row < 6; ++row) {
      auto* week =
          dynamic_cast<ui::Box*>(container->FindSubControl(Numbered(u"hbox_monthweek", row)));
      for (int i = 0; week && i < 7 && i < week->GetCount(); ++i) {
        week->GetItemAt(i)->SetVisible(IsColumnShown(weekdays, i));
      }
    }
    if (loaded) {
      const int64_t days = CountDaysInRange({state.begin_date, state.end_date});
      if (ui::Control* fifth = FindInView(this, u"hbox_monthweek4")) fifth->SetVisible(days > 28);
      if (ui::Control* sixth = FindInView(this, u"hbox_monthweek5")) sixth->SetVisible(days > 35);
    }
  }
  ScheduleCalendarRelayout(false);
}

void MainForm::ScheduleCalendarRelayout(bool keep) {
  nbase::PostDelayedTaskToThread(kUiThreadNumber,
                                 ToWeakCallback([this, keep] { RelayoutCalendarNow(this, keep); }),
                                 nbase::TimeDelta::FromMilliseconds(kRelayoutDelayMs));
}

void InstallCalendarViews() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainFormAreaHooks hooks = GetMainFormAreaHooks();
  auto bind_before = hooks.bind_view_handlers;
  hooks.bind_view_handlers = [bind_before](MainForm* form) {
    if (bind_before) bind_before(form);
    form->BindCalendarViews();
  };
  hooks.on_calendar_selected = [](MainForm* form) { form->OnCalendarSelected(); };
  hooks.reload_calendar = [](MainForm* form) { form->OnCalendarSelected(); };
  hooks.on_quadrant_selected = [](MainForm* form) { form->OnQuadrantSelected(); };
  hooks.reload_quadrant = [](MainForm* form) { form->OnQuadrantSelected(); };
  hooks.collect_calendar_item_lists = [](MainForm* form, std::vector<ui::ListBox*>* lists) {
    return form->GetCalendarItemLists(form->GetCalendarState().calendar_view_type, lists);
  };
  // The window's size handler waits the relayout's delay itself.
  hooks.relayout_calendar = [](MainForm* form) { RelayoutCalendarNow(form, true); };
  hooks.calendar_more_items = [](MainForm* form, ui::Box* box) {
    form->OpenCalendarDateDetail(box);
  };
  hooks.calendar_item_menu = [](MainForm* form, ui::Box* box, ui::EventArgs*) {
    form->OnCalendarDateMenu(box);
  };
  hooks.calendar_create_item = [](MainForm* form, ui::Box* box) {
    form->CreateItemOnCalendarDate(box);
  };
  hooks.quadrant_add_item = [](MainForm* form, const std::u16string& key) {
    form->OnQuadrantAddClick(key);
  };
  hooks.quadrant_more_items = [](MainForm* form, const std::u16string& key) {
    form->OnQuadrantMoreClick(key);
  };
  hooks.refresh_calendar_selectors = [](MainForm* form) { form->RefreshCalendarFilterHeader(); };
  hooks.refresh_calendar_view_type = [](MainForm* form) { form->RefreshCalendarViewTypeLabel(); };
  hooks.refresh_calendar_navigation = [](MainForm* form) { form->RefreshCalendarNavigation(); };
  hooks.refresh_calendar_grid = [](MainForm* form) { form->RefreshCalendarView(); };
  SetMainFormAreaHooks(std::move(hooks));
}

}  // namespace zettrapad
