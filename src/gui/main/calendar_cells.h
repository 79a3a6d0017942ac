// The date cells of the main window's calendar view, by view type: "day"
// (box_date in hbox_view_day), "3day" and "week" (box_weekday0... in
// hbox_view_3day / hbox_view_week) and "month" (the seven children of each
// of hbox_monthweek0 ... hbox_monthweek5 in hbox_view_month, row by row).
//
// Thread: UI thread only.
#pragma once

#include <string>
#include <vector>

namespace ui {
class Box;
class Window;
}  // namespace ui

namespace zettrapad {

// False for an unknown view type, a missing cell or a month row without
// exactly seven cells; |cells| is then left as it was.
bool CollectCalendarDateCells(ui::Window* window, const std::u16string& view_type,
                              std::vector<ui::Box*>* cells);
// "day", "3day", "week" and "month" joined in this order.
bool CollectAllCalendarDateCells(ui::Window* window, std::vector<ui::Box*>* cells);

}  // namespace zettrapad
