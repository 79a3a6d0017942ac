/*
 * Reads the items of one calendar date and shows them in a popup with a date header and a list of
 * rows. OpenCalendarDateDetailForm reads the items before it touches a window, then finds or
 * creates the form, stores filter and date in it and fills header and list. Refresh repeats the
 * read later with those stored values. Row events look up the item and date bound to their row and
 * pass them to an opener or a business-base action. The handlers do not rewrite the rows with the
 * outcome; a refill does that.
 */
#include "src/gui/calendar_date_detail/calendar_date_detail_form.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/calendar_item_detail_data.h"
#include "src/gui/base/calendar_item_row.h"
#include "src/gui/base/calendar_menu_data.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/main_form_update_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/module/data/calendar_data/calendar_item_map.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/calendar.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kReadFailed;

// Accepts Gregorian dates from year 0 on. The month test must stay ahead of the table lookup,
// because it guards the index into kDays. 30 April passes the table; 31 April fails it and is not
// in February, so it is refused. 29 February exceeds the 28 of the table and is decided by the
// leap year: true for 2024, false for 2023.
bool IsValidDate(const DateIdInfo& date) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (date.month < 1 || date.month > 12 || date.year < 0 || date.day < 1) return false;
  if (date.day <= kDays[date.month - 1]) return true;
  return date.month == 2 && date.day == 29 && IsGregorianLeapYear(date.year);
}

// The row's check box, when the row shows a to-do item.
ui::CheckBox* RowCheckBox(ui::Control* row) {
  // A row without the to-do part gives null here rather than an error, so callers have to test the
  // result before they use it.
  auto* box = dynamic_cast<ui::Box*>(row);
  auto* todo = box ? dynamic_cast<ui::Box*>(box->FindSubControl(u"vbox_todo_item")) : nullptr;
  return todo ? dynamic_cast<ui::CheckBox*>(todo->FindSubControl(u"cb_complete")) : nullptr;
}

}  // namespace

// Writes to |items| as the last step, so a false return leaves the caller's vector as it was. A
// valid date on which nothing falls is not a failure: the result is still true.
bool GetItemsOfCalendarDate(const ItemSettingPartA& filter, const DateIdInfo& date,
                            std::vector<ItemIdInfoExType>* items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsValidDate(date)) return false;
  // Only the date is looked at; the rest of the view's range would be read
  // for nothing.
  ItemSettingPartA day = filter;
  // Begin and end are the same day, which narrows the range to that date while the other settings
  // of the filter keep deciding what is shown.
  day.begin_date = date;
  day.end_date = date;
  DateItemMap map;
  if (!BuildCalendarItemMap(day, &map)) return false;
  GetDateItemIds(map, date, items);
  return true;
}

CalendarDateDetailForm::CalendarDateDetailForm() = default;

void CalendarDateDetailForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  // These pointers stay null when the skin lacks the control or has another type under the name.
  // FillItemList and ShowTip return early in that case, so keep the null tests there.
  items_ = dynamic_cast<ui::ListBox*>(FindControl(u"lb_items"));
  tip_box_ = FindControl(u"hbox_tip");
  tip_ = dynamic_cast<ui::Label*>(FindControl(u"label_tip"));
  if (items_) {
    items_->AttachMenu(
        ToWeakCallback([this](ui::EventArgs* args) { return OnItemListMenu(args); }));
  }
  if (ui::Control* collapse = FindControl(u"btn_collapse")) {
    collapse->AttachClick(ToWeakCallback([this](ui::EventArgs*) {
      Close(1);
      return true;
    }));
  }
  if (tip_box_) tip_box_->SetVisible(false);
  ApplyTheme();
  if (on_shown) PostClosure(on_shown);
}

void CalendarDateDetailForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetWindowButtonStateImages(this, u"btn_collapse", GetScalePercent(),
                             GetThemeFreeFolder() + u"main/calendar/", u"btn_collapse_");
}

