// Two team menus.
//
// TeamDefaultRoleSelectMenu: the role new members of a team get, manager
// ("ob_manager", "team_manager") or member ("ob_member", "team_member"). The
// current role is marked without a report; a later choice is reported at
// once and closes the menu. A role that is neither leaves both unmarked.
//
// TeamTransferMenu: the members a team can be handed to ("lb_crews"), each
// once (the first of a repeated user id), filtered by the search box
// "re_search" (account and nickname, pinyin letters too). Rows are reused
// and never removed: a row beyond the shown members is hidden with an empty
// data id, so it reports nothing and avatar answers stop at it. A row click
// posts the member's crew id to the UI thread and closes the menu.
//
// Thread: UI thread. The kit owns the windows and deletes them after they
// close; avatar answers and handlers are weak and dropped after that.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/avatar_data/avatar_data.h"
#include "src/module/data/team_data/team_members.h"

namespace ui {
class ListBox;
class RichEdit;
}  // namespace ui

namespace zettrapad {

class TextSearcher;

inline constexpr char16_t kTeamDefaultRoleMenuLayout[] =
    u"menu/team/vqx_team_default_role_select.xml";
inline constexpr char16_t kTeamTransferMenuLayout[] = u"menu/team/vqx_team_transfer_menu.xml";

class TeamDefaultRoleSelectMenu : public ui::CMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  using Choice = std::function<void(const TeamDefaultRoleSelectMenuItemOpr&)>;
  TeamDefaultRoleSelectMenu(std::u16string role, Choice choice, MenuCallback on_shown = nullptr,
                            MenuCallback on_closed = nullptr);
  void InitWindow() override;

 private:
  bool OnOptionSelected(TeamDefaultRoleSelectMenuItemOpr value);

  ui::OptionTemplate<ui::Box>* manager_ = nullptr;
  ui::OptionTemplate<ui::Box>* member_ = nullptr;
  bool initialised_ = false;
  std::u16string role_;
  Choice choice_;
};

// Opens the role menu at |point| (screen); the menu, or nullptr.
TeamDefaultRoleSelectMenu* ShowTeamDefaultRoleSelectMenu(
    ui::UiPoint point, const std::u16string& role, TeamDefaultRoleSelectMenu::Choice choice,
    ui::CMenuWnd::MenuCallback on_shown = nullptr, ui::CMenuWnd::MenuCallback on_closed = nullptr);

class TeamTransferMenu : public ui::CMenuWnd, public virtual nbase::SupportWeakCallback {
 public:
  using Choice = std::function<void(const std::u16string& crew_id)>;
  // The shown and closed callbacks reach the kit base, so that the owner
  // learns that the menu is open.
  TeamTransferMenu(const std::vector<TeamCrewData>& members, Choice choice,
                   MenuCallback on_shown = nullptr, MenuCallback on_closed = nullptr);
  ~TeamTransferMenu() override;
  void InitWindow() override;

  const std::vector<std::u16string>& user_ids() const { return user_ids_; }
  // The avatar answer for the shown rows (also what a request delivers).
  void OnAvatarsLoaded(bool ok, const std::u16string& message,
                       const std::vector<AvatarData::AvatarDataInfo>& avatars);

 private:
  const TeamCrewData* FindMember(const std::u16string& user_id) const;
  void FillMemberList(const std::vector<std::u16string>& ids);
  ui::Box* CreateMemberRow();
  void FillMemberRow(ui::Control* row, const TeamCrewData& member);
  void RequestAvatars(const std::vector<std::u16string>& ids);
  bool OnSearchTextChanged();
  bool OnClearSearchClick();
  bool OnRowClick(ui::Control* row);

  ui::RichEdit* search_ = nullptr;
  ui::Control* clear_ = nullptr;
  ui::ListBox* list_ = nullptr;
  std::unique_ptr<TextSearcher> searcher_;
  std::map<std::u16string, TeamCrewData> members_;
  std::vector<std::u16string> user_ids_;
  Choice choice_;
};

// Opens the transfer menu centred on the work area of its monitor.
void ShowTeamTransferMenu(const std::vector<TeamCrewData>& members, TeamTransferMenu::Choice choice,
                          ui::CMenuWnd::MenuCallback on_shown = nullptr,
                          ui::CMenuWnd::MenuCallback on_closed = nullptr);

}  // namespace zettrapad
