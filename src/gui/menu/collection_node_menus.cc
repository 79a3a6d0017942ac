/*
 * Builds and opens the context menus of the collection tree and of the create-or-join button. The
 * Show functions create a menu window, open its layout and show it. The entries are set up in the
 * InitWindow of a menu class or, for a plain CMenuWnd, right after the open succeeds. Their state
 * comes from LimitData, asked through the small helpers below, or from the user's role in the
 * team, and each entry is bound to the value it reports through the caller's choice.
 */
#include "src/gui/menu/collection_node_menus.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/menu_pattern.h"
#include "src/module/data/limit_data/folder_checks.h"
#include "src/module/data/limit_data/team_rights.h"

namespace zettrapad {
namespace {

// Each MenuEntries in these menus gets this prefix; the layout paths spell the same folder out
// separately.
constexpr char16_t kArea[] = u"main/collection/";

// Judges an operation on the folder itself: |kind| picks the operation, and MakeFolderOperation
// packs it with the folder into the request LimitData answers.
bool CanDoFolder(int32_t kind, const FolderIdInfoType& folder) {
  LimitData::FolderOperationInfo info;
  MakeFolderOperation(&info, kind, folder);
  return LimitData::CanDoFolderOperation(info);
}

// Judges creating a folder inside |collection|. No kind is passed, because the parent alone
// describes the request; the answer comes from the same check as in CanDoFolder.
bool CanAddFolderIn(const CollectionIdInfoType& collection) {
  LimitData::FolderOperationInfo info;
  MakeCollectionFolderOperation(&info, collection);
  return LimitData::CanDoFolderOperation(info);
}

// Export and import are judged on a whole collection, with their own request type and their own
// check.
bool CanDoCollection(int32_t kind, const CollectionIdInfoType& collection) {
  CollectionOprInfoType info;
  MakeCollectionOprInfo(&info, kind, collection);
  return LimitData::CanDoCollectionFolderOperation(info);
}

bool HasRight(int32_t code, const std::u16string& team_id) {
  return LimitData::HasTeamRight(TeamRightRequest{code, team_id});
}

// Init, title and Show of a menu object made by a builder.
void OpenAndShow(ui::CMenuWnd* menu, const std::u16string& layout, ui::UiPoint point) {
  // |layout| comes without the leading folder: "main/collection/vqx_team_node_menu.xml" is opened
  // as "menu/main/collection/vqx_team_node_menu.xml". When the open fails, Show is skipped and the
  // caller is not told.
  if (OpenMenuWindow(menu, u"menu/" + layout, point)) menu->Show();
}

}  // namespace

// Delete, disband and rename are judged on the folder itself, while adding a subfolder, export and
// import are judged on the collection made from its id. |top_level| is true for a top folder's
// menu and false for a nested folder's, where the add-subfolder entry is neither set up nor bound.
void SetUpFolderEntries(MenuEntries& entries, const FolderIdInfoType& folder,
                        const FolderMenuChoice& choice, bool top_level) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectionIdInfoType collection;
  FolderIdToCollectionId(folder, &collection);
  // The first argument decides whether an entry is shown, the second whether it is live, so here a
  // refusal greys an entry and does not hide it.
  auto live = [](bool allowed) { return EntryStateOf(true, allowed); };
  entries.SetUp(u"me_delete_folder", u"delete_folder", true,
                live(CanDoFolder(kFolderOprDelete, folder)));
  entries.SetUp(u"me_disband_folder", u"disband_folder", true,
                live(CanDoFolder(kFolderOprDisband, folder)));
  entries.SetUp(u"me_rename", u"rename", false, live(CanDoFolder(kFolderOprRename, folder)));
  if (top_level) {
    entries.SetUp(u"me_add_sub_folder", u"add_folder", false, live(CanAddFolderIn(collection)));
  }
  entries.SetUp(u"me_export", u"export", false,
                live(CanDoCollection(kCollectionOprExport, collection)));
  entries.SetUp(u"me_import", u"import", false,
                live(CanDoCollection(kCollectionOprImport, collection)));
  entries.Bind(u"me_delete_folder", choice, kMenuFolderDelete);
  entries.Bind(u"me_disband_folder", choice, kMenuFolderDisband);
  entries.Bind(u"me_rename", choice, kMenuFolderRename);
  // Has to test the same flag as the set-up above, so that the entry is bound exactly where it was
  // set up.
  if (top_level) entries.Bind(u"me_add_sub_folder", choice, kMenuFolderAddSub);
  entries.Bind(u"me_export", choice, kMenuFolderExport);
  entries.Bind(u"me_import", choice, kMenuFolderImport);
}

