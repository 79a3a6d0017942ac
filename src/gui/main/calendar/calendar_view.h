// The main window's calendar and quadrant views: the records a refresh
// passes between its steps and keeps on the boxes, the replaceable item
// operations the rows run, and the installer of the views' area hooks.
// The views themselves are MainForm members (calendar_view.cc,
// calendar_boxes.cc, calendar_actions.cc, quadrant_view.cc,
// calendar_filter_header.cc, calendar_privacy.cc).
//
// Thread: UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/backend/geometry.h"
#include "kit/ui/core/control.h"
#include "src/core/view_records.h"
#include "src/module/data/remind_item_data/remind_item_calendar.h"

namespace ui {
class Box;
}

namespace zettrapad {

class MainForm;

// One date box while a view is loaded.
struct CalendarDayEntry {
  ui::Box* box = nullptr;
  DateIdInfo date = kNoDateChosen;
  bool other_month = false;                              // month view: outside the shown month
  const std::vector<CalendarDateItem>* items = nullptr;  // the loaded map's; null for none
};

struct CalendarViewData {
  std::u16string view_type;
  std::vector<CalendarDayEntry> entries;  // in box order
};

// A date box's user data: its date, replaced at every fill. Its items are
// the date's list in the window's last loaded map.
class CalendarDateBoxBindData : public ui::UserDataBase {
 public:
  int32_t year = 2002;
  int32_t month = 1;
  int32_t day = 1;
};

// The month container's user data: the rows each box showed at the last
// layout.
class CalendarMonthViewBindData : public ui::UserDataBase {
 public:
  int32_t rows = 0;
};

// Rows per month box of a list whose top and bottom are |top| and |bottom|,
// with its layout's top and bottom padding and spacing, taking |row_height|
// per row and keeping |reserve| free at the bottom; 0 when none fits.
int CountCalendarMonthRows(int top, int bottom, int padding_top, int padding_bottom, int spacing,
                           int row_height, int reserve);

// What the rows and boxes ask the window's business base to do. Installed
// with the views; tests record them instead.
struct CalendarItemOperations {
  std::function<void(MainForm*, const ItemIdInfoExType&, const DateIdInfo&, ui::UiPoint)>
      show_detail;
  std::function<void(MainForm*, const ItemIdInfoExType&, const DateIdInfo&)> edit;
  std::function<void(MainForm*, const ItemIdInfoExType&, const std::u16string&)> set_priority;
  std::function<void(MainForm*, const ItemIdInfoExType&, const DateIdInfo&, const ItemSettingPartA&,
                     bool abandon)>
      do_on_date;
  std::function<void(MainForm*, const ItemIdInfoExType&, const ItemSettingPartB&, bool abandon)>
      do_filtered;
  std::function<void(MainForm*, const ItemIdInfoExType&)> undo_done;
  std::function<void(MainForm*, const ItemIdInfoExType&)> copy;
  std::function<void(MainForm*, const ItemIdInfoExType&)> edit_repeat;
  std::function<void(MainForm*, const ItemIdInfoExType&)> remind_settings;
  std::function<void(MainForm*, const ItemIdInfoExType&)> assign;
  std::function<void(MainForm*, const ItemIdInfoExType&)> remove;
  std::function<void(MainForm*, const ItemSettingPartA&, const DateIdInfo&)> create_on_date;
  std::function<void(MainForm*, const ItemSettingPartB&, const std::u16string&)> create_in_quadrant;
};

// The business base's operations.
CalendarItemOperations MakeCalendarItemOperations();
void SetCalendarItemOperations(CalendarItemOperations operations);
const CalendarItemOperations& GetCalendarItemOperations();

// Installs the calendar and quadrant area hooks of the main window, after
// the calendar toolbar's.
void InstallCalendarViews();

}  // namespace zettrapad
