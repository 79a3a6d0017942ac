// The date boxes of the calendar: their headers, their item rows, the
// month view's rows that fit with its "more" button, the content width of
// the list views, and the box's three actions (more, menu, create).
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/core/layout.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/calendar_item_row.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/calendar/calendar_view.h"
#include "src/gui/main/calendar/list_rows.h"
#include "src/gui/main/main_form.h"
#include "src/module/data/calendar_data/calendar_item_map.h"
#include "src/module/data/calendar_data/view_snapshot.h"
#include "src/tool/time/calendar.h"

namespace zettrapad {
namespace {

// At 100 %: the height a month row takes and the room kept below the last.
constexpr int kMonthRowHeight = 30;
constexpr int kMonthRowReserve = 14;

using gui_shortcuts::Sub;

CalendarDateBoxBindData* BoxData(ui::Box* box) {
  return box ? dynamic_cast<CalendarDateBoxBindData*>(box->GetUserDataBase()) : nullptr;
}

DateIdInfo BoxDate(const CalendarDateBoxBindData& data) {
  return {data.year, data.month, data.day};
}

int Width(const ui::Control* control) { return control ? control->GetPos().GetWidth() : 0; }

// The width a kind box's leading control takes with its margins.
int LeadWidth(ui::Control* lead) {
  if (!lead || !lead->IsVisible()) return 0;
  const ui::UiRect margin = lead->GetMargin();
  return std::max(lead->GetFixedWidth(), Width(lead)) + margin.left + margin.right;
}

}  // namespace

int CountCalendarMonthRows(int top, int bottom, int padding_top, int padding_bottom, int spacing,
                           int row_height, int reserve) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int available = bottom - padding_bottom - reserve;
  int y = top + padding_top;
  if (y >= available) return 0;
  int rows = 0;
  while (y < available) {
    y += spacing + row_height;
    ++rows;
  }
  return rows;
}

ui::ListContainerElement* MainForm::CreateCalendarItemRow() {
  return ::zettrapad::CreateCalendarItemRow(GetScalePercent());
}

void MainForm::FillCalendarDayBoxes(const CalendarViewData& data) {
  for (const CalendarDayEntry& entry : data.entries) {
    FillCalendarDayBox(data, entry);
    auto* bind = new CalendarDateBoxBindData;
    bind->year = entry.date.year;
    bind->month = entry.date.month;
    bind->day = entry.date.day;
    entry.box->SetUserDataBase(bind);
  }
}

void MainForm::FillCalendarDayBox(const CalendarViewData& data, const CalendarDayEntry& entry) {
  FillCalendarDayHeader(entry);
  if (data.view_type == gAppConstants->calendar_view_month) return;
  auto* list = Sub<ui::ListBox>(entry.box, u"lb_items");
  if (!list) return;
  CalendarRowContext context{GetCalendarState(), false, GetScalePercent()};
  FillListRows(list, entry.items ? entry.items->size() : 0,
               {[this] { return CreateCalendarItemRow(); },
                [this](ui::Control* row) { BindItemRowEvents(row); },
                [&](ui::Control* row, size_t i) {
                  FillCalendarItemRow(row, context, (*entry.items)[i].item, entry.date);
                },
                false});
}

