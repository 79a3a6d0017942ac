// What the item rows of the calendar and the quadrant do: a click opens the
// item, the context menu offers the item menu, the check box completes or
// takes back. The operations run through the window's business base.
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/check_box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/calendar_item_row.h"
#include "src/gui/base/calendar_menu_data.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/calendar/calendar_view.h"
#include "src/gui/main/main_form.h"
#include "src/module/data/todo_item_data/assignment_extra_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_texts.h"

namespace zettrapad {
namespace {

CalendarItemOperations& Operations() {
  static CalendarItemOperations operations = MakeCalendarItemOperations();
  return operations;
}

// The row of an event's sender: the nearest control up the tree with a
// binding.
ui::Control* RowOf(ui::Control* control, CalendarItemBindData** data) {
  for (ui::Control* c = control; c; c = c->GetParent()) {
    if (auto* bind = GetCalendarItemBindData(c)) {
      *data = bind;
      return c;
    }
  }
  return nullptr;
}

// The date a quadrant row acts for: today, or for an open team item with
// assignees the viewer's occurrence under the filter; false when the item
// cannot be read.
bool QuadrantItemDate(const ItemIdInfoExType& item, const ItemSettingPartB& filter,
                      DateIdInfo* date) {
  *date = GetTodayDate();
  if (item.note_type != gAppConstants->note_type_todo) return true;
  TodoItemData::ItemCommonExData data;
  if (!GetTodoItemData(item.item, &data)) return false;
  if (data.item.is_team && !IsTodoItemFinished(data) && !data.notify_user_ids.empty()) {
    *date = GetViewerOccurrenceDate(filter, data);
  }
  return true;
}

}  // namespace

CalendarItemOperations MakeCalendarItemOperations() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CalendarItemOperations o;
  o.show_detail = [](MainForm* f, const ItemIdInfoExType& item, const DateIdInfo& date,
                     ui::UiPoint point) { f->ShowItemDetailOrModifyForm(item, date, true, point); };
  o.edit = [](MainForm* f, const ItemIdInfoExType& item, const DateIdInfo& date) {
    f->EditItem(item, date);
  };
  o.set_priority = [](MainForm* f, const ItemIdInfoExType& item, const std::u16string& key) {
    f->SetItemPriority(item, key);
  };
  o.do_on_date = [](MainForm* f, const ItemIdInfoExType& item, const DateIdInfo& date,
                    const ItemSettingPartA& filter,
                    bool abandon) { f->DoTodoItemOnDate(item, date, filter, abandon); };
  o.do_filtered = [](MainForm* f, const ItemIdInfoExType& item, const ItemSettingPartB& filter,
                     bool abandon) { f->DoFilteredTodoItem(item, filter, abandon); };
  o.undo_done = [](MainForm* f, const ItemIdInfoExType& item) { f->UndoItemCompletion(item); };
  o.copy = [](MainForm* f, const ItemIdInfoExType& item) { f->CopyItemContent(item); };
  o.edit_repeat = [](MainForm* f, const ItemIdInfoExType& item) {
    f->ShowTodoItemRepeatForm(item);
  };
  o.remind_settings = [](MainForm* f, const ItemIdInfoExType& item) {
    f->ShowItemRemindSettings(item);
  };
  o.assign = [](MainForm* f, const ItemIdInfoExType& item) { f->ShowAssignUsersMenu(item); };
  o.remove = [](MainForm* f, const ItemIdInfoExType& item) { f->RemoveItem(item, true); };
  o.create_on_date = [](MainForm* f, const ItemSettingPartA& filter, const DateIdInfo& date) {
    f->ShowTodoItemCreateFormForDate(filter, date);
  };
  o.create_in_quadrant = [](MainForm* f, const ItemSettingPartB& filter,
                            const std::u16string& priority) {
    f->ShowTodoItemCreateFormForPriority(filter, priority);
  };
  return o;
}

void SetCalendarItemOperations(CalendarItemOperations operations) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Operations() = std::move(operations);
}

const CalendarItemOperations& GetCalendarItemOperations() { return Operations(); }

void MainForm::BindItemRowEvents(ui::Control* row) {
  if (!row) return;
  row->AttachClick(ToWeakCallback([this](ui::EventArgs* args) { return OnItemRowClick(args); }));
  row->AttachMenu(ToWeakCallback([this](ui::EventArgs* args) { return OnItemRowMenu(args); }));
  auto* box = row->AsBox();
  if (!box) return;
  // A calendar row has a check box in its to-do look only.
  if (ui::Control* check = box->FindSubControl(u"cb_complete")) {
    check->AttachSelect(
        ToWeakCallback([this](ui::EventArgs* args) { return OnItemCheckBoxSelected(args); }));
    check->AttachUnSelect(
        ToWeakCallback([this](ui::EventArgs* args) { return OnItemCheckBoxUnselected(args); }));
  }
}

