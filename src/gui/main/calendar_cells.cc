/*
 * Turns a view type into the list of its date boxes by looking up fixed layout names. The results
 * are gathered in a local vector and moved out at the end, so a lookup that fails halfway hands
 * the caller no partial list.
 */
#include "src/gui/main/calendar_cells.h"

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/box.h"
#include "kit/ui/window/window.h"

namespace zettrapad {
namespace {

// "box_weekday" and 2 give "box_weekday2".
std::u16string Numbered(const char16_t* prefix, int n) {
  return prefix + nbase::Utf8ToWide(std::to_string(n));
}

// The search runs below |view|, because the 3-day and week views use the same cell names. Cells
// found before a failure stay in |out|, so callers pass a scratch vector.
bool AddNamedCells(ui::Window* window, const char16_t* view,
                   const std::vector<std::u16string>& names, std::vector<ui::Box*>* out) {
  auto* box = dynamic_cast<ui::Box*>(window->FindControl(view));
  if (!box) return false;
  for (const std::u16string& name : names) {
    auto* cell = dynamic_cast<ui::Box*>(box->FindSubControl(name));
    if (!cell) return false;
    out->push_back(cell);
  }
  return true;
}

std::vector<std::u16string> Weekdays(int count) {
  std::vector<std::u16string> names;
  for (int i = 0; i < count; ++i) names.push_back(Numbered(u"box_weekday", i));
  return names;
}

}  // namespace

bool CollectCalendarDateCells(ui::Window* window, const std::u16string& view_type,
                              std::vector<ui::Box*>* cells) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<ui::Box*> found;
  if (view_type == u"day") {
    if (!AddNamedCells(window, u"hbox_view_day", {u"box_date"}, &found)) return false;
  } else if (view_type == u"3day") {
    if (!AddNamedCells(window, u"hbox_view_3day", Weekdays(3), &found)) return false;
  } else if (view_type == u"week") {
    if (!AddNamedCells(window, u"hbox_view_week", Weekdays(7), &found)) return false;
  } else if (view_type == u"month") {
    auto* month = dynamic_cast<ui::Box*>(window->FindControl(u"hbox_view_month"));
    if (!month) return false;
    // A month has 42 cells, and the cell of row r and day d lands at index r * 7 + d: row 2, day 3
    // is index 17.
    for (int row = 0; row < 6; ++row) {
      auto* week = dynamic_cast<ui::Box*>(month->FindSubControl(Numbered(u"hbox_monthweek", row)));
      if (!week || week->GetCount() != 7) return false;
      for (int day = 0; day < 7; ++day) {
        auto* cell = dynamic_cast<ui::Box*>(week->GetItemAt(day));
        if (!cell) return false;
        found.push_back(cell);
      }
    }
  } else {
    return false;
  }
  *cells = std::move(found);
  return true;
}

bool CollectAllCalendarDateCells(ui::Window* window, std::vector<ui::Box*>* cells) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<ui::Box*> all;
  // The joined list has 1 + 3 + 7 + 42 = 53 cells, so the week starts at index 4 and the month at
  // index 11.
  for (const char16_t* view : {u"day", u"3day", u"week", u"month"}) {
    std::vector<ui::Box*> some;
    if (!CollectCalendarDateCells(window, view, &some)) return false;
    all.insert(all.end(), some.begin(), some.end());
  }
  *cells = std::move(all);
  return true;
}

}  // namespace zettrapad