void MainForm::FillCalendarDayHeader(const CalendarDayEntry& entry) {
  ui::Box* box = entry.box;
  auto* weekday = Sub<ui::Label>(box, u"label_weekday");
  auto* day = Sub<ui::Label>(box, u"label_day");
  auto* holiday = Sub<ui::Label>(box, u"label_holiday");
  auto* term = Sub<ui::Label>(box, u"label_term");
  auto* lunar = Sub<ui::Label>(box, u"label_lunar_day");
  auto* rest = Sub<ui::Label>(box, u"label_rest");
  auto* work = Sub<ui::Label>(box, u"label_work");
  if (!weekday || !day || !holiday || !term || !lunar || !rest || !work ||
      !Sub<ui::ListBox>(box, u"lb_items")) {
    return;
  }
  CalendarDayInfo info;
  GetCalendarDayInfo(entry.date, &info);
  weekday->SetText(info.weekday_name);
  day->SetText(info.short_date);
  holiday->SetText(info.holiday.text);
  term->SetText(info.holiday.text);
  lunar->SetText(info.lunar_day);
  const bool marked = info.holiday.has_text;
  holiday->SetVisible(marked && info.holiday.is_festival);
  term->SetVisible(marked && info.holiday.is_solar_term);
  lunar->SetVisible(!marked);
  rest->SetVisible(info.holiday.is_holiday);
  work->SetVisible(info.holiday.is_workday_shift);
  ui::Control* date = box->FindSubControl(u"hbox_date");
  ui::Control* today = box->FindSubControl(u"hbox_today");
  if (date && today) {
    const bool is_today = IsToday(entry.date);
    date->SetVisible(!is_today);
    today->SetVisible(is_today);
    if (ui::Control* fade = box->FindSubControl(u"control_mark_fade")) {
      fade->SetVisible(entry.other_month);
    }
  }
}

void MainForm::RelayoutCalendarMonth(bool keep) {
  if (GetCalendarState().calendar_view_type != gAppConstants->calendar_view_month) return;
  std::vector<ui::Box*> boxes;
  if (!GetCalendarDayBoxes(gAppConstants->calendar_view_month, &boxes)) return;
  // Measured on the first box shown: with Monday's column off the first
  // box of the view is hidden and has no size.
  ui::Box* first = nullptr;
  for (ui::Box* box : boxes) {
    if (box->IsVisible()) {
      first = box;
      break;
    }
  }
  auto* list = Sub<ui::ListBox>(first, u"lb_items");
  if (!list || !list->IsVisible()) return;
  const ui::UiRect pos = list->GetPos();
  if (pos.GetWidth() <= 0 || pos.GetHeight() <= 0) return;
  const ui::UiRect padding = list->GetLayout()->GetPadding();
  const int rows = CountCalendarMonthRows(pos.top, pos.bottom, padding.top, padding.bottom,
                                          list->GetLayout()->GetChildMargin(),
                                          ui::MulDiv(kMonthRowHeight, GetScalePercent(), 100),
                                          ui::MulDiv(kMonthRowReserve, GetScalePercent(), 100));
  if (rows <= 0) return;
  auto* month = dynamic_cast<ui::Box*>(FindControl(u"hbox_view_month"));
  if (!month) return;
  auto* last = dynamic_cast<CalendarMonthViewBindData*>(month->GetUserDataBase());
  if (!(keep && last && last->rows == rows)) {
    ViewSnapshot snapshot;
    for (ui::Box* box : boxes) {
      if (box->IsVisible()) FillCalendarMonthDayBox(box, rows);
    }
  }
  auto* bind = new CalendarMonthViewBindData;
  bind->rows = rows;
  month->SetUserDataBase(bind);
}

void MainForm::FillCalendarMonthDayBox(ui::Box* box, int rows) {
  auto* list = Sub<ui::ListBox>(box, u"lb_items");
  ui::Control* more = box ? box->FindSubControl(u"bb_more_calendar_date_more") : nullptr;
  const CalendarDateBoxBindData* data = BoxData(box);
  if (!list || !more || !data) return;
  const DateIdInfo date = BoxDate(*data);
  const auto found = calendar_items_.find(date);
  const size_t count = found == calendar_items_.end() ? 0 : found->second.size();
  const size_t shown = std::min(static_cast<size_t>(std::max(rows, 0)), count);
  CalendarRowContext context{GetCalendarState(), true, GetScalePercent()};
  const bool filled =
      FillListRows(list, shown,
                   {[this] { return CreateCalendarItemRow(); },
                    [this](ui::Control* row) { BindItemRowEvents(row); },
                    [&](ui::Control* row, size_t i) {
                      FillCalendarItemRow(row, context, found->second[i].item, date);
                    },
                    true});
  if (filled) more->SetVisible(static_cast<size_t>(rows) < count);
}