LRESULT CalendarDateDetailForm::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (on_closed) PostClosure(on_closed);
  return PopupFormBase::OnClose(msg, wparam, lparam, handled);
}

void CalendarDateDetailForm::PostClosure(const std::function<void()>& closure) {
  nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback(closure));
}

void CalendarDateDetailForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!tip_box_ || !tip_) return;
  tip_box_->SetFadeVisible(true);
  SetFocus(tip_box_);
  tip_->SetText(text);
}

CollectionIdInfoType CalendarDateDetailForm::GetCurrentCollectionId() { return {}; }

void CalendarDateDetailForm::ShowDateHeader(const DateIdInfo& shown) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto label = [this](const char16_t* name) { return dynamic_cast<ui::Label*>(FindControl(name)); };
  ui::Label* weekday = label(u"label_weekday");
  ui::Label* day = label(u"label_day");
  ui::Label* lunar = label(u"label_lunar_day");
  if (!weekday || !day || !lunar || !label(u"label_rest")) return;
  CalendarDayInfo info;
  GetCalendarDayInfo(shown, &info);
  weekday->SetText(info.weekday_name);
  day->SetText(info.short_date);
  lunar->SetText(info.lunar_day);
}

// Reuses rows by position. With 5 rows and 3 items, rows 0 to 2 are refilled and rows 3 and 4 are
// hidden; with 2 rows and 4 items, rows 0 and 1 are refilled and two more are built. The date is
// passed in rather than read from the member, but the filter is not: UpdateItemRow takes that from
// the form.
void CalendarDateDetailForm::FillItemList(const std::vector<ItemIdInfoExType>& items,
                                          const DateIdInfo& shown) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!items_) return;
  // Counted before the loop adds rows, so the second loop below sees just the rows that were there
  // at the start.
  const size_t present = static_cast<size_t>(items_->GetCount());
  for (size_t i = 0; i < items.size(); ++i) {
    ui::Control* row = nullptr;
    if (i < present) {
      row = items_->GetItemAt(i);
    } else {
      ui::ListContainerElement* built = CreateCalendarItemRow(GetScalePercent());
      if (!built) continue;
      if (!items_->Add(built)) {
        // The list did not take the row, so it still belongs to this function and has to be freed
        // here. The item is then left out and the loop goes on with the next one.
        delete built;
        continue;
      }
      // Events are attached when a row is built and not when it is reused; otherwise handlers
      // would be attached again on each refill.
      AttachItemRowEvents(built);
      row = built;
    }
    // A reused row may have been hidden by an earlier, shorter list.
    row->SetVisible(true);
    UpdateItemRow(row, items[i], shown);
  }
  for (size_t i = items.size(); i < present; ++i) {
    ui::Control* row = items_->GetItemAt(i);
    row->SetVisible(false);
    // A hidden row drops the data of the item it showed, so nothing of that item lingers until the
    // row is filled again.
    row->SetUserDataBase(nullptr);
  }
}

void CalendarDateDetailForm::UpdateItemRow(ui::Control* row, const ItemIdInfoExType& item,
                                           const DateIdInfo& shown) {
  CalendarRowContext context;
  context.filter = filter;
  context.month_view = true;
  context.scale_percent = GetScalePercent();
  // A row whose item cannot be read is emptied: it must not act on this
  // item with another one's looks.
  FillCalendarItemRow(row, context, item, shown);
}

void CalendarDateDetailForm::Refresh() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<ItemIdInfoExType> items;
  // The read goes into a local vector, so the list is touched only after it has succeeded. The
  // header needs no update, as the date is the same.
  if (!GetItemsOfCalendarDate(filter, date, &items)) return ShowTip(kReadFailed);
  FillItemList(items, date);
}

