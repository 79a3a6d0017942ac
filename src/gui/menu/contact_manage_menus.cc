/*
 * Opens the contact window's two menus, one for a team member's row and one for the team, and
 * registers both as openers. Each takes the same path: OpenMenu creates the window, MenuEntries
 * gives every entry its state from the roles and the team rights, the entries are bound to the
 * values |choice| receives, and Show comes last. Roles decide what is hidden; a missing right only
 * greys.
 */
#include "src/gui/menu/contact_manage_menus.h"

#include <utility>

#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/module/data/limit_data/team_rights.h"

namespace zettrapad {
namespace {

constexpr char16_t kContactArea[] = u"contact_manage/";

bool HasContactRight(int32_t code, const std::u16string& team_id) {
  return LimitData::HasTeamRight(TeamRightRequest{code, team_id});
}

// Opens the window without showing it, so that the callers can fill in the entries first. They
// pass a nullptr from a failed open on to their own caller.
ui::CMenuWnd* OpenMenu(const std::u16string& layout, ui::UiPoint anchor,
                       ui::CMenuWnd::MenuCallback on_shown, ui::CMenuWnd::MenuCallback on_closed) {
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  return OpenMenuWindow(menu, layout, anchor) ? menu : nullptr;
}

}  // namespace

// The right asked for removal depends on the target: kTeamOprRemoveWithManagers for a manager,
// kTeamOprRemoveMembers otherwise. For example, a manager opening this on a plain member sees both
// role entries hidden, and removal live or greyed by kTeamOprRemoveMembers.
ui::CMenuWnd* ShowContactManageCrewMenu(
    ui::UiPoint anchor, int scale, const std::u16string& team_id, const std::u16string& my_role,
    const std::u16string& member_role, std::function<void(int)> choice,
    ui::CMenuWnd::MenuCallback on_shown, ui::CMenuWnd::MenuCallback on_closed) {
  ui::CMenuWnd* menu =
      OpenMenu(kContactCrewMenuLayout, anchor, std::move(on_shown), std::move(on_closed));
  if (!menu) return nullptr;
  // The role names come from gAppConstants, which has to be set before a menu opens.
  const AppConstants& k = *gAppConstants;
  const bool by_creator = my_role == k.team_role_creater;
  const bool of_manager = member_role == k.team_role_manager;
  MenuEntries entries(menu, kContactArea, scale);
  // The creator gets this entry on a plain member's row and the next one on a manager's row. The
  // right is asked whatever the roles are, but it cannot bring back an entry they hide.
  entries.SetUp(u"me_set_manager", u"set_role", false,
                EntryStateOf(by_creator && member_role == k.team_role_member,
                             HasContactRight(kTeamOprSetManager, team_id)));
  entries.SetUp(
      u"me_set_member", u"set_role", false,
      EntryStateOf(by_creator && of_manager, HasContactRight(kTeamOprSetMember, team_id)));
  // Nobody removes the creator: the service would refuse it.
  entries.SetUp(
      u"me_remove", u"remove_crew", false,
      EntryStateOf(member_role != k.team_role_creater,
                   HasContactRight(of_manager ? kTeamOprRemoveWithManagers : kTeamOprRemoveMembers,
                                   team_id)));
  // Both role entries use the stem "set_role", so the bound value is what tells the caller which
  // one was chosen.
  entries.Bind(u"me_set_manager", choice, kContactCrewSetManager);
  entries.Bind(u"me_set_member", choice, kContactCrewSetMember);
  entries.Bind(u"me_remove", choice, kContactCrewRemove);
  menu->Show();
  return menu;
}

ui::CMenuWnd* ShowContactManageTeamMenu(ui::UiPoint anchor, int scale,
                                        const std::u16string& team_id,
                                        const std::u16string& my_role,
                                        std::function<void(int)> choice,
                                        ui::CMenuWnd::MenuCallback on_shown,
                                        ui::CMenuWnd::MenuCallback on_closed) {
  ui::CMenuWnd* menu =
      OpenMenu(kContactTeamMenuLayout, anchor, std::move(on_shown), std::move(on_closed));
  if (!menu) return nullptr;
  MenuEntries entries(menu, kContactArea, scale);
  // One row feeds both loops below: the first sets the entry up, the second binds it to its value.
  // An entry that depends only on a team right needs a row here besides its control in the layout.
  const struct {
    const char16_t* name;
    const char16_t* stem;
    bool badge;
    int32_t right;
    int value;
  } rows[] = {
      {u"me_invite", u"invite_team", false, kTeamOprInvite, kContactTeamInvite},
      {u"me_delete_team", u"delete_team", true, kTeamOprDelete, kContactTeamDelete},
      {u"me_disband_team", u"disband_team", true, kTeamOprDisband, kContactTeamDisband},
      {u"me_transfer_team", u"transfer_team", false, kTeamOprTransfer, kContactTeamTransfer},
      {u"me_rename_team", u"rename", false, kTeamOprRename, kContactTeamRename},
      {u"me_modify_password", u"modify_team_password", false, kTeamOprModifyJoinCode,
       kContactTeamModifyPassword},
      {u"me_default_team_role", u"default_team_role", false, kTeamOprModifyDefaultRole,
       kContactTeamDefaultRole},
  };
  for (const auto& row : rows) {
    entries.SetUp(row.name, row.stem, row.badge,
                  EntryStateOf(true, HasContactRight(row.right, team_id)));
  }
  // Leaving stands outside the table because it follows the role and not a right: hidden for the
  // creator, live for every other role string.
  entries.SetUp(
      u"me_leave", u"leave", false,
      my_role == gAppConstants->team_role_creater ? EntryState::kHidden : EntryState::kLive);
  for (const auto& row : rows) entries.Bind(row.name, choice, row.value);
  entries.Bind(u"me_leave", choice, kContactTeamLeave);
  menu->Show();
  return menu;
}

// The lambdas drop the returned menu and leave the shown and closed callbacks at their defaults,
// so users of the openers hear back only through |choice|. They capture nothing and so depend on
// no object's lifetime.
void FillContactManageMenuOpeners(WindowOpeners* openers) {
  openers->ShowContactManageCrewMenu =
      [](ui::UiPoint anchor, int scale, const std::u16string& team_id,
         const std::u16string& my_role, const std::u16string& member_role,
         std::function<void(int)> choice) {
        ShowContactManageCrewMenu(anchor, scale, team_id, my_role, member_role, std::move(choice));
      };
  openers->ShowContactManageTeamMenu =
      [](ui::UiPoint anchor, int scale, const std::u16string& team_id,
         const std::u16string& my_role, std::function<void(int)> choice) {
        ShowContactManageTeamMenu(anchor, scale, team_id, my_role, std::move(choice));
      };
}

}  // namespace zettrapad
