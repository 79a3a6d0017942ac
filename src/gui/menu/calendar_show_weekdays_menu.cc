/*
 * Shows a weekday bit mask as check boxes and hands the edited mask back when the menu closes.
 * InitWindow turns the mask into the set weekdays_, the box events edit that set, and Close folds
 * it back into a mask and posts it to the UI thread. mask_ keeps the opening value untouched, so
 * Close has something to compare with.
 */
#include "src/gui/menu/calendar_show_weekdays_menu.h"

#include <utility>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/check_box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

std::u16string BoxName(int weekday) { return nbase::FormatWideString(u"cb_weekday_%d", weekday); }

}  // namespace

CalendarShowWeekdaysMenu::CalendarShowWeekdaysMenu(int32_t mask, Changed changed,
                                                   MenuCallback on_shown, MenuCallback on_closed)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      mask_(mask),
      changed_(std::move(changed)) {}

void CalendarShowWeekdaysMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  const int days = gAppConstants->days_of_week;
  for (int i = 0; i < days; ++i) {
    // Mask 5 (binary 101) gives {0, 2}; bits at or above days_of_week are not looked at.
    if (mask_ & (1 << i)) weekdays_.insert(i);
  }
  const int scale = GetScalePercent();
  for (int i = 0; i < days; ++i) {
    auto* box = dynamic_cast<ui::CheckBox*>(FindControl(BoxName(i)));
    // A box the layout lacks is skipped, but its day stays in weekdays_ and so in the mask that
    // Close builds.
    if (!box) continue;
    box->AttachSelect(ToWeakCallback([this, i](ui::EventArgs*) { return OnWeekdaySelect(i); }));
    box->AttachUnSelect(
        ToWeakCallback([this, i](ui::EventArgs* args) { return OnWeekdayUnselect(args, i); }));
    box->Selected(weekdays_.count(i) != 0, false);
    SetWindowCheckBoxStateImages(this, BoxName(i), scale, GetThemeFreeCommonFolder(),
                                 u"icon_checkbox_", false, ui::UiRect{0, 0, 16, 16});
  }
}

bool CalendarShowWeekdaysMenu::OnWeekdaySelect(int weekday) {
  weekdays_.insert(weekday);
  return true;
}

bool CalendarShowWeekdaysMenu::OnWeekdayUnselect(ui::EventArgs* args, int weekday) {
  auto* box = args ? dynamic_cast<ui::CheckBox*>(args->pSender) : nullptr;
  if (!box) return true;
  // With {2}, unticking 2 ticks the box again and keeps the set; with {2, 4}, unticking 4 goes on
  // to the erase and leaves {2}.
  if (weekdays_.size() == 1 && weekdays_.count(weekday)) {
    box->Selected(true, true);
    return true;
  }
  weekdays_.erase(weekday);
  return true;
}

void CalendarShowWeekdaysMenu::Close(UINT code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Close runs again while the window goes (focus loss, destruction): one report.
  const bool first = !reported_;
  reported_ = true;
  // What the report needs is copied to locals before the base Close, and the posted task does not
  // capture this, so the menu may be gone when it runs.
  Changed changed = first ? changed_ : Changed();
  int32_t mask = 0;
  for (int day : weekdays_) mask |= 1 << day;
  // The opening mask is cut to the weekday bits first: with seven days 133 & 127 is 5, so an
  // unchanged menu opened with 133 posts nothing.
  const int32_t initial = mask_ & ((1 << gAppConstants->days_of_week) - 1);
  ui::CMenuWnd::Close(code);
  if (changed && mask != initial) {
    nbase::PostTaskToThread(kUiThreadNumber, [changed, mask] { changed(mask); });
  }
}

CalendarShowWeekdaysMenu* ShowCalendarShowWeekdaysMenu(ui::UiPoint anchor, int32_t mask,
                                                       CalendarShowWeekdaysMenu::Changed changed,
                                                       ui::CMenuWnd::MenuCallback on_shown,
                                                       ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new CalendarShowWeekdaysMenu(mask, std::move(changed), std::move(on_shown),
                                            std::move(on_closed));
  if (!OpenMenuWindow(menu, kCalendarShowWeekdaysMenuLayout, anchor)) return nullptr;
  menu->Show();
  return menu;
}

}  // namespace zettrapad