// The handlers capture the row, not an item, because the same row shows different items over time.
// Each handler asks for the bound data when the event comes. The raw row pointer relies on rows
// staying in the list once added: removing one would need its handlers to be reconsidered.
void CalendarDateDetailForm::AttachItemRowEvents(ui::Control* row) {
  row->AttachClick(ToWeakCallback([this, row](ui::EventArgs*) {
    OnItemRowClick(row);
    return true;
  }));
  row->AttachMenu(ToWeakCallback([this, row](ui::EventArgs*) {
    OnItemRowMenu(row);
    return false;
  }));
  if (ui::CheckBox* check = RowCheckBox(row)) {
    check->AttachSelect(ToWeakCallback([this, row](ui::EventArgs*) {
      OnCompleteSelected(row);
      return true;
    }));
    check->AttachUnSelect(ToWeakCallback([this, row](ui::EventArgs*) {
      OnCompleteUnselected(row);
      return true;
    }));
  }
}

// To-do items have their whole detail prepared here and handed to the opener. For remind and
// time-axis items the data is read merely to learn whether it can be read; the opener gets the id
// and the date. An item of another type does nothing.
void CalendarDateDetailForm::OnItemRowClick(ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const CalendarItemBindData* data = GetCalendarItemBindData(row);
  if (!data) return;
  // A copy, so the item used below does not depend on what the row holds later in this method.
  const ItemIdInfoExType item = data->item;
  const AppConstants& k = *gAppConstants;
  HMONITOR monitor = GetWindowMonitor(this);
  if (item.note_type == k.note_type_todo) {
    CalendarItemDetailData detail;
    if (!PrepareTodoItemDetail(item.item, data->date, &detail)) return ShowTip(kReadFailed);
    ZP_OPEN(ShowPreparedTodoItemDetail, monitor, detail);
    return;
  }
  bool readable = false;
  if (item.note_type == k.note_type_remind) {
    RemindItemData::ItemCommonData remind;
    readable = GetRemindItemData(item.item, &remind);
  } else if (item.note_type == k.note_type_timeaxis) {
    TimeAxisItemData::ItemCommonData timeaxis;
    readable = GetTimeAxisItemData(item.item, &timeaxis);
  } else {
    return;
  }
  if (!readable) return ShowTip(kReadFailed);
  ZP_OPEN(ShowItemDetailForm, monitor, item, data->date);
}

// The click has already ticked the box. It is put back to unticked first, because the completion
// may still be refused or fail; the action then runs with the item and date bound to the row.
// Without bound data the box is put back and nothing else happens.
void CalendarDateDetailForm::OnCompleteSelected(ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const CalendarItemBindData* data = GetCalendarItemBindData(row);
  if (ui::CheckBox* check = RowCheckBox(row)) check->Selected(false, false);
  // The box shows the new state only when the list is refilled.
  if (data) DoTodoItemOnDate(data->item, data->date, filter, false);
}

void CalendarDateDetailForm::OnCompleteUnselected(ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const CalendarItemBindData* data = GetCalendarItemBindData(row);
  // The reverse of OnCompleteSelected: the tick is restored until a refill shows that the item was
  // really reopened.
  if (ui::CheckBox* check = RowCheckBox(row)) check->Selected(true, false);
  if (data) UndoItemCompletion(data->item);
}

bool CalendarDateDetailForm::OnItemListMenu(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Menu events that name another sender, such as a row, must not open the menu of the empty list
  // area.
  if (!args || args->pSender != items_) return true;
  ZP_OPEN(ShowCalendarDateMenu, ui::GetCursorPos(), GetScalePercent(),
          ToWeakCallback([this](int choice) { OnDateMenuChosen(choice); }));
  return true;
}

void CalendarDateDetailForm::OnDateMenuChosen(int choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Filter and date are read from the form at the moment of the choice, so the new item goes to
  // the date the window shows then.
  if (choice == 0) ShowTodoItemCreateFormForDate(filter, date);
}