void MainForm::FitCalendarItemContentWidths(const std::vector<ui::Box*>& boxes) {
  for (ui::Box* box : boxes) {
    auto* list = Sub<ui::ListBox>(box, u"lb_items");
    if (!list) continue;
    const ui::UiRect list_padding = list->GetLayout()->GetPadding();
    const int inner = list->GetPos().GetWidth() - list_padding.left - list_padding.right;
    if (inner <= 0) continue;
    for (int i = 0; i < list->GetCount(); ++i) {
      auto* row = dynamic_cast<ui::Box*>(list->GetItemAt(i));
      if (!GetCalendarItemBindData(row)) break;
      ui::Box* kind = nullptr;
      for (const char16_t* name : {u"vbox_todo_item", u"vbox_remind_item", u"vbox_timeaxis_item"}) {
        auto* candidate = Sub<ui::Box>(row, name);
        if (candidate && candidate->IsVisibleFlag()) kind = candidate;
      }
      auto* edit = Sub<ui::RichEdit>(kind, u"re_content");
      ui::Control* lead =
          kind ? (kind->FindSubControl(u"cb_complete") ? kind->FindSubControl(u"cb_complete")
                                                       : kind->FindSubControl(u"control_icon_mark"))
               : nullptr;
      if (!edit || !lead || !edit->GetParent()) continue;
      const ui::UiRect margin = row->GetMargin();
      const ui::UiRect padding = row->GetLayout()->GetPadding();
      const int spacing = edit->GetParent()->GetLayout()->GetChildMargin();
      const int width = inner - margin.left - margin.right - padding.left - padding.right -
                        LeadWidth(lead) - spacing;
      if (width > 0 && edit->GetFixedWidth() != width) edit->SetFixedWidth(width, true, false);
    }
  }
}

void MainForm::OpenCalendarDateDetail(ui::Box* box) {
  const CalendarDateBoxBindData* data = BoxData(box);
  if (!data) return;
  const DateIdInfo date = BoxDate(*data);
  if (!IsValidDate(date.year, date.month, date.day)) {
    ShowTip(u"获取数据失败");
    return;
  }
  auto show_mask = ToWeakCallback([this](bool show) {
    if (ui::Control* mask = FindControl(u"lce_sub_form_showing_mask")) mask->SetVisible(show);
  });
  ZP_OPEN(ShowCalendarDateDetailForm, GetCalendarState(), date,
          std::function<void()>([show_mask] { show_mask(true); }),
          std::function<void()>([show_mask] { show_mask(false); }));
}

void MainForm::OnCalendarDateMenu(ui::Box* box) {
  const CalendarDateBoxBindData* data = BoxData(box);
  if (!data) return;
  const DateIdInfo date = BoxDate(*data);
  const ui::UiRect window = GetPos();
  const ui::UiPoint cursor = GetLastMousePos();
  ZP_OPEN(ShowCalendarDateMenu, ui::UiPoint{window.left + cursor.x, window.top + cursor.y},
          GetScalePercent(), std::function<void(int)>(ToWeakCallback([this, date](int choice) {
            if (choice != kCalendarDateMenuNew) return;
            const auto& create = GetCalendarItemOperations().create_on_date;
            if (create) create(this, GetCalendarState(), date);
          })));
}

void MainForm::CreateItemOnCalendarDate(ui::Box* box) {
  const CalendarDateBoxBindData* data = BoxData(box);
  if (!data) return;
  const auto& create = GetCalendarItemOperations().create_on_date;
  if (create) create(this, GetCalendarState(), BoxDate(*data));
}

}  // namespace zettrapad
