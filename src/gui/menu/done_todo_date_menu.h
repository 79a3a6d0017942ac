// The done to-do list's date-range menu: six quick ranges (today, yesterday,
// this and last week, this and last month) and two month grids, on which a
// first and a last day are clicked in either order. The one report is the
// range in local seconds, the first second of its first day to the last
// second of its last day, posted to the UI thread after the menu asked to
// close. Without a range callback nothing is reported and the menu stays open.
//
// The left grid opens on last month and only moves back, the right one on
// this month and only moves forward; both stay within the years 2000 to 2099.
// Quick weeks begin on Monday, the grids' rows on Sunday.
//
// Thread: UI thread. The kit owns the window and deletes it after it closes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kit/base/callback.h"
#include "kit/ui/menu/menu_wnd.h"

namespace ui {
class Box;
class Label;
}  // namespace ui

namespace zettrapad {

inline constexpr char16_t kDoneTodoDateMenuLayout[] =
    u"menu/todo_note/vqx_done_todo_note_date_operation_menu.xml";

class DoneTodoNoteDateOperationMenu : public ui::CMenuWnd,
                                      public virtual nbase::SupportWeakCallback {
 public:
  using RangeCallback = std::function<void(int64_t begin, int64_t end)>;

  explicit DoneTodoNoteDateOperationMenu(RangeCallback on_range, MenuCallback on_shown = nullptr,
                                         MenuCallback on_closed = nullptr);

  void InitWindow() override;

  // The clock the quick ranges and the first shown months read; nullptr
  // restores the real one. Tests only.
  static void SetNowForTesting(std::function<int64_t()> now);

 private:
  bool OnQuickButton(const std::u16string& name);
  bool OnNavigate(const std::u16string& name);
  bool OnDaySelected(ui::EventArgs* args);
  void FillMonthGrid(int month_index, ui::Box* grid, ui::Label* label);
  void Report(int64_t begin, int64_t end);

  ui::Label* begin_label_ = nullptr;
  ui::Label* end_label_ = nullptr;
  ui::Box* begin_grid_ = nullptr;
  ui::Box* end_grid_ = nullptr;
  int left_month_ = 0;
  int right_month_ = 0;
  std::u16string first_day_;
  RangeCallback on_range_;
};

// Opens the menu at |point| (screen), taking the focus; nullptr when its
// window cannot be made.
DoneTodoNoteDateOperationMenu* ShowDoneTodoNoteDateOperationMenu(
    ui::UiPoint point, DoneTodoNoteDateOperationMenu::RangeCallback on_range,
    ui::CMenuWnd::MenuCallback on_shown, ui::CMenuWnd::MenuCallback on_closed);

}  // namespace zettrapad