// Three sources decide the entries. Adding a folder, export and import are judged on the team
// taken as a collection; invite, delete, disband, transfer, rename, password and default role are
// team rights; the member entries and leaving follow |role|. A refused verdict greys its entry,
// while a role that does not fit hides it.
void SetUpTeamEntries(MenuEntries& entries, const std::u16string& team_id,
                      const std::u16string& role, const TeamMenuChoice& choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectionIdInfoType team;
  MakeTeamCollectionId(team_id, &team);
  auto right = [&team_id](int32_t code) { return EntryStateOf(true, HasRight(code, team_id)); };
  entries.SetUp(u"me_add_folder", u"add_folder", false, EntryStateOf(true, CanAddFolderIn(team)));
  entries.SetUp(u"me_invite", u"invite_team", false, right(kTeamOprInvite));
  entries.SetUp(u"me_delete_team", u"delete_team", true, right(kTeamOprDelete));
  entries.SetUp(u"me_disband_team", u"disband_team", true, right(kTeamOprDisband));
  entries.SetUp(u"me_transfer_team", u"transfer_team", false, right(kTeamOprTransfer));
  entries.SetUp(u"me_rename_team", u"rename", false, right(kTeamOprRename));
  entries.SetUp(u"me_export", u"export", false,
                EntryStateOf(true, CanDoCollection(kCollectionOprExport, team)));
  entries.SetUp(u"me_import", u"import", false,
                EntryStateOf(true, CanDoCollection(kCollectionOprImport, team)));
  // The two member entries exclude each other and report the same kMenuTeamMembers. A
  // "team_manager" gets me_member_manage, a "team_member" gets me_member_view, and a role that is
  // none of the three strings gets neither.
  const bool manages = role == u"team_creater" || role == u"team_manager";
  entries.SetUp(u"me_member_manage", u"team_member_view", false, EntryStateOf(manages, true));
  entries.SetUp(u"me_member_view", u"team_member_view", false,
                EntryStateOf(role == u"team_member", true));
  entries.SetUp(u"me_modify_password", u"modify_team_password", false,
                right(kTeamOprModifyJoinCode));
  entries.SetUp(u"me_default_team_role", u"default_team_role", false,
                right(kTeamOprModifyDefaultRole));
  // No right is asked here: the creator's role hides the entry, and any other string, even an
  // unknown role, leaves it live.
  entries.SetUp(u"me_leave", u"leave", false, EntryStateOf(role != u"team_creater", true));

  entries.Bind(u"me_add_folder", choice, kMenuTeamAddFolder);
  entries.Bind(u"me_invite", choice, kMenuTeamInvite);
  entries.Bind(u"me_delete_team", choice, kMenuTeamDelete);
  entries.Bind(u"me_disband_team", choice, kMenuTeamDisband);
  entries.Bind(u"me_transfer_team", choice, kMenuTeamTransfer);
  entries.Bind(u"me_rename_team", choice, kMenuTeamRename);
  entries.Bind(u"me_modify_password", choice, kMenuTeamModifyPassword);
  entries.Bind(u"me_export", choice, kMenuTeamExport);
  entries.Bind(u"me_import", choice, kMenuTeamImport);
  entries.Bind(u"me_member_manage", choice, kMenuTeamMembers);
  entries.Bind(u"me_member_view", choice, kMenuTeamMembers);
  entries.Bind(u"me_default_team_role", choice, kMenuTeamDefaultRole);
  entries.Bind(u"me_leave", choice, kMenuTeamLeave);
}

// The personal node is judged as the all-notes collection, through the same checks as a team's
// add, export and import. It has no role and no team rights to ask about.
void SetUpPersonalEntries(MenuEntries& entries, const UserMenuChoice& choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectionIdInfoType personal;
  MakeAllNotesCollectionId(&personal);
  entries.SetUp(u"me_add_folder", u"add_folder", false,
                EntryStateOf(true, CanAddFolderIn(personal)));
  entries.SetUp(u"me_export", u"export", false,
                EntryStateOf(true, CanDoCollection(kCollectionOprExport, personal)));
  entries.SetUp(u"me_import", u"import", false,
                EntryStateOf(true, CanDoCollection(kCollectionOprImport, personal)));
  entries.Bind(u"me_add_folder", choice, kMenuUserAddFolder);
  entries.Bind(u"me_export", choice, kMenuUserExport);
  entries.Bind(u"me_import", choice, kMenuUserImport);
}

// The folder and the choice wait in members because InitWindow, where the entries are set up,
// takes no arguments.
MainFormCollectionTopFolderNodeMenu::MainFormCollectionTopFolderNodeMenu(FolderIdInfoType folder,
                                                                         FolderMenuChoice choice,
                                                                         MenuCallback on_shown,
                                                                         MenuCallback on_closed)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      folder_(std::move(folder)),
      choice_(std::move(choice)) {}

void MainFormCollectionTopFolderNodeMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MenuEntries entries(this, kArea, GetScalePercent());
  SetUpFolderEntries(entries, folder_, choice_, true);
}

