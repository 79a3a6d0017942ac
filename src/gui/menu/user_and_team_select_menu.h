// The calendar's and the quadrant's scope selector: an all row (signed in
// with at least one team), a personal row and one row per team with its
// name, member count ("99+" from 100), the user's role mark and a "btn_more"
// that opens the team actions child menu (invite, delete, disband, transfer,
// rename, members, team code, default role, leave; greyed twins where the
// role lacks the right). A row click posts the row and closes the selector
// (with its child); a child click posts (team id, action), the greyed
// twin's too.
//
// A stored scope matching no row counts as all. An entry of the child
// layout that is missing is skipped.
//
// Thread: UI thread. The kit owns the windows and deletes them after they
// close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "src/gui/base/calendar_menu_data.h"
#include "src/gui/base/menu_bases.h"
#include "src/gui/base/window_openers.h"

namespace zettrapad {

using UserAndTeamChoice = std::function<void(const CalendarUserAndTeamSelectorEx&)>;
using TeamMoreChoice = std::function<void(const std::u16string& team_id, int opr)>;

inline constexpr char16_t kUserAndTeamMenuLayout[] =
    u"menu/user_and_team_select_menu/vqx_user_and_team_select_menu.xml";

class UserAndTeamSelectMenu : public MultiMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  UserAndTeamSelectMenu(std::vector<CalendarUserAndTeamSelectorEx> rows,
                        CalendarUserAndTeamSelectorEx current, UserAndTeamChoice on_choose,
                        TeamMoreChoice on_team_more, MenuCallback on_shown = nullptr,
                        MenuCallback on_closed = nullptr);
  ~UserAndTeamSelectMenu() override;
  void InitWindow() override;

 private:
  void BindPlainRow(ui::Control* row, const CalendarUserAndTeamSelectorEx& value);
  void FillTeamRow(ui::Box* row, const CalendarUserAndTeamSelectorEx& team);
  // Posts |row| and closes; false, as the row is gone with the menu.
  bool Choose(const CalendarUserAndTeamSelectorEx& row);
  bool OnTeamMoreClicked(ui::EventArgs* args, const std::u16string& team_id,
                         const std::u16string& role);

  std::vector<CalendarUserAndTeamSelectorEx> rows_;
  CalendarUserAndTeamSelectorEx current_;
  UserAndTeamChoice on_choose_;
  TeamMoreChoice on_team_more_;
};

// The team actions of one team, beside its row.
class CalendarTeamMoreChildMenu : public ChildMenuWnd {
 public:
  CalendarTeamMoreChildMenu(HWND parent, TeamMoreChoice choice, std::u16string team_id,
                            std::u16string role);
  void InitWindow() override;

 private:
  TeamMoreChoice choice_;
  std::u16string team_id_;
  std::u16string role_;
};

// Opens the selector at |point| (screen); the menu, or nullptr.
UserAndTeamSelectMenu* ShowUserAndTeamSelectMenu(
    ui::UiPoint point, const std::vector<CalendarUserAndTeamSelectorEx>& rows,
    const CalendarUserAndTeamSelectorEx& effective, UserAndTeamChoice on_choose,
    TeamMoreChoice on_team_more, ui::CMenuWnd::MenuCallback on_shown = nullptr,
    ui::CMenuWnd::MenuCallback on_closed = nullptr);

}  // namespace zettrapad