void CalendarDateDetailForm::OnItemRowMenu(ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const CalendarItemBindData* data = GetCalendarItemBindData(row);
  if (!data) return;
  const ItemIdInfoExType item = data->item;
  const DateIdInfo day = data->date;
  const ui::UiPoint point = ui::GetCursorPos();
  CalendarOrQuadrantItemInfo request;
  // The menu's data is loaded before the menu opens; when that fails, the tip appears and there is
  // no menu.
  if (!LoadCalendarOrQuadrantItemForCalendar(item, filter, day, &request)) {
    ShowTip(kReadFailed);
    return;
  }
  ZP_OPEN(ShowCalendarOrQuadrantItemMenu, point, GetScalePercent(), request,
          std::function<void(int)>(ToWeakCallback([this, item, day, point](int choice) {
            OnItemMenuChosen(choice, item, day, point);
          })));
}

void CalendarDateDetailForm::OnItemMenuChosen(int choice, const ItemIdInfoExType& item,
                                              const DateIdInfo& day, ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Indexed directly by the choices 0 to 3, so the order here must match the menu's: choice 2 sets
  // u"uni". Adding a priority means changing both the array and the case labels.
  static const char16_t* const kPriorities[] = {u"ui", u"nui", u"uni", u"nuni"};
  switch (choice) {
    case 0:
    case 1:
    case 2:
    case 3:
      return SetItemPriority(item, kPriorities[choice]);
    case 4:
      return ShowItemDetailOrModifyForm(item, day, true, point);
    case 5:
    case 7:
      // Choices 5 and 7 differ only in the last argument, which is true for 7.
      return DoTodoItemOnDate(item, day, filter, choice == 7);
    case 6:
    case 8:
      return UndoItemCompletion(item);
    case 9:
      return CopyItemContent(item);
    case 10:
      return ShowTodoItemRepeatForm(item);
    case 11:
      return ShowItemRemindSettings(item);
    case 12:
      return ShowAssignUsersMenu(item);
    case 14:
      return EditItem(item, day);
    case 13:
      return RemoveItem(item, true);
    default:
      return;
  }
}

bool OpenCalendarDateDetailForm(const ItemSettingPartA& filter, const DateIdInfo& date,
                                std::function<void()> on_shown, std::function<void()> on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<ItemIdInfoExType> items;
  // Read before a window is looked up or created: on failure an open window keeps its date, rows
  // and closures, and no empty window appears.
  if (!GetItemsOfCalendarDate(filter, date, &items)) return false;
  nim_comp::WindowEx* main = FindMainFormWindow();
  auto* form = FindForm<CalendarDateDetailForm>(kCalendarDateDetailFormId);
  if (form) {
    // The closures of the opener before are dropped without running.
    form->on_shown = nullptr;
    form->on_closed = nullptr;
    form->ActiveWindow();
  } else {
    form = new CalendarDateDetailForm;
    // With a main window the form takes its scale and is owned by it; without one it uses the
    // scale for new windows and has no owner.
    if (!form->Create(main ? main->GetScalePercent() : GetNewWindowScale(),
                      main ? main->GetHWND() : nullptr, u"", kFormStyle, 0, true)) {
      return false;
    }
    form->CenterWindow();
    form->ShowWindow(true, true);
  }
  // Filter and date must be stored before FillItemList, since UpdateItemRow hands the member
  // filter to each row, and Refresh later reads both.
  form->filter = filter;
  form->date = date;
  form->ShowDateHeader(date);
  form->FillItemList(items, date);
  form->on_shown = std::move(on_shown);
  form->on_closed = std::move(on_closed);
  if (form->on_shown)
    nbase::PostTaskToThread(kUiThreadNumber, form->ToWeakCallback(form->on_shown));
  return true;
}

void RefreshOpenCalendarDateDetailForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* form = FindForm<CalendarDateDetailForm>(kCalendarDateDetailFormId)) form->Refresh();
}

void FillCalendarDateDetailOpeners(WindowOpeners* openers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  openers->ShowCalendarDateDetailForm = OpenCalendarDateDetailForm;
  openers->RefreshCalendarDateDetailForm = RefreshOpenCalendarDateDetailForm;
}

}  // namespace zettrapad