// The folder, the move targets, the check and the move callback go to SubFolderMultiMenu; only
// |choice| stays here, for the entries shared with the top folder's menu.
MainFormCollectionSubFolderNodeMenu::MainFormCollectionSubFolderNodeMenu(
    FolderIdInfoType folder, std::vector<TargetFolderInfo> folders, FolderMenuChoice choice,
    MoveCheck check, FolderTargetCallback on_move, MenuCallback on_shown, MenuCallback on_closed)
    : SubFolderMultiMenu(std::move(folder), std::move(check), std::move(on_move),
                         std::move(folders), std::move(on_shown), std::move(on_closed)),
      choice_(std::move(choice)) {}

void MainFormCollectionSubFolderNodeMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The base runs first. folder() then gives back the folder that the constructor moved into it,
  // and the final false leaves out the add-subfolder entry.
  SubFolderMultiMenu::InitWindow();
  MenuEntries entries(this, kArea, GetScalePercent());
  entries.RegisterWith(this);
  SetUpFolderEntries(entries, folder(), choice_, false);
}

MainFormCollectionTeamNodeMenu::MainFormCollectionTeamNodeMenu(std::u16string team_id,
                                                               std::u16string role,
                                                               TeamMenuChoice choice,
                                                               MenuCallback on_shown,
                                                               MenuCallback on_closed)
    : ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
      team_id_(std::move(team_id)),
      role_(std::move(role)),
      choice_(std::move(choice)) {}

void MainFormCollectionTeamNodeMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MenuEntries entries(this, kArea, GetScalePercent());
  // Works with the role given at construction, so a changed role shows only in a newly opened
  // menu.
  SetUpTeamEntries(entries, team_id_, role_, choice_);
}

void ShowCollectionFolderNodeMenu(ui::UiPoint point, const FolderIdInfoType& folder,
                                  FolderMenuChoice choice, MenuCallback on_shown,
                                  MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OpenAndShow(new MainFormCollectionTopFolderNodeMenu(folder, std::move(choice),
                                                      std::move(on_shown), std::move(on_closed)),
              u"main/collection/vqx_folder_node_menu.xml", point);
}

// The menu's constructor takes |folder| and |folders| by value, so the caller's objects need not
// outlive this call.
void ShowCollectionSubFolderNodeMenu(ui::UiPoint point, const FolderIdInfoType& folder,
                                     const std::vector<TargetFolderInfo>& folders,
                                     FolderMenuChoice choice, SubFolderMultiMenu::MoveCheck check,
                                     FolderTargetCallback on_move, MenuCallback on_shown,
                                     MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OpenAndShow(new MainFormCollectionSubFolderNodeMenu(folder, folders, std::move(choice),
                                                      std::move(check), std::move(on_move),
                                                      std::move(on_shown), std::move(on_closed)),
              u"main/collection/vqx_sub_folder_node_menu.xml", point);
}

void ShowCollectionTeamNodeMenu(ui::UiPoint point, const std::u16string& team_id,
                                const std::u16string& role, TeamMenuChoice choice,
                                MenuCallback on_shown, MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OpenAndShow(new MainFormCollectionTeamNodeMenu(team_id, role, std::move(choice),
                                                 std::move(on_shown), std::move(on_closed)),
              u"main/collection/vqx_team_node_menu.xml", point);
}

// A plain CMenuWnd has no override that would set up the entries, so that is done here and the
// scale comes from the caller instead of GetScalePercent.
void ShowCollectionPersonalNodeMenu(ui::UiPoint point, int scale, UserMenuChoice choice,
                                    MenuCallback on_shown, MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  // A failed open returns before any entry is looked up in the window.
  if (!OpenMenuWindow(menu, u"menu/main/collection/vqx_personal_node_menu.xml", point)) return;
  MenuEntries entries(menu, kArea, scale);
  SetUpPersonalEntries(entries, choice);
  menu->Show();
}

// Keeps the order of the personal menu: open, set up, bind, then Show, so the menu does not appear
// with its entries still unset.
void ShowCreateOrJoinTeamMenu(int scale, ui::UiPoint point, CreateOrJoinTeamMenuChoice choice,
                              MenuCallback on_shown, MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  if (!OpenMenuWindow(menu, u"menu/main/collection/vqx_create_or_join_team_menu.xml", point)) {
    return;
  }
  MenuEntries entries(menu, kArea, scale);
  // Rights of the user, not of a team.
  entries.SetUp(u"me_create", u"create", false,
                EntryStateOf(true, HasRight(kTeamOprCreateOrJoin, u"")));
  entries.SetUp(u"me_join", u"join", false, EntryStateOf(true, HasRight(kTeamOprUnused, u"")));
  entries.Bind(u"me_create", choice, kMenuCreateTeam);
  entries.Bind(u"me_join", choice, kMenuJoinTeam);
  menu->Show();
}

}  // namespace zettrapad
