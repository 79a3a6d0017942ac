// The weekdays the calendar shows, as seven check boxes ("cb_weekday_0",
// Monday, to "cb_weekday_6", Sunday; box i is bit i of the mask). Ticking
// does not close the menu; the last ticked day cannot be unticked. When the
// menu closes the new mask is posted once, and only when it differs from
// the one it opened with. Bits above 6 are ignored.
//
// Thread: UI thread. The kit owns the window and deletes it after it closes.
#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "kit/base/callback.h"
#include "kit/ui/menu/menu_wnd.h"

namespace zettrapad {

inline constexpr char16_t kCalendarShowWeekdaysMenuLayout[] =
    u"menu/calendar_show_weekdays_menu/vqx_calendar_show_weekdays_menu.xml";

class CalendarShowWeekdaysMenu : public ui::CMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  using Changed = std::function<void(int32_t mask)>;
  CalendarShowWeekdaysMenu(int32_t mask, Changed changed, MenuCallback on_shown,
                           MenuCallback on_closed);
  void Close(UINT code = IDOK) override;
  void InitWindow() override;

 private:
  bool OnWeekdaySelect(int weekday);
  bool OnWeekdayUnselect(ui::EventArgs* args, int weekday);

  int32_t mask_;
  std::set<int> weekdays_;
  Changed changed_;
  bool reported_ = false;
};

CalendarShowWeekdaysMenu* ShowCalendarShowWeekdaysMenu(
    ui::UiPoint anchor, int32_t mask, CalendarShowWeekdaysMenu::Changed changed,
    ui::CMenuWnd::MenuCallback on_shown = nullptr, ui::CMenuWnd::MenuCallback on_closed = nullptr);

}  // namespace zettrapad
