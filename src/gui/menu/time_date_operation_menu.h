// The quadrant view's date-range picker: ten quick ranges (expired,
// yesterday, today, tomorrow, last/this/next week, last/this/next month) and
// two consecutive month calendars with lunar day names, on which a first and
// a last day are clicked in either order. Every choice is one
// DateRangeSelection (begin never after end; a quick range is named), posted
// to the UI thread after the menu closed. Without a choice callback nothing
// is reported and the menu stays open.
//
// Dates stay within 2000-01-01 to 2099-12-31: a range given outside is
// clamped, the month buttons stop at those years, and a shown day outside
// them is disabled (a range ending in January 2000 shows December 1999 on
// the left, whose days cannot be picked).
//
// Thread: UI thread. The kit owns the window and deletes it after it closes.
#pragma once

#include <functional>
#include <string>

#include "kit/base/callback.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/control.h"
#include "kit/ui/menu/menu_wnd.h"
#include "src/core/view_records.h"

namespace ui {
class Box;
class Label;
}  // namespace ui

namespace zettrapad {

// The date of one calendar cell; each rendering gives the cell a new one.
class DateCtrlBindData : public ui::UserDataBase {
 public:
  DateCtrlBindData(int year, int month, int day) : year(year), month(month), day(day) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  }
  int year;
  int month;
  int day;
};

inline constexpr char16_t kCalendarRangeSelectMenuLayout[] =
    u"menu/calendar_range_select_menu/vqx_calendar_range_select_menu.xml";

class TimeDateOperationMenu : public ui::CMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  using ChooseCallback = std::function<void(const DateRangeSelection&)>;

  explicit TimeDateOperationMenu(ChooseCallback on_choose, MenuCallback on_shown = nullptr,
                                 MenuCallback on_closed = nullptr);

  void InitWindow() override;
  // Clamps and orders the two dates, shows the end's month on the right and
  // the month before it on the left, and renders both calendars.
  void SetDateRange(const DateRangeSelection& selection);

  // The day the quick ranges and the first shown months are counted from;
  // nullptr restores the clock's today. Tests only.
  static void SetTodayForTesting(std::function<DateIdInfo()> today);

  // A month as year * 12 + (month - 1).
  int end_month() const { return end_month_; }
  const DateIdInfo& first_date() const { return first_; }
  const DateIdInfo& last_date() const { return last_; }

 private:
  bool OnQuickButton(const std::u16string& name);
  bool OnCalendarNavigate(const std::u16string& name);
  bool OnCalendarDaySelected(ui::EventArgs* args);
  void RenderCalendarMonth(ui::Box* calendar, ui::Label* label, int month_index);
  void SetCalendarDayImages(ui::Box* calendar, const std::u16string& cell,
                            const std::u16string& prefix, bool in_range);
  void Choose(const DateRangeSelection& selection);

  ui::Label* begin_label_ = nullptr;
  ui::Label* end_label_ = nullptr;
  ui::Box* begin_calendar_ = nullptr;
  ui::Box* end_calendar_ = nullptr;
  DateIdInfo first_ = kNoDateChosen;
  DateIdInfo last_ = kNoDateChosen;
  int begin_month_ = 0;
  int end_month_ = 0;
  bool has_first_pick_ = false;
  DateIdInfo first_pick_ = kNoDateChosen;
  ChooseCallback on_choose_;
};

// Opens the picker at |point| (screen) with |current| marked; the menu, or
// nullptr when its window cannot be made.
TimeDateOperationMenu* ShowTimeDateOperationMenu(ui::UiPoint point,
                                                 const DateRangeSelection& current,
                                                 TimeDateOperationMenu::ChooseCallback on_choose,
                                                 ui::CMenuWnd::MenuCallback on_shown = nullptr,
                                                 ui::CMenuWnd::MenuCallback on_closed = nullptr);

}  // namespace zettrapad
