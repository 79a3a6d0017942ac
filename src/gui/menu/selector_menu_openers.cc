/*
 * Fills the WindowOpeners table with functions that open the selector menus, so code holding the
 * table can open them without including their headers. Most entries adapt the table's signature to
 * a menu's own show function, while the two remind menus are created, initialised and shown here.
 */
#include "src/gui/menu/selector_menu_openers.h"

#include "src/gui/menu/history_users_menu.h"
#include "src/gui/menu/priority_menu.h"
#include "src/gui/menu/remind_menus.h"
#include "src/gui/menu/team_menus.h"
#include "src/gui/menu/time_date_operation_menu.h"
#include "src/gui/menu/user_and_team_select_menu.h"

namespace zettrapad {
namespace {

// The unnamed int is there only to match the table's signature; this menu does not use it.
void OpenItemPriorityMenu(ui::UiPoint point, int, const std::u16string& priority,
                          std::function<void(const std::u16string&)> on_choice) {
  ShowPriorityMenu(point, priority, std::move(on_choice));
}

// The opener has already settled which row is marked.
void OpenCalendarUserAndTeamMenu(
    ui::UiPoint point, int, const std::vector<CalendarUserAndTeamSelectorEx>& rows,
    const CalendarUserAndTeamSelectorEx& effective,
    std::function<void(const CalendarUserAndTeamSelectorEx&)> on_choice,
    std::function<void(const std::u16string&, int)> on_team_item) {
  ShowUserAndTeamSelectMenu(point, rows, effective, std::move(on_choice), std::move(on_team_item));
}

// The selection in force goes in as current, and a new one comes back through on_choice.
void OpenCalendarRangeSelectMenu(ui::UiPoint point, int, const DateRangeSelection& current,
                                 std::function<void(const DateRangeSelection&)> on_choice) {
  ShowTimeDateOperationMenu(point, current, std::move(on_choice));
}

// The menu gets no owner: it centres on its own monitor.
void OpenTeamTransferMenu(ui::Window*, const std::vector<TeamCrewData>& crews,
                          std::function<void(const std::u16string&)> on_chosen,
                          std::function<void()> on_shown, std::function<void()> on_closed) {
  ShowTeamTransferMenu(crews, std::move(on_chosen), std::move(on_shown), std::move(on_closed));
}

void OpenRemindWayMenu(ui::UiPoint point, bool popup_up, const std::set<std::u16string>& selected,
                       std::function<void(const std::u16string&)> on_select,
                       std::function<void(const std::u16string&)> on_unselect) {
  // The ticked ways are passed by value, so the menu works on its own set and later ticks do not
  // alter the caller's.
  auto* menu = new RemindWaySelectMenu(selected, std::move(on_select), std::move(on_unselect));
  // The layout constant lacks its top folder, so the path becomes
  // "menu/remind_way/vqx_remind_way_select_menu.xml". The menu is shown only if Init succeeds.
  if (menu->Init(std::u16string(u"menu/") + kRemindWayMenuLayout, point,
                 popup_up ? ui::CMenuWnd::kPopupUp : ui::CMenuWnd::kPopupDown)) {
    menu->Show();
  }
}

void OpenRemindCrewsMenu(ui::UiPoint point, const std::u16string& viewer_role, bool all,
                         const std::vector<TeamCrewData>& members,
                         const std::vector<std::u16string>& selected,
                         std::function<void(bool, const std::vector<std::u16string>&)> on_done) {
  // The null is the parent window. The shown and closed hooks keep their null defaults, so the
  // caller hears from this menu through on_done alone.
  auto* menu =
      new SelectRemindCrewsMenu(viewer_role, all, members, selected, nullptr, std::move(on_done));
  if (!menu->Init(std::u16string(u"menu/") + kRemindCrewMenuLayout, point)) return;
  // The title is set once Init has succeeded and before the window appears.
  menu->SetText(kRemindCrewMenuTitle);
  menu->Show();
}

}  // namespace

// Assigns eight entries and leaves the rest of the table alone, so other fillers can add theirs.
// The pointer must not be null. None of the functions captures anything, so the table holds no
// state from here.
void FillSelectorMenuOpeners(WindowOpeners* openers) {
  openers->ShowItemPriorityMenu = OpenItemPriorityMenu;
  openers->ShowCalendarUserAndTeamMenu = OpenCalendarUserAndTeamMenu;
  openers->ShowCalendarRangeSelectMenu = OpenCalendarRangeSelectMenu;
  openers->ShowTeamTransferMenu = OpenTeamTransferMenu;
  openers->ShowRemindWayMenu = OpenRemindWayMenu;
  openers->ShowRemindCrewsMenu = OpenRemindCrewsMenu;
  openers->ShowTeamDefaultRoleMenu =
      [](ui::UiPoint point, const std::u16string& role,
         std::function<void(const TeamDefaultRoleSelectMenuItemOpr&)> on_choice) {
        ShowTeamDefaultRoleSelectMenu(point, role, std::move(on_choice));
      };
  // The callback types are those of HistoryUsersMenu, so a change there must be matched in the
  // table's entry.
  openers->ShowHistoryUsersMenu = [](ui::UiPoint point, const std::vector<HistoryUserInfo>& users,
                                     HistoryUsersMenu::SelectCallback on_select,
                                     HistoryUsersMenu::RemoveCallback on_remove) {
    OpenHistoryUsersMenu(point, users, std::move(on_select), std::move(on_remove));
  };
}

}  // namespace zettrapad
