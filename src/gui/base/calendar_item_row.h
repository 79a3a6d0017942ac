// The item rows of the calendar's date boxes and of the quadrant's four
// lists, and what they show: a to-do, remind or time-axis item, one kind box
// visible per row, with its check box, content, description lines and
// background by priority and state. The calendar date detail window builds
// its rows with the same factory and fill.
//
// A row that shows an item carries a CalendarItemBindData; a row whose item
// cannot be read, or is of another kind, shows nothing and carries none, so
// a click or a tick on it acts on nothing.
//
// Thread: UI thread only. The rows are owned by the list they are added to.
#pragma once

#include <string>

#include "kit/ui/controls/list_box.h"
#include "src/core/operation_records.h"
#include "src/core/view_records.h"

namespace ui {
class CheckBox;
}

namespace zettrapad {

class CalendarItemBindData : public ui::UserDataBase {
 public:
  ItemIdInfoExType item;
  bool has_date = false;            // calendar rows; quadrant rows act without a date
  DateIdInfo date = kNoDateChosen;  // the calendar row's date
};

// The row's binding, or null for a hidden or empty row.
CalendarItemBindData* GetCalendarItemBindData(ui::Control* row);

// Rows from "main/calendar/vqx_calendar_item.xml" and
// "main/quadrant/vqx_quadrant_view_item.xml", with their icons set at
// |scale_percent|; null when the layout lacks a kind box.
ui::ListContainerElement* CreateCalendarItemRow(int scale_percent);
ui::ListContainerElement* CreateQuadrantItemRow(int scale_percent);

// What a calendar row's fill needs besides the item.
struct CalendarRowContext {
  ItemSettingPartA filter;
  bool month_view = false;  // one label, no description lines
  int scale_percent = 100;
};

// Shows |item| of |date| in |row|; false (the row emptied) when the item is
// of another kind or cannot be read.
bool FillCalendarItemRow(ui::Control* row, const CalendarRowContext& context,
                         const ItemIdInfoExType& item, const DateIdInfo& date);
// The same for a quadrant row of |priority| ("ui", "nui", "uni", "nuni").
bool FillQuadrantItemRow(ui::Control* row, const ItemSettingPartB& filter,
                         const std::u16string& priority, const ItemIdInfoExType& item,
                         int scale_percent);

// The check box's images: the priority's folder and the state the tick would
// reach, disabled when |operation| is not allowed for the item.
void SetTodoCheckBoxImages(ui::CheckBox* check, const TodoItemData::ItemCommonExData& item,
                           const ItemOperationInfoType& operation, int scale_percent);
// The operation a tick runs: undo for a finished item, else completion on
// |date| under the calendar filter, or under the quadrant filter.
ItemOperationInfoType MakeCalendarTickOperation(const TodoItemData::ItemCommonExData& item,
                                                const ItemSettingPartA& filter,
                                                const DateIdInfo& date);
ItemOperationInfoType MakeQuadrantTickOperation(const TodoItemData::ItemCommonExData& item,
                                                const ItemSettingPartB& filter);

// "calendar_item_bk_color_" / "quadrant_item_bk_color_" + priority + "_" +
// "done"/"undone" + "_" + "default"/"hover"; false for an unknown priority.
bool SetItemRowColors(ui::Control* row, const char16_t* view, const std::u16string& priority,
                      bool done);

}  // namespace zettrapad