bool MainForm::OnItemRowClick(ui::EventArgs* args) {
  CalendarItemBindData* data = nullptr;
  if (!args || !RowOf(args->pSender, &data)) return true;
  const ui::UiRect window = GetPos();
  const ui::UiPoint point{window.left + args->ptMouse.x, window.top + args->ptMouse.y};
  DateIdInfo date = data->date;
  if (!data->has_date && !QuadrantItemDate(data->item, GetQuadrantState(), &date)) {
    ShowTip(u"获取数据失败");
    return true;
  }
  const auto& show = Operations().show_detail;
  if (show) show(this, data->item, date, point);
  return true;
}

bool MainForm::OnItemRowMenu(ui::EventArgs* args) {
  CalendarItemBindData* data = nullptr;
  if (!args || !RowOf(args->pSender, &data)) return true;
  const ui::UiRect window = GetPos();
  const ui::UiPoint cursor = GetLastMousePos();
  const ui::UiPoint point{window.left + cursor.x, window.top + cursor.y};
  const ItemIdInfoExType item = data->item;
  const bool has_date = data->has_date;
  const DateIdInfo date = has_date ? data->date : GetTodayDate();
  CalendarOrQuadrantItemInfo request;
  const bool loaded =
      has_date ? LoadCalendarOrQuadrantItemForCalendar(item, GetCalendarState(), date, &request)
               : LoadCalendarOrQuadrantItem(item, false, ItemSettingPartA{}, date,
                                            GetQuadrantState(), &request);
  if (!loaded) {
    ShowTip(u"获取数据失败");
    return true;
  }
  ZP_OPEN(ShowCalendarOrQuadrantItemMenu, point, GetScalePercent(), request,
          std::function<void(int)>(ToWeakCallback([this, item, has_date, date, point](int choice) {
            OnCalendarOrQuadrantItemMenu(choice, item, has_date, date, point);
          })));
  return true;
}

void MainForm::OnCalendarOrQuadrantItemMenu(int choice, const ItemIdInfoExType& item, bool has_date,
                                            const DateIdInfo& date, ui::UiPoint point) {
  const CalendarItemOperations& o = Operations();
  auto run = [&](const auto& operation, auto&&... args) {
    if (operation) operation(this, args...);
  };
  const AppConstants& c = *gAppConstants;
  switch (choice) {
    case kCalendarItemPriorityUi:
      return run(o.set_priority, item, c.quadrant_ui);
    case kCalendarItemPriorityNui:
      return run(o.set_priority, item, c.quadrant_nui);
    case kCalendarItemPriorityUni:
      return run(o.set_priority, item, c.quadrant_uni);
    case kCalendarItemPriorityNuni:
      return run(o.set_priority, item, c.quadrant_nuni);
    case kCalendarItemView:
      return run(o.show_detail, item, date, point);
    case kCalendarItemDone:
    case kCalendarItemAbandon: {
      const bool abandon = choice == kCalendarItemAbandon;
      if (has_date) return run(o.do_on_date, item, date, GetCalendarState(), abandon);
      return run(o.do_filtered, item, GetQuadrantState(), abandon);
    }
    case kCalendarItemCancelDone:
    case kCalendarItemCancelAbandon:
      return run(o.undo_done, item);
    case kCalendarItemCopy:
      return run(o.copy, item);
    case kCalendarItemConstant:
      return run(o.edit_repeat, item);
    case kCalendarItemRemind:
      return run(o.remind_settings, item);
    case kCalendarItemAssign:
      return run(o.assign, item);
    case kCalendarItemDelete:
      return run(o.remove, item);
    case kCalendarItemEdit:
      return run(o.edit, item, date);
    default:
      return;
  }
}

bool MainForm::OnItemCheckBoxSelected(ui::EventArgs* args) {
  CalendarItemBindData* data = nullptr;
  auto* check = args ? dynamic_cast<ui::CheckBox*>(args->pSender) : nullptr;
  if (!check || !RowOf(check, &data)) return true;
  // Put back first: the refresh after the operation draws the row anew,
  // and a refused operation leaves it as it was.
  check->SetCheck(false, false);
  const ItemIdInfoExType item = data->item;
  if (data->has_date) {
    if (Operations().do_on_date)
      Operations().do_on_date(this, item, data->date, GetCalendarState(), false);
  } else if (Operations().do_filtered) {
    Operations().do_filtered(this, item, GetQuadrantState(), false);
  }
  return true;
}

bool MainForm::OnItemCheckBoxUnselected(ui::EventArgs* args) {
  CalendarItemBindData* data = nullptr;
  auto* check = args ? dynamic_cast<ui::CheckBox*>(args->pSender) : nullptr;
  if (!check || !RowOf(check, &data)) return true;
  check->SetCheck(true, false);
  if (Operations().undo_done) Operations().undo_done(this, data->item);
  return true;
}

}  // namespace zettrapad
