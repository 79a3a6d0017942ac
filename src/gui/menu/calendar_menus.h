// The menus of the calendar and the quadrant views.
//
// - The item menu: the priority row (not for a remind item or a finished
//   to-do item) and the actions the item's kind, state and the item checks
//   allow, each live or greyed; a greyed entry reports the same value, and
//   the opener's operation then explains the refusal.
// - The day menu ("me_new") and the view-type menu ("day", "3day", "week",
//   "month").
// - The member menu: every member, the items assigned to nobody, then the
//   team's members with the user first as "我自己". A row's click reports it
//   and closes the menu; avatars arrive later and are dropped once the menu
//   is gone.
//
// Every choice is posted to the UI thread. Thread: UI thread; the kit owns
// the windows and deletes them after they close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/calendar_menu_data.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/avatar_data/avatar_data.h"

namespace ui {
class ListBox;
}  // namespace ui

namespace zettrapad {

inline constexpr char16_t kCalendarItemMenuLayout[] =
    u"menu/calendar_or_quadrant_item/vqx_calendar_or_quadrant_item_menu.xml";
inline constexpr char16_t kCalendarDateMenuLayout[] =
    u"menu/calendar_date_menu/vqx_calendar_date_menu.xml";
inline constexpr char16_t kCalendarViewTypeMenuLayout[] =
    u"menu/main/vqx_calendar_view_type_menu.xml";
inline constexpr char16_t kCalendarCrewMenuLayout[] =
    u"menu/calendar_crew_select_menu/vqx_calendar_crew_select_menu.xml";

bool IsTodoKind(const CalendarOrQuadrantItemInfo& info);
bool IsTimeAxisKind(const CalendarOrQuadrantItemInfo& info);

// The item menu at |anchor| (screen); the menu, or nullptr.
ui::CMenuWnd* ShowCalendarOrQuadrantItemMenu(ui::UiPoint anchor, int scale,
                                             const CalendarOrQuadrantItemInfo& item,
                                             std::function<void(int)> choice,
                                             ui::CMenuWnd::MenuCallback on_shown = nullptr,
                                             ui::CMenuWnd::MenuCallback on_closed = nullptr);
// Shows the priority row for an open to-do or a time-axis item, its
// priority marked (1 for an unknown one), and hides it otherwise.
void SetCalendarOrQuadrantItemMenuPriority(ui::Window* menu,
                                           const CalendarOrQuadrantItemInfo& item);

class CalendarDateMenu : public ui::CMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  CalendarDateMenu(std::function<void(int)> choice, MenuCallback on_shown, MenuCallback on_closed);
  void InitWindow() override;

 private:
  bool OnItemClick(int value);

  std::function<void(int)> choice_;
};
ui::CMenuWnd* ShowCalendarDateMenu(ui::UiPoint anchor, std::function<void(int)> choice,
                                   ui::CMenuWnd::MenuCallback on_shown = nullptr,
                                   ui::CMenuWnd::MenuCallback on_closed = nullptr);

ui::CMenuWnd* ShowCalendarViewTypeMenu(ui::UiPoint anchor,
                                       std::function<void(const std::u16string&)> choice,
                                       ui::CMenuWnd::MenuCallback on_shown = nullptr,
                                       ui::CMenuWnd::MenuCallback on_closed = nullptr);

class CalendarCrewSelectMenu : public ui::CMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  using Choice = std::function<void(const CalendarCrewSelectorInfo&)>;
  CalendarCrewSelectMenu(std::vector<CalendarCrewSelectorInfo> rows, Choice choice,
                         MenuCallback on_shown, MenuCallback on_closed);
  void InitWindow() override;
  void OnAvatarsLoaded(bool ok, const std::u16string& message,
                       const std::vector<AvatarData::AvatarDataInfo>& avatars);

 private:
  void FillRows();
  bool OnRowClick(ui::EventArgs* args);

  std::vector<CalendarCrewSelectorInfo> rows_;
  ui::ListBox* list_ = nullptr;
  Choice choice_;
};
CalendarCrewSelectMenu* ShowCalendarCrewSelectMenu(ui::UiPoint anchor,
                                                   std::vector<CalendarCrewSelectorInfo> rows,
                                                   CalendarCrewSelectMenu::Choice choice,
                                                   ui::CMenuWnd::MenuCallback on_shown = nullptr,
                                                   ui::CMenuWnd::MenuCallback on_closed = nullptr);

// Fills the calendar's, the quadrant's and the contacts window's menu openers.
void FillCalendarMenuOpeners(WindowOpeners* openers);

}  // namespace zettrapad
